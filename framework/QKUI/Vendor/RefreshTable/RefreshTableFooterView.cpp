/*
 * Runs the pull-up footer of a scroll view as a small state machine: 1 is rest, 0 is pulled far
 * enough to load on release, 2 is loading and 3 is complete. The owner passes on scrolling, the
 * end of a drag and the end of loading. Dragging moves between 1 and 0, a release beyond the
 * threshold enters 2 and tells the delegate, and finishing returns to 1. The bottom inset holds
 * the footer in view while loading, and the footer is then moved below the new content.
 */
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"

#include <algorithm>

#include "framework/Core/QKLocalizedString.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableCommon.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// State 3 is served by the default branch; setState keeps other numbers from reaching it.
const char* footerKey(int state)
{
    switch (state) {
    case 0:
        return "list.footer.loosen";
    case 1:
        return "list.footer.default";
    case 2:
        return "list.footer.loadding";
    default:
        return "list.footer.loadcomplete";
    }
}

} // namespace

std::shared_ptr<RefreshTableFooterView> RefreshTableFooterView::make(const Rect& frame)
{
    return platform::makeShared<RefreshTableFooterView>(frame);
}

RefreshTableFooterView::RefreshTableFooterView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    const double w = frame.size.width;
    setAutoresizingMask(AutoresizingFlexibleWidth);
    setBackgroundColor(Color::clear());
    lastUpdatedLabel_
        = RefreshTableMakeLabel(Rect::make(0, 30, w, 20), Font::systemFont(12), TextAlignment::Center, true);
    addSubview(lastUpdatedLabel_);
    statusLabel_ = RefreshTableMakeLabel(
        Rect::make(0, 12, w, 20), Font::boldSystemFont(13), TextAlignment::Center, true);
    addSubview(statusLabel_);
    arrowImage_ = RefreshTableMakeArrow(Rect::make(25, 0, 15, 30), "bundle://blueArrow_custom.png");
    // The arrow is a bare layer, not a view, so it hangs on this view's own layer.
    layer()->addSublayer(arrowImage_);
    activityView_ = ActivityIndicatorView::make(ActivityIndicatorViewStyle::White);
    activityView_->setFrame(Rect::make(25, 12, 20, 20));
    addSubview(activityView_);
    // Has to come last: entering rest touches the label, the arrow, the spinner and the date label
    // made above.
    setState(1);
}

RefreshTableFooterView::~RefreshTableFooterView() = default;

void RefreshTableFooterView::setState(int state)
{
    // Without the range check an unknown number would show the text for complete loading.
    if (state >= 0 && state <= 3) statusLabel_->setText(QKMainLocalizedString(footerKey(state)));
    switch (state) {
    case 0:
        RefreshTableTurnArrow(*arrowImage_, true, true);
        break;
    case 1:
        // state_ still holds the state being left, because it is assigned only at the end. The
        // arrow is turned back just when it was turned before.
        if (state_ == 0) RefreshTableTurnArrow(*arrowImage_, false, true);
        activityView_->stopAnimating();
        RefreshTableShowArrow(*arrowImage_, true);
        refreshLastUpdatedDate();
        break;
    case 2:
        activityView_->startAnimating();
        // The arrow and the spinner start at the same x, so the arrow makes way.
        RefreshTableShowArrow(*arrowImage_, false);
        break;
    case 3:
        RefreshTableShowArrow(*arrowImage_, false);
        break;
    default:
        break;
    }
    state_ = state;
}

bool RefreshTableFooterView::delegateIsLoading()
{
    // The delegate is held weakly; locking keeps it alive during the call, and one that is gone
    // counts as not loading.
    auto delegate = delegate_.lock();
    return delegate && delegate->RefreshTableFooterDataSourceIsLoading(*this);
}

bool RefreshTableFooterView::isBeyondThreshold(const ScrollView& scrollView) const
{
    const double height = scrollView.frame().size.height;
    const double content = scrollView.contentSize().height;
    // Content shorter than the view is treated as filling it. With a height of 400 and content of
    // 300 the bottom is 400, so the offset alone must exceed the trigger distance; with content of
    // 1000 it must exceed 600 plus that distance.
    const double bottom = content < height ? height : content;
    return scrollView.contentOffset().y + height > bottom + RefreshTableFooterTriggerDistance;
}

void RefreshTableFooterView::Footer_RefreshScrollViewDidScroll(ScrollView& scrollView)
{
    if (state_ == 2) {
        // Set again on each scroll while loading, so the footer's room stays open.
        scrollView.setContentInset(EdgeInsets::make(0, 0, RefreshTableFooterTriggerDistance, 0));
        return;
    }
    // Scrolling that runs on after the finger lifts must not change the state.
    if (!scrollView.isDragging()) return;
    const bool loading = delegateIsLoading();
    const bool beyond = isBeyondThreshold(scrollView);
    // Pulled back below the threshold before release. While the delegate is loading neither change
    // is made.
    if (state_ == 0 && !beyond && scrollView.contentOffset().y > 0 && !loading)
        setState(1);
    else if (state_ == 1 && beyond && !loading)
        setState(0);
    // Takes back room left from an earlier load once the user drags again.
    if (scrollView.contentInset().bottom != 0) scrollView.setContentInset(EdgeInsets::zero());
}

void RefreshTableFooterView::Footer_RefreshScrollViewDidEndDragging(ScrollView& scrollView)
{
    // A release short of the threshold, or during a running load, starts nothing.
    if (!isBeyondThreshold(scrollView) || delegateIsLoading()) return;
    // Loading is entered before the delegate is told, so a delegate that finishes within its
    // callback ends in state 1 and is not put back to 2.
    setState(2);
    View::animate(0.2,
        [&] { scrollView.setContentInset(EdgeInsets::make(0, 0, RefreshTableFooterTriggerDistance, 0)); });
    if (auto delegate = delegate_.lock()) delegate->RefreshTableFooterDidTriggerRefresh(*this);
}

void RefreshTableFooterView::Footer_RefreshScrollViewDataSourceDidFinishedLoading(ScrollView& scrollView)
{
    View::animate(0.3, [&] { scrollView.setContentInset(EdgeInsets::zero()); });
    const Rect f = frame();
    // The content may have grown, so the footer moves to its new end; width and height are kept.
    setFrame(Rect::make(0, scrollView.contentSize().height, f.size.width, f.size.height));
    setState(1);
}

void RefreshTableFooterView::loadDataComplete()
{
    statusLabel_->setText(QKMainLocalizedString(footerKey(3)));
    activityView_->stopAnimating();
    // Makes a later stopAnimate show the complete text again instead of going back to rest.
    isLoadComplete_ = true;
    RefreshTableShowArrow(*arrowImage_, false);
}

void RefreshTableFooterView::resetState()
{
    statusLabel_->setText(QKMainLocalizedString(footerKey(1)));
    statusLabel_->setBackgroundColor(Color::clear());
    activityView_->startAnimating();
    // With the flag cleared, the next stopAnimate goes through rest again.
    isLoadComplete_ = false;
    RefreshTableShowArrow(*arrowImage_, true);
}

// The shared way back to state 1: it drops the complete flag, puts the footer's top at y and, if
// asked, closes the bottom room without animation.
void RefreshTableFooterView::rest(ScrollView& scrollView, bool zeroInset, double y)
{
    if (zeroInset) scrollView.setContentInset(EdgeInsets::zero());
    statusLabel_->setText(QKMainLocalizedString(footerKey(1)));
    statusLabel_->setBackgroundColor(Color::clear());
    activityView_->stopAnimating();
    isLoadComplete_ = false;
    RefreshTableShowArrow(*arrowImage_, true);
    const Rect f = frame();
    setFrame(Rect::make(0, y, f.size.width, f.size.height));
    setState(1);
}

void RefreshTableFooterView::resetToDefaultState(ScrollView& scrollView)
{
    const double content = scrollView.contentSize().height;
    const double height = scrollView.frame().size.height;
    // Short content puts the footer at the view's lower edge: with content of 300 in a height of
    // 400, y is 400.
    rest(scrollView, needResetOffsetToZero_, content < height ? height : content);
}

void RefreshTableFooterView::stopAnimate(ScrollView& scrollView)
{
    // Once everything is loaded, the inset and the footer's place are left as they are.
    if (isLoadComplete_) {
        loadDataComplete();
        return;
    }
    rest(scrollView, true, scrollView.contentSize().height);
}

void RefreshTableFooterView::refreshLastUpdatedDate()
{
    // Unlike the header, the footer writes no date: a delegate's date leaves the label as
    // it is, and without one the label is cleared.
    auto delegate = delegate_.lock();
    if (delegate && delegate->RefreshTableFooterDataSourceLastUpdated(*this)) return;
    lastUpdatedLabel_->setText(std::nullopt);
}

void RefreshTableFooterView::setActivityStyle(int style)
{
    // Clamped so that the cast gets a number from 0 to 2. The label colour uses the number as
    // passed: 5 gives indicator style 2 and grey labels.
    activityView_->setActivityIndicatorViewStyle(
        static_cast<ActivityIndicatorViewStyle>(std::clamp(style, 0, 2)));
    const Color colour = RefreshTableLabelColorForStyle(style);
    lastUpdatedLabel_->setTextColor(colour);
    statusLabel_->setTextColor(colour);
}

void RefreshTableFooterView::layoutSubviews()
{
    View::layoutSubviews();
    // Runs after the base layout because it centres by the view's current width and the status
    // text shown at that moment. On other devices it changes nothing.
    RefreshTableLayoutForPad(
        *this, statusLabel_->text(), statusLabel_->font(), *arrowImage_, activityView_.get());
}
