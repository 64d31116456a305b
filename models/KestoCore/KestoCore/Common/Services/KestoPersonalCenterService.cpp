#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKHostSettings.h"

namespace {

std::string text(const platform::DictionaryPtr& params, const char* key)
{
    return params ? params->objectForKey(key).optionalString().value_or("") : "";
}

} // namespace

std::string KestoPersonalCenterService::couponsUrl(const platform::DictionaryPtr& params)
{
    // Callers pass digits only; a value that is not one could change the query, so it is escaped.
    const auto value = [&](const char* key) { return encoded(text(params, key)); };
    std::string url = QKHost(QKHostKey::H5Host) + "/h5/api/coupons/usercoupons?page=" + value("page_number")
        + "&per_page=" + value("page_size") + "&status=" + value("status");
    if (params && !params->objectForKey("over_flag").isNil()) url += "&over_flag=" + value("over_flag");
    return url;
}

void KestoPersonalCenterService::getUserCouponsInformation(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(couponsUrl(params));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    sendForJson<KestoPersonalCenterService>(request, std::move(completion), std::move(failure));
}
