#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/sdk/PaymentApps.h"

namespace platform {

// The bank-card payment plug-in as the client sees it: started with a transaction
// number, the mode ("00" the live service) and the presenting screen; its result text
// ("success", "fail", "cancel") goes to the delegate once. Every start is recorded; a
// test answers it, and with automatic answers on (PaymentAppSettings) the plug-in answers
// after the delay. Main thread.
class BankCardPayDelegate {
public:
    virtual ~BankCardPayDelegate() = default;
    virtual void UPPayPluginResult(const std::string& result) = 0;
};

class BankCardPay {
public:
    struct Request {
        std::string tn;
        std::string mode;
        std::weak_ptr<Object> presenter;
    };

    // startPay:mode:viewController:delegate: false, and nothing recorded, without a
    // transaction number or a presenting screen.
    static bool startPay(const std::string& tn, const std::string& mode,
        const std::shared_ptr<Object>& presenter, const std::weak_ptr<BankCardPayDelegate>& delegate);

    static const std::vector<Request>& requests();
    // Hands the result of the last start to its delegate, once; false when none waits.
    static bool answer(const std::string& result);
    static std::string resultFor(PaymentAppSettings::Outcome outcome);
};

} // namespace platform
