// The member definitions of QKHorizontalSlide, included by the two .cpp files that
// instantiate it (the framework's screen and the app's).
#include "framework/QKUI/HScroll/QKHorizontalSlide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/Core/QKURLCache.h"

template <class Screen> QKHorizontalSlide<Screen>::~QKHorizontalSlide()
{
    if (pagingScrollView_) pagingScrollView_->setDelegate({});
}

template <class Screen> QKHorizontalSlidePage* QKHorizontalSlide<Screen>::protocol(const Page& page)
{
    return dynamic_cast<QKHorizontalSlidePage*>(page.get());
}

template <class Screen> void QKHorizontalSlide<Screen>::viewDidLoad()
{
    Screen::viewDidLoad();
    using namespace platform;
    if (form_.jumps) scrollViewTopMargin_ = 0;
    Rect f = frameForPagingScrollView();
    auto self = this->template weakAs<QKHorizontalSlide>();
    pagingScrollView_ = ScrollView::make(f);
    pagingScrollView_->setPagingEnabled(true);
    pagingScrollView_->setShowsHorizontalScrollIndicator(false);
    pagingScrollView_->setShowsVerticalScrollIndicator(false);
    pagingScrollView_->setDirectionalLockEnabled(true);
    pagingScrollView_->setDelegate(self);
    pagingScrollView_->setAutoresizingMask(
        platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    fittedSize_ = f.size;
    this->view()->addSubview(pagingScrollView_);
    recycledPages_.clear();
    visiblePages_.clear();

    auto previous = QKImage(form_.previousArrow);
    auto next = QKImage(form_.nextArrow);
    Size arrow = previous ? previous->size() : Size {};
    double top = (f.size.height - arrow.height) / 2;
    // The arrows stay centred on their edges when the view gets its final size later.
    const unsigned centred = AutoresizingFlexibleTopMargin | AutoresizingFlexibleBottomMargin;
    auto makeArrow
        = [&](const ImagePtr& picture, double x, void (QKHorizontalSlide::*step)(), unsigned edge) {
              auto button = Button::make(Rect::make(x, top, arrow.width, arrow.height));
              button->setAutoresizingMask(centred | edge);
              button->setBackgroundImage(picture, ControlStateNormal);
              button->addTarget(
                  [self, step](Control&) {
                      if (auto me = self.lock()) ((*me).*step)();
                  },
                  ControlEventTouchUpInside);
              button->setHidden(true);
              this->view()->addSubview(button);
              return button;
          };
    leftArrowButton_ = makeArrow(previous, 0, &QKHorizontalSlide::prePage, AutoresizingFlexibleRightMargin);
    rightArrowButton_ = makeArrow(
        next, f.size.width - arrow.width, &QKHorizontalSlide::nextPage, AutoresizingFlexibleLeftMargin);
}

// Geometry.

template <class Screen> platform::Rect QKHorizontalSlide<Screen>::frameForPagingScrollView()
{
    return this->view()->frame();
}

template <class Screen> platform::Rect QKHorizontalSlide<Screen>::frameForPageAtIndex(unsigned index) const
{
    platform::Rect b = pagingScrollView_ ? pagingScrollView_->bounds() : platform::Rect::zero();
    return platform::Rect::make(b.size.width * index, b.origin.y, b.size.width, b.size.height);
}

template <class Screen> platform::Size QKHorizontalSlide<Screen>::contentSizeForPagingScrollView() const
{
    platform::Rect b = pagingScrollView_ ? pagingScrollView_->bounds() : platform::Rect::zero();
    return {b.size.width * double(items_.size()), b.size.height};
}

template <class Screen> platform::Rect QKHorizontalSlide<Screen>::slotRect(int slot)
{
    platform::Rect f = frameForPagingScrollView();
    return platform::Rect::make(f.size.width * slot, f.origin.y, f.size.width, f.size.height);
}

// Items and moves.

template <class Screen>
void QKHorizontalSlide<Screen>::setItems(std::vector<std::shared_ptr<platform::Object>> items)
{
    items_ = std::move(items);
    if (pagingScrollView_) pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    const int count = int(items_.size());
    if (count > 0) {
        toPage(selectedPage_ >= 1 && selectedPage_ <= count - 1 ? selectedPage_ : 0);
        return;
    }
    if (!pagingScrollView_) return;
    while (!pagingScrollView_->subviews().empty())
        pagingScrollView_->subviews().back()->removeFromSuperview();
}

template <class Screen> void QKHorizontalSlide<Screen>::toPage(int index)
{
    toPageWithAnimate(index, false);
    tilePages();
    callBack();
}

template <class Screen> void QKHorizontalSlide<Screen>::nextPage()
{
    const int count = int(items_.size());
    if (selectedPage_ < count - 1)
        toPageAnimate(selectedPage_ + 1, true);
    else
        selectedPage_ = count - 1;
}

template <class Screen> void QKHorizontalSlide<Screen>::prePage()
{
    if (selectedPage_ > 0)
        toPageAnimate(selectedPage_ - 1, true);
    else
        selectedPage_ = 0;
}

template <class Screen> void QKHorizontalSlide<Screen>::toPageWithAnimate(int t, bool animate)
{
    // An index outside the list (callers should not pass one) goes nowhere.
    if (!pagingScrollView_ || t < 0 || t >= int(items_.size())) return;
    const int c = visiblePages_.empty() ? 0 : protocol(visiblePages_.front())->index();
    pageGap_ = form_.jumps ? std::abs(c - t) : 0;
    if (pageGap_ < 2) {
        pagingScrollView_->scrollRectToVisible(slotRect(t), animate);
        return;
    }
    Page page = dequeueRecycledPage();
    if (!page) page = makePage(t);
    auto* p = protocol(page);
    if (!p) {
        // No page to slide in: go straight there.
        pageGap_ = 0;
        pagingScrollView_->scrollRectToVisible(slotRect(t), animate);
        return;
    }
    p->setIndex(t);
    moveToPageIndex_ = t;
    const int slot = c < t ? c + 1 : c - 1;
    page->view()->setFrame(frameForPageAtIndex(unsigned(slot)));
    selectedPage_ = t;
    pagingScrollView_->addSubview(page->view());
    visiblePages_.push_back(page);
    p->setObject(items_[size_t(t)]);
    p->loadData();
    page->viewWillAppear(false);
    page->viewDidAppear(false);
    pagingScrollView_->scrollRectToVisible(slotRect(slot), animate);
}

// Pages.

template <class Screen>
typename QKHorizontalSlide<Screen>::Page QKHorizontalSlide<Screen>::makePage(int index)
{
    if (!instanceClass_) return nullptr;
    Page page = form_.pagesAreChildren ? instanceClass_(platform::Value::dictionary({{"pageType", index}}))
                                       : instanceClass_(platform::Value());
    auto* p = protocol(page);
    // A maker that gives no page of the protocol leaves the slot empty.
    if (!p) return nullptr;
    p->setHParentController(std::static_pointer_cast<platform::ViewController>(this->shared_from_this()));
    if (form_.pagesAreChildren) this->addChildViewController(page);
    return page;
}

template <class Screen> void QKHorizontalSlide<Screen>::park(const Page& page)
{
    recycledPages_.push_back(page);
    page->view()->removeFromSuperview();
    if (form_.pagesAreChildren)
        protocol(page)->prepareForReuse();
    else
        page->viewDidDisappear(false);
    didHidePage(page);
}

template <class Screen> void QKHorizontalSlide<Screen>::tilePages()
{
    if (items_.empty() || pageGap_ > 1 || !pagingScrollView_) return;
    platform::Rect b = pagingScrollView_->bounds();
    if (b.size.width <= 0) return;
    const int count = int(items_.size());
    const int first = std::max(0, int(std::floor(b.minX() / b.size.width)));
    const int last = std::min(count - 1, int(std::floor((b.maxX() - 1) / b.size.width)));
    std::vector<Page> kept;
    for (const auto& page : visiblePages_) {
        const int i = protocol(page)->index();
        if (i < first || i > last)
            park(page);
        else
            kept.push_back(page);
    }
    visiblePages_ = std::move(kept);
    for (int i = first; i <= last; ++i) {
        const auto& item = items_[size_t(i)];
        if (Page shown = getDisplayingPageForIndex(unsigned(i))) {
            auto* p = protocol(shown);
            if (form_.refillsShownPages && p->answersGetObject() && p->getObject() != item)
                p->setObject(item);
            continue;
        }
        Page page = dequeueRecycledPage();
        if (!page) page = makePage(i);
        if (!page) continue;
        configurePage(page, unsigned(i));
        pagingScrollView_->addSubview(page->view());
        protocol(page)->setObject(item);
        protocol(page)->loadData();
        page->viewWillAppear(false);
        page->viewDidAppear(false);
        visiblePages_.push_back(page);
        hideArrowButton(false);
    }
}

template <class Screen> void QKHorizontalSlide<Screen>::callBack()
{
    if (pageGap_ > 1 && pagingScrollView_) {
        std::vector<Page> kept;
        for (const auto& page : visiblePages_) {
            if (protocol(page)->index() != moveToPageIndex_)
                park(page);
            else
                kept.push_back(page);
        }
        visiblePages_ = std::move(kept);
        for (const auto& page : visiblePages_) {
            const int index = protocol(page)->index();
            configurePage(page, unsigned(index));
            pagingScrollView_->scrollRectToVisible(slotRect(index), false);
        }
        pageGap_ = 0;
    }
    hideArrowButton(true);
    auto pages = visibleViews();
    if (!pages) return;
    const Page& page = pages->front();
    selectedPage_ = protocol(page)->index();
    // The app's form reports the page before it sets the arrows, the older one after.
    if (form_.jumps) didShowPage(page);
    showArrowsForPage(selectedPage_);
    if (!form_.jumps) didShowPage(page);
}

template <class Screen> void QKHorizontalSlide<Screen>::showArrowsForPage(int index)
{
    if (!leftArrowButton_ || !rightArrowButton_) return;
    const int count = int(items_.size());
    if (count <= 1) {
        leftArrowButton_->setHidden(true);
        rightArrowButton_->setHidden(true);
    } else if (index == 0) {
        leftArrowButton_->setHidden(true);
        rightArrowButton_->setHidden(false);
    } else {
        leftArrowButton_->setHidden(false);
        rightArrowButton_->setHidden(index >= count - 1);
    }
}

template <class Screen> void QKHorizontalSlide<Screen>::hideArrowButton(bool hide)
{
    if (!leftArrowButton_ || !rightArrowButton_) return;
    leftArrowButton_->setHidden(false);
    rightArrowButton_->setHidden(false);
    if (visiblePages_.size() > 1) return;
    if (!hide && !visiblePages_.empty()) {
        const int index = protocol(visiblePages_.front())->index();
        if (index <= 0) leftArrowButton_->setHidden(true);
        if (index >= int(items_.size()) - 1) rightArrowButton_->setHidden(true);
    }
    if (items_.empty()) {
        leftArrowButton_->setHidden(true);
        rightArrowButton_->setHidden(true);
    }
}

template <class Screen> void QKHorizontalSlide<Screen>::viewDidLayoutSubviews()
{
    Screen::viewDidLayoutSubviews();
    fitPagesToPagingView();
}

template <class Screen> void QKHorizontalSlide<Screen>::fitPagesToPagingView()
{
    // The view may get its final size after it loaded (from a window or a navigation):
    // the content and the pages follow the paging view. A jump keeps its borrowed slot.
    if (!pagingScrollView_ || pageGap_ > 1) return;
    platform::Size size = pagingScrollView_->bounds().size;
    if (size == fittedSize_) return;
    fittedSize_ = size;
    pagingScrollView_->setContentSize(contentSizeForPagingScrollView());
    for (const auto& page : visiblePages_)
        page->view()->setFrame(frameForPageAtIndex(unsigned(protocol(page)->index())));
    if (!pagingScrollView_->isDragging() && !pagingScrollView_->isDecelerating() && selectedPage_ >= 0)
        pagingScrollView_->setContentOffset(frameForPageAtIndex(unsigned(selectedPage_)).origin);
}

template <class Screen> void QKHorizontalSlide<Screen>::configurePage(const Page& page, unsigned index)
{
    protocol(page)->setIndex(int(index));
    page->view()->setFrame(frameForPageAtIndex(index));
    selectedPage_ = int(index);
}

template <class Screen>
typename QKHorizontalSlide<Screen>::Page QKHorizontalSlide<Screen>::dequeueRecycledPage()
{
    if (recycledPages_.empty()) return nullptr;
    Page page = recycledPages_.back();
    recycledPages_.pop_back();
    return page;
}

template <class Screen>
typename QKHorizontalSlide<Screen>::Page QKHorizontalSlide<Screen>::getDisplayingPageForIndex(
    unsigned index) const
{
    for (const auto& page : visiblePages_)
        if (protocol(page)->index() == int(index)) return page;
    return nullptr;
}

template <class Screen>
std::optional<std::vector<typename QKHorizontalSlide<Screen>::Page>>
QKHorizontalSlide<Screen>::visibleViews() const
{
    if (visiblePages_.empty()) return std::nullopt;
    return visiblePages_;
}

template <class Screen> void QKHorizontalSlide<Screen>::scrollViewDidScroll(platform::ScrollView&)
{
    if (leftArrowButton_) leftArrowButton_->setHidden(true);
    if (rightArrowButton_) rightArrowButton_->setHidden(true);
    tilePages();
}
