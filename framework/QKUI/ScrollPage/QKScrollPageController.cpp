/*
 * Keeps a strip of titles and a paged scroll view in step over one list of items. Calls that
 * choose a page end in toPageWithAnimate, which scrolls; scroll events run tilePages, which parks
 * pages that left the visible area and fills the slots that entered it. When movement ends,
 * callBack finishes a jump, if there is one, and reports the page shown. A pageGap_ above 1 marks
 * a jump under way: tiling and refitting stand still until callBack sets it back to 0.
 */
#include "framework/QKUI/ScrollPage/QKScrollPageController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Common/QKUIFunctions.h"

using namespace platform;

// The scroll view is held weakly here and may outlive the controller if something else holds it,
// so its delegate is cleared. The lock gives null if the view was never loaded.
QKScrollPageController::~QKScrollPageController()
{
    clearSubControllers();
    if (auto paging = pagingScrollView()) paging->setDelegate({});
}

// A cross-cast from the view controller to the page interface, null for a null page or one that
// lacks it. Pages enter visiblePages_ only after passing this test, so loops over that list use
// the result unchecked.
QKScrollPageControllerDelegate* QKScrollPageController::protocol(const QKScrollPage& page)
{
    return dynamic_cast<QKScrollPageControllerDelegate*>(page.get());
}

// Gives the readable name with its namespace, such as app::DealPage, or the raw type name if
// demangling fails. Identifiers from getIdentifierByIndex must match this text exactly to find a
// parked page. The demangled buffer is allocated with malloc, hence the free, which accepts null.
std::string QKScrollPageController::getNameFromClass(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    return out;
}

void QKScrollPageController::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    auto root = view();
    double top = RequireSysVerGreaterOrEqual("7") ? 20 : 0;
    // An unset viewRect_ has no width, so the root keeps its own frame unless a subclass or caller
    // gave one before loading.
    if (viewRect_.size.width > 1) root->setFrame(viewRect_);
    auto bar = createTopBar(Rect::make(0, top, root->frame().size.width, 40));
    if (QKIsPad()) {
        bar = createTopBar(Rect::make(0, top, 1024, 40));
        Size s = root->frame().size;
        Rect f = root->frame();
        f.size = {fetchRealWidthWithParameters(s.width, s.height),
            fetchRealHeightWithParameters(s.width, s.height)};
        root->setFrame(f);
    }
    root->addSubview(bar);
    // Must come before frameForPagingScrollView is called below, which reads the strip's bottom
    // edge through this pointer. The pointer is weak: the view tree keeps the strip alive.
    scrollPageTopBar_ = bar;
    auto self = weakAs<QKScrollPageController>();
    bar->setDataSource(self);
    bar->setBarDelegate(self);

    auto paging = QKScrollPageView::make(frameForPagingScrollView());
    paging->setPagingEnabled(true);
    paging->setShowsHorizontalScrollIndicator(false);
    paging->setShowsVerticalScrollIndicator(false);
    paging->setDirectionalLockEnabled(true);
    paging->setScrollsToTop(false);
    paging->setDelegate(self);
    // The view may still be resized after it is loaded (a window or a navigation gives
    // it its final size): the pages follow.
    paging->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // The callback holds a weak pointer and locks it on each call, so a size change after the
    // controller is gone does nothing.
    paging->setSizeDidChange([self] {
        if (auto me = self.lock()) me->fitPagesToPagingView();
    });
    root->addSubview(paging);
    pagingScrollView_ = paging;
    recycledPages_.clear();
    visiblePages_.clear();
}

// A subclass can supply its own strip here. It must not return null, as viewDidLoad uses the
// result at once.
std::shared_ptr<QKScrollPageTopBar> QKScrollPageController::createTopBar(const Rect& rect)
{
    return QKScrollPageTopBar::make(rect);
}

// Geometry.

Rect QKScrollPageController::frameForPagingScrollView() const
{
    // Without a strip the pages start at 0. On a phone with a 375 by 667 view and a strip ending
    // at 60, the result is 375 by 607 at y 60.
    auto bar = scrollPageTopBar();
    double stripBottom = bar ? bar->frame().maxY() : 0;
    Rect v = const_cast<QKScrollPageController*>(this)->view()->frame();
    if (!QKIsPad()) return Rect::make(v.origin.x, stripBottom, v.size.width, v.size.height - stripBottom);
    double w = fetchRealWidthWithParameters(v.size.width, v.size.height);
    double h = fetchRealHeightWithParameters(v.size.width, v.size.height);
    // Only these exact values are replaced; others pass through. A height of 812 becomes 768, and
    // a strip ending at 60 leaves 708 for the pages.
    if (w == 1044) w = 1024;
    if (h == 812) h = 768;
    return Rect::make(0, stripBottom, w, h - stripBottom);
}

Rect QKScrollPageController::frameForPageAtIndex(unsigned index) const
{
    auto paging = pagingScrollView();
    Rect b = paging ? paging->bounds() : Rect::zero();
    if (QKIsPad())
        b.size = {fetchRealWidthWithParameters(b.size.width, b.size.height),
            fetchRealHeightWithParameters(b.size.width, b.size.height)};
    // The x origin of the bounds is left out because it moves with scrolling. Pages lie side by
    // side from 0: at a width of 375, page 2 starts at 750.
    return Rect::make(b.size.width * index, b.origin.y, b.size.width, b.size.height);
}

Size QKScrollPageController::contentSizeForPagingScrollView() const
{
    auto paging = pagingScrollView();
    Rect b = paging ? paging->bounds() : Rect::zero();
    if (QKIsPad())
        b.size = {fetchRealWidthWithParameters(b.size.width, b.size.height),
            fetchRealHeightWithParameters(b.size.width, b.size.height)};
    return {b.size.width * double(items_.size()), b.size.height};
}

void QKScrollPageController::fitPagesToPagingView()
{
    auto paging = pagingScrollView();
    // A jump places its page in a borrowed slot until it settles.
    if (!paging || pageGap_ > 1) return;
    paging->setContentSize(contentSizeForPagingScrollView());
    for (const auto& page : visiblePages_)
        page->view()->setFrame(frameForPageAtIndex(unsigned(protocol(page)->index())));
    // A finger or a running swipe keeps control of the offset. Otherwise the selected page is
    // lined up again: with page 2 selected, a width going from 375 to 414 moves the offset from
    // 750 to 828.
    if (!paging->isDragging() && !paging->isDecelerating() && selectedPage_ >= 0)
        paging->setContentOffset(frameForPageAtIndex(unsigned(selectedPage_)).origin);
}

// Items.

void QKScrollPageController::setItems(QKItems items)
{
    // Stored first, because the strip's reload reads its rows back from items_.
    items_ = std::move(items);
    auto bar = scrollPageTopBar();
    if (bar) bar->reloadData();
    auto paging = pagingScrollView();
    if (paging) paging->setContentSize(contentSizeForPagingScrollView());
    int count = int(items_.size());
    if (count > 0) {
        // The selected page is kept if the new list still has it: with three items, page 2 stays
        // and page 3 falls back to 0.
        toPage(selectedPage_ >= 1 && selectedPage_ <= count - 1 ? selectedPage_ : 0);
        return;
    }
    // The pages stay in visiblePages: a later list tiles from them.
    if (paging)
        while (!paging->subviews().empty()) {
            auto last = paging->subviews().back();
            last->removeFromSuperview();
        }
}

void QKScrollPageController::reloadData()
{
    auto bar = scrollPageTopBar();
    if (bar) bar->reloadData();
    if (items_.empty()) return;
    if (bar) bar->selectItem(0);
    toPage(0);
}

void QKScrollPageController::reloadSelectedData()
{
    auto bar = scrollPageTopBar();
    if (bar) bar->reloadData();
    // With no valid selection only the strip is refreshed and the pages stay as they are.
    if (items_.empty() || selectedPage_ < 0 || selectedPage_ >= int(items_.size())) return;
    if (bar) bar->selectItem(selectedPage_);
    toPage(selectedPage_);
}

// Moving between pages.

void QKScrollPageController::toPage(int index)
{
    // Tiling and settling are called directly, so they happen even when the offset does not change
    // and no scroll event comes. For a jump tilePages returns at once and callBack does the work.
    toPageWithAnimate(unsigned(index), false);
    tilePages();
    callBack();
}

void QKScrollPageController::toPageAnimate(int index, bool animate)
{
    // Remembered for tilePages, which checks the first page it brings in against it.
    clickedPage_ = index;
    toPageWithAnimate(unsigned(index), animate);
}

void QKScrollPageController::toPageWithAnimate(unsigned t, bool animate)
{
    auto paging = pagingScrollView();
    if (items_.empty() || !paging) return;
    Rect f = frameForPagingScrollView();
    // With no page on show the distance is counted from page 0.
    int c = visiblePages_.empty() ? 0 : protocol(visiblePages_.front())->index();
    pageGap_ = std::abs(c - int(t));
    if (pageGap_ < 2) {
        paging->scrollRectToVisible(
            Rect::make(f.size.width * t, f.origin.y, f.size.width, f.size.height), animate);
        return;
    }
    QKScrollPage page = pageForRowAtIndex(t);
    moveToPageIndex_ = int(t);
    // From page 1 to page 4 the borrowed slot is 2; from 4 to 1 it is 3. The page carries its real
    // index while its frame is the slot's, and callBack relies on that index to move it.
    unsigned slot = c < int(t) ? unsigned(c + 1) : unsigned(c - 1);
    selectedPage_ = int(t);
    if (auto* p = protocol(page)) {
        p->setIndex(int(t));
        page->view()->setFrame(frameForPageAtIndex(slot));
        paging->addSubview(page->view());
        visiblePages_.push_back(page);
        if (t < items_.size()) p->setObject(items_[t]);
        // It comes into view as a tiled page does: told so, for what it builds as it appears.
        page->viewWillAppear(false);
        page->viewDidAppear(false);
    }
    paging->scrollRectToVisible(
        Rect::make(f.size.width * slot, f.origin.y, f.size.width, f.size.height), animate);
}

// The pool holds one page per class name, so a second one parked under the same name replaces the
// first. Callers drop the page from visiblePages_ themselves.
void QKScrollPageController::park(const QKScrollPage& page)
{
    recycledPages_[getNameFromClass(typeid(*page))] = page;
    page->view()->removeFromSuperview();
    protocol(page)->prepareForReuse();
}

void QKScrollPageController::tilePages()
{
    auto paging = pagingScrollView();
    if (items_.empty() || pageGap_ > 1 || !paging) return;
    Rect b = paging->bounds();
    // The width is the divisor below, and it is zero before layout.
    if (b.size.width <= 0) return;
    int count = int(items_.size());
    int first = std::max(0, int(std::floor(b.minX() / b.size.width)));
    // At a width of 375 and an offset of 100, pages 0 and 1 show. At exactly 375 the right edge is
    // 750, and taking 1 off keeps page 2 out. The limits hold when the view bounces past either
    // end.
    int last = std::min(count - 1, int(std::floor((b.maxX() - 1) / b.size.width)));
    // Leaving pages are parked before any slot is filled, so one can be reused in the same pass.
    std::vector<QKScrollPage> kept;
    for (const auto& page : visiblePages_) {
        int i = protocol(page)->index();
        if (i < first || i > last)
            park(page);
        else
            kept.push_back(page);
    }
    visiblePages_ = std::move(kept);
    for (int i = first; i <= last; ++i) {
        auto shown = std::find_if(visiblePages_.begin(), visiblePages_.end(),
            [i](const QKScrollPage& p) { return protocol(p)->index() == i; });
        if (shown != visiblePages_.end()) {
            auto* p = protocol(*shown);
            // Items are compared by pointer, so an equal item in a new object is handed over
            // again.
            if (p->answersGetObject() && p->getObject() != items_[size_t(i)]) p->setObject(items_[size_t(i)]);
            continue;
        }
        QKScrollPage page;
        if (auto id = getIdentifierByIndex(unsigned(i))) page = dequeueReusablePageWithIdentifier(*id);
        if (!page) page = pageForRowAtIndex(unsigned(i));
        // No page for the index: the slot stays empty.
        if (!protocol(page)) continue;
        configurePage(page, unsigned(i));
        paging->addSubview(page->view());
        // After a tap, the first page brought in gets its item here only if it is the tapped one.
        // The mark then becomes -1, and later pages get theirs as they enter.
        if (clickedPage_ == -1) {
            protocol(page)->setObject(items_[size_t(i)]);
        } else {
            if (i == clickedPage_) protocol(page)->setObject(items_[size_t(i)]);
            clickedPage_ = -1;
        }
        page->viewWillAppear(false);
        page->viewDidAppear(false);
        visiblePages_.push_back(page);
    }
}

void QKScrollPageController::callBack()
{
    auto paging = pagingScrollView();
    if (pageGap_ > 1 && paging) {
        std::vector<QKScrollPage> kept;
        for (const auto& page : visiblePages_) {
            // Parks the page the jump started from, leaving only the target.
            if (protocol(page)->index() != moveToPageIndex_)
                park(page);
            else
                kept.push_back(page);
        }
        visiblePages_ = std::move(kept);
        Rect f = frameForPagingScrollView();
        for (const auto& page : visiblePages_) {
            int index = protocol(page)->index();
            // Moves the target from the borrowed slot to its own place; the unanimated scroll
            // after it follows in the same step, so the change is not seen as movement.
            configurePage(page, unsigned(index));
            paging->scrollRectToVisible(
                Rect::make(f.size.width * index, f.origin.y, f.size.width, f.size.height), false);
        }
        // Cleared only after the scroll above, so that scroll events it causes do not tile halfway
        // through the move.
        pageGap_ = 0;
    }
    if (auto pages = visibleViews()) {
        selectedPage_ = protocol(pages->front())->index();
        didShowPage(pages->front());
    }
}

// Also marks the page as selected, so during a swipe selectedPage_ is the page last brought in,
// until callBack sets it to the one that stayed.
void QKScrollPageController::configurePage(const QKScrollPage& page, unsigned index)
{
    protocol(page)->setIndex(int(index));
    page->view()->setFrame(frameForPageAtIndex(index));
    selectedPage_ = int(index);
}

QKScrollPage QKScrollPageController::dequeueReusablePageWithIdentifier(const std::string& identifier)
{
    auto it = recycledPages_.find(identifier);
    if (it == recycledPages_.end()) return nullptr;
    QKScrollPage page = it->second;
    // Taken out of the pool so that the same page cannot fill two slots.
    recycledPages_.erase(it);
    return page;
}

bool QKScrollPageController::isDisplayingPageForIndex(unsigned index) const
{
    return getDisplayingPageForIndex(index) != nullptr;
}

QKScrollPage QKScrollPageController::getDisplayingPageForIndex(unsigned index) const
{
    for (const auto& page : visiblePages_)
        if (protocol(page)->index() == int(index)) return page;
    return nullptr;
}

std::optional<std::vector<QKScrollPage>> QKScrollPageController::visibleViews() const
{
    if (visiblePages_.empty()) return std::nullopt;
    return visiblePages_;
}

void QKScrollPageController::setEnableDragToRight(bool enable)
{
    if (auto paging = pagingScrollView()) paging->setEnableDragToRight(enable);
}

void QKScrollPageController::scrollViewDidEndScrollingAnimation(ScrollView&)
{
    callBack();
    // A jump brings its page in without tilePages, so the tap mark would remain. After a tap on
    // page 4, swiping to page 5 would then leave that page without its item.
    clickedPage_ = -1;
}

// The strip.

int QKScrollPageController::numberOfRowsInSection(TableView&, int)
{
    return int(items_.size());
}

std::shared_ptr<Object> QKScrollPageController::objectForRowAtIndexPath(TableView&, IndexPath ip)
{
    // Rows and pages share one index; a row outside the list gives null.
    if (ip.row < 0 || ip.row >= int(items_.size())) return nullptr;
    return items_[size_t(ip.row)];
}

QKScrollPageTopBarCellClass QKScrollPageController::cellClassForObject(
    TableView&, const std::shared_ptr<Object>&)
{
    return QKScrollPageTopBarCellClass::of<QKScrollPageTopBarCell>("QKScrollPageTopBarCell");
}

std::shared_ptr<TableViewCell> QKScrollPageController::cellForRowAtIndexPath(TableView& table, IndexPath ip)
{
    auto object = objectForRowAtIndexPath(table, ip);
    auto cellClass = cellClassForObject(table, object);
    // The class name doubles as the reuse identifier, so an override of cellClassForObject needs a
    // different name for each cell class.
    auto cell = table.dequeueReusableCellWithIdentifier(cellClass.name);
    if (!cell) cell = cellClass.make(cellClass.name);
    if (auto* column = dynamic_cast<QKScrollPageTopBarCell*>(cell.get())) column->setObject(object);
    return cell;
}

void QKScrollPageController::didSelectItemAtIndex(IndexPath ip)
{
    if (items_.empty()) return;
    if (auto bar = scrollPageTopBar()) bar->selectRowAtIndexPath(ip, true, TableViewScrollPosition::Middle);
    // Only starts the slide; the page is reported later, when the end of the animation leads to
    // callBack.
    toPageAnimate(ip.row, true);
}
