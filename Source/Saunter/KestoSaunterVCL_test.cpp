// The strolling screen against a real HTTP server: the empty tag list's tip and leave, a
// tag without a name, the bar's titles, the origin code every page gets, a page's first
// cell from the tag's hot banner, the opened deal's place, leaving a tag and coming
// back without a request, the kept instance that refreshes only with an identity, and
// the pull-to-refresh header on the waterfall.
#include "Source/Saunter/KestoSaunterVCL.h"

#include <gtest/gtest.h>

#include <mutex>

#include "Source/Saunter/KestoSaunterCategoryModel.h"
#include "Source/Saunter/KestoSaunterListModel.h"
#include "Source/Saunter/KestoSaunterListVCL.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoHome/Home/KestoHomePageVCL.h"
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RecordingRouter.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Each path is both the key its handler is set under and the key its requests are counted by, so
// the fixture and the tests must use the same constants.
constexpr const char* kTags = "/UrlBase/v2/guang/tags";
constexpr const char* kDeals = "/UrlBase/v2/guang/deals";
constexpr const char* kHotBanners = "/UrlBase/kesto/hotbanner.json";

// Answers a deals request for either default tag with 12 deals and no further page. The tag picks
// the number range: "nvzhuang" gets 101, 102 and so on, while a different or missing tag gets
// numbers from 201, so the two pages never share a deal. Picture heights vary with i % 4 (deal 1
// is 560, deal 4 is 480), which gives the waterfall cells of unequal height.
LoopbackReply dealsReply(const LoopbackRequest& request)
{
    const std::string tag = request.queryValue("tag_url").value_or("");
    const int base = tag == "nvzhuang" ? 100 : 200;
    return LoopbackReply::json(dealpages::page(12, false, [base](int i) {
        return dealpages::deal(base + i, "好物",
            "\"pic_width\":640,\"pic_height\":" + std::to_string(480 + 80 * (i % 4))
                + ",\"recommend_reason\":\"小编推荐\"");
    }));
}

// Sets up the three routes an opened screen asks for and the router that records what taps lead
// to. A test that wants other replies sets them before open(), or replaces a handler later to
// change only the requests that follow.
class KestoSaunterVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The handler reads the member at each request instead of copying it, so a test can assign
        // tags after SetUp and still have its own list served.
        server.handle(kTags, [this](const LoopbackRequest&) { return LoopbackReply::json(tags); });
        server.handle(kHotBanners, [](const LoopbackRequest&) {
            // Both banners carry the url_name of the first default tag, so page 0 has two to take.
            // Only the first has an image, and their banner types differ (10 and 8), which lets a
            // test tell which one was opened.
            return LoopbackReply::json(
                R"([{"id":31,"title":"暖冬专题","banner_type":10,"value":"1,2","url_name":"nvzhuang",)"
                R"("image_little_ios_url":"http://127.0.0.1:1/s.png"},)"
                R"({"id":32,"title":"第二个","banner_type":8,"url_name":"nvzhuang"}])");
        });
        server.handle(kDeals, dealsReply);
        router = RecordingRouter::install();
    }
    // Pushes the screen over a plain root, so there is something to pop back to, and returns once
    // the tags have been answered. Deals and hot banners may still be on their way then: a test
    // that needs them has to wait for them itself.
    std::shared_ptr<KestoSaunterVCL> open(std::shared_ptr<KestoBannerVo> banner = nullptr)
    {
        auto root = makeShared<ViewController>();
        auto nav = showNavigation(root);
        auto screen = KestoSaunterVCL::make();
        // The parameters go in before the push, so the banner's id and origin code are already
        // there when the pages are made from the tags.
        if (banner) screen->setParameters(Value::dictionary({{"bannerVo", Value(banner)}}));
        nav->pushViewController(screen, false);
        clock.advance(0.5);
        // Both conditions are needed: before the request goes out the model is not loading either,
        // so loading() alone could end the wait too early. EXPECT is used because ASSERT cannot
        // return from a function that has a result.
        EXPECT_TRUE(
            waitFor([&] { return server.requestCount(kTags) > 0 && !screen->saunterModel()->loading(); }));
        window->layoutIfNeeded();
        return screen;
    }
    // Finds a page by its tag's index among the pages now visible, and gives null when that page
    // is off screen or not made yet. Tests use the result unchecked only after pageLoaded() has
    // succeeded for the same index.
    std::shared_ptr<KestoSaunterListVCL> shownPage(KestoSaunterVCL& screen, int index)
    {
        for (const auto& page : screen.visiblePages())
            if (auto list = std::dynamic_pointer_cast<KestoSaunterListVCL>(page);
                list && list->index() == index)
                return list;
        return nullptr;
    }
    // Looks the page up again on every poll, since it may not exist at the first one. It needs at
    // least one deal to succeed, so it cannot be used for a tag whose reply is empty.
    bool pageLoaded(KestoSaunterVCL& screen, int index)
    {
        return waitFor([&] {
            auto page = shownPage(screen, index);
            return page && page->saunterModel() && !page->saunterModel()->deals().empty();
        });
    }

    std::string tags = R"([{"id":41,"category_name":"女装","url_name":"nvzhuang"},)"
                       R"({"id":42,"category_name":"居家","url_name":"jujia"}])";
    std::shared_ptr<RecordingRouter> router;
};

TEST_F(KestoSaunterVCLTest, AnEmptyTagListShowsTheTipAndLeavesHalfASecondLater)
{
    tags = "[]";
    auto screen = open();
    EXPECT_EQ(takeTipText(*window), KestoSaunterVCL::emptyText);
    // Makes sure the screen is still on the stack while the tip shows. Without this, the last
    // check would also pass for a screen that had left at once.
    ASSERT_TRUE(screen->navigationController());
    // The reply may have come in during the opening's clock steps or after them, so the
    // half second runs from a moment the test does not know: past it and the pop's
    // animation, the screen has gone.
    clock.advance(1.2);
    EXPECT_FALSE(screen->navigationController());
}

TEST_F(KestoSaunterVCLTest, ATagWithoutANameLeavesTheBarAsItWas)
{
    tags = R"([{"id":41,"category_name":null,"url_name":"nvzhuang"}])";
    auto screen = open();
    EXPECT_TRUE(screen->topBarItems().empty());
    EXPECT_TRUE(screen->items().empty());
    // No tip either: a list whose only tag lacks a name is not treated like the empty list, which
    // shows one and leaves.
    EXPECT_EQ(takeTipText(*window), "");
}

TEST_F(KestoSaunterVCLTest, PagesShowTheTagsHotBannerFirstAndOpenDealsInTheirPlace)
{
    auto banner = std::make_shared<KestoBannerVo>();
    // The two values are followed separately: 777 must come out as the opened deal's "cId", and 2
    // must reach the page as its origin code.
    banner->bannerId = Value(777);
    banner->dealDetailFrom = 2;
    // The hot banners and the tags are asked side by side and a page takes its banners when
    // its deals come: hold the deals until the banners are in, as on a quick network.
    auto dealsGate = std::make_shared<ReplyGate>();
    // The lambda owns a share of the gate, because the server may still hold the handler after the
    // test body's own pointer has gone.
    server.handle(kDeals, [dealsGate](const LoopbackRequest& request) {
        return dealsGate->hold([&] { return dealsReply(request); })(request);
    });
    // This returns even though the deals are held back, because open() waits for the tags alone.
    auto screen = open(banner);
    ASSERT_TRUE(waitFor([] {
        const Array* banners = KestoDataModelSingleton::sharedInstance().saunterBanners().array();
        return banners && !banners->empty();
    }));
    dealsGate->release();
    ASSERT_EQ(screen->topBarItems().size(), 2u);
    // The width is a quarter of the screen even with only two tags: a screen 375 wide gives items
    // of 93.75, not 187.5.
    EXPECT_DOUBLE_EQ(screen->horizontalScrollBar()->itemWidth(), screenBounds().size.width / 4);
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    EXPECT_EQ(page->dealDetailFrom(), 2);
    auto model = page->saunterModel();
    ASSERT_EQ(model->banners().size(), 2u);
    auto cells = page->waterfallView()->visibleWaterfallCells();
    ASSERT_GE(cells.size(), 3u);
    auto first = std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cells[0]);
    // The cell does not hold the banner itself but an activity made from it, with the banner's id
    // 31 as its activityId.
    EXPECT_EQ(std::dynamic_pointer_cast<KestoActivityVo>(first->object())->activityId.intValue(), 31);
    EXPECT_DOUBLE_EQ(
        first->frame().size.height, KestoTopicSaunterListCell::heightForObject(model->banners()[0], 0));
    keepRender("saunter-page", renderWindow(*window));
    // The first deal is the second view: "sortId" 2, and the banner's id as "cId".
    auto deal = std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cells[1]);
    EXPECT_TRUE(touch::tap(deal->maskButton()));
    ASSERT_EQ(router->dealPages.size(), 1u);
    EXPECT_EQ(router->dealPages[0]["sortId"].stringValue(), "2");
    EXPECT_EQ(router->dealPages[0]["cId"].stringValue(), "777");
    // The banner cell opens the converted banner with origin 17.
    EXPECT_TRUE(touch::tap(first->maskButton()));
    ASSERT_EQ(router->banners.size(), 1u);
    EXPECT_EQ(router->banners[0]->dealDetailFrom, 17);
    // The type 10 comes from the first hot banner's banner_type, so it has survived the conversion
    // to an activity and back.
    EXPECT_EQ(router->banners[0]->bannerType.intValue(), 10);
}

TEST_F(KestoSaunterVCLTest, BannersThatComeAfterThePagesDealsStillComeFirst)
{
    // The other order: the deals are in and drawn before the hot banners come.
    auto bannersGate = std::make_shared<ReplyGate>();
    server.handle(kHotBanners, [bannersGate](const LoopbackRequest& request) {
        return bannersGate->hold([] {
            return LoopbackReply::json(
                R"([{"id":31,"title":"暖冬专题","banner_type":10,"value":"1,2","url_name":"nvzhuang",)"
                R"("image_little_ios_url":"http://127.0.0.1:1/s.png"}])");
        })(request);
    });
    auto screen = open();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    // Proves the order this test is about: the deals are in and the page has taken no banners. If
    // the gate failed to hold, the test would stop here instead of passing for the wrong reason.
    ASSERT_TRUE(page->saunterModel()->banners().empty());
    bannersGate->release();
    ASSERT_TRUE(waitFor([&] { return !page->saunterModel()->banners().empty(); }));
    // The banner changes what the first cell shows, so the waterfall is laid out again before its
    // cells are read.
    window->layoutIfNeeded();
    auto cells = page->waterfallView()->visibleWaterfallCells();
    ASSERT_FALSE(cells.empty());
    auto first = std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cells[0]);
    ASSERT_TRUE(first);
    auto shown = std::dynamic_pointer_cast<KestoActivityVo>(first->object());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->activityId.intValue(), 31);
}

TEST_F(KestoSaunterVCLTest, ADealTappedAfterTheSecondPageCountsThePagesBeforeIt)
{
    // Each page its own deals, and another page after it.
    server.handle(kDeals, [](const LoopbackRequest& request) {
        // Page 1 gives deals from 101 and page 2 from 201, so no deal comes twice. The reply
        // always promises a further page, so the screen has a reason to ask for the second.
        const int base = 100 * std::stoi(request.queryValue("page").value_or("1"));
        return LoopbackReply::json(dealpages::page(20, true, [base](int i) {
            return dealpages::deal(base + i, "好物", "\"pic_width\":640,\"pic_height\":640");
        }));
    });
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = Value(777);
    banner->dealDetailFrom = 2;
    auto screen = open(banner);
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    auto model = page->saunterModel();
    const size_t before = server.requestCount(kDeals);
    // A finger drags the waterfall up until the second page is asked for.
    auto fall = page->waterfallView();
    // Stops at the first new request, or after 30 drags if none comes. The origin of the bounds
    // moves with the scroll offset, so the start point is worked out again each time: at offset
    // 300 with a height of 600 it is 300 + 480 = 780. The second of clock time after each drag
    // lets the scrolling run out.
    for (int i = 0; i < 30 && server.requestCount(kDeals) == before; ++i) {
        const Rect b = fall->bounds();
        const Point from {b.midX(), b.origin.y + b.size.height * 0.8};
        ASSERT_TRUE(touch::drag(*fall, from, {from.x, from.y - 300}, [&](double s) { clock.advance(s); }));
        clock.advance(1);
    }
    // 40 is the 20 deals of page 1 plus the 20 of page 2: the new page is added to the list and
    // does not replace it.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kDeals) > before && model->deals().size() == 40u; }));
    EXPECT_EQ(model->pageNumber(), 2);
    clock.advance(0.1);
    // Back at the top, where the first row after the banner is drawn.
    fall->setContentOffset({0, 0});
    window->layoutIfNeeded();
    // A deal of the first row after the banner, with page 2 the current one.
    std::shared_ptr<KestoTopicSaunterListCell> first;
    for (const auto& cell : page->waterfallView()->visibleWaterfallCells())
        if (cell->index() == 1) first = std::dynamic_pointer_cast<KestoTopicSaunterListCell>(cell);
    ASSERT_TRUE(first);
    auto mask = first->maskButton();
    // The button lies inside scrolled content, so its frame is converted to window coordinates
    // before the tap is sent to the window at its middle.
    const Rect frame = mask->convertRectToView(mask->bounds(), window.get());
    window->sendTap({frame.midX(), frame.midY()});
    ASSERT_EQ(router->dealPages.size(), 1u);
    // Its place in the waterfall, shifted by the one page of 20 before the current one.
    ASSERT_GT(mask->tag(), 0);
    // With a tag of 1 this gives 1 + 20 + 1 = 22, where the same place gives 2 while page 1 is the
    // current one.
    EXPECT_EQ(router->dealPages[0]["sortId"].stringValue(), std::to_string(mask->tag() + 20 + 1));
}

TEST_F(KestoSaunterVCLTest, ADragEndingWithoutDecelerationWritesExposureLinesWhenSwitchedOn)
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    // Both positions of the switch go through the same steps, so the switch alone accounts for the
    // difference.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The logs belong to a shared singleton and outlive the screen. Both are emptied on each
        // pass, so that lines from earlier work cannot be mistaken for this pass's.
        data.setSaveDealLogs(Value(makeArray()));
        data.setUploadingDealLogs(Value(makeArray()));
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->baoguangSwitch = on;
        data.setConfigBVO(config);
        auto screen = open();
        ASSERT_TRUE(pageLoaded(*screen, 0));
        auto page = shownPage(*screen, 0);
        auto& waterfall = *page->waterfallView();
        // The page is called directly as the scroll view's delegate, without touches, which lets
        // the test choose the deceleration flag itself.
        page->scrollViewWillBeginDragging(waterfall);
        page->scrollViewDidEndDragging(waterfall, true); // decelerating: nothing yet
        page->scrollViewDidEndDragging(waterfall, false);
        if (on) {
            // The banner cell adds no line; the first deal is 101 at place 1. The lines are
            // written one by one on another thread, in the order the cells are visible.
            const auto logged = [&](const char* line) {
                // The lock is held for one lookup and released between polls, so the writing
                // thread can go on adding lines while the test waits.
                std::lock_guard lock(KestoDataModelSingleton::dealLogsMutex());
                return data.saveDealLogs().arrayPtr()->containsObject(Value(line));
            };
            EXPECT_TRUE(waitFor([&] { return logged("101,1,nvzhuang") && logged("102,2,nvzhuang"); }));
        } else {
            // With the switch off, neither the page's own list nor the shared one gets a line.
            EXPECT_TRUE(page->saunterModel()->dealLogs().empty());
            EXPECT_EQ(data.saveDealLogs().count(), 0u);
        }
        screen->navigationController()->popViewControllerAnimated(false);
    }
}

TEST_F(KestoSaunterVCLTest, TheNextPageIsAskedWithinAThousandPointsOfTheEndAndNotBefore)
{
    // Collects the "page" value of each deals request in the order received, so a comparison
    // catches a repeated, skipped or early page and not just a wrong count.
    const auto pagesAsked = [this] {
        std::vector<std::string> pages;
        for (const auto& request : server.requests())
            if (request.path == kDeals) pages.push_back(request.queryValue("page").value_or(""));
        return pages;
    };
    server.handle(kDeals, [](const LoopbackRequest& request) {
        const std::string number = request.queryValue("page").value_or("");
        const int base = number == "1" ? 100 : 200;
        // Only page 1 announces a further page. Page 2 is therefore the last, and being near the
        // end again cannot bring a third request into the expected list.
        return LoopbackReply::json(dealpages::page(20, number == "1", [base](int i) {
            return dealpages::deal(base + i, "好物", "\"pic_width\":640,\"pic_height\":640");
        }));
    });
    auto screen = open();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    auto& waterfall = *page->waterfallView();
    window->layoutIfNeeded();
    ASSERT_TRUE(waterfall.footerView());
    const double footer = waterfall.footerView()->frame().origin.y;
    // On a shorter page, offset 0 would already lie within the distance and page 2 would be due at
    // once, leaving no "not yet" to test.
    ASSERT_GT(footer, KestoSaunterListVCL::loadAheadDistance) << "a page taller than the distance";
    ASSERT_EQ(pagesAsked(), std::vector<std::string> {"1"});
    // Farther than the distance, down to one point short of it: not yet; the decision is
    // taken as the offset moves.
    const double distance = KestoSaunterListVCL::loadAheadDistance;
    // With a footer at 3000 and a distance of 1000, the steps are 3000, 2000 and 1001 points away,
    // which are the offsets 0, 1000 and 1999. The offset set after the loop is then 2002, only 998
    // away, and starts the load.
    for (const double away : {footer, (footer + distance) / 2, distance + 1}) {
        waterfall.setContentOffset({0, footer - away}, false);
        EXPECT_FALSE(page->saunterModel()->loading()) << away;
    }
    waterfall.setContentOffset({0, footer - distance + 2}, false);
    EXPECT_TRUE(page->saunterModel()->loading());
    ASSERT_TRUE(waitFor([&] { return page->saunterModel()->deals().size() == 40; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> {"1", "2"}));
}

TEST_F(KestoSaunterVCLTest, ATagShownAgainComesBackWithoutARequest)
{
    auto screen = open();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    // Calls the bar's delegate method directly, as a tap on the second title would. The clock step
    // after it gives the slide time to finish.
    screen->didSelectItemAtIndex(1);
    clock.advance(1);
    ASSERT_TRUE(pageLoaded(*screen, 1));
    const size_t asked = server.requestCount(kDeals);
    screen->didSelectItemAtIndex(0);
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return shownPage(*screen, 0) != nullptr; }));
    window->layoutIfNeeded();
    EXPECT_EQ(server.requestCount(kDeals), asked);
    // The 12 deals are those of the first visit: they were neither dropped when the tag was left
    // nor added a second time on return.
    EXPECT_EQ(shownPage(*screen, 0)->saunterModel()->deals().size(), 12u);
}

TEST_F(KestoSaunterVCLTest, AnIdentityChangeReloadsBannersAndTagsAndActivationTheBannersOnly)
{
    auto screen = open();
    // open() does not wait for the hot banners. Their first load has to end before the counts are
    // taken, or it could be mistaken for the one that activation causes.
    ASSERT_TRUE(waitFor([&] { return !screen->saunterModel()->bannersLoading(); }));
    auto counts = [&] { return std::pair {server.requestCount(kHotBanners), server.requestCount(kTags)}; };
    const auto before = counts();
    NotificationCenter::defaultCenter().postNotificationName(ApplicationDidBecomeActiveNotification);
    // Waits until the banners have finished loading before the next notification is posted, so
    // that each event's load is counted on its own.
    ASSERT_TRUE(waitFor(
        [&] { return counts().first == before.first + 1 && !screen->saunterModel()->bannersLoading(); }));
    NotificationCenter::defaultCenter().postNotificationName(KestoPersonalIdentityDidChangeNotification);
    // The banners and the tags are asked side by side: either may be answered first.
    ASSERT_TRUE(waitFor([&] {
        return counts().first >= before.first + 2 && counts().second >= before.second + 1
            && !screen->saunterModel()->loading() && !screen->saunterModel()->bannersLoading();
    }));
    // The wait above accepts more requests than expected; this comparison does not. From counts of
    // 1 and 1 it wants 3 and 2: activation adds one banners request, the identity change adds one
    // of each.
    EXPECT_EQ(counts(), std::pair(before.first + 2, before.second + 1));
    EXPECT_EQ(screen->selectedIndex(), 0);
}

TEST_F(KestoSaunterVCLTest, TheContainersRefreshNeedsAStoredIdentity)
{
    // With no tags the refresh has everything to load, so a tags request shows plainly whether it
    // ran. The test's own pointer keeps the screen alive even once the empty list has made it
    // leave.
    tags = "[]";
    auto screen = open();
    const size_t asked = server.requestCount(kTags);
    screen->reloadSaunterData();
    clock.advance(0.1);
    EXPECT_EQ(server.requestCount(kTags), asked);
    // The stored identity is the only thing that changes between the two calls, so the request
    // that follows is due to it.
    KestoConfigManage().saveUserIdentity(std::string("1"));
    screen->reloadSaunterData();
    EXPECT_TRUE(waitFor([&] { return server.requestCount(kTags) > asked; }));
}

} // namespace

namespace {

// A finger pulling the page's waterfall down from the middle of the screen.
Point pullDown(Window& window, VirtualClockScope& clock, ScrollView& scrollView, double to)
{
    clock.advance(1);
    Point finger {187, 300};
    window.sendTouch(TouchPhase::Began, finger);
    // Pulling past the top makes the offset negative, so the loop runs until it has come down to
    // the given value, or for at most 2000 steps. Each step moves the finger 2 points in 0.02
    // seconds, a steady 100 points a second.
    for (int i = 0; i < 2000 && scrollView.contentOffset().y > to; ++i) {
        finger.y += 2;
        clock.advance(0.02);
        window.sendTouch(TouchPhase::Moved, finger);
    }
    // The finger rests before the caller lifts it, so the release is not a fling. It is still down
    // on return: the caller must send Ended at the returned point.
    clock.advance(0.5);
    return finger;
}

TEST_F(KestoSaunterVCLTest, APullOnTheWaterfallRefreshesPageOneAndCloses)
{
    auto screen = open();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    auto& waterfall = *page->waterfallView();
    auto header = page->refreshHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->superview().get(), &waterfall) << "the lists' header, on the waterfall";
    EXPECT_EQ(header->state(), RefreshTableNormal);
    // With the number left at 1, a refresh that merely kept the current page would also ask for
    // "1" and the check below would prove nothing.
    page->saunterModel()->setPageNumber(3); // as after two more pages
    const std::size_t asked = server.requestCount(kDeals);

    // Not far enough: nothing.
    Point finger = pullDown(*window, clock, waterfall, -40);
    window->sendTouch(TouchPhase::Ended, finger);
    clock.advance(1);
    EXPECT_EQ(server.requestCount(kDeals), asked);
    EXPECT_EQ(header->state(), RefreshTableNormal);

    // The header is Pulling while the finger is still down past the limit, and turns to Loading
    // only when the finger lifts.
    finger = pullDown(*window, clock, waterfall, -90);
    EXPECT_EQ(header->state(), RefreshTablePulling);
    window->sendTouch(TouchPhase::Ended, finger);
    EXPECT_EQ(header->state(), RefreshTableLoading);
    ASSERT_TRUE(waitFor([&] { return server.requestCount(kDeals) > asked && !page->saunterModel()->loading(); }));
    EXPECT_EQ(server.lastRequest()->queryValue("page"), "1");
    EXPECT_EQ(page->saunterModel()->deals().size(), 12u) << "page 1 in place of the old list";
    EXPECT_EQ(header->state(), RefreshTableFinished);
    EXPECT_EQ(header->finishMessage(), "刷新成功!");
    // The success message stays for a while before the header closes. Once it has, the top inset
    // that kept the header in view must be gone and the list back at its start.
    clock.advance(1.5);
    EXPECT_EQ(header->state(), RefreshTableNormal);
    EXPECT_DOUBLE_EQ(waterfall.contentInset().top, 0);
    EXPECT_DOUBLE_EQ(waterfall.contentOffset().y, 0);
}

TEST_F(KestoSaunterVCLTest, AFailedPullClosesTheHeader)
{
    auto screen = open();
    ASSERT_TRUE(pageLoaded(*screen, 0));
    auto page = shownPage(*screen, 0);
    auto& waterfall = *page->waterfallView();
    // Replaced only after page 0 has loaded, so the first deals are real and the pull alone meets
    // the failure.
    server.handle(kDeals, [](const LoopbackRequest&) { return LoopbackReply::json("{}", 500); });
    const Point finger = pullDown(*window, clock, waterfall, -90);
    window->sendTouch(TouchPhase::Ended, finger);
    // Without this check, a header that never opened would also be Normal at the end and pass as
    // one that had closed.
    ASSERT_EQ(page->refreshHeaderView()->state(), RefreshTableLoading);
    ASSERT_TRUE(waitFor([&] { return !page->saunterModel()->loading(); }));
    clock.advance(1.5);
    EXPECT_EQ(page->refreshHeaderView()->state(), RefreshTableNormal);
    EXPECT_DOUBLE_EQ(waterfall.contentInset().top, 0);
    EXPECT_FALSE(page->saunterModel()->deals().empty()) << "the shown deals stay";
}

} // namespace
