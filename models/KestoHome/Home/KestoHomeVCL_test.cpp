// The home screen against a real HTTP server on the virtual clock: the head rows and the
// loading row before any reply, the identity gate, the rule on becoming active, the double
// tap's refresh, and the tab rendered.
#include "models/KestoHome/Home/KestoHomeVCL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoGuaranteeView.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "models/KestoHome/Home/KestoHomeTopVCL.h"
#include "models/KestoHome/Home/KestoPromotionButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "models/KestoHome/Home/KestoHomeZao9Wan8VCL.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

// Allows each channel to be off by 2, for rounding in the renderer. For 0xE63955 that accepts red
// 228 to 232, green 55 to 59 and blue 83 to 87.
template <typename Pixel> bool near(const Pixel& pixel, std::uint32_t rgb)
{
    auto close = [](int a, int b) { return a - b <= 2 && b - a <= 2; };
    return close(pixel.r, int(rgb >> 16 & 0xFF)) && close(pixel.g, int(rgb >> 8 & 0xFF))
        && close(pixel.b, int(rgb & 0xFF));
}

// Runs the real screen against a local server whose deals reply can be held back. While open is
// false a test can look at the screen with page 1 still on its way; setting it lets the reply
// through.
class KestoHomeVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.handle("/UrlBase/v4/deals", [this](const LoopbackRequest& request) {
            // Counted before the hold, so a test can tell that the request has arrived although no
            // reply has gone out.
            ++asked;
            // Held until the test lets the page go (at most 10 s of real time).
            for (int i = 0; i < 2000 && !open; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // A request without a page parameter is answered as page 1. Each reply carries twenty
            // deals, the 20 in the row counts below.
            return LoopbackReply::json(dealpages::twenty(std::stoi(request.queryValue("page").value_or("1"))));
        });
        // The other requests of the screen and its bar and egg, answered with nothing to show.
        for (const char* path : {"/UrlBase/kesto/bannerv2.json", "/UrlBase/kesto/salebanner.json",
                 "/UrlBase/hitegg/geteggconfig.json", "/UrlBase/dressroom/banner"})
            server.reply(path, LoopbackReply::json("[]"));
        // Builds a JSON array of seven slots with homekey 1 to 7; the comma goes before each slot
        // but the first. These slots give the head its two slot rows.
        std::string slots = "[";
        for (int key = 1; key <= 7; ++key)
            slots += (key > 1 ? "," : "") + std::string(R"({"title":"位)") + std::to_string(key)
                + R"(","homekey":)" + std::to_string(key) + "}";
        // Saved before a screen is made, so the first build of the rows already finds the slots.
        KestoConfigManage().saveOperationModel(jsonDecode(slots + "]"));
        // Registers the factories that showHome() needs to instantiate the screen by name.
        KestoHomeVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(KestoForwardController::make());
    }
    void TearDown() override
    {
        // Releases a handler still waiting in its loop before the base tears down; otherwise it
        // could sleep on until its ten seconds are over.
        open = true;
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    void showHome()
    {
        screen = std::dynamic_pointer_cast<KestoHomeVCL>(
            Storyboard::storyboardWithName(KestoHomeVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoHomeVCL::identifier));
        ASSERT_TRUE(screen);
        showNavigation<QKUINavigationController>(screen);
        // Forces the layout now, so the frames the tests read are final.
        window->layoutIfNeeded();
    }
    std::size_t dealRequests() const { return server.requestCount("/UrlBase/v4/deals"); }
    // Until the model holds the deals of a page and no page is on its way.
    bool pageTaken()
    {
        // Both halves are needed. An empty request list is also true before anything was asked,
        // and deals may be left from an earlier page while a reload is still out.
        return waitUntil([&] {
            return !screen->homeModel()->deals().empty()
                && screen->homeModel()->dealService()->requestArray().empty();
        });
    }
    std::optional<std::string> lastPage() const
    {
        // Walks the requests from the newest back and returns the page asked for last, or nothing
        // if no deals were requested.
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == "/UrlBase/v4/deals") return it->queryValue("page");
        return std::nullopt;
    }
    int rows() { return screen->tableView()->numberOfRowsInSection(0); }
    // Posts with a null object, so a hearer has to look up the new state itself.
    void post(const char* name) { NotificationCenter::defaultCenter().postNotificationName(name, nullptr); }

    // Both are shared between the test and the server's handler, hence atomic.
    std::atomic<bool> open {false};
    std::atomic<int> asked {0};
    std::shared_ptr<KestoHomeVCL> screen;
};

// open stays false through the first half, so everything checked there is the screen with page 1
// still unanswered.
TEST_F(KestoHomeVCLTest, HeadRowsAndALoadingRowShowBeforeTheFirstPage)
{
    KestoDataModelSingleton::sharedInstance().setUserType(0);
    showHome();
    // A user of type 0 goes on with the empty identity.
    EXPECT_EQ(KestoConfigManage().getUserIdentity(), std::optional<std::string>(""));
    // Waits for the request to reach the server; the reply is held, so the rows checked next
    // cannot include a deal.
    ASSERT_TRUE(waitUntil([&] { return asked > 0; }));
    const auto& items = screen->homeModel()->items();
    ASSERT_EQ(items.size(), 7u) << "banner, category, line, two slot rows, line, loading";
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoBannerItem>(items.front()));
    auto loading = std::dynamic_pointer_cast<KestoLoadMoreItem>(items.back());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->text, std::optional<std::string>("努力加载中..."));
    EXPECT_EQ(rows(), 7);

    // The top bar over the list, the strip under it.
    ASSERT_TRUE(screen->homeTopVCL());
    // The bar covers y 20 to 64, and the strip's band starts at that 64.
    EXPECT_EQ(screen->homeTopVCL()->view()->frame(), Rect::make(0, 20, 375, 44));
    ASSERT_TRUE(screen->homeZao9Wan8VCL());
    EXPECT_EQ(screen->homeZao9Wan8VCL()->view()->frame().origin.y, 64);
    EXPECT_EQ(screen->homeZao9Wan8VCL()->view()->frame().size.height, 25);
    EXPECT_EQ(screen->tableView()->backgroundColor(), Color::fromRGB(0xF8F8F8));

    window->layoutIfNeeded();
    // Rendered at scale 2, so a point is multiplied by 2 to find its pixel: point (70, 22) is
    // pixel (140, 44).
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    // Four points below the last row, where only the table's background shows. The assertion under
    // it keeps the sample inside the window, clear of its foot.
    const double below
        = screen->tableView()->frame().origin.y + screen->tableView()->contentSize().height + 4;
    ASSERT_LT(below, 660);
    EXPECT_TRUE(near(picture->pixel(200 * 2, int(below * 2)), 0xF8F8F8))
        << "the table's own grey under the rows";
    // At x 70 the sample lies left of the sale button, which starts at (375 - 135) / 2 = 120, and
    // at y 22 it is just inside the bar.
    EXPECT_TRUE(near(picture->pixel(70 * 2, 22 * 2), 0xE63955)) << "the top bar";

    // Lets the held reply go; from here on the first page arrives.
    open = true;
    ASSERT_TRUE(pageTaken());
    // The six rows before the loading row stay, twenty deals follow and one row closes the list:
    // 27.
    EXPECT_EQ(rows(), 6 + 20 + 1);
    EXPECT_FALSE(screen->safeView()->isHidden());
    EXPECT_FALSE(screen->homeModel()->loading());
    // The rows have changed since the last layout, so the picture to keep needs a new one.
    window->layoutIfNeeded();
    keepRender("home-tab-375x667", renderWindow(*window, 2));
}

TEST_F(KestoHomeVCLTest, TheFloatingControlsLieWhereTheirNumbersPutThemAndInTheirOrder)
{
    // Opened before the screen is shown, so the first page is answered without a hold.
    open = true;
    KestoDataModelSingleton::sharedInstance().setUserType(0);
    showHome();
    ASSERT_TRUE(pageTaken());
    window->layoutIfNeeded();
    // Expected places are worked out from the view's real size. In a view of 375 by 667 the chip's
    // origin is 375 - 31 - 15 = 329 and 667 - 73 - 12 = 582.
    const auto size = screen->view()->bounds().size;
    auto bar = screen->safeView();
    auto egg = screen->eggView();
    ASSERT_TRUE(bar && egg);
    // The buttons are 32 wide in a chip of 31, so centring puts them at (31 - 32) / 2 = -0.5. For
    // the egg both sizes are set to zero, which leaves its origin as the only thing compared.
    const struct {
        const char* what;
        Rect frame, expected;
    } frames[] = {
        {"the guarantee chip, 15 from the right and 12 from the foot", bar->frame(),
            Rect::make(size.width - 31 - 15, size.height - 73 - 12, 31, 73)},
        {"its guarantee button", bar->guaranteeButton()->frame(), Rect::make(-0.5, 5.25, 32, 32)},
        {"its switch button", bar->switchButton()->frame(), Rect::make(-0.5, 37.75, 32, 32)},
        {"the egg's origin", Rect {egg->frame().origin, {}}, Rect::make(50, 240, 0, 0)},
    };
    for (const auto& f : frames)
        EXPECT_EQ(f.frame, f.expected) << f.what;
    // The egg was added over the list and the chip; the top bar and the strip over the egg.
    const auto& views = screen->view()->subviews();
    // Gives a view's index among its siblings; a higher index is drawn in front.
    const auto at = [&](const platform::View* view) {
        return std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == view; })
            - views.begin();
    };
    EXPECT_LT(at(screen->tableView().get()), at(bar.get()));
    EXPECT_LT(at(bar.get()), at(egg.get()));
    EXPECT_LT(at(egg.get()), at(screen->homeTopVCL()->view().get()));
    EXPECT_TRUE(screen->switchButton()->isHidden()) << "the home switches through the chip only";
}

// The top bar and the strip at every screen width: the bar 44 high under the status bar with
// the sale button centred over the centred logo, the strip's 25-point band right under it, its
// strip parked above the band and its bubble filling the strip, the bar in front of the band.
TEST_F(KestoHomeVCLTest, TheTopBarAndTheStripLieWhereTheirNumbersPutThem)
{
    open = true;
    KestoDataModelSingleton::sharedInstance().setUserType(0);
    const std::pair<double, double> screens[] = {{320, 568}, {375, 667}, {414, 736}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(width);
        // The size is set before showHome(), so the new screen is laid out for this width.
        platform::screen().width = width;
        platform::screen().height = height;
        showHome();
        ASSERT_TRUE(pageTaken());
        window->layoutIfNeeded();
        const double W = width;
        auto bar = screen->homeTopVCL();
        auto strip = screen->homeZao9Wan8VCL();
        ASSERT_TRUE(bar && strip && bar->promotionButton() && bar->quillaImageView() && bar->signButton());
        // The logo's own y and size go into its expected frame, so that entry tests the horizontal
        // centring alone.
        const auto logo = bar->quillaImageView()->frame();
        const auto sign = bar->signButton();
        // The sale button's x is 92.5 at width 320, 120 at 375 and 139.5 at 414. The band starts
        // at 20 + 44 = 64, and the parked strip lies its own height, 25, above it.
        const struct {
            const char* what;
            Rect frame, expected;
        } frames[] = {
            {"the bar", bar->view()->frame(), Rect::make(0, 20, W, 44)},
            {"the sale button, centred", bar->promotionButton()->frame(), Rect::make((W - 135) / 2, 0, 135, 44)},
            {"the logo, centred", logo, Rect::make((W - logo.size.width) / 2, logo.origin.y, logo.size.width,
                                            logo.size.height)},
            {"the strip's band", strip->view()->frame(), Rect::make(0, 64, W, 25)},
            {"the strip, parked above the band", strip->zao9View()->frame(), Rect::make(0, -25, W, 25)},
            {"the bubble, over the whole strip", strip->zaoBGImageView()->frame(), Rect::make(0, 0, W, 25)},
        };
        for (const auto& f : frames)
            EXPECT_EQ(f.frame, f.expected) << f.what;
        EXPECT_LE(logo.maxY(), 44) << "the logo inside the bar";
        EXPECT_LE(sign->frame().maxX(), W) << "the check-in button inside the bar";
        EXPECT_LE(sign->titleLabel()->frame().maxY(), sign->bounds().size.height) << "both title lines inside it";
        const auto& views = screen->view()->subviews();
        const auto at = [&](const platform::View* view) {
            return std::find_if(views.begin(), views.end(), [&](const auto& v) { return v.get() == view; })
                - views.begin();
        };
        EXPECT_LT(at(strip->view().get()), at(bar->view().get())) << "the bar in front of the band";
        // Screen and window are dropped so that the next width starts from a fresh pair.
        screen.reset();
        window.reset();
    }
}

TEST_F(KestoHomeVCLTest, OtherUsersWaitForAnIdentity)
{
    open = true;
    // Type 1, unlike type 0 in the tests above, does not go on with an empty identity, so the
    // screen has to wait for one.
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    showHome();
    // Runs what is already queued, so the empty request list means that nothing was asked and not
    // that the loop had yet to turn.
    RunLoop::main().runPending();
    EXPECT_TRUE(screen->homeModel()->dealService()->requestArray().empty()) << "nothing asked";
    // The head rows are held back as well, not just the deals.
    EXPECT_TRUE(screen->homeModel()->items().empty());
    // No identity is an empty optional here, distinct from the empty string stored for a user of
    // type 0.
    EXPECT_FALSE(KestoConfigManage().getUserIdentity());

    // Saved before the post, because the notification carries no value and the identity has to be
    // in the store when it is heard.
    KestoConfigManage().saveUserIdentity(std::string("6"));
    post(KestoPersonalIdentityDidChangeNotification);
    ASSERT_TRUE(pageTaken());
    EXPECT_EQ(lastPage(), "1");
    // Looks at the newest deals request only, to see that the chosen identity went out with it.
    const auto all = server.requests();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->path == "/UrlBase/v4/deals") {
            EXPECT_EQ(it->queryValue("user_role"), "6");
            break;
        }
}

TEST_F(KestoHomeVCLTest, WhatIsPostedBeforeTheViewLoadsIsHeard)
{
    open = true;
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    // Made through the storyboard but not put into a window, so its view is not loaded.
    screen = std::dynamic_pointer_cast<KestoHomeVCL>(
        Storyboard::storyboardWithName(KestoHomeVCL::storyboardName)
            ->instantiateViewControllerWithIdentifier(KestoHomeVCL::identifier));
    ASSERT_TRUE(screen);
    // Guards the premise of the test: with a loaded view, the check below would prove nothing
    // about early notifications.
    ASSERT_FALSE(screen->isViewLoaded());
    // The identity is chosen while the home screen is made but not yet shown.
    KestoConfigManage().saveUserIdentity(std::string("4"));
    post(KestoPersonalIdentityDidChangeNotification);
    // Reads the model alone, so the page is taken without the view being shown.
    ASSERT_TRUE(pageTaken());
    EXPECT_EQ(lastPage(), "1");
}

TEST_F(KestoHomeVCLTest, BecomingActiveAndTheDoubleTapReloadPageOne)
{
    open = true;
    showHome();
    ASSERT_TRUE(pageTaken());
    // Page 2 was read; a reload starts from page 1.
    screen->homeModel()->setPageNumber(2);
    KestoConfigManage().saveAppLastActiveTime(Date::now());
    const std::size_t first = dealRequests();

    // 2 * 3600 - 60 = 7140 s, one minute short of two hours.
    clock.advance(2 * 3600 - 60);
    // The saved active time is moved up to now, so it is only 60 s old at the second post. The
    // reload there is therefore not measured from this value.
    KestoConfigManage().saveAppLastActiveTime(Date::now());
    post(ApplicationDidBecomeActiveNotification);
    RunLoop::main().runPending();
    EXPECT_TRUE(screen->homeModel()->dealService()->requestArray().empty()) << "1 h 59 min: nothing";

    // 7140 + 60 = 7200 s: reaching two hours is enough, they need not be exceeded.
    clock.advance(60);
    post(ApplicationDidBecomeActiveNotification);
    EXPECT_FALSE(screen->homeModel()->items().empty()) << "the rows stay while page 1 loads";
    // Waiting for the count to grow ties pageTaken() to the new request; the old deals are still
    // in the model.
    ASSERT_TRUE(waitUntil([&] { return dealRequests() > first; }));
    ASSERT_TRUE(pageTaken());
    EXPECT_EQ(lastPage(), "1");

    // The next calendar day: the rows go at once, the head rows come back before page 1.
    KestoConfigManage().saveAppLastActiveTime(Date::now().addingTimeInterval(-86400));
    const std::size_t beforeDay = dealRequests();
    post(ApplicationDidBecomeActiveNotification);
    // Checked right after the post: six head rows and the loading row, with the twenty deals gone.
    EXPECT_EQ(screen->homeModel()->items().size(), 7u);
    ASSERT_TRUE(waitUntil([&] { return dealRequests() > beforeDay; }));
    ASSERT_TRUE(pageTaken());
    EXPECT_EQ(rows(), 6 + 20 + 1);

    // The home tab button tapped twice.
    screen->homeModel()->setPageNumber(3);
    const std::size_t beforeTap = dealRequests();
    screen->refreshItems();
    ASSERT_TRUE(waitUntil([&] { return dealRequests() > beforeTap; }));
    ASSERT_TRUE(pageTaken());
    EXPECT_EQ(lastPage(), "1");
}

} // namespace
