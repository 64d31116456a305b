#include "models/KestoTopic/Model/KestoTopicLockModel.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"

using platform::Value;

KestoTopicLockModel::KestoTopicLockModel()
    : dealService_(std::make_shared<KestoDealService>())
    , priceImage_(platform::Image::make(1, 1, 1))
{
    if (priceImage_)
        platform::Canvas(priceImage_)
            .fillRect(platform::Rect::make(0, 0, 1, 1), platform::Color::white().withAlpha(0.7));
}

void KestoTopicLockModel::loadItems(
    const platform::Dictionary& params, Completion completion, Failure failure)
{
    if (pageNumber() <= 1) {
        deals().clear();
        items().clear();
    }
    auto weak = weakAs<KestoTopicLockModel>();
    dealService_->getDealsByIds(
        std::make_shared<platform::Dictionary>(params),
        [weak, completion](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->wrapperLockItems(reply);
            if (completion) completion(nullptr);
        },
        [weak, failure](const QKErrorDescriptionPtr& error) {
            if (weak.lock() && failure) failure(error);
        });
}

void KestoTopicLockModel::wrapperLockItems(const Value& reply)
{
    if (const platform::Array* list = reply["items"].array()) {
        if (pageNumber() <= 1) {
            deals().clear();
            items().clear();
        }
        for (const Value& item : *list) {
            auto deal = item.objectAs<KestoDealVo>();
            if (!deal || dealAdded(deal)) continue;
            deals().push_back(deal);
            items().push_back(deal);
        }
        // One request carries the whole topic.
        setHasNext(false);
    }
    setLoading(false);
}
