#pragma once

#include <memory>
#include <vector>

#include "models/KestoTag/Components/FilterList/QKVFilterListItem.h"
#include "platform/ui/TableView.h"

// A table of drop-down rows that is its own data source and delegate. The base list makes
// plain cells and ignores picks; the sort list below makes and reports them. Main thread.
class QKVFilterList : public platform::TableView,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
public:
    static std::shared_ptr<QKVFilterList> make(
        const platform::Rect& frame, const std::shared_ptr<QKVFilterList>& rightList = nullptr);
    explicit QKVFilterList(MakeKey key, const platform::Rect& frame = {});

    const std::vector<std::shared_ptr<QKVFilterListItem>>& itemListArray() const { return itemListArray_; }
    void setListItems(std::vector<std::shared_ptr<QKVFilterListItem>> items);
    int curLevel() const { return curLevel_; }
    void setCurLevel(int level) { curLevel_ = level; }
    std::shared_ptr<QKVFilterList> rightList() const { return rightList_.lock(); }
    int selectedIndex() const { return selectedIndex_; }
    // Scrolls to the top, then selects the row: at the top for row 0, in the middle after.
    void selectItem(int index);
    std::shared_ptr<QKVFilterListDelegate> filterListDelegate() const { return filterListDelegate_.lock(); }
    void setFilterListDelegate(const std::shared_ptr<QKVFilterListDelegate>& delegate)
    {
        filterListDelegate_ = delegate;
    }

    using platform::TableView::cellForRowAtIndexPath;
    using platform::TableView::numberOfRowsInSection;
    int numberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView&, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void willDisplayCell(platform::TableView&, platform::TableViewCell& cell, platform::IndexPath) override;

protected:
    // Wires the list to itself once it is held.
    void adopt(const std::shared_ptr<QKVFilterList>& rightList);
    template <class T>
    static std::shared_ptr<T> makeList(
        const platform::Rect& frame, const std::shared_ptr<QKVFilterList>& rightList)
    {
        auto list = platform::makeShared<T>(frame);
        list->adopt(rightList);
        return list;
    }

private:
    std::vector<std::shared_ptr<QKVFilterListItem>> itemListArray_;
    int curLevel_ = 1;
    std::weak_ptr<QKVFilterList> rightList_;
    int selectedIndex_ = 0;
    std::weak_ptr<QKVFilterListDelegate> filterListDelegate_;
};

// The list of sort options: 50-point rows whose pick is reported as a left-list pick.
class QKVSortFilterList : public QKVFilterList {
public:
    static std::shared_ptr<QKVSortFilterList> make(
        const platform::Rect& frame, const std::shared_ptr<QKVFilterList>& rightList = nullptr);
    using platform::TableView::cellForRowAtIndexPath;
    using QKVFilterList::QKVFilterList;

    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
};
