/*
 * Connects list screens to a pull-down refresh header and a load-more footer, and answers row
 * height and scroll-to-top requests for their tables. A screen installs the two views, forwards
 * its scroll and end-of-drag events, and calls the finish functions when data has arrived. The
 * header's and footer's own loading states decide who receives an event: while one loads, the
 * other is not fed.
 */
#include "framework/QKUI/Table/QKListScreenSupport.h"

#include <algorithm>
#include <typeinfo>

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

using namespace platform;

void QKRefreshInstallHeader(const std::shared_ptr<RefreshTableHeaderView>& header, ScrollView* scrollView,
    std::weak_ptr<RefreshTableHeaderDelegate> delegate)
{
    header->setDelegate(std::move(delegate));
    if (scrollView) scrollView->addSubview(header);
    header->setActivityStyle(2);
}

std::shared_ptr<RefreshTableFooterView> QKRefreshMakeFooter(
    ScrollView* scrollView, std::weak_ptr<RefreshTableFooterDelegate> delegate)
{
    // This position is only a start; QKRefreshFeedScroll moves the footer to the end of the
    // content once the user scrolls past it.
    auto footer = RefreshTableFooterView::make(Rect::make(0, 3320, 320, 65));
    footer->setDelegate(std::move(delegate));
    if (scrollView) scrollView->addSubview(footer);
    footer->setActivityStyle(2);
    return footer;
}

namespace {

bool headerLoads(const RefreshTableHeaderView* header)
{
    return header && header->state() == RefreshTableLoading;
}

bool footerLoads(const RefreshTableFooterView* footer)
{
    return footer && footer->state() == 2;
}

// A footer whose loading is complete gets no more scroll events, so it cannot start another load.
bool footerListens(const RefreshTableFooterView* footer)
{
    return footer && footer->delegate() && !footer->IsLoadComplete();
}

} // namespace

void QKRefreshFeedScroll(
    ScrollView& scrollView, RefreshTableHeaderView* header, RefreshTableFooterView* footer)
{
    const Size frame = scrollView.frame().size;
    const double y = scrollView.contentOffset().y;
    // Short content counts as filling the frame. With a frame 480 high, content of 1000 feeds the
    // footer once y exceeds 520, and content of 300 once y exceeds 0.
    const double bottom = std::max(scrollView.contentSize().height, frame.height);
    if (footerListens(footer) && y + frame.height > bottom && !headerLoads(header)) {
        footer->setFrame(Rect::make(0, bottom, frame.width, 65));
        footer->Footer_RefreshScrollViewDidScroll(scrollView);
    }
    if (header && header->delegate() && y < 0 && !footerLoads(footer)) {
        // A negative offset means the list is pulled below its top; the header sits just above the
        // content, at -65 with height 65.
        header->setFrame(Rect::make(0, -65, frame.width, 65));
        header->refreshScrollViewDidScroll(scrollView);
    }
}

// The header is told first, so if the release sets it loading, the footer's check in the same call
// already sees that and stays out.
void QKRefreshFeedEndDragging(
    ScrollView& scrollView, RefreshTableHeaderView* header, RefreshTableFooterView* footer)
{
    const double y = scrollView.contentOffset().y;
    if (header && header->delegate() && y < 0 && !footerLoads(footer))
        header->refreshScrollViewDidEndDragging(scrollView);
    if (footerListens(footer) && scrollView.contentSize().height < y + scrollView.frame().size.height
        && !headerLoads(header))
        footer->Footer_RefreshScrollViewDidEndDragging(scrollView);
}

// Imitates a pull by hand: it sets the state, moves the list to the trigger offset and sends the
// header the scroll and release events in that order. The list moves only from an offset of
// exactly 0, so a scrolled list keeps its place.
void QKRefreshShowHeaderLoading(ScrollView* scrollView, RefreshTableHeaderView* header)
{
    if (header) header->setState(RefreshTableLoading);
    if (!scrollView) return;
    if (scrollView->contentOffset().y == 0)
        scrollView->setContentOffset(
            Point::make(scrollView->contentOffset().x, -RefreshTableHeaderTriggerOffset));
    if (!header) return;
    header->refreshScrollViewDidScroll(*scrollView);
    header->refreshScrollViewDidEndDragging(*scrollView);
}

// The finished state, if asked for, shows during the delay before the header is told that loading
// ended. Weak captures let the header and list be destroyed meanwhile; the task then does nothing.
void QKRefreshFinishHeader(const std::shared_ptr<RefreshTableHeaderView>& header,
    std::weak_ptr<ScrollView> scrollView, double delay, bool showFinished)
{
    if (!header) return;
    if (showFinished) header->setState(RefreshTableFinished);
    std::weak_ptr<RefreshTableHeaderView> weakHeader = header;
    RunLoop::main().postDelayed(delay, [weakHeader, scrollView] {
        auto header = weakHeader.lock();
        auto view = scrollView.lock();
        if (header && view) header->refreshScrollViewDataSourceDidFinishedLoading(*view);
    });
}

void QKRefreshFinishFooter(
    const std::shared_ptr<RefreshTableFooterView>& footer, std::weak_ptr<ScrollView> scrollView)
{
    if (!footer) return;
    // Cleared at once, not in the delayed task, so a check of IsLoading during the wait already
    // reads false.
    footer->setIsLoading(false);
    std::weak_ptr<RefreshTableFooterView> weakFooter = footer;
    RunLoop::main().postDelayed(0.2, [weakFooter, scrollView] {
        auto footer = weakFooter.lock();
        auto view = scrollView.lock();
        if (footer && view) footer->Footer_RefreshScrollViewDataSourceDidFinishedLoading(*view);
    });
}

// With a screen of the same class on top, a running load ends through one of the callbacks, the
// footer's if the footer is loading. Otherwise both views are reset directly. The callbacks are
// called unchecked, so they must not be empty.
void QKRefreshResetLoads(ViewController& screen, bool loading, ScrollView* scrollView,
    RefreshTableHeaderView* header, RefreshTableFooterView* footer, const std::function<void()>& finishHeader,
    const std::function<void()>& finishFooter)
{
    auto top = topViewController(screen);
    // Compares exact dynamic types: another instance of the same class matches, a subclass does
    // not.
    if (top && typeid(*top) == typeid(screen)) {
        if (!loading) return;
        if (footer && footer->IsLoading())
            finishFooter();
        else
            finishHeader();
        return;
    }
    if (!scrollView) return;
    if (footer) footer->stopAnimate(*scrollView);
    if (header) header->resetToDefaultState(*scrollView);
}

// A negative offset means the list is pulled down, and scrolling would undo that. Lists with fewer
// than two items are left alone as well.
void QKListScrollToFirstRow(TableView* table, size_t itemCount)
{
    if (!table || table->contentOffset().y < 0) return;
    if (itemCount >= 2)
        table->scrollToRowAtIndexPath(IndexPath::make(0, 0), TableViewScrollPosition::Top, false);
}

double QKListRowHeight(TableView& table, IndexPath indexPath)
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(table.dataSource());
    // The cast also gives null when the table has no source, so that case gets the 44 default too;
    // otherwise the row's object selects the cell class that computes the height.
    if (!source) return 44.0;
    auto object = source->objectForRowAtIndexPath(table, indexPath);
    return source->cellClassForObject(table, object).rowHeight(table, object);
}
