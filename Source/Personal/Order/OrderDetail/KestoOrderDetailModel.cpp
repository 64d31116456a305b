/*
 * Loads one order and turns its record into the flat list of row items that the detail table
 * shows. A reply passes through loadItems to wrapperItemsByOrderBvo, which stores the state and
 * the record and then appends the rows in display order. The stored record later supplies the
 * order id for payment. Service calls are asynchronous, so loadItems holds the model weakly and
 * drops a reply that arrives after the model is gone.
 */
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailModel.h"

#include "Source/Personal/Order/OrderDetail/KestoOrderDetailItems.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderSkuDescBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "platform/foundation/Format.h"

using namespace platform;

namespace {

// Makes nil and null an empty string, so that no description of a missing value reaches the
// screen.
std::string textOf(const Value& value)
{
    return value.isNilOrNull() ? std::string() : value.description();
}

} // namespace

KestoOrderDetailModel::KestoOrderDetailModel()
    : paymentService_(KestoPaymentService::make())
    , paymentModel_(KestoPaymentCreateOrderModel::make())
{
}

void KestoOrderDetailModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    // Rows are only ever appended below, so a first page has to start from an empty list or the
    // order would appear twice after a reload.
    if (pageNumber() <= 1) items().clear();
    auto weak = weakAs<KestoOrderDetailModel>();
    paymentService_->getOrderDetail(
        std::make_shared<Dictionary>(params),
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            // With the model gone there is nothing to fill, and the completion isn't called
            // either.
            if (!self) return;
            const auto order = reply["items"].objectAs<KestoOrderBVO>();
            // Starts the screen's timer for the first record only. This has to come before
            // wrapperItemsByOrderBvo, which sets orderBvo_ and so would make the test false every
            // time.
            if (!self->orderBvo_ && order)
                if (auto screen = self->orderVcl()) screen->restartTimer(order->cancelTime.optionalString());
            self->wrapperItemsByOrderBvo(order);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoOrderDetailModel::resetOrderStatus(const std::shared_ptr<KestoOrderBVO>& order)
{
    // Without an order the state is 0, which also keeps the logistics row out.
    orderStatus_ = order ? KestoOrderDetailStatus(KestoOrderStateNumber(*order)) : 0;
}

std::string KestoOrderDetailModel::styleText(const KestoOrderBVO& order)
{
    std::string text;
    for (const auto& line : order.skuDesc) {
        if (!line) continue;
        // Name and value are checked apart, so half a line still counts: "颜色" and "红" give "颜色:红
        // ", a missing name gives "红 ". The space after each value separates it from the next
        // line.
        if (!line->skuDescName.isNilOrNull()) text += line->skuDescName.description() + ":";
        if (!line->skuDescValue.isNilOrNull()) text += line->skuDescValue.description() + " ";
    }
    return text;
}

void KestoOrderDetailModel::wrapperItemsByOrderBvo(const std::shared_ptr<KestoOrderBVO>& order)
{
    // Comes first because the items below copy orderStatus_.
    resetOrderStatus(order);
    orderBvo_ = order;
    const KestoOrderBVO none;
    // A null order falls back to an empty record, so the same rows are built with unset values and
    // no field needs its own null check.
    const KestoOrderBVO& o = order ? *order : none;
    auto top = std::make_shared<KestoOrderDetailEmptyItem>();
    top->needBottomLine = false;
    items().push_back(top);
    auto status = std::make_shared<KestoOrderDetailOrderStatusItem>();
    status->orderStatus = orderStatus_;
    status->orderVcl = orderVcl_;
    status->orderBvo = order;
    items().push_back(status);
    auto contact = std::make_shared<KestoOrderDetailOrderContactItem>();
    contact->orderStatus = orderStatus_;
    contact->phone = o.receiverMobile;
    contact->name = o.receiverName;
    contact->address = o.receiverAddress;
    items().push_back(contact);
    items().push_back(std::make_shared<KestoOrderDetailEmptyItem>());
    auto goods = std::make_shared<KestoOrderDetailDealContentItem>();
    goods->orderStatus = orderStatus_;
    goods->urlPath = o.imagesUrl;
    goods->contentInfo = o.productName;
    goods->styleInfo = styleText(o);
    goods->score = o.curScore;
    // The record holds fen and the row shows yuan. %g drops trailing zeros: 1990 becomes "19.9"
    // and 500 becomes "5".
    goods->price = stringWithFormat("%g", o.curPrice.doubleValue() / 100);
    items().push_back(goods);
    auto info = std::make_shared<KestoOrderDetailDealInfoItem>();
    info->freight = o.postage;
    info->count = o.count;
    items().push_back(info);
    auto seller = std::make_shared<KestoOrderDetailSellerInfoItem>();
    seller->qqNum = o.sellerQq;
    items().push_back(seller);
    // The table has nine rows in the other states and ten with this one.
    if (orderStatus_ == KestoOrderStateShipped || orderStatus_ == KestoOrderStateCompleted) {
        auto courier = std::make_shared<KestoOrderDetailLogisticsItem>();
        courier->deliverCompany = textOf(o.expressName);
        courier->trackingNumber = textOf(o.expressNo);
        items().push_back(courier);
    }
    auto number = std::make_shared<KestoOrderDetailOrderInfoItem>();
    number->orderNum = o.orderId;
    number->orderTime = o.createTime;
    items().push_back(number);
    auto room = std::make_shared<KestoOrderDetailEmptyItem>();
    room->needBottomLine = false;
    // Room below the last row, in place of the usual 10.
    room->emptyCellHeight = 80.0f;
    items().push_back(room);
}

void KestoOrderDetailModel::detailPay(const Value&, PayCompletion completion, Failure failure)
{
    // The id comes from the stored record and not from the first argument, which is unused; before
    // any record is loaded it is nil.
    const Value id = orderBvo_ ? orderBvo_->orderId : Value();
    paymentModel_->pay(Value::dictionary({{"order_id", id}}), std::move(completion),
        [failure](const std::shared_ptr<QKErrorDescription>& error) {
            if (failure) failure(error);
        });
}

void KestoOrderDetailModel::cancelOrder(const DictionaryPtr& params, Completion completion, Failure failure)
{
    // The callbacks capture no model, so the caller hears the outcome even if the model is gone by
    // then. The rows and the stored state stay as they are until the next load.
    paymentService_->cancelOrder(
        params,
        [completion](const Value&) {
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}
