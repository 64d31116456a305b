// The password login against the loopback passport: the checks made before sending, the
// captcha, tries-left and lock rows a 401 asks for, and what a successful login stores
// and hands back. The screen with its captcha row is rendered to a picture.
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Login/AccountScreenTest.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

namespace {

using platform::Value;
using Row = KestoPersonalLoginViewCTL::Row;
// Each test stubs its login reply under this path. Counting requests by the path keeps the captcha
// picture's loads, which go to the same server, out of the number.
constexpr const char* sessionPath = "/PassportSessionHost/m/sessions_v2";

// Takes the router's place and turns each opening into a text, so that a test compares the whole
// list and an unexpected opening fails it too.
class RecordingRouter : public KestoForwardDelegate {
public:
    void openLoginWithThirdAcountPage(const Value& p) override
    {
        // The suffix is added just when "myself" holds an object, so "QQAcount from the login"
        // proves two things at once: the account type, and that the login sent that object along.
        opened.push_back(p["AccountType"].stringValue() + (p["myself"].isObject() ? " from the login" : ""));
    }
    void openAwakeAcountPage(const Value&) override { opened.push_back("awake"); }
    std::vector<std::string> opened;
};

// Shows the login in a navigation controller with a phone number passed in, and collects three
// notifications in `posted`. The helpers work through touches on the drawn controls, so a covered
// or misplaced control fails a test as well.
class LoginScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        router = std::make_shared<RecordingRouter>();
        // The forwarder is shared by the whole process, so each test installs a router of its own
        // and starts with an empty `opened`.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalLoginViewCTL>(
            Value::dictionary({{"phoneNumber", "13800000000"}}));
        showNavigation(screen);
        // What showing the screen has queued runs before the observers are added, so nothing
        // posted by it lands in `posted`.
        platform::RunLoop::main().runPending();
        auto& center = platform::NotificationCenter::defaultCenter();
        for (const char* name : {KestoSettingLoginCTLDidCheckLoginNotifyCation,
                 KestoSettingLoginCTLDidCanceledNotifyCation, KestoHeartWishListVCLWillBackNotification})
            center.addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
    void TearDown() override
    {
        // The list of visible alerts belongs to the process, so an alert left open by a failed
        // check would be counted by the next test.
        for (const auto& alert : platform::AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Loads still running may report to the screen, so they end before the window and the
        // screen are released. The loop then runs once more for work that the release itself
        // queued, while the base's set-up still stands.
        waitForBackgroundLoadsToEnd();
        window.reset();
        screen.reset();
        platform::RunLoop::main().runPending();
        LoopbackScreenTest::TearDown();
    }
    // Both fields touched where they are drawn and typed into.
    void type(const std::string& name, const std::string& password)
    {
        // Typing replaces what the field held: the phone field starts with 13800000000, yet the
        // request sent after typing 中文名 carries that name alone.
        EXPECT_TRUE(touch::typeInto(*screen->phoneField(), name)) << name;
        EXPECT_TRUE(touch::typeInto(*screen->passwordField(), password)) << password;
    }
    // A button under the form (登录, 使用其他账号登录), where it is drawn.
    void tapFooter(const std::string& title)
    {
        auto footer = screen->tableView()->tableFooterView();
        // A failed ASSERT leaves just this helper, not the test that called it, so later checks
        // still run and may fail as a consequence.
        ASSERT_TRUE(footer);
        auto button = touch::findButton(*footer, title);
        ASSERT_TRUE(button) << title;
        // The footer can lie below the visible part of the table, and the tap lands where the
        // button is drawn.
        touch::scrollIntoView(*button);
        EXPECT_TRUE(touch::tap(*button)) << title;
    }
    void submit() { tapFooter("登录"); }
    // Submits and waits for the passport's answer to reach the screen; answers the toast
    // it shows (""), taken so the window takes touches again.
    std::string submitAndWait()
    {
        // The count is taken before the tap, so notifications of earlier logins in the same test
        // can't end the wait.
        const auto before = posted.size();
        submit();
        // One new notification of the three observed is enough to go on. A successful login posts
        // two, and the pending run below lets the rest of the answer's work finish before the
        // toast is read.
        EXPECT_TRUE(waitUntil([&] { return posted.size() > before; }));
        platform::RunLoop::main().runPending();
        return takeTipText(*window);
    }
    int tableRows() { return screen->tableView()->numberOfRowsInSection(0); }

    std::shared_ptr<RecordingRouter> router;
    std::shared_ptr<KestoPersonalLoginViewCTL> screen;
    // Serves as the observer's identity in the notification center; the number in it is not read.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    // Names in the order they were posted. Tests compare the whole list where a surplus or swapped
    // notification matters.
    std::vector<std::string> posted;
};

// Runs three inputs the screen refuses and two it sends through the same fields, and tells them
// apart by the alert shown and by the number of requests the server saw.
TEST_F(LoginScreenTest, TheFieldsAreCheckedBeforeAnythingIsSent)
{
    EXPECT_EQ(screen->phoneField()->text(), "13800000000");
    struct Case {
        const char* name;
        std::string password;
        const char* alert; // nullptr: sent
    };
    // The cases sit at the limits: a name of 2 is refused and one of 3 passes; passwords of 5 and
    // 25 are refused, 6 and 24 pass. Three spaces count as a name of 3 and arrive at the server
    // untouched, so the name is not trimmed, unlike the captcha.
    const Case cases[] = {
        {"ab", "123456", "用户名不能少于3位!"},
        {"abc", "12345", "密码只能为6-24位"},
        {"abc", std::string(25, 'p'), "密码只能为6-24位"},
        {"中文名", std::string(24, 'p'), nullptr},
        {"   ", "123456", nullptr},
    };
    // One stub answers both sent cases. A 401 keeps the login open, so the loop can go on with the
    // same screen.
    server.reply(sessionPath, LoopbackReply::json(R"({"message": "密码错误"})", 401));
    for (const auto& c : cases) {
        // Without this the count of a later case would include the request of an earlier one.
        server.clearRequests();
        type(c.name, c.password);
        if (c.alert) {
            submit();
            platform::RunLoop::main().runPending();
            const auto alerts = platform::AlertView::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_EQ(alerts[0]->title(), c.alert);
            // The text is the alert's title, and there is no message under it.
            EXPECT_FALSE(alerts[0]->message());
            // The alert is closed by its own button, as the next case has to touch the fields
            // beneath it.
            EXPECT_TRUE(touch::tapButton(*alerts[0], 0));
            clock.advance(0.5);
            EXPECT_EQ(server.requestCount(), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(submitAndWait(), "密码错误") << c.name;
        ASSERT_EQ(server.requestCount(), 1u) << c.name;
        const auto request = server.lastRequest();
        EXPECT_EQ(request->formValue("phone_number"), c.name);
        EXPECT_EQ(request->formValue("password"), c.password);
        // Until a 401 has handed out a captcha key, the form carries none.
        EXPECT_FALSE(request->formValue("captcha_key"));
        EXPECT_TRUE(request->formValue("deviceId"));
    }
    // Every failed login tells the waiting screens it was cancelled.
    EXPECT_EQ(posted, (std::vector<std::string>(2, KestoSettingLoginCTLDidCanceledNotifyCation)));
}

// Walks one screen through a chain of replies, where each step depends on what the step before
// left: the captcha key, the rows shown and the lock's tip.
TEST_F(LoginScreenTest, A401AsksForTheCaptchaTellsTheTriesAndTheLock)
{
    // The captcha pictures are served: one that fails to load has a toast of its own, which
    // would cover the fields whenever the failure comes.
    const auto png = makeTestPng(70, 24, platform::Color::fromRGB(0x3366CC));
    // The picture is stubbed by its bare path, while the replies below name it with ?time=1 and
    // ?time=2. The lambda runs on the spot, because the content type has to be set after the reply
    // is made.
    server.reply("/c.png", [&] {
        auto reply = LoopbackReply::text(std::string(png.begin(), png.end()));
        reply.contentType = "image/png";
        return reply;
    }());
    // The captcha's address contains the loopback server's own, known only at run time, so the
    // JSON is joined from pieces around it.
    server.reply(sessionPath,
        LoopbackReply::json(std::string(R"({"message": "密码错误", "need_captcha": true,
        "error_result": {"captcha_url": ")")
                + server.url("/c.png?time=1") + R"(", "captcha_key": "k1", "residue_retry_count": 2}})",
            401));
    type("13800000000", "wrong-password");
    EXPECT_EQ(submitAndWait(), "密码错误");
    // need_captcha adds the captcha row and a count of 2 adds the tries-left row, which makes the
    // four rows of the table.
    EXPECT_EQ(screen->rows(), (std::vector<Row> {Row::account, Row::password, Row::captcha, Row::retryTip}));
    EXPECT_EQ(tableRows(), 4);
    EXPECT_EQ(screen->residueRetryCount(), 2);

    // With a captcha the return key of the password field does nothing, and an empty
    // captcha is not sent.
    server.clearRequests();
    // Typing leaves the password field with the focus, so the return key pressed next goes to it.
    EXPECT_TRUE(touch::typeInto(*screen->passwordField(), "wrong-password"));
    EXPECT_TRUE(touch::press(platform::WindowKey::Return));
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(sessionPath), 0u);
    // Two spaces are empty once trimmed, so the screen asks for the captcha with a toast and sends
    // nothing.
    EXPECT_TRUE(touch::typeInto(*screen->captchaField(), "  "));
    submit();
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(sessionPath), 0u);
    EXPECT_EQ(takeTipText(*window), "请输入验证码");

    server.reply(sessionPath,
        LoopbackReply::json(std::string(R"({"message": "验证码错误", "need_captcha": true,
        "error_result": {"captcha_url": ")")
                + server.url("/c.png?time=2") + R"(", "captcha_key": "k2", "residue_retry_count": 0}})",
            401));
    type("13800000000", "wrong-password");
    EXPECT_TRUE(touch::typeInto(*screen->captchaField(), " ab12 "));
    EXPECT_EQ(submitAndWait(), "验证码错误");
    // The request carries k1, the key that came with the captcha the user was looking at. The k2
    // in this request's answer replaces it afterwards and is meant for the next try.
    EXPECT_EQ(server.lastRequest(sessionPath)->formValue("captcha_key"), "k1");
    // The captcha typed as " ab12 " is sent without its outer spaces.
    EXPECT_EQ(server.lastRequest(sessionPath)->formValue("captcha"), "ab12");
    // With 0 tries left the tries-left row goes away, while the captcha row stays.
    EXPECT_EQ(screen->rows(), (std::vector<Row> {Row::account, Row::password, Row::captcha}));
    EXPECT_EQ(screen->captchaKey(), "k2");

    // Locked: the reply's alert text is the tip, and stays for a later reply without one.
    server.reply(sessionPath,
        LoopbackReply::json(
            R"({"message": "账号已锁", "locked": true, "alert": "账号已锁，请明天再试"})", 401));
    type("13800000000", "wrong-password");
    EXPECT_TRUE(touch::typeInto(*screen->captchaField(), "ab12"));
    EXPECT_EQ(submitAndWait(), "账号已锁");
    // This reply doesn't mention a captcha, yet the row from the earlier reply remains; the lock
    // adds its row beneath it.
    EXPECT_EQ(screen->rows(), (std::vector<Row> {Row::account, Row::password, Row::captcha, Row::lockTip}));
    EXPECT_EQ(PersonalLoginCapthcaTip(), "账号已锁，请明天再试");

    // Coming back to the screen starts without captcha, lock or tries; the name stays.
    screen->viewDidAppear(false);
    EXPECT_EQ(screen->rows(), (std::vector<Row> {Row::account, Row::password}));
    EXPECT_EQ(screen->passwordField()->text(), "");
    EXPECT_EQ(screen->phoneField()->text(), "13800000000");

    // Locked again, this time without an alert text: the lock row appears without a captcha row
    // and shows the tip kept from before the reset.
    server.reply(sessionPath, LoopbackReply::json(R"({"message": "账号已锁", "locked": true})", 401));
    type("13800000000", "wrong-password");
    submitAndWait();
    EXPECT_EQ(screen->rows(), (std::vector<Row> {Row::account, Row::password, Row::lockTip}));
    EXPECT_EQ(PersonalLoginCapthcaTip(), "账号已锁，请明天再试");

    // Anything but a 401 is a network failure.
    for (auto reply : {LoopbackReply::json("{}", 500), LoopbackReply::text("<html>", 404)}) {
        server.reply(sessionPath, reply);
        type("13800000000", "wrong-password");
        EXPECT_EQ(submitAndWait(), "登录失败，网络连接失败");
        EXPECT_EQ(posted.back(), KestoSettingLoginCTLDidCanceledNotifyCation);
    }
}

// Follows a complete login from the reply through the stored user and password to the block that
// takes the result back.
TEST_F(LoginScreenTest, ALoginStoresTheUserKeepsThePasswordInTheKeychainAndHandsBackLoginOK)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Empty until the block runs, which tells a block that was never called from one called
    // without "loginOK".
    std::optional<bool> loginOK;
    screen->setGoBackBlock([&](bool, const platform::DictionaryPtr& params) {
        // Looks for the key alone; its value plays no part.
        loginOK = params && params->contains("loginOK");
    });
    server.reply(sessionPath,
        LoopbackReply::json(
            R"({"id": 42, "user_name": "小折", "phone_number": "13800000000", "access_token": "t",
            "active_status": 1, "has_school_spread_info": true, "school_spread_info": {"school_special_code": "S1"}})"));
    type("13800000000", "right-password");
    submitAndWait();
    ASSERT_TRUE(model.user());
    // The id comes as the number 42 and is kept as text.
    EXPECT_EQ(model.user()->userId, "42");
    // The campus code is read from the object nested in the reply, not from a field at its top
    // level.
    EXPECT_EQ(model.user()->campusCode, "S1");
    EXPECT_EQ(model.userPassword(), "right-password");
    // The comparison is exact, so it also proves the order of the two notifications and that no
    // cancellation was posted.
    EXPECT_EQ(posted,
        (std::vector<std::string> {
            KestoSettingLoginCTLDidCheckLoginNotifyCation, KestoHeartWishListVCLWillBackNotification}));
    // Going back may finish later than the notifications. The result of the wait is not checked
    // here, since the next line fails anyway if the block has not run.
    waitUntil([&] { return loginOK.has_value(); });
    EXPECT_EQ(loginOK, true);
    // An account with a phone number and active_status 1 is not sent to the activation page.
    EXPECT_TRUE(router->opened.empty());
}

// Each body arrives with a status of success, so the status alone can't make it a login. The last
// one has an "id" whose value is null, which shows that the key's presence is not enough either.
TEST_F(LoginScreenTest, A200ThatIsNotALoginReplyFailsTheLogin)
{
    // An empty 200 or a proxy's page is no login: no user, no activation screen, the
    // login's failure text, and the screen stays to try again.
    for (auto reply : {LoopbackReply::text(""), LoopbackReply::text("<html>502 Bad Gateway</html>"),
             LoopbackReply::json("{}"), LoopbackReply::json("[]"), LoopbackReply::json(R"({"id": null})")}) {
        server.reply(sessionPath, reply);
        type("13800000000", "right-password");
        EXPECT_EQ(submitAndWait(), "登录失败，网络连接失败") << reply.body;
        EXPECT_EQ(posted.back(), KestoSettingLoginCTLDidCanceledNotifyCation);
        EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().user()) << reply.body;
        EXPECT_TRUE(router->opened.empty()) << reply.body;
    }
    // Checked over all five replies together, since `posted` is not cleared between them.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), KestoSettingLoginCTLDidCheckLoginNotifyCation), 0);
}

TEST_F(LoginScreenTest, ALoginPreparesTheUsersFavouriteQueue)
{
    server.reply(sessionPath, LoopbackReply::json(R"({"id": 44, "phone_number": "13800000000", "active_status": 1})"));
    type("13800000000", "right-password");
    submitAndWait();
    // The helper makes the favourite and does the checking, and calls the lambda when it wants the
    // restart. Loads end first and the screen goes before restart(), the order TearDown keeps too.
    expectAnOfflineFavouriteToReachTheServiceAfterARestart(server, [this] {
        waitForBackgroundLoadsToEnd();
        // TearDown resets both pointers again later, which does nothing to a pointer already null.
        window.reset();
        screen.reset();
        restart();
    });
}

// The reply has an id but neither a phone number nor an active account. It counts as a login, but
// opens the activation page instead of going back.
TEST_F(LoginScreenTest, AnAccountWithoutAPhoneGoesToActivationAndStays)
{
    bool wentBack = false;
    screen->setGoBackBlock([&](bool, const platform::DictionaryPtr&) { wentBack = true; });
    server.reply(sessionPath, LoopbackReply::json(R"({"id": 43, "active_status": 0})"));
    type("13800000000", "right-password");
    submitAndWait();
    EXPECT_EQ(router->opened, (std::vector<std::string> {"awake"}));
    // The login is announced even though the account still has to be activated.
    EXPECT_EQ(posted.front(), KestoSettingLoginCTLDidCheckLoginNotifyCation);
    // One more run of the loop gives a queued return the chance to happen before the test says
    // there was none.
    platform::RunLoop::main().runPending();
    EXPECT_FALSE(wentBack);
}

// The first half drives the panel by itself at two widths; the second opens it from the login and
// checks what each button sends to the router.
TEST_F(LoginScreenTest, ThePartnerPanelSpreadsItsButtonsAndReportsTheTappedOne)
{
    for (double width : {320.0, 375.0}) {
        platform::screen().width = width;
        auto panel = platform::makeShared<KestoThirdLoginVCL>();
        panel->view()->setFrame({0, 0, width, 480});
        // Called by hand, because the panel is not in a window yet and the positions are read
        // right after.
        panel->viewWillLayoutSubviews();
        std::vector<double> xs;
        for (const auto& b : panel->buttons()) {
            xs.push_back(b->frame().origin.x);
            EXPECT_EQ(b->frame().origin.y, 60);
        }
        // The first button stays at 40, and the 55 points between the two widths go to the two
        // gaps, 27.5 to each: the buttons start 94 apart at 320 and 121.5 apart at 375.
        EXPECT_EQ(
            xs, width == 320 ? (std::vector<double> {40, 134, 228}) : (std::vector<double> {40, 161.5, 283}));
        // Shown in a window of its own and slid up, as the login shows it.
        const auto shown = touch::showAlone(panel->view());
        panel->show();
        clock.advance(0.5);
        // Without a block a tap does nothing: nothing opens, the panel stays as laid out.
        router->opened.clear();
        const auto before = panel->view()->frame();
        EXPECT_TRUE(touch::tap(panel->buttons()[0]));
        EXPECT_TRUE(router->opened.empty());
        EXPECT_EQ(panel->view()->frame(), before);
        EXPECT_FALSE(panel->thirdLoginBlock());
        // With one the tap reports the button's tag and the panel.
        std::vector<std::pair<int, const KestoThirdLoginVCL*>> heard;
        // The address of the panel handed over is kept, so the check can tell this very panel from
        // another one.
        panel->setThirdLoginBlock([&](std::int32_t tag, KestoThirdLoginVCL& from) { heard.emplace_back(tag, &from); });
        EXPECT_TRUE(touch::tap(panel->buttons()[2]));
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].first, panel->buttons()[2]->tag());
        EXPECT_EQ(heard[0].second, panel.get());
    }
    platform::screen().width = 375;
    const std::pair<int, const char*> taps[] = {
        {0, "taobaoAcount from the login"}, {1, "QQAcount from the login"}, {2, "SinaAcount from the login"}};
    for (const auto& [index, opened] : taps) {
        router->opened.clear();
        tapFooter("使用其他账号登录");
        std::shared_ptr<KestoThirdLoginVCL> panel;
        // The loop goes through all children and keeps the last panel found, so an earlier round's
        // panel still in the list would not be taken. The superview check then makes sure it is on
        // screen.
        for (const auto& child : screen->childViewControllers())
            if (auto found = std::dynamic_pointer_cast<KestoThirdLoginVCL>(child)) panel = found;
        ASSERT_TRUE(panel && panel->view()->superview());
        clock.advance(0.5); // the panel has slid up
        window->layoutIfNeeded();
        EXPECT_TRUE(touch::tap(panel->buttons()[index]));
        EXPECT_EQ(router->opened, (std::vector<std::string> {opened}));
        // A tap takes the panel's view away, so the footer can be touched again in the next round.
        EXPECT_FALSE(panel->view()->superview());
    }
}

TEST_F(LoginScreenTest, ATapOnAFieldsTextEditsItAndItsBarHidesTheKeyboard)
{
    window->layoutIfNeeded();
    for (const auto& field : {screen->phoneField(), screen->passwordField()}) {
        ASSERT_TRUE(field);
        SCOPED_TRACE(field->placeholder().value_or(""));
        EXPECT_EQ(field->clearButtonMode(), platform::TextFieldViewMode::WhileEditing);
        EXPECT_TRUE(field->enablesReturnKeyAutomatically());
        // Where its text is drawn, the field is what a finger meets.
        const platform::Rect drawn = field->convertRectToView(field->textRectForBounds(field->bounds()), nullptr);
        const platform::Point middle {drawn.origin.x + 40, drawn.midY()};
        // A view lying over the field would be found here in its place, and a finger would never
        // reach the text.
        EXPECT_EQ(window->hitTest(middle), field);
        window->sendTouch(platform::TouchPhase::Began, middle);
        window->sendTouch(platform::TouchPhase::Ended, middle);
        EXPECT_TRUE(field->isEditing());

        auto bar = std::dynamic_pointer_cast<platform::Toolbar>(field->inputAccessoryView());
        ASSERT_TRUE(bar);
        ASSERT_EQ(bar->items().size(), 2u);
        // The first item is a space in front of the button, so the button's frame is the second
        // one. The tap goes to the bar at that frame, since an item offers no view to touch.
        EXPECT_TRUE(bar->items()[0]->isSpace());
        EXPECT_EQ(bar->items()[1]->title, "隐藏键盘");
        const platform::Rect item = bar->itemFrames()[1];
        EXPECT_TRUE(touch::tap(*bar, {item.midX(), item.midY()}));
        EXPECT_FALSE(field->isEditing());
    }
}

TEST_F(LoginScreenTest, TheBarShowsTheTitleAndABackButtonThatCancels)
{
    auto navigator = screen->qkNavigatorView();
    ASSERT_TRUE(navigator);
    auto title = std::dynamic_pointer_cast<platform::Label>(navigator->viewWithTag(kQKNavigatorTitleLabelTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "登录");
    EXPECT_EQ(title->textColor(), platform::Color::fromRGB(0xFFFFFF));
    // The table starts below the bar, so the bar covers none of the rows.
    EXPECT_GE(screen->tableView()->frame().origin.y, navigator->frame().maxY());
    std::shared_ptr<platform::Button> back;
    for (const auto& view : navigator->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) back = button;
    ASSERT_TRUE(back);
    EXPECT_TRUE(touch::tap(*back));
    // The back button posts one cancellation and nothing else.
    EXPECT_EQ(posted, (std::vector<std::string> {KestoSettingLoginCTLDidCanceledNotifyCation}));
}

// The platform's bar is never drawn over the screen, on its first appearance or on a return
// (from the registration, say), though the base's appearance shows the bar's view each time.
TEST_F(LoginScreenTest, ThePlatformBarStaysHiddenOnEveryAppearance)
{
    auto navigation = screen->navigationController();
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
    // A plain controller is pushed and popped without animation, so the login appears a second
    // time. The loop runs after each step to let work queued by the change finish.
    navigation->pushViewController(platform::ViewController::make(), false);
    platform::RunLoop::main().runPending();
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(navigation->navigationBar()->isHidden());
}

// The rows and the footer where the screen's numbers put them, at every screen width: the
// fields at (15, 12), 22 high, as wide as the width allows; 44-point rows; the footer's
// buttons at their places, centred where they are centred.
TEST_F(LoginScreenTest, TheFieldsAndTheFooterLieWhereTheirNumbersPutThem)
{
    // The field takes seven eighths of the width: 320 gives 280, 375 gives 328.125 and 414 gives
    // 362.25.
    const std::pair<double, double> widths[] = {{320, 280}, {375, 328.125}, {414, 362.25}};
    for (const auto& [W, fieldWidth] : widths) {
        SCOPED_TRACE(W);
        // The size is set before the screen is made, so every number it takes from the screen is
        // the new one. The screen from SetUp is replaced for the same reason.
        platform::screen().width = W;
        platform::screen().height = W == 320 ? 568 : W == 375 ? 667 : 736;
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalLoginViewCTL>(Value());
        showNavigation(screen);
        platform::RunLoop::main().runPending();
        window->layoutIfNeeded();
        auto table = screen->tableView();
        ASSERT_TRUE(table && screen->phoneField() && screen->passwordField());
        auto footer = table->tableFooterView();
        ASSERT_TRUE(footer);
        // Finds a button by its title. The lambda returns a value, which rules out ASSERT, so a
        // missing title is recorded as a failure and an empty frame goes on to the comparison.
        const auto button = [&](const std::string& title) -> platform::Rect {
            for (const auto& view : footer->subviews())
                if (auto b = std::dynamic_pointer_cast<platform::Button>(view);
                    b && b->titleForState(platform::ControlStateNormal) == title)
                    return b->frame();
            ADD_FAILURE() << "no button " << title;
            return {};
        };
        // Expected places are written as formulas of W. At 320 the 300-wide login button starts at
        // 10 and at 375 at 37.5; the 80-wide button at W - 85 leaves 5 at the right, as its
        // neighbour does at the left.
        const struct {
            const char* what;
            platform::Rect frame, expected;
        } frames[] = {
            {"the account field", screen->phoneField()->frame(), platform::Rect::make(15, 12, fieldWidth, 22)},
            {"the password field", screen->passwordField()->frame(), platform::Rect::make(15, 12, fieldWidth, 22)},
            {"the account row", table->rectForRowAtIndexPath({0, 0}), platform::Rect::make(0, 5 + 10, W, 44)},
            {"the footer's size", platform::Rect {{0, 0}, footer->frame().size}, platform::Rect::make(0, 0, W, 275)},
            {"登录", button("登录"), platform::Rect::make((W - 300) / 2, 40, 300, 40)},
            {"使用其他账号登录", button("使用其他账号登录"), platform::Rect::make(5, 0, 120, 20)},
            {"忘记密码", button("忘记密码"), platform::Rect::make(W - 85, 0, 80, 20)},
            {"注册", button("没有账号，3秒完成注册!"), platform::Rect::make((W - 155) / 2, 85, 155, 40)},
        };
        for (const auto& f : frames)
            EXPECT_EQ(f.frame, f.expected) << f.what;
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).size.height, 44);
        // The field lies inside its row, so a tap on its text meets it.
        const auto field = screen->phoneField();
        // Both ends are taken in the table's coordinates: the field ends 12 + 22 = 34 points down
        // a row of 44.
        EXPECT_LE(field->convertRectToView(field->bounds(), table.get()).maxY(),
            table->rectForRowAtIndexPath({0, 0}).maxY());
        // Screen and window go before the next width is set, so no old layout carries over.
        screen.reset();
        window.reset();
    }
}

// Shows the captcha row with its picture loaded and keeps the drawing; beyond that it checks just
// that the drawing has a width.
TEST_F(LoginScreenTest, RendersWithTheCaptchaRow)
{
    const auto png = makeTestPng(70, 24, platform::Color::fromRGB(0x3366CC));
    server.reply("/captcha.png", [&] {
        auto reply = LoopbackReply::text(std::string(png.begin(), png.end()));
        reply.contentType = "image/png";
        return reply;
    }());
    server.reply(sessionPath,
        LoopbackReply::json(std::string(R"({"message": "密码错误", "need_captcha": true,
        "error_result": {"captcha_url": ")")
                + server.url("/captcha.png?time=1") + R"(", "captcha_key": "k", "residue_retry_count": 3}})",
            401));
    type("13800000000", "wrong-password");
    submitAndWait();
    ASSERT_EQ(tableRows(), 4);
    // Row 2 is the captcha row. The picture's first subview being hidden is taken as the sign that
    // the load has ended; a cell not on screen, or one without a picture, counts as not ready.
    auto spinnerHidden = [&] {
        auto cell = screen->tableView()->cellForRowAtIndexPath({0, 2});
        if (!cell) return false;
        for (const auto& view : cell->contentView()->subviews())
            if (auto picture = std::dynamic_pointer_cast<QKImageView>(view))
                return !picture->subviews().empty() && picture->subviews().front()->isHidden();
        return false;
    };
    // Drawing earlier would catch the row while its picture is still loading, and the render would
    // differ from run to run.
    EXPECT_TRUE(waitUntil(spinnerHidden));
    platform::RunLoop::main().runPending();
    window->layoutIfNeeded();
    auto image = platform::renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("login-captcha", image);
    EXPECT_GT(image->size().width, 0);
}

} // namespace
