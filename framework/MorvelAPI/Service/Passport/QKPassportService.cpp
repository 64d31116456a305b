#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"

#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"

std::shared_ptr<QKPassportService> QKPassportService::make()
{
    return std::make_shared<QKPassportService>();
}

QKPassportService::QKPassportService()
{
    setBaseUrlString(QKPassportBaseURLPath());
}

std::string QKPassportService::path(const char* tail) const
{
    return baseUrlString().value_or(std::string()) + tail;
}

void QKPassportService::run(const Call& call, Completion completion, Failure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(call.url);
    request->setRequestMethod(call.method);
    request->setDelegate(requestDelegate());
    request->setUseCookiePersistence(call.cookies);
    if (call.fields) {
        for (const auto& [key, value] : *call.fields) {
            if (!value.isNilOrNull()) request->setPostValue(value, key);
        }
    }
    sendWithBlocks<QKPassportService>(
        request,
        [completion, errorAsNil = call.errorAsNil](
            QKPassportService& self, const QKASIFormDataRequestPtr& ended) {
            platform::Value reply = self.getResponseJsonResult(ended);
            if (reply.isNil() && !errorAsNil) {
                reply = platform::Value(platform::makeDictionary(
                    {{"qk_error", platform::Value(self.getErrorDescription(ended))}}));
            }
            if (completion) completion(reply);
        },
        [failure](QKPassportService& self, const QKASIFormDataRequestPtr& ended) {
            if (failure) failure(self.getErrorDescription(ended));
        });
}

void QKPassportService::signUp(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/users"), QKRequestMethodPost, params}, std::move(completion), std::move(failure));
}

void QKPassportService::getSecurityCode(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/phone_confirmations"), QKRequestMethodPost, params}, std::move(completion),
        std::move(failure));
}

void QKPassportService::login(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/sessions_v2"), QKRequestMethodPost, params, true, true}, std::move(completion),
        std::move(failure));
}

void QKPassportService::logout(const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    auto fields = params ? std::make_shared<platform::Dictionary>(*params) : platform::makeDictionary();
    fields->removeObjectForKey("_method");
    fields->setObject("_method", platform::Value("DELETE"));
    run({path("m/sessions_v2"), QKRequestMethodPost, fields, true, true}, std::move(completion),
        std::move(failure));
}

void QKPassportService::verifyShortMessage(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("users/password.json"), QKRequestMethodPost, params}, std::move(completion),
        std::move(failure));
}

void QKPassportService::updatePassword(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/passwords"), QKRequestMethodPost, params}, std::move(completion), std::move(failure));
}

void QKPassportService::bindPhone(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/users/bind_phone_number"), QKRequestMethodPost, params}, std::move(completion),
        std::move(failure));
}

void QKPassportService::verifySecurityCode(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    run({path("m/phone_confirmations/validate"), QKRequestMethodPost, params, false}, std::move(completion),
        std::move(failure));
}

void QKPassportService::ssoRedirectToUrl(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    const platform::Value base = params ? params->objectForKey("ssoBaseUrl") : platform::Value();
    const std::string url(base.string().value_or(""));
    auto fields = platform::makeDictionary();
    if (params) fields->setObject("return_to", params->objectForKey("targetUrl"));
    run({url, QKRequestMethodPost, fields}, std::move(completion), std::move(failure));
}

void QKPassportService::captchaImg(const platform::DictionaryPtr&, Completion completion, Failure failure)
{
    run({path("m/captcha_img.json"), QKRequestMethodGet, nullptr}, std::move(completion), std::move(failure));
}
