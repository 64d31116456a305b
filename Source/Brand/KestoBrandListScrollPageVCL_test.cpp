// The brand tab against a real HTTP server on the virtual clock: its titles, the daily
// reload after 09:00, the reload on an identity change, moving between pages, the tab
// button's scroll to the top and a failed category request.
#include "Source/Brand/KestoBrandListScrollPageVCL.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Source/Brand/KestoBrandListScrollPageTopBarItem.h"
#include "Source/Brand/KestoBrandModel.h"
#include "Source/Brand/KestoBrandTestServer.h"
#include "Source/Brand/KestoBrandVCL.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoHome/Home/KestoHomePageVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* kTags = "/UrlBase/v5/brand/tags";

// Each test sets up its server state and clock, then calls open(), which builds the tab inside a
// navigation controller and returns once its requests have settled. The helpers read the results
// from the tab itself or from the server's record of requests.
class KestoBrandListScrollPageVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoBrandListScrollPageVCL::registerClass();
        // failTags is read when a request arrives, not when the handler is registered, so a test
        // can let the first load fail and the next succeed without registering again.
        server.handle(kTags, [this](const LoopbackRequest&) {
            if (failTags) return LoopbackReply::text("busy", 503);
            return LoopbackReply::json(R"([{"tag_id":901,"category_name":"女装","url_name":"kesfushi"},)"
                                       R"({"tag_id":902,"category_name":"居家","url_name":"kesjujia"}])");
        });
        // All four brand paths answer with the same page, so the rows cannot tell categories
        // apart; the tests go by path, query value or the shown page's keyword.
        for (const char* path :
            {"/UrlBase/v5/brand/branddeals/today", "/UrlBase/v5/brand/branddeals/yesterday",
                "/UrlBase/v5/brand/branddeals/last", "/UrlBase/v5/brand/branddeals"})
            server.handle(path,
                [](const LoopbackRequest&) { return LoopbackReply::json(brandpages::page(1, 20, true)); });
    }
    void TearDown() override
    {
        tab.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    void open()
    {
        tab = KestoBrandListScrollPageVCL::make();
        nav = showNavigation<QKUINavigationController>(tab);
        // The three fixed titles alone satisfy this wait. With failTags set the condition holds at
        // once, since no titles will come, and the wait for a quiet client below is what lets the
        // failed request finish.
        ASSERT_TRUE(waitFor([&] { return tab->items().size() >= 3 || failTags; }));
        ASSERT_TRUE(waitForClientQuiet());
        window->layoutIfNeeded();
    }
    std::vector<std::string> titles()
    {
        std::vector<std::string> names;
        for (const auto& item : tab->items())
            names.push_back(std::dynamic_pointer_cast<KestoBrandListScrollPageTopBarItem>(item)
                                ->catVo->categoryName.value_or(""));
        return names;
    }
    std::size_t tagRequests() { return server.requestCount(kTags); }
    // More than one page can be visible, so the one whose index equals the selected page is
    // picked; null when no such brand page exists.
    std::shared_ptr<KestoBrandVCL> shown()
    {
        for (const auto& page : tab->visiblePages())
            if (auto brand = std::dynamic_pointer_cast<KestoBrandVCL>(page);
                brand && brand->index() == tab->selectedPage())
                return brand;
        return nullptr;
    }
    // Calls the appearance callback directly, without moving between screens, then waits so that a
    // reload it starts is counted before the test looks at the totals.
    void appear()
    {
        tab->viewWillAppear(false);
        ASSERT_TRUE(waitForClientQuiet());
    }

    bool failTags = false;
    std::shared_ptr<KestoBrandListScrollPageVCL> tab;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(KestoBrandListScrollPageVCLTest, TheFixedCategoriesComeFirstThenTheServicesTags)
{
    open();
    EXPECT_EQ(titles(), (std::vector<std::string> {"最新上线", "昨日上新", "最后疯抢", "女装", "居家"}));
    const auto request = server.requests().front();
    EXPECT_EQ(request.queryValue("user_type"), "0");
    EXPECT_EQ(request.queryValue("user_role"), "") << "no stored identity";
    EXPECT_EQ(tab->selectedPage(), 0);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->topBarItem()->keyword, "today");
    // A count of exactly one also shows that opening and laying out the tab does not load the
    // first page twice.
    EXPECT_EQ(server.requestCount("/UrlBase/v5/brand/branddeals/today"), 1u);
}

TEST_F(KestoBrandListScrollPageVCLTest, TheCategoriesLoadAgainOnlyAtTheFirstAppearanceFromNineOnALaterDay)
{
    // The clock starts at 08:00 in the device's zone (Asia/Shanghai).
    clock.advance(30 * 60);
    // Opening at 08:30 loads at once although it is before 09:00, and that load's time becomes the
    // starting point for the steps below.
    open();
    EXPECT_EQ(UserDefaults::standard().stringForKey(KestoBrandUpdateCategoryTimeUserDefaultKey),
        "2026-01-01 08:30:00");
    EXPECT_EQ(tagRequests(), 1u);
    // advance is in seconds from the previous step, not from the opening, while requests is the
    // running total and so includes the load made by open().
    struct Step {
        double advance;
        std::size_t requests;
        const char* stored;
    };
    // The steps run on from 08:30: 40 minutes give 09:10, another 23:49:59 gives 08:59:59 the next
    // day, one second more gives 09:00:00, and the last hour 10:00. The first fails the later-day
    // condition, the second misses the hour by one second, the third meets both, and the fourth
    // finds a load already stored for that day.
    const Step steps[] = {
        {40 * 60, 1, "2026-01-01 08:30:00"}, // 09:10 the same day
        {23 * 3600 + 49 * 60 + 59, 1, "2026-01-01 08:30:00"}, // the next day 08:59:59
        {1, 2, "2026-01-02 09:00:00"}, // 09:00:00
        {3600, 2, "2026-01-02 09:00:00"},
    };
    for (const auto& step : steps) {
        clock.advance(step.advance);
        appear();
        EXPECT_EQ(tagRequests(), step.requests) << step.stored;
        EXPECT_EQ(
            UserDefaults::standard().stringForKey(KestoBrandUpdateCategoryTimeUserDefaultKey), step.stored);
    }
}

TEST_F(KestoBrandListScrollPageVCLTest, AnIdentityChangeDropsEveryPageAndLoadsAgainAtPageZero)
{
    open();
    // Row 3 is the first service tag, after the fixed titles 0 to 2. Moving there puts a second
    // page in the cache and takes the selection off 0, so that the return to page 0 checked below
    // is a real change.
    EXPECT_TRUE(touch::tapRow(*tab->scrollPageTopBar(), IndexPath {0, 3}));
    clock.advance(1);
    ASSERT_TRUE(waitForClientQuiet());
    const auto& cache = KestoDataModelSingleton::sharedInstance().brandCacheDict();
    ASSERT_TRUE(cache);
    EXPECT_GE(cache->count(), 2u);
    // The first page has already been loaded by open(), so the later check compares against this
    // count rather than a fixed number.
    const auto todayRequests = server.requestCount("/UrlBase/v5/brand/branddeals/today");

    // The tab in the background: another screen pushed over it.
    nav->pushViewController(ViewController::make(), false);
    clock.advance(1);
    // The clock is only seconds past 08:00 on the day of the first load, so the daily rule cannot
    // cause the reload that follows; only the notification can.
    NotificationCenter::defaultCenter().postNotificationName(KestoPersonalIdentityDidChangeNotification);
    // Checked straight after posting, with no wait, so the cache must be emptied during the
    // notification itself and not when the new categories arrive.
    EXPECT_EQ(cache->count(), 0u);
    // Five titles were already there before the reload, so the size alone would prove nothing; the
    // second tag request has to be seen as well.
    ASSERT_TRUE(waitFor([&] { return tagRequests() == 2 && tab->items().size() == 5; }));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(tab->selectedPage(), 0);
    EXPECT_EQ(server.requestCount("/UrlBase/v5/brand/branddeals/today"), todayRequests + 1)
        << "page 0 loads again from its first page";
    EXPECT_EQ(server.requests().back().queryValue("page"), "1");
}

TEST_F(KestoBrandListScrollPageVCLTest, SwipingAndTappingMoveBetweenPagesAndTitles)
{
    open();
    auto paging = tab->pagingScrollView();
    const double width = paging->bounds().size.width;
    // Setting the offset in code involves no finger or deceleration, so the callback that ends a
    // swipe is called by hand. Three page widths put page 3, the first service tag, in view.
    paging->setContentOffset({3 * width, 0});
    tab->scrollViewDidEndDecelerating(*paging);
    window->layoutIfNeeded();
    EXPECT_EQ(tab->selectedPage(), 3);
    EXPECT_EQ(tab->scrollPageTopBar()->selectedIndex(), 3);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->topBarItem()->keyword, "kesfushi");
    EXPECT_EQ(tab->appearedVCL(), shown());

    // The second move goes through the title bar instead of the paging view, and the clock is
    // advanced to let the animated change finish before the selection is read.
    EXPECT_TRUE(touch::tapRow(*tab->scrollPageTopBar(), IndexPath {0, 4}));
    clock.advance(1);
    window->layoutIfNeeded();
    EXPECT_EQ(tab->selectedPage(), 4);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->topBarItem()->keyword, "kesjujia");
    ASSERT_TRUE(waitForClientQuiet());
    // The server lists requests as it answers them: the two pages' loads may end in either order.
    const auto requests = server.requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [](const LoopbackRequest& r) { return r.queryValue("url_name") == "kesjujia"; }));
}

TEST_F(KestoBrandListScrollPageVCLTest, TheTabButtonScrollsTheShownPageUpAndADoubleTapRefreshesIt)
{
    open();
    auto page = shown();
    ASSERT_TRUE(page);
    // No page change has taken place in this test, so the tab is told explicitly which page is
    // shown before it is asked to scroll it.
    tab->didShowPage(page);
    auto table = page->tableView();
    table->setContentOffset({0, 900});
    // The offset is read twice: right after the call it must still be above 0, and one virtual
    // second later exactly 0. The unanimated call further down must reach 0 without the clock
    // moving.
    tab->scrollsToTop(true);
    EXPECT_GT(table->contentOffset().y, 0) << "animated: on its way";
    clock.advance(1);
    EXPECT_EQ(table->contentOffset().y, 0);

    table->setContentOffset({0, 900});
    const auto before = server.requestCount("/UrlBase/v5/brand/branddeals/today");
    tab->scrollsToTop(false);
    EXPECT_EQ(table->contentOffset().y, 0);
    // The double tap is represented by its two calls, scrollsToTop and then refreshItems; the
    // refresh must add exactly one request, for page 1.
    tab->refreshItems();
    ASSERT_TRUE(
        waitFor([&] { return server.requestCount("/UrlBase/v5/brand/branddeals/today") == before + 1; }));
    EXPECT_EQ(server.requests().back().queryValue("page"), "1");
}

TEST_F(KestoBrandListScrollPageVCLTest, AFailedCategoryRequestShowsTheTipOverThePagesWithARetry)
{
    // Has to be set before open(), which sends the first category request and would otherwise wait
    // for titles.
    failTags = true;
    open();
    ASSERT_TRUE(waitFor([&] { return tab->view()->viewWithTag(kKestoPageTipTag) != nullptr; }));
    auto tip = tab->view()->viewWithTag(kKestoPageTipTag);
    EXPECT_EQ(tip->frame(), tab->getLoadingRect()) << "over the paging area, not the title bar";
    // Not even the fixed titles appear after a failure, because the model builds them only while
    // handling a successful reply.
    EXPECT_TRUE(tab->items().empty());
    // The server must be answering again before the tap, since the tap itself sends the retry.
    // Success then gives 3 fixed titles plus 2 tags, and the tip has to be gone.
    failTags = false;
    EXPECT_TRUE(touch::tap(*tip));
    ASSERT_TRUE(waitFor([&] { return tab->items().size() == 5; }));
    EXPECT_FALSE(tab->view()->viewWithTag(kKestoPageTipTag));
}

} // namespace
