#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/sdk/PaymentApps.h"

namespace platform {

// The wallet app's payment SDK as the client sees it: pay with an order string and the
// app's return scheme; the result ({"resultStatus", "memo"}) comes back through the
// callback of the pay call, or, when the wallet app hands it back by opening the app's
// return address (host "safepay"), through processOrderWithPaymentResult. Every request
// is recorded; a test answers it (answer, or returnURL into the app's open-URL road);
// with automatic answers on (PaymentAppSettings) the stand-in answers after the delay.
// Main thread.
class WalletPay : public Object {
public:
    using Callback = std::function<void(const Value& result)>;
    struct Request {
        std::string orderString;
        std::string scheme;
    };

    static constexpr const char* returnHost = "safepay";

    // +defaultService
    static WalletPay& defaultService();

    // payOrder:fromScheme:callback:
    void payOrder(const std::string& orderString, const std::string& scheme, Callback callback);
    // processOrderWithPaymentResult:standbyCallback: the result a return address carries goes
    // to the callback. False, and nothing called, for an address that is no wallet return
    // (another host, or no result in it).
    bool processOrderWithPaymentResult(const std::string& url, const Callback& standbyCallback);

    const std::vector<Request>& requests() const { return requests_; }
    // Answers the last request through the callback of its pay call, once; false when
    // none is waiting.
    bool answer(const Value& result);
    // The return address of a result, as the wallet app opens it.
    static std::string returnURL(const std::string& scheme, const Value& result);
    // What the wallet reports for an outcome: 9000 paid, 4000 failed, 6001 cancelled.
    static Value resultFor(PaymentAppSettings::Outcome outcome);

private:
    std::vector<Request> requests_;
    Callback waiting_;
};

} // namespace platform
