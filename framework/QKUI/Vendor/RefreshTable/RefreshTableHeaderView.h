#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderViewParam.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class ImageView;
class Label;
class Layer;
class ScrollView;
} // namespace platform

class RefreshTableHeaderView;

// The header's states; the list controllers use the same numbers.
enum RefreshTableHeaderState : int {
    RefreshTablePulling = 0,
    RefreshTableNormal = 1,
    RefreshTableLoading = 2,
    RefreshTableLoadComplete = 3,
    RefreshTableFinished = 4,
};

// How far the table must be pulled down for a release to refresh, and the inset that
// holds it open while the refresh runs.
inline constexpr double RefreshTableHeaderTriggerOffset = 65;
inline constexpr double RefreshTableHeaderLoadingInset = 60;

class RefreshTableHeaderDelegate {
public:
    virtual ~RefreshTableHeaderDelegate() = default;
    virtual void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&) = 0;
    virtual bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView&) = 0;
    // nullopt: the delegate does not answer, and the last-updated text is cleared.
    virtual std::optional<platform::Date> refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&)
    {
        return std::nullopt;
    }
};

// The pull-to-refresh header, placed by its controller at (0, -65) in the table. It does
// not watch the table: the controller forwards every scroll, the end of every drag and
// the end of a load, and the header changes its state, its texts and pictures, and the
// table's inset and offset. Main thread.
class RefreshTableHeaderView : public platform::View {
public:
    // The default layout (no parameters or style 0) or the pictures of style 1; state 1.
    static std::shared_ptr<RefreshTableHeaderView> make(
        const platform::Rect& frame, std::shared_ptr<RefreshTableHeaderViewParam> params = nullptr);
    // The bare view: subclasses build their own layout on it.
    explicit RefreshTableHeaderView(MakeKey key, const platform::Rect& frame = {});
    ~RefreshTableHeaderView() override;

    int state() const { return state_; }
    void setState(int state);
    int style() const { return style_; }
    void setStyle(int style) { style_ = style; }
    const std::shared_ptr<RefreshTableHeaderViewParam>& param() const { return param_; }
    void setParam(std::shared_ptr<RefreshTableHeaderViewParam> param) { param_ = std::move(param); }
    const std::string& finishMessage() const { return finishMessage_; }
    void setFinishMessage(std::string message) { finishMessage_ = std::move(message); }
    // As large as the screen, its bottom at the header's bottom: what a long pull uncovers.
    const std::shared_ptr<platform::View>& backgroundView() const { return backgroundView_; }
    // Set: a release past the threshold still tells the delegate, but the state stays.
    bool isLoadingComplete() const { return isLoadingComplete_; }
    void setIsLoadingComplete(bool complete) { isLoadingComplete_ = complete; }
    std::shared_ptr<RefreshTableHeaderDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RefreshTableHeaderDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& lastUpdatedLabel() const { return lastUpdatedLabel_; }
    const std::shared_ptr<platform::Layer>& arrowImage() const { return arrowImage_; }
    // The spinner (a platform indicator here, the app's own in its skin); null in style 1.
    const std::shared_ptr<platform::View>& activityView() const { return activityView_; }
    const std::shared_ptr<platform::ImageView>& leftImageView() const { return leftImageView_; }
    const std::shared_ptr<platform::ImageView>& rightImageView() const { return rightImageView_; }

    virtual void setStateForDefaultStyle(int state);
    virtual void setStateForCustomStyle(int state);

    // How far a pull goes before a release refreshes, and the top inset while loading;
    // headers over lists that start lower use longer ones.
    virtual double triggerOffset() const { return RefreshTableHeaderTriggerOffset; }
    virtual double loadingInset() const { return RefreshTableHeaderLoadingInset; }

    // The three events the controller forwards.
    void refreshScrollViewDidScroll(platform::ScrollView& scrollView);
    void refreshScrollViewDidEndDragging(platform::ScrollView& scrollView);
    virtual void refreshScrollViewDataSourceDidFinishedLoading(platform::ScrollView& scrollView);
    // A refresh without a drag (the flag is not read); a null table only changes the state.
    void refreshScrollViewDidScroll(platform::ScrollView* scrollView, bool isDragging);
    void resetToDefaultState(platform::ScrollView& scrollView);

    void refreshLastUpdatedDate();
    // The spinner's style; 1 makes both labels white, any other value grey.
    void setActivityStyle(int style);
    void startCustomLoading();
    void stopCustomLoading();

    void layoutSubviews() override;

protected:
    // What the default and the app's layout share: the finish message, the background
    // view, flexible width and a clear background.
    void buildBase();
    void storeState(int state) { state_ = state; }
    // Over 0.3 s the table's offset goes to the top and its inset to zero.
    void slideTableBack(platform::ScrollView& scrollView, Completion completion);
    // The spinner; the app's skin turns its own picture spinner.
    virtual void startActivity();
    virtual void stopActivity();
    virtual void setActivityIndicatorStyle(int style);
    // Whether the delegate reports a running load (no delegate: not loading).
    bool delegateIsLoading();

    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> lastUpdatedLabel_;
    std::shared_ptr<platform::Layer> arrowImage_;
    std::shared_ptr<platform::View> activityView_;
    std::shared_ptr<platform::ImageView> leftImageView_;
    std::shared_ptr<platform::ImageView> rightImageView_;
    std::shared_ptr<platform::View> backgroundView_;

private:
    void build(std::shared_ptr<RefreshTableHeaderViewParam> params);

    int state_ = RefreshTableNormal;
    int style_ = 0;
    std::shared_ptr<RefreshTableHeaderViewParam> param_;
    std::string finishMessage_;
    bool isLoadingComplete_ = false;
    std::weak_ptr<RefreshTableHeaderDelegate> delegate_;
};

using RefreshTableHeaderViewPtr = std::shared_ptr<RefreshTableHeaderView>;
