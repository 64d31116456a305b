/*
 * Builds a paged introduction: panels filled from nibs lie side by side in a scroll view, followed
 * by one empty page. buildIntroductionWithPanels lays them out and makes the carousel the scroll
 * view's delegate; from then on scrolling sets the fade, and the end of a movement leads to
 * settle, which reports a new page or ends the introduction. Skipping and running past the last
 * panel meet in finish, where finished_ lets only the first of them through.
 */
#include "framework/QKUI/Intro/QKIntroView.h"

#include <cmath>

#include "framework/QKUI/Additions/UIView+blur.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Nib.h"
#include "platform/ui/PageControl.h"

using namespace platform;

namespace {

constexpr double pageControlHeight = 36;

} // namespace

QKIntroPanel::QKIntroPanel(MakeKey key, const Rect& frame)
    : View(key, frame)
{
}

void QKIntroPanel::loadNib(const std::string& nibName, int panelIndex)
{
    for (const auto& object : Nib::loadNibNamed(nibName)) {
        auto content = std::dynamic_pointer_cast<View>(object);
        // Objects that are no views are passed over, and the break below stops at the first view.
        // With none the panel stays bare, but the hooks still run.
        if (!content) continue;
        setBackgroundColor(content->backgroundColor());
        // The nib's views keep their places in the panel's frame.
        const auto subviews = content->subviews();
        // Loops over a copy, since addSubview moves each view out of the content view's own list.
        for (const auto& sub : subviews)
            addSubview(sub);
        break;
    }
    panelIndex_ = panelIndex;
    isCustomPanel_ = true;
    hasCustomAnimation_ = false;
    panelDidLoadNib();
    loadImageByPanelIndex(panelIndex);
}

std::shared_ptr<QKIntroView> QKIntroView::make(const Rect& frame)
{
    return makeShared<QKIntroView>(frame);
}

QKIntroView::QKIntroView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    const Rect whole {0, 0, frame.size.width, frame.size.height};
    backdrop_ = ImageView::make(whole);
    tint_ = View::make(whole);
    tint_->setBackgroundColor(Color::clear());
    scrollView_ = ScrollView::make(whole);
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setDirectionalLockEnabled(true);
    pageControl_ = PageControl::make(
        Rect {0, frame.size.height - pageControlHeight, frame.size.width, pageControlHeight});
    // Added from back to front, so the tint covers the backdrop and the page control stays above
    // the panels.
    for (const std::shared_ptr<View>& sub :
        std::initializer_list<std::shared_ptr<View>> {backdrop_, tint_, scrollView_, pageControl_})
        addSubview(sub);
}

void QKIntroView::setBackgroundTintColor(Color color)
{
    // Half strength, so the blurred copy beneath still shows through.
    tint_->setBackgroundColor(color.withAlpha(color.a * 0.5));
}

void QKIntroView::buildIntroductionWithPanels(std::vector<std::shared_ptr<QKIntroPanel>> panels)
{
    for (const auto& panel : panels_)
        panel->removeFromSuperview();
    panels_ = std::move(panels);
    const Size size = bounds().size;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const auto& panel = panels_[i];
        // Only the origin changes and the panel keeps its size: at a width of 320 the panels start
        // at 0, 320 and 640.
        Rect frame = panel->frame();
        frame.origin = Point {size.width * static_cast<double>(i), 0};
        panel->setFrame(frame);
        panel->setParentIntroductionView(weakAs<QKIntroView>());
        scrollView_->addSubview(panel);
    }
    // One empty page after the last: scrolling onto it ends the introduction.
    scrollView_->setContentSize(Size {size.width * static_cast<double>(panels_.size() + 1), size.height});
    scrollView_->setDelegate(weakAs<QKIntroView>());
    pageControl_->setNumberOfPages(static_cast<int>(panels_.size()));
    pageControl_->setCurrentPage(0);
    currentPanelIndex_ = 0;
    if (panels_.empty()) {
        std::weak_ptr<QKIntroView> weak = weakAs<QKIntroView>();
        // Posted, not called, so a caller that sets its delegate just after this still hears of
        // the end; held weakly, since the view may be gone by then.
        RunLoop::main().post([weak] {
            if (auto self = weak.lock()) self->finish(0);
        });
        return;
    }
    if (auto listener = delegate()) listener->introductionDidChangeToPanel(*this, *panels_.front(), 0);
}

void QKIntroView::skipIntroduction()
{
    finish(1);
    View::animate(0.3, [this] { setAlpha(0); });
}

void QKIntroView::didMoveToSuperview()
{
    View::didMoveToSuperview();
    // The backdrop: what lies beneath, blurred, taken as the carousel arrives.
    auto beneath = superview();
    if (!beneath) return;
    // Hidden during the snapshot, or the carousel could end up in its own backdrop.
    setHidden(true);
    backdrop_->setImage(blurredSnapshot(beneath));
    setHidden(false);
}

void QKIntroView::scrollViewDidScroll(ScrollView& scrollView)
{
    const double width = bounds().size.width;
    if (panels_.empty() || width <= 0) return;
    // Fades out while the empty page comes in.
    const double last = width * static_cast<double>(panels_.size() - 1);
    const double past = scrollView.contentOffset().x - last;
    // With three panels 320 wide the last starts at 640: an offset of 800 gives 1 - 160 / 320 =
    // 0.5, and 960 gives 0.
    setAlpha(past > 0 ? std::max(0.0, 1 - past / width) : 1);
}

void QKIntroView::scrollViewDidEndDecelerating(ScrollView&)
{
    settle();
}

void QKIntroView::scrollViewDidEndScrollingAnimation(ScrollView&)
{
    settle();
}

void QKIntroView::settle()
{
    const double width = bounds().size.width;
    if (finished_ || width <= 0) return;
    // Rounds to the nearest page: 650 / 320 is about 2.03, so page 2. With three panels, page 3 is
    // the empty one.
    const int page = static_cast<int>(std::lround(scrollView_->contentOffset().x / width));
    if (page >= static_cast<int>(panels_.size())) {
        finish(0);
        return;
    }
    if (page < 0 || page == currentPanelIndex_) return;
    currentPanelIndex_ = page;
    pageControl_->setCurrentPage(page);
    if (auto listener = delegate()) listener->introductionDidChangeToPanel(*this, *panels_[page], page);
}

void QKIntroView::finish(int type)
{
    if (finished_) return;
    // Set before the delegate call, so a skip from inside it reports no second end; keep holds the
    // view alive should the delegate drop the last reference.
    finished_ = true;
    auto keep = sharedAs<QKIntroView>();
    if (auto listener = delegate()) listener->introductionDidFinishWithType(*this, type);
}
