#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

// One brand's deals, two to a row (KestoBrandDealListItem), the load-more row last while
// more follow. Unlike the other lists a deal a later page repeats is shown again. Deals it
// opens carry the brand channel's source code 6. Main thread.
class KestoBrandDeaListModel : public KestoDealListModel {
public:
    KestoBrandDeaListModel();
    ~KestoBrandDeaListModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }

    // {"brand_id", "url_name"}: the url name goes to the service only for a brand tag's
    // page, not for "today", "yesterday" or "last". The completion gets nil.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // {"items": deals, "meta"}: page 1 replaces the rows.
    void wrapperItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> dealService_;
};
