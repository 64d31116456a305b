#include "framework/QKUI/Table/QKTableViewCTL.h"

#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class CountingList : public QKTableViewCTL {
public:
    using QKTableViewCTL::QKTableViewCTL;
    std::vector<int> pagesLoaded;
    void loadItems() override { pagesLoaded.push_back(model() ? model()->pageNumber() : pageNum()); }
};

class QKTableViewCTLTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        list = makeShared<CountingList>();
        table = TableView::make(Rect::make(0, 0, 320, 480));
        table->setDelegate(list);
        list->setTableView(table);
        list->addHeaderRefreshView();
    }
    void TearDown() override
    {
        list.reset();
        table.reset();
        KestoTest::TearDown();
    }
    VirtualClockScope clock;
    std::shared_ptr<CountingList> list;
    std::shared_ptr<TableView> table;
};

TEST_F(QKTableViewCTLTest, PullLoadsPageOneOnceAndTheFinishRestsTheHeader)
{
    auto header = list->refreshHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->superview().get(), table.get());
    list->setModel(std::make_shared<QKModel>());
    list->model()->setPageNumber(4);
    // The trigger's own page rules, called as the header calls it (the table is in no window).
    list->refreshTableHeaderDidTriggerRefresh(*header);
    list->refreshTableHeaderDidTriggerRefresh(*header); // a load runs: nothing
    EXPECT_EQ(list->pagesLoaded, std::vector<int> {1});
    EXPECT_TRUE(list->loading());
    // With a model, the screen's own flag does not count.
    list->setIsLoading(false);
    EXPECT_TRUE(list->loading());

    list->doneLoadingHeaderRefresh();
    EXPECT_FALSE(list->loading());
    EXPECT_EQ(header->state(), RefreshTableFinished);
    clock.advance(1.1);
    EXPECT_EQ(header->state(), RefreshTableNormal);
}

TEST_F(QKTableViewCTLTest, ProgrammaticRefreshAndPaging)
{
    list->startRefreshHeaderLoading();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, -65);
    EXPECT_EQ(list->refreshHeaderView()->state(), RefreshTableLoading);
    EXPECT_TRUE(list->isLoading());
    list->resetLoadState();
    EXPECT_FALSE(list->isLoading());

    table->setContentInset(EdgeInsets::zero());
    table->setContentOffset({0, 10});
    list->startRefreshHeaderLoading();
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 10);
    list->resetLoadState();

    // The pull-up: the next page without a model, nothing at the end of the list.
    list->addFooterRefreshView();
    auto footer = list->refreshFooterView();
    ASSERT_TRUE(footer);
    list->setPageNum(2);
    // The trigger's own page rules, called as the footer calls it.
    list->RefreshTableFooterDidTriggerRefresh(*footer);
    EXPECT_EQ(list->pagesLoaded, std::vector<int> {3});
    EXPECT_TRUE(footer->IsLoading());
    list->doneLoadingFooterRefresh();
    EXPECT_FALSE(footer->IsLoading());
    list->setIsNoMoreData(true);
    list->RefreshTableFooterDidTriggerRefresh(*footer);
    EXPECT_EQ(list->pagesLoaded.size(), 1u);
    EXPECT_TRUE(list->loading()); // stays set until the reset
}

TEST_F(QKTableViewCTLTest, AnotherDataSourceGivesRowsOf44)
{
    EXPECT_EQ(list->heightForRowAtIndexPath(*table, IndexPath::make(0, 0)), 44.0);
}

} // namespace
