#include "models/KestoTopic/Model/KestoSaunterTopicModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

using platform::Value;

KestoSaunterTopicModel::KestoSaunterTopicModel()
    : dealService_(std::make_shared<KestoDealService>())
{
}

void KestoSaunterTopicModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    if (!isCPC_) return;
    auto request = std::make_shared<platform::Dictionary>(params);
    request->setObject("per_page", Value(pageSize()));
    request->setObject("page", Value(pageNumber()));
    request->setObject("image_type", Value("all"));
    auto weak = weakAs<KestoSaunterTopicModel>();
    dealService_->guangIdsDeals(
        request,
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperSaunterTopicItems(reply);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoSaunterTopicModel::wrapperSaunterTopicItems(const Value& reply)
{
    if (const platform::Array* list = reply["items"].array()) {
        if (pageNumber() <= 1) {
            deals().clear();
            items().clear();
        }
        for (const Value& item : *list)
            if (auto deal = item.objectAs<KestoDealVo>()) {
                deals().push_back(deal);
                items().push_back(deal);
            }
        const Value meta = reply["meta"];
        setHasNext(meta.isDictionary() && meta["has_next"].boolValue());
    }
    setLoading(false);
}
