#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace platform {

class DisplayLink;
class PanGestureRecognizer;
class PinchGestureRecognizer;

// How fast a glide slows down: the share of its speed kept per millisecond.
inline constexpr double ScrollViewDecelerationRateNormal = 0.998;
inline constexpr double ScrollViewDecelerationRateFast = 0.99;

// A view whose content is larger than itself: the bounds origin is the content offset, so
// subviews move as it scrolls. A finger drags the content (through a pan gesture
// recognizer, so touches in subviews are cancelled once a drag starts); on release the
// content glides on the run loop's clock, slowing by the deceleration rate every
// millisecond, and springs back when it was pulled past an edge. With a maximum zoom scale
// above the minimum, two fingers pinch the delegate's view for zooming: it is scaled from
// its top left corner, the content size follows it, and a pinch past the range springs
// back into it.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> make(const Rect& frame = {});
    explicit ScrollView(MakeKey key);
    explicit ScrollView(MakeKey key, const Rect& frame);
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Stops any glide or animation; animated moves over 0.3 s and ends with
    // scrollViewDidEndScrollingAnimation.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& insets);
    EdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& insets) { scrollIndicatorInsets_ = insets; }

    // The offsets the content rests between (with the insets).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    // A drag that starts mostly along one axis stays on it.
    bool isDirectionalLockEnabled() const { return directionalLockEnabled_; }
    void setDirectionalLockEnabled(bool enabled) { directionalLockEnabled_ = enabled; }
    // Thin bars at the right and bottom edges, drawn while the content is dragged or
    // glides (on the axes it can scroll) and faded out shortly after it comes to rest.
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);

    // A finger is down on the content.
    bool isTracking() const { return tracking_; }
    // The finger has moved the content and not yet lifted.
    bool isDragging() const { return dragging_; }
    // The content glides (or springs back) after a drag.
    bool isDecelerating() const { return motion_ == Motion::Decelerating; }

    // Scrolls as little as needed to show the rectangle (in content space).
    void scrollRectToVisible(const Rect& rect, bool animated);
    // What a tap on the status bar does: with scrollsToTop and the delegate's consent,
    // moves to the top and tells scrollViewDidScrollToTop. False when refused.
    bool scrollToTop();

    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // Zooming. Scales are kept within the minimum and the maximum; both 1 by default, so
    // nothing zooms. A scale set animated moves over 0.3 s on the run loop's clock.
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale);
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale);
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    // A pinch may go past the range and springs back when the fingers lift.
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool bounces) { bouncesZoom_ = bounces; }
    // Two fingers are pinching.
    bool isZooming() const { return zooming_; }
    // Springing back into the range after a pinch.
    bool isZoomBouncing() const { return zoomBouncing_; }
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return pinch_; }

    // The indicator layers (null until first shown); for drawing tests.
    const std::shared_ptr<Layer>& verticalScrollIndicator() const { return indicators_[1]; }
    const std::shared_ptr<Layer>& horizontalScrollIndicator() const { return indicators_[0]; }
    // Shows the indicators for a moment.
    void flashScrollIndicators();

    // What a tap on the status bar does in a window: the front-most visible scroll view
    // with scrollsToTop scrolls to its top. False when there is none or it refused.
    static bool scrollTopMostToTop(View& root);

protected:
    // After every change of the content offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() { }

private:
    class Pan;
    enum class Motion { None, Decelerating, Animating };
    void setup();
    void handlePan();
    void trackingBegan();
    void trackingEnded();
    void beginDrag();
    void endDrag(Point fingerVelocity);
    Point dragOffset(Point translation) const;
    Point pagedTarget(Point offset, Point velocity) const;
    Point clampedOffset(Point offset) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void applyOffset(Point offset);
    void startMotion(Motion motion, Point target, double rate);
    void stopMotion();
    void step();
    void finishMotion();
    void showIndicators();
    void placeIndicators();
    void hideIndicatorsSoon();
    void handlePinch();
    void updatePinchEnabled();
    // Scales the zoomed view, keeping the content point under `anchor` (in the view's own
    // space) where it is.
    void applyZoom(double scale, Point anchor);
    void animateZoom(double target, Point anchor, bool endsPinch);
    void stepZoom();
    void endZoom();

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets scrollIndicatorInsets_;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollEnabled_ = true;
    bool directionalLockEnabled_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollsToTop_ = true;
    double decelerationRate_ = ScrollViewDecelerationRateNormal;

    std::shared_ptr<PanGestureRecognizer> pan_;
    bool tracking_ = false;
    bool dragging_ = false;
    Point dragStartOffset_;
    int lockedAxis_ = 0; // 0 none, 1 horizontal, 2 vertical

    std::shared_ptr<DisplayLink> link_;
    Motion motion_ = Motion::None;
    Point motionStart_;
    Point motionTarget_;
    double motionStartTime_ = 0;
    double motionRate_ = ScrollViewDecelerationRateNormal;
    bool motionToTop_ = false;

    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    bool bouncesZoom_ = true;
    bool zooming_ = false;
    bool zoomBouncing_ = false;
    std::shared_ptr<PinchGestureRecognizer> pinch_;
    double pinchStartScale_ = 1;
    std::shared_ptr<DisplayLink> zoomLink_;
    double zoomFrom_ = 1;
    double zoomTo_ = 1;
    double zoomStartTime_ = 0;
    Point zoomAnchor_;
    bool zoomEndsPinch_ = false;

    std::shared_ptr<Layer> indicators_[2]; // horizontal, vertical
    bool indicatorsShown_ = false;
    TimerId indicatorHide_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace platform
