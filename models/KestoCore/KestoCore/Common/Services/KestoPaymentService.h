#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

// The exchange-order service of the order host: create, pay parameters, list, detail,
// cancel, delete, confirm. Each user holds its own instance; every block runs once on the
// main thread. A failed request or a status outside 200-299 reaches the failure block with
// the request's error record; for list, cancel, delete and confirm so does a body that is
// not a JSON object, and a reply whose "ret" reads as an integer other than 0 fails with
// that code and the reply's "msg". A refused create or pay still completes: its record tells.
class KestoPaymentService : public KestoBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    static std::shared_ptr<KestoPaymentService> make() { return std::make_shared<KestoPaymentService>(); }
    KestoPaymentService() = default;

    // POST "/orders/credits/create": {"orderFinishBVO": KestoPaymentCreateOrderFinishBVO}.
    void createOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // POST "/orders/credits/pay": {"payFinishBVO": KestoPaymentPayFinishBVO} of the method
    // of "pay_channel" ("weixin" 10, anything else 1).
    void pay(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // GET "/orders/credits/query": {"items": a KestoOrderBVO per element of "data",
    // "pageCount" when the reply has one}; a reply without "ret" reads as 0.
    void getOrderList(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // GET "/orders/credits/detail": {"items": the KestoOrderBVO of "data"}, or nil when
    // "data" is no non-empty object.
    void getOrderDetail(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // POSTs {"user_id", "access_token", "order_id"}; the completion gets the whole reply.
    void cancelOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void deleteOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void confirmOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);

    // The service's own message when the error is its refusal ("ret" other than 0), so a
    // screen shows why instead of a network tip; nullopt for any other failure.
    static std::optional<std::string> refusalMessage(const QKErrorDescriptionPtr& error);

private:
    enum class Answer { create, pay, list, detail, whole };
    void request(const std::string& path, bool post, const platform::DictionaryPtr& params, Answer answer,
        Completion completion, Failure failure);
};
