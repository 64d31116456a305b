#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/graphics/Image.h"

// The deals of a locked topic: all ids in one request; items are the deals themselves.
// Main thread.
class KestoTopicLockModel : public KestoDealListModel {
public:
    KestoTopicLockModel();

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    // White at 0.7, one point square: behind the cells' price badges.
    const platform::ImagePtr& priceImage() const { return priceImage_; }

    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperLockItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> dealService_;
    platform::ImagePtr priceImage_;
};
