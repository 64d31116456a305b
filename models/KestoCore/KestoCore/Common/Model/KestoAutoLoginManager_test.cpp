// The silent login, the logout and the marketplace partner check, against the loopback
// passport.
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/AlertView.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/Touch.h"

namespace {

constexpr const char* sessionPath = "/PassportSessionHost/m/sessions_v2";

class RecordingRouter : public KestoForwardDelegate {
public:
    void openLoginPage(const platform::Value& p) override
    {
        opened.push_back("login " + p["phoneNumber"].stringValue());
    }
    void openUserRegistPage(const platform::Value&) override { opened.push_back("register"); }
    void openTaoBaoAccountMergeWebPage(const platform::Value& p) override
    {
        opened.push_back("merge " + p["url"].stringValue() + " " + p["title"].stringValue());
    }
    std::vector<std::string> opened;
};

class AutoLoginTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::ProductSiteDomain, "product.test");
        router = std::make_shared<RecordingRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setNetworkStatus(1);
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->name = "13800000000";
        user->phone = "13800000000";
        model.setUser(user);
        model.setUserPassword("secret");
        manager = model.autoLoginManager();
        ASSERT_TRUE(manager);
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name : {KestoSettingLoginCTLDidCheckLoginNotifyCation,
                 KestoFirstOrderStateDidChangeNotifyCation, KestoSettingsViewCTLLogoutSuccessNotifyCation})
            center.addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
    void TearDown() override
    {
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        manager.reset();
        LoopbackServiceTest::TearDown();
    }
    void waitForRequests(std::size_t n)
    {
        ASSERT_TRUE(waitUntil([&] { return server.requestCount() >= n; }));
    }
    void waitForPosts(std::size_t n)
    {
        ASSERT_TRUE(waitUntil([&] { return posted.size() >= n; }));
        platform::RunLoop::main().runPending();
    }
    std::size_t logouts() const
    {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.formValue("_method") == "DELETE";
        return n;
    }
    static platform::Value partnerReply(const char* info)
    {
        return platform::jsonDecode(std::string(R"({"id": 42, "partner_login_info": )") + info + "}");
    }

    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<KestoAutoLoginManager> manager;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
};

TEST_F(AutoLoginTest, TheSilentLoginNeedsANetworkAStoredPasswordAndAUserId)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    server.reply(sessionPath, LoopbackReply::json("{}"));
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> withheld = {
        {"no network", [&] { model.setNetworkStatus(0); }},
        {"no password", [&] { model.setUserPassword(std::nullopt); }},
        {"empty user id", [&] { model.user()->userId = ""; }},
        {"nobody", [&] { model.setUser(nullptr); }},
    };
    for (const auto& c : withheld) {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->name = "13800000000";
        model.setUser(user);
        model.setUserPassword("secret");
        model.setNetworkStatus(1);
        c.spoil();
        manager->autoLogin();
        platform::RunLoop::main().runPending();
        EXPECT_EQ(server.requestCount(), 0u) << c.name;
        EXPECT_TRUE(posted.empty()) << c.name;
    }
    auto user = std::make_shared<QKUserVo>();
    user->userId = "42";
    user->name = "13800000000";
    model.setUser(user);
    model.setNetworkStatus(1);
    model.setUserPassword("secret");
    manager->autoLogin();
    waitForRequests(1);
    const auto login = server.lastRequest();
    EXPECT_EQ(login->path, sessionPath);
    EXPECT_EQ(login->formValue("phone_number"), "13800000000");
    EXPECT_EQ(login->formValue("password"), "secret");
    EXPECT_EQ(login->formValue("domain"), "product.test");
    EXPECT_EQ(login->formValue("platform"), "iPhone");
    EXPECT_TRUE(login->formValue("deviceId"));
    EXPECT_EQ(login->formValue("source"), model.product());
}

TEST_F(AutoLoginTest, ALoginRefreshesTheUserAndChecksThePartnerOnlyOnAnOrdinaryStart)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    server.reply(sessionPath, [] {
        return LoopbackReply::json(R"({"id": 42, "phone_number": "13900000000", "access_token": "tok",
            "invite_code": "inv", "active_status": 1, "partner_login_info": {"partner_api": 0}})");
    }());
    model.setOldCurrVersion("0.1");
    manager->autoLogin();
    ASSERT_TRUE(waitUntil([&] { return manager->autoLoginParams().isDictionary(); }));
    platform::RunLoop::main().runPending();
    EXPECT_EQ(model.user()->phone, "13900000000");
    EXPECT_EQ(model.user()->token, "tok");
    EXPECT_EQ(model.user()->inviteCode, "inv");
    EXPECT_EQ(model.user()->userStatus, 2);
    EXPECT_EQ(model.user()->userId, "42");
    EXPECT_EQ(logouts(), 0u);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());

    // The same reply on an ordinary start runs the check: the partner has closed its
    // login, so the user goes and is offered the bound phone number.
    model.setOldCurrVersion(model.currentVersion());
    manager->setAutoLoginParams({});
    server.clearRequests();
    manager->autoLogin();
    ASSERT_TRUE(waitUntil([&] { return !platform::AlertView::visibleAlerts().empty(); }));
    waitForRequests(2);
    EXPECT_EQ(logouts(), 1u);
    const auto alert = platform::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), KestoAccountAlertTag::partnerClosedWithPhone);
    EXPECT_EQ(alert->message(), "淘宝已关闭第三方账号，你可以用绑定的手机号 13900000000 进行登录");
}

TEST_F(AutoLoginTest, A401LogsOutAndTheConfirmedLogoutClearsTheLoginStateAndThePassword)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    model.setSinaWeiboVo(std::make_shared<KestoSinaWeiboVo>());
    model.setSignDate(platform::Date::now());
    model.setFavoriteDealIds(platform::makeArray({platform::Value(1)}));
    model.setFavoriteShopIds(platform::makeArray({platform::Value(2)}));
    platform::CookieStorage::shared().setCookie({"sid", "1", "127.0.0.1"});
    // The refused user's chat is signed in and would reconnect.
    auto chat = std::make_shared<QKIMRecordingStream>();
    chat->connected = true;
    chat->jid = "shopper@localhost/tok_iphone";
    auto& im = QKIMManage::sharedInstance();
    im.setXmppStream(chat);
    im.setEnableAutoConnect(true);
    QKIMUserUnreadStorage::shareInstance().setServerJid(std::string("agent@localhost"));
    server.handle(sessionPath, [](const LoopbackRequest& r) {
        if (r.formValue("_method") == "DELETE") return LoopbackReply::json(R"({"status": 200})");
        return LoopbackReply::json(R"({"message": "请重新登录"})", 401);
    });
    manager->autoLogin();
    waitForPosts(3);
    EXPECT_EQ(chat->calls, (std::vector<std::string> {"presence:unavailable", "disconnect"}));
    EXPECT_FALSE(im.enableAutoConnect());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().serverJid(), std::nullopt);
    EXPECT_EQ(posted,
        (std::vector<std::string> {KestoSettingLoginCTLDidCheckLoginNotifyCation,
            KestoFirstOrderStateDidChangeNotifyCation, KestoSettingsViewCTLLogoutSuccessNotifyCation}));
    EXPECT_EQ(logouts(), 1u);
    const auto logout = server.lastRequest();
    EXPECT_EQ(logout->formValue("domain"), "product.test");
    EXPECT_FALSE(logout->formValue("deviceId"));
    EXPECT_FALSE(model.user());
    EXPECT_FALSE(model.userPassword());
    EXPECT_FALSE(model.taobaoVo());
    EXPECT_FALSE(model.sinaWeiboVo());
    EXPECT_FALSE(model.signDate());
    EXPECT_FALSE(model.favoriteDealIds()) << "the refused user's hearts go with the user";
    EXPECT_FALSE(model.favoriteShopIds());
    EXPECT_TRUE(platform::CookieStorage::shared().cookiesForURL(server.url("/")).empty());
}

// User 42 logs out with a change still unsent and user 43 logs in on the same phone.
TEST_F(AutoLoginTest, ALogoutHandsNoFavouritesToTheNextUserAndKeepsTheQueueThatStillHoldsChanges)
{
    for (const char* path : {"/CheckInApiHost/cn/favorites", "/CheckInApiHost/cn/shop_concerns"})
        server.reply(path, LoopbackReply::json(R"({"status": 201})"));
    auto& model = KestoDataModelSingleton::sharedInstance();
    const auto a = model.user();
    KestoConfigManage().saveFavoriteDealIdsOfUser(
        a, platform::Value(platform::makeArray({platform::Value(5)})));
    model.reloadFavoriteModel();
    model.resetFavorites();
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = 5;
    model.currentFavoriteModel()->addFavoriteDeal(deal);
    auto idle = std::make_shared<QKUserVo>();
    idle->userId = "41";
    model.setUser(idle);
    model.reloadFavoriteModel(); // a queue with nothing to send
    model.setUser(a);
    ASSERT_EQ(model.favoriteDealIds()->count(), 1u);

    KestoLogoutLocally();
    const auto check = [](KestoDataModelSingleton& state, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(state.user());
        EXPECT_FALSE(state.favoriteDealIds());
        ASSERT_TRUE(state.favoriteModelDict().isDictionary());
        EXPECT_EQ(state.favoriteModelDict().dictionary()->count(), 1u);
        auto kept = state.favoriteModelDict()["42"].objectAs<KestoFavoriteModel>();
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->hasPendingBatches());
    };
    check(model, "in memory");
    restart();
    check(KestoDataModelSingleton::sharedInstance(), "archived");

    // B logs in: none of A's ids, and A's queue is not B's to send.
    auto& state = KestoDataModelSingleton::sharedInstance();
    auto b = std::make_shared<QKUserVo>();
    b->userId = "43";
    state.setUser(b);
    state.reloadFavoriteModel();
    state.resetFavorites();
    EXPECT_FALSE(state.favoriteDealIds());
    EXPECT_FALSE(KestoConfigManage().getFavoriteDealIdsOfUser(b).isArray());
    state.currentFavoriteModel()->synchronizationFavorite();
    EXPECT_EQ(state.currentFavoriteModel()->finishCount(), 4);
    EXPECT_EQ(server.requestCount(), 0u);

    // A logs in again: the kept queue is A's and goes at the next start.
    state.setUser(a);
    state.reloadFavoriteModel();
    auto queue = state.currentFavoriteModel();
    ASSERT_TRUE(queue->hasPendingBatches());
    queue->synchronizationFavorite();
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return queue->finishCount() == 4; }, 10));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.lastRequest()->formValue("dealId"), "5");
    EXPECT_FALSE(queue->hasPendingBatches());
}

TEST_F(AutoLoginTest, AnUnconfirmedLogoutKeepsTheUser)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    struct Case {
        const char* name;
        LoopbackReply reply;
        std::vector<std::string> posts;
    };
    const std::vector<Case> cases = {
        {"status 500 in the body", LoopbackReply::json(R"({"status": 500})"),
            {KestoSettingsViewCTLLogoutSuccessNotifyCation}},
        {"not json", LoopbackReply::text("<html>"), {KestoSettingsViewCTLLogoutSuccessNotifyCation}},
        {"http 502", LoopbackReply::json("{}", 502), {KestoSettingLoginCTLDidCheckLoginNotifyCation}},
    };
    for (const auto& c : cases) {
        posted.clear();
        server.reply(sessionPath, c.reply);
        manager->logout();
        waitForPosts(1);
        EXPECT_EQ(posted, c.posts) << c.name;
        EXPECT_TRUE(model.isLoggedIn()) << c.name;
        EXPECT_EQ(model.userPassword(), "secret") << c.name;
    }
}

TEST_F(AutoLoginTest, PartnerChecksLogOutAndShowOneAlertAtATime)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    server.reply(sessionPath, LoopbackReply::json(R"({"status": 500})"));
    struct Case {
        const char* name;
        const char* info;
        bool phone;
        int tag; // 0: no alert and no logout
        const char* message;
    };
    const std::vector<Case> cases = {
        {"merged wins", R"({"partner_api": 1, "merged_phone_number": "13700000000"})", true,
            KestoAccountAlertTag::merged,
            "你的账户已经不能登录了，你可以用绑定的手机号 13700000000 进行登录"},
        {"closed, no phone", R"({"partner_api": 0})", false, KestoAccountAlertTag::partnerClosedNoPhone,
            "很遗憾，淘宝已关闭第三方账号，你已经无法用淘宝账号登录请重新注册账号"},
        {"open, no phone", R"({"partner_api": 1, "merged_phone_number": ""})", false,
            KestoAccountAlertTag::bindPhone,
            "亲，用淘宝账号登录存在安全隐患，并可能导致积分丢失，去绑定个手机用手机号登录吧。没绑定过手机号的"
            "会被强制退出呦~"},
        {"open with a phone", R"({"partner_api": 1})", true, 0, ""},
        {"unknown state", R"({"partner_api": 7})", false, 0, ""},
        {"no state", R"({"partner_api": null})", false, 0, ""},
        {"info not an object", R"("x")", false, 0, ""},
    };
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    for (const auto& c : cases) {
        server.clearRequests();
        model.user()->phone = c.phone ? std::optional<std::string>("13800000000") : std::nullopt;
        manager->setAutoLoginParams(partnerReply(c.info));
        manager->checkTaobaoLogin();
        platform::RunLoop::main().runPending();
        const auto alerts = platform::AlertView::visibleAlerts();
        if (c.tag == 0) {
            EXPECT_TRUE(alerts.empty()) << c.name;
            platform::RunLoop::main().runPending();
            EXPECT_EQ(logouts(), 0u) << c.name;
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u) << c.name;
        EXPECT_EQ(alerts[0]->tag(), c.tag) << c.name;
        EXPECT_EQ(alerts[0]->message(), c.message) << c.name;
        EXPECT_FALSE(alerts[0]->title()) << c.name;
        waitForRequests(1);
        EXPECT_TRUE(touch::tapButton(*alerts[0], 0));
        EXPECT_EQ(KestoAutoLoginManager::alertCount(), 0) << c.name;
    }
    EXPECT_TRUE(router->opened.empty());

    // Two checks before any button: two logouts, one alert.
    model.user()->phone = std::nullopt;
    server.clearRequests();
    manager->setAutoLoginParams(partnerReply(R"({"partner_api": 1})"));
    manager->checkTaobaoLogin();
    manager->checkTaobaoLogin();
    waitForRequests(2);
    EXPECT_EQ(logouts(), 2u);
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(touch::tapButton(*platform::AlertView::visibleAlerts()[0], 1));
    ASSERT_EQ(router->opened.size(), 1u);
    EXPECT_EQ(router->opened[0],
        "merge " + server.url("/PassportHost/account/wap_merge/bind_info") + " 淘宝账户合并");

    // Without a marketplace record nothing happens, whatever the reply says.
    model.setTaobaoVo(nullptr);
    server.clearRequests();
    manager->checkTaobaoLogin();
    platform::RunLoop::main().runPending();
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(logouts(), 0u);
}

TEST_F(AutoLoginTest, GoingToLoginAfterTheLogoutUsesTheNumberTheAlertShowed)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    server.reply(sessionPath, LoopbackReply::json(R"({"status": 200})"));
    manager->setAutoLoginParams(partnerReply(R"({"partner_api": 0})"));
    manager->checkTaobaoLogin();
    waitForPosts(2);
    EXPECT_FALSE(model.user());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(touch::tapButton(*platform::AlertView::visibleAlerts()[0], 1));
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login 13800000000"}));
}

} // namespace

namespace {

class FirstOrderEntryStateTest : public KestoTest { };

TEST_F(FirstOrderEntryStateTest, TheEntryStateIsStoredAndPostedAsTextsAndAMissingMarkCountsAsShown)
{
    struct Case {
        const char* name;
        platform::Value stored;
        bool showEntry;
        const char* entry;
        const char* mark;
    };
    const Case cases[] = {
        {"nothing stored", platform::Value(), true, "YES", "YES"},
        {"a seen mark is kept", platform::Value::dictionary({{"showEntry", "NO"}, {"showMark", "NO"}}), true,
            "YES", "NO"},
        {"the entry hidden", platform::Value::dictionary({{"showEntry", "YES"}, {"showMark", "YES"}}), false,
            "NO", "YES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = platform::UserDefaults::standard();
        defaults.removeObjectForKey("firstOrderKey");
        if (!c.stored.isNil()) defaults.setObject(c.stored, "firstOrderKey");
        platform::Value posted;
        auto observer = std::make_shared<int>(0);
        platform::NotificationCenter::defaultCenter().addObserver(observer,
            KestoFirstOrderStateDidChangeNotifyCation, nullptr,
            [&](const platform::Notification& n) { posted = n.userInfo; });
        KestoNotifyFirstOrderEntryState(c.showEntry);
        EXPECT_EQ(posted["showEntry"].optionalString(), c.entry);
        EXPECT_EQ(posted["showMark"].optionalString(), c.mark);
        const platform::Value kept = defaults.dictionaryForKey("firstOrderKey");
        EXPECT_EQ(kept["showEntry"].optionalString(), c.entry);
        EXPECT_EQ(kept["showMark"].optionalString(), c.mark);
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
    }
}

} // namespace
