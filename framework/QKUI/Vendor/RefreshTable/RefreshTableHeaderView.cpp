/*
 * Turns the events a controller forwards into header states, and each state into texts, pictures
 * and the table's top inset. While the finger drags, the offset moves the state between normal and
 * pulling; a release past the threshold asks the delegate for a refresh, enters loading and opens
 * the inset; the end of the load slides the table back and returns to normal. setState hands each
 * state to one of two drawings by style_: arrow and spinner for 0, two pictures for 1. The
 * delegate is held weakly and asked again at each drag event, so a load it runs by itself also
 * blocks a new pull.
 */
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"

#include <algorithm>
#include <numbers>

#include "framework/Core/QKLocalizedString.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableCommon.h"
#include "platform/device/Screen.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

namespace {

// The default branch serves load complete. The finished state never gets its text here: both
// drawings show finishMessage_ for it.
std::string headerText(int state)
{
    switch (state) {
    case RefreshTablePulling:
        return QKMainLocalizedString("list.header.loosen");
    case RefreshTableNormal:
        return QKMainLocalizedString("list.header.default");
    case RefreshTableLoading:
        return QKMainLocalizedString("list.header.loadding");
    default:
        return QKMainLocalizedString("list.header.loadcomplete");
    }
}

} // namespace

std::shared_ptr<RefreshTableHeaderView> RefreshTableHeaderView::make(
    const Rect& frame, std::shared_ptr<RefreshTableHeaderViewParam> params)
{
    auto view = platform::makeShared<RefreshTableHeaderView>(frame);
    view->build(std::move(params));
    return view;
}

RefreshTableHeaderView::RefreshTableHeaderView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

RefreshTableHeaderView::~RefreshTableHeaderView()
{
    // Only style 1 has this view. leftImageView() hands out shared pointers, so the view can
    // outlive the header, and its frames are stopped here.
    if (leftImageView_) leftImageView_->stopAnimating();
}

void RefreshTableHeaderView::buildBase()
{
    finishMessage_ = "刷新成功";
    const Rect screen = screenBounds();
    const double h = frame().size.height;
    // The origin is negative when the header is lower than the screen: a header 65 high on a
    // screen 480 high gives y = -415, and the bottom lands at 65, the header's own bottom.
    backgroundView_
        = View::make(Rect::make(0, h - screen.size.height, screen.size.width, screen.size.height));
    addSubview(backgroundView_);
    setAutoresizingMask(AutoresizingFlexibleWidth);
    setBackgroundColor(Color::clear());
}

void RefreshTableHeaderView::build(std::shared_ptr<RefreshTableHeaderViewParam> params)
{
    buildBase();
    const double h = frame().size.height;
    const double w = frame().size.width;
    param_ = std::move(params);
    statusLabel_ = RefreshTableMakeLabel(
        Rect::make(0, h - 48, w, 20), Font::boldSystemFont(13), TextAlignment::Center, true);
    addSubview(statusLabel_);
    // No parameters means style 0. The style has to be known before the setState call at the end,
    // which picks its drawing by it.
    style_ = param_ ? param_->style : 0;

    // Style 1 can only have come from param_, so the pointer is not null in this branch and is
    // read without a check.
    if (style_ == 1) {
        leftImageView_ = ImageView::make(Rect::make(5, 5, 96, 60));
        rightImageView_ = ImageView::make(Rect::make(w - 15, (h - 23) / 2, 23, 23));
        addSubview(leftImageView_);
        addSubview(rightImageView_);
        leftImageView_->setAnimationImages(param_->lImages);
        leftImageView_->setImage(param_->lImage);
        rightImageView_->setImage(param_->rImage);
        statusLabel_->setFrame(Rect::make(30, 15, w, 20));
        lastUpdatedLabel_ = RefreshTableMakeLabel(
            Rect::make(120, 38, w, 16), Font::systemFont(12), TextAlignment::Left, false);
        addSubview(lastUpdatedLabel_);
    } else {
        lastUpdatedLabel_ = RefreshTableMakeLabel(
            Rect::make(0, h - 30, w, 20), Font::systemFont(12), TextAlignment::Center, true);
        addSubview(lastUpdatedLabel_);
        arrowImage_ = RefreshTableMakeArrow(Rect::make(25, 20, 15, 30), "bundle://blueArrow_custom.png");
        layer()->addSublayer(arrowImage_);
        activityView_ = ActivityIndicatorView::make(ActivityIndicatorViewStyle::White);
        activityView_->setFrame(Rect::make(25, h - 38, 20, 20));
        addSubview(activityView_);
    }
    if (rightImageView_) rightImageView_->setHidden(true);
    // state_ is already normal, so the arrow does not turn; the call fills in the first texts and
    // puts the spinner or the pictures at rest. No delegate is set yet, so the last-updated text
    // starts out cleared.
    setState(RefreshTableNormal);
}

// A style other than 0 and 1 draws nothing and also leaves state_ as it was, so state() keeps
// reporting the earlier state.
void RefreshTableHeaderView::setState(int state)
{
    if (style_ == 0)
        setStateForDefaultStyle(state);
    else if (style_ == 1)
        setStateForCustomStyle(state);
}

// state_ holds the previous state until the last line, and the normal case depends on that to know
// where it came from. A number outside the enum changes no view but is still stored.
void RefreshTableHeaderView::setStateForDefaultStyle(int state)
{
    if (state >= RefreshTablePulling && state <= RefreshTableLoadComplete && statusLabel_)
        statusLabel_->setText(headerText(state));
    switch (state) {
    case RefreshTablePulling:
        if (arrowImage_) RefreshTableTurnArrow(*arrowImage_, true, true);
        break;
    case RefreshTableNormal:
        // Only a pull that is given up turns the arrow back with an animation. Coming from loading
        // or finished, the arrow was hidden and is simply shown again.
        if (state_ == RefreshTablePulling && arrowImage_) RefreshTableTurnArrow(*arrowImage_, false, true);
        stopActivity();
        if (arrowImage_) RefreshTableShowArrow(*arrowImage_, true);
        refreshLastUpdatedDate();
        break;
    case RefreshTableLoading:
        startActivity();
        if (arrowImage_) RefreshTableShowArrow(*arrowImage_, false);
        break;
    case RefreshTableLoadComplete:
        if (arrowImage_) RefreshTableShowArrow(*arrowImage_, false);
        break;
    case RefreshTableFinished:
        stopActivity();
        if (statusLabel_) statusLabel_->setText(finishMessage_);
        if (arrowImage_) RefreshTableShowArrow(*arrowImage_, false);
        break;
    default:
        break;
    }
    state_ = state;
}

// Writes statusLabel_ unchecked, so it needs a header whose label has been built. The two picture
// calls return at once when the pictures are missing.
void RefreshTableHeaderView::setStateForCustomStyle(int state)
{
    switch (state) {
    case RefreshTablePulling:
        statusLabel_->setText(headerText(state));
        break;
    case RefreshTableNormal:
        statusLabel_->setText(headerText(state));
        stopCustomLoading();
        refreshLastUpdatedDate();
        break;
    case RefreshTableLoading:
        statusLabel_->setText(headerText(state));
        startCustomLoading();
        break;
    case RefreshTableLoadComplete:
        statusLabel_->setText(std::nullopt);
        break;
    case RefreshTableFinished:
        statusLabel_->setText(finishMessage_);
        stopCustomLoading();
        break;
    default:
        break;
    }
    state_ = state;
}

bool RefreshTableHeaderView::delegateIsLoading()
{
    auto delegate = delegate_.lock();
    return delegate && delegate->refreshTableHeaderDataSourceIsLoading(*this);
}

void RefreshTableHeaderView::refreshScrollViewDidScroll(ScrollView& scrollView)
{
    const double y = scrollView.contentOffset().y;
    // Stands before the drag check, so the inset also follows scrolls that no finger makes while a
    // load runs.
    if (state_ == RefreshTableLoading) {
        // -y is the gap pulled open above the content, held between 0 and the loading inset. With
        // 60, an offset of -100 gives 60, -30 gives 30 and 40 gives 0.
        const double top = std::min(std::max(-y, 0.0), loadingInset());
        scrollView.setContentInset(EdgeInsets::make(top, 0, 0, 0));
        return;
    }
    if (!scrollView.isDragging()) return;
    const bool loading = delegateIsLoading();
    // Both comparisons are strict, so the exact threshold changes nothing. With 65, normal turns
    // to pulling at -66, pulling turns back at -64, and at -65 either state stays.
    if (state_ == RefreshTablePulling && y > -triggerOffset() && y < 0 && !loading)
        setState(RefreshTableNormal);
    else if (state_ == RefreshTableNormal && y < -triggerOffset() && !loading)
        setState(RefreshTablePulling);
    // Outside loading a drag drops an inset that was left open. Only the top is tested, but zero
    // clears all four sides.
    if (scrollView.contentInset().top != 0) scrollView.setContentInset(EdgeInsets::zero());
}

void RefreshTableHeaderView::refreshScrollViewDidEndDragging(ScrollView& scrollView)
{
    // Asked before the delegate is told: a delegate that starts its load in the callback would
    // answer true afterwards. The release goes by the offset and not by state_, so exactly -65
    // triggers even if the state is still normal.
    const bool loading = delegateIsLoading();
    if (scrollView.contentOffset().y > -triggerOffset() || loading) return;
    // The delegate hears first, so it can start its load before the state says loading.
    if (auto delegate = delegate_.lock()) delegate->refreshTableHeaderDidTriggerRefresh(*this);
    if (!isLoadingComplete_) setState(RefreshTableLoading);
    // Also runs when isLoadingComplete_ kept the state: a release at -90 then leaves the state
    // normal but opens the top to 60.
    View::animate(0.2, [&] { scrollView.setContentInset(EdgeInsets::make(loadingInset(), 0, 0, 0)); });
}

void RefreshTableHeaderView::refreshScrollViewDataSourceDidFinishedLoading(ScrollView& scrollView)
{
    // The completion is empty, so the state becomes normal at once, while the table is still
    // sliding.
    slideTableBack(scrollView, {});
    setState(RefreshTableNormal);
}

void RefreshTableHeaderView::slideTableBack(ScrollView& scrollView, Completion completion)
{
    View::animate(
        0.3,
        [&] {
            try {
                scrollView.setContentOffset(Point::make(scrollView.contentOffset().x, 0));
                scrollView.setContentInset(EdgeInsets::zero());
            } catch (...) {
                // A table that throws while it is reset is left as it is; the state still moves.
            }
        },
        std::move(completion));
}

// Starts the loading display from code. The delegate is not told, so the caller has to start the
// load itself. The offset moves only from exactly 0, which brings the header into view; a list
// scrolled to 30 stays there and only its inset opens.
void RefreshTableHeaderView::refreshScrollViewDidScroll(ScrollView* scrollView, bool)
{
    if (scrollView && scrollView->contentOffset().y == 0)
        scrollView->setContentOffset(Point::make(scrollView->contentOffset().x, -loadingInset()));
    setState(RefreshTableLoading);
    if (!scrollView) return;
    View::animate(0.2, [&] { scrollView->setContentInset(EdgeInsets::make(loadingInset(), 0, 0, 0)); });
}

// Takes effect without the slide and leaves the offset alone. Label, spinner and arrow are reset
// directly, so they come to rest even under a style that setState ignores.
void RefreshTableHeaderView::resetToDefaultState(ScrollView& scrollView)
{
    scrollView.setContentInset(EdgeInsets::zero());
    if (statusLabel_) {
        statusLabel_->setText(headerText(RefreshTableNormal));
        statusLabel_->setBackgroundColor(Color::clear());
    }
    stopActivity();
    if (arrowImage_) RefreshTableShowArrow(*arrowImage_, true);
    setState(RefreshTableNormal);
}

void RefreshTableHeaderView::refreshLastUpdatedDate()
{
    if (!lastUpdatedLabel_) return;
    auto delegate = delegate_.lock();
    lastUpdatedLabel_->setText(RefreshTableLastUpdatedText(
        delegate ? delegate->refreshTableHeaderDataSourceLastUpdated(*this) : std::nullopt));
}

void RefreshTableHeaderView::setActivityStyle(int style)
{
    // Style 1 has no spinner, so there the labels keep their colours too.
    if (!activityView_) return;
    setActivityIndicatorStyle(style);
    const Color colour = RefreshTableLabelColorForStyle(style);
    if (lastUpdatedLabel_) lastUpdatedLabel_->setTextColor(colour);
    if (statusLabel_) statusLabel_->setTextColor(colour);
}

void RefreshTableHeaderView::startActivity()
{
    // activityView_ is a plain View so that a subclass can put its own spinner there. The cast
    // gives null for such a view, or for none, and nothing happens.
    if (auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(activityView_)) {
        spinner->startAnimating();
        spinner->setHidden(false);
    }
}

void RefreshTableHeaderView::stopActivity()
{
    if (auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(activityView_)) {
        spinner->stopAnimating();
        spinner->setHidden(true);
    }
}

void RefreshTableHeaderView::setActivityIndicatorStyle(int style)
{
    if (auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(activityView_))
        spinner->setActivityIndicatorViewStyle(
            static_cast<ActivityIndicatorViewStyle>(std::clamp(style, 0, 2)));
}

void RefreshTableHeaderView::startCustomLoading()
{
    if (!leftImageView_ || !rightImageView_) return;
    rightImageView_->setHidden(false);
    // The resting picture is taken away while the frames play; stopCustomLoading puts it back.
    leftImageView_->setImage(nullptr);
    auto turn = BasicAnimation::make("transform.rotation.z");
    turn->setFromValue(0.0);
    // A full turn ends at the angle it began with, so the repeats join without a jump. The repeat
    // count is too large to run out, so the turning lasts until stopCustomLoading removes it.
    turn->setToValue(2 * std::numbers::pi);
    turn->setDuration(0.8);
    turn->setAutoreverses(false);
    turn->setRepeatCount(3.4028234663852886e38);
    rightImageView_->layer()->addAnimation(turn, "shakeAnimation");
    leftImageView_->setAnimationDuration(0.3);
    leftImageView_->startAnimating();
}

void RefreshTableHeaderView::stopCustomLoading()
{
    if (!leftImageView_ || !rightImageView_) return;
    rightImageView_->layer()->removeAllAnimations();
    leftImageView_->stopAnimating();
    // Read from the current param_, so a picture changed through setParam during the load is the
    // one shown at rest.
    leftImageView_->setImage(param_ ? param_->lImage : nullptr);
    rightImageView_->setHidden(true);
}

void RefreshTableHeaderView::layoutSubviews()
{
    View::layoutSubviews();
    // Style 1 has no arrow and keeps the frames given in build. The spinner may be null and is
    // passed as it is.
    if (!arrowImage_ || !lastUpdatedLabel_) return;
    RefreshTableLayoutForPad(
        *this, lastUpdatedLabel_->text(), lastUpdatedLabel_->font(), *arrowImage_, activityView_.get());
}
