/*
 * Runs the refresh and paging of a list screen. Scroll events go to the header and footer views,
 * which call back into the trigger methods; these set the loading flags, choose the page and call
 * loadItems, and a doneLoading method must follow to clear the flags. While loading() is true new
 * triggers are ignored, so a load that never reports its end blocks them until resetLoadState
 * runs.
 */
#include "framework/QKUI/Table/QKTableViewCTL.h"

#include "framework/QKUI/Table/QKListScreenSupport.h"

using namespace platform;

QKTableViewCTL::~QKTableViewCTL()
{
    // The views are held weakly here and may outlive the screen inside the list, so they must stop
    // calling it.
    if (auto header = refreshHeaderView()) header->setDelegate({});
    if (auto footer = refreshFooterView()) footer->setDelegate({});
}

bool QKTableViewCTL::loading() const
{
    if (const auto& m = model()) return m->loading();
    return isLoading_;
}

void QKTableViewCTL::setLoadingFlags(bool loading)
{
    isLoading_ = loading;
    if (const auto& m = model()) m->setLoading(loading);
}

void QKTableViewCTL::setDataSource(std::shared_ptr<QKTableViewDataSourceInterface> dataSource)
{
    QKListSwapDataSource(tableView().get(), dataSource_, std::move(dataSource));
}

void QKTableViewCTL::viewDidLoad()
{
    QKBaseViewCTL::viewDidLoad();
    items_.clear();
}

void QKTableViewCTL::viewWillDisappear(bool animated)
{
    QKBaseViewCTL::viewWillDisappear(animated);
    resetLoadState();
}

std::shared_ptr<ScrollView> QKTableViewCTL::listScrollView() const
{
    // An expired pointer counts as unset, so the table takes over again when the other scroll view
    // is gone.
    if (auto own = listScrollView_.lock()) return own;
    return tableView();
}

void QKTableViewCTL::installHeader(const std::shared_ptr<RefreshTableHeaderView>& header)
{
    QKRefreshInstallHeader(header, listScrollView().get(), weakAs<RefreshTableHeaderDelegate>());
    refreshHeaderView_ = header;
}

void QKTableViewCTL::addHeaderRefreshView()
{
    if (!refreshHeaderView())
        installHeader(RefreshTableHeaderView::make(Rect::make(0, -65, 300, 65), param_));
    refreshHeaderView()->refreshLastUpdatedDate();
}

void QKTableViewCTL::addFooterRefreshView()
{
    if (!refreshFooterView())
        refreshFooterView_ = QKRefreshMakeFooter(listScrollView().get(), weakAs<RefreshTableFooterDelegate>());
    refreshFooterView()->refreshLastUpdatedDate();
    didAddFooterView();
}

void QKTableViewCTL::startRefreshHeaderLoading()
{
    if (loading()) return;
    // Set before the header shows loading, so a trigger fired from there would return at its
    // guard. loadItems is not called here; the caller starts the load.
    setLoadingFlags(true);
    QKRefreshShowHeaderLoading(listScrollView().get(), refreshHeaderView().get());
}

void QKTableViewCTL::doneLoadingHeaderRefresh()
{
    setLoadingFlags(false);
    QKRefreshFinishHeader(refreshHeaderView(), listScrollView(), 1.0, true);
}

void QKTableViewCTL::doneLoadingFooterRefresh()
{
    setLoadingFlags(false);
    QKRefreshFinishFooter(refreshFooterView(), listScrollView());
}

void QKTableViewCTL::resetLoadState()
{
    auto footer = refreshFooterView();
    // loading() has to be read before the flags are cleared below. The callbacks use the virtual
    // done methods, so the overrides of a subclass run too.
    QKRefreshResetLoads(
        *this, loading(), listScrollView().get(), refreshHeaderView().get(), footer.get(),
        [this] { doneLoadingHeaderRefresh(); }, [this] { doneLoadingFooterRefresh(); });
    isLoading_ = false;
    if (footer) footer->setIsLoading(false);
    if (const auto& m = model()) m->setLoading(false);
}

void QKTableViewCTL::scrollToFirstRow()
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource_);
    QKListScrollToFirstRow(tableView().get(), source ? source->items().size() : 0);
}

std::optional<double> QKTableViewCTL::heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    return QKListRowHeight(tableView, indexPath);
}

void QKTableViewCTL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    if (loading()) return;
    isLoading_ = true;
    if (const auto& m = model()) {
        m->setLoading(true);
        // The page is set before loadItems, which may read it: a pull on page 4 loads page 1.
        m->setPageNumber(1);
    } else {
        pageNum_ = 1;
    }
    loadItems();
}

std::optional<Date> QKTableViewCTL::refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&)
{
    return Date::now();
}

void QKTableViewCTL::RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView& footer)
{
    if (loading()) return;
    setLoadingFlags(true);
    footer.setIsLoading(true);
    if (const auto& m = model()) {
        if (!m->hasNext()) return;
        m->setPageNumber(m->pageNumber() + 1);
    } else {
        if (isNoMoreData_) return;
        // Advanced before loadItems runs, so a pull-up on page 2 loads page 3.
        ++pageNum_;
    }
    loadItems();
}

std::optional<Date> QKTableViewCTL::RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&)
{
    return Date::now();
}

void QKTableViewCTL::scrollViewDidScroll(ScrollView& scrollView)
{
    QKRefreshFeedScroll(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}

void QKTableViewCTL::scrollViewDidEndDragging(ScrollView& scrollView, bool)
{
    QKRefreshFeedEndDragging(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}
