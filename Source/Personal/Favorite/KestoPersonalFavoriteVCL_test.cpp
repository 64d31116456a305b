// The favourite deals list against the loopback user-data host, on the virtual clock: its
// first page waits for the user's pending deal changes, a removal fades the row, and the
// last removal shows the empty tip whose button goes home.
#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Favorite/KestoPersonalFavoriteDealModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

class FavoriteDealListTest : public LoopbackScreenTest {
protected:
    // User 42 is in place before the favourite model is reloaded, and the host's handler is set
    // before a test opens the screen.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoPersonalFavoriteVCL::registerClass();
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        model.setUser(user);
        model.reloadFavoriteModel();
        // Three kinds of request share this path: a POST sends a change and gets status 201, a GET
        // with resultMode "ids" gets the bare ids, and any other GET gets the page with deals 1
        // and 2. The order of the checks matters, since the page is what remains.
        server.handle("/CheckInApiHost/cn/favorites", [](const LoopbackRequest& r) {
            if (r.method == "POST") return LoopbackReply::json(R"({"status": 201})");
            if (r.queryValue("resultMode") == "ids") return LoopbackReply::json(R"({"deals": [1, 2]})");
            return LoopbackReply::json(
                R"({"deals": [{"id": 1, "title": "加厚珊瑚绒毯子 双人款", "price": 3990,
                "list_price": 12900, "sold_count": 300}, {"id": 2, "title": "不锈钢保温杯 500毫升",
                "price": 1990, "list_price": 5900}], "has_next": false})");
        });
    }
    // Window and screen go before the drain, so their last queued work runs while the base class's
    // set-up still stands.
    void TearDown() override
    {
        window.reset();
        screen.reset();
        platform::RunLoop::main().runPending();
        LoopbackScreenTest::TearDown();
    }
    // Makes the list the root of its navigation. A failed ASSERT in here ends only this helper,
    // not the test that called it.
    void open()
    {
        screen = std::dynamic_pointer_cast<KestoPersonalFavoriteVCL>(
            platform::Storyboard::storyboardWithName(KestoPersonalFavoriteVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoPersonalFavoriteVCL::identifier));
        ASSERT_TRUE(screen);
        showNavigation(screen);
    }
    // Counts page loads alone: the method check leaves out the POSTed changes and the resultMode
    // check leaves out the id queries.
    std::size_t pageRequests() const
    {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.method == "GET" && r.path == "/CheckInApiHost/cn/favorites"
                && r.queryValue("resultMode") != "ids";
        return n;
    }
    std::shared_ptr<KestoPersonalFavoriteVCL> screen;
};

TEST_F(FavoriteDealListTest, TheFirstPageWaitsForThePendingDealChangesAndTheLastRemovalShowsTheWayHome)
{
    VirtualClockScope clock;
    // Deal 3 is added before the screen opens, so there is a pending change for the first page to
    // wait for.
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 3;
    KestoDataModelSingleton::sharedInstance().currentFavoriteModel()->addFavoriteDeal(deal);
    open();
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/CheckInApiHost/cn/favorites") >= 1; }));
    // The replies arrive through the real loopback connection while the virtual clock stands
    // still. The deal changes can therefore be finished and the page still not requested, which is
    // what the next check relies on.
    ASSERT_TRUE(waitFor([&] {
        return KestoDataModelSingleton::sharedInstance().currentFavoriteModel()->dealFinishCount() == 2;
    }));
    EXPECT_EQ(pageRequests(), 0u) << "the page waits for the first check, a second later";
    // One virtual second lets the waiting check run, and only then is the page requested.
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return screen->favoriteModel()->deals().size() == 2; }));
    EXPECT_EQ(server.requests().front().method, "POST") << "the change went before the page";
    window->layoutIfNeeded();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 2);
    // The reply gives deal 1 a sold_count of 300, yet the deal in the list must hold -1.
    EXPECT_EQ(screen->favoriteModel()->deals()[0]->soldCount, -1);
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("favorite-deals", image);

    // Removed elsewhere: the row goes; an addition elsewhere leaves the list alone.
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Deal 5 is in the stored ids and so counts as added, although the list doesn't hold it; the
    // two rows stay. Deal 1, first in the list, is missing from them and counts as removed.
    model.setFavoriteDealIds(platform::makeArray({Value(2), Value(5)}));
    auto other = std::make_shared<KestoDealVo>();
    other->dealId = 5;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(
        KestoFavoriteDealDidChangeNotification, nullptr, Value::dictionary({{"deal", Value(other)}}));
    EXPECT_EQ(screen->favoriteModel()->items().size(), 2u);
    // The deal is taken out of the list before the notification, so the test still holds it after
    // its row has gone.
    auto first = screen->favoriteModel()->deals()[0];
    center.postNotificationName(
        KestoFavoriteDealDidChangeNotification, nullptr, Value::dictionary({{"deal", Value(first)}}));
    EXPECT_EQ(screen->favoriteModel()->items().size(), 1u);
    // With the stored ids emptied, deal 2 counts as removed too, and the list reaches its empty
    // state.
    model.setFavoriteDealIds(platform::makeArray());
    auto second = screen->favoriteModel()->deals()[0];
    center.postNotificationName(
        KestoFavoriteDealDidChangeNotification, nullptr, Value::dictionary({{"deal", Value(second)}}));
    EXPECT_TRUE(screen->favoriteModel()->items().empty());
    // The items are gone at once, but the row's fade needs the clock. After it the main loop is
    // drained and the window laid out, so the tip is in its place for both the picture and the
    // tap.
    clock.advance(0.3);
    platform::RunLoop::main().runPending();
    window->layoutIfNeeded();
    auto empty = platform::renderWindow(*window, 2);
    ASSERT_TRUE(empty);
    keepRender("favorite-deals-empty", empty);

    bool home = false;
    auto observer = std::make_shared<int>(0);
    // The callback writes to a local by reference, so it is only valid while this test's scope
    // lasts.
    center.addObserver(observer, KestoAppHandlerSelfWillGoHomeNotification, nullptr,
        [&](const platform::Notification&) { home = true; });
    // 去逛逛 on the empty tip, touched where it is drawn.
    auto tip = std::dynamic_pointer_cast<KestoScreenTipBaseView>(screen->view()->viewWithTag(kKestoNewPageTipTag));
    ASSERT_TRUE(tip && tip->centerButton());
    EXPECT_EQ(tip->centerButton()->titleForState(platform::ControlStateNormal).value_or(""), "去逛逛");
    EXPECT_TRUE(touch::tap(tip->centerButton()));
    // Checked right after the tap with no wait or clock step, so the button has to post its
    // notification within the tap itself.
    EXPECT_TRUE(home);
}

// Builds the navigation by hand instead of using open(), because the list must lie on top of
// another screen for going back to lead anywhere.
TEST_F(FavoriteDealListTest, OpenedAloneTheListGoesBackWithItsBarsBackButton)
{
    VirtualClockScope clock;
    auto root = platform::makeShared<platform::ViewController>();
    auto navigation = showNavigation(root);
    screen = std::dynamic_pointer_cast<KestoPersonalFavoriteVCL>(
        platform::Storyboard::storyboardWithName(KestoPersonalFavoriteVCL::storyboardName)
            ->instantiateViewControllerWithIdentifier(KestoPersonalFavoriteVCL::identifier));
    ASSERT_TRUE(screen);
    navigation->pushViewController(screen, false);
    // No change is pending here, but the first page still gets its virtual second before the wait
    // begins.
    clock.advance(1);
    ASSERT_TRUE(waitFor([&] { return screen->favoriteModel()->deals().size() == 2; }));
    window->layoutIfNeeded();
    auto bar = screen->qkNavigatorView();
    // viewDidLoad hides the bar only when isPage() holds, so a list pushed by itself must keep it.
    ASSERT_TRUE(bar && !bar->isHidden()) << "alone, not a page of the two-tab screen";
    // The back arrow at the bar's left, touched where it is drawn.
    EXPECT_TRUE(touch::tap(*bar, {23, bar->bounds().size.height / 2}));
    // The second gives the way back time to finish before the top screen is compared with the
    // root.
    clock.advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

} // namespace
