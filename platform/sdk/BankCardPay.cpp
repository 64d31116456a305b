/*
 * Keeps a record of payment starts and passes at most one result back for the latest. Starting
 * stores the request, replaces the waiting delegate and clears the answered flag; answering sets
 * the flag again and calls the delegate if it still exists. The answer comes from a direct call
 * or, with automatic answers on, from a timer on the main loop.
 */
#include "platform/sdk/BankCardPay.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {
struct BankCardPayState {
    std::vector<BankCardPay::Request> requests;
    std::weak_ptr<BankCardPayDelegate> waiting;
    bool answered = true;
};
BankCardPayState& state()
{
    return Singleton<BankCardPayState>::shared();
}
} // namespace

bool BankCardPay::startPay(const std::string& tn, const std::string& mode,
    const std::shared_ptr<Object>& presenter, const std::weak_ptr<BankCardPayDelegate>& delegate)
{
    if (tn.empty() || !presenter) return false;
    auto& s = state();
    s.requests.push_back({tn, mode, presenter});
    s.waiting = delegate;
    s.answered = false;
    const auto& settings = PaymentAppSettings::shared();
    if (settings.answerAutomatically) {
        // The count serves as the start's number: if a second start raises it from 1 to 2 before
        // the first timer fires, that timer does nothing.
        const std::size_t request = s.requests.size();
        RunLoop::main().postDelayed(settings.delay, [request, outcome = settings.outcome] {
            if (state().requests.size() == request) answer(resultFor(outcome));
        });
    }
    return true;
}

const std::vector<BankCardPay::Request>& BankCardPay::requests()
{
    return state().requests;
}

bool BankCardPay::answer(const std::string& result)
{
    auto& s = state();
    if (s.answered) return false;
    // Set before the callback, so a delegate that starts another payment from inside it does not
    // have the new state overwritten.
    s.answered = true;
    auto delegate = s.waiting.lock();
    s.waiting.reset();
    if (delegate) delegate->UPPayPluginResult(result);
    return true;
}

std::string BankCardPay::resultFor(PaymentAppSettings::Outcome outcome)
{
    switch (outcome) {
    case PaymentAppSettings::Outcome::Success:
        return "success";
    case PaymentAppSettings::Outcome::Cancel:
        return "cancel";
    case PaymentAppSettings::Outcome::Failure:
        break;
    }
    return "fail";
}

} // namespace platform
