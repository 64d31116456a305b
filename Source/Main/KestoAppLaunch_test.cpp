// The application's start through the platform's main loop, in a temporary sandbox
// against the loopback server: the creation and launch steps, the data files, the tab
// container and its bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "Source/Launch/KestoCustomPanel.h"
#include "Source/Main/KestoAppDelegate.h"
#include "Source/Main/KestoMainTabBar.h"
#include "Source/Main/KestoMainVCL.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteScrollPageVCL.h"
#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Intro/QKIntroView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Dao/KestoStartLogDao.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoHome/Home/KestoHomeVCL.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeVCL.h"
#include "models/KestoTag/Controllers/KestoTagVCL.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/PerformanceAgent.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationMain.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Touch.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/Window.h"
#include "framework/QKUI/Vendor/RefreshTable/RefreshTableHeaderView.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/VirtualClock.h"

namespace {

namespace fs = std::filesystem;

// A tab screen that notes what the container asks of it.
class RecordingTab : public QKBaseViewCTL, public KestoMainTabScreen {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    // Records the animated flag as two different words, because the bar's two gestures differ only
    // there: a later tap on the selected tab gives "top animated", while the second touch of a
    // double tap gives "top" and then "refresh".
    void scrollsToTop(bool animated) override { calls.push_back(animated ? "top animated" : "top"); }
    void refreshItems() override { calls.push_back("refresh"); }
    // The calls in the order they came. Nothing clears the list, so a test compares the whole
    // history of its tab, not just the last call.
    std::vector<std::string> calls;
};

// A list tab that counts its loads and never finishes one.
class RecordingListTab : public KestoTableVCL {
public:
    using KestoTableVCL::KestoTableVCL;
    // Calls the base screen's viewDidLoad directly and so passes over the one of KestoTableVCL;
    // whatever that one sets up does not happen here. An empty model is supplied only when none
    // was given, since the tests read model() as soon as the tab is shown.
    void viewDidLoad() override
    {
        QKBaseViewCTL::viewDidLoad();
        if (!model()) setModel(std::make_shared<QKModel>());
    }
    // Leaves the model untouched: no rows arrive and the loading flag is not changed. A loading
    // flag seen as true after this call was therefore set by the code that asked for the load.
    void loadItems() override { ++loads; }
    int loads = 0;
};

// Runs the real start inside the loopback fixture. A test calls launch() and then looks at the
// delegate, the singletons and the server's recorded requests. To start again within one test, the
// delegate is dropped first, then restart() is called, then registerClass(), since the next start
// looks the delegate up by name once more.
class AppLaunchTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, so the class and its storyboards are registered in the
        // environment the test will run in; launch() depends on that registration.
        LoopbackServiceTest::SetUp();
        KestoAppDelegate::registerClass();
    }
    void TearDown() override
    {
        // The loads must end while the delegate and the singletons still exist, because their
        // completions come through the main loop. Only then is the delegate released, the
        // storyboard factories dropped (the tests' own included) and the base fixture taken down.
        waitForBackgroundLoads();
        delegate.reset();
        platform::Storyboard::unregisterAll();
        LoopbackServiceTest::TearDown();
    }

    // Starts the application under the delegate's registered name and then walks through the
    // introduction if there is one. Returns null when no delegate of this class was made, which is
    // why callers wrap it in ASSERT_TRUE. The options default to an empty value, an ordinary start
    // with no launch reason.
    std::shared_ptr<KestoAppDelegate> launch(const platform::Value& options = {})
    {
        delegate = std::dynamic_pointer_cast<KestoAppDelegate>(
            platform::startApplication(KestoAppDelegate::className, options));
        // Without a delegate the second half is not evaluated, so a failed start does not also
        // wait for an introduction that cannot come.
        introductionShown = delegate && finishIntroduction();
        return delegate;
    }

    // A new version's start shows the introduction first; a person swipes through its pages
    // and touches the enter button on the last, so the later start windows come. True when
    // it was shown.
    static bool finishIntroduction()
    {
        // Asked before any waiting: on a start that is not an install start, the search below
        // would otherwise run until its time limit on every launch.
        if (!KestoForwardSingleton::sharedInstance().isInstallStart()) return false;
        std::shared_ptr<QKIntroView> shown;
        auto& loop = platform::RunLoop::main();
        // The introduction is laid directly on some window, not necessarily the delegate's, and
        // may come only after the main loop has turned a few times. So all windows are searched
        // again on each poll until one holds it.
        waitUntil([&] {
            for (const auto& window : platform::Application::sharedApplication().windows())
                for (const auto& sub : window->subviews())
                    if (auto intro = std::dynamic_pointer_cast<QKIntroView>(sub)) shown = intro;
            return shown != nullptr;
        });
        if (!shown) return false;
        const int pages = static_cast<int>(shown->panels().size());
        // Page 0 is already showing, so the loop makes one drag fewer than there are pages: with 4
        // panels it drags to pages 1, 2 and 3. With no panels or one panel it makes none.
        for (int page = 1; page < pages; ++page) {
            // The drag runs from 80% to 20% of the width at mid-height, which is leftwards and so
            // moves to the next page. On a 320-point view that is from x 256 to x 64. The main
            // loop is run between the steps so the view can follow the finger.
            const platform::Size size = shown->bounds().size;
            EXPECT_TRUE(touch::drag(*shown, {size.width * 0.8, size.height / 2}, {size.width * 0.2, size.height / 2},
                [&](double) { loop.runPending(); }));
            // The next drag must not begin until this page has settled, otherwise it would start
            // from a half-turned page and the count of pages would no longer match.
            EXPECT_TRUE(loop.runUntil([&] { return shown->currentPanelIndex() == page; }, 30)) << "page " << page;
        }
        // Only the last panel is looked at for the button. An empty panel list or a last panel of
        // another type leaves both pointers null, which the expectation below reports instead of
        // crashing.
        auto last = pages ? std::dynamic_pointer_cast<KestoCustomPanel>(shown->panels().back()) : nullptr;
        auto enter = last ? last->tapView() : nullptr;
        EXPECT_TRUE(enter) << "no enter button on the last page";
        // Still true, because the result says whether the introduction was shown, not whether it
        // was left; the missing button has already been reported as a failure.
        if (!enter) return true;
        // The button may still be hidden or fading in when the last page arrives, so the tap waits
        // until it is visible and practically opaque.
        EXPECT_TRUE(loop.runUntil([&] { return !enter->isHidden() && enter->alpha() > 0.99; }, 30));
        EXPECT_TRUE(touch::tap(*enter));
        loop.runPending();
        return true;
    }

    // Blocks until the background service holds no operation under any of the flags 1 to 9. Tests
    // call it before counting requests and before a restart, so that a late load can neither
    // change the counts nor finish into renewed singletons.
    void waitForBackgroundLoads()
    {
        auto& manager = KestoBackgroundServiceManage::sharedInstance();
        waitUntil([&] {
            for (int flag = 1; flag <= 9; ++flag)
                if (manager.isContainOperationFlag(flag)) return false;
            return true;
        });
        // An operation may leave the manager with work still queued on the main loop; one more
        // turn lets that work run before the caller goes on.
        platform::RunLoop::main().runPending();
    }

    // The paths in the order in which the server recorded the requests, duplicates included. The
    // tests of order rely on both.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> all;
        for (const auto& request : server.requests())
            all.push_back(request.path);
        return all;
    }

    // The tab container is the first controller of the window's navigation stack, so it is found
    // even while other screens are pushed above it. Null when the root is not a navigation
    // controller, when the stack is empty, or when its first screen is of another type. The
    // delegate must exist.
    std::shared_ptr<KestoMainVCL> container() const
    {
        auto navigation
            = std::dynamic_pointer_cast<platform::NavigationController>(delegate->rootViewController());
        if (!navigation || navigation->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<KestoMainVCL>(navigation->viewControllers().front());
    }

    // Counts the stored start log rows. The query takes logs before a given date, so the limit is
    // set one second ahead of now to include a row written this very moment. Without a database
    // path there are no rows to count, hence 0.
    int startLogRows() const
    {
        const auto path = QKFileUtil::getDbFilePath("qk.sqlite");
        if (!path) return 0;
        return static_cast<int>(
            KestoStartLogDao(*path).getLogsBefore(platform::Date::now().addingTimeInterval(1)).size());
    }

    // Held by the fixture so that tests can release it before a restart; TearDown releases it when
    // a test has not.
    std::shared_ptr<KestoAppDelegate> delegate;
    // Set anew by each launch(), so after a second start it speaks of that start only.
    bool introductionShown = false;
};

// Follows one installation through three starts: a first run with its whole sequence, then two
// more on the same day. These show that the archived state comes back and that the day's start log
// row is not written again.
TEST_F(AppLaunchTest, TheMainLoopMakesTheDelegateByNameAndRunsItsStepsInOrder)
{
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto observer = std::make_shared<int>(0);
    for (const char* name : {platform::ApplicationDidFinishLaunchingNotification,
             platform::ApplicationDidBecomeActiveNotification})
        center.addObserver(
            observer, name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); });

    ASSERT_TRUE(launch());
    EXPECT_EQ(posted,
        (std::vector<std::string> {platform::ApplicationDidFinishLaunchingNotification,
            platform::ApplicationDidBecomeActiveNotification}));
    EXPECT_EQ(platform::Application::sharedApplication().delegate(), delegate);
    // A name nobody registered yields an empty delegate, so the successful start above does depend
    // on registerClass().
    EXPECT_FALSE(platform::makeApplicationDelegate("NoSuchDelegate"));

    // The main storyboard: the app's navigation controller over the tab container, in the
    // key window, and the router knows it as the app's root.
    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoNavigationVCL>(delegate->rootViewController()));
    ASSERT_TRUE(container());
    EXPECT_EQ(
        KestoForwardSingleton::sharedInstance().appRootViewController(), delegate->rootViewController());
    EXPECT_EQ(container()->selectedVCL(), container()->homeVCL());

    // Creation queued the four background loads in their order; beside them the
    // activation asked for the pulled pushes and the registration sent the device token.
    waitForBackgroundLoads();
    // Two requests are awaited as a sum because either may arrive first. They are not among the
    // flagged background loads, so the wait above does not cover them.
    waitUntil([&] {
        return server.requestCount("/UrlBase/push/ios/tpush") + server.requestCount("/UrlBase/push/user")
            == 2;
    });
    std::vector<std::string> sent;
    std::size_t pushRequests = 0;
    // Sorts the recorded paths into the two push requests, which are only counted, and the rest,
    // whose order matters. Requests to the two hosts named in the condition go into neither group.
    for (const auto& path : paths()) {
        if (path == "/UrlBase/push/ios/tpush" || path == "/UrlBase/push/user")
            ++pushRequests;
        else if (!path.starts_with("/MobileApiHost/") && !path.starts_with("/LogApiHost/"))
            sent.push_back(path); // not the activation's usage logs
    }
    EXPECT_EQ(pushRequests, 2u);
    // The start manager's three requests go out (in flight together, so in any order), and
    // the background loads in their order; the home tab's own requests go beside them.
    for (const char* path : {"/UrlBase/api/checkconfig/v3", "/UrlBase/kesto/clientcontrol/iphone/1/client.json",
             "/UrlBase/kesto/startinfo.json"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), path), sent.end()) << path;
    const std::vector<std::string> expected {"/UrlBase/v3/tags/recommend", "/UrlBase/v4/homesetting",
        "/UrlBase/homepromotion/v1", "/UrlBase/v1/cn/get_cid"};
    // Keeps only the four expected paths, each at its first appearance, so requests made beside
    // them cannot disturb the comparison. If the server saw recommend, homesetting, homesetting,
    // homepromotion and get_cid, the second homesetting is dropped and the list equals the
    // expected one.
    std::vector<std::string> background;
    for (const auto& path : sent)
        if (std::find(expected.begin(), expected.end(), path) != expected.end()
            && std::find(background.begin(), background.end(), path) == background.end())
            background.push_back(path);
    EXPECT_EQ(background, expected);

    // A first run: the data files and the framework database are in the cache folder, the
    // archive is written, the rating prompt's count and the personal mask are reset (and
    // the rating window has counted its first pass).
    const std::string caches = QKFileUtil::getBaseDir();
    // The three text files come from the bundle by way of copyDataFiles(); the database lies in
    // the same folder.
    for (const char* name : {"addressCity.txt", "v354category.txt", "v5tag.txt", "qk.sqlite"})
        EXPECT_TRUE(fs::exists(caches + "/" + name)) << name;
    EXPECT_TRUE(fs::exists(KestoDataModelSingleton::archivePath()));
    EXPECT_TRUE(introductionShown);
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("launchCount"), 1);
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_TRUE(model.enableStartSellMaskInPersonalHome());
    EXPECT_EQ(model.kestoAppState(), 2);
    EXPECT_TRUE(delegate->appWillStart() == false);
    EXPECT_EQ(model.infoPlistVo()->quilla, "quilla");
    EXPECT_EQ(model.infoPlistVo()->weixin, "wxkesto0000000000");
    EXPECT_TRUE(KestoConfigManage().getAppInstallUpdateDate());
    // The start log of the creation comes before the data model copies the database; the
    // activation writes today's row, and later starts of the day add none.
    EXPECT_EQ(startLogRows(), 1);

    // Changed in memory only, with no call to archive(). That the next start reads it back as true
    // shows that entering the background wrote the archive.
    model.setTextMode(true);
    platform::Application::sharedApplication().enterBackground();
    EXPECT_TRUE(delegate->isInBackground());
    EXPECT_TRUE(KestoConfigManage().getAppLastActiveTime());
    // The fixed order for a second start: release the old delegate, renew the environment,
    // register the class again. The sandbox's files stay, which is what lets the archive and the
    // log row carry over.
    delegate.reset();
    restart();
    KestoAppDelegate::registerClass();

    ASSERT_TRUE(launch());
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().isTextMode());
    EXPECT_EQ(startLogRows(), 1);
    delegate.reset();
    restart();
    KestoAppDelegate::registerClass();
    ASSERT_TRUE(launch());
    EXPECT_EQ(startLogRows(), 1);
}

// Checks which requests carry the device header. It is built by a launch step, so the test is also
// a guard on order: a screen that sent its first request before that step would go out with
// another User-Agent and fail here.
TEST_F(AppLaunchTest, TheScreensOfAFreshStartAskWithTheDevicesUserAgent)
{
    ASSERT_TRUE(launch());
    waitForBackgroundLoads();
    // The home tab's first page, its top bar and egg are among the requests, and no screen
    // asked before the launch step had built the device header.
    platform::RunLoop::main().runUntil([&] { return server.requestCount("/UrlBase/v4/homesetting") > 0; }, 60);
    // A copy taken once, so requests that arrive while the loop below runs do not matter.
    const auto all = server.requests();
    ASSERT_FALSE(all.empty());
    const std::string agent = *QKBaseNetworkApi::userAgent();
    // A match at position 0 means the text begins with this prefix; a match further on would give
    // another number and fail.
    EXPECT_EQ(agent.rfind("qkvm|", 0), 0u);
    // The start manager's three loads go out while the delegate is made, before the launch
    // step builds the header; pictures are fetched without it.
    const std::set<std::string> beforeTheHeader
        = {"/UrlBase/api/checkconfig/v3", "/UrlBase/kesto/clientcontrol/iphone/1/client.json",
            "/UrlBase/kesto/startinfo.json"};
    for (const auto& request : all) {
        if (request.path.ends_with(".png") || request.path.ends_with(".jpg")) continue;
        if (beforeTheHeader.count(request.path)) continue;
        EXPECT_EQ(request.header("User-Agent"), agent) << request.path;
    }
}

TEST_F(AppLaunchTest, AnOrdinaryStartKeepsTheLaunchCountAndAURLWaitsForTheNextActivation)
{
    // This first start is an install start. What follows prepares the stored state so that the
    // next one counts as ordinary: the old version equals the current one, the mask flag is off
    // and the launch count is 5. Any reset by the second start would then show.
    ASSERT_TRUE(launch());
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setOldCurrVersion(model.currentVersion());
    model.setEnableStartSellMaskInPersonalHome(false);
    // The two model values live in memory and would be lost at the restart without this; the
    // launch count goes to the user defaults separately.
    model.archive();
    platform::UserDefaults::standard().setInteger(5, "launchCount");
    delegate.reset();
    restart();
    KestoAppDelegate::registerClass();

    ASSERT_TRUE(launch());
    // Kept, and counted once more by the rating window.
    EXPECT_EQ(platform::UserDefaults::standard().integerForKey("launchCount"), 6);
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().enableStartSellMaskInPersonalHome());

    // A URL from outside while in the background is kept until the app is active again.
    auto& application = platform::Application::sharedApplication();
    // After these calls the app is in the foreground but not active. That is the state in which
    // the URL arrives, so isInBackground() is already false and yet the URL has to wait for
    // becomeActive().
    application.enterBackground();
    application.enterForeground();
    EXPECT_FALSE(delegate->isInBackground());
    application.resignActive();
    // Set by hand so that the final check means something: the flag reads false at the end only if
    // the activation cleared it.
    KestoForwardSingleton::sharedInstance().setIsBackToFront(true);
    EXPECT_TRUE(application.receiveOpenURL("quilla://open?x=1"));
    EXPECT_EQ(delegate->launchURL(), "quilla://open?x=1");
    application.becomeActive();
    // The kept URL is used once; a further activation would find none.
    EXPECT_FALSE(delegate->launchURL());
    EXPECT_FALSE(KestoForwardSingleton::sharedInstance().isBackToFront());
}

// Counts the session requests at three moments: a first start with a stored user logs in twice,
// the logout notification sends one logout request, and a start on an unchanged version logs in
// once.
TEST_F(AppLaunchTest, AStoredUserLogsInAgainAtStartTwiceOnANewVersionAndLogsOutWhenAsked)
{
    platform::Reachability::setSimulatedStatus(platform::ReachableViaWiFi);
    // Clears the simulated network from its destructor, so it happens even when a failed ASSERT
    // leaves the test early. Otherwise the simulated Wi-Fi would last into later tests.
    struct Restore {
        ~Restore() { platform::Reachability::clearSimulatedStatus(); }
    } restore;
    // Login and logout go to the same path and differ only in the form field "_method": "DELETE"
    // marks a logout. The comparison with the argument makes one counter serve both, so
    // sessionRequests(false) counts the logins and sessionRequests(true) the logouts.
    const auto sessionRequests = [&](bool logout) {
        std::size_t n = 0;
        for (const auto& request : server.requests())
            n += request.path == "/PassportSessionHost/m/sessions_v2"
                && (request.formValue("_method") == "DELETE") == logout;
        return n;
    };
    server.reply("/PassportSessionHost/m/sessions_v2", LoopbackReply::json(R"({"id": 42, "status": 500})"));
    // Fills the model with what a login at start needs: the user's id, the name and the password.
    // It has to run before launch(), and again after a restart.
    const auto storeUser = [] {
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->name = "13800000000";
        model.setUser(user);
        model.setUserPassword("secret");
        return &model;
    };
    storeUser();
    ASSERT_TRUE(launch());
    // The wait accepts two or more and the next line demands exactly two, so one login too many
    // shows up as a wrong count and not as a wait that runs out.
    ASSERT_TRUE(waitUntil([&] { return sessionRequests(false) >= 2; }));
    EXPECT_EQ(sessionRequests(false), 2u);
    // The launch also sends the pushes' requests; the last login carried the password.
    std::optional<std::string> password;
    // Overwritten for each matching request, so the value left at the end belongs to the last one.
    for (const auto& request : server.requests())
        if (request.path == "/PassportSessionHost/m/sessions_v2") password = request.formValue("password");
    EXPECT_EQ(password, "secret");

    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoSettingsViewCTLWillLogoutNotifyCation);
    ASSERT_TRUE(waitUntil([&] { return sessionRequests(true) == 1; }));

    auto& model = KestoDataModelSingleton::sharedInstance();
    // Making the two versions equal is what turns the next start into one without a version
    // change, and so into a single login.
    model.setOldCurrVersion(model.currentVersion());
    model.archive();
    waitForBackgroundLoads();
    delegate.reset();
    restart();
    KestoAppDelegate::registerClass();
    // Forgets the first start's logins, so the count below starts from 0.
    server.clearRequests();
    storeUser();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitUntil([&] { return sessionRequests(false) >= 1; }));
    // Gives a second login that was merely queued the chance to go out before the exact count is
    // taken.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(sessionRequests(false), 1u);
}

// Follows the push token from the platform's bytes to the upload, and then the notification switch
// through off and on. The order in the test matters: the model's setting is changed first, and the
// posted switch change only makes the delegate act on it.
TEST_F(AppLaunchTest, TheTokenIsStoredAsBareHexAndTheSwitchUnregisters)
{
    ASSERT_TRUE(launch());
    auto& application = platform::Application::sharedApplication();
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
    // Each byte becomes two lowercase hex digits, leading zero kept, with nothing between them: 0a
    // bc de f0 12 gives "0abcdef012". A conversion that dropped the zero would give "abcdef012".
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        application, platform::Data {0x0a, 0xbc, 0xde, 0xf0, 0x12});
    auto& model = KestoDataModelSingleton::sharedInstance();
    EXPECT_EQ(model.apnsDeviceToken(), "0abcdef012");

    // The uploads of the token: push type 0 ("recievemsg" "1") while on, 1 ("0") once off. The
    // start's own registration may upload beside them, in any order.
    const auto uploaded = [&](const std::string& tokenAndReceive) {
        // Joins token and receive flag with a space, so a single text such as "0abcdef012 1"
        // identifies an upload. A missing parameter counts as empty and simply does not match.
        for (const auto& request : server.requests())
            if (request.path == "/UrlBase/push/user"
                && request.queryValue("token").value_or("") + " " + request.queryValue("recievemsg").value_or("")
                    == tokenAndReceive)
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil([&] { return uploaded("0abcdef012 1"); }));

    // The setting is off from here on, yet the next two posts must leave the registration alone:
    // the first has no object, and the second names another switch.
    model.setAcceptNotification(false);
    // The switch is named by the notification's object; a type in the user info is not read.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoSwitchCellDidNotifySwitchChangeValueNotification, nullptr,
        platform::Value(platform::makeDictionary({{"type", "KestoSwitchPushNotify"}})));
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
    KestoSwitchChangeValue::post("KestoSwitchCommendDaily");
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
    KestoSwitchChangeValue::post("KestoSwitchPushNotify");
    EXPECT_FALSE(application.isRegisteredForRemoteNotifications());
    // The flag follows the switch: true after the app has unregistered, false again after it has
    // registered, when a fresh token is still to be sent.
    EXPECT_TRUE(model.deviceTokenSendOk());
    EXPECT_TRUE(waitUntil([&] { return uploaded("0abcdef012 0"); }));
    model.setAcceptNotification(true);
    KestoSwitchChangeValue::post("KestoSwitchPushNotify");
    EXPECT_TRUE(application.isRegisteredForRemoteNotifications());
    EXPECT_FALSE(model.deviceTokenSendOk());
    // The token the registration brings is uploaded as switched on.
    delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(application, platform::Data {0x0a, 0xbc});
    EXPECT_TRUE(waitUntil([&] { return uploaded("0abc 1"); }));
}

// Enters the background twice without coming back, which counts once. After a return to the
// foreground the next entry counts again, so the values run 1, 1, 2.
TEST_F(AppLaunchTest, EachStayInTheBackgroundCountsOneExitForTheShareBackInvitation)
{
    ASSERT_TRUE(launch());
    waitForBackgroundLoads();
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    // The invitation has to be switched on in the configuration, so the test installs one of its
    // own with the switch set.
    config->configTipBVO->pushToShareSwitchIsOnOrOff = true;
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setConfigBVO(config);
    auto& application = platform::Application::sharedApplication();
    // The delegate is called directly, so two entries can follow each other with no return between
    // them.
    delegate->applicationDidEnterBackground(application);
    delegate->applicationDidEnterBackground(application);
    EXPECT_EQ(model.userExistsFromAppTimes(), 1);
    delegate->applicationWillEnterForeground(application);
    delegate->applicationDidEnterBackground(application);
    EXPECT_EQ(model.userExistsFromAppTimes(), 2);
}

// One queued favourite change is taken through two entries into the background. With the
// favourites page on top it stays in the queue and nothing is posted; after the page is popped it
// is posted once and leaves the queue.
TEST_F(AppLaunchTest, TheFavouriteQueueIsSentOnEnteringTheBackgroundUnlessTheFavouritesPageIsOnTop)
{
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status":201})"));
    server.reply("/CheckInApiHost/cn/shop_concerns", LoopbackReply::json(R"({"status":201})"));
    ASSERT_TRUE(launch());
    waitForBackgroundLoads();
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    model.setUser(user);
    // The queue belongs to the logged-in user, so the favourite model is rebuilt after the user is
    // set and only then fetched.
    model.reloadFavoriteModel();
    auto queue = model.currentFavoriteModel();
    ASSERT_TRUE(queue);
    // Only POST requests to the favourites path are changes; fetching the list by another method
    // is not counted.
    const auto changesSent = [&] {
        std::size_t posts = 0;
        for (const auto& request : server.requests())
            posts += request.method == "POST" && request.path == "/CheckInApiHost/cn/favorites";
        return posts;
    };

    auto root
        = std::dynamic_pointer_cast<platform::NavigationController>(delegate->window()->rootViewController());
    ASSERT_TRUE(root);
    // The real two-tab page: its deals list sends the queue itself before its first page.
    auto page = KestoPersonalFavoriteScrollPageVCL::make();
    root->pushViewController(page, false);
    // The page's own synchronising has to be over before the change is added. Otherwise that run
    // could take the new change along, and the background entry would have nothing left to hold
    // back.
    ASSERT_TRUE(waitUntil([&] { return queue->dealFinishCount() == 2; }));
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 7;
    queue->addFavoriteDeal(deal);
    // The number so far is the base line, so the later checks do not depend on how many posts the
    // page made itself.
    const std::size_t before = changesSent();
    auto& application = platform::Application::sharedApplication();
    delegate->applicationDidEnterBackground(application);
    EXPECT_EQ(changesSent(), before) << "not synchronised while the favourites page is on top";
    // The second half of the proof: the change has not been sent and it has not been lost either.
    EXPECT_EQ(queue->dealKeyArray()->count(), 1u);

    delegate->applicationWillEnterForeground(application);
    // Popped without animation, so the page is off the top at once and the next entry into the
    // background no longer sees it there.
    root->popViewControllerAnimated(false);
    delegate->applicationDidEnterBackground(application);
    ASSERT_TRUE(waitUntil([&] { return queue->finishCount() == 4; }));
    EXPECT_EQ(changesSent(), before + 1);
    EXPECT_EQ(queue->dealKeyArray()->count(), 0u);
}

// Compares two starts: without a token the performance agent stays stopped, with one it starts
// under exactly that token. The chat app is registered in either case, with the id from the
// information list.
TEST_F(AppLaunchTest, TheChatAppIsRegisteredAndTheAgentStartsOnlyWithItsTokenSetting)
{
    ASSERT_TRUE(launch());
    EXPECT_EQ(platform::ChatApp::shared().registeredAppId(), "wxkesto0000000000");
    EXPECT_FALSE(platform::PerformanceAgent::shared().isStarted());
    delegate.reset();
    restart();
    KestoAppDelegate::registerClass();

    const std::string token = "AA" + std::string(40, '7');
    // Set after the restart and before launch(), since the agent's start is one of the launch
    // steps and reads the setting there.
    platform::PerformanceAgent::shared().setApplicationToken(token);
    ASSERT_TRUE(launch());
    EXPECT_EQ(platform::PerformanceAgent::shared().startedToken(), token);
}

// Calls copyDataFiles() alone, with no application started, against a small bundle made for the
// test. Three calls cover the three cases: no copy yet, a copy newer than the shipped file, and a
// copy older than it.
TEST_F(AppLaunchTest, DataFilesAreCopiedWhenMissingOrNewerAndLeftAloneOtherwise)
{
    const std::string bundle = sandbox.file("bundle");
    fs::create_directories(bundle);
    fs::copy_file(platform::Bundle::main().bundlePath() + "/Info.plist", bundle + "/Info.plist");
    const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    write(bundle + "/v5tag.txt", "shipped 1");
    // From here on the shipped files are looked up in the temporary bundle, which holds one data
    // file only. That is why startsell.txt must not appear in the cache: a file the bundle lacks
    // is passed over.
    platform::Bundle::setMainBundlePath(bundle);
    const std::string copy = QKFileUtil::getBaseDir() + "/v5tag.txt";

    KestoAppDelegate::copyDataFiles();
    EXPECT_EQ(read(copy), "shipped 1");
    EXPECT_FALSE(fs::exists(QKFileUtil::getBaseDir() + "/startsell.txt"));

    // A copy at least as new as the shipped file stays.
    write(copy, "kept");
    // The times are set explicitly an hour apart, so the result does not hang on how finely the
    // file system records them or how fast the test runs.
    fs::last_write_time(copy, fs::last_write_time(bundle + "/v5tag.txt") + std::chrono::hours(1));
    KestoAppDelegate::copyDataFiles();
    EXPECT_EQ(read(copy), "kept");

    // A newer shipped file replaces it.
    write(bundle + "/v5tag.txt", "shipped 2");
    // Counts from the copy's time, which already lies one hour ahead of the first shipped file, so
    // the shipped file is now the newer one by an hour.
    fs::last_write_time(bundle + "/v5tag.txt", fs::last_write_time(copy) + std::chrono::hours(1));
    KestoAppDelegate::copyDataFiles();
    EXPECT_EQ(read(copy), "shipped 2");
    // No partly written file is left beside the finished copy.
    EXPECT_FALSE(fs::exists(copy + ".partial"));
}

// Adds recording screens for the brand and point tabs to the launch fixture, so a test can see
// what the container asks of a tab without loading the real pages. The home, category and personal
// tabs stay the application's own.
class MainContainerTest : public AppLaunchTest {
protected:
    void SetUp() override
    {
        AppLaunchTest::SetUp();
        // Runs after the base SetUp has registered the application's screens, so these two
        // factories are the ones the storyboard uses. A test may register another factory for the
        // same name and identifier in its turn.
        for (const char* id : {"KestoBrandListScrollPageVCL", "KestoPointScrollPageVCL"}) {
            // The address of the fixture's member is copied into the factory. The member stays
            // null until the container asks for that screen and from then on holds the very
            // instance the container shows, so brand and point may be read only after the tab was
            // opened.
            auto* slot = std::string(id) == "KestoPointScrollPageVCL" ? &point : &brand;
            platform::Storyboard::registerFactory(
                std::string(id) == "KestoPointScrollPageVCL" ? "KestoPoint" : "KestoBrand", id, [slot] {
                    *slot = platform::makeShared<RecordingTab>();
                    return *slot;
                });
        }
        auto& center = platform::NotificationCenter::defaultCenter();
        // Counts the posts from the moment of SetUp, so any made during the launch would be
        // included.
        center.addObserver(observer, KestoPromotionGifWillRemoveNotification, nullptr,
            [this](const platform::Notification&) { ++gifRemovals; });
    }

    // The start windows laid over the container (the update tip's screen) have gone, so the
    // tab bar can be touched.
    static bool startWindowsGone()
    {
        // The start windows wait in the router's queue; an empty queue means the last one has been
        // dismissed.
        return waitUntil([] { return KestoForwardSingleton::sharedInstance().queueCount() == 0; });
    }

    // Tabs are counted from 0 here, with home 0, category 1 and brand 2, whereas the usage log
    // counts them from 1.
    platform::Color labelColor(int tab) const { return container()->tabBar()->labels()[tab]->textColor(); }

    // The parameters of every event of the code the usage logger has stored, in order.
    static std::vector<std::string> tabEvents(std::string_view code = Event_BN)
    {
        return loggedUsageEvents(code);
    }

    // Filled by the factories registered in SetUp, and null before that tab is first shown.
    std::shared_ptr<RecordingTab> brand;
    std::shared_ptr<RecordingTab> point;
    int gifRemovals = 0;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
};

// Walks the container through every way of changing tabs: a tap, a repeated tap, notifications and
// a double tap. The checks build on one another, since the recorded calls and usage events add up,
// so a step inserted in between changes what later steps expect.
TEST_F(MainContainerTest, TabsSwitchByButtonAndByNotification)
{
    ASSERT_TRUE(launch());
    auto main = container();
    ASSERT_TRUE(main);
    auto bar = main->tabBar();
    const auto red = platform::Color::fromRGB(0xE63955);
    const auto grey = platform::Color::fromRGB(0x5D646F);
    EXPECT_EQ(labelColor(0), red);
    EXPECT_TRUE(bar->homeButton()->isSelected());
    // The first tab is the home page.
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL()));
    // The second tab is the category tab.
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoTagVCL>(main->tagVCL()));

    // From here time moves only by hand, so a tap after a pause is a new tap and two taps
    // in a row are a double tap whatever the machine's load.
    ASSERT_TRUE(startWindowsGone());
    // Starts at the present time and then stands still. Two taps with no advance between them are
    // simultaneous for the gesture; advance(1) before a tap makes it a separate one.
    VirtualClockScope clock(platform::clock::now());
    EXPECT_TRUE(touch::tap(bar->brandButton()));
    EXPECT_EQ(main->selectedVCL(), brand);
    EXPECT_EQ(labelColor(2), red);
    EXPECT_EQ(labelColor(0), grey);
    EXPECT_TRUE(bar->brandButton()->isSelected());
    EXPECT_FALSE(bar->homeButton()->isSelected());
    EXPECT_EQ(gifRemovals, 1);
    EXPECT_TRUE(bar->brandMark()->isHidden());
    // The brand mark's dismissal is stored as the text "YES" in the user defaults, so it is read
    // back as a string and not as a boolean.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(KestoBrandMarkUserDefaultKey), "YES");
    EXPECT_EQ(brand->view()->superview(), main->containerView());
    // The selected tab's view is put into the same container as the bar, so the bar has to be the
    // last subview to stay in front and receive touches.
    EXPECT_EQ(main->containerView()->subviews().back(), bar);
    // Again on the selected tab, a moment later: to the top, animated.
    clock.advance(1);
    EXPECT_TRUE(touch::tap(bar->brandButton()));
    EXPECT_EQ(brand->calls, (std::vector<std::string> {"top animated"}));
    // The first display and each tap log the tab's number.
    EXPECT_EQ(tabEvents(), (std::vector<std::string> {"s:1", "s:3", "s:3"}));

    auto& center = platform::NotificationCenter::defaultCenter();
    // A name the container does not know leaves the selection as it was.
    center.postNotificationName(KestoHomeTabVCLDidButtonNotification, nullptr,
        platform::Value(platform::makeDictionary({{"didButton", "other"}})));
    EXPECT_EQ(main->selectedVCL(), brand);
    center.postNotificationName(KestoHomeTabVCLDidButtonNotification, nullptr,
        platform::Value(platform::makeDictionary({{"didButton", "tagVCL"}})));
    EXPECT_EQ(main->selectedVCL(), main->tagVCL());
    // The category tab also logs its own event.
    EXPECT_EQ(tabEvents(Event_Bsc).size(), 1u);
    EXPECT_EQ(labelColor(1), red);
    // Its light bar turns dark while it is shown, and light again as it goes.
    auto& application = platform::Application::sharedApplication();
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleDefault);
    center.postNotificationName(KestoChangeToBrandPageRemoteNotification);
    EXPECT_EQ(main->selectedVCL(), brand);
    EXPECT_EQ(application.statusBarStyle(), platform::StatusBarStyleLightContent);
    center.postNotificationName(KestoAppHandlerSelfWillGoHomeNotification);
    EXPECT_EQ(main->selectedVCL(), main->homeVCL());
    // The tab left behind is taken out of both hierarchies, as a child controller and as a view,
    // though the container may go on to show the same screen later.
    EXPECT_EQ(brand->parentViewController(), nullptr);
    EXPECT_FALSE(brand->view()->superview());

    // A double tap: the second touch scrolls to the top and refreshes, without a tap.
    clock.advance(1);
    // Both touches land on the same point with the clock at rest, so they pair up. The first
    // selects the tab and asks nothing of it; the second gives "top" without animation and then
    // "refresh". The advance before them keeps the first touch apart from earlier taps.
    EXPECT_TRUE(touch::tap(*bar->pointButton(), {25, 17}));
    EXPECT_EQ(main->selectedVCL(), point);
    EXPECT_TRUE(touch::tap(*bar->pointButton(), {25, 17}));
    EXPECT_EQ(point->calls, (std::vector<std::string> {"top", "refresh"}));
}

TEST_F(MainContainerTest, APullToRefreshOnTheHomeTabEndsAsItsOwnScreenWould)
{
    // Serves the page the request asks for, and page 1 when the parameter is missing, so that the
    // first load and the refresh both receive deals.
    server.handle("/UrlBase/v4/deals", [](const LoopbackRequest& request) {
        return LoopbackReply::json(dealpages::twenty(std::stoi(request.queryValue("page").value_or("1"))));
    });
    ASSERT_TRUE(launch());
    auto main = container();
    ASSERT_TRUE(main);
    auto home = std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL());
    ASSERT_TRUE(home);
    // The first load has to be over, or the refresh below would meet a model that is still
    // loading.
    ASSERT_TRUE(waitUntil([&] { return !home->homeModel()->deals().empty() && !home->homeModel()->loading(); }));
    // The root is a tab container: the screen on top is the tab shown, not the container.
    EXPECT_EQ(home->topViewController(), home);

    auto table = home->tableView();
    auto header = home->refreshHeaderView();
    ASSERT_TRUE(header);
    home->refreshItems();
    // Checked with no turn of the loop in between: the table is held down by the refresh call
    // itself, before any answer arrives.
    EXPECT_EQ(table->contentInset().top, RefreshTableHeaderLoadingInset);
    // Stops at the first state other than loading, so the next line sees what the header turned to
    // directly after the answer.
    ASSERT_TRUE(waitUntil([&] { return header->state() != RefreshTableLoading; }));
    // Page 1 is back: the header says so (then slides the table back), rather than being
    // reset to rest with the table left pulled down.
    EXPECT_EQ(header->state(), RefreshTableFinished);
    EXPECT_FALSE(home->homeModel()->loading());
}

// Shows the same empty list tab three times: without a user identity it is not asked to load, with
// one it is asked once, and with rows present it is not asked again.
TEST_F(MainContainerTest, ShowingAnEmptyListTabStartsItsFirstLoadOnceTheUserHasAnIdentity)
{
    std::shared_ptr<RecordingListTab> list;
    // Takes the place of the fixture's factory for the brand tab, so in this test the screen lands
    // in the local variable and the member brand stays null.
    platform::Storyboard::registerFactory("KestoBrand", "KestoBrandListScrollPageVCL", [&] {
        list = platform::makeShared<RecordingListTab>();
        return list;
    });
    ASSERT_TRUE(launch());
    auto main = container();
    ASSERT_TRUE(main);
    auto bar = main->tabBar();
    // No identity yet: the tab loads on its own terms.
    KestoConfigManage().saveUserIdentity(std::nullopt);
    ASSERT_TRUE(startWindowsGone());
    EXPECT_TRUE(touch::tap(bar->brandButton()));
    ASSERT_TRUE(list);
    ASSERT_EQ(main->selectedVCL(), list);
    EXPECT_EQ(list->loads, 0);
    EXPECT_FALSE(list->model()->loading());

    KestoConfigManage().saveUserIdentity("1");
    EXPECT_TRUE(touch::tap(bar->homeButton()));
    EXPECT_TRUE(touch::tap(bar->brandButton()));
    EXPECT_EQ(list->loads, 1);
    // The recording tab never touches the flag itself, so the container's side must have raised it
    // when it asked for the load.
    EXPECT_TRUE(list->model()->loading());
    EXPECT_TRUE(list->isLoading());
    // Once its rows are in, showing it again loads nothing.
    list->model()->setItems({std::make_shared<KestoTableRows>()});
    // Ends the load by hand, since the recording tab never does. With one row in the model and
    // nothing loading, the next showing has no reason to ask again, and the count stays at 1.
    list->model()->setLoading(false);
    EXPECT_TRUE(touch::tap(bar->homeButton()));
    EXPECT_TRUE(touch::tap(bar->brandButton()));
    EXPECT_EQ(list->loads, 1);
}

// The dot goes through a full cycle: hidden after the launch, shown when the first-order entry
// appears, hidden by opening the personal tab, and still hidden when the same state is announced
// again.
TEST_F(MainContainerTest, TheFirstOrderEntryShowsThePersonalDotUntilThePersonalTabIsOpened)
{
    ASSERT_TRUE(launch());
    waitForBackgroundLoads();
    auto mark = container()->tabBar()->firstOrderMark();
    EXPECT_TRUE(mark->isHidden());
    // The launch evaluated the dot: the first-order state reaches it.
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoFirstOrderStateDidChangeNotifyCation,
        nullptr, platform::Value::dictionary({{"showEntry", "YES"}, {"showMark", "NO"}}));
    EXPECT_FALSE(mark->isHidden());

    ASSERT_TRUE(startWindowsGone());
    EXPECT_TRUE(touch::tap(container()->tabBar()->personalButton()));
    EXPECT_TRUE(mark->isHidden());
    // The tap leaves exactly one entry in the model's dictionary. It is what keeps the dot away
    // below, although a fresh activation and the same notification follow.
    const auto& days = KestoDataModelSingleton::sharedInstance().userClickPersonalCenterDotDic();
    ASSERT_TRUE(days.isDictionary());
    EXPECT_EQ(days.count(), 1u);
    platform::Application::sharedApplication().becomeActive();
    platform::NotificationCenter::defaultCenter().postNotificationName(KestoFirstOrderStateDidChangeNotifyCation,
        nullptr, platform::Value::dictionary({{"showEntry", "YES"}, {"showMark", "NO"}}));
    EXPECT_TRUE(mark->isHidden());
}

// Checks the bar's geometry and the dot on a bar of its own first, without any application, and
// the colours afterwards in a rendered window of a real start.
TEST_F(MainContainerTest, TheButtonsAreSpreadEvenlyAndTheBarRendersItsColours)
{
    auto bar = KestoMainTabBar::make({{0, 0}, {320, KestoMainTabBarHeight}});
    bar->layoutSubviews();
    // Left edges for a 320-point bar, one step of 61.67 apart. From the last button's left edge to
    // the end of the bar is 320 - 258.33 = 61.67 as well, so the free space after the last button
    // equals the space between two buttons.
    const double expected[] = {11.67, 73.33, 135, 196.67, 258.33};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(bar->buttons()[k]->frame().origin.x, expected[k], 0.005) << k;
        EXPECT_EQ(bar->labels()[k]->frame().origin.x, bar->buttons()[k]->frame().origin.x);
    }
    EXPECT_EQ(bar->lineLayer()->frame().size.width, 320);
    // The personal tab's red dot is round: red at its middle, nothing at its corners.
    {
        auto mark = bar->firstOrderMark();
        mark->setHidden(false);
        auto drawn = platform::renderView(*mark, 2);
        ASSERT_TRUE(drawn);
        // Rendered at scale 2, so 16 pixels stand for a dot 8 points wide, and pixel (8, 8) lies
        // at its middle.
        ASSERT_EQ(drawn->width(), 16);
        // Address of a pixel's first byte: rows lie one after another with four bytes to the
        // pixel, alpha last. For (8, 8) in an image 16 wide that is byte (8 * 16 + 8) * 4 = 544.
        const auto at = [&](int x, int y) { return drawn->pixels() + (static_cast<std::size_t>(y) * drawn->width() + x) * 4; };
        EXPECT_EQ(at(8, 8)[3], 255);
        EXPECT_NEAR(at(8, 8)[0], 0xE6, 4);
        // The farthest corner pixels must be nearly transparent; the limit of 40 out of 255 leaves
        // room for the smoothed edge, while a square dot would give 255.
        for (const auto& [x, y] : {std::pair {0, 0}, {15, 0}, {0, 15}, {15, 15}})
            EXPECT_LT(at(x, y)[3], 40) << x << "," << y;
        mark->setHidden(true);
    }

    ASSERT_TRUE(launch());
    auto window = delegate->window();
    // Scale 2 again, so every position in points is doubled before a pixel is looked up.
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("main-tab-bar", image);
    const auto pixel = [&](int x, int y) {
        const auto* p = image->pixels() + (static_cast<std::size_t>(y) * image->width() + x) * 4;
        return std::array<int, 3> {p[0], p[1], p[2]};
    };
    // The bar lies at the bottom of the screen, so its top edge is the screen's height less its
    // own, in points.
    const int barTop = static_cast<int>(platform::screenBounds().size.height - KestoMainTabBarHeight);
    // The hairline: one device pixel of 0xD3D3D3 (edge smoothing darkens it a little).
    const auto line = pixel(200, 2 * barTop);
    // Equal channels show a neutral grey, whatever the exact brightness, which is checked
    // separately with a tolerance.
    EXPECT_EQ(line[0], line[1]);
    EXPECT_EQ(line[1], line[2]);
    EXPECT_NEAR(line[0], 0xD3, 24);
    // Above it the tab's own screen, lighter than the line.
    EXPECT_GT(pixel(200, 2 * barTop - 2)[0], line[0] + 16);
    // Somewhere in the home title the selected red, in the others the grey.
    const auto hasColour = [&](const platform::Label& label, std::array<int, 3> colour) {
        // The label's own bounds are moved into the window's coordinates, because the picture
        // shows the whole window. The search then covers just that label, so red in the home title
        // cannot be taken for red in the brand title.
        const auto frame = label.convertRectToView(label.bounds(), window.get());
        for (int y = static_cast<int>(2 * frame.origin.y); y < 2 * (frame.origin.y + frame.size.height); ++y)
            for (int x = static_cast<int>(2 * frame.origin.x); x < 2 * (frame.origin.x + frame.size.width);
                 ++x) {
                const auto p = pixel(x, y);
                // A single pixel within 24 of each channel is enough. Text is mostly smoothed
                // edges, so few pixels carry the full colour and an exact comparison could miss
                // them.
                if (std::abs(p[0] - colour[0]) < 24 && std::abs(p[1] - colour[1]) < 24
                    && std::abs(p[2] - colour[2]) < 24)
                    return true;
            }
        return false;
    };
    auto main = container();
    EXPECT_TRUE(hasColour(*main->tabBar()->homeLable(), {0xE6, 0x39, 0x55}));
    EXPECT_FALSE(hasColour(*main->tabBar()->brandLable(), {0xE6, 0x39, 0x55}));
    EXPECT_TRUE(hasColour(*main->tabBar()->brandLable(), {0x5D, 0x64, 0x6F}));
}

// A sale's tab icons that only the cache's disk level holds (as after a restart) are read
// for the bar's layout; while one of them is missing the bar keeps its shipped pictures.
TEST_F(MainContainerTest, TheSaleIconsOnDiskReplaceTheShippedPicturesOnceAllAreThere)
{
    // Works on a bar by itself and lays it out twice, with nine of the ten icons in the cache and
    // then with all ten. The change between the two layouts shows that the bar asks the cache anew
    // each time.
    auto cache = QKURLCache::sharedCache();
    std::string icons;
    for (int k = 0; k < 5; ++k) {
        // Builds five objects, each with a picture for the normal and one for the selected state.
        // The comma goes before every object except the first, so the list stays valid JSON.
        icons += std::string(k ? "," : "") + R"({"icon_before_ios":"http://127.0.0.1:9/icon-)" + std::to_string(k)
            + R"(-a.png","icon_after_ios":"http://127.0.0.1:9/icon-)" + std::to_string(k) + R"(-b.png"})";
    }
    KestoConfigManage().savePromotionHomeSettingModel(
        platform::jsonDecode(R"({"meta":{"is_promotion":true},"layout":{"icons":[)" + icons + "]}}"));
    const auto icon = [](int k, char which) {
        return "http://127.0.0.1:9/icon-" + std::to_string(k) + "-" + which + ".png";
    };
    // Each icon a picture of its own size, so the button shows which it was given.
    for (int k = 0; k < 5; ++k)
        for (char which : {'a', 'b'}) {
            if (k == 4 && which == 'b') continue; // not there yet
            // The width encodes tab and state: 20 + 2 * k, and one more for the selected picture.
            // Tab 3 gets 26 and 27, so no two of the ten pictures share a width and a mix-up would
            // be seen.
            auto picture = platform::Image::make(20 + 2 * k + (which == 'b'), 20);
            picture->fill({255, 0, 0, 255});
            cache->storeData(*platform::encodePNG(*picture), icon(k, which));
        }
    auto bar = KestoMainTabBar::make({{0, 0}, {320, KestoMainTabBarHeight}});
    bar->layoutSubviews();
    const auto shipped = cache->imageForURL(KestoMainTabBar::shippedPictures()[0][0]);
    ASSERT_TRUE(shipped);
    // One missing picture at tab 4 keeps even tab 0 on its shipped one: the set is replaced as a
    // whole or not at all.
    EXPECT_EQ(bar->buttons()[0]->imageForState(platform::ControlStateNormal), shipped);

    // The missing one: 20 + 2 * 4 + 1 = 29 wide, in line with the sizes above.
    auto last = platform::Image::make(29, 20);
    last->fill({255, 0, 0, 255});
    cache->storeData(*platform::encodePNG(*last), icon(4, 'b'));
    bar->layoutSubviews();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const auto normal = bar->buttons()[k]->imageForState(platform::ControlStateNormal);
        const auto selected = bar->buttons()[k]->imageForState(platform::ControlStateSelected);
        ASSERT_TRUE(normal && selected);
        EXPECT_EQ(normal->width(), 20 + 2 * k);
        EXPECT_EQ(selected->width(), 21 + 2 * k);
    }
    // Takes the sale out of the stored configuration again, so it does not outlive the test.
    KestoConfigManage().savePromotionHomeSettingModel(platform::Value());
}

// Switches a sale on and off over a running container, with a recording screen in place of the
// sale's page. One direction is driven by the notification, the other by calling
// refreshHomeStory() directly.
TEST_F(MainContainerTest, APromotionSwapsTheHomeScreenAndColoursTheBar)
{
    std::shared_ptr<RecordingTab> promotion;
    platform::Storyboard::registerFactory("KestoPromotionHome", "KestoPromotionHomeVCL", [&] {
        promotion = platform::makeShared<RecordingTab>();
        return promotion;
    });
    ASSERT_TRUE(launch());
    auto main = container();
    // Kept so that its detachment can be checked once the sale's screen has taken its place.
    const auto ordinary = main->homeVCL();
    EXPECT_FALSE(main->isPromotionHome());
    auto backdrop = main->visualEffectView();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->superview(), std::static_pointer_cast<platform::View>(main->tabBar()));
    EXPECT_EQ(backdrop->frame(), main->tabBar()->bounds());
    EXPECT_FALSE(backdrop->isHidden());

    // The settings are stored first and announced afterwards, because the notification carries no
    // data and the container reads the stored value.
    KestoConfigManage().savePromotionHomeSettingModel(platform::jsonDecode(
        R"({"meta":{"is_promotion":true},"layout":{"background":{"color":"ff8800"},"icons":[]}})"));
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionOperationModelDidChangeNotification);
    EXPECT_TRUE(main->isPromotionHome());
    EXPECT_EQ(main->homeVCL(), promotion);
    EXPECT_EQ(main->selectedVCL(), promotion);
    EXPECT_EQ(main->tabBar()->backgroundColor(), platform::Color::fromRGB(0xFF8800));
    EXPECT_TRUE(backdrop->isHidden()) << "the sale's colour shows unblurred";
    EXPECT_FALSE(ordinary->parentViewController());

    // An empty value stands for no sale. It leads back to an ordinary home, a clear bar and a
    // visible backdrop.
    KestoConfigManage().savePromotionHomeSettingModel(platform::Value());
    main->refreshHomeStory();
    EXPECT_FALSE(main->isPromotionHome());
    EXPECT_EQ(main->tabBar()->backgroundColor(), platform::Color::clear());
    EXPECT_FALSE(backdrop->isHidden());
    EXPECT_EQ(main->selectedVCL(), main->homeVCL());
}

// The same change with the application's own sale page, since no recording factory is registered
// for it here. The sale flag is given as the number 1, which counts as on just like true does
// elsewhere.
TEST_F(MainContainerTest, TheSaleBringsThePromotionHomeItselfAndTakesItAway)
{
    ASSERT_TRUE(launch());
    auto main = container();
    KestoConfigManage().savePromotionHomeSettingModel(platform::jsonDecode(
        R"({"meta":{"is_promotion":1},"layout":{"promotion":[{"homekey":1},{"homekey":3},{"homekey":4},{"homekey":8}]}})"));
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionOperationModelDidChangeNotification);
    auto sale = std::dynamic_pointer_cast<KestoPromotionHomeVCL>(main->homeVCL());
    ASSERT_TRUE(sale);
    EXPECT_EQ(main->selectedVCL(), sale);
    ASSERT_TRUE(sale->homeTopVCL());
    // Item 3 is the fourth entry of the page's list, so the check covers the place of the row as
    // well as its type.
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPromotionHomeOperation2Item>(sale->promotionModel()->items().at(3)))
        << "the sale's row of four under the banner and the entries";

    // Here the settings are still present but say that no sale is on, which ends it just as an
    // empty value does.
    KestoConfigManage().savePromotionHomeSettingModel(platform::jsonDecode(R"({"meta":{"is_promotion":false}})"));
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoPromotionOperationModelDidChangeNotification);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoHomeVCL>(main->homeVCL()));
    EXPECT_FALSE(sale->parentViewController());
}

// Posts the notification that clears the login state and checks three effects: the sign date is
// gone, two notifications follow in a fixed order, and of two scheduled reminders only the marked
// one is cancelled.
TEST_F(MainContainerTest, LogoutClearsTheLocalLoginStateAndOnlyTheCheckInReminders)
{
    ASSERT_TRUE(launch());
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setSignDate(platform::Date::now());
    auto& application = platform::Application::sharedApplication();
    auto reminder = std::make_shared<platform::LocalNotification>();
    reminder->fireDate = platform::Date::now().addingTimeInterval(3600);
    // This key in the user info is what marks a check-in reminder. The second notification has the
    // same kind of date but no user info, so only the key tells them apart.
    reminder->userInfo
        = platform::Value(platform::makeDictionary({{KestoPersonalCheckInReminderNotificationUserInfoKey,
            KestoPersonalCheckInReminderNotificationUserInfoKey}}));
    auto other = std::make_shared<platform::LocalNotification>();
    other->fireDate = platform::Date::now().addingTimeInterval(3600);
    application.scheduleLocalNotification(reminder);
    application.scheduleLocalNotification(other);
    std::vector<std::string> posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Added after the launch, so posts made during the start are not recorded and the list holds
    // just what the clearing caused.
    for (const char* name :
        {KestoFavoriteDealDidChangeNotification, KestoSettingsViewCTLLogoutSuccessNotifyCation})
        center.addObserver(
            observer, name, nullptr, [&](const platform::Notification& n) { posted.push_back(n.name); });

    center.postNotificationName(KestoShouldCleanLoginStateNotification);
    EXPECT_FALSE(model.signDate());
    EXPECT_EQ(posted,
        (std::vector<std::string> {
            KestoFavoriteDealDidChangeNotification, KestoSettingsViewCTLLogoutSuccessNotifyCation}));
    // The start's own pulled reminders may be scheduled too; of these two only the
    // check-in reminder goes.
    const auto left = application.scheduledLocalNotifications();
    // Compares pointers, so exactly these two objects are looked for, and any other scheduled
    // notification has no effect on the counts.
    EXPECT_EQ(std::count(left.begin(), left.end(), other), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), reminder), 0);
}

} // namespace
