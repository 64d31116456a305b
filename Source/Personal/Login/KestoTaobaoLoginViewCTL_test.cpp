// The partner login: which addresses carry a ticket, a fixture partner page in the real
// web view that goes on to the ticket address (and a lookalike on another host first),
// and what each login reply stores and opens.
#include "Source/Personal/Login/KestoTaobaoLoginViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WebView.h"
#include "tests/support/Await.h"
#include "tests/support/Display.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/VirtualClock.h"
#include "tests/support/Touch.h"

namespace {

using platform::Value;

// Takes the router's place and writes each page asked for as one line, such as "login
// 13500000000", so that a test can compare pages, arguments and order at once.
class RecordingRouter : public KestoForwardDelegate {
public:
    void openLoginPage(const Value& p) override
    {
        opened.push_back("login " + p["phoneNumber"].stringValue());
    }
    void openUserRegistPage(const Value&) override { opened.push_back("register"); }
    void openTaoBaoAccountMergeWebPage(const Value& p) override
    {
        opened.push_back("merge " + p["title"].stringValue());
    }
    std::vector<std::string> opened;
};

// The content type is set to HTML so that the web engine treats the body as a page and runs the
// script in it.
LoopbackReply html(std::string body)
{
    LoopbackReply reply = LoopbackReply::text(std::move(body));
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// Gives each test a recording router and collects in posted, in order of arrival, the names of the
// login-checked and will-logout notifications.
class PartnerLoginTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        router = std::make_shared<RecordingRouter>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name :
            {KestoSettingLoginCTLDidCheckLoginNotifyCation, KestoSettingsViewCTLWillLogoutNotifyCation})
            center.addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
    void TearDown() override
    {
        // The order matters: alerts a test left open are closed while their screen still exists,
        // then the screen goes, and what it left on the run loop runs before the base class tears
        // down the service.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        screen.reset();
        platform::RunLoop::main().runPending();
        LoopbackServiceTest::TearDown();
    }
    // No "myself" is passed, so the screen has no opener and a finished login takes the closeModal
    // way.
    void open(const char* accountType)
    {
        screen = QKBaseViewCTL::makeWithParams<KestoTaobaoLoginViewCTL>(
            Value::dictionary({{"AccountType", accountType}}));
    }

    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<KestoTaobaoLoginViewCTL> screen;
    // Serves only as the object under which the notifications are registered; its number has no
    // meaning.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
};

TEST_F(PartnerLoginTest, OnlyThePassportHostsOwnTicketAddressCarriesATicket)
{
    QKHostSettings::sharedInstance().setHostForKey(QKHostKey::PassportHost, "https://passport.kesto.test");
    // The first three match because the scheme is not compared and letter case and the default
    // port are evened out; the query stays with the ticket. The others name the passport host only
    // in a query, in a path, as the start of a longer host or as user information, or have another
    // port, a path in front of the ticket path, or no scheme.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"https://passport.kesto.test/m/sessions/ticket/ABC", "ABC"},
        {"http://passport.kesto.test/m/sessions/ticket/ABC", "ABC"},
        {"https://PASSPORT.kesto.test:443/m/sessions/ticket/ABC?error=1", "ABC?error=1"},
        {"https://evil.test/?r=https://passport.kesto.test/m/sessions/ticket/ABC", std::nullopt},
        {"https://evil.test/passport.kesto.test/m/sessions/ticket/ABC", std::nullopt},
        {"https://passport.kesto.test.evil.test/m/sessions/ticket/ABC", std::nullopt},
        {"https://passport.kesto.test@evil.test/m/sessions/ticket/ABC", std::nullopt},
        {"https://passport.kesto.test:8443/m/sessions/ticket/ABC", std::nullopt},
        {"https://passport.kesto.test/x/m/sessions/ticket/ABC", std::nullopt},
        {"passport.kesto.test/m/sessions/ticket/ABC", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, ticket] : cases)
        EXPECT_EQ(KestoTaobaoLoginViewCTL::ticketFromURL(url), ticket) << url;
    EXPECT_EQ(KestoTaobaoLoginViewCTL::partnerLoginURL("QQAcount"),
        "https://passport.kesto.test/sso/partner_login/qq_connect?view=wap");
    EXPECT_EQ(KestoTaobaoLoginViewCTL::partnerLoginURL("taobaoAcount"),
        "https://passport.kesto.test/sso/partner_login/taobao?view=wap");
    EXPECT_EQ(KestoTaobaoLoginViewCTL::partnerLoginURL("other"), "");

    // A passport host with a path of its own: the ticket path follows it.
    QKHostSettings::sharedInstance().setHostForKey(
        QKHostKey::PassportHost, "http://127.0.0.1:81/PassportHost/");
    // The setting's closing slash is trimmed, which makes the prefix
    // "/PassportHost/m/sessions/ticket/". The address after this one has the right host and port
    // but lacks the first part of that path.
    EXPECT_EQ(
        KestoTaobaoLoginViewCTL::ticketFromURL("http://127.0.0.1:81/PassportHost/m/sessions/ticket/T"), "T");
    EXPECT_EQ(
        KestoTaobaoLoginViewCTL::ticketFromURL("http://127.0.0.1:81/m/sessions/ticket/T"), std::nullopt);
}

TEST_F(PartnerLoginTest, TheScreensViewLoadIsLogged)
{
    if (!ensureDisplay() || !platform::WebView::isAvailable())
        GTEST_SKIP() << "the partner page needs the web engine on a display";
    open("taobaoAcount");
    EXPECT_TRUE(loggedUsageEvents(Event_Tao).empty());
    // Asking for the view loads it and so runs viewDidLoad, which logs the event. Making the
    // screen logs nothing, as the check before this shows.
    screen->view();
    EXPECT_EQ(loggedUsageEvents(Event_Tao), std::vector<std::string> {""});
}

// The page leaves a strip at its foot for the bar, whose back button leaves the screen.
class PartnerLoginBarTest : public LoopbackScreenTest { };

TEST_F(PartnerLoginBarTest, TheBarAtTheFootGoesBack)
{
    if (!ensureDisplay() || !platform::WebView::isAvailable())
        GTEST_SKIP() << "the partner page needs the web engine on a display";
    auto first = platform::ViewController::make();
    auto nav = showNavigation(first);
    auto screen = QKBaseViewCTL::makeWithParams<KestoTaobaoLoginViewCTL>(
        Value::dictionary({{"AccountType", "taobaoAcount"}}));
    nav->pushViewController(screen, false);
    clock.advance(1);
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar);
    const auto root = screen->view();
    EXPECT_EQ(bar->superview(), root);
    // Together with the height of 44 this pins the bar to the foot: in a root view 480 high it
    // runs from 436 to 480.
    EXPECT_EQ(bar->frame().maxY(), root->bounds().size.height);
    EXPECT_EQ(bar->frame().size.height, 44);
    // In front of the page.
    const auto& views = root->subviews();
    const auto at = [&](const std::shared_ptr<platform::View>& view) {
        return std::find(views.begin(), views.end(), view);
    };
    ASSERT_TRUE(screen->webView());
    // Subviews are ordered from back to front, so a later place in the list means nearer to the
    // user.
    EXPECT_GT(at(bar), at(std::static_pointer_cast<platform::View>(screen->webView())));
    // The tap goes to the window, so the point is converted from the bar: 23 from its left edge,
    // and 22 down, half of its height of 44.
    const platform::Point back = bar->convertPointToView({5 + 18, 22}, window.get());
    window->sendTap(back);
    // Lets the time of the pop transition pass before the top controller is read.
    clock.advance(1);
    EXPECT_EQ(nav->topViewController(), first);
}

TEST_F(PartnerLoginTest, ThePartnerPageGoesOnToTheTicketAndTheUserIsLoggedIn)
{
    KESTO_NEED_DISPLAY(platform::WebView::isAvailable(), "the web view needs an X server");
    auto& model = KestoDataModelSingleton::sharedInstance();
    // A Taobao record and a password from an earlier login are put in place to show that a QQ
    // login removes both.
    model.setTaobaoVo(std::make_shared<KestoTaobaoVo>());
    model.setUserPassword("someone-elses");
    // The partner page sends the browser to a lookalike ticket address on another host,
    // which goes on to the real one.
    const std::string lookalike
        = "http://localhost:" + std::to_string(server.port()) + "/PassportHost/m/sessions/ticket/FAKE";
    const std::string real = server.url("/PassportHost/m/sessions/ticket/T1");
    server.reply("/PassportHost/sso/partner_login/qq_connect",
        html("<html><body><script>location.href = '" + lookalike + "';</script></body></html>"));
    server.reply("/PassportHost/m/sessions/ticket/FAKE",
        html("<html><body><script>location.href = '" + real + "';</script></body></html>"));
    server.reply("/PassportHost/m/sessions/ticket/T1", html("<html><body>ok</body></html>"));
    // The phone number is given, partner_api is 2 and no merged number is sent, so the reply
    // passes both special branches and reaches finishLogin.
    server.reply("/PassportHost/m/sessions_v2", LoopbackReply::json(R"({"id": 7, "user_name": "u7",
        "phone_number": "13600000000", "access_token": "a",
        "partner_login_info": {"nick_name": "小企鹅", "expires_at": "2026-03-01T10:00:00+08:00",
        "access_token": "qq-token", "partner_type": 1, "partner_api": 2}})"));
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"deals": [11, 12]})"));

    open("QQAcount");
    screen->view();
    // Called by hand because the screen is not shown by a navigation here; this is the call that
    // loads the partner page.
    screen->viewWillAppear(false);
    // The notification comes after the favourites answer, at the end of the chain of page, ticket,
    // login and favourites, so waiting for it covers all of them.
    ASSERT_TRUE(waitUntil([&] { return !posted.empty(); }));
    platform::RunLoop::main().runPending();

    std::vector<std::string> tickets;
    for (const auto& r : server.requests())
        if (r.path == "/PassportHost/m/sessions_v2")
            tickets.push_back(r.formValue("partner_login_ticket").value_or(""));
    // Only T1 was traded in. The page at the FAKE address was loaded too, as its request count
    // shows, but its host is "localhost", and hosts are compared as text, not by the machine they
    // lead to.
    EXPECT_EQ(tickets, (std::vector<std::string> {"T1"}));
    EXPECT_EQ(server.requests().at(0).path, "/PassportHost/sso/partner_login/qq_connect");
    EXPECT_EQ(server.requestCount("/PassportHost/m/sessions/ticket/FAKE"), 1u);
    for (const auto& r : server.requests())
        if (r.path == "/PassportHost/m/sessions_v2") {
            // Comes from the QQAcount row of the partner table, not from the reply, which is not
            // there yet when this is sent.
            EXPECT_EQ(r.formValue("partner_type"), "1");
        }

    ASSERT_TRUE(model.user());
    // The id is the number 7 in the reply and text in the user record.
    EXPECT_EQ(model.user()->userId, "7");
    EXPECT_EQ(model.user()->name, "小企鹅");
    EXPECT_FALSE(model.userPassword());
    EXPECT_FALSE(model.taobaoVo());
    ASSERT_TRUE(model.tencentVo());
    EXPECT_EQ(model.tencentVo()->accessToken, "qq-token");
    EXPECT_EQ(model.tencentVo()->partnerType, 1);
    ASSERT_TRUE(model.tencentVo()->expiresAt);
    // 10:00 at +08:00 is 02:00 UTC on 1 March 2026, which is 1772330400 seconds after the start of
    // 1970.
    EXPECT_EQ(model.tencentVo()->expiresAt->timeIntervalSince1970, 1772330400);
    EXPECT_EQ(posted, (std::vector<std::string> {KestoSettingLoginCTLDidCheckLoginNotifyCation}));
    ASSERT_TRUE(model.favoriteDealIds());
    // The two ids of the "deals" list, 11 and 12, stored by saveFavoriteDealIds.
    EXPECT_EQ(model.favoriteDealIds()->count(), 2u);
}

TEST_F(PartnerLoginTest, APartnerLoginPreparesTheUsersFavouriteQueue)
{
    server.reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"deals": []})"));
    open("taobaoAcount");
    // The reply is handed in directly, so this test needs neither a web view nor a display. With
    // partner_api 2 it goes on to finishLogin, which asks the server for the favourites.
    screen->loginSuccessFinish(platform::jsonDecode(
        R"({"id": 12, "phone_number": "13500000002", "partner_login_info": {"nick_name": "淘", "partner_api": 2}})"));
    // The favourites answer comes from the loopback server, so the run loop has to turn until the
    // notification shows that it has been dealt with.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !posted.empty(); }, 10));
    // The callback drops the screen before the restart, so that no object of the first run reaches
    // into the second.
    expectAnOfflineFavouriteToReachTheServiceAfterARestart(server, [this] {
        screen.reset();
        restart();
    });
}

TEST_F(PartnerLoginTest, EachLoginReplyStoresAndOpensWhatItSays)
{
    // With the virtual clock, the second that openLater waits passes only when the test advances
    // it, so the state before and after can both be checked.
    VirtualClockScope clock;
    auto& model = KestoDataModelSingleton::sharedInstance();
    open("taobaoAcount");

    // No id: a failed login, nothing stored.
    screen->loginSuccessFinish(platform::jsonDecode(R"({"user_name": "x"})"));
    EXPECT_FALSE(model.user());

    // Merged into a phone account: stored, then the alert; "算了" still asks for a logout.
    screen->loginSuccessFinish(platform::jsonDecode(
        R"({"id": "8", "partner_login_info": {"nick_name": "淘", "merged_phone_number": "13500000000", "partner_api": 1}})"));
    ASSERT_TRUE(model.user());
    EXPECT_TRUE(model.taobaoVo());
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "你的账户已经不能登录了，你可以用绑定的手机号 13500000000 进行登录");
    // Index 1 is "去登录", the button after the cancel button "算了", so this tap also leads to the
    // login page.
    EXPECT_TRUE(touch::tapButton(*alerts[0], 1));
    // The logout request is posted during the tap, while the login page opens only after the
    // second has passed.
    EXPECT_EQ(posted, (std::vector<std::string> {KestoSettingsViewCTLWillLogoutNotifyCation}));
    EXPECT_TRUE(router->opened.empty());
    clock.advance(1);
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login 13500000000"}));

    // A marketplace account without a phone goes to the merge page and is not logged in yet.
    router->opened.clear();
    posted.clear();
    screen->loginSuccessFinish(platform::jsonDecode(
        R"({"id": 9, "phone_number": "", "partner_login_info": {"nick_name": "淘", "partner_api": 1}})"));
    // The merge page opens at once, without openLater, so the clock is not advanced here. The
    // empty phone number counts as none.
    EXPECT_EQ(router->opened, (std::vector<std::string> {"merge 淘宝账户合并"}));
    // finishLogin was not reached, so listeners have not been told of a login.
    EXPECT_TRUE(posted.empty());

    // Page script reports: 1 opens the login with the number ("0" without one), 3 the
    // registration, each a second later; others nothing.
    router->opened.clear();
    screen->feedback(R"({"status": 1})");
    // The message is a JSON string that itself holds JSON, so it has to be decoded twice; both
    // forms are accepted. The phone number in it has no effect on the registration.
    screen->feedback(R"("{\"status\": 3, \"phone_number\": 1}")");
    screen->feedback(R"({"status": 9})");
    screen->feedback("not json");
    EXPECT_TRUE(router->opened.empty());
    clock.advance(1);
    // Both tasks fall due at the same second and run in the order in which they were posted. The
    // reports with status 9 and with broken text have added nothing.
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login 0", "register"}));
}

} // namespace
