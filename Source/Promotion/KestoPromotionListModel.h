#pragma once

#include <memory>
#include <string>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"
#include "platform/foundation/Geometry.h"

class KestoDealService;

// Posted with {"model": the wave's model, "dict": the reply} when a wave page arrived.
inline constexpr const char* KestoPromotionListDidChangeNotification = "KestoPromotionListDidChangeNotification";
// Posted with {"model": the wave's model, "error": the error record} when it failed.
inline constexpr const char* KestoPromotionListDidErrorNotification = "KestoPromotionListDidErrorNotification";

// The deals of one wave of a sale, two to a row, with the place its page was read to, so
// the wave's tab shows them again as it was left. Replies reach the page that shows the
// model by notification. Main thread.
class KestoPromotionListModel : public KestoDealListModel {
public:
    KestoPromotionListModel();
    ~KestoPromotionListModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const platform::Rect& visibleRect() const { return visibleRect_; }
    void setVisibleRect(const platform::Rect& rect) { visibleRect_ = rect; }
    const platform::Size& visibleContentSize() const { return visibleContentSize_; }
    void setVisibleContentSize(const platform::Size& size) { visibleContentSize_ = size; }
    const std::string& begin_time() const { return beginTime_; }

    // One page of the wave starting at params "begin_time"; the "dealParams" dictionary,
    // when given, goes over the request's own values.
    void loadPromotionListItems(const platform::Dictionary& params, Completion completion, Failure failure);
    // The reply taken: page 1 empties the rows; then the change is posted.
    void wrapperItems(const platform::Value& reply);
    // The page showing this model adds the reply.
    void dealListWrapperItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoDealService> dealService_;
    platform::Rect visibleRect_;
    platform::Size visibleContentSize_;
    std::string beginTime_;
};
