/*
 * Chooses the cell for each kind of row and fetches the orders and the pay parameters through two
 * helpers made on first use. A page load wraps the order records of the reply in row items,
 * appends them to the inherited items and passes the raw reply on, from which the screen reads the
 * page count.
 */
#include "Source/Personal/Order/OrderList/KestoOrderListModel.h"

#include "Source/Personal/Order/OrderList/KestoNormalOrderListCell.h"
#include "Source/Personal/Order/OrderList/KestoOrderListItem.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"

using namespace platform;

QKCellClass KestoOrderListDataSource::cellClassForObject(
    TableView& tableView, const std::shared_ptr<Object>& object)
{
    if (std::dynamic_pointer_cast<KestoOrderListItem>(object))
        return QKCellClass::of<KestoNormalOrderListCell>("KestoNormalOrderListCell");
    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object))
        return QKCellClass::of<KestoLoadMoreCell>("KestoLoadMoreCell");
    // Only these two kinds are ever listed; anything else gets the framework's plain cell.
    return QKSectionedDataSource::cellClassForObject(tableView, object);
}

const std::shared_ptr<KestoPaymentService>& KestoOrderListModel::paymentService()
{
    // Made once and then kept.
    if (!paymentService_) paymentService_ = KestoPaymentService::make();
    return paymentService_;
}

const std::shared_ptr<KestoPaymentCreateOrderModel>& KestoOrderListModel::paymentModel()
{
    // The same instance must be returned each time: the screen reads the pay channel from the
    // model that detailPay has just used.
    if (!paymentModel_) paymentModel_ = KestoPaymentCreateOrderModel::make();
    return paymentModel_;
}

void KestoOrderListModel::loadItems(const Dictionary& params, Completion completion, Failure failure)
{
    auto weak = weakAs<KestoOrderListModel>();
    paymentService()->getOrderList(
        std::make_shared<Dictionary>(params),
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // The rows are cleared when the reply arrives, not when the request is sent, so the
            // old ones stay during a refresh and after a failed one. The test reads the model's
            // own pageNumber, not the "page" parameter, so a caller starting over must reset both.
            if (self->pageNumber() <= 1) self->items().clear();
            // A reply without an "items" array adds no rows, and entries that are not order
            // records are skipped.
            if (const Array* orders = reply["items"].array())
                for (const Value& order : *orders)
                    if (auto record = order.objectAs<KestoOrderBVO>()) {
                        auto row = std::make_shared<KestoOrderListItem>();
                        row->orderBvo = record;
                        self->items().push_back(row);
                    }
            auto page = std::make_shared<KestoOrderListPage>();
            page->reply = reply;
            if (completion) completion(page);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            // If the model is gone by now, the error is dropped, as a late reply is above.
            if (weak.lock() && failure) failure(error);
        });
}

void KestoOrderListModel::detailPay(const Value& params, PayCompletion completion, Failure failure)
{
    // Just order_id is passed on, whatever else params holds.
    paymentModel()->pay(Value::dictionary({{"order_id", params["order_id"]}}), std::move(completion),
        [failure](const std::shared_ptr<QKErrorDescription>& error) {
            if (failure) failure(error);
        });
}
