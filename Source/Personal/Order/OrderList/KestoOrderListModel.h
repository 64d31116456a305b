#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoPaymentCreateOrderModel;
class KestoPaymentService;

// The list reply handed to a load's completion: {"items", "pageCount"}.
class KestoOrderListPage : public platform::Object {
public:
    platform::Value reply;
};

// The user's exchange orders page by page (rows of KestoOrderListItem, the load-more row
// last while more pages exist), and the pay parameters of one of them. Main thread.
class KestoOrderListModel : public KestoDealListModel {
public:
    using PayCompletion = std::function<void(const platform::Value&)>;

    // Made on first use.
    const std::shared_ptr<KestoPaymentService>& paymentService();
    const std::shared_ptr<KestoPaymentCreateOrderModel>& paymentModel();

    // The list request with the parameters; page 1 (pageNumber <= 1) empties the rows
    // first. The completion gets the reply as a KestoOrderListPage.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The pay parameters of {"order_id"}: nil when ready, else {"errorMessage"}.
    void detailPay(const platform::Value& params, PayCompletion completion, Failure failure);

private:
    std::shared_ptr<KestoPaymentService> paymentService_;
    std::shared_ptr<KestoPaymentCreateOrderModel> paymentModel_;
};
