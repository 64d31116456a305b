#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/QKUI/Table/QKModel.h"

class KestoOrderBVO;
class KestoOrderDetailVCL;
class KestoPaymentCreateOrderModel;
class KestoPaymentService;

// The model of one exchange order's detail: loads the whole record, keeps it and its
// state, turns it into the screen's rows, and asks for the order's pay parameters.
// Main thread.
class KestoOrderDetailModel : public QKModel {
public:
    using PayCompletion = std::function<void(const platform::Value&)>;

    KestoOrderDetailModel();

    const std::shared_ptr<KestoPaymentService>& paymentService() const { return paymentService_; }
    void setPaymentService(std::shared_ptr<KestoPaymentService> service)
    {
        paymentService_ = std::move(service);
    }
    // 1, 2, 3, 5 or 7, or 0 for any other state.
    std::int32_t orderStatus() const { return orderStatus_; }
    void setOrderStatus(std::int32_t status) { orderStatus_ = status; }
    const std::shared_ptr<KestoOrderBVO>& orderBvo() const { return orderBvo_; }
    void setOrderBvo(std::shared_ptr<KestoOrderBVO> order) { orderBvo_ = std::move(order); }
    std::shared_ptr<KestoOrderDetailVCL> orderVcl() const { return orderVcl_.lock(); }
    void setOrderVcl(std::weak_ptr<KestoOrderDetailVCL> screen) { orderVcl_ = std::move(screen); }
    const std::shared_ptr<KestoPaymentCreateOrderModel>& paymentModel() const { return paymentModel_; }
    void setPaymentModel(std::shared_ptr<KestoPaymentCreateOrderModel> model)
    {
        paymentModel_ = std::move(model);
    }

    // {"user_id", "access_token", "order_id"} to the detail request; the rows are rebuilt
    // before the completion (called without a value).
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // Appends the rows of the record (nullptr: rows of nothing); the caller empties items.
    void wrapperItemsByOrderBvo(const std::shared_ptr<KestoOrderBVO>& order);
    void resetOrderStatus(const std::shared_ptr<KestoOrderBVO>& order);
    // The pay parameters of the record's order: nil when ready, else {"errorMessage"}.
    void detailPay(const platform::Value& params, PayCompletion completion, Failure failure);
    void cancelOrder(const platform::DictionaryPtr& params, Completion completion, Failure failure);

    // The style lines as "name:value " each; empty without lines.
    static std::string styleText(const KestoOrderBVO& order);

private:
    std::shared_ptr<KestoPaymentService> paymentService_;
    std::int32_t orderStatus_ = 0;
    std::shared_ptr<KestoOrderBVO> orderBvo_;
    std::weak_ptr<KestoOrderDetailVCL> orderVcl_;
    std::shared_ptr<KestoPaymentCreateOrderModel> paymentModel_;
};
