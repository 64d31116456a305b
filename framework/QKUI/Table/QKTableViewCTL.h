#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"

// The framework's list screen: a table set by the subclass, its data source, the
// pull-to-refresh header (and the pull-up footer when asked) and the loading state that
// keeps refresh and paging apart. It reads the loading state, the page and the end of
// the list from its model when it has one, else from its own counters. Main thread.
class QKTableViewCTL : public QKBaseViewCTL,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public RefreshTableHeaderDelegate,
                       public RefreshTableFooterDelegate {
public:
    explicit QKTableViewCTL(MakeKey key)
        : QKBaseViewCTL(key)
    {
    }
    ~QKTableViewCTL() override;

    std::shared_ptr<platform::TableView> tableView() const { return tableView_.lock(); }
    void setTableView(const std::shared_ptr<platform::TableView>& tableView) { tableView_ = tableView; }
    // What the refresh header and footer work on: the table, unless the screen lists in
    // another scroll view (a waterfall) and sets that one.
    std::shared_ptr<platform::ScrollView> listScrollView() const;
    void setListScrollView(const std::shared_ptr<platform::ScrollView>& scrollView)
    {
        listScrollView_ = scrollView;
    }
    std::shared_ptr<RefreshTableHeaderView> refreshHeaderView() const { return refreshHeaderView_.lock(); }
    void setRefreshHeaderView(const std::shared_ptr<RefreshTableHeaderView>& view)
    {
        refreshHeaderView_ = view;
    }
    std::shared_ptr<RefreshTableFooterView> refreshFooterView() const { return refreshFooterView_.lock(); }
    void setRefreshFooterView(const std::shared_ptr<RefreshTableFooterView>& view)
    {
        refreshFooterView_ = view;
    }
    const std::shared_ptr<RefreshTableHeaderViewParam>& refreshTableHeaderViewParam() const { return param_; }
    void setRefreshTableHeaderViewParam(std::shared_ptr<RefreshTableHeaderViewParam> param)
    {
        param_ = std::move(param);
    }
    QKItems& items() { return items_; }
    void setItems(QKItems items) { items_ = std::move(items); }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    std::int32_t pageSize() const { return pageSize_; }
    void setPageSize(std::int32_t size) { pageSize_ = size; }
    std::int32_t pageNum() const { return pageNum_; }
    void setPageNum(std::int32_t page) { pageNum_ = page; }
    bool isNoMoreData() const { return isNoMoreData_; }
    void setIsNoMoreData(bool noMore) { isNoMoreData_ = noMore; }
    const std::shared_ptr<QKTableViewDataSourceInterface>& dataSource() const { return dataSource_; }
    // A different source replaces the table's (the delegate stays) and the table reloads.
    void setDataSource(std::shared_ptr<QKTableViewDataSourceInterface> dataSource);
    std::int32_t tableViewStyle() const { return tableViewStyle_; }
    void setTableViewStyle(std::int32_t style) { tableViewStyle_ = style; }

    // The model's loading flag when there is a model, else the screen's own.
    bool loading() const;

    // Hooks.
    virtual void loadItems() { }
    virtual void resetLoadState();
    virtual void doneLoadingHeaderRefresh();
    virtual void doneLoadingFooterRefresh();
    virtual void didAddFooterView() { }

    // Made once; every call refreshes the last-updated date.
    virtual void addHeaderRefreshView();
    void addFooterRefreshView();
    // The header shows loading as if the user had pulled.
    void startRefreshHeaderLoading();
    void scrollToFirstRow();

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Until a data source is set the screen answers as an empty one.
    int numberOfRowsInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath) override
    {
        return nullptr;
    }
    std::optional<double> heightForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;

    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView&) override { return loading(); }
    std::optional<platform::Date> refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&) override;
    void RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView&) override;
    bool RefreshTableFooterDataSourceIsLoading(RefreshTableFooterView&) override { return loading(); }
    std::optional<platform::Date> RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

protected:
    // Both flags (the screen's and the model's) at once.
    void setLoadingFlags(bool loading);
    // Makes the header the screen's: its delegate, in the table, the grey spinner.
    void installHeader(const std::shared_ptr<RefreshTableHeaderView>& header);

private:
    std::weak_ptr<platform::TableView> tableView_;
    std::weak_ptr<platform::ScrollView> listScrollView_;
    std::weak_ptr<RefreshTableHeaderView> refreshHeaderView_;
    std::weak_ptr<RefreshTableFooterView> refreshFooterView_;
    std::shared_ptr<RefreshTableHeaderViewParam> param_;
    QKItems items_;
    bool isLoading_ = false;
    std::int32_t pageSize_ = 0;
    std::int32_t pageNum_ = 0;
    bool isNoMoreData_ = false;
    std::shared_ptr<QKTableViewDataSourceInterface> dataSource_;
    std::int32_t tableViewStyle_ = 0;
};
