// The customer-service screen: the IM switch's layout, the road from the online box to the
// chat (login against the loopback service, the connection through a recording stream)
// and the hot-line alert.
#include "Source/Personal/CustomerService/KestoCustomerServieVCL.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "framework/QKSDK/QKIM/Common/QKIMUserUnreadStorage.h"
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/ForwardedScreen.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* loginPath = "/ImServiceHost/com.morvel.im.userCenter/im/thrift/loginUser";

// Packs a pixel as 0xRRGGBB and leaves alpha out, so it compares directly with the colour
// constants the page uses.
unsigned rgbOf(const Image::Pixel& p)
{
    return (unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b;
}

// Takes the place of the application's forward delegate and notes each call, so a test can check
// that the login page was asked for, and how often, without showing one.
class RecordingForward : public KestoForwardDelegate {
public:
    std::vector<std::string> opened;
    void openLoginPage(const Value&) override { opened.push_back("login"); }
};

// Runs the real page in a window with its surroundings replaced: the server answers on loopback,
// the stream only records, and the chat screen is a ForwardedScreen. The page reaches these
// through singletons and static registries, so SetUp puts them in place before open() builds the
// page.
class CustomerServiceTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The list is static and would still hold screens forwarded to in an earlier test.
        ForwardedScreen::received.clear();
        KestoCustomerServieVCL::registerStoryboard();
        // Registered under the two halves of the page's chatScreen name, so the forward to the
        // chat creates the recording screen.
        Storyboard::registerFactory(
            "QKIMIPhone", "QKIMMessageVCL", [] { return makeShared<ForwardedScreen>(); });
        forward = std::make_shared<RecordingForward>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(forward);
        stream = std::make_shared<QKIMRecordingStream>();
        QKIMManage::sharedInstance().setXmppStream(stream);
        setSwitch(true);
        // The default answer is a login that succeeds; its token and JID come back later in the
        // address the stream is asked to connect with.
        server.reply(loginPath, LoopbackReply::json(R"({"responsecode": "_200", "data": {"token": "tok",
            "tigasehost": "localhost", "userjid": "shopper@localhost", "userpass": "pw"}})"));
    }
    void TearDown() override
    {
        // Alerts are listed for the whole application, so one left open would be counted by the
        // next test. Button 0 cancels, so closing them dials nothing.
        for (const auto& alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Replaces the whole configuration without telling the page, so a test that changes the switch
    // after open() has to ask for a new layout.
    static void setSwitch(bool on)
    {
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->isDisplayIMSwitch = on;
        KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    }
    // A non-empty user id is all that connectCustomerService looks at, so nothing else is filled
    // in.
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void open()
    {
        // The initial screen of its storyboard, as the personal centre opens it.
        screen = std::dynamic_pointer_cast<KestoCustomerServieVCL>(
            Storyboard::storyboardWithName(KestoCustomerServieVCL::storyboard)
                ->instantiateInitialViewController());
        // ASSERT returns from the function it stands in, which therefore has to return void; here
        // that is open(), not the test calling it.
        ASSERT_TRUE(screen);
        nav = showNavigation(screen);
        // Forces the layout pass that reads the switch, so the frames are final when the test
        // measures them.
        window->layoutIfNeeded();
    }
    void tap(const std::shared_ptr<View>& box)
    {
        EXPECT_TRUE(touch::tap(box));
        // Runs what the tap has queued, but does not wait for the server; an effect that depends
        // on a reply needs waitFor.
        platform::RunLoop::main().runPending();
    }
    bool chatOpened()
    {
        // Returns at once if an earlier forward is still in the list, so a test that opens the
        // chat twice clears it in between.
        return waitFor([&] { return !ForwardedScreen::received.empty(); });
    }

    std::shared_ptr<RecordingForward> forward;
    std::shared_ptr<QKIMRecordingStream> stream;
    std::shared_ptr<KestoCustomerServieVCL> screen;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(CustomerServiceTest, TheImSwitchShowsTheOnlineBoxAndPlacesTheHotLineBelowIt)
{
    open();
    // Measured once and reused for all three layouts below, which also shows that the online box
    // keeps its place while hidden.
    const Rect im = screen->connectCustomerServiceView()->frame();
    EXPECT_FALSE(screen->connectCustomerServiceView()->isHidden());
    EXPECT_EQ(screen->callUsView()->frame().origin.y, im.maxY() + 10);
    EXPECT_EQ(
        screen->theScrollView()->contentSize().height, screen->theScrollView()->bounds().size.height + 0.5);
    EXPECT_EQ(screen->callUsTelephoneLabel()->text(), "400-000-0000");
    auto on = renderWindow(*window, 2);
    ASSERT_TRUE(on);
    keepRender("customer-service-on", on);
    const Rect title = screen->titleView()->convertRectToView(screen->titleView()->bounds(), window.get());
    // The render has two pixels to a point, hence the factor. Four pixels below the top edge is
    // two points into the strip, clear of the vertically centred text, so the sample is pure
    // background.
    EXPECT_EQ(rgbOf(on->pixel(int(title.midX() * 2), int(title.origin.y * 2 + 4))), 0xF0F0F0u);
    // The separator is half a point high, which is exactly the last pixel row of the strip, so one
    // row higher would already read the background.
    EXPECT_EQ(rgbOf(on->pixel(int(title.maxX() * 2 - 4), int(title.maxY() * 2 - 1))), 0xD3D3D3u);

    setSwitch(false);
    // The new switch value is read only during layout, so the pass has to be requested.
    screen->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_TRUE(screen->connectCustomerServiceView()->isHidden());
    EXPECT_EQ(screen->callUsView()->frame().origin.y, im.origin.y);
    auto off = renderWindow(*window, 2);
    ASSERT_TRUE(off);
    keepRender("customer-service-off", off);
    // Shows that the box takes touches at its new place, and not merely that its frame has
    // changed.
    tap(screen->callUsView());
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    AlertView::visibleAlerts()[0]->dismissWithClickedButtonIndex(0, false);

    // Switching back has to give the first position again, which would fail if each pass shifted
    // the box from where it last stood.
    setSwitch(true);
    screen->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_FALSE(screen->connectCustomerServiceView()->isHidden());
    EXPECT_EQ(screen->callUsView()->frame().origin.y, im.maxY() + 10);
}

TEST_F(CustomerServiceTest, LoggedOutTheOnlineBoxOpensTheLoginPageAndSendsNothing)
{
    open();
    tap(screen->connectCustomerServiceView());
    EXPECT_EQ(forward->opened, std::vector<std::string> {"login"});
    // The user check comes before the network, so not even a login request may go out.
    EXPECT_EQ(server.requestCount(), 0u);
    // Turned off by viewWillAppear, so opening the page is enough for this.
    EXPECT_FALSE(QKIMManage::sharedInstance().enableShowStatusBarTip());
}

TEST_F(CustomerServiceTest, LoggedInTheOnlineBoxSignsInConnectsWithTheTokenResourceAndOpensTheChat)
{
    logIn();
    open();
    tap(screen->connectCustomerServiceView());
    // The connection is asked for only after the login reply has come back, so the test has to
    // wait for it.
    ASSERT_TRUE(waitFor([&] { return !stream->calls.empty(); }));
    EXPECT_EQ(server.lastRequest()->path, loginPath);
    EXPECT_EQ(server.lastRequest()->formValue("type"), "1");
    EXPECT_EQ(stream->calls, std::vector<std::string> {"connect"});
    EXPECT_EQ(stream->host, "localhost");
    // Made up of userjid, a slash, the token and _iphone, with the first and third taken from the
    // login reply.
    EXPECT_EQ(stream->jid, "shopper@localhost/tok_iphone");
    // Asking for a connection is not enough: the chat may open only once the stream has
    // authenticated.
    EXPECT_TRUE(ForwardedScreen::received.empty());

    // The stream comes up and authenticates.
    stream->connected = true;
    // The recording stream raises no events of its own, so the test delivers them, connected first
    // and authenticated second.
    QKIMManage::sharedInstance().xmppStreamDidConnect();
    QKIMManage::sharedInstance().xmppStreamDidAuthenticate();
    ASSERT_TRUE(chatOpened());
    EXPECT_EQ(QKIMUserUnreadStorage::shareInstance().lastUserJid(), "shopper@localhost");
    EXPECT_TRUE(ForwardedScreen::received[0]["userVo"].objectAs<QKIMUserVO>());
    EXPECT_TRUE(std::dynamic_pointer_cast<ForwardedScreen>(nav->topViewController()));

    // Again, with the stream connected for the same shopper: no new connection.
    nav->popToViewController(screen.get(), false);
    // Without this chatOpened would pass on the first visit's entry, and the connect call recorded
    // then would fail the last check.
    ForwardedScreen::received.clear();
    stream->calls.clear();
    tap(screen->connectCustomerServiceView());
    ASSERT_TRUE(chatOpened());
    // Checked once the chat is open, by which time a new connection would have been recorded.
    EXPECT_TRUE(stream->calls.empty());
}

TEST_F(CustomerServiceTest, AFailedLoginOrConnectionOpensNoChat)
{
    logIn();
    open();
    struct Case {
        const char* name;
        LoopbackReply reply;
        // False when the login itself fails; true when the login succeeds and the stream is what
        // refuses.
        bool connects;
    };
    const std::vector<Case> cases = {
        {"http 500", LoopbackReply::json("{}", 500), false},
        {"refused", LoopbackReply::json(R"({"responsecode": "_300", "errorinfo": "未登录"})"), false},
        {"not authenticated", LoopbackReply::json(R"({"responsecode": "_200", "data": {"token": "tok",
            "tigasehost": "localhost", "userjid": "shopper@localhost", "userpass": "bad"}})"),
            true},
    };
    // All cases run on one page, which also shows that a failure leaves it ready for another tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply(loginPath, c.reply);
        stream->calls.clear();
        // The server counts requests over the whole test, so each round compares with the count
        // before its own tap.
        const std::size_t before = server.requestCount();
        clock.advance(3); // the last failure's tip takes touches until it goes
        tap(screen->connectCustomerServiceView());
        ASSERT_TRUE(waitFor([&] { return server.requestCount() > before; }));
        if (c.connects) {
            ASSERT_TRUE(waitFor([&] { return !stream->calls.empty(); }));
            // The refusal comes from this call, not from the password in the reply, which the
            // recording stream does not check.
            QKIMManage::sharedInstance().xmppStreamDidNotAuthenticate();
        }
        // The answer reaches the screen and its loader goes before the next touch.
        ASSERT_TRUE(waitFor([&] { return !window->viewWithTag(kKestoPopupLoadingViewTag); }));
        // Lets work still queued run first, so a chat opened late would be caught by the next
        // check.
        platform::RunLoop::main().runPending();
        EXPECT_TRUE(ForwardedScreen::received.empty());
        EXPECT_EQ(nav->topViewController(), screen);
    }
}

TEST_F(CustomerServiceTest, TheLoginShowsItsLoaderWhoseCloseButtonCancelsItAndOpensNoChat)
{
    logIn();
    open();
    // Holds the login reply back, which keeps the loader on screen for as long as the test needs
    // to look at it.
    auto gate = std::make_shared<ReplyGate>();
    server.handle(loginPath, gate->hold([] {
        return LoopbackReply::json(R"({"responsecode": "_200", "data": {
        "token": "tok", "tigasehost": "localhost", "userjid": "shopper@localhost", "userpass": "pw"}})");
    }));
    tap(screen->connectCustomerServiceView());
    // The request has to be under way before the loader is closed, or there would be nothing to
    // cancel.
    ASSERT_TRUE(gate->waitForArrivals(1));
    auto loader = std::dynamic_pointer_cast<KestoLoadingView>(window->viewWithTag(kKestoPopupLoadingViewTag));
    ASSERT_TRUE(loader) << "full screen, in the window";
    EXPECT_EQ(loader->activityLabel()->label()->text(), "加载中...");
    ASSERT_FALSE(loader->closeButton()->isHidden());

    EXPECT_TRUE(touch::tap(*loader->closeButton()));
    ASSERT_TRUE(waitFor([&] { return window->viewWithTag(kQKTipTag) != nullptr; }));
    auto toast = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
    ASSERT_TRUE(toast) << "the cancelled login ends through its failure";
    EXPECT_EQ(toast->labelText(), "Yo，出错了～");
    EXPECT_FALSE(window->viewWithTag(kKestoPopupLoadingViewTag));
    // Releases the successful reply after the cancel, to show that a late answer neither connects
    // nor opens the chat.
    gate->release();
    platform::RunLoop::main().runPending();
    EXPECT_TRUE(stream->calls.empty()) << "no connection";
    EXPECT_TRUE(ForwardedScreen::received.empty());
}

TEST_F(CustomerServiceTest, TheHotLineDialsItsDigitsOnlyOnCall)
{
    open();
    // Cancels first and calls second, so the one URL expected at the end covers both: a cancel
    // that dialled would make it two.
    for (int button : {0, 1}) {
        tap(screen->callUsView());
        // Exactly one alert in the second round also means that the cancelled one has gone.
        ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
        EXPECT_EQ(AlertView::visibleAlerts()[0]->title(), "400-000-0000");
        EXPECT_TRUE(touch::tapButton(*AlertView::visibleAlerts()[0], button));
        platform::RunLoop::main().runPending();
    }
    EXPECT_EQ(Application::sharedApplication().openedURLs(), std::vector<std::string> {"tel://4000000000"});
}

} // namespace
