#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoDealService;

// The mobile-only deals, page by page (page source 5, no source id).
class KestoMobileModel : public KestoDealListModel {
public:
    KestoMobileModel();

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // The parameters are not read: "page", "per_page", "platform" and the device's
    // hardware name go to the mobile deals request.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;

private:
    std::shared_ptr<KestoDealService> dealService_;
};
