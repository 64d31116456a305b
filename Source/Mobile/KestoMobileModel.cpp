/*
 * Requests one page of mobile deals and hands the answer to wrapperItems. The first page empties
 * both lists before the request goes out, so they stay empty until it is answered.
 */
#include "Source/Mobile/KestoMobileModel.h"

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

KestoMobileModel::KestoMobileModel()
    : dealService_(std::make_shared<KestoDealService>())
{
    setDealDetailFrom(5);
    setCId(std::string());
}

void KestoMobileModel::loadItems(const platform::Dictionary&, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    auto params = platform::makeDictionary({
        {"page", Value(pageNumber())},
        {"per_page", Value(pageSize())},
        {"platform", Value("iphone")},
        {"model", Value(QKMachine())},
    });
    auto weakSelf = weakAs<KestoMobileModel>();
    dealService_->getMobileDeals(
        params,
        [weakSelf, completion](const Value& result) {
            // The request does not keep the model alive: once it is gone, an answer is dropped and
            // completion is not called, whereas failure still is.
            auto self = weakSelf.lock();
            if (!self) return;
            self->wrapperItems(result);
            if (completion) completion(nullptr);
        },
        [failure](const QKErrorDescriptionPtr& error) {
            if (failure) failure(error);
        });
}
