/*
 * Records pay calls and brings their results back on two ways. payOrder() keeps the callback and,
 * with automatic answers on, queues answer() after the delay. processOrderWithPaymentResult()
 * instead reads a result out of an address such as returnURL() builds and gives it to its own
 * callback, leaving the waiting one alone.
 */
#include "platform/sdk/WalletPay.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Text.h"

namespace platform {

WalletPay& WalletPay::defaultService()
{
    return Singleton<WalletPay>::shared();
}

void WalletPay::payOrder(const std::string& orderString, const std::string& scheme, Callback callback)
{
    requests_.push_back({orderString, scheme});
    // Only one callback waits at a time; that of an earlier unanswered call is dropped unheard.
    waiting_ = std::move(callback);
    const auto& settings = PaymentAppSettings::shared();
    if (!settings.answerAutomatically) return;
    // The count serves as the request's number: after a second call it is 2, so the timer of
    // request 1 finds a mismatch and does nothing.
    const std::size_t request = requests_.size();
    std::weak_ptr<WalletPay> weak = std::static_pointer_cast<WalletPay>(shared_from_this());
    RunLoop::main().postDelayed(settings.delay, [weak, request, outcome = settings.outcome, orderString] {
        // A later pay call has taken the place of this one.
        auto self = weak.lock();
        if (!self || self->requests_.size() != request) return;
        self->answer(resultFor(outcome));
        const auto& told = PaymentAppSettings::shared().paid;
        if (outcome == PaymentAppSettings::Outcome::Success && told) told(orderString);
    });
}

bool WalletPay::processOrderWithPaymentResult(const std::string& url, const Callback& standbyCallback)
{
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::size_t hostStart = schemeEnd + 3;
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string host
        = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (host != returnHost) return false;
    const std::size_t query = url.find('?', hostStart);
    if (query == std::string::npos) return false;
    // Everything after the first "?" is the encoded JSON, with no key in front of it.
    const auto text = percentDecode(std::string_view(url).substr(query + 1));
    if (!text) return false;
    const Value result = jsonDecode(*text);
    if (!result.isDictionary()) return false;
    if (standbyCallback) standbyCallback(result);
    return true;
}

bool WalletPay::answer(const Value& result)
{
    // Taken out before the call, so a payOrder() made inside the callback can leave a new one
    // waiting.
    auto callback = std::move(waiting_);
    waiting_ = nullptr;
    if (!callback) return false;
    callback(result);
    return true;
}

std::string WalletPay::returnURL(const std::string& scheme, const Value& result)
{
    return scheme + "://" + returnHost + "/?"
        + percentEncode(jsonEncode(result).value_or("{}"), "!*'();:@&=+$,/?");
}

Value WalletPay::resultFor(PaymentAppSettings::Outcome outcome)
{
    switch (outcome) {
    case PaymentAppSettings::Outcome::Success:
        return Value::dictionary({{"resultStatus", Value("9000")}, {"memo", Value("")}});
    case PaymentAppSettings::Outcome::Cancel:
        return Value::dictionary({{"resultStatus", Value("6001")}, {"memo", Value("用户中途取消")}});
    case PaymentAppSettings::Outcome::Failure:
        break;
    }
    return Value::dictionary({{"resultStatus", Value("4000")}, {"memo", Value("订单支付失败")}});
}

} // namespace platform
