#pragma once

#include <cstdint>
#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoDealVo;

// The user's favourite deals page by page, as the user-data service holds them; a deal's
// removal from the list goes through the user model it derives from. Main thread.
class KestoPersonalFavoriteDealModel : public KestoDealListModel {
public:
    KestoPersonalFavoriteDealModel();

    // 0 and never changed; the list removes rows only while it is not 1.
    std::int32_t selectedSegmentIndex() const { return selectedSegmentIndex_; }
    void setSelectedSegmentIndex(std::int32_t index) { selectedSegmentIndex_ = index; }

    // Page pageNumber; the first page cancels what the service has out and reloads the
    // user's favourite ids in the background. The parameters are not read.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    using KestoDealListModel::wrapperItems;
    // {"items": deals, "meta": {"has_next"}}: the deals appended, their sold counts hidden,
    // the data model's id list filled when it is empty, and rows for this page.
    void wrapperItems(const platform::Value& result);
    // The first row and record of the deal's id.
    void deleteDealFromItems(const std::shared_ptr<KestoDealVo>& deal);

    // The list from the deal cache by the data model's favourite ids.
    void loadCache() { loadLocalDealCache(); }
    void loadLocalDealCache();
    // The reply's deals into the deal cache, on a background queue.
    void refreshDealCache(const platform::Value& result);

private:
    std::int32_t selectedSegmentIndex_ = 0;
};
