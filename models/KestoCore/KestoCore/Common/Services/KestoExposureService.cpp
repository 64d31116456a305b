#include "models/KestoCore/KestoCore/Common/Services/KestoExposureService.h"

#include "framework/Network/QKHostSettings.h"

void KestoExposureService::sendSaveDealLogs(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    sendLog(QKHost(QKHostKey::AnalysisHost) + "/v1/global/img/a.gif", params, std::move(completion),
        std::move(failure));
}

void KestoExposureService::sendInitLogs(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    sendLog(QKHost(QKHostKey::MobileApiHost) + "/operation/click/v2/getmobileinit", params,
        std::move(completion), std::move(failure));
}

void KestoExposureService::sendInitThreeMinuteLogs(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    sendLog(QKHost(QKHostKey::MobileApiHost) + "/operation/click/v2/getmobilethree", params,
        std::move(completion), std::move(failure));
}

void KestoExposureService::sendCpaOutLogs(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    sendLog(QKHost(QKHostKey::MobileApiHost) + "/operation/click/v2/getmobileout", params,
        std::move(completion), std::move(failure));
}

void KestoExposureService::sendRegisterLogs(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    sendLog(QKHost(QKHostKey::MobileApiHost) + "/operation/click/v2/getmobileregister", params,
        std::move(completion), std::move(failure));
}

void KestoExposureService::sendLog(
    const std::string& url, const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    auto query = params ? std::make_shared<platform::Dictionary>(*params) : platform::makeDictionary();
    auto request = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(url, query));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(QKRequestMethodGet);
    request->setUserInfo(platform::Value(query));
    const auto fail = [failure](KestoExposureService& self, const QKASIFormDataRequestPtr& ended) {
        if (failure) failure(self.getErrorDescription(ended));
    };
    sendWithBlocks<KestoExposureService>(
        request,
        [completion, fail](KestoExposureService& self, const QKASIFormDataRequestPtr& ended) {
            if (!self.isHttpStatusOk(ended)) return fail(self, ended);
            if (completion) completion(platform::Value());
        },
        fail);
}
