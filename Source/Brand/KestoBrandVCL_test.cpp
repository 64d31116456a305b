// A category page of the brand tab against a real HTTP server: paging with repeats
// dropped, the footers, the page kept in the cache and shown again where it was left
// without a request, pull to refresh, the bar turning clear and opening a brand.
#include "Source/Brand/KestoBrandVCL.h"

#include <gtest/gtest.h>

#include "Source/Brand/KestoBrandCell.h"
#include "Source/Brand/KestoBrandDealListVCL.h"
#include "Source/Brand/KestoBrandListScrollPageVCL.h"
#include "Source/Brand/KestoBrandModel.h"
#include "Source/Brand/KestoBrandTestServer.h"
#include "Source/Brand/KestoBrandView.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoFindMoreTipView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// Each test starts with the replies scripted here and calls open() to show the tab, unless it
// needs to see the page before its rows arrive. Tests can replace a reply by handling the same
// path again.
class KestoBrandVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoBrandListScrollPageVCL::registerClass();
        // One tag is returned. open() waits for four tab items, and this tag's page is the last,
        // at index 3.
        server.handle("/UrlBase/v5/brand/tags", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"([{"tag_id":901,"category_name":"女装","url_name":"kesfushi"}])");
        });
        // Today: two pages, the second repeating brand 20. The others: one page.
        server.handle("/UrlBase/v5/brand/branddeals/today", [](const LoopbackRequest& request) {
            // Page 1 brings brands 1 to 20 and announces more; page 2 brings 20 to 30, which is
            // eleven brands of which ten are new.
            const bool second = request.queryValue("page") == "2";
            return LoopbackReply::json(
                second ? brandpages::page(20, 30, false) : brandpages::page(1, 20, true));
        });
        for (const char* path : {"/UrlBase/v5/brand/branddeals/yesterday",
                 "/UrlBase/v5/brand/branddeals/last", "/UrlBase/v5/brand/branddeals"})
            server.handle(path, [](const LoopbackRequest&) {
                return LoopbackReply::json(brandpages::page(101, 103, false));
            });
        server.handle("/UrlBase/v5/brand/getdealsbyid", [](const LoopbackRequest&) {
            return LoopbackReply::json(R"({"meta":{"has_next":0},"objects":[]})");
        });
    }
    // Lets go of the screens first, so the fixture no longer holds them when the base class tears
    // down.
    void TearDown() override
    {
        tab.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // Returns with the tab's items known, the first page filled and the window laid out, so tests
    // can measure the table at once. It has to return void, because the ASSERT macros leave the
    // function with a plain return.
    void open()
    {
        tab = KestoBrandListScrollPageVCL::make();
        nav = showNavigation<QKUINavigationController>(tab);
        ASSERT_TRUE(waitFor([&] { return tab->items().size() == 4; }));
        ASSERT_TRUE(waitFor([&] { return page(0) && !page(0)->brandModel()->items().empty(); }));
        window->layoutIfNeeded();
    }
    // Finds a page by its index among those now visible, and gives null when it is not there.
    // Tests ask again after go(), since the pages are reused and an old pointer may have another
    // index by then.
    std::shared_ptr<KestoBrandVCL> page(int index)
    {
        for (const auto& shown : tab->visiblePages())
            if (auto brand = std::dynamic_pointer_cast<KestoBrandVCL>(shown);
                brand && brand->index() == index)
                return brand;
        return nullptr;
    }
    // Stands in for a swipe: the offset is set to a whole number of page widths, such as 640 for
    // index 2 at a width of 320, and the end of the scroll is reported by hand because no gesture
    // takes place.
    void go(int index)
    {
        auto paging = tab->pagingScrollView();
        paging->setContentOffset({index * paging->bounds().size.width, 0});
        tab->scrollViewDidEndDecelerating(*paging);
        window->layoutIfNeeded();
    }
    std::size_t todayRequests() { return server.requestCount("/UrlBase/v5/brand/branddeals/today"); }
    // Rows that are not brands, such as the load-more row, are passed over, so the list can be
    // shorter than the model's items.
    std::vector<std::string> ids(const KestoBrandModel& model)
    {
        std::vector<std::string> out;
        for (const auto& row : model.items())
            if (auto brand = std::dynamic_pointer_cast<KestoBrandItem>(row))
                out.push_back(brand->brandID.value_or("?"));
        return out;
    }

    std::shared_ptr<KestoBrandListScrollPageVCL> tab;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoBrandVCLTest, PagesOnDroppingARepeatedBrandAndEndsWithTheFindMoreTip)
{
    open();
    auto today = page(0);
    auto model = today->brandModel();
    // Twenty brands and the load-more row, which is there because the reply announced a next page.
    ASSERT_EQ(model->items().size(), 21u);
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(model->items().back());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text, "努力加载中...");
    EXPECT_EQ(model->dealDetailFrom(), 6);
    const auto first = server.requests();
    EXPECT_EQ(loggedUsageEvents("brand"), (std::vector<std::string> {"d:today"}));

    auto table = today->tableView();
    // Leaves 400 points of the list below the visible part, so the next page must be asked for
    // before the reader reaches the very end.
    table->setContentOffset({0, table->contentSize().height - table->frame().size.height - 400});
    window->layoutIfNeeded();
    // The load-more row has gone with the last page, so the count is brands alone.
    ASSERT_TRUE(waitFor([&] { return model->items().size() == 30u; })) << "20 + 10 new; 20 came again";
    auto list = ids(*model);
    EXPECT_EQ(list.front(), "1");
    // The repeated brand keeps the place it had on the first page: index 19 is still 20, and its
    // second copy is dropped.
    EXPECT_EQ(list[19], "20");
    EXPECT_EQ(list.back(), "30");
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(model->items().back()));
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    EXPECT_EQ(server.requests().back().queryValue("per_page"), "20");

    auto footer = std::dynamic_pointer_cast<KestoFindMoreTipView>(table->tableFooterView());
    ASSERT_TRUE(footer) << "the last page of today's brands";
    EXPECT_EQ(footer->frame().size.height, 80);
    EXPECT_EQ(footer->keyWord(), "today");
    // The button lies in the footer under the last row, so it has to be scrolled into view before
    // it can be tapped.
    touch::scrollIntoView(*footer->moreButton());
    EXPECT_TRUE(touch::tap(footer->moreButton()));
    clock.advance(1);
    window->layoutIfNeeded();
    EXPECT_EQ(tab->selectedPage(), 1);
    EXPECT_EQ(tab->scrollPageTopBar()->selectedIndex(), 1);
    // The event names the page the tip was tapped on, not the one it leads to, because findMore()
    // reads its own page's top bar item.
    EXPECT_EQ(loggedUsageEvents("listmore"), (std::vector<std::string> {"d:today,cType:6"}));
}

TEST_F(KestoBrandVCLTest, TheLastChanceAndTagPagesEndWithTheEndPicture)
{
    open();
    // The pages at these indexes have keywords other than "today" and "yesterday" and a single
    // page of brands, so the finish view is chosen as soon as they load.
    for (int index : {2, 3}) {
        go(index);
        ASSERT_TRUE(waitFor([&] { return page(index) && !page(index)->brandModel()->items().empty(); }));
        auto table = page(index)->tableView();
        auto footer = std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(table->tableFooterView());
        ASSERT_TRUE(footer) << index;
        EXPECT_EQ(footer->frame().size.height, 60);
    }
    // Index 3 was visited last, so the latest request is the tag page's and carries the url_name
    // from the tag reply.
    EXPECT_EQ(server.requests().back().queryValue("url_name"), "kesfushi");
}

TEST_F(KestoBrandVCLTest, APageShownAgainComesBackWhereItWasLeftWithoutARequest)
{
    open();
    auto table = page(0)->tableView();
    table->setContentOffset({0, 700});
    window->layoutIfNeeded();
    // Requests must have settled before they are counted, or one still on its way would be taken
    // for one caused by the page changes.
    ASSERT_TRUE(waitForClientQuiet());
    const auto asked = server.requestCount();
    go(1);
    ASSERT_TRUE(waitForClientQuiet());
    go(2);
    ASSERT_TRUE(waitForClientQuiet());
    const auto afterOthers = server.requestCount();
    // Shows that the other pages did ask the server, so the unchanged count after the return is
    // not just a server nobody reached.
    EXPECT_GT(afterOthers, asked);
    go(0);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(), afterOthers) << "no request for a cached page";
    // Looked up anew, because the page object now showing index 0 need not be the one from the
    // start; the rows and place come from the cached model.
    auto again = page(0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->brandModel()->items().size(), 21u);
    EXPECT_EQ(again->tableView()->contentOffset().y, 700) << "exactly where it was left";
    EXPECT_EQ(again->brandModel()->visibleRect().origin.y, 700);
    // Again: the place does not drift.
    go(1);
    // A second round trip would show an error that adds up, such as an offset saved after it had
    // been altered by the first return.
    go(0);
    EXPECT_EQ(page(0)->tableView()->contentOffset().y, 700);
}

TEST_F(KestoBrandVCLTest, PullToRefreshStartsAgainFromPageOne)
{
    open();
    auto today = page(0);
    auto model = today->brandModel();
    // Pretends the list had been paged on, so that a request for page 1 can come only from the
    // reset in refreshItems().
    model->setPageNumber(3);
    today->refreshItems();
    // Two requests are the one from open() and the refresh. Waiting for loading to end as well
    // makes sure the rows below are those of the second reply.
    ASSERT_TRUE(waitFor([&] { return todayRequests() == 2 && !model->loading(); }));
    EXPECT_EQ(server.requests().back().queryValue("page"), "1");
    EXPECT_EQ(model->items().size(), 21u) << "the rows replaced, not added";
}

TEST_F(KestoBrandVCLTest, TheBarTurnsClearOnceTheListIsMoreThanFifteenPointsDown)
{
    open();
    auto table = page(0)->tableView();
    auto bar = tab->scrollPageTopBar();
    // Exactly 15 is still not past the mark. The scroll method is called directly, so the check
    // does not depend on the table reporting an offset set in code.
    table->setContentOffset({0, 15});
    page(0)->scrollViewDidScroll(*table);
    EXPECT_EQ(bar->backgroundColor(), Color::fromRGB(0xF0F0F0));
    table->setContentOffset({0, 16});
    page(0)->scrollViewDidScroll(*table);
    EXPECT_EQ(bar->backgroundColor(), Color::clear());
    // Going back up restores the colour because this page has saved no place beyond 15 points in
    // its model.
    table->setContentOffset({0, 0});
    page(0)->scrollViewDidScroll(*table);
    EXPECT_EQ(bar->backgroundColor(), Color::fromRGB(0xF0F0F0));
}

TEST_F(KestoBrandVCLTest, TappingACardOpensTheBrandsDealList)
{
    open();
    auto table = page(0)->tableView();
    // Row 1 of the first section is the second card, whose brand has the id 2.
    auto cell
        = std::dynamic_pointer_cast<KestoBrandCell>(table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_TRUE(cell);
    auto button = cell->brandView()->maskButton();
    // The tap is sent to the window, so the frame is converted to its coordinates. The touch then
    // has to find the button by itself, which fails if another view of the card covers it.
    const Rect frame = button->convertRectToView(button->bounds(), window.get());
    window->sendTap({frame.midX(), frame.midY()});
    clock.advance(1);
    auto list = std::dynamic_pointer_cast<KestoBrandDealListVCL>(nav->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->brandID(), "2");
    EXPECT_EQ(list->brandKeyword(), "today");
    // Compares pointers: the deal list receives the very item the card holds, not an equal copy.
    EXPECT_EQ(list->brandItem(), button->userData().objectAs<KestoBrandItem>());
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBase/v5/brand/getdealsbyid") == 1; }));
    EXPECT_EQ(server.requests().back().queryValue("brand_id"), "2");
    EXPECT_FALSE(server.requests().back().queryValue("url_name")) << "today's brands send no url name";
}

TEST_F(KestoBrandVCLTest, APageGoneWithItsRequestOutLeavesNoModelBehind)
{
    auto gate = std::make_shared<ReplyGate>();
    // Opens the gate on every way out, a failed ASSERT included, so the held reply is not left
    // waiting after the test.
    struct Release {
        std::shared_ptr<ReplyGate> gate;
        ~Release() { gate->release(); }
    } release {gate};
    server.handle("/UrlBase/v5/brand/branddeals/today",
        gate->hold([] { return LoopbackReply::json(brandpages::page(1, 20, true)); }));
    // Shown by hand instead of through open(), which waits for rows that cannot arrive while the
    // gate is shut.
    tab = KestoBrandListScrollPageVCL::make();
    nav = showNavigation<QKUINavigationController>(tab);
    ASSERT_TRUE(waitFor([&] { return page(0) != nullptr; }));
    ASSERT_TRUE(gate->waitForArrivals(1));
    // Held weakly, so the test itself does not keep alive the model whose end it checks.
    std::weak_ptr<KestoBrandModel> model = page(0)->brandModel();
    ASSERT_FALSE(model.expired());

    clock.advance(2);
    window.reset();
    tab.reset();
    nav.reset();
    // The cache is a strong holder of the model too; without clearing it the model would outlive
    // its page by design.
    KestoDataModelSingleton::sharedInstance().brandCacheDict()->removeAllObjects();
    // Nothing else holds the model now; the held request only answers once the gate opens.
    RunLoop::main().runPending();
    // Checked with the gate still shut. If the blocks in loadItems() held the model strongly, the
    // waiting request would keep it alive and this would fail.
    EXPECT_TRUE(model.expired()) << "the request still out keeps the page's model";
}

} // namespace
