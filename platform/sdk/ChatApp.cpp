/*
 * Records cards and pay requests in one shared object and feeds answers back through a single
 * response handler. A card, pay request or opening counts only while the app is installed. With
 * automatic answers on, a send posts a delayed task to the main loop, which builds the response
 * from the outcome and passes it to respond.
 */
#include "platform/sdk/ChatApp.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

namespace platform {

ChatApp& ChatApp::shared()
{
    return Singleton<ChatApp>::shared();
}

bool ChatApp::registerApp(const std::string& appId)
{
    if (appId.empty()) return false;
    registeredAppId_ = appId;
    return true;
}

bool ChatApp::openApp()
{
    if (!installed_) return false;
    ++opened_;
    return true;
}

bool ChatApp::sendWebPage(const WebPageCard& card)
{
    if (!installed_ || !sendsSucceed_) return false;
    sent_.push_back(card);
    const auto& settings = PaymentAppSettings::shared();
    if (settings.answerAutomatically) {
        // The pending task holds only a weak pointer, so it does not extend the object's life; if
        // the object is gone, the answer is dropped.
        std::weak_ptr<ChatApp> weak = std::static_pointer_cast<ChatApp>(shared_from_this());
        // The outcome is captured when the card is sent, so changing the setting during the delay
        // does not alter this answer.
        RunLoop::main().postDelayed(settings.delay, [weak, outcome = settings.outcome] {
            auto self = weak.lock();
            if (!self) return;
            auto response = std::make_shared<SendMessageResponse>();
            response->errCode = outcome == PaymentAppSettings::Outcome::Success ? 0
                : outcome == PaymentAppSettings::Outcome::Cancel                ? -2
                                                                                : -1;
            self->respond(response);
        });
    }
    return true;
}

bool ChatApp::sendPayRequest(const PayRequest& request)
{
    if (!installed_) return false;
    payRequests_.push_back(request);
    const auto& settings = PaymentAppSettings::shared();
    if (settings.answerAutomatically) {
        std::weak_ptr<ChatApp> weak = std::static_pointer_cast<ChatApp>(shared_from_this());
        RunLoop::main().postDelayed(settings.delay, [weak, outcome = settings.outcome] {
            if (auto self = weak.lock()) self->respond(payResponseFor(outcome));
        });
    }
    return true;
}

void ChatApp::respond(const std::shared_ptr<Response>& response)
{
    // Without a handler, or with a null response, nothing happens, and the response is not kept
    // for a handler set later.
    if (responseHandler_ && response) responseHandler_(response);
}

std::shared_ptr<ChatApp::PayResponse> ChatApp::payResponseFor(PaymentAppSettings::Outcome outcome)
{
    auto response = std::make_shared<PayResponse>();
    switch (outcome) {
    case PaymentAppSettings::Outcome::Success:
        // Success keeps the response's defaults, errCode 0 and no error text.
        break;
    case PaymentAppSettings::Outcome::Failure:
        response->errCode = -1;
        response->errStr = "支付未完成";
        break;
    case PaymentAppSettings::Outcome::Cancel:
        response->errCode = -2;
        break;
    }
    return response;
}

} // namespace platform
