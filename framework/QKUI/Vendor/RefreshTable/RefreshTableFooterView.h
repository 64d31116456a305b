#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class Label;
class Layer;
class ScrollView;
} // namespace platform

class RefreshTableFooterView;

// How far past the end of the content a release loads the next page, and the bottom
// inset that holds the footer in view while it loads.
inline constexpr double RefreshTableFooterTriggerDistance = 50;

class RefreshTableFooterDelegate {
public:
    virtual ~RefreshTableFooterDelegate() = default;
    virtual void RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView&) = 0;
    virtual bool RefreshTableFooterDataSourceIsLoading(RefreshTableFooterView&) = 0;
    // nullopt: the delegate does not answer, and the last-updated text is cleared.
    virtual std::optional<platform::Date> RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&)
    {
        return std::nullopt;
    }
};

// The pull-up footer below the content: a release past its end loads the next page. Like
// the header, it is fed the table's scrolls, drag ends and load ends by its controller.
// States 0 pulling, 1 normal, 2 loading, 3 load complete. Main thread.
class RefreshTableFooterView : public platform::View {
public:
    static std::shared_ptr<RefreshTableFooterView> make(const platform::Rect& frame);
    explicit RefreshTableFooterView(MakeKey key, const platform::Rect& frame = {});
    ~RefreshTableFooterView() override;

    int state() const { return state_; }
    void setState(int state);
    bool IsLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    bool IsLoadComplete() const { return isLoadComplete_; }
    void setIsLoadComplete(bool complete) { isLoadComplete_ = complete; }
    bool needResetOffsetToZero() const { return needResetOffsetToZero_; }
    void setNeedResetOffsetToZero(bool reset) { needResetOffsetToZero_ = reset; }
    std::shared_ptr<RefreshTableFooterDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RefreshTableFooterDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<platform::Layer>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const { return activityView_; }

    void Footer_RefreshScrollViewDidScroll(platform::ScrollView& scrollView);
    void Footer_RefreshScrollViewDidEndDragging(platform::ScrollView& scrollView);
    void Footer_RefreshScrollViewDataSourceDidFinishedLoading(platform::ScrollView& scrollView);

    // The end of the list: the complete text, no arrow, no spinner (the state stays).
    void loadDataComplete();
    // Undoes loadDataComplete.
    void resetState();
    void resetToDefaultState(platform::ScrollView& scrollView);
    // As resetToDefaultState, but a footer at the end of the list only shows that.
    void stopAnimate(platform::ScrollView& scrollView);

    void refreshLastUpdatedDate();
    void setActivityStyle(int style);
    void layoutSubviews() override;

private:
    bool delegateIsLoading();
    // The visible bottom is past the content's end (or the table's height) plus 50.
    bool isBeyondThreshold(const platform::ScrollView& scrollView) const;
    void rest(platform::ScrollView& scrollView, bool zeroInset, double y);

    int state_ = 1;
    bool isLoading_ = false;
    bool isLoadComplete_ = false;
    bool needResetOffsetToZero_ = true;
    std::weak_ptr<RefreshTableFooterDelegate> delegate_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> lastUpdatedLabel_;
    std::shared_ptr<platform::Layer> arrowImage_;
    std::shared_ptr<platform::ActivityIndicatorView> activityView_;
};

using RefreshTableFooterViewPtr = std::shared_ptr<RefreshTableFooterView>;
