/*
 * Turns the answers of two payment apps into notifications, so that pages observe a name and are
 * not called directly. The wallet's answer is taken from each URL passed in, the chat app's from a
 * handler that has to be installed beforehand.
 */
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/WalletPay.h"

using namespace platform;

namespace KestoPaymentReturns {

bool handleAlipayReturnURL(const std::string& url)
{
    return WalletPay::defaultService().processOrderWithPaymentResult(url, [](const Value& result) {
        NotificationCenter::defaultCenter().postNotificationName(
            KestoAlipayDidFinishNotification, nullptr, result);
    });
}

void listenToWeixinResponses()
{
    // The response travels as a plain Object under "resp", so an observer has to cast it back to
    // ChatApp::Response.
    ChatApp::shared().setResponseHandler([](const std::shared_ptr<ChatApp::Response>& response) {
        NotificationCenter::defaultCenter().postNotificationName(QKVAppWeixinDidResponseNotification, nullptr,
            Value::dictionary({{"resp", Value(std::static_pointer_cast<Object>(response))}}));
    });
}

} // namespace KestoPaymentReturns
