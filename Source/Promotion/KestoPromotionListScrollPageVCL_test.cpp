// The timed lists against a real HTTP server on the virtual clock: the tabs of the start
// times, the first tab by the time of opening, the wave requests, pages recycled from
// tab to tab with each wave's rows kept, replies matched to the page by model, the
// end-of-list footer and a failed wave.
#include "Source/Promotion/KestoPromotionListScrollPageVCL.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "Source/Promotion/KestoPromotionListModel.h"
#include "Source/Promotion/KestoPromotionListVCL.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// A wave's page: 20 deals whose ids name the wave's hour, the last page without more.
std::string wavePage(const std::string& beginTime, int page, bool hasNext)
{
    // A start time "2026-01-01 10:00:00" has its hour at characters 11 and 12, so beginTime must
    // be longer than its date part.
    const int hour = Value(beginTime.substr(11, 2)).intValue();
    return dealpages::page(20, hasNext, [&](int i) {
        // The first deal of page 1 at 10:00 has the id 10 * 1000 + 1 * 100 + 1 = 10101. With 20
        // deals a page, ids of different pages and hours don't meet, so an id alone tells which
        // reply a row came from.
        return dealpages::deal(
            hour * 1000 + page * 100 + i, "抢" + std::to_string(i), "\"begin_time\":\"" + beginTime + "\"");
    });
}

// The router's deal page, recorded.
class Router : public KestoForwardController {
public:
    std::vector<Value> deals;
    // Takes the place of the real navigation: the parameters are kept for the test to read, and
    // true reports the deal as opened.
    bool openDealDetailPage(const Value& params) override
    {
        deals.push_back(params);
        return true;
    }
};

// Opens the lists through their storyboard and answers the wave requests from a loopback server.
// Time moves by the virtual clock, so a test decides when count-down ticks come due, while replies
// are waited for with waitUntil().
class KestoPromotionListTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // Page 1 promises a next page and page 2 doesn't, so a wave read to its end holds 40
        // deals. A begin_time equal to `failing` is answered with a 500 instead.
        server.handle("/UrlBase/v3/deals/promotion", [this](const LoopbackRequest& request) {
            const std::string begin = request.queryValue("begin_time").value_or("");
            if (begin == failing) return LoopbackReply::text("down", 500);
            const int page = Value(request.queryValue("page").value_or("1")).intValue();
            return LoopbackReply::json(wavePage(begin, page, page < 2));
        });
        KestoPromotionListScrollPageVCL::registerClass();
    }
    void TearDown() override
    {
        // The screen goes while the base fixture still stands.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    void open(const std::string& times, Value dealVo = Value(), Value sourceFrom = Value())
    {
        // A missing registration or another class behind the identifier gives a null pointer here.
        // The ASSERT after it ends open() alone, not the test that called it.
        screen = std::dynamic_pointer_cast<KestoPromotionListScrollPageVCL>(
            Storyboard::storyboardWithName(KestoPromotionListScrollPageVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoPromotionListScrollPageVCL::identifier));
        ASSERT_TRUE(screen);
        // The parameters go in before the screen is shown, so the start times are known by the
        // time its view is built.
        screen->setParameters(
            Value::dictionary({{"timeString", Value(times)}, {"dealVo", dealVo}, {"sourcefrom", sourceFrom}}));
        showNavigation<QKUINavigationController>(screen);
        window->layoutIfNeeded();
        settle();
    }
    void settle()
    {
        // Moves the virtual clock on by one second, enough for one tick of a running count-down,
        // then lays out what that changed.
        clock.advance(1);
        window->layoutIfNeeded();
    }
    std::shared_ptr<KestoPromotionListVCL> shown() const
    {
        // More than one page can be visible, so the one whose index is the selected tab is taken.
        // Null when that page isn't there; the tests call waveTaken() or wait for a request before
        // they rely on it.
        for (const auto& page : screen->visiblePages())
            if (auto list = std::dynamic_pointer_cast<KestoPromotionListVCL>(page);
                list && list->index() == screen->selectedPage())
                return list;
        return nullptr;
    }
    // Until the shown page's wave holds rows and nothing is on its way.
    bool waveTaken()
    {
        return waitUntil([&] {
            auto page = shown();
            auto wave = page ? page->promotionModel() : nullptr;
            // An empty request list alone would also hold before the first request goes out, hence
            // the demand for rows. A failed wave keeps no rows and would run into the time limit,
            // so the failure test waits on loading() instead.
            return wave && !wave->items().empty() && wave->dealService()->requestArray().empty();
        });
    }
    std::size_t waveRequests() const { return server.requestCount("/UrlBase/v3/deals/promotion"); }
    LoopbackRequest lastWaveRequest() const
    {
        // Walks the recorded requests from the newest back, passing over other paths; an empty
        // request comes back when no wave was asked for.
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == "/UrlBase/v3/deals/promotion") return *it;
        return {};
    }
    // The start times as today's at the hours.
    static std::string at(int hour)
    {
        // The hour is padded to two digits because the start times have the form "HH": at(9) gives
        // "2026-01-01 09:00:00".
        return "2026-01-01 " + std::string(hour < 10 ? "0" : "") + std::to_string(hour) + ":00:00";
    }

    // Start time whose requests fail; set it before open(), which already sends the first request.
    std::string failing;
    std::shared_ptr<KestoPromotionListScrollPageVCL> screen;
};

TEST_F(KestoPromotionListTest, TheFirstTabIsTheNextWaveOrTheLastStarted)
{
    // The clock starts at 08:00 of 2026-01-01 in the device's zone.
    struct Case {
        // Added to the 08:00 start: 7 is 15:00, when 10:00 has gone and 20:00 comes next (tab 1);
        // 13 is 21:00, when both have started and the later one wins (tab 1); 0 is 08:00, with
        // 10:00 next (tab 0).
        double hoursAfterEight;
        std::size_t tab;
    };
    const std::vector<std::string> times = {at(10), at(20)};
    for (const auto& c : {Case {7, 1}, Case {13, 1}, Case {0, 0}}) {
        // Inside the loop this name hides the helper at(), which is why the times are built before
        // it.
        VirtualClockScope at(virtualClockDefaultStart + c.hoursAfterEight * 3600);
        EXPECT_EQ(KestoPromotionListScrollPageVCL::whichToDisplay(times), c.tab) << c.hoursAfterEight;
    }
    // An empty list also gives 0, so the result is no proof that a tab exists.
    EXPECT_EQ(KestoPromotionListScrollPageVCL::whichToDisplay({}), 0u);
    // Times of another form make no tab and never win.
    EXPECT_EQ(KestoPromotionListScrollPageVCL::titleOf("2015-06-18 09:00:00"), std::optional<std::string>("9点开抢"));
    // The title keeps the hour without a leading zero and drops the minutes.
    EXPECT_EQ(KestoPromotionListScrollPageVCL::titleOf("2015-06-18 21:30:00"), std::optional<std::string>("21点开抢"));
    for (const char* bad : {"", "2015-06-18", "2015/06/18 09:00:00", "2015-06-18 09:00", "tomorrow at nine!!"})
        EXPECT_FALSE(KestoPromotionListScrollPageVCL::titleOf(bad)) << bad;
}

TEST_F(KestoPromotionListTest, TabsTitledByTheHourAndSizedByTheirCount)
{
    // The bad time sits in the middle to show that it leaves no gap: 12:00 becomes the second tab,
    // and itemsCount counts the two tabs made, not the three times passed in.
    open(at(9) + ",bad," + at(12));
    const auto& tabs = screen->items();
    ASSERT_EQ(tabs.size(), 2u);
    auto first = std::dynamic_pointer_cast<KestoPromotionListScrollPageTopBarItem>(tabs[0]);
    EXPECT_EQ(first->text, "9点开抢");
    EXPECT_EQ(first->keyTime, at(9));
    EXPECT_EQ(first->itemsCount, 2);
    auto bar = screen->scrollPageTopBar();
    EXPECT_DOUBLE_EQ(KestoPromotionListScrollPageTopBarCell::pageTopBar(*bar, tabs[0]), 375.0 / 2);
    auto five = std::make_shared<KestoPromotionListScrollPageTopBarItem>();
    five->itemsCount = 5;
    // Five tabs still get a third of the 375-point bar, 125 points, as three would; the rest is
    // reached by scrolling.
    EXPECT_DOUBLE_EQ(KestoPromotionListScrollPageTopBarCell::pageTopBar(*bar, five), 375.0 / 3);

    // Nothing but bad times: no tab, the no-data tip.
    screen.reset();
    open("soon,later");
    EXPECT_TRUE(screen->items().empty());
    EXPECT_TRUE(screen->visiblePages().empty());
}

TEST_F(KestoPromotionListTest, EachWaveKeepsItsRowsAndPlaceWhilePagesAreRecycled)
{
    auto entrance = std::make_shared<KestoPromotionEntranceVo>();
    // The entrance's parameters must come through in the wave request. The server still answers
    // with 20 deals whatever per_page says, so that value is checked in the query alone.
    entrance->dealParams = makeDictionary({{"per_page", Value(10)}, {"tag", Value("sale")}});
    // 08:00: the 10:00 wave opens first.
    open(at(6) + "," + at(10) + "," + at(20), Value(entrance));
    ASSERT_TRUE(waveTaken());
    EXPECT_EQ(shown()->index(), 1);
    const auto asked = lastWaveRequest();
    for (const auto& [key, value] : LoopbackRequest::Pairs {{"image_type", "all"}, {"begin_time", at(10)},
             {"page", "1"}, {"per_page", "10"}, {"image_model", "webp"}, {"tag", "sale"}})
        EXPECT_EQ(asked.queryValue(key), value) << key;
    auto page = shown();
    // Kept to compare by pointer later: the same model coming back proves that the wave was
    // cached, not loaded again with equal rows.
    auto tenOClock = page->promotionModel();
    EXPECT_EQ(tenOClock->deals().front()->dealId, 10101);
    EXPECT_TRUE(page->timerView()->superview()) << "the wave has not started: its count-down shows";
    // A place away from the top, to be found again after the page has served another wave.
    page->tableView()->setContentOffset(Point {0, 300}, false);

    // The 20:00 wave: another model, its own request.
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 2}));
    settle();
    ASSERT_TRUE(waveTaken());
    // One request for 10:00 and one for 20:00: the 06:00 tab, not opened so far, has asked for
    // nothing.
    EXPECT_EQ(waveRequests(), 2u);
    EXPECT_NE(shown()->promotionModel(), tenOClock);
    EXPECT_EQ(shown()->promotionModel()->deals().front()->dealId, 20101);

    // Back to 10:00: its rows and place again, without a request.
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 1}));
    settle();
    EXPECT_EQ(shown()->promotionModel(), tenOClock);
    EXPECT_EQ(waveRequests(), 2u);
    EXPECT_DOUBLE_EQ(shown()->tableView()->contentOffset().y, 300);
    // The table must count the rows of the model put back, not those of the wave shown in between.
    EXPECT_EQ(shown()->tableView()->numberOfRowsInSection(0), static_cast<int>(tenOClock->items().size()));

    // The 06:00 wave runs already: no count-down.
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 0}));
    settle();
    ASSERT_TRUE(waveTaken());
    EXPECT_FALSE(shown()->tableView()->tableHeaderView());

    // Closing the lists empties the cache: the next opening starts every wave anew.
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().promotionDealsCacheDict()->count(), 3u);
    // The window holds the navigation that holds the screen, so both this reference and the test's
    // own must go before the screen is destroyed. The test still holds a page and a model, which
    // must not keep the cache filled.
    window->setRootViewController(nullptr);
    screen.reset();
    settle();
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().promotionDealsCacheDict()->count(), 0u);
}

TEST_F(KestoPromotionListTest, AnOpenedDealCarriesTheListsSourceAsItsCId)
{
    auto router = std::make_shared<Router>();
    KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    // The third argument travels as "sourcefrom" and has to come out as the deal's "cId".
    open(at(10), Value(), Value("1"));
    ASSERT_TRUE(waveTaken());
    shown()->openDealPage(shown()->promotionModel()->deals().front(), 1);
    ASSERT_EQ(router->deals.size(), 1u);
    EXPECT_EQ(router->deals[0]["cId"], Value("1"));
    EXPECT_EQ(router->deals[0]["pageFrom"].intValue(), 8);
}

TEST_F(KestoPromotionListTest, AReplyReachesOnlyThePageStillShowingItsWave)
{
    auto gate = std::make_shared<ReplyGate>();
    // Replaces the fixture's handler: replies are held until release(), and 10:00 deals are sent
    // whichever wave was asked for.
    server.handle("/UrlBase/v3/deals/promotion", gate->hold([] { return LoopbackReply::json(wavePage(at(10), 1, false)); }));
    open(at(10) + "," + at(20));
    // Makes sure that 10:00's request is under way before the tab changes; otherwise there would
    // be no late reply to test.
    ASSERT_TRUE(gate->waitForArrivals(1, 10));
    auto tenOClock = shown()->promotionModel();
    // The page moves on to 20:00 before 10:00's reply is in.
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 1}));
    settle();
    auto eightPm = shown()->promotionModel();
    ASSERT_NE(eightPm, tenOClock);
    gate->release();
    // Both waves must have finished their requests before the rows are judged, as the order in
    // which the released replies arrive is not fixed.
    ASSERT_TRUE(waitUntil([&] {
        return tenOClock->dealService()->requestArray().empty()
            && eightPm->dealService()->requestArray().empty();
    }));
    settle();
    // 10:00's reply did not reach the page now showing 20:00: its rows are 20:00's own.
    for (const auto& deal : shown()->promotionModel()->deals())
        EXPECT_EQ(deal->beginTime, std::optional<std::string>(at(10))) << "the gate answers 10:00 deals to both";
    EXPECT_TRUE(tenOClock->items().empty()) << "a reply for a wave no page shows keeps no rows";
}

TEST_F(KestoPromotionListTest, TheLastPageShowsTheEndAndAFailedWaveItsError)
{
    open(at(10));
    ASSERT_TRUE(waveTaken());
    auto page = shown();
    EXPECT_TRUE(page->loadFinishTipView()->isHidden()) << "a next page follows";
    // Asks for the second page directly instead of scrolling to the end of the table.
    page->promotionModel()->setPageNumber(2);
    page->loadItems();
    ASSERT_TRUE(waitUntil(
        [&] { return page->promotionModel()->deals().size() == 40 && !page->promotionModel()->loading(); }));
    settle();
    // Page 2 came without a next page, which brings up the footer.
    EXPECT_FALSE(page->loadFinishTipView()->isHidden());
    // Back to the top, so that the header with the count-down lies inside the picture.
    page->tableView()->setContentOffset(Point {0, 0}, false);
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    keepRender("promotion-list-375x667", picture);
    // The count-down text of the header in the sale's red.
    const Rect header = page->timerView()->convertRectToView(page->timerView()->bounds(), nullptr);
    bool red = false;
    for (int y = int(header.origin.y * 2); y < int(header.maxY() * 2) && !red; ++y)
        for (int x = int(header.origin.x * 2); x < int(header.maxX() * 2) && !red; ++x) {
            const auto p = picture->pixel(x, y);
            // Smoothed glyph edges mix with the background, so a pixel within 7 steps per channel
            // will do; for red, 0xE6 is 230 and 223 to 237 pass.
            red = std::abs(p.r - 0xE6) < 8 && std::abs(p.g - 0x39) < 8 && std::abs(p.b - 0x55) < 8;
        }
    EXPECT_TRUE(red) << "the count-down text 0xE63955";

    screen.reset();
    failing = at(20);
    open(at(20));
    // The 10:00 wave made two requests, so the third is the failing one. Waiting for loading() to
    // end would not be enough, since it may also be false before that request is sent.
    ASSERT_TRUE(waitUntil([&] { return waveRequests() >= 3 && !shown()->promotionModel()->loading(); }));
    settle();
    EXPECT_TRUE(shown()->promotionModel()->items().empty());
    EXPECT_TRUE(shown()->view()->viewWithTag(kKestoPageTipTag)) << "the error tip";
}

} // namespace
