// The account page: the spending bar and its exact text, the rows for users with and
// without a phone, the points line, and the logout on the wire with the chat ended first.
#include "Source/Personal/PersonalInfo/KestoPersonalInfoViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"
#include "Source/Personal/PersonalInfo/KestoPersonalUsernameCell.h"
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "framework/QKSDK/QKIM/Common/QKIMManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/ForwardedScreen.h"
#include "tests/support/QKIMRecordingStream.h"
#include "tests/support/RefusedAddress.h"
#include "tests/support/PixelCheck.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using platform::Value;

namespace {

// The loopback server stands in for several hosts at once, so the first segment of a path names
// the host key and the rest is the path on that host.
constexpr const char* logoutPath = "/PassportSessionHost/m/sessions_v2";

// Holds a navigation stack with the account page on it, served by the loopback server and timed by
// the test clock. A test logs a user in, sets any reply of its own, and only then calls open(),
// because the page sends its points and grade requests as it comes up.
class PersonalInfoTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        server.reply("/UrlSSO/m/jump_to", LoopbackReply::json(R"({"score": 1280})"));
        // The price is in fen: 1234567 becomes "12345.67元" in the header and puts the spending bar
        // at 279.
        server.reply("/UrlBaseNeedLogin/profile/grade",
            LoopbackReply::json(R"({"status": 1, "grade": {"grade": 3, "price": 1234567}})"));
        navigation = showNavigation(platform::makeShared<platform::ViewController>());
    }
    // Releases the page before the base fixture is torn down. Left to the destructor, these
    // members would outlive the base TearDown and keep the page alive past it.
    void TearDown() override
    {
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    // Makes a new user the shared model's current one. An empty phone gives the unbound rows and
    // shows the name in the header; with a number, the header shows the number instead of "小明".
    void logIn(std::optional<std::string> phone)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->name = "小明";
        user->phone = std::move(phone);
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Pushes a fresh page, lets half a second pass, then waits until neither the points nor the
    // grade service has a request outstanding, so that the labels show the answers when a test
    // reads them.
    void open()
    {
        screen = platform::makeShared<KestoPersonalInfoViewCTL>();
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        waitFor([&] {
            return screen->personalCenterService()->requestArray().empty()
                && screen->gradeService()->requestArray().empty();
        });
    }
    // Moves the test clock 0.05 seconds at every poll, so delayed work on the page gets its turn
    // while waiting. The condition is evaluated repeatedly and may have effects of its own, as the
    // toast collecting in the logout test does.
    bool waitFor(const std::function<bool()>& done)
    {
        return waitUntil([&] {
            clock.advance(0.05);
            return done();
        });
    }
    // Gives null when the cell is of another class, so a test asserts on the row before it reads
    // the labels.
    std::shared_ptr<KestoPersonalUsernameCell> row(int index)
    {
        return std::dynamic_pointer_cast<KestoPersonalUsernameCell>(
            screen->tableView()->cellForRowAtIndexPath({0, index}));
    }
    // Puts a connected recording stream into the shared chat manager and turns automatic
    // connection on, so that a logout has a connection to end and a flag to turn off. The stream
    // is new on each call and its list of calls starts empty.
    std::shared_ptr<QKIMRecordingStream> chat()
    {
        auto stream = std::make_shared<QKIMRecordingStream>();
        stream->jid = "u42@im.example/tok";
        stream->connected = true;
        QKIMManage::sharedInstance().setXmppStream(stream);
        QKIMManage::sharedInstance().setEnableAutoConnect(true);
        return stream;
    }

    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<KestoPersonalInfoViewCTL> screen;
};

} // namespace

// Both functions are static, so no page, server or clock is needed here.
TEST(PersonalInfoSpendingTest, TheBarAndTheTextFollowTheSpending)
{
    // Below 500 yuan the expected values follow 0.06 per yuan, 499.99 giving 29.9994 and -10
    // giving -0.6, while 0 gives 3. From 500 the bar runs from 31 to 76 at 0.09 per yuan, so 750
    // gives 31 + 250 × 0.09 = 53.5. From 1000 to 5000 it runs on to 161, with 3000 halfway at
    // 118.5. Both 9999 and 12000 give 279.
    const std::pair<double, double> bar[] = {{0, 3}, {499.99, 29.9994}, {500, 31}, {750, 53.5}, {1000, 76},
        {3000, 118.5}, {5000, 161}, {9999, 279}, {12000, 279}, {-10, -0.6}};
    for (const auto& [yuan, value] : bar)
        EXPECT_NEAR(KestoPersonalInfoViewCTL::sliderValue(yuan), value, 0.001) << yuan;
    // The input is in fen: a single fen keeps its leading zeros, a negative amount carries its
    // sign in front of the yuan, and no thousands separators appear.
    const std::pair<std::int64_t, const char*> texts[] = {{0, "0.00元"}, {1, "0.01元"}, {49999, "499.99元"},
        {1234567, "12345.67元"}, {123456700, "1234567.00元"}, {-250, "-2.50元"}};
    for (const auto& [fen, text] : texts) EXPECT_EQ(KestoPersonalInfoViewCTL::spendingText(fen), text) << fen;
}

TEST_F(PersonalInfoTest, TheRowsAndHeaderFollowTheUser)
{
    // An empty phone counts as no phone: the row reads "未绑定手机号" and shows its button, which leads
    // to the binding page.
    logIn(std::string(""));
    open();
    EXPECT_EQ(screen->userNameLabel()->text(), "小明");
    EXPECT_EQ(screen->scoreLabel()->text(), "我的积分：1280");
    ASSERT_TRUE(row(1));
    EXPECT_EQ(row(1)->titleLabel()->text(), "未绑定手机号");
    EXPECT_FALSE(row(1)->operationButton()->isHidden());
    EXPECT_TRUE(row(0)->operationButton()->isHidden());
    EXPECT_TRUE(touch::tap(*row(1)->operationButton()));
    EXPECT_EQ(router->opened, (std::vector<std::string> {"awake"}));
    // The grade's spending, exactly.
    EXPECT_EQ(screen->myConsumeValueLabel()->text(), "12345.67元");
    EXPECT_DOUBLE_EQ(screen->slider()->value(), 279);
    // The bar's pictures, and a mark between the grades where the thumb stands for 500,
    // 1000 and 5000 yuan.
    EXPECT_TRUE(screen->slider()->thumbImage());
    EXPECT_TRUE(screen->slider()->minimumTrackImage());
    EXPECT_TRUE(screen->slider()->maximumTrackImage());
    // Must be an assertion that stops the test, since the loop below indexes three views.
    ASSERT_EQ(screen->separateViews().size(), 3u);
    const auto& slider = *screen->slider();
    const platform::Rect track = slider.trackRectForBounds(slider.bounds());
    const double marks[] = {500, 1000, 5000};
    for (int i = 0; i < 3; ++i) {
        // The formula places value 1 at the track's left edge and 280 at its right. For 500 yuan
        // the value is 31, so the mark belongs at 30/279 of the track's width, about 10.8%; 1000
        // yuan gives 75/279 and 5000 yuan 160/279.
        const double x = slider.frame().origin.x + track.origin.x
            + track.size.width * (KestoPersonalInfoViewCTL::sliderValue(marks[i]) - 1) / 279;
        EXPECT_NEAR(screen->separateViews()[std::size_t(i)]->frame().midX(), x, 0.01) << marks[i];
        EXPECT_TRUE(screen->separateViews()[std::size_t(i)]->image()) << marks[i];
    }
    const auto drawn = platform::renderWindow(*window);
    keepRender("personal-info.png", drawn);
    // The account view's red behind the table's header.
    EXPECT_TRUE(pixelNear(*drawn, *window, {8, 100}, 0xE63955));
    // The first page has to leave the stack before the second user logs in, because open() pushes
    // another page and replaces the one held by the fixture.
    navigation->popToRootViewControllerAnimated(false);
    clock.advance(0.5);

    logIn(std::string("13800000000"));
    server.reply("/UrlSSO/m/jump_to", LoopbackReply::json(R"({"score": null})"));
    open();
    EXPECT_EQ(screen->userNameLabel()->text(), "13800000000");
    EXPECT_EQ(screen->scoreLabel()->text(), "我的积分：--"); // no points in the answer
    EXPECT_EQ(row(1)->titleLabel()->text(), "13800000000");
    EXPECT_TRUE(row(1)->operationButton()->isHidden());
    // The first user's tap left "awake" in the list. Cleared, it shows that touching the row of a
    // phone already bound opens nothing.
    router->opened.clear();
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), {0, 1}));
    EXPECT_TRUE(router->opened.empty());
}

// Runs the whole logout once per answer: cancel first, then confirm, then check the toast, the
// request, the chat, the notification and the page on top. Only a numeric status of 200 counts as
// success; a text status, a missing one or a body that isn't JSON ends in "退出失败", and a failed
// connection has its own toast.
TEST_F(PersonalInfoTest, TheLogoutOnTheWire)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool refused; // the passport unreachable
        const char* toast;
        bool loggedOut;
    } cases[] = {
        {"done", LoopbackReply::json(R"({"status": 200})"), false, "退出成功", true},
        {"refused", LoopbackReply::json(R"({"status": 403})"), false, "退出失败", false},
        {"status as text", LoopbackReply::json(R"({"status": "x"})"), false, "退出失败", false},
        {"no status", LoopbackReply::json(R"({})"), false, "退出失败", false},
        {"not json", LoopbackReply::text("<html>"), false, "退出失败", false},
        {"unreachable", LoopbackReply::json("{}"), true, "退出登录失败，网络连接失败", false},
    };
    // Counts the notifications by which the page announces a logout. It is set back to zero for
    // each case, as one observer serves the whole loop.
    int cleanings = 0;
    auto key = std::make_shared<int>(0);
    platform::NotificationCenter::defaultCenter().addObserver(
        key, KestoShouldCleanLoginStateNotification, nullptr, [&](const platform::Notification& note) {
            EXPECT_FALSE(note.object);
            ++cleanings;
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleanings = 0;
        logIn(std::string("13800000000"));
        open();
        auto stream = chat();
        // Drops the requests of the page's opening and of the earlier cases; otherwise the logout
        // sent by the first case would still be counted where the next one expects none after
        // "取消".
        server.clearRequests();
        server.reply(logoutPath, c.reply);
        // Only the passport host is moved, and only after the page has loaded.
        if (c.refused) QKHostSettings::sharedInstance().setHostForKey(QKHostKey::PassportSessionHost, refusedAddress(""));
        const auto& button = screen->logoutButton();
        ASSERT_TRUE(button);
        // Touches the logout button and returns the confirmation it raises. The lambda returns a
        // value, so it can't use the ASSERT macros; it gives null when no alert is up and the
        // caller asserts on that.
        auto confirm = [&] {
            EXPECT_TRUE(touch::tap(*button));
            auto alerts = platform::AlertView::visibleAlerts();
            EXPECT_EQ(alerts.size(), 1u);
            if (alerts.empty()) return std::shared_ptr<platform::AlertView>();
            EXPECT_EQ(alerts.back()->title(), "您确定要退出吗？");
            EXPECT_EQ(alerts.back()->tag(), KestoPersonalInfoViewCTL::logoutAlertTag);
            return alerts.back();
        };
        // "取消" sends nothing.
        auto first = confirm();
        ASSERT_TRUE(first);
        ASSERT_TRUE(touch::tapButton(*first, 0));
        // Gives the cancelled alert time to leave the screen, because the second confirm() expects
        // exactly one visible alert, and gives a logout sent by mistake time to show up in the
        // count.
        clock.advance(1.5);
        EXPECT_EQ(server.requestCount(logoutPath), 0u);

        auto second = confirm();
        ASSERT_TRUE(second);
        ASSERT_TRUE(touch::tapButton(*second, 1));
        std::vector<std::string> toasts;
        // Collects toasts on every poll and ends only when one has appeared and the passport
        // request is finished. The last toast is the one compared, so an earlier message doesn't
        // decide the case.
        ASSERT_TRUE(waitFor([&] {
            for (std::string t = takeToast(); !t.empty(); t = takeToast()) toasts.push_back(t);
            return !toasts.empty() && screen->passportService()->requestArray().empty();
        })) << server.requestCount(logoutPath);
        EXPECT_EQ(toasts.back(), c.toast);
        // When the host is unreachable the server receives nothing, so there is no request to
        // inspect.
        if (!c.refused) {
            const auto sent = lastRequestTo(logoutPath);
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->method, "POST");
            // The deletion travels as a form field of a POST.
            EXPECT_EQ(sent->formValue("_method"), "DELETE");
            EXPECT_EQ(sent->formValue("platform"), "iPhone");
            for (const char* key : {"app", "channel", "domain"}) EXPECT_TRUE(sent->formValue(key)) << key;
            // The chat ended before the answer was read.
            EXPECT_EQ(stream->calls, (std::vector<std::string> {"presence:unavailable", "disconnect"}));
            // chat() turned this on, so false here is the logout's doing. It holds for the failed
            // answers too: the chat stays ended even when the passport refuses the logout.
            EXPECT_FALSE(QKIMManage::sharedInstance().enableAutoConnect());
        }
        // The application shell clears the login state when told; the page only tells it.
        EXPECT_EQ(cleanings, c.loggedOut ? 1 : 0);
        clock.advance(0.5);
        // A successful logout takes the page off the top of the stack; after a failure the user
        // stays on it and can try again.
        EXPECT_EQ(navigation->topViewController() == std::static_pointer_cast<platform::ViewController>(screen),
            !c.loggedOut);
        // Brings the passport host back to the loopback server after the unreachable case.
        QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

// The last case carries a valid score in a 500 answer and still expects the toast, so the HTTP
// status decides the failure and not the body.
TEST_F(PersonalInfoTest, AFailedPointsRequestsToastLeavesTheLogoutToTheTouch)
{
    // The page's points request fails as a broken service fails it; its toast is on the
    // window when the person touches 退出登录, and the confirmation comes up all the same.
    const struct {
        const char* name;
        LoopbackReply reply;
    } cases[] = {
        {"5xx page", LoopbackReply::text("<html><body>502 Bad Gateway</body></html>", 502)},
        {"not found", LoopbackReply::text("", 404)},
        {"server error with JSON", LoopbackReply::json(R"({"score": 1280})", 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logIn(std::string("13800000000"));
        server.reply("/UrlSSO/m/jump_to", c.reply);
        open();
        // Without this assertion the case could pass with no toast on the window, and the touch
        // below would prove nothing.
        auto toast = window->viewWithTag(kQKTipTag);
        ASSERT_TRUE(toast) << "the failure's toast";
        const auto& button = screen->logoutButton();
        ASSERT_TRUE(button);
        ASSERT_TRUE(touch::tap(*button));
        auto alerts = platform::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts.back()->title(), "您确定要退出吗？");
        ASSERT_TRUE(touch::tapButton(*alerts.back(), 0));
        // Long enough for the toast to go away by itself, so the next case finds only its own.
        clock.advance(2.5);
        EXPECT_FALSE(window->viewWithTag(kQKTipTag));
        navigation->popToRootViewControllerAnimated(false);
        clock.advance(0.5);
    }
}

TEST_F(PersonalInfoTest, TheHelpButtonOpensTheGradeRulesAndTheSectionHeaderIsThin)
{
    // The rules page is opened by its storyboard identifier, so a recording screen registered
    // under that name receives the parameters. The list of received values is static and is
    // cleared first.
    platform::Storyboard::registerFactory(
        "QKVWebViewCTL", "KestoWebVCL", [] { return platform::makeShared<ForwardedScreen>(); });
    ForwardedScreen::received.clear();
    logIn(std::string("13800000000"));
    open();
    auto help = screen->helpButton();
    ASSERT_TRUE(help);
    // Sends the tap through the window at the button's centre, so it arrives only if the button
    // can really be hit where it is drawn.
    const platform::Rect frame = help->convertRectToView(help->bounds(), window.get());
    window->sendTap({frame.midX(), frame.midY()});
    clock.advance(1);
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    const Value& opened = ForwardedScreen::received.front();
    EXPECT_EQ(opened["_standard_identifier"].optionalString(), "QKVWebViewCTL@KestoWebVCL");
    EXPECT_EQ(opened["url"].optionalString(),
        QKHost(QKHostKey::StaticH5Host) + "/ms/quillahd/app/client/jifendengji.html");
    navigation->popViewControllerAnimated(false);
    clock.advance(0.5);

    auto table = screen->tableView();
    // The table lays the section out with the height the page reports, 10.005, although the header
    // view built for it is 24 high. The two are checked separately for that reason.
    EXPECT_NEAR(table->rectForHeaderInSection(0).size.height, 10.005, 1e-9);
    auto header = screen->viewForHeaderInSection(*table, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size.height, 24);
    EXPECT_EQ(header->backgroundColor(), platform::Color::clear());
    ASSERT_EQ(header->subviews().size(), 1u);
    EXPECT_EQ(header->subviews()[0]->frame(), (platform::Rect {20, 5, 280, 14}));
}

TEST_F(PersonalInfoTest, TheLogoutWaitsForTheUsersFavouriteChangesToGoOut)
{
    logIn(std::string("13800000000"));
    // Must come before the logout is confirmed, since a pending change is what makes the page hold
    // its request back.
    addAFavouriteStillToGoOut();
    auto& model = KestoDataModelSingleton::sharedInstance();
    server.reply(logoutPath, LoopbackReply::json(R"({"status": 200})"));
    open();
    const auto& button = screen->logoutButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(touch::tap(*button));
    auto alerts = platform::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(touch::tapButton(*alerts.back(), 1));
    // Uses waitUntil directly, because waitFor would move the clock at each poll and could let the
    // next check of the queue run. With the clock still, the favourites request is finished while
    // the logout has not been sent.
    ASSERT_TRUE(waitUntil(
        [&] { return model.currentFavoriteModel() && model.currentFavoriteModel()->finishCount() == 4; }));
    EXPECT_EQ(server.requestCount(logoutPath), 0u) << "the logout waits for the next check";
    EXPECT_EQ(server.requestCount("/CheckInApiHost/cn/favorites"), 1u);
    // One second brings the next check, which finds the changes gone out and lets the single
    // logout request go.
    clock.advance(1);
    ASSERT_TRUE(waitUntil(
        [&] { return server.requestCount(logoutPath) == 1u && screen->passportService()->requestArray().empty(); }));
    EXPECT_EQ(takeToast(), "退出成功");
}
