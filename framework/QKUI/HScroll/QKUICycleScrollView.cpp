/*
 * Shows any number of pages through three slots, refilled around curPage_ after each turn. The
 * data source supplies the count and the page views, which are cached by identifier and handed
 * back to it through dequeueReusablePage. Swipes and animated turns meet in scrollViewDidScroll:
 * reaching an outer slot changes curPage_, and loadData then rebuilds the slots and puts the
 * offset back on the middle one. Taps and drags go on to the delegate.
 */
#include "framework/QKUI/HScroll/QKUICycleScrollView.h"

#include <algorithm>
#include <cmath>

#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<QKUICycleScrollView> QKUICycleScrollView::make(const Rect& frame)
{
    auto view = platform::makeShared<QKUICycleScrollView>(frame);
    // Set after construction, because a weak pointer to the view needs a shared owner first.
    view->scrollView_->setDelegate(view->weakAs<QKUICycleScrollView>());
    return view;
}

QKUICycleScrollView::QKUICycleScrollView(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    initContent();
}

QKUICycleScrollView::~QKUICycleScrollView() = default;

void QKUICycleScrollView::initContent()
{
    Rect b = bounds();
    scrollView_ = ScrollView::make(b);
    scrollView_->setContentSize({3 * b.size.width, b.size.height});
    scrollView_->setShowsHorizontalScrollIndicator(false);
    // Rests one page width in, so there is a slot to scroll to on both sides.
    scrollView_->setContentOffset({b.size.width, 0});
    scrollView_->setPagingEnabled(true);
    addSubview(scrollView_);
    pageControl_ = QKPageControlExt::make(Rect::make(b.origin.x, b.size.height - 30, b.size.width, 30));
    // The dots lie over the scroll view, so they must let touches through to it.
    pageControl_->setUserInteractionEnabled(false);
    addSubview(pageControl_);
    curPage_ = 0;
}

void QKUICycleScrollView::layoutSubviews()
{
    Rect b = bounds();
    scrollView_->setFrame(b);
    scrollView_->setContentSize({3 * b.size.width, b.size.height});
    pageControl_->setFrame(Rect::make(b.origin.x, b.size.height - 30, b.size.width, 30));
}

void QKUICycleScrollView::setDataSource(std::weak_ptr<QKUICycleScrollViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    reloadData();
}

void QKUICycleScrollView::reloadData()
{
    auto ds = dataSource();
    if (!ds) return;
    totalPages_ = ds->numberOfPagesInScrollView(*this);
    // curPage_ is kept across a reload, so a caller that shrinks the count first brings it into
    // range with setCurrentPage.
    if (totalPages_ <= 0) return;
    pageControl_->setNumberOfPages(totalPages_);
    loadData();
}

int QKUICycleScrollView::validPageValue(int value) const
{
    // Wraps one step past either end: with 5 pages, -1 gives 4 and 5 gives 0. With a single page
    // both neighbours are page 0.
    if (value == -1) return totalPages_ - 1;
    if (value == totalPages_) return 0;
    return value;
}

void QKUICycleScrollView::addToCache(const std::shared_ptr<QKUICycleScrollSubView>& view)
{
    if (!view) return;
    auto& views = cacheDict_[view->reuseIdentifier()];
    if (views.empty()) views.reserve(3);
    // A recycled page comes back through here on each fill, so it is added only once.
    if (std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
}

bool QKUICycleScrollView::isInCurViews(const QKUICycleScrollSubView* view) const
{
    return std::any_of(curViews_.begin(), curViews_.end(), [view](const auto& v) { return v.get() == view; });
}

std::shared_ptr<QKUICycleScrollSubView> QKUICycleScrollView::dequeueReusablePage(
    const std::string& reuseIdentifier)
{
    auto it = cacheDict_.find(reuseIdentifier);
    if (it == cacheDict_.end() || it->second.empty()) return nullptr;
    if (!curViewsMade_) return it->second.front();
    // A page already placed during the running fill counts as in use, so one fill never gets the
    // same view from here twice.
    for (const auto& view : it->second)
        if (!isInCurViews(view.get())) return view;
    return nullptr;
}

void QKUICycleScrollView::getDisplayImagesWithCurpage(int page)
{
    curViewsMade_ = true;
    // Emptied before the data source is asked, which frees the old slots' pages for reuse. Each
    // new page is pushed before the next is requested.
    curViews_.clear();
    auto ds = dataSource();
    if (!ds) return;
    for (int index : {validPageValue(page - 1), page, validPageValue(page + 1)}) {
        auto view = ds->scrollView(*this, index);
        addToCache(view);
        curViews_.push_back(view);
    }
}

void QKUICycleScrollView::addTap(const std::shared_ptr<QKUICycleScrollSubView>& view)
{
    // The page holds the recognizer and the banner holds the page, so a strong capture would keep
    // all three alive in a cycle.
    std::weak_ptr<QKUICycleScrollView> weak = weakAs<QKUICycleScrollView>();
    view->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->handleTap();
    }));
}

void QKUICycleScrollView::loadData()
{
    pageControl_->setCurrentPage(curPage_);
    while (!scrollView_->subviews().empty()) {
        auto last = scrollView_->subviews().back();
        last->removeFromSuperview();
    }
    getDisplayImagesWithCurpage(curPage_);
    for (size_t i = 0; i < curViews_.size(); ++i) {
        const auto& view = curViews_[i];
        // A data source that gave no view leaves its slot empty.
        if (!view) continue;
        view->setUserInteractionEnabled(true);
        // A recycled page keeps its recognizer; adding another would report one tap twice.
        if (view->gestureRecognizers().empty()) addTap(view);
        Rect f = view->frame();
        // Placed by the page's own width: 320-point pages start at 0, 320 and 640.
        f.origin.x = double(i) * f.size.width;
        view->setFrame(f);
        scrollView_->addSubview(view);
        view->setNeedsLayout();
        view->layoutIfNeeded();
    }
    // One width lies strictly between the two limits in scrollViewDidScroll, so this move turns no
    // page.
    scrollView_->setContentOffset({scrollView_->frame().size.width, 0});
}

void QKUICycleScrollView::setViewContent(const std::shared_ptr<QKUICycleScrollSubView>& view, int index)
{
    // A view for a page that is no longer current is dropped, and slot 1 exists only after a
    // complete fill.
    if (index != curPage_ || curViews_.size() < 3 || !view) return;
    curViews_[1] = view;
    for (size_t i = 0; i < curViews_.size(); ++i) {
        const auto& v = curViews_[i];
        if (!v) continue;
        v->setUserInteractionEnabled(true);
        addTap(v);
        v->setFrame(v->frame().offset(double(i) * v->frame().size.width, 0));
        scrollView_->addSubview(v);
    }
}

void QKUICycleScrollView::setCenterPageIndex(unsigned page, unsigned, bool animated)
{
    if (page > unsigned(totalPages_ - 1)) return;
    if (animated && !animating_) {
        animating_ = true;
        std::weak_ptr<QKUICycleScrollView> weak = weakAs<QKUICycleScrollView>();
        // Moving to the third slot makes scrollViewDidScroll advance curPage_, which is why the
        // requested index has no part in the turn.
        double target = 2 * scrollView_->frame().size.width;
        View::animate(
            0.2,
            [this, target] {
                scrollView_->setContentOffset({target, 0});
            },
            [weak](bool) {
                auto self = weak.lock();
                if (!self) return;
                self->loadData();
                self->animating_ = false;
            });
        return;
    }
    // Without animation, or during a running one, the slots are refilled around the unchanged
    // current page.
    loadData();
    animating_ = false;
}

void QKUICycleScrollView::handleTap()
{
    if (auto d = delegate()) d->cycleScrollView(*this, curPage_);
}

void QKUICycleScrollView::scrollViewDidScroll(ScrollView& scroll)
{
    // Truncation makes an offset of 0.4 count as 0 and turn back, while 639.6 has not yet reached
    // the limit of 640 for a 320-point banner.
    double x = std::trunc(scroll.contentOffset().x);
    double w = frame().size.width;
    if (x >= 2 * w) {
        curPage_ = validPageValue(curPage_ + 1);
        loadData();
    }
    if (x <= 0) {
        curPage_ = validPageValue(curPage_ - 1);
        loadData();
    }
}

void QKUICycleScrollView::scrollViewDidEndDecelerating(ScrollView&)
{
    // Brings the banner back to the middle slot even when the drag turned no page.
    loadData();
}

void QKUICycleScrollView::scrollViewWillBeginDragging(ScrollView&)
{
    if (auto d = delegate()) d->cycleScrollViewWillBeginDragging(*this);
}

void QKUICycleScrollView::scrollViewDidEndDragging(ScrollView&, bool decelerate)
{
    if (auto d = delegate()) d->cycleScrollViewDidEndDragging(*this, decelerate);
}
