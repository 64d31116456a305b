// Binding a phone against the loopback passport: the texts by the opener's status, the
// checks, the SMS request (a refused one still counts down), a refused and an accepted
// binding, and where the screen goes after success.
#include "Source/Personal/Activation/KestoPersonalAwakeAcountViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"
#include "Source/Personal/Login/KestoPersonalLoginViewCTL.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

using platform::Value;
constexpr const char* smsPath = "/PassportHost/m/phone_confirmations";
constexpr const char* bindPath = "/PassportHost/m/users/bind_phone_number";

// Keeps the screen and the navigation controller around it as members, so that a test can look at
// both after a binding has popped or dismissed them.
class AwakeScreenTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        // The logged-in user starts with id 42, status 1 and no phone. The binding request must
        // carry that id, and an accepted binding must turn the 1 into 2.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "42";
        user->userStatus = 1;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void TearDown() override
    {
        // The fixture's own references go before the base tears down, so they do not keep the
        // screen alive past that point.
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    // Pushed over `below` in a navigation controller presented over a plain screen.
    void open(const Value& params, std::shared_ptr<platform::ViewController> below)
    {
        // The plain screen is there to present the navigation controller; without it,
        // presentingViewController() could not tell a pop from a closed flow.
        auto base = platform::makeShared<platform::ViewController>();
        show(base);
        navigation = platform::NavigationController::make(below);
        base->presentViewController(navigation, false);
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalAwakeAcountViewCTL>(params);
        navigation->pushViewController(screen, false);
        clock.advance(0.5);
    }

    // The fields touched where they are drawn and typed into.
    void typePhone(const std::string& phone) { EXPECT_TRUE(touch::typeInto(*screen->phoneField(), phone)); }
    void fill(const std::string& phone, const std::string& code)
    {
        typePhone(phone);
        EXPECT_TRUE(touch::typeInto(*screen->phoneCodeField(), code));
    }
    // 提交 under the form and 获取验证码 beside the phone field, where they are drawn.
    void submit()
    {
        clock.advance(0.5); // a person waits for the form to come to rest
        EXPECT_TRUE(touch::tapButton(*screen->tableView(), "提交"));
    }
    void askForCode() { EXPECT_TRUE(touch::tap(screen->btnGetCode())); }

    std::shared_ptr<KestoPersonalAwakeAcountViewCTL> screen;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(AwakeScreenTest, TheTextsFollowTheOpenersStatus)
{
    // The third case shows that an unknown status is treated like a missing one.
    const std::tuple<Value, const char*, const char*> cases[] = {
        {Value(), "账号激活", "为保护账号安全，您需要先通过手机验证"},
        {Value::dictionary({{"status", "绑定手机"}}), "手机号码绑定",
            "为了您的账户安全，需要绑定手机号码后，才能继续完成签到"},
        {Value::dictionary({{"status", "other"}}), "账号激活", "为保护账号安全，您需要先通过手机验证"},
    };
    // Each pass builds a new navigation controller and screen, so no text carries over from the
    // case before.
    for (const auto& [params, title, header] : cases) {
        open(params, platform::makeShared<platform::ViewController>());
        EXPECT_EQ(screen->titleView()->text(), title);
        EXPECT_EQ(screen->headerText(), header);
        auto view = screen->viewForHeaderInSection(*screen->tableView(), 0);
        ASSERT_TRUE(view);
    }
}

TEST_F(AwakeScreenTest, ChecksSendsTheCodeAndKeepsCountingAfterARefusal)
{
    open(Value(), platform::makeShared<platform::ViewController>());
    // Ten digits, one short of the eleven the check demands.
    typePhone("1380000000");
    askForCode();
    EXPECT_EQ(takeToast(), "手机号码只能为11位数字");
    typePhone("13800000000");
    // The phone is now valid and the code still empty, so the second check is the one that stops
    // the form.
    submit();
    EXPECT_EQ(takeToast(), "请输入验证码");
    // Pending main-loop work runs before the count, so a request queued in spite of a failed check
    // would have its chance to show.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(), 0u);

    // The refusal comes as HTTP 400, and its message is what the alert below shows.
    server.reply(smsPath, LoopbackReply::json(R"({"message": "该号码已绑定"})", 400));
    askForCode();
    waitForAnswers(1, *screen->userService());
    EXPECT_EQ(server.lastRequest()->formValue("registered"), "false");
    EXPECT_EQ(takeAlert(), "温馨提示:该号码已绑定");
    EXPECT_EQ(title(screen->btnGetCode()), "60s");
    // The countdown follows the test clock: 60 less 30 leaves "30s", and the second 30 brings the
    // button's first title back.
    clock.advance(30);
    EXPECT_EQ(title(screen->btnGetCode()), "30s");
    // A tap in the middle of the countdown; the request count at the end stays at 1, so it sends
    // nothing.
    askForCode();
    clock.advance(30);
    EXPECT_EQ(title(screen->btnGetCode()), "获取验证码");
    EXPECT_EQ(server.requestCount(smsPath), 1u);
}

TEST_F(AwakeScreenTest, ARefusedBindingChangesNothingAndAnAcceptedOneActivates)
{
    open(Value(), platform::makeShared<platform::ViewController>());
    auto& model = KestoDataModelSingleton::sharedInstance();
    // Here the refusal is in the body: status 1, with the message that becomes the toast.
    server.reply(bindPath, LoopbackReply::json(R"({"status": 1, "message": "验证码错误"})"));
    fill("13800000000", "111111");
    submit();
    waitForAnswers(1, *screen->userService());
    const auto request = server.lastRequest();
    EXPECT_EQ(request->formValue("user_id"), "42");
    EXPECT_EQ(request->formValue("phone_number"), "13800000000");
    EXPECT_EQ(request->formValue("phone_confirmation"), "111111");
    EXPECT_EQ(takeToast(), "验证码错误");
    EXPECT_EQ(model.user()->userStatus, 1);
    EXPECT_FALSE(model.user()->phone);

    // A server error with a JSON body and a 401 with plain text end in the same network toast. The
    // form is not filled again, because the typed values survive a failure.
    for (auto reply : {LoopbackReply::json("{}", 500), LoopbackReply::text("no", 401)}) {
        server.reply(bindPath, reply);
        // The server's count runs on through the whole test, so the wait is for one answer more
        // than before this submit.
        const auto before = server.requestCount();
        submit();
        waitForAnswers(before + 1, *screen->userService());
        EXPECT_EQ(takeToast(), "网络连接错误");
    }
    EXPECT_EQ(model.user()->userStatus, 1);

    // Reached from another screen: success goes back to it.
    server.reply(bindPath, LoopbackReply::json(R"({"status": 0})"));
    const auto before = server.requestCount();
    submit();
    waitForAnswers(before + 1, *screen->userService());
    EXPECT_EQ(takeToast(), "绑定成功");
    EXPECT_EQ(model.user()->phone, "13800000000");
    EXPECT_EQ(model.user()->userStatus, 2);
    // The screen leaves only after the clock moves on. One controller, the one below, then
    // remains, and the navigation controller is still presented.
    clock.advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation->presentingViewController());
}

TEST_F(AwakeScreenTest, RightAfterALoginSuccessClosesTheWholeLoginFlow)
{
    // The login screen directly below is what changes the ending: the whole presented flow is
    // dismissed instead of one screen being popped.
    open(Value(), QKBaseViewCTL::makeWithParams<KestoPersonalLoginViewCTL>(Value()));
    // A reply without a status counts as accepted, just like status 0.
    server.reply(bindPath, LoopbackReply::json("{}"));
    fill("13800000000", "123456");
    submit();
    waitForAnswers(1, *screen->userService());
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().user()->userStatus, 2);
    clock.advance(1);
    EXPECT_FALSE(navigation->presentingViewController());
}

} // namespace
