#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Geometry.h"

// One category's brand sales, page by page, as KestoBrandItem rows (a brand a later page
// repeats stays in its first place) and the load-more row last while more follow. The
// model outlives its page in the data model's brand cache, with the place its list was
// left at. Deals it opens carry the brand channel's source code 6. Main thread.
class KestoBrandModel : public KestoDealListModel {
public:
    KestoBrandModel();
    ~KestoBrandModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const platform::Rect& visibleRect() const { return visibleRect_; }
    void setVisibleRect(const platform::Rect& rect) { visibleRect_ = rect; }
    const platform::Size& visibleContentSize() const { return visibleContentSize_; }
    void setVisibleContentSize(const platform::Size& size) { visibleContentSize_ = size; }

    // {"urlName": the category key} or nothing: "today", "yesterday" and "last" have
    // their own requests, any other key goes as "url_name". The completion gets nil. The
    // model leaves `loading` to its page.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // {"sections": brand objects, "meta"}: page 1 replaces the rows.
    void wrapperItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> dealService_;
    platform::Rect visibleRect_;
    platform::Size visibleContentSize_;
};
