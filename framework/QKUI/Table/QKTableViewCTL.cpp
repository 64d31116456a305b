#include "framework/QKUI/Table/QKTableViewCTL.h"

#include <algorithm>
#include <typeinfo>

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "platform/foundation/RunLoop.h"

using namespace platform;

QKTableViewCTL::~QKTableViewCTL()
{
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
    auto table = tableView();
    if (dataSource != dataSource_) {
        if (table) table->setDataSource({});
        dataSource_ = std::move(dataSource);
    }
    if (!table) return;
    table->setDataSource(dataSource_);
    table->reloadData();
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

void QKTableViewCTL::installHeader(const std::shared_ptr<RefreshTableHeaderView>& header)
{
    header->setDelegate(weakAs<RefreshTableHeaderDelegate>());
    if (auto table = tableView()) table->addSubview(header);
    header->setActivityStyle(2);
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
    if (!refreshFooterView()) {
        auto footer = RefreshTableFooterView::make(Rect::make(0, 3320, 320, 65));
        footer->setDelegate(weakAs<RefreshTableFooterDelegate>());
        if (auto table = tableView()) table->addSubview(footer);
        footer->setActivityStyle(2);
        refreshFooterView_ = footer;
    }
    refreshFooterView()->refreshLastUpdatedDate();
    didAddFooterView();
}

void QKTableViewCTL::startRefreshHeaderLoading()
{
    if (loading()) return;
    setLoadingFlags(true);
    auto header = refreshHeaderView();
    if (header) header->setState(RefreshTableLoading);
    auto table = tableView();
    if (!table) return;
    if (table->contentOffset().y == 0)
        table->setContentOffset(Point::make(table->contentOffset().x, -RefreshTableHeaderTriggerOffset));
    if (!header) return;
    header->refreshScrollViewDidScroll(*table);
    header->refreshScrollViewDidEndDragging(*table);
}

void QKTableViewCTL::doneLoadingHeaderRefresh()
{
    setLoadingFlags(false);
    auto header = refreshHeaderView();
    if (!header) return;
    header->setState(RefreshTableFinished);
    std::weak_ptr<RefreshTableHeaderView> weakHeader = header;
    std::weak_ptr<TableView> weakTable = tableView_;
    RunLoop::main().postDelayed(1.0, [weakHeader, weakTable] {
        auto header = weakHeader.lock();
        auto table = weakTable.lock();
        if (header && table) header->refreshScrollViewDataSourceDidFinishedLoading(*table);
    });
}

void QKTableViewCTL::doneLoadingFooterRefresh()
{
    setLoadingFlags(false);
    auto footer = refreshFooterView();
    if (!footer) return;
    footer->setIsLoading(false);
    std::weak_ptr<RefreshTableFooterView> weakFooter = footer;
    std::weak_ptr<TableView> weakTable = tableView_;
    RunLoop::main().postDelayed(0.2, [weakFooter, weakTable] {
        auto footer = weakFooter.lock();
        auto table = weakTable.lock();
        if (footer && table) footer->Footer_RefreshScrollViewDataSourceDidFinishedLoading(*table);
    });
}

void QKTableViewCTL::resetLoadState()
{
    auto top = topViewController(*this);
    auto footer = refreshFooterView();
    if (top && typeid(*top) == typeid(*this)) {
        if (loading()) {
            if (footer && footer->IsLoading())
                doneLoadingFooterRefresh();
            else
                doneLoadingHeaderRefresh();
        }
    } else if (auto table = tableView()) {
        if (footer) footer->stopAnimate(*table);
        if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    }
    isLoading_ = false;
    if (footer) footer->setIsLoading(false);
    if (const auto& m = model()) m->setLoading(false);
}

void QKTableViewCTL::scrollToFirstRow()
{
    auto table = tableView();
    if (!table || table->contentOffset().y < 0) return;
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource_);
    if (source && source->items().size() >= 2)
        table->scrollToRowAtIndexPath(IndexPath::make(0, 0), TableViewScrollPosition::Top, false);
}

std::optional<double> QKTableViewCTL::heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(tableView.dataSource());
    if (!source) return 44.0;
    auto object = source->objectForRowAtIndexPath(tableView, indexPath);
    return source->cellClassForObject(tableView, object).rowHeight(tableView, object);
}

void QKTableViewCTL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    if (loading()) return;
    isLoading_ = true;
    if (const auto& m = model()) {
        m->setLoading(true);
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
    const double height = scrollView.frame().size.height;
    const double y = scrollView.contentOffset().y;
    const double content = scrollView.contentSize().height;
    auto header = refreshHeaderView();
    auto footer = refreshFooterView();
    const bool headerLoading = header && header->state() == RefreshTableLoading;
    const bool footerLoading = footer && footer->state() == 2;
    if (footer && footer->delegate() && !footer->IsLoadComplete() && y + height > std::max(content, height)
        && !headerLoading) {
        footer->setFrame(Rect::make(0, std::max(content, height), scrollView.frame().size.width, 65));
        footer->Footer_RefreshScrollViewDidScroll(scrollView);
    }
    if (header && header->delegate() && y < 0 && !footerLoading) {
        header->setFrame(Rect::make(0, -65, scrollView.frame().size.width, 65));
        header->refreshScrollViewDidScroll(scrollView);
    }
}

void QKTableViewCTL::scrollViewDidEndDragging(ScrollView& scrollView, bool)
{
    const double height = scrollView.frame().size.height;
    const double y = scrollView.contentOffset().y;
    auto header = refreshHeaderView();
    auto footer = refreshFooterView();
    if (header && header->delegate() && y < 0 && !(footer && footer->state() == 2))
        header->refreshScrollViewDidEndDragging(scrollView);
    if (footer && footer->delegate() && !footer->IsLoadComplete()
        && scrollView.contentSize().height < y + height
        && !(header && header->state() == RefreshTableLoading))
        footer->Footer_RefreshScrollViewDidEndDragging(scrollView);
}
