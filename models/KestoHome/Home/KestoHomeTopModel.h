#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoPromotionEntranceItem;
class KestoWirelessService;

// The home top bar's sale entrance and the bytes of its animated picture. Main thread;
// the picture is read and fetched off it, every completion comes back on it.
class KestoHomeTopModel : public QKModel {
public:
    using GifCompletion = std::function<void(const std::optional<platform::Data>& bytes)>;
    using ResultCompletion = std::function<void(const platform::Value& result)>;

    KestoHomeTopModel();

    const std::shared_ptr<KestoPromotionEntranceItem>& entranceItem() const { return entranceItem_; }
    const std::shared_ptr<KestoWirelessService>& promotionService() const { return promotionService_; }

    // The entrance, then its picture: the completion gets {"gifData": bytes}, or nil
    // when there is no picture.
    void loadEntrance(const platform::Dictionary& params, ResultCompletion completion, Failure failure);
    // The same, for a list screen: the completion gets nothing.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperPromotion(const platform::Value& result);
    // Cached bytes, else downloaded and cached; the completion runs once, with nil
    // when there are none.
    void loadGifData(ResultCompletion completion);
    // Cached bytes only; no entrance: nullopt at once; an entrance without a picture
    // address: no call.
    void gifData(GifCompletion completion);

private:
    std::optional<std::string> gifUrl() const;

    std::shared_ptr<KestoPromotionEntranceItem> entranceItem_;
    std::shared_ptr<KestoWirelessService> promotionService_;
};
