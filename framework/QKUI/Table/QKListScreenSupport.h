#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "platform/ui/IndexPath.h"

namespace platform {
class ScrollView;
class TableView;
class ViewController;
} // namespace platform

// What the list screens (table, storyboard table, collection) share: how they drive their
// pull-to-refresh header and pull-up footer from their scroll view (the header and footer
// never watch it themselves; either may be null), how they change data source and go
// back to the first row. Main thread.

// A different source replaces the view's (detached first); the view then reloads.
template <class ListView, class Source>
void QKListSwapDataSource(ListView* view, std::shared_ptr<Source>& current, std::shared_ptr<Source> next)
{
    if (next != current) {
        if (view) view->setDataSource({});
        current = std::move(next);
    }
    if (!view) return;
    view->setDataSource(current);
    view->reloadData();
}

// Unless the table is pulled down: row 0 at the top at once, when there are two items or more.
void QKListScrollToFirstRow(platform::TableView* table, size_t itemCount);
// The height a QKTableViewDataSource's cell class gives the row's object; 44 for other sources.
double QKListRowHeight(platform::TableView& table, platform::IndexPath indexPath);

// The header joins the scroll view (when there is one), hears the delegate, spins grey.
void QKRefreshInstallHeader(const std::shared_ptr<RefreshTableHeaderView>& header,
    platform::ScrollView* scrollView, std::weak_ptr<RefreshTableHeaderDelegate> delegate);
// The footer every list screen makes: at (0, 3320, 320, 65) until the first scroll past
// the end places it, grey spinner.
std::shared_ptr<RefreshTableFooterView> QKRefreshMakeFooter(
    platform::ScrollView* scrollView, std::weak_ptr<RefreshTableFooterDelegate> delegate);

// A scroll: the footer when the visible bottom passes the content (and no refresh runs),
// the header while the content is pulled down (and no page loads).
void QKRefreshFeedScroll(
    platform::ScrollView& scrollView, RefreshTableHeaderView* header, RefreshTableFooterView* footer);
// The end of a drag, by the same rules.
void QKRefreshFeedEndDragging(
    platform::ScrollView& scrollView, RefreshTableHeaderView* header, RefreshTableFooterView* footer);

// The header shows loading as if the user had pulled: the caller has set its loading flag
// already, so the header only opens its inset. A top offset of exactly 0 moves to -65.
void QKRefreshShowHeaderLoading(platform::ScrollView* scrollView, RefreshTableHeaderView* header);
// After the delay the header closes; with showFinished it shows its finish message meanwhile.
void QKRefreshFinishHeader(const std::shared_ptr<RefreshTableHeaderView>& header,
    std::weak_ptr<platform::ScrollView> scrollView, double delay, bool showFinished);
// The footer stops loading at once and closes 0.2 s later.
void QKRefreshFinishFooter(
    const std::shared_ptr<RefreshTableFooterView>& footer, std::weak_ptr<platform::ScrollView> scrollView);

// Leaving the screen: on top of the navigation (a screen of the same class) a running load
// is finished through the footer when it loads, else the header; under another screen
// both are put to rest at once. The caller clears its loading flags after.
void QKRefreshResetLoads(platform::ViewController& screen, bool loading, platform::ScrollView* scrollView,
    RefreshTableHeaderView* header, RefreshTableFooterView* footer, const std::function<void()>& finishHeader,
    const std::function<void()>& finishFooter);
