#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableFooterView.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableViewController.h"

// A list screen whose table is its own view (a table laid out in a storyboard): the
// pull-to-refresh header, the pull-up footer and paging, with its own loading flag, page
// and end-of-list mark instead of a list model. Subclasses load in loadItems and set a
// data source. Main thread.
class QKStoryboardTableViewCTL : public platform::TableViewController,
                                 public RefreshTableHeaderDelegate,
                                 public RefreshTableFooterDelegate {
public:
    explicit QKStoryboardTableViewCTL(
        MakeKey key, platform::TableViewStyle style = platform::TableViewStyle::Plain)
        : TableViewController(key, style)
    {
    }
    ~QKStoryboardTableViewCTL() override;

    std::shared_ptr<RefreshTableHeaderView> refreshHeaderView() const { return refreshHeaderView_.lock(); }
    std::shared_ptr<RefreshTableFooterView> refreshFooterView() const { return refreshFooterView_.lock(); }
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
    // A different source replaces the table's (the screen stays its delegate); the table reloads.
    void setDataSource(std::shared_ptr<QKTableViewDataSourceInterface> dataSource);
    const platform::Value& paramDict() const { return paramDict_; }
    void assignParamDict(platform::Value params) { paramDict_ = std::move(params); }

    // Hooks.
    virtual void loadItems() { }
    virtual void didAddFooterView() { }
    virtual void resetLoadState();
    virtual void doneLoadingHeaderRefresh();
    virtual void doneLoadingFooterRefresh();

    // Made once (the default header layout); every call refreshes the last-updated date.
    void addHeaderRefreshView();
    void addFooterRefreshView();
    // The header shows loading as if pulled; the subclass starts the load itself.
    void startRefreshHeaderLoading();
    void scrollToFirstRow();

    void viewWillDisappear(bool animated) override;

    // Until a data source is set the screen answers as an empty one (no rows).
    std::optional<double> heightForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;

    void refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&) override;
    bool refreshTableHeaderDataSourceIsLoading(RefreshTableHeaderView&) override { return isLoading_; }
    std::optional<platform::Date> refreshTableHeaderDataSourceLastUpdated(RefreshTableHeaderView&) override;
    void RefreshTableFooterDidTriggerRefresh(RefreshTableFooterView&) override;
    bool RefreshTableFooterDataSourceIsLoading(RefreshTableFooterView&) override { return isLoading_; }
    std::optional<platform::Date> RefreshTableFooterDataSourceLastUpdated(RefreshTableFooterView&) override;

    // Only the screen's own table feeds the header and footer.
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

private:
    bool isOwnTable(const platform::ScrollView& scrollView);

    std::weak_ptr<RefreshTableHeaderView> refreshHeaderView_;
    std::weak_ptr<RefreshTableFooterView> refreshFooterView_;
    QKItems items_;
    bool isLoading_ = false;
    std::int32_t pageSize_ = 0;
    std::int32_t pageNum_ = 0;
    bool isNoMoreData_ = false;
    std::shared_ptr<QKTableViewDataSourceInterface> dataSource_;
    platform::Value paramDict_;
};
