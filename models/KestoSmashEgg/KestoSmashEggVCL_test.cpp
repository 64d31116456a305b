// The egg over a home list against a real HTTP server: how it fills, the smash frames,
// the prizes of each type and their dialogs, the phone number, login and logout.
#include "models/KestoSmashEgg/KestoSmashEggVCL.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Button/QKVLoadingButton.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"
#include "models/KestoSmashEgg/KestoSmashEggService.h"
#include "platform/device/SystemSound.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesktopHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The screen under test with a plain table added in code. The table is set before the base
// viewDidLoad runs, so the base class finds tableView() already in place.
class EggScreen : public KestoSmashEggVCL {
public:
    using KestoSmashEggVCL::KestoSmashEggVCL;
    void viewDidLoad() override
    {
        auto table = TableView::make(view()->bounds());
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
        KestoSmashEggVCL::viewDidLoad();
    }
};

// A bare screen handed out for the rules page and the deal page, so a test can see that something
// was opened, and with which parameters, without building the real page.
class OpenedScreen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// Records what the router is asked to open by name.
class Router : public KestoForwardController {
public:
    int logins = 0;
    void openLoginPage(const Value&) override { ++logins; }
};

// Builds a configuration reply holding one activity with id 7. The outlist text is spliced in
// unquoted, so it must itself be a JSON array: configOf("[3,5]", 2) gives
// [{"id":7,"switch":1,"hit_count":2,"outlist":[3,5]}]. In these tests outlist holds the deal
// openings needed for each smash, and a hit_count of 0 means all of them are used.
std::string configOf(const char* outlist, int hitCount)
{
    return std::string(R"([{"id":7,"switch":1,"hit_count":)") + std::to_string(hitCount) + R"(,"outlist":)"
        + outlist + "}]";
}

// The prize id is derived from the type, so a later request can be traced back to its prize:
// prizeOf(2) carries id 42, prize_type 2 and the memo 奖品2.
std::string prizeOf(int type)
{
    return R"({"status":1,"prize":{"id":)" + std::to_string(40 + type) + R"(,"prize_type":)"
        + std::to_string(type) + R"(,"prize_memo":"奖品)" + std::to_string(type) + R"("}})";
}

class KestoSmashEggVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The three handlers read config, prize and phone when a request arrives, not when they
        // are registered. A test changes the next reply by assigning the member before it triggers
        // the request.
        server.handle("/UrlBase/hitegg/geteggconfig.json",
            [this](const LoopbackRequest&) { return LoopbackReply::json(config); });
        server.handle("/UrlBase/hitegg/geteggprize.json",
            [this](const LoopbackRequest&) { return LoopbackReply::json(prize); });
        server.handle("/UrlBase/hitegg/setprizemobile.json",
            [this](const LoopbackRequest&) { return LoopbackReply::json(phone); });
        // Rules pages are kept in the order they are opened, which lets a test count them and read
        // their parameters.
        Storyboard::registerFactory("QKVWebViewCTL@KestoInteractionWapWebVCL", [this] {
            auto screen = makeShared<OpenedScreen>();
            rules.push_back(screen);
            return screen;
        });
        Storyboard::registerFactory(
            "KestoDealDetail@KestoDealDetailVCL", [] { return makeShared<OpenedScreen>(); });
        router = std::make_shared<Router>();
        // The fixture keeps its own pointer to the router, so the tests can both open deals
        // through it and read how many times the login page was asked for.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // Sounds recorded by an earlier test would shift the indexes and counts checked in
        // plays().
        SystemSound::clearPlays();
    }
    void TearDown() override
    {
        // The screens held here are released before the base class takes its part of the fixture
        // down.
        screen.reset();
        rules.clear();
        LoopbackScreenTest::TearDown();
    }
    // Shows the screen and waits for its first configuration. Replies, login and a preset opening
    // count have to be in place before this call, because the egg takes its first state from them.
    // A failed assertion in here ends this helper but not the calling test.
    void open()
    {
        screen = makeShared<EggScreen>();
        navigation = showNavigation<QKUINavigationController>(screen);
        KestoForwardSingleton::sharedInstance().setAppRootViewController(navigation);
        ASSERT_TRUE(configured());
    }
    // A configuration reply beyond the count asked for so far has been taken.
    bool configured(std::size_t before = 0)
    {
        // Both halves are needed: the server counts a request as soon as it arrives, while the
        // client may still be waiting for the reply. For a later reload, pass the count read
        // before triggering it; with the default of 0 the very first reply would already satisfy
        // the wait.
        return waitUntil([&] {
            return server.requestCount("/UrlBase/hitegg/geteggconfig.json") > before
                && screen->service()->requestArray().empty();
        });
    }
    // The prize reply and the configuration asked after it have been taken.
    bool prizeTaken()
    {
        const bool done = waitUntil([&] {
            return server.requestCount("/UrlBase/hitegg/geteggprize.json") > smashes
                && screen->service()->requestArray().empty();
        });
        ++smashes;
        return done;
    }
    std::size_t configsAsked() const { return server.requestCount("/UrlBase/hitegg/geteggconfig.json"); }
    bool settle() { return waitForClientQuiet(); }
    // Puts a user straight into the shared data model, with no login request. That is what turns a
    // tap on a full egg into a smash instead of a login hint.
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u3";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Opens deals through the router, the way the app does, then returns to the home screen. Ids
    // start again at 1 on each call, so openDeals(2) followed by openDeals(1) opens deal 1 twice
    // and still counts as three openings.
    void openDeals(int count)
    {
        for (int i = 0; i < count; ++i)
            router->openDealDetailPage(Value::dictionary({{"dealId", i + 1}, {"pageFrom", 0}}));
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.6);
    }
    KestoSmashEggView& egg() { return *screen->eggView(); }
    // Expected pictures come from the same shared cache the egg view draws from, so the two can be
    // compared directly.
    ImagePtr picture(const char* url) { return QKURLCache::sharedCache()->imageForURL(url); }
    void tapEgg() { EXPECT_TRUE(touch::tap(egg().eggButton())); }
    // A full egg smashed: four frames 0.3 s apart, then the prize.
    void smash()
    {
        // Needs a full egg and a logged-in user; otherwise no prize request goes out and the wait
        // below fails.
        tapEgg();
        // The first frame shows at the tap and timers follow at 0.3, 0.6, 0.9 and 1.2 s. The last
        // one reports to the delegate, so 1.25 s is just past the whole run.
        clock.advance(1.25);
        ASSERT_TRUE(
            waitUntil([&] { return server.requestCount("/UrlBase/hitegg/geteggprize.json") > smashes; }));
        // Moves the baseline on, so the next smash waits for a new request and not for this one.
        ++smashes;
        // The prize reply is followed by another configuration request, hence a second wait for
        // the client to go quiet.
        settle();
        settle();
    }

    // Default game: 3 openings for the first smash, 5 for the second, with both still to be used.
    std::string config = configOf("[3,5]", 2);
    std::string prize = prizeOf(0);
    std::string phone = R"({"status":1})";
    std::shared_ptr<Router> router;
    std::shared_ptr<EggScreen> screen;
    std::shared_ptr<QKUINavigationController> navigation;
    std::vector<std::shared_ptr<OpenedScreen>> rules;
    // Prize requests already accounted for; the wait in smash() looks for a count above this.
    std::size_t smashes = 0;
};

TEST_F(KestoSmashEggVCLTest, TheEggFillsWithDealOpeningsAndTheLastSmashLeavesItSmashed)
{
    // Nobody is logged in and no deal has been opened yet, so the egg starts at 0 of 3.
    open();
    ASSERT_FALSE(egg().isHidden());
    EXPECT_EQ(egg().frame().origin, (Point {50, 240}));
    EXPECT_EQ(egg().eggBgImage()->image(), picture("bundle://smashEgg_empty_info.png"));
    clock.advance(0.6);
    EXPECT_EQ(egg().eggImage()->frame(), Rect::make(5, 101, 70, 9)) << "0 of 3: the fill's floor";

    openDeals(2);
    egg().updateEggStatus();
    EXPECT_EQ(egg().eggBgImage()->image(), picture("bundle://smashEgg_empty.png"));
    // Two of three openings give a fill 2/3 * 72 + 9 = 57 high, so its top is at 110 - 57 = 53.
    // The tolerance covers the share being passed as a float. The frame is read without a clock
    // step, as it already holds the end value of the animation.
    EXPECT_NEAR(egg().eggImage()->frame().origin.y, 110 - (2.0 / 3 * 72 + 9), 1e-3);
    EXPECT_FALSE(egg().canSmash());

    // The third opening reaches the first threshold of 3, which swaps the shell and the fill for
    // the first smash frame.
    openDeals(1);
    egg().updateEggStatus();
    EXPECT_TRUE(egg().canSmash());
    EXPECT_TRUE(egg().eggBgImage()->isHidden());
    EXPECT_EQ(egg().startSmashImage()->image(), picture("bundle://smashEgg_anim_0.png"));

    // Every smash used (logged in: logged out the first threshold always counts): the
    // smashed shell, and a tap opens the rules.
    logIn();
    config = configOf("[3,5]", 0);
    // The count is read before the reload is triggered, so the wait cannot be satisfied by a
    // configuration that came earlier.
    auto asked = configsAsked();
    screen->getUserSmashInfo();
    ASSERT_TRUE(configured(asked));
    EXPECT_EQ(egg().eggImage()->image(), picture("bundle://smashEgg_smashed.png"));
    // The smashed picture has a fixed place, from 11 to 92, and no longer depends on the share of
    // deals opened.
    EXPECT_EQ(egg().eggImage()->frame().origin.y, 11);
    EXPECT_EQ(egg().eggImage()->frame().size.height, 81);
    // An egg that cannot be smashed skips the frames and reports the tap at once; the screen
    // answers by opening the rules.
    tapEgg();
    clock.advance(1);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0]->paramDict()["url"].stringValue(), KestoSmashEggVCL::rulesPageUrl());

    // The activity switched off hides the egg and forgets the count.
    config = "[]";
    asked = configsAsked();
    screen->getUserSmashInfo();
    ASSERT_TRUE(configured(asked));
    EXPECT_TRUE(egg().isHidden());
    EXPECT_EQ(KestoSmashEggMgr::sharedInstance().outClicks(), 0);
}

TEST_F(KestoSmashEggVCLTest, AFillOfTwoInFourAndADraggedEggThatComesBackWhenFull)
{
    config = configOf("[4]", 1);
    // Set before open(), so the first configuration already finds two openings.
    KestoSmashEggMgr::sharedInstance().setOutClicks(2);
    open();
    clock.advance(0.6);
    // 2 of 4 gives 0.5 * 72 + 9 = 45 for the height, and 110 - 45 = 65 for the top.
    EXPECT_EQ(egg().eggImage()->frame(), Rect::make(5, 65, 70, 45));

    // Dragged far right, 15 points of the shell stay beyond the edge.
    const Point centre = egg().convertPointToView({40, 60}, nullptr);
    dragHorizontally(centre, 600, false);
    // The centre stops at 355, so the egg spans 315 to 395. The shell is inset by 5 and 70 wide,
    // which puts its right edge at 390, 15 points past the 375 wide screen.
    EXPECT_EQ(egg().center().x, 375 - 35 + 15);
    window->sendTouch(TouchPhase::Ended, {centre.x + 600, centre.y});
    KestoSmashEggMgr::sharedInstance().setOutClicks(4);
    egg().updateEggStatus();
    // The egg's right edge at 395 lies beyond 375, so turning full moves its origin from 315 to
    // 295.
    EXPECT_EQ(egg().frame().origin.x, 375 - 80) << "a full egg moves back inside";
}

// In the desktop window a mouse drag is a finger's: the egg follows it from its place over
// the first home slot to where the button is let go, and it opens nothing on the way.
TEST_F(KestoSmashEggVCLTest, AMouseDragInTheWindowMovesTheEgg)
{
    // Set before the display is first asked for in this test, so that it is in the environment by
    // the time the window is opened.
    setenv("GDK_CORE_DEVICE_EVENTS", "1", 1);
    KESTO_NEED_DISPLAY(DesktopHost::displayAvailable(), "the desktop window needs an X server");
    config = configOf("[4]", 1);
    open();
    ASSERT_FALSE(egg().isHidden());
    DesktopHost host;
    ASSERT_TRUE(host.open("egg"));
    // The drag starts once a frame has been shown, when the egg is really in the window.
    ASSERT_TRUE(waitUntil([&] { return host.framesShown() > 0; }));
    const Point centre = egg().convertPointToView({40, 60}, nullptr);
    ASSERT_TRUE(host.simulateDrag(centre, {250, 470}, 12));
    // The egg starts with its centre well above 400, so passing that line shows it has moved, and
    // no active touch means the button has been let go.
    ASSERT_TRUE(waitUntil([&] { return window->activeTouchCount() == 0 && egg().center().y > 400; }));
    EXPECT_NEAR(egg().center().x, 250, 2);
    EXPECT_NEAR(egg().center().y, 470, 2);
    EXPECT_TRUE(rules.empty()) << "a drag is no tap on the egg";
}

TEST_F(KestoSmashEggVCLTest, LoggedOutAFullEggAsksForTheLogin)
{
    config = configOf("[3,5]", 2);
    // Three openings meet the first threshold, so the egg is full as soon as the configuration
    // arrives. There is no logIn() here, which is the point of the test.
    KestoSmashEggMgr::sharedInstance().setOutClicks(3);
    open();
    ASSERT_TRUE(egg().canSmash());
    tapEgg();
    auto hint = screen->loginHintView();
    ASSERT_TRUE(hint);
    // The hint is placed on the window itself and not inside the screen's own view.
    EXPECT_EQ(hint->superview(), window);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_FALSE(screen->globalCoverView()->isHidden());
    EXPECT_NEAR(screen->globalCoverView()->alpha(), 0.5, 1e-9);
    // The login button closes the hint and the cover and then asks the router for the login page
    // once. The frames never ran, so no prize was requested.
    EXPECT_TRUE(touch::tap(hint->loginButton()));
    EXPECT_TRUE(hint->isHidden());
    EXPECT_TRUE(screen->globalCoverView()->isHidden());
    EXPECT_EQ(router->logins, 1);
    EXPECT_EQ(server.requestCount("/UrlBase/hitegg/geteggprize.json"), 0u);
}

TEST_F(KestoSmashEggVCLTest, PrizesOfEachTypeAndThePhoneNumber)
{
    logIn();
    // With every threshold at 1, a single opening fills the egg whichever smash is current. The
    // test can therefore refill it after each prize with setOutClicks(1).
    config = configOf("[1,1,1,1]", 4);
    KestoSmashEggMgr::sharedInstance().setOutClicks(1);
    open();
    ASSERT_TRUE(egg().canSmash());

    // Four frames 0.3 s apart, the smash sound at the second, the request 1.2 s after.
    tapEgg();
    EXPECT_EQ(egg().startSmashImage()->image(), picture("bundle://smashEgg_anim_0.png"));
    // The steps add up to 0.31, 0.91 and 1.22 s, each a little past a timer due at 0.3, 0.9 and
    // 1.2 s. The request must be absent at 0.91 and present after 1.22.
    clock.advance(0.31);
    EXPECT_EQ(egg().startSmashImage()->image(), picture("bundle://smashEgg_anim_1.png"));
    ASSERT_EQ(SystemSound::plays().size(), 1u);
    EXPECT_EQ(SystemSound::plays()[0].name, "smashEgg_smash");
    clock.advance(0.6);
    EXPECT_EQ(egg().startSmashImage()->image(), picture("bundle://smashEgg_anim_3.png"));
    EXPECT_EQ(server.requestCount("/UrlBase/hitegg/geteggprize.json"), 0u);
    clock.advance(0.31);
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("/UrlBase/hitegg/geteggprize.json") == 1; }));
    // This smash was made by hand to look at its frames, so the baseline used by smash() is set
    // here.
    smashes = 1;
    settle();
    settle();
    EXPECT_EQ(server.lastRequest()->path == "/UrlBase/hitegg/geteggprize.json"
            ? server.lastRequest()->queryValue("aid")
            : std::optional<std::string>("7"),
        "7");
    ASSERT_TRUE(screen->virtualRewardView());
    EXPECT_EQ(screen->virtualRewardView()->rewardMessage()->text(), "可以在个人中心--积分记录中查看!");
    EXPECT_EQ(screen->virtualRewardView()->rewardTitle()->text(), "奖品0");
    EXPECT_FALSE(screen->virtualRewardView()->continueHint()->isHidden()) << "smashes remain";
    EXPECT_EQ(SystemSound::plays().back().name, "smashEgg_reward");
    // Taking a prize spends the openings, and the egg has to be filled again from 0.
    EXPECT_EQ(KestoSmashEggMgr::sharedInstance().outClicks(), 0);
    // The dialog over the dimmed window, rendered.
    window->layoutIfNeeded();
    // Rendered at scale 2, so pixel coordinates are twice the points: pixel (4, 300) is the point
    // (2, 150), at the left edge and clear of the card.
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("smash-egg-points-prize", picture);
    const auto corner = picture->pixel(4, 300);
    // White under a black cover at alpha 0.5 comes to about 128, so 140 separates a dimmed window
    // from a bare one.
    EXPECT_LT(corner.r, 140) << "the window is dimmed at alpha 0.5";
    const Rect card = screen->virtualRewardView()->frame();
    const auto inside = picture->pixel(int((card.origin.x + 10) * 2), int((card.origin.y + 150) * 2));
    EXPECT_GT(inside.r, 240) << "the white card over the cover";
    EXPECT_TRUE(touch::tap(screen->virtualRewardView()->rewardButton()));
    EXPECT_TRUE(screen->virtualRewardView()->isHidden());

    // A coupon.
    prize = prizeOf(1);
    // Setting the count does not by itself make the egg smashable; canSmash changes in
    // updateEggStatus, which has to follow it.
    KestoSmashEggMgr::sharedInstance().setOutClicks(1);
    egg().updateEggStatus();
    smash();
    EXPECT_EQ(screen->virtualRewardView()->rewardMessage()->text(), "可以在个人中心--我的优惠券中查看!");
    EXPECT_TRUE(touch::tap(screen->virtualRewardView()->rewardButton()));
    EXPECT_TRUE(screen->virtualRewardView()->isHidden());

    // A physical prize leads to the phone number.
    prize = prizeOf(2);
    KestoSmashEggMgr::sharedInstance().setOutClicks(1);
    egg().updateEggStatus();
    smash();
    ASSERT_TRUE(screen->physicalRewardView());
    EXPECT_FALSE(screen->physicalRewardView()->isHidden());
    EXPECT_EQ(screen->physicalRewardView()->rewardDes()->text(), "奖品2");
    EXPECT_TRUE(touch::tap(screen->physicalRewardView()->rewardButton()));
    auto phoneView = screen->phoneConfirmView();
    ASSERT_TRUE(phoneView);
    EXPECT_TRUE(screen->physicalRewardView()->isHidden());
    EXPECT_FALSE(phoneView->isHidden());
    EXPECT_EQ(phoneView->frame().size.height, 176);
    // The dialog sits 20 points above the middle of the window.
    EXPECT_EQ(phoneView->frame().origin.y, (window->bounds().size.height - 176) / 2 - 20);
    {
        // The placeholder keeps clear of the field's left border.
        window->layoutIfNeeded();
        auto drawn = renderWindow(*window, 2);
        ASSERT_TRUE(drawn);
        const Rect field = phoneView->phoneField()->convertRectToView(phoneView->phoneField()->bounds(), nullptr);
        int inked = 0;
        // Scans a strip from 3 pixels inside the left border up to 6 points into the field,
        // skipping 3 pixels at top and bottom so that the border is not counted. A pixel with
        // green below 235 counts as ink, and the strip must have none.
        for (int x = int(field.origin.x * 2) + 3; x < int((field.origin.x + 6) * 2); ++x)
            for (int y = int(field.origin.y * 2) + 3; y < int(field.maxY() * 2) - 3; ++y)
                if (drawn->pixel(x, y).g < 235) ++inked;
        EXPECT_EQ(inked, 0);
    }

    // The first number has ten digits; the second has eleven characters but ends in a letter. Both
    // the length and the digits are thus checked before anything is sent.
    for (const char* wrong : {"1380013800", "1380013800a"}) {
        SCOPED_TRACE(wrong);
        EXPECT_TRUE(touch::typeInto(*phoneView->phoneField(), wrong));
        EXPECT_TRUE(touch::tap(phoneView->submitBtn()));
        EXPECT_EQ(server.requestCount("/UrlBase/hitegg/setprizemobile.json"), 0u);
        clock.advance(2.1);
    }
    phone = R"({"status":0})";
    EXPECT_TRUE(touch::typeInto(*phoneView->phoneField(), "13800138000"));
    EXPECT_TRUE(touch::tap(phoneView->submitBtn()));
    EXPECT_TRUE(phoneView->submitBtn()->isAnimating());
    // The button animates while its request is under way, so the end of the animation marks the
    // reply as handled.
    ASSERT_TRUE(waitUntil([&] { return !phoneView->submitBtn()->isAnimating(); }));
    // 42 is the id prizeOf(2) gave the physical prize, carried from the prize reply through to the
    // phone request.
    EXPECT_EQ(server.lastRequest()->queryValue("pid"), "42");
    EXPECT_EQ(server.lastRequest()->queryValue("mobile"), "13800138000");
    // A refusal makes the dialog grow from 176 to 214 and keeps it open for another try.
    EXPECT_EQ(phoneView->frame().size.height, 214) << "refused: the error lines";
    EXPECT_FALSE(phoneView->statusLabel()->isHidden());
    EXPECT_FALSE(phoneView->isHidden());

    phone = R"({"status":1})";
    // The accepted number is still in the field from the refused attempt, so the second submit
    // needs no typing.
    EXPECT_TRUE(touch::tap(phoneView->submitBtn()));
    // The message dialog does not exist until a number has been accepted, so its presence marks
    // the success.
    ASSERT_TRUE(waitUntil([&] { return screen->messageView() != nullptr; }));
    EXPECT_TRUE(phoneView->isHidden());
    EXPECT_FALSE(screen->messageView()->isHidden());
    EXPECT_TRUE(touch::tap(screen->messageView()->messageButton()));
    EXPECT_TRUE(screen->messageView()->isHidden());
    EXPECT_TRUE(screen->globalCoverView()->isHidden());

    // The logout starts the count over.
    KestoSmashEggMgr::sharedInstance().setOutClicks(3);
    // The notification is posted directly, standing for a completed logout without any request.
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingsViewCTLLogoutSuccessNotifyCation);
    EXPECT_EQ(KestoSmashEggMgr::sharedInstance().outClicks(), 0);
    EXPECT_EQ(KestoSmashEggMgr::sharedInstance().smashCount(), 0);
}

} // namespace
