#include "framework/QKUI/Table/QKStoryboardTableViewCTL.h"

#include "framework/QKUI/Table/QKListScreenSupport.h"

using namespace platform;

QKStoryboardTableViewCTL::~QKStoryboardTableViewCTL()
{
    // The table may outlive its screen (a parent still holds it).
    if (isViewLoaded()) {
        if (auto table = tableView()) {
            table->setDataSource({});
            table->setDelegate({});
        }
    }
    if (auto header = refreshHeaderView()) header->setDelegate({});
    if (auto footer = refreshFooterView()) footer->setDelegate({});
}

void QKStoryboardTableViewCTL::setDataSource(std::shared_ptr<QKTableViewDataSourceInterface> dataSource)
{
    QKListSwapDataSource(tableView().get(), dataSource_, std::move(dataSource));
}

void QKStoryboardTableViewCTL::addHeaderRefreshView()
{
    if (!refreshHeaderView()) {
        auto header = RefreshTableHeaderView::make(Rect::make(0, -65, 300, 65));
        QKRefreshInstallHeader(header, tableView().get(), weakAs<RefreshTableHeaderDelegate>());
        refreshHeaderView_ = header;
    }
    refreshHeaderView()->refreshLastUpdatedDate();
}

void QKStoryboardTableViewCTL::addFooterRefreshView()
{
    if (!refreshFooterView())
        refreshFooterView_ = QKRefreshMakeFooter(tableView().get(), weakAs<RefreshTableFooterDelegate>());
    refreshFooterView()->refreshLastUpdatedDate();
    didAddFooterView();
}

void QKStoryboardTableViewCTL::startRefreshHeaderLoading()
{
    if (isLoading_) return;
    isLoading_ = true;
    QKRefreshShowHeaderLoading(tableView().get(), refreshHeaderView().get());
}

void QKStoryboardTableViewCTL::doneLoadingHeaderRefresh()
{
    isLoading_ = false;
    // No finish message: the header closes after a short pause.
    QKRefreshFinishHeader(refreshHeaderView(), tableView(), 0.2, false);
}

void QKStoryboardTableViewCTL::doneLoadingFooterRefresh()
{
    isLoading_ = false;
    QKRefreshFinishFooter(refreshFooterView(), tableView());
}

void QKStoryboardTableViewCTL::resetLoadState()
{
    auto footer = refreshFooterView();
    QKRefreshResetLoads(
        *this, isLoading_, tableView().get(), refreshHeaderView().get(), footer.get(),
        [this] { doneLoadingHeaderRefresh(); }, [this] { doneLoadingFooterRefresh(); });
    isLoading_ = false;
    if (footer) footer->setIsLoading(false);
}

void QKStoryboardTableViewCTL::viewWillDisappear(bool animated)
{
    TableViewController::viewWillDisappear(animated);
    resetLoadState();
}

void QKStoryboardTableViewCTL::scrollToFirstRow()
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource_);
    QKListScrollToFirstRow(tableView().get(), source ? source->items().size() : 0);
}

std::optional<double> QKStoryboardTableViewCTL::heightForRowAtIndexPath(
    TableView& tableView, IndexPath indexPath)
{
    return QKListRowHeight(tableView, indexPath);
}

void QKStoryboardTableViewCTL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    if (isLoading_) return;
    isLoading_ = true;
    pageNum_ = 1;
    loadItems();
}

std::optional<Date> QKStoryboardTableViewCTL::refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&)
{
    return Date::now();
}

void QKStoryboardTableViewCTL::RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView& footer)
{
    if (isLoading_) return;
    isLoading_ = true;
    footer.setIsLoading(true);
    // At the end of the list the marks stay until the reset.
    if (isNoMoreData_) return;
    ++pageNum_;
    loadItems();
}

std::optional<Date> QKStoryboardTableViewCTL::RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&)
{
    return Date::now();
}

bool QKStoryboardTableViewCTL::isOwnTable(const ScrollView& scrollView)
{
    return isViewLoaded() && &scrollView == view().get();
}

void QKStoryboardTableViewCTL::scrollViewDidScroll(ScrollView& scrollView)
{
    if (isOwnTable(scrollView))
        QKRefreshFeedScroll(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}

void QKStoryboardTableViewCTL::scrollViewDidEndDragging(ScrollView& scrollView, bool)
{
    if (isOwnTable(scrollView))
        QKRefreshFeedEndDragging(scrollView, refreshHeaderView().get(), refreshFooterView().get());
}
