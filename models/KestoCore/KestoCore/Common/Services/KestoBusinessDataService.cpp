#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/DateFormatter.h"

namespace {

std::string param(const platform::DictionaryPtr& params, std::string_view key)
{
    if (!params) return {};
    const platform::Value value = objectForKey(*params, key);
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

platform::Value deviceToken()
{
    return platform::Value(KestoDataModelSingleton::sharedInstance().apnsDeviceToken());
}

} // namespace

void KestoBusinessDataService::start(const std::string& url, const char* method,
    const platform::DictionaryPtr& form, bool compressed, bool cookies, std::int32_t flag,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(compressed);
    request->setUseCookiePersistence(cookies);
    request->setRequestMethod(method);
    request->setServiceMethodFlag(flag);
    if (form) wrapperPostRequest(form, request);
    sendForJson<KestoBusinessDataService>(request, std::move(completion), std::move(failure));
}

void KestoBusinessDataService::checkIn(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Cookies on: the passport login cookie goes with the check-in.
    start(UrlBaseNeedLogin() + "/checkins", QKRequestMethodPost,
        platform::makeDictionary({{"checkin", param(params, "checkin")}}), false, true, 116,
        std::move(completion), std::move(failure));
}

std::string KestoBusinessDataService::billUrl(
    const platform::DictionaryPtr& params, std::string_view ruleType) const
{
    // Outside values would otherwise add or change query fields.
    return wrapperUrlForRequestMethodGet(UrlBase() + "/integral/bill",
        platform::makeDictionary({{"user_id", param(params, "user_id")},
            {"query_type", param(params, "query_type")}, {"start_time", param(params, "start_date")},
            {"end_time", param(params, "end_date_date")}, {"page", "1"}, {"per_page", "40"},
            {"rule_type", std::string(ruleType)}, {"product", "kesto"}}));
}

void KestoBusinessDataService::getCheckInHistory(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(billUrl(params, "sign"), QKRequestMethodGet, nullptr, false, true, 117, std::move(completion),
        std::move(failure));
}

void KestoBusinessDataService::getPushToExistsHistory(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(billUrl(params, "quit_share"), QKRequestMethodGet, nullptr, false, true, 117, std::move(completion),
        std::move(failure));
}

void KestoBusinessDataService::addDealSubscibe(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto form = params ? std::make_shared<platform::Dictionary>(*params) : platform::makeDictionary();
    form->setObject("date", platform::DateFormatter("yyyyMMdd").stringFromDate(platform::Date::now()));
    start(QKHost(QKHostKey::WirelessBaseUrl) + "/cn/deal_subscibe", QKRequestMethodPost, form, true, true, 0,
        std::move(completion), std::move(failure));
}

void KestoBusinessDataService::addOpenGroupRemind(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(UrlBaseNeedLogin() + "/cn/kt/add", QKRequestMethodPost,
        platform::makeDictionary(
            {{"deal_id", param(params, "dealId")}, {"product", "kesto"}, {"device_id", deviceToken()}}),
        true, true, 0, std::move(completion), std::move(failure));
}

void KestoBusinessDataService::deleteOpenGroupRemind(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(UrlBaseNeedLogin() + "/cn/kt/del", QKRequestMethodPost,
        platform::makeDictionary(
            {{"deal_id", param(params, "ids")}, {"product", "kesto"}, {"device_id", deviceToken()}}),
        true, true, 0, std::move(completion), std::move(failure));
}

void KestoBusinessDataService::checkWeiXinFollowStatus(
    const platform::DictionaryPtr&, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(QKHost(QKHostKey::MobileSiteHost) + "/hd/wx_follow_check", QKRequestMethodGet, nullptr, false, true,
        154, std::move(completion), std::move(failure));
}

void KestoBusinessDataService::checkQQZoneFollowStatus(
    const platform::DictionaryPtr&, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(UrlBaseNeedLogin() + "/user/qq_follow_check", QKRequestMethodPost, nullptr, false, true, 155,
        std::move(completion), std::move(failure));
}
