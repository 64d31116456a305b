#include "framework/QKUI/Table/QKStoryboardTableViewCTL.h"

#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

struct Row : Object { };

class StoryboardList : public QKStoryboardTableViewCTL {
public:
    using QKStoryboardTableViewCTL::QKStoryboardTableViewCTL;
    std::vector<int> pagesLoaded;
    void loadItems() override { pagesLoaded.push_back(pageNum()); }
};

// Rows of the framework's data source with one cell class of its own height.
class TallCell : public QKTableViewCell {
public:
    using QKTableViewCell::QKTableViewCell;
    static double tableView(TableView&, const std::shared_ptr<Object>&) { return 70; }
};
class TallRows : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        return QKCellClass::of<TallCell>("TallCell");
    }
};
// Any other source of the framework's interface.
class PlainRows : public Object, public QKTableViewDataSourceInterface {
public:
    int numberOfRowsInSection(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override
    {
        return TableViewCell::make();
    }
    std::shared_ptr<Object> objectForRowAtIndexPath(TableView&, IndexPath) override { return nullptr; }
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        return QKCellClass::of<TallCell>("TallCell");
    }
    std::optional<IndexPath> indexPathForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        return std::nullopt;
    }
    void willAppearAtIndexPath(TableView&, TableViewCell&, IndexPath) override { }
};

class QKStoryboardTableTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        list = makeShared<StoryboardList>();
        show(list);
        table = list->tableView();
        list->addHeaderRefreshView();
        list->addFooterRefreshView();
    }
    void TearDown() override
    {
        table.reset();
        list.reset();
        WindowTest::TearDown();
    }
    std::shared_ptr<StoryboardList> list;
    std::shared_ptr<TableView> table;
};

TEST_F(QKStoryboardTableTest, TheTableIsTheScreensViewAndSourcesSwap)
{
    ASSERT_TRUE(table);
    EXPECT_EQ(table.get(), list->view().get());
    EXPECT_EQ(list->refreshHeaderView()->superview().get(), table.get());
    EXPECT_EQ(list->refreshFooterView()->frame(), Rect::make(0, 3320, 320, 65));
    // Until a data source is set the table is empty.
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    auto rows = std::make_shared<TallRows>(QKItems {std::make_shared<Row>(), std::make_shared<Row>()});
    list->setDataSource(rows);
    EXPECT_EQ(table->dataSource(), rows);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->heightForRowAtIndexPath(*table, {0, 0}), 70.0);
    EXPECT_EQ(table->delegate(), list); // the screen stays the delegate
    // Any other source gives every row 44 points.
    auto plain = std::make_shared<PlainRows>();
    list->setDataSource(plain);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(list->heightForRowAtIndexPath(*table, {0, 1}), 44.0);
}

TEST_F(QKStoryboardTableTest, PullsPullUpsAndTheEndOfTheList)
{
    auto header = list->refreshHeaderView();
    auto footer = list->refreshFooterView();
    list->setPageNum(5);
    // The triggers' own page rules, called as the header and footer call them (the table is
    // in no window).
    list->refreshTableHeaderDidTriggerRefresh(*header);
    list->refreshTableHeaderDidTriggerRefresh(*header); // loading: nothing more
    EXPECT_EQ(list->pagesLoaded, std::vector<int> {1});
    list->RefreshTableFooterDidTriggerRefresh(*footer);
    EXPECT_EQ(list->pagesLoaded.size(), 1u);

    // The finish shows no message; the header closes 0.2 s later.
    list->doneLoadingHeaderRefresh();
    EXPECT_FALSE(list->isLoading());
    EXPECT_NE(header->state(), RefreshTableFinished);

    list->RefreshTableFooterDidTriggerRefresh(*footer);
    EXPECT_EQ(list->pagesLoaded, (std::vector<int> {1, 2}));
    EXPECT_TRUE(footer->IsLoading());
    list->doneLoadingFooterRefresh();
    EXPECT_FALSE(footer->IsLoading());

    // At the end of the list a pull-up marks loading and loads nothing until the reset.
    list->setIsNoMoreData(true);
    list->RefreshTableFooterDidTriggerRefresh(*footer);
    EXPECT_EQ(list->pagesLoaded.size(), 2u);
    EXPECT_TRUE(list->isLoading());
    EXPECT_TRUE(footer->IsLoading());
    list->resetLoadState();
    EXPECT_FALSE(list->isLoading());
    EXPECT_FALSE(footer->IsLoading());
}

TEST_F(QKStoryboardTableTest, AProgrammaticRefreshShowsTheHeaderWithoutLoading)
{
    list->startRefreshHeaderLoading();
    EXPECT_TRUE(list->isLoading());
    EXPECT_TRUE(list->pagesLoaded.empty());
    EXPECT_EQ(list->refreshHeaderView()->state(), RefreshTableLoading);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -65);
    EXPECT_DOUBLE_EQ(table->contentInset().top, RefreshTableHeaderLoadingInset);
    list->doneLoadingHeaderRefresh();
    clock.advance(0.25);
    clock.advance(0.5);
    EXPECT_EQ(list->refreshHeaderView()->state(), RefreshTableNormal);
    EXPECT_DOUBLE_EQ(table->contentInset().top, 0);
}

TEST_F(QKStoryboardTableTest, OnlyItsOwnTableMovesTheHeader)
{
    auto header = list->refreshHeaderView();
    auto other = ScrollView::make(Rect::make(0, 0, 320, 480));
    other->setContentOffset({0, -80});
    list->scrollViewDidScroll(*other);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    EXPECT_EQ(header->frame().size.width, 300);

    table->setContentOffset({0, -80});
    EXPECT_EQ(header->frame(), Rect::make(0, -65, table->frame().size.width, 65));
    // Another scroll view's callback, which no finger on this table sends.
    list->scrollViewDidEndDragging(*other, false);
    EXPECT_TRUE(list->pagesLoaded.empty());
}

} // namespace
