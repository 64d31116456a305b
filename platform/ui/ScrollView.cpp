/*
 * Turns finger movement, programmatic moves and pinches into changes of the bounds origin, which
 * is the scroll position. A drag runs from the pan recognizer through handlePan, beginDrag,
 * dragOffset and endDrag. Lifting picks a target, and step then moves towards it on a display link
 * until finishMotion or stopMotion ends the motion. Zooming runs beside this on its own link,
 * through applyZoom, which scales the delegate's view and corrects the offset so that the anchor
 * holds. The methods here move the content through applyOffset, which tells the subclass hook, the
 * indicators and the delegate in that order. At most one offset motion runs at a time, described
 * by the motion fields that startMotion sets together.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/device/Screen.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Transaction.h"

namespace platform {

namespace {
// Shared by animated offset moves and animated zooms, including the spring back after a pinch.
constexpr double kAnimationDuration = 0.3;
// A glide ends once less than this is left to go.
constexpr double kRestDistance = 0.5;
// Below this speed (points per millisecond) a paged release settles on the nearest page.
constexpr double kPagingFlick = 0.05;
// Seconds without movement after which a lifting finger has no speed.
constexpr double kStillFinger = 0.1;
// Indicator bars: thickness, distance from the edges, shortest length, and how long they
// stay after the content comes to rest.
constexpr double kIndicatorThickness = 3;
constexpr double kIndicatorMargin = 2;
constexpr double kIndicatorMinLength = 7;
constexpr double kIndicatorLinger = 0.5;

// How far content pulled past an edge by `excess` appears to go: less and less the
// further it is pulled, never more than the dimension.
double rubberBand(double excess, double dimension)
{
    // A view with no size has nothing to stretch against, and the division below needs a positive
    // dimension.
    if (dimension <= 0) return 0;
    double sign = excess < 0 ? -1 : 1;
    double x = std::abs(excess);
    // With a dimension of 500, an excess of 100 gives 1 - 1 / 1.11, about 0.099, so the content
    // shows about 50 points past the edge. The sign is put back last, so both edges behave alike.
    return sign * (1 - 1 / (x * 0.55 / dimension + 1)) * dimension;
}

// Quadratic ease over t from 0 to 1: 0.25 gives 0.125, and both halves meet at 0.5, so speed rises
// and falls without a jump.
double easeInOut(double t)
{
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}
} // namespace

// The scroll view's own pan: it also reports the finger going down and lifting, which is
// when tracking starts and stops (and a glide is caught).
class ScrollView::Pan : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;
    // Clock time the finger last moved.
    double lastMoveTime = 0;

protected:
    void touchesBegan(const TouchSet& touches) override
    {
        // Read before the base class handles the touches. The count equals the arriving touches
        // when no other finger was already down, so a second finger neither restarts tracking nor
        // moves the reference point in down_.
        bool first = numberOfTouches() == touches.size();
        PanGestureRecognizer::touchesBegan(touches);
        lastMoveTime = clock::now();
        if (first && !touches.empty()) down_ = touches.front()->locationInView(viewPointer());
        if (auto* view = dynamic_cast<ScrollView*>(viewPointer()); view && first) view->trackingBegan();
    }
    void touchesMoved(const TouchSet& touches) override
    {
        lastMoveTime = clock::now();
        // Checked only while the pan is still undecided. Once it has begun, the finger may wander
        // across the axis without losing the drag.
        if (state() == State::Possible && !touches.empty() && acrossItsAxis(*touches.front())) {
            fail();
            return;
        }
        PanGestureRecognizer::touchesMoved(touches);
    }

private:
    // A finger moving mostly across the one axis the view scrolls along is not its pan: a
    // list inside a paging view leaves a sideways swipe to the pages.
    bool acrossItsAxis(const Touch& touch) const
    {
        auto* view = dynamic_cast<ScrollView*>(viewPointer());
        if (!view) return false;
        const Point at = touch.locationInView(view);
        const double dx = std::abs(at.x - down_.x), dy = std::abs(at.y - down_.y);
        // Too little movement says nothing about direction, so the choice waits until the finger
        // has gone the recognizer's minimum distance.
        if (std::hypot(dx, dy) < minimumMovement()) return false;
        const bool h = view->canScrollHorizontally(), v = view->canScrollVertically();
        // In a view that scrolls only vertically, a move of 12 across and 5 down fails the pan. An
        // exact diagonal does not, nor does any movement in a view that scrolls on both axes or on
        // neither.
        return (v && !h && dx > dy) || (h && !v && dy > dx);
    }
    Point down_;

protected:
    void touchesEnded(const TouchSet& touches) override
    {
        // Taken before the base class runs, like the count in touchesBegan; tracking goes on while
        // another finger stays down.
        bool last = numberOfTouches() <= touches.size();
        PanGestureRecognizer::touchesEnded(touches);
        if (auto* view = dynamic_cast<ScrollView*>(viewPointer()); view && last) view->trackingEnded();
    }
    void touchesCancelled(const TouchSet& touches) override
    {
        PanGestureRecognizer::touchesCancelled(touches);
        if (auto* view = dynamic_cast<ScrollView*>(viewPointer())) view->trackingEnded();
    }
};

std::shared_ptr<ScrollView> ScrollView::make(const Rect& frame)
{
    return makeShared<ScrollView>(frame);
}

ScrollView::ScrollView(MakeKey key)
    : View(key)
{
    setup();
}

ScrollView::ScrollView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setup();
}

ScrollView::~ScrollView()
{
    // The links' callbacks hold a plain pointer to this view, so they must not fire after it is
    // gone.
    if (link_) link_->stop();
    if (zoomLink_) zoomLink_->stop();
    if (indicatorHide_.isValid()) RunLoop::main().cancel(indicatorHide_);
}

void ScrollView::setup()
{
    setClipsToBounds(true);
    pan_ = makeShared<Pan>();
    // The callback finds the view through the recognizer, so it holds no pointer to the view
    // itself. Whoever calls handlePan relies on pan_ being set, which setup does for both
    // constructors.
    pan_->addTarget([](GestureRecognizer& recognizer) {
        if (auto* view = dynamic_cast<ScrollView*>(recognizer.viewPointer())) view->handlePan();
    });
    addGestureRecognizer(pan_);
    link_ = DisplayLink::make([this](DisplayLink&) { step(); });
}

void ScrollView::setContentSize(Size size)
{
    // The offset is left alone, even if the new size puts it out of range. Callers that need it in
    // range clamp it themselves, as setZoomScale and stepZoom do.
    contentSize_ = size;
}

void ScrollView::setContentInset(const EdgeInsets& insets)
{
    // The offset stays where it is, even outside the new resting range: a pull-to-refresh
    // header opens the inset under a finger that still holds the content.
    contentInset_ = insets;
}

void ScrollView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    // This stops finger drags only. setContentOffset, scrollRectToVisible and scrollToTop do not
    // look at the flag and still move the content.
    pan_->setEnabled(enabled);
}

void ScrollView::setDecelerationRate(double rate)
{
    // A rate of 1 would never slow down, and its logarithm of 0 would be divided by in endDrag. At
    // the upper limit a glide travels about 10000 points for each point per millisecond of speed.
    decelerationRate_ = std::clamp(rate, 0.5, 0.9999);
}

Point ScrollView::minimumContentOffset() const
{
    return {-contentInset_.left, -contentInset_.top};
}

Point ScrollView::maximumContentOffset() const
{
    Size b = bounds().size;
    Point lo = minimumContentOffset();
    // The maximum is never below the minimum, as std::clamp in clampedOffset requires. Without
    // insets, content 1000 high in a view of 500 rests between 0 and 500; content 300 high would
    // give -200, so both ends become 0.
    return {std::max(lo.x, contentSize_.width + contentInset_.right - b.width),
        std::max(lo.y, contentSize_.height + contentInset_.bottom - b.height)};
}

Point ScrollView::clampedOffset(Point offset) const
{
    Point lo = minimumContentOffset();
    Point hi = maximumContentOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

bool ScrollView::canScrollHorizontally() const
{
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

void ScrollView::applyOffset(Point offset)
{
    Rect b = bounds();
    // An unchanged offset causes no callbacks, so callers may apply a target without checking
    // whether it differs.
    if (b.origin == offset) return;
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    // The bars are sublayers of the layer whose bounds origin just moved, so they have to be
    // placed again to stay put on screen.
    if (indicatorsShown_) placeIndicators();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // The offset is used as given, without clamping. A move to the current offset takes the direct
    // path even when animated, because there is no distance to animate.
    stopMotion();
    if (!animated || offset == contentOffset()) {
        applyOffset(offset);
        return;
    }
    startMotion(Motion::Animating, offset, 0);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    if (rect.isNull()) return;
    Rect visible = bounds().inset(contentInset_);
    Point offset = contentOffset();
    // Works on one axis and returns the new offset. With 0 to 100 visible, a rectangle from 120 to
    // 150 moves the offset by 50, just enough to show its far edge. One that is as large as the
    // visible area or larger is aligned by its near edge instead.
    auto fit = [](double lo, double size, double rectLo, double rectHi, double current) {
        if (rectHi - rectLo >= size || rectLo < lo) return current + (rectLo - lo);
        if (rectHi > lo + size) return current + (rectHi - (lo + size));
        return current;
    };
    offset.x = fit(visible.origin.x, visible.size.width, rect.minX(), rect.maxX(), offset.x);
    offset.y = fit(visible.origin.y, visible.size.height, rect.minY(), rect.maxY(), offset.y);
    offset = clampedOffset(offset);
    // When nothing has to move, setContentOffset is not called, so a running glide or animation
    // carries on.
    if (offset != contentOffset()) setContentOffset(offset, animated);
}

bool ScrollView::scrollToTop()
{
    if (!scrollsToTop_) return false;
    if (auto d = delegate(); d && !d->scrollViewShouldScrollToTop(*this)) return false;
    Point top {contentOffset().x, minimumContentOffset().y};
    // Comes after the delegate's consent, so a refusal leaves a running motion untouched.
    stopMotion();
    if (top == contentOffset()) {
        if (auto d = delegate()) d->scrollViewDidScrollToTop(*this);
        return true;
    }
    startMotion(Motion::Animating, top, 0);
    // Must follow startMotion, which clears the flag. It makes finishMotion report the arrival at
    // the top rather than the end of an ordinary animation.
    motionToTop_ = true;
    // Also cancels the hiding that stopMotion may have scheduled a moment ago.
    showIndicators();
    return true;
}

bool ScrollView::scrollTopMostToTop(View& root)
{
    // Depth first in drawing order: the last match is the front-most.
    ScrollView* found = nullptr;
    std::function<void(View&)> walk = [&](View& view) {
        // Skips the whole subtree, so a scroll view inside a hidden or nearly transparent parent
        // is not found.
        if (view.isHidden() || view.alpha() < 0.01) return;
        // A scroll view nested in another is visited later and so replaces its parent as the
        // match.
        if (auto* scroll = dynamic_cast<ScrollView*>(&view); scroll && scroll->scrollsToTop()) found = scroll;
        for (const auto& sub : view.subviews())
            walk(*sub);
    };
    walk(root);
    // Only the view found last is asked; if it refuses, no other is tried.
    return found && found->scrollToTop();
}

// Indicators.

void ScrollView::flashScrollIndicators()
{
    showIndicators();
    hideIndicatorsSoon();
}

void ScrollView::showIndicators()
{
    // A pending hide from an earlier rest would otherwise fade the bars in the middle of the new
    // movement.
    if (indicatorHide_.isValid()) {
        RunLoop::main().cancel(indicatorHide_);
        indicatorHide_ = {};
    }
    indicatorsShown_ = true;
    placeIndicators();
}

void ScrollView::placeIndicators()
{
    Transaction::begin();
    // The bars must follow the offset exactly. With implicit animations on, each new frame would
    // be eased towards and the bars would trail behind the content.
    Transaction::setDisableActions(true);
    Rect b = bounds();
    Size content = contentSize_;
    EdgeInsets in = scrollIndicatorInsets_;
    // Only the bare content size decides whether a bar shows; the content insets enter later, in
    // the bar's length and position.
    bool shows[2] = {showsHorizontalIndicator_ && content.width > b.size.width,
        showsVerticalIndicator_ && content.height > b.size.height};
    for (int axis = 0; axis < 2; ++axis) {
        auto& bar = indicators_[axis];
        if (!shows[axis]) {
            if (bar) bar->setOpacity(0);
            continue;
        }
        // A layer is made the first time its axis needs one and kept afterwards; an axis that no
        // longer overflows just gets opacity 0.
        if (!bar) {
            bar = Layer::make();
            bar->setBackgroundColor(Color {0, 0, 0, 0.35});
            bar->setCornerRadius(kIndicatorThickness / 2);
            bar->setZPosition(1e6);
            layer()->addSublayer(bar);
        }
        bool vertical = axis == 1;
        // Leaves room for the other bar in the corner.
        double corner = shows[1 - axis] ? kIndicatorThickness + kIndicatorMargin : 0;
        double view = vertical ? b.size.height : b.size.width;
        double track
            = view - (vertical ? in.top + in.bottom : in.left + in.right) - 2 * kIndicatorMargin - corner;
        double total = vertical ? content.height + contentInset_.top + contentInset_.bottom
                                : content.width + contentInset_.left + contentInset_.right;
        double offset = (vertical ? b.origin.y + contentInset_.top : b.origin.x + contentInset_.left);
        // Negative insets can make the total no larger than the view, so the lower limit keeps the
        // division by range below valid.
        double range = std::max(1.0, total - view);
        // For a view of 500 over content of 2000, with no insets and one bar, the track is 496 and
        // the bar 124 long. At offset 750 of a range of 1500 it sits 186 along the track.
        double length = std::max(kIndicatorMinLength, track * view / std::max(view, total));
        // Pulled past an edge, the bar shortens by the overshoot.
        double over = offset < 0 ? -offset : offset > range ? offset - range : 0;
        // With a bar of 124, an overshoot of 40 leaves 84; the minimum length still holds.
        length = std::max(kIndicatorMinLength, length - over);
        double along = std::clamp(offset / range, 0.0, 1.0) * (track - length);
        // The bounds origin is added because the frame is in content space. In the example above
        // the start is 750 + 2 + 186 = 938, which is 188 below the top of the view.
        double start = (vertical ? b.origin.y + in.top : b.origin.x + in.left) + kIndicatorMargin + along;
        Rect frame = vertical
            ? Rect::make(b.maxX() - in.right - kIndicatorMargin - kIndicatorThickness, start,
                kIndicatorThickness, length)
            : Rect::make(start, b.maxY() - in.bottom - kIndicatorMargin - kIndicatorThickness, length,
                kIndicatorThickness);
        bar->setFrame(frame);
        bar->setOpacity(1);
    }
    Transaction::commit();
}

void ScrollView::hideIndicatorsSoon()
{
    if (!indicatorsShown_) return;
    // Each call starts the wait again, so the bars last the full time after the latest rest.
    if (indicatorHide_.isValid()) RunLoop::main().cancel(indicatorHide_);
    // The timer holds a weak reference, so a waiting hide does not keep the view alive.
    std::weak_ptr<Object> weak = weak_from_this();
    indicatorHide_ = RunLoop::main().postDelayed(kIndicatorLinger, [weak] {
        auto owner = weak.lock();
        if (!owner) return;
        auto* self = static_cast<ScrollView*>(owner.get());
        self->indicatorHide_ = {};
        // The content may have started moving again during the wait. The bars then stay, and the
        // end of that movement schedules a new hide.
        if (self->dragging_ || self->motion_ != Motion::None) return;
        self->indicatorsShown_ = false;
        for (auto& bar : self->indicators_)
            if (bar) bar->setOpacity(0); // fades: an implicit animation of the free layer
    });
}

// Dragging.

void ScrollView::trackingBegan()
{
    tracking_ = true;
    // A finger on gliding content catches it.
    if (motion_ == Motion::Decelerating) {
        // The motion is cleared first, so isDecelerating is already false when the delegate hears
        // of it. An Animating motion is not caught here; it runs on until beginDrag stops it.
        stopMotion();
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
    }
}

void ScrollView::trackingEnded()
{
    tracking_ = false;
}

void ScrollView::handlePan()
{
    using State = GestureRecognizer::State;
    switch (pan_->state()) {
    case State::Began:
        beginDrag();
        [[fallthrough]];
    case State::Changed:
        // Began falls through to here, so the distance covered before recognition is applied at
        // once. The translation counts from the start of the pan, matching dragStartOffset_.
        if (dragging_) applyOffset(dragOffset(pan_->translationInView(this)));
        break;
    case State::Ended:
        // A finger held still before it lifts throws nothing.
        if (dragging_)
            endDrag(clock::now() - static_cast<Pan&>(*pan_).lastMoveTime > kStillFinger
                    ? Point {}
                    : pan_->velocityInView(this));
        break;
    case State::Cancelled:
    case State::Failed:
        // A cancelled drag ends like one without speed, so content past an edge still springs back
        // and a paging view still settles on a page.
        if (dragging_) endDrag({});
        break;
    default:
        break;
    }
}

void ScrollView::beginDrag()
{
    // Must come before dragStartOffset_ is read and before showIndicators, which cancels the hide
    // that stopping may schedule.
    stopMotion();
    dragging_ = true;
    // Drag positions are worked out from this fixed start and not from the last position, so the
    // resistance past an edge is not applied to itself again and again.
    dragStartOffset_ = contentOffset();
    lockedAxis_ = 0;
    showIndicators();
    if (directionalLockEnabled_ && canScrollHorizontally() && canScrollVertically()) {
        // The window's translation is enough to tell the main axis.
        Point t = pan_->translationInView(this);
        // Equal movement on both axes counts as horizontal. The choice holds until the next drag
        // begins.
        lockedAxis_ = std::abs(t.x) >= std::abs(t.y) ? 1 : 2;
    }
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

Point ScrollView::dragOffset(Point translation) const
{
    Point lo = minimumContentOffset();
    Point hi = maximumContentOffset();
    Size size = bounds().size;
    auto axis = [&](bool can, double start, double delta, double low, double high, double dimension) {
        if (!can) return start;
        // The content follows the finger, so the offset goes the other way. From a start of 20, a
        // finger moving 120 down wants -100; with a height of 500 and a low end of 0 that shows as
        // about -50, or as 0 without bounces.
        double wanted = start - delta;
        if (wanted < low) return bounces_ ? low + rubberBand(wanted - low, dimension) : low;
        if (wanted > high) return bounces_ ? high + rubberBand(wanted - high, dimension) : high;
        return wanted;
    };
    bool h = canScrollHorizontally() && lockedAxis_ != 2;
    bool v = canScrollVertically() && lockedAxis_ != 1;
    return {axis(h, dragStartOffset_.x, translation.x, lo.x, hi.x, size.width),
        axis(v, dragStartOffset_.y, translation.y, lo.y, hi.y, size.height)};
}

Point ScrollView::pagedTarget(Point offset, Point velocity) const
{
    Size page = bounds().size;
    Point hi = maximumContentOffset();
    auto axis = [&](double current, double v, double pageSize, double high) {
        if (pageSize <= 0) return current;
        double p = current / pageSize;
        // Page 320 and offset 400 make p 1.25. A slow release rounds to page 1, a flick forward
        // goes to page 2 and a flick back to page 1. From exactly page 1, a flick back gives page
        // 0.
        double index = std::abs(v) < kPagingFlick ? std::round(p)
            : v > 0                               ? std::floor(p) + 1
                                                  : std::ceil(p) - 1;
        // The small subtraction keeps a rounding error just above a whole number from adding a
        // page. With a high end of 700, pages of 320 give 3 as the last index, and the final
        // std::min stops that page at 700 instead of 960.
        double maxIndex = std::ceil(high / pageSize - 1e-9);
        index = std::clamp(index, 0.0, std::max(0.0, maxIndex));
        return std::min(index * pageSize, std::max(0.0, high));
    };
    return {axis(offset.x, velocity.x, page.width, hi.x), axis(offset.y, velocity.y, page.height, hi.y)};
}

void ScrollView::endDrag(Point fingerVelocity)
{
    // Cleared before the delegate is called, so motion started or stopped from its callbacks sees
    // the drag as over.
    dragging_ = false;
    Point offset = contentOffset();
    Point lo = minimumContentOffset();
    Point hi = maximumContentOffset();
    bool outside = offset.x < lo.x || offset.x > hi.x || offset.y < lo.y || offset.y > hi.y;
    bool h = canScrollHorizontally() && lockedAxis_ != 2;
    bool v = canScrollVertically() && lockedAxis_ != 1;
    // The content moves against the finger; points per millisecond.
    Point velocity {h ? -fingerVelocity.x / 1000 : 0, v ? -fingerVelocity.y / 1000 : 0};
    // Being past an edge on either axis drops the speed on both; the content then heads for the
    // nearest resting offset or page.
    if (outside) velocity = {};

    Point target;
    if (pagingEnabled_) {
        target = pagedTarget(offset, velocity);
    } else {
        // Where an exponential slow-down from this speed comes to rest.
        double travel = -1 / std::log(decelerationRate_);
        // At a rate of 0.998, travel is about 499.5, so a release at 1 point per millisecond aims
        // about 500 points further on. Clamping the target means that a free glide stops at the
        // edge and does not run past it.
        target = clampedOffset({offset.x + velocity.x * travel, offset.y + velocity.y * travel});
    }
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, target);

    bool decelerate = std::hypot(target.x - offset.x, target.y - offset.y) > kRestDistance;
    // Kept so that a change made inside scrollViewDidEndDragging shows. If that call opens the top
    // inset from 0 to 60 while the content is at -80, the target becomes -60 instead of 0.
    const EdgeInsets insets = contentInset_;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    // Content pulled past an edge springs back to the edge the insets give now: a refresh
    // header opens the top inset as the finger lifts, and the content rests on it.
    if (outside && !(insets == contentInset_)) {
        target = clampedOffset(offset);
        decelerate = std::hypot(target.x - offset.x, target.y - offset.y) > kRestDistance;
    }
    if (!decelerate) {
        // The remainder is half a point or less, too little for a glide, so it is applied at once.
        applyOffset(target);
        hideIndicatorsSoon();
        return;
    }
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    // Springing back from past an edge, or settling on a page, is quicker than a free glide:
    // a page a screen away would otherwise take seconds to come to rest.
    startMotion(Motion::Decelerating, target,
        outside || pagingEnabled_ ? ScrollViewDecelerationRateFast : decelerationRate_);
}

// Motion on the clock.

void ScrollView::startMotion(Motion motion, Point target, double rate)
{
    motion_ = motion;
    motionStart_ = contentOffset();
    motionTarget_ = target;
    motionStartTime_ = clock::now();
    motionRate_ = rate;
    // Clears the mark of an earlier move to the top; scrollToTop sets it again after this call.
    motionToTop_ = false;
    link_->start();
}

// Tells the delegate nothing; a caller that interrupts a glide reports it itself, as trackingBegan
// does. During a drag the indicators are left on.
void ScrollView::stopMotion()
{
    bool moving = motion_ != Motion::None;
    link_->stop();
    motion_ = Motion::None;
    motionToTop_ = false;
    if (moving && !dragging_) hideIndicatorsSoon();
}

void ScrollView::step()
{
    double elapsed = clock::now() - motionStartTime_;
    Point delta {motionTarget_.x - motionStart_.x, motionTarget_.y - motionStart_.y};
    double left; // share of the way still to go
    if (motion_ == Motion::Animating) {
        left = elapsed >= kAnimationDuration ? 0 : 1 - easeInOut(elapsed / kAnimationDuration);
    } else if (motion_ == Motion::Decelerating) {
        // The remaining share shrinks by the rate each millisecond, whatever the frame rate. At
        // 0.99, 100 ms leave about 37 percent, so a move of 200 points has 73 to go and ends after
        // about 0.6 s.
        left = std::pow(motionRate_, elapsed * 1000);
        if (std::hypot(delta.x, delta.y) * left < kRestDistance) left = 0;
    } else {
        link_->stop();
        return;
    }
    if (left <= 0) {
        finishMotion();
        return;
    }
    // On the way the content rests on whole device pixels, as a phone's compositor shows
    // it: a frame then moves the last one's pixels instead of sampling everything again
    // half a pixel on. The end is the target itself.
    const double scale = screen().scale > 0 ? screen().scale : 1;
    const auto snapped = [scale](double v) { return std::round(v * scale) / scale; };
    applyOffset({snapped(motionTarget_.x - delta.x * left), snapped(motionTarget_.y - delta.y * left)});
}

void ScrollView::finishMotion()
{
    // The state is copied and cleared before applyOffset, because that calls the delegate. A new
    // motion started from there is then not wiped out by this one's clean-up.
    Motion motion = motion_;
    bool toTop = motionToTop_;
    link_->stop();
    motion_ = Motion::None;
    motionToTop_ = false;
    applyOffset(motionTarget_);
    if (!dragging_) hideIndicatorsSoon();
    auto d = delegate();
    if (!d) return;
    if (motion == Motion::Decelerating) d->scrollViewDidEndDecelerating(*this);
    if (motion == Motion::Animating) {
        if (toTop)
            d->scrollViewDidScrollToTop(*this);
        else
            d->scrollViewDidEndScrollingAnimation(*this);
    }
}

// Zooming -------------------------------------------------------------------------------

namespace {
// How far a pinch past the range appears to go: a scale twice past the bound shows about a
// fifth past it.
double dampedScale(double scale, double bound)
{
    // Works in both directions: with a bound of 1, a scale of 0.5 shows as about 0.81. Unlike
    // rubberBand, it has no upper limit.
    return bound * std::pow(scale / bound, 0.3);
}
} // namespace

void ScrollView::setMinimumZoomScale(double scale)
{
    // Written this way round so that NaN is rejected along with zero and negative values.
    if (!(scale > 0)) return;
    minimumZoomScale_ = scale;
    updatePinchEnabled();
}

void ScrollView::setMaximumZoomScale(double scale)
{
    if (!(scale > 0)) return;
    maximumZoomScale_ = scale;
    updatePinchEnabled();
}

void ScrollView::updatePinchEnabled()
{
    const bool zooms = maximumZoomScale_ > minimumZoomScale_;
    // Made only for a view that zooms, so every other scroll view keeps its recognizers.
    if (zooms && !pinch_) {
        pinch_ = PinchGestureRecognizer::make([](GestureRecognizer& recognizer) {
            if (auto* view = dynamic_cast<ScrollView*>(recognizer.viewPointer())) view->handlePinch();
        });
        addGestureRecognizer(pinch_);
    }
    // When the range closes, the recognizer is disabled but kept, ready for a later range.
    if (pinch_) pinch_->setEnabled(zooms);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    if (!(scale > 0)) return;
    // If the minimum is set above the maximum, the minimum wins, and std::clamp gets bounds in a
    // valid order.
    const double hi = std::max(minimumZoomScale_, maximumZoomScale_);
    const double target = std::clamp(scale, minimumZoomScale_, hi);
    auto d = delegate();
    // Without a view to zoom, the scale is not stored for later; the call has no effect.
    if (!d || !d->viewForZoomingInScrollView(*this)) return;
    if (zoomLink_) zoomLink_->stop();
    zoomBouncing_ = false;
    const Point middle {bounds().size.width / 2, bounds().size.height / 2};
    if (!animated || target == zoomScale_) {
        applyZoom(target, middle);
        // Keeping the middle in place can push the offset out of range, above all when zooming
        // out.
        applyOffset(clampedOffset(contentOffset()));
        return;
    }
    animateZoom(target, middle, false);
}

void ScrollView::applyZoom(double scale, Point anchor)
{
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!view) return;
    const double old = zoomScale_;
    zoomScale_ = scale;
    const Size base = view->bounds().size;
    const Size scaled {base.width * scale, base.height * scale};
    const Point anchorPoint = view->layer()->anchorPoint();
    view->setTransform(AffineTransform::makeScale(scale, scale));
    // Places the scaled view's top left corner at the content origin. A view of 100 by 200 at
    // scale 2 with its anchor point at 0.5 gets its center at 100, 200.
    view->setCenter({anchorPoint.x * scaled.width, anchorPoint.y * scaled.height});
    // Set before the offset moves, because applyOffset places the indicators from the content
    // size.
    setContentSize(scaled);
    // The content point under the anchor stays under it.
    const Point offset = contentOffset();
    const double ratio = old > 0 ? scale / old : 1;
    // With offset 100, anchor 50 and ratio 2, the content point 150 moves to 300, and the new
    // offset 250 keeps it 50 from the edge. The result is not clamped here, so callers do that
    // once the zoom settles.
    applyOffset({(offset.x + anchor.x) * ratio - anchor.x, (offset.y + anchor.y) * ratio - anchor.y});
    d->scrollViewDidZoom(*this);
}

void ScrollView::animateZoom(double target, Point anchor, bool endsPinch)
{
    if (!zoomLink_) zoomLink_ = DisplayLink::make([this](DisplayLink&) { stepZoom(); });
    // Starts from the scale shown now, so a zoom that interrupts another continues without a jump.
    zoomFrom_ = zoomScale_;
    zoomTo_ = target;
    zoomAnchor_ = anchor;
    zoomEndsPinch_ = endsPinch;
    zoomStartTime_ = clock::now();
    zoomLink_->start();
}

void ScrollView::stepZoom()
{
    const double t = std::min(1.0, (clock::now() - zoomStartTime_) / kAnimationDuration);
    // The last frame uses zoomTo_ itself, so the scale lands on the exact target without rounding.
    applyZoom(t >= 1 ? zoomTo_ : zoomFrom_ + (zoomTo_ - zoomFrom_) * easeInOut(t), zoomAnchor_);
    if (t < 1) return;
    zoomLink_->stop();
    applyOffset(clampedOffset(contentOffset()));
    // Only the spring back after a pinch reports scrollViewDidEndZooming; an animated setZoomScale
    // ends without it.
    if (zoomEndsPinch_) endZoom();
}

void ScrollView::endZoom()
{
    zoomBouncing_ = false;
    applyOffset(clampedOffset(contentOffset()));
    auto d = delegate();
    if (!d) return;
    auto view = d->viewForZoomingInScrollView(*this);
    d->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
}

void ScrollView::handlePinch()
{
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    using State = GestureRecognizerState;
    const State state = pinch_->state();
    if (!view) {
        zooming_ = false;
        return;
    }
    if (state == State::Began) {
        stopMotion();
        if (zoomLink_) zoomLink_->stop();
        zoomBouncing_ = false;
        zooming_ = true;
        pinchStartScale_ = zoomScale_;
        d->scrollViewWillBeginZooming(*this, view.get());
    }
    if (state == State::Began || state == State::Changed) {
        // False when Began found no view to zoom; the rest of that pinch is then ignored.
        if (!zooming_) return;
        const Point at = pinch_->locationInView(this);
        // The touch location is in content space, so the offset is taken off to get the view-space
        // anchor that applyZoom expects. It is read anew on each change, so the zoom follows
        // moving fingers.
        zoomAnchor_ = {at.x - contentOffset().x, at.y - contentOffset().y};
        // Based on the scale at the start of the pinch, so damping does not build up from one
        // change to the next. From 1, a pinch of 3 with a maximum of 2 shows about 2.26.
        double scale = pinchStartScale_ * pinch_->scale();
        const double hi = std::max(minimumZoomScale_, maximumZoomScale_);
        if (scale > hi)
            scale = bouncesZoom_ ? dampedScale(scale, hi) : hi;
        else if (scale < minimumZoomScale_)
            scale = bouncesZoom_ ? dampedScale(scale, minimumZoomScale_) : minimumZoomScale_;
        applyZoom(scale, zoomAnchor_);
        return;
    }
    if (state != State::Ended && state != State::Cancelled) return;
    if (!zooming_) return;
    zooming_ = false;
    const double target
        = std::clamp(zoomScale_, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    // A scale left past the range springs back around the last anchor, and endZoom follows when
    // that animation ends. Within the range, endZoom runs at once.
    if (target != zoomScale_) {
        zoomBouncing_ = true;
        animateZoom(target, zoomAnchor_, true);
        return;
    }
    endZoom();
}

} // namespace platform
