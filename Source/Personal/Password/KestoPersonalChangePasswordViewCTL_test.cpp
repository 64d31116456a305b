// The password screen against the loopback passport: the checks before sending, the
// SMS count-down (reset by a refused request), a reset that goes back, and a change that
// logs the user out, also when the server refuses the logout.
#include "Source/Personal/Password/KestoPersonalChangePasswordViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Await.h"

namespace {

using platform::Value;
constexpr const char* smsPath = "/PassportHost/m/phone_confirmations";
constexpr const char* passwordPath = "/PassportHost/m/passwords";
constexpr const char* logoutPath = "/PassportSessionHost/m/sessions_v2";

class PasswordScreenTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        root = platform::makeShared<platform::ViewController>();
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalChangePasswordViewCTL>(Value());
        navigation = showNavigation(root);
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
        for (const char* name :
            {KestoFavoriteDealDidChangeNotification, KestoSettingsViewCTLLogoutSuccessNotifyCation})
            platform::NotificationCenter::defaultCenter().addObserver(observer, name, nullptr,
                [this](const platform::Notification& n) { posted.push_back(n.name); });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(observer.get());
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    void fill(const std::string& phone, const std::string& code, const std::string& password,
        const std::string& again)
    {
        // Each field touched where it is drawn and typed into.
        EXPECT_TRUE(touch::typeInto(*screen->phoneField(), phone));
        EXPECT_TRUE(touch::typeInto(*screen->phoneCodeField(), code));
        EXPECT_TRUE(touch::typeInto(*screen->passwordField(), password));
        EXPECT_TRUE(touch::typeInto(*screen->cpasswordField(), again));
    }
    void submit() { EXPECT_TRUE(touch::tap(screen->submitButton())); }
    // 获取验证码 beside the phone field, where it is drawn.
    void askForCode() { EXPECT_TRUE(touch::tap(screen->btnGetCode())); }
    void logIn()
    {
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->name = "13800000000";
        model.setUser(user);
        model.setUserPassword("old-password");
    }
    void submitAndConfirm()
    {
        fill("13800000000", "123456", "newpass1", "newpass1");
        server.reply(passwordPath, LoopbackReply::json(R"({"status": 201})"));
        submit();
        waitForAnswers(1, *screen->userService());
        int tag = 0;
        EXPECT_EQ(takeAlert(&tag, true), "修改密码成功:稍后请用新密码重新登录！！");
        EXPECT_EQ(tag, KestoPersonalChangePasswordViewCTL::successAlertTag);
    }

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<KestoPersonalChangePasswordViewCTL> screen;
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<std::string> posted;
};

TEST_F(PasswordScreenTest, TheFieldsAreCheckedBeforeAnythingIsSent)
{
    struct Case {
        const char* phone;
        const char* code;
        std::string password;
        std::string again;
        const char* tip;
    };
    const Case cases[] = {
        {"1380000000", "1", "123456", "123456", "手机号码只能为11位数字"},
        {"138000000000", "1", "123456", "123456", "手机号码只能为11位数字"},
        {"13800000000", "", "123456", "123456", "请输入验证码"},
        {"13800000000", "1", std::string(25, 'p'), std::string(25, 'p'), "密码只能为6-24位"},
        {"13800000000", "1", "123456", "654321", "密码不一致"},
        {"13800000000", "1", "12345", "12345", "密码只能为6-24位"},
    };
    for (const auto& c : cases) {
        fill(c.phone, c.code, c.password, c.again);
        submit();
        EXPECT_EQ(takeToast(), c.tip) << c.phone << " " << c.password;
    }
    for (const char* phone : {"1380000000", "138000000000"}) {
        EXPECT_TRUE(touch::typeInto(*screen->phoneField(), phone));
        askForCode();
        EXPECT_EQ(takeToast(), "手机号码只能为11位数字");
    }
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(), 0u);

    // Exactly 6 and exactly 24 characters are accepted.
    server.reply(passwordPath, LoopbackReply::json(R"({"status": 500})"));
    for (const std::string& password : {std::string(6, 'a'), std::string(24, 'b')}) {
        const auto before = server.requestCount();
        fill("13800000000", "1", password, password);
        submit();
        waitForAnswers(before + 1, *screen->userService());
        EXPECT_EQ(server.lastRequest()->formValue("password"), password);
        EXPECT_EQ(server.lastRequest()->formValue("cpassword"), password);
        EXPECT_EQ(takeToast(), "修改密码失败!");
    }
}

TEST_F(PasswordScreenTest, TheSmsCountDownRunsSixtySecondsAndARefusedRequestResetsIt)
{
    server.reply(smsPath, LoopbackReply::json(R"({"status": 201, "message": "已发送"})"));
    EXPECT_TRUE(touch::typeInto(*screen->phoneField(), "13800000000"));
    askForCode();
    EXPECT_EQ(title(screen->btnGetCode()), "60s");
    waitForAnswers(1, *screen->userService());
    EXPECT_EQ(server.lastRequest()->formValue("registered"), "true");
    EXPECT_EQ(server.lastRequest()->formValue("phone_number"), "13800000000");
    EXPECT_EQ(takeToast(), "已发送");
    clock.advance(23);
    EXPECT_EQ(title(screen->btnGetCode()), "37s");
    askForCode();
    clock.advance(36);
    EXPECT_EQ(title(screen->btnGetCode()), "1s");
    clock.advance(1);
    EXPECT_EQ(title(screen->btnGetCode()), "获取验证码");
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(smsPath), 1u);

    // An error status: the body's message, and the button is free at once.
    const std::pair<LoopbackReply, const char*> refusals[] = {
        {LoopbackReply::json(R"({"message": "该手机号未注册"})", 400), "该手机号未注册"},
        {LoopbackReply::json(R"({"error": 1})", 400), "网络连接错误"},
        {LoopbackReply::text("oops", 502), "网络连接错误"},
    };
    for (const auto& [reply, tip] : refusals) {
        server.reply(smsPath, reply);
        const auto before = server.requestCount();
        askForCode();
        EXPECT_TRUE(screen->countdown().running());
        waitForAnswers(before + 1, *screen->userService());
        EXPECT_EQ(takeToast(), tip);
        EXPECT_FALSE(screen->countdown().running());
        EXPECT_EQ(title(screen->btnGetCode()), "获取验证码");
        EXPECT_TRUE(screen->btnGetCode()->isEnabled());
    }
}

TEST_F(PasswordScreenTest, AResetGoesBackWithoutALogout)
{
    submitAndConfirm();
    EXPECT_EQ(server.lastRequest()->formValue("phone_confirmation"), "123456");
    EXPECT_EQ(server.lastRequest()->formValue("cpassword"), "newpass1");
    clock.advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(router->opened.empty());
}

TEST_F(PasswordScreenTest, AChangeLogsOutClearsThePasswordAndOpensTheLogin)
{
    platform::Application::sharedApplication().scheduleLocalNotification([] {
        auto reminder = std::make_shared<platform::LocalNotification>();
        reminder->fireDate = platform::Date::now().addingTimeInterval(3600);
        reminder->userInfo = Value::dictionary({{KestoPersonalCheckInReminderNotificationUserInfoKey,
            KestoPersonalCheckInReminderNotificationUserInfoKey}});
        return reminder;
    }());
    struct Case {
        LoopbackReply logout;
        const char* tip;
    };
    const Case cases[] = {
        {LoopbackReply::json(R"({"status": 200})"), "退出成功"},
        // The server refused: the user is logged out here, and the tip says it was not there.
        {LoopbackReply::json(R"({"message": "x"})", 500), "服务器退出失败，本机已退出"},
    };
    for (const auto& c : cases) {
        server.clearRequests();
        posted.clear();
        router->opened.clear();
        if (navigation->topViewController() != screen) {
            screen = QKBaseViewCTL::makeWithParams<KestoPersonalChangePasswordViewCTL>(Value());
            navigation->pushViewController(screen, false);
            clock.advance(0.5);
        }
        logIn();
        KestoDataModelSingleton::sharedInstance().setUserScoreInfoVo(Value(std::make_shared<KestoScoreVo>()));
        server.reply(logoutPath, c.logout);
        submitAndConfirm();
        waitForAnswers(2, *screen->userService());
        const auto logout = server.lastRequest();
        EXPECT_EQ(logout->path, logoutPath);
        EXPECT_EQ(logout->formValue("_method"), "DELETE");
        EXPECT_FALSE(logout->formValue("password"));
        auto& model = KestoDataModelSingleton::sharedInstance();
        EXPECT_FALSE(model.user());
        EXPECT_FALSE(model.userPassword());
        EXPECT_TRUE(model.userScoreInfoVo().isNil()) << "the check-in record goes";
        const auto grade = model.myGradeVo().objectAs<KestoMyGradeVo>();
        ASSERT_TRUE(grade) << "no grade is an empty record";
        EXPECT_EQ(grade->grade, 0);
        EXPECT_EQ(posted,
            (std::vector<std::string> {
                KestoFavoriteDealDidChangeNotification, KestoSettingsViewCTLLogoutSuccessNotifyCation}));
        EXPECT_EQ(takeToast(), c.tip);
        EXPECT_EQ(navigation->topViewController(), root);
        EXPECT_EQ(router->opened, (std::vector<std::string> {"login"}));
        EXPECT_TRUE(platform::Application::sharedApplication().scheduledLocalNotifications().empty());
    }
}

TEST_F(PasswordScreenTest, TheLogoutWaitsForTheUsersFavouriteChangesToGoOut)
{
    logIn();
    addAFavouriteStillToGoOut();
    auto& model = KestoDataModelSingleton::sharedInstance();
    server.reply(logoutPath, LoopbackReply::json(R"({"status": 200})"));
    submitAndConfirm();
    ASSERT_TRUE(waitUntil(
        [&] { return model.currentFavoriteModel() && model.currentFavoriteModel()->finishCount() == 4; }));
    EXPECT_EQ(server.requestCount(logoutPath), 0u) << "the logout waits for the next check";
    clock.advance(1);
    waitForAnswers(1, *screen->userService(), logoutPath);
    EXPECT_EQ(server.requestCount("/CheckInApiHost/cn/favorites"), 1u);
    EXPECT_FALSE(model.user());
}

TEST_F(PasswordScreenTest, ALogoutWithoutAnAnswerKeepsTheUser)
{
    logIn();
    fill("13800000000", "123456", "newpass1", "newpass1");
    server.reply(passwordPath, LoopbackReply::json(R"({"status": 201})"));
    submit();
    waitForAnswers(1, *screen->userService());
    server.stop();
    takeAlert(nullptr, true);
    ASSERT_TRUE(waitUntil([&] { return screen->userService()->requestArray().empty(); }));
    platform::RunLoop::main().runPending();
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance().user());
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(router->opened.empty());
}

} // namespace
