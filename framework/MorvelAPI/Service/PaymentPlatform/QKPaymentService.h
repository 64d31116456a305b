#pragma once

#include <functional>
#include <memory>

#include "framework/MorvelAPI/Base/QKBaseService.h"
#include "platform/foundation/Value.h"

class QKPaymentCashCouponVo;

// The block-style payment client of the framework, on the framework API host whatever
// the base address. An answer with a status outside 200...299, a transport failure and a
// cancellation reach the failure block with the request's error record. Main thread;
// the blocks hold the service and the request weakly.
class QKPaymentService : public QKBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    static std::shared_ptr<QKPaymentService> make() { return std::make_shared<QKPaymentService>(); }

    // {"items": coupons of the reply's "coupons", "select_type" when the reply has one}.
    void getCouponsOfDeal(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // "clientInfo" goes out as the ten-field "client_info".
    void createOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void orderPay(const platform::DictionaryPtr& params, Completion completion, Failure failure);

    // Without the start date and the limit text.
    static std::shared_ptr<QKPaymentCashCouponVo> convertJsonToPaymentCashCouponVo(const platform::Value& json);
    static platform::Value convertMyCouponJsonToPaymentCashCouponVo(const platform::Value& json);

private:
    void post(const char* path, const platform::DictionaryPtr& fields, Completion completion, Failure failure);
};
