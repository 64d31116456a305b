#include "Source/AppHandle/KestoPushManage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/AppHandle/KestoLocalPushManager.h"
#include "Source/AppHandle/KestoRemotePushBVO.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/Touch.h"

using platform::Value;

namespace {

// What the router was asked to open, one line per call.
class RecordingRouter : public KestoForwardDelegate {
public:
    // One entry per call, so the size tells how many screens were asked for. Tests clear it
    // between cases.
    std::vector<std::string> journal;
    void bannerForward(const std::shared_ptr<KestoBannerVo>& banner, bool openByModel, int index) override
    {
        // Writes value and address side by side, so a target that ends up in the wrong field shows
        // up as a difference. A missing one prints as (null).
        journal.push_back(
            platform::stringWithFormat("banner %@ value=%@ wap=%@ from=%d push=%@ model=%d index=%d",
                banner->bannerType, Value(banner->value), Value(banner->wapUrl), banner->dealDetailFrom,
                Value(banner->pushId), openByModel, index));
    }
    void openMyRemindPage(const Value& params) override
    {
        journal.push_back("remind " + params.description());
    }
    void openScoreAuctionDetailPage(const Value& params) override
    {
        journal.push_back("auction " + params["urlName"].description());
    }
    void openTenProductsEverydayPage(const std::optional<std::string>& id) override
    {
        journal.push_back("daily ten " + Value(id).description());
    }
    void openPage(const Value& params, std::function<void()>) override
    {
        // Keeps the address alone and does not run the completion.
        journal.push_back("page " + params["url"].description());
    }
    void openLoginPage(const Value& params) override
    {
        journal.push_back("login page " + params.description());
    }
    void openLoginPageCompletion(const Value& params, std::function<void()>) override
    {
        // loginFirst comes last and prints as 1 when true, so an order page that needs a login
        // ends in "order_id=5501 1".
        journal.push_back("login " + params["url"].description() + " " + params["loginFirst"].description());
    }
    void startSellPushForward(const Value& info, bool openByModel) override
    {
        // No test here expects this line; such a call would show up as a surplus entry.
        journal.push_back(
            platform::stringWithFormat("start sell %@ model=%d", info["remindTime"], openByModel));
    }
};

class PushTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // Set before any push is shown, since the manager fetches the router from the singleton at
        // the moment it opens a screen.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The screens a push opens by storyboard name record what they were handed.
        for (const auto& [name, identifier] : std::vector<std::pair<std::string, std::string>> {
                 {"Lottery", "KestoLotteryDetailVCL"}, {"KestoHeartWish", "KestoHeartWishListVCL"},
                 {"KestoDealDetail", "KestoDealDetailOurWebVCL"}, {"KestoPersonalCheckInVCL", "first"},
                 {"KestoPromotionList", "KestoPromotionScrollPageVCL"}}) {
            // The factory takes its own copy of the name because the loop variable is gone by the
            // time a screen is made. It also holds the fixture's address, which is why TearDown
            // unregisters the factories.
            platform::Storyboard::registerFactory(name, identifier, [this, name] {
                auto screen = platform::makeShared<QKBaseViewCTL>();
                opened.push_back({name, screen});
                return screen;
            });
        }
        platform::Storyboard::registerInitialViewController("KestoPersonalCheckInVCL", "first");
        navigation = platform::NavigationController::make(platform::ViewController::make());
        KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
        // The brand tab is announced by notification and not through the router. Writing it into
        // the journal lets the table of types treat it like the rest.
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            "KestoChangeToBrandPageRemoteNotification", nullptr,
            [this](const platform::Notification&) { router->journal.push_back("brand tab"); });
        // Each test has a manager of its own, so the push id, the stored payload and the login tag
        // start out empty.
        manager = KestoPushManage::make();
    }
    void TearDown() override
    {
        // Index 0 is the cancelling button, so closing leftover alerts opens no screen. This
        // happens while the manager, their delegate, still exists.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        manager.reset();
        navigation.reset();
        opened.clear();
        platform::Storyboard::unregisterAll();
        LoopbackServiceTest::TearDown();
    }

    // Sets just what the manager's login check looks at, a user with a non-empty id. It posts no
    // notification, so a test decides for itself when the login event comes.
    void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "8812";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The alert shown last, or null when none is visible.
    std::shared_ptr<platform::AlertView> alert() const
    {
        const auto alerts = platform::AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // The parameters of the screen last opened by storyboard name.
    Value openedParams(const std::string& name) const
    {
        // Searches from the newest screen back, since one name may be opened more than once. A nil
        // result means that screen was not opened.
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (it->first == name) return it->second->paramDict();
        return {};
    }

    // Declared before the other members, so it is built first and destroyed last, and the delays
    // of the manager run on its time.
    VirtualClockScope clock;
    std::shared_ptr<RecordingRouter> router = std::make_shared<RecordingRouter>();
    std::shared_ptr<platform::NavigationController> navigation;
    std::vector<std::pair<std::string, std::shared_ptr<QKBaseViewCTL>>> opened;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::shared_ptr<KestoPushManage> manager;
};

// Builds a push with the fixed id 77. A target or alert that is not given leaves its key out
// altogether, which is the case the manager must cope with, and not a null under that key.
Value payload(Value type, std::optional<std::string> target, std::optional<std::string> alert = std::nullopt)
{
    Value p = Value::dictionary({{"p", type}, {"i", "77"}});
    if (target) p.dictionary()->setObject("u", Value(*target));
    if (alert) p.dictionary()->setObject("aps", Value::dictionary({{"alert", *alert}}));
    return p;
}

} // namespace

TEST_F(PushTest, EachTypeOpensItsTargetThroughTheRouter)
{
    // Order details and coupons go to the login page without a user, so the direct route can be
    // checked only after a login.
    logIn();
    const std::string h5 = QKHost(QKHostKey::H5Host);
    const struct {
        Value type;
        std::optional<std::string> target;
        std::string opens;
    } cases[] = {
        {1, "http://m.example.invalid/a",
            "banner 1 value=(null) wap=http://m.example.invalid/a from=2 push=77 model=1 index=-1"},
        {8, "105", "banner 2 value=105 wap=(null) from=4 push=77 model=1 index=-1"},
        {22, "1001", "banner 22 value=1001 wap=(null) from=4 push=77 model=1 index=-1"},
        {"25", "7", "banner 8 value=7 wap=(null) from=4 push=77 model=1 index=-1"}, // "p" as text
        {27, std::nullopt, "banner 5 value=(null) wap=(null) from=2 push=77 model=1 index=-1"},
        {28, "31", "banner 100 value=31 wap=(null) from=4 push=77 model=1 index=-1"},
        {31, std::nullopt, "remind {\n    selectedSegmentIndex = 1;\n}"},
        {32, "lot-9", "auction lot-9"},
        {33, "5501", "page " + h5 + "/orders/h5/get_order_detail?order_id=5501"},
        {34, std::nullopt, "brand tab"},
        {35, std::nullopt, "daily ten 77"},
        {37, "32", "banner 370 value=32 wap=(null) from=4 push=77 model=1 index=-1"},
    };
    for (const auto& c : cases) {
        router->journal.clear();
        // Sent as a background push, so no alert comes between and the router is called within
        // showPush itself.
        manager->showPush(payload(c.type, c.target), false);
        // Exactly one call per push. The assertion also stops the test before an empty journal is
        // read.
        ASSERT_EQ(router->journal.size(), 1u) << c.type.description();
        EXPECT_EQ(router->journal[0], c.opens);
    }
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    // The screens opened by storyboard name from the router's navigation controller.
    manager->showPush(payload(36, "lottery-3"), false);
    // The lottery takes its id from the stored payload, so this also proves that a background push
    // of type 36 is stored.
    EXPECT_EQ(openedParams("Lottery")["lotteryId"], Value("lottery-3"));
    manager->showPush(payload(38, std::nullopt), false);
    // The push has no target; 77 is its own id, passed on as cId.
    EXPECT_EQ(openedParams("KestoHeartWish")["cId"], Value("77"));
    EXPECT_EQ(openedParams("KestoHeartWish")["pageFrom"], Value(4));
    manager->showPush(payload(39, std::nullopt), false);
    EXPECT_EQ(openedParams("KestoDealDetail")["url"], Value(h5 + "/h5/coupons/my"));
    EXPECT_EQ(openedParams("KestoDealDetail")["QKNavigationCTLIsModelKey"], Value("YES"));
}

TEST_F(PushTest, BadOrIncompletePayloadsOpenNothing)
{
    // Starts from a badge above zero so that the final check shows it was really cleared.
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(5);
    const Value bad[] = {
        Value(), Value("text"), Value::array({1}),
        Value::dictionary({{"u", "1001"}}), // no type: only the badge is cleared
        Value::dictionary({{"p", Value::array({})}, {"u", "1"}}),
        payload(1, std::nullopt, "新品"), // a web page without an address: not even the alert
        payload(33, std::nullopt, "订单"), payload(36, std::nullopt), // a lottery without an id
        payload(36, ""), payload(99, "1"), // unknown in the background
        payload(20, std::nullopt), // a message only, without a message
    };
    for (const auto& p : bad)
        manager->showPush(p, true);
    EXPECT_TRUE(router->journal.empty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::Application::sharedApplication().applicationIconBadgeNumber(), 0);
}

TEST_F(PushTest, InTheForegroundAnAlertAsksFirst)
{
    // Blank alert text and no "m": opened at once.
    manager->showPush(payload(22, "1001", "   \n"), true);
    EXPECT_EQ(router->journal.size(), 1u);
    EXPECT_FALSE(alert());

    // Button 1 opens the screen and button 0 cancels, so the expected number of router calls
    // equals the button's index in each row.
    const struct {
        Value type;
        std::optional<std::string> target;
        std::string message;
        int button;
        std::size_t opens;
    } cases[] = {
        {37, "32", "锁定专题", 1, 1},
        {37, "32", "锁定专题", 0, 0},
        {32, "lot-9", "有人对您竞拍的商品再次加价，进去看看吧。", 1, 1}, // the fixed text
        {22, "1001", "新品开卖", 0, 0},
    };
    for (const auto& c : cases) {
        router->journal.clear();
        // The outbid push is sent with a different text from the one in its row, so a match proves
        // that the fixed text replaced it.
        manager->showPush(payload(c.type, c.target, c.type == Value(32) ? "加价" : c.message), true);
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->message(), c.message);
        // The tag is how the type reaches the click handler; a wrong one would open another
        // screen.
        EXPECT_EQ(shown->tag(), c.type.intValue());
        // Nothing may open until a button is pressed.
        EXPECT_TRUE(router->journal.empty());
        EXPECT_TRUE(touch::tapButton(*shown, c.button));
        EXPECT_EQ(router->journal.size(), c.opens) << c.type.description();
    }

    // A message only, or a type this client does not know: shown with one button, never opened.
    for (const Value& type : {Value(20), Value(99)}) {
        // Type 20 has no delegate and type 99 does, yet for the user both must behave the same.
        manager->showPush(payload(type, "1", "通知"), true);
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->numberOfButtons(), 1);
        EXPECT_TRUE(touch::tapButton(*shown, 0));
    }
    // The last row of the table cleared the journal and was cancelled, so an empty journal here
    // speaks for both types.
    EXPECT_TRUE(router->journal.empty());
    // "m" stands in for a missing alert.
    Value withM = payload(28, "31");
    // This payload has no "aps" at all, so the text can come only from "m".
    withM.dictionary()->setObject("m", Value("专题上新"));
    manager->showPush(withM, true);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), "专题上新");
    EXPECT_TRUE(touch::tapButton(*alert(), 1));
    EXPECT_EQ(router->journal.size(), 1u);
}

TEST_F(PushTest, TheCouponsWishWaitsForALoginThatSucceeds)
{
    // With nobody logged in, the push opens the login page and leaves the tag behind in place of
    // the coupons.
    manager->showPush(payload(39, std::nullopt), false);
    ASSERT_EQ(router->journal, std::vector<std::string> {"login page (null)"});
    ASSERT_EQ(manager->pageTag(), KestoPushManage::couponsWaitForLoginTag);
    // A mistyped password, a login given up: the wish stays.
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.postNotificationName("KestoSettingLoginCTLDidCanceledNotifyCation");
    EXPECT_EQ(manager->pageTag(), KestoPushManage::couponsWaitForLoginTag);
    // A failed automatic login posts the check with nobody logged in: no second login page.
    centre.postNotificationName("KestoSettingLoginCTLDidCheckLoginNotifyCation");
    // Two seconds lie well beyond both delays of 0.7 and 0.9, so anything queued by mistake would
    // have run by now.
    clock.advance(2);
    EXPECT_EQ(router->journal, std::vector<std::string> {"login page (null)"});
    EXPECT_TRUE(openedParams("KestoDealDetail").isNil());
    EXPECT_EQ(manager->pageTag(), KestoPushManage::couponsWaitForLoginTag);
    // The login that succeeds opens the coupons page.
    logIn();
    // The same notification as before; the user set just above is what makes the difference.
    centre.postNotificationName("KestoSettingLoginCTLDidCheckLoginNotifyCation");
    clock.advance(2);
    EXPECT_FALSE(openedParams("KestoDealDetail").isNil());
    // The reset at 0.9 seconds has run as well, so the wish is used up.
    EXPECT_EQ(manager->pageTag(), 0u);
}

TEST_F(PushTest, CouponsWaitForTheLoginAndOpenOnce)
{
    manager->showPush(payload(39, std::nullopt), false);
    EXPECT_EQ(router->journal, std::vector<std::string> {"login page (null)"});
    EXPECT_EQ(manager->pageTag(), KestoPushManage::couponsWaitForLoginTag);
    logIn();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        "KestoSettingLoginCTLDidCheckLoginNotifyCation");
    // At 0.6 seconds the 0.7 second delay has not passed, so the coupons page must still be
    // closed.
    clock.advance(0.6);
    EXPECT_TRUE(openedParams("KestoDealDetail").isNil());
    // Now at 0.8 seconds: the page is open, while the tag is due to fall only at 0.9.
    clock.advance(0.2);
    EXPECT_FALSE(openedParams("KestoDealDetail").isNil());
    // At 1.0 second the reset has run too.
    clock.advance(0.2);
    EXPECT_EQ(manager->pageTag(), 0u);
    // A later login opens nothing more.
    platform::NotificationCenter::defaultCenter().postNotificationName(
        "KestoSettingLoginCTLDidCheckLoginNotifyCation");
    clock.advance(2);
    // Counts the screens over the whole test, so a second coupons page would be noticed. The tag
    // is 0 by then and the login event is ignored.
    EXPECT_EQ(opened.size(), 1u);

    // An order page without a login asks for it first.
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    router->journal.clear();
    manager->showPush(payload(33, "5501"), false);
    ASSERT_EQ(router->journal.size(), 1u);
    EXPECT_EQ(router->journal[0].rfind("login ", 0), 0u);
    // The 1 after the address is loginFirst, which shows that the order page was handed to the
    // login page and not opened directly.
    EXPECT_NE(router->journal[0].find("order_id=5501 1"), std::string::npos);
}

TEST_F(PushTest, TokenUploadMarksTheTokenSent)
{
    server.reply("/UrlBase/push/user", LoopbackReply::json(R"({"status": 0})"));
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Cleared first, so that finding it true later can only come from the reply.
    model.setDeviceTokenSendOk(false);
    // Sends nothing; the count of one request further down covers both calls.
    manager->sendToken(std::nullopt, 0);
    manager->sendToken("0a1b", 1);
    ASSERT_TRUE(waitUntil([&] { return model.deviceTokenSendOk(); }));
    EXPECT_EQ(server.requestCount(), 1u);
    const auto request = server.lastRequest();
    // The request uses names of its own: deviceToken goes out as "token" and userId as "user_id".
    // Kind 1 gives "0" for recievemsg.
    EXPECT_EQ(request->queryValue("token"), "0a1b");
    EXPECT_EQ(request->queryValue("recievemsg"), "0");
    EXPECT_EQ(request->queryValue("platform"), "iPhone");
    // Nobody is logged in yet, so the parameter is missing altogether.
    EXPECT_FALSE(request->queryValue("user_id"));

    // A refusal leaves the flag as it was.
    model.setDeviceTokenSendOk(false);
    server.reply("/UrlBase/push/user", LoopbackReply::json(R"({"status": 3})"));
    logIn();
    manager->sendToken("0a1b", 0);
    ASSERT_TRUE(server.waitForRequests(2, 10));
    // Waits until the request has been dealt with. Without this the flag would be false simply
    // because the refusal had not come in yet.
    waitUntil([&] { return manager->aPNSApi()->requestArray().empty(); });
    EXPECT_FALSE(model.deviceTokenSendOk());
    EXPECT_EQ(server.lastRequest()->queryValue("user_id"), "8812");
}

TEST_F(PushTest, PulledPushesAreScheduledOnceAndFireThroughTheLocalPushes)
{
    const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    // Times are written relative to now in the format the manager parses, so the items keep their
    // meaning whenever the test runs.
    const auto at = [&](double seconds) {
        return format.stringFromDate(platform::Date::now().addingTimeInterval(seconds));
    };
    // Of the five entries only p1 may be scheduled: p2 is due now and so too late, p3 has no
    // readable time, p4 has a stored record, and the last is not a dictionary.
    const std::string reply = platform::stringWithFormat(R"([
        {"i": "p1", "bt": "%@", "p": 22, "u": "1001", "aps": {"alert": "明天开抢", "badge": 2, "sound": "default"}},
        {"i": "p2", "bt": "%@", "p": 22, "u": "1002", "aps": {"alert": "已过"}},
        {"i": "p3", "bt": "not a time", "p": 22, "aps": {"alert": "坏"}},
        {"i": "p4", "bt": "%@", "p": 8, "u": "9", "aps": {"alert": "已推过"}},
        "not an item"])",
        at(3600), at(0), at(7200));
    server.reply("/UrlBase/push/ios/tpush", LoopbackReply::json(reply));
    // p4 was shown already; an old record goes at the next reply.
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto record = [](const char* id, const std::string& time) {
        auto r = std::make_shared<KestoRemotePushBVO>();
        r->pushId = id;
        r->pushTime = time;
        return Value(r);
    };
    // p4 is 60 seconds old and stays. The other record is a full 86400 seconds old, which already
    // fails the test for less than a day.
    model.setRemotePushArray(Value::array({record("p4", at(-60)), record("old", at(-86400))}));

    auto& application = platform::Application::sharedApplication();
    const auto pulled = [&] {
        std::vector<std::shared_ptr<platform::LocalNotification>> list;
        // Counts just the notifications that carry a push id, so other local notifications do not
        // disturb the numbers.
        for (const auto& n : application.scheduledLocalNotifications())
            if (n->userInfo["i"].isString()) list.push_back(n);
        return list;
    };
    std::shared_ptr<platform::LocalNotification> earlier;
    // The second round shows that p1 is replaced and not doubled. The count is 1 before and after,
    // so the wait compares the object itself to tell the new notification from the earlier one.
    for (int activation = 0; activation < 2; ++activation) {
        manager->loadRemoteNotifications();
        // Each reply withdraws what the one before scheduled and schedules anew.
        ASSERT_TRUE(waitUntil([&] { return pulled().size() == 1 && pulled()[0] != earlier; }));
        earlier = pulled()[0];
    }
    platform::RunLoop::main().runPending();
    EXPECT_EQ(pulled().size(), 1u);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.lastRequest()->queryValue("platform"), "iphone");
    EXPECT_EQ(server.lastRequest()->queryValue("product"), "kesto");
    ASSERT_EQ(model.remotePushArray().count(), 1u); // "old" dropped
    const auto notification = pulled()[0];
    EXPECT_EQ(notification->alertBody, "明天开抢");
    EXPECT_EQ(notification->applicationIconBadgeNumber, 2);
    EXPECT_EQ(notification->soundName, platform::LocalNotificationDefaultSoundName);
    // The marker is both key and value, made of the prefix and the id p1; the next reply finds the
    // notification by it.
    EXPECT_EQ(notification->userInfo["KestoRemoteNotificationKeyPrefixp1"],
        Value("KestoRemoteNotificationKeyPrefixp1"));

    // Fired in the background: the local pushes hand it to the shared push manager,
    // which opens the deal and records it as shown.
    application.setDelegate(nullptr);
    KestoLocalPushManager::sharedInstance().handleLocalPush(notification, navigation, false);
    ASSERT_EQ(router->journal.size(), 1u);
    EXPECT_EQ(router->journal[0].rfind("banner 22 value=1001", 0), 0u);
    // p4 was left after pruning and p1 is appended behind it, hence index 1 below.
    ASSERT_EQ(model.remotePushArray().count(), 2u);
    EXPECT_EQ(model.remotePushArray()[1].objectAs<KestoRemotePushBVO>()->pushId, "p1");
    // Asked of the fixture's manager although the shared one made the record: both read the same
    // data model.
    EXPECT_TRUE(manager->checkIfTheNotificationDidPushedIn24Hour("p1"));

    // A failed or refused request leaves what is scheduled.
    EXPECT_EQ(pulled().size(), 1u);
    // A status of 500 leads to the failure handler, which neither prunes nor cancels, so p1 must
    // still be scheduled at the end.
    server.reply("/UrlBase/push/ios/tpush", LoopbackReply::json("[]", 500));
    manager->loadRemoteNotifications();
    ASSERT_TRUE(server.waitForRequests(3, 10));
    platform::RunLoop::main().runPending();
    EXPECT_EQ(pulled().size(), 1u);
}
