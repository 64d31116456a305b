/*
 * Checks the common web screen from outside: the addresses it builds, the cookies it sends, where
 * its page is drawn, which links it intercepts and what its share panel hands to other apps. The
 * fixture supplies a logged-in user, a pushed screen or a screen with a deal to share, and taps go
 * through the drawn views, so something covering a button makes a tap fail. Much of the state is
 * shared between tests (data model, cookie storage, chat app, message composer, alerts), so tests
 * set what they depend on and some put it back at the end.
 */
#include "models/KestoCore/KestoCore/Web/KestoCommonWebViewCTL.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/CookieStorage.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoCommonWebViewCTLTest : public KestoWebScreenTest {
protected:
    // Puts user 42 into the shared data model, where address building reads it. An empty optional
    // means a user without an invite code, so no mId is added.
    void logIn(const std::optional<std::string>& inviteCode)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->inviteCode = inviteCode;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    std::shared_ptr<KestoCommonWebViewCTL> openCommon(const Value& parameters)
    {
        auto screen = QKBaseViewCTL::makeWithParams<KestoCommonWebViewCTL>(parameters);
        // Another screen lies at the bottom of the stack, because a store link pops this one and a
        // pop needs somewhere to go back to.
        navigation = showNavigation(KestoWebVCL::make());
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        return screen;
    }
    std::shared_ptr<KestoCommonWebViewCTL> sharingScreen()
    {
        auto screen = KestoCommonWebViewCTL::make();
        screen->initWithParams(params(server.url("/H5Host/bridge")));
        auto deal = std::make_shared<KestoDealVo>();
        deal->dealId = 123;
        deal->title = "好物";
        // The deal's address already has a query, so the tracking parameters join it with & and
        // not with ?.
        deal->dealUrl = "http://shop.example/item.htm?id=123";
        screen->setDeal(deal);
        navigation = showNavigation(screen);
        return screen;
    }
    // The toolbar's share button, tapped where it is drawn once a panel going away is gone.
    testing::AssertionResult tapShare(KestoCommonWebViewCTL& screen)
    {
        clock.advance(0.5);
        const auto& bar = screen.toolbar();
        bar->layoutIfNeeded();
        return touch::tapBarItem(*bar, screen.actionButton());
    }
    // A channel of the share panel, in its order: 微信, 朋友圈, 新浪, 腾讯, 短信; tapped once
    // the panel has slid up.
    void tapChannel(KestoCommonWebViewCTL& screen, std::size_t index)
    {
        clock.advance(0.6);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on and may
        // report further failures.
        ASSERT_TRUE(screen.shareBottomView());
        const auto& buttons = screen.shareBottomView()->subviews();
        ASSERT_GT(buttons.size(), index);
        EXPECT_TRUE(touch::tap(*buttons[index]));
    }
};

TEST_F(KestoCommonWebViewCTLTest, TheDecoratedAddressJoinsTheQueryAndEscapesItsValues)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The space and the & show the escaping: dev 1&x must become dev%201%26x, since a raw & would
    // end deviceId and start a parameter named x.
    model.getHeaderVo()->deviceId = "dev 1&x";
    // Version and channel come from the model with the same empty fallback as the code, but are
    // joined here unescaped, so the comparison holds for values that need no escaping.
    const std::string version = model.currentVersion().value_or("");
    const std::string channel = model.partner().value_or("");
    const std::string common = "platform=iphone&source=kesto_app&version=" + version + "&channelId=" + channel
        + "&deviceId=dev%201%26x";
    struct Case {
        const char* url;
        std::optional<std::string> user; // invite code; nullopt: nobody logged in
        bool loggedIn;
        std::string expected;
    } cases[] = {
        {"http://h/a", std::nullopt, false, "http://h/a?" + common},
        {"http://h/a?x=1", std::nullopt, false, "http://h/a?x=1&" + common},
        {"http://h/a", std::nullopt, true, "http://h/a?" + common + "&userId=42"},
        {"http://h/a?x=1", std::string("A=B"), true, "http://h/a?x=1&" + common + "&userId=42&mId=A%3DB"},
    };
    for (const auto& c : cases) {
        // Clears the user of the previous case, so the logged-out rows do not depend on their
        // place in the table.
        model.setUser(nullptr);
        if (c.loggedIn) logIn(c.user);
        EXPECT_EQ(KestoCommonWebViewCTL::decoratedAddress(c.url), c.expected) << c.url;
    }

    model.setUser(nullptr);
    logIn(std::string("M1"));
    // The label picks the share_Type number; a label without one, like the last row's, leaves
    // share_Type out and keeps the rest of the link.
    struct Link {
        const char* shareType;
        std::string expected;
    } links[] = {
        {"微信", "item.htm?id=123&source=kesto_app&share_Type=0&mId=M1"},
        {"微信朋友圈", "item.htm?id=123&source=kesto_app&share_Type=10&mId=M1"},
        {"短信", "item.htm?id=123&source=kesto_app&share_Type=5&mId=M1"},
        {"其他", "item.htm?id=123&source=kesto_app&mId=M1"},
    };
    for (const auto& l : links)
        EXPECT_EQ(
            KestoOperationalWebViewCTL::outUrlString("item.htm?id=123", "123", l.shareType), l.expected);
    // Without a query the first parameter is joined with ?, and the id 1 passed beside the address
    // does not appear in the result.
    EXPECT_EQ(KestoOperationalWebViewCTL::outUrlString("item.htm", "1", "微信"),
        "item.htm?source=kesto_app&share_Type=0&mId=M1");
}

TEST_F(KestoCommonWebViewCTLTest, TheSingleSignOnLoadSendsTheStoragesCookiesForThatAddress)
{
    server.reply("/H5Host/sso", html(page("SSO")));
    // Built before the login, so it lacks userId; it serves only to name the host and path the
    // cookie belongs to.
    const std::string address = KestoCommonWebViewCTL::decoratedAddress(server.url("/H5Host/sso"));
    CookieStorage::shared().setCookieFromHeader("sid=abc; Path=/H5Host", address);
    // The second cookie is for the same server but another path: /UrlBase does not cover
    // /H5Host/sso, so it must stay out of the request.
    CookieStorage::shared().setCookieFromHeader("other=x; Path=/UrlBase", server.url("/UrlBase/"));
    logIn(std::nullopt);
    auto screen
        = openCommon(Value::dictionary({{"url", Value(server.url("/H5Host/sso"))}, {"sso", Value(true)}}));
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/H5Host/sso") >= 1; }));
    auto first = server.requests().front();
    EXPECT_EQ(first.path, "/H5Host/sso");
    const std::string cookie = first.header("Cookie").value_or("");
    EXPECT_NE(cookie.find("sid=abc"), std::string::npos) << cookie;
    EXPECT_EQ(cookie.find("other=x"), std::string::npos) << cookie;
    EXPECT_EQ(first.queryValue("userId").value_or(""), "42");
}

// The router's common web page opener (the default banner page among its callers) makes it
// by its class name: registered, the screen opens on the decorated address.
TEST_F(KestoCommonWebViewCTLTest, TheRoutersCommonWebPageOpenerOpensIt)
{
    server.reply("/H5Host/routed", html(page("Routed")));
    // The router makes the screen from its class name, so the class has to be registered before
    // the opener runs.
    KestoCommonWebViewCTL::registerClass();
    navigation = showNavigation(KestoWebVCL::make());
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    auto router = std::dynamic_pointer_cast<KestoForwardController>(
        KestoForwardSingleton::sharedInstance().forwardDelegate());
    ASSERT_TRUE(router);
    router->openCommondWebViewPage(Value::dictionary(
        {{"url", Value(server.url("/H5Host/routed"))}, {"title", Value(std::string("活动"))}}));
    // The opener's title, before the engine's first word (which the run loop brings) turns
    // it into "正在载入..." and then the page's own.
    auto screen = std::dynamic_pointer_cast<KestoCommonWebViewCTL>(navigation->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), std::optional<std::string>("活动"));
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/H5Host/routed") >= 1; }));
    EXPECT_EQ(server.requests().back().queryValue("platform").value_or(""), "iphone");
}

// The bar (with the opener's title) and the status strip above the page, the toolbar under
// it: the page's first line is where a finger finds the page, not the bar.
TEST_F(KestoCommonWebViewCTLTest, ThePageLiesBetweenTheBarAndTheToolbar)
{
    server.reply("/H5Host/framed", html(page("Framed")));
    auto screen = openCommon(Value::dictionary(
        {{"url", Value(server.url("/H5Host/framed"))}, {"title", Value(std::string("活动"))}}));
    window->layoutIfNeeded();
    auto bar = screen->qkNavigatorView();
    ASSERT_TRUE(bar && bar->navigatorItem() && screen->webView() && screen->toolbar());
    EXPECT_EQ(bar->navigatorItem()->title(), std::optional<std::string>("活动"));
    // A null target view converts to window coordinates, so views with different parents can be
    // compared edge to edge.
    const Rect barShown = bar->convertRectToView(bar->bounds(), nullptr);
    const Rect pageShown = screen->webView()->convertRectToView(screen->webView()->bounds(), nullptr);
    const Rect toolsShown = screen->toolbar()->convertRectToView(screen->toolbar()->bounds(), nullptr);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(barShown.origin.y, 20);
    EXPECT_EQ(pageShown.origin.y, barShown.maxY());
    EXPECT_EQ(pageShown.maxY(), toolsShown.origin.y);
    // The status strip above the bar is the bar's red, not the view's white.
    const auto drawn = renderWindow(*window);
    ASSERT_TRUE(drawn);
    // With the bar starting at 20, half of that samples y 10, the middle of the strip.
    EXPECT_TRUE(pixelNear(*drawn, *window, {barShown.midX(), barShown.origin.y / 2}, 0xE63955));
    // Two points below the page's top edge the touch must land in the web view or something inside
    // it; a bar lying over the page would be hit instead.
    auto hit = window->hitTest({pageShown.midX(), pageShown.origin.y + 2});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit == screen->webView() || hit->isDescendantOfView(screen->webView().get()));
}

TEST_F(KestoCommonWebViewCTLTest, StoreLinksGoToTheSystemAndThePasswordLinkIsCaught)
{
    server.reply("/H5Host/links", html(page("Links")));
    std::vector<std::string> opened;
    // The handler takes the place of the system's opener and records the address, so nothing
    // outside the test is launched.
    Application::sharedApplication().setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int changes = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(nullptr,
        KestoMainAppDelegateChangePasswordNotification, nullptr, [&](const Notification&) { ++changes; });
    auto screen = openCommon(params(server.url("/H5Host/links")));
    ASSERT_TRUE(waitFor([&] {
        return screen->webView()->stringByEvaluatingJavaScriptFromString("document.title") == "Links";
    }));
    // The host comes from the same setting the screen compares with, so the link matches whatever
    // host is configured, as long as it is not empty.
    const std::string store = "http://" + QKHost(QKHostKey::AppStoreWebHost) + "/app/id1";
    // The screen's decision is asked for directly, without the engine. The store link comes last
    // because it pops the screen, which the earlier checks still need on top.
    EXPECT_FALSE(screen->webViewShouldStartLoadWithRequest(
        *screen->webView(), URLRequest("quilla://repwd"), WebViewNavigationType::LinkClicked));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(screen->webViewShouldStartLoadWithRequest(
        *screen->webView(), URLRequest(server.url("/H5Host/x")), WebViewNavigationType::LinkClicked));
    EXPECT_FALSE(screen->webViewShouldStartLoadWithRequest(
        *screen->webView(), URLRequest(store), WebViewNavigationType::LinkClicked));
    clock.advance(1);
    EXPECT_EQ(opened, (std::vector<std::string> {store}));
    EXPECT_NE(navigation->topViewController(), screen);
    // The observer and the handler capture locals of this test by reference, so both must go
    // before those locals do.
    NotificationCenter::defaultCenter().removeObserver(token);
    Application::sharedApplication().setOpenURLHandler({});
}

TEST_F(KestoCommonWebViewCTLTest, TheShareSheetShowsSlidesAwayAndSharesTrackedLinks)
{
    auto screen = sharingScreen();
    clock.advance(0.5);
    ASSERT_TRUE(tapShare(*screen));
    ASSERT_TRUE(screen->shareWindow());
    EXPECT_TRUE(screen->isShareButtonClicked());
    EXPECT_FALSE(screen->creatingAnimate());
    EXPECT_EQ(screen->shareWindow()->windowLevel(), WindowLevelAlert);
    clock.advance(0.6);
    // The panel ends 44 points above the screen's bottom.
    EXPECT_DOUBLE_EQ(screen->shareWindow()->frame().origin.y + screen->shareBottomView()->frame().maxY(),
        screen->view()->bounds().size.height - 44);
    // The panel's dim lies over the toolbar: its share button takes no second tap then.
    EXPECT_FALSE(tapShare(*screen));
    // The share of the page's own script toggles it: a second takes it away, and the flags
    // keep a third from starting another removal.
    screen->shareAction();
    EXPECT_TRUE(screen->removingAnimate());
    EXPECT_FALSE(screen->isShareButtonClicked());
    screen->shareAction();
    clock.advance(0.6);
    EXPECT_FALSE(screen->shareWindow());
    EXPECT_FALSE(screen->removingAnimate());
    // 取消 takes it away too.
    ASSERT_TRUE(tapShare(*screen));
    clock.advance(0.6);
    ASSERT_TRUE(screen->shareBottomView());
    EXPECT_TRUE(touch::tapButton(*screen->shareBottomView(), "取消"));
    clock.advance(1.2); // it slides down, then fades
    EXPECT_FALSE(screen->shareWindow());

    ChatApp::shared().setInstalled(true);
    ASSERT_TRUE(tapShare(*screen));
    tapChannel(*screen, 0);
    clock.advance(1.2);
    ASSERT_TRUE(tapShare(*screen));
    tapChannel(*screen, 1);
    clock.advance(1.2);
    const auto& cards = ChatApp::shared().sentCards();
    ASSERT_EQ(cards.size(), 2u);
    // The suffix holds because nobody is logged in here: for a user with an invite code, mId would
    // follow share_Type.
    EXPECT_TRUE(hasSuffix(cards[0].link, "&share_Type=0")) << cards[0].link;
    EXPECT_TRUE(hasSuffix(cards[1].link, "&share_Type=10")) << cards[1].link;
    EXPECT_EQ(cards[1].scene, ChatApp::Scene::Moments);
    EXPECT_EQ(cards[0].title, "好物");
    EXPECT_FALSE(screen->shareWindow());
}

TEST_F(KestoCommonWebViewCTLTest, TextMessagesReportTheirResult)
{
    auto screen = sharingScreen();
    struct Case {
        MessageComposer::Result result;
        bool alert;
    } cases[] = {{MessageComposer::Result::Sent, false}, {MessageComposer::Result::Failed, true},
        {MessageComposer::Result::Cancelled, false}};
    for (const auto& c : cases) {
        MessageComposer::settings().outcome = c.result;
        // Counted before the tap, so an alert already on screen is not taken for this case's
        // failure alert.
        const std::size_t alerts = AlertView::visibleAlerts().size();
        ASSERT_TRUE(tapShare(*screen));
        tapChannel(*screen, 4);
        ASSERT_FALSE(MessageComposer::presented().empty());
        // The text is the title, a space and the tracked link; its type 5 is the number for 短信.
        EXPECT_EQ(MessageComposer::presented().back()->body(),
            "好物 http://shop.example/item.htm?id=123&source=kesto_app&share_Type=5");
        EXPECT_EQ(MessageComposer::presented().back()->recipients(), (std::vector<std::string> {" "}));
        clock.advance(1);
        EXPECT_EQ(AlertView::visibleAlerts().size() > alerts, c.alert);
        // The alert is dismissed so that it does not cover the share button in the next round.
        if (c.alert) EXPECT_TRUE(touch::tapButton(*AlertView::visibleAlerts().back(), 0));
        clock.advance(3); // the tip goes
    }
    MessageComposer::settings().canSendText = false;
    // When the device cannot send texts no composer may appear, so the count of presented ones
    // must stay the same after the tap.
    const std::size_t presented = MessageComposer::presented().size();
    ASSERT_TRUE(tapShare(*screen));
    tapChannel(*screen, 4);
    EXPECT_EQ(MessageComposer::presented().size(), presented);
    // The settings are shared, so the defaults go back for the tests that follow.
    MessageComposer::settings() = {};
}

} // namespace
