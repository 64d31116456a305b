// Registration against the loopback passport: the checks before anything is sent, the
// SMS button's 60-second count-down on the virtual clock, the campus check, the invite
// award of this month (and an award request that fails after the account exists), and
// the follow-up login.
#include "Source/Personal/Register/KestoPersonalRegisterViewCTL.h"

#include "Source/Personal/Login/AccountScreenTest.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Await.h"
#include "tests/support/Touch.h"

namespace {

using platform::Value;
constexpr const char* signUpPath = "/PassportHost/m/users";
constexpr const char* smsPath = "/PassportHost/m/phone_confirmations";
constexpr const char* sessionPath = "/PassportSessionHost/m/sessions_v2";
constexpr const char* campusPath = "/CampusHost/campus/promotion/validatePromoCode";
constexpr const char* awardPath = "/WirelessBaseUrl/integral/invite_award";

// Inverse of trans36to10 for values of zero and up. Digits come out lowest first, so each goes in
// at the front: 1295 gives Z with 35 left, then Z again, hence "ZZ". The do-while makes 0 come out
// as "0" rather than as empty text.
std::string base36(long long value)
{
    const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 36]);
        value /= 36;
    } while (value > 0);
    return text;
}

// Puts the screen inside a presented navigation controller, as the login flow does, so that a test
// can see the flow close by its presentingViewController going null.
class RegisterScreenTest : public AccountScreenTest {
protected:
    void SetUp() override
    {
        AccountScreenTest::SetUp();
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalRegisterViewCTL>(Value());
        // Opened from the modal login: the flow's navigation controller is presented.
        auto base = platform::makeShared<platform::ViewController>();
        show(base);
        navigation = platform::NavigationController::make(screen);
        base->presentViewController(navigation, false);
        clock.advance(0.5);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the controllers opened here are let go before the base fixture
        // takes down its own part.
        navigation.reset();
        screen.reset();
        AccountScreenTest::TearDown();
    }
    void typePhone(const std::string& phone)
    {
        clock.advance(0.5); // a person waits for the form to slide back down
        EXPECT_TRUE(touch::typeInto(*screen->phoneField(), phone));
    }
    // Each field touched where it is drawn and typed into.
    void fill(const std::string& phone, const std::string& code, const std::string& password,
        const std::string& confirmation, const std::string& invite = "")
    {
        typePhone(phone);
        EXPECT_TRUE(touch::typeInto(*screen->phoneCodeField(), code));
        // The password goes into codeField, its confirmation into passwordField and the invite
        // code into cpasswordField, as the tags 102 to 104 lay down; matching arguments to
        // accessors by name would fill the wrong boxes.
        EXPECT_TRUE(touch::typeInto(*screen->codeField(), password));
        EXPECT_TRUE(touch::typeInto(*screen->passwordField(), confirmation));
        EXPECT_TRUE(touch::typeInto(*screen->cpasswordField(), invite));
        clock.advance(0.5); // and for it to come to rest, lifted over the keyboard
    }
    // 注册 under the form, where it is drawn.
    void submit()
    {
        auto button = touch::findButton(*screen->tableView(), "注册");
        // A failed ASSERT_TRUE leaves submit() only; the calling test runs on and fails at its
        // next wait or expectation.
        ASSERT_TRUE(button);
        touch::scrollIntoView(*button);
        EXPECT_TRUE(touch::tap(*button));
    }
    // 获取验证码 beside the phone field, where it is drawn.
    void askForCode() { EXPECT_TRUE(touch::tap(screen->btnGetCode())); }
    // Each tap flips the tick. The agreement starts out accepted, which is why the other tests
    // submit without touching it.
    void tickAgreement() { EXPECT_TRUE(touch::tap(*screen->agreementButton())); }

    std::shared_ptr<KestoPersonalRegisterViewCTL> screen;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(RegisterScreenTest, TheFieldsAreCheckedInOrderBeforeAnythingIsSent)
{
    struct Case {
        const char* phone;
        const char* code;
        std::string password;
        const char* confirmation;
        bool untick;
        const char* tip;
    };
    // The password bounds are probed from just outside, with 5 and 25 characters. The 25-character
    // row also has a confirmation that differs, so it shows that length is checked before
    // equality. The last row breaks both the phone and the agreement and expects the phone's tip.
    const Case cases[] = {
        {"1380000000", "1", "123456", "123456", false, "手机号码只能为11位数字"},
        {"138000000000", "1", "123456", "123456", false, "手机号码只能为11位数字"},
        {"13800000000", "", "123456", "123456", false, "请输入验证码"},
        {"13800000000", "1", "12345", "12345", false, "密码只能为6-24位"},
        {"13800000000", "1", std::string(25, 'p'), "p", false, "密码只能为6-24位"},
        {"13800000000", "1", "123456", "1234567", false, "密码不一致"},
        {"13800000000", "1", "123456", "12345", false, "密码不一致"},
        // The agreement is checked last.
        {"13800000000", "1", "123456", "123456", true, "未同意用户协议"},
        {"1380000000", "1", "123456", "123456", true, "手机号码只能为11位数字"},
    };
    // All rows share one screen, so each fill has to overwrite what the row before typed, down to
    // emptying the SMS code in the third row.
    for (const auto& c : cases) {
        fill(c.phone, c.code, c.password, c.confirmation);
        if (c.untick) tickAgreement();
        submit();
        EXPECT_EQ(takeToast(), c.tip) << c.phone << " " << c.password;
        // Ticks the agreement again, or the next row would start without it.
        if (c.untick) tickAgreement();
    }
    // The SMS button makes the same length check itself, and a refused number must not start the
    // count-down.
    for (const char* phone : {"1380000000", "138000000000"}) {
        typePhone(phone);
        askForCode();
        EXPECT_EQ(takeToast(), "手机号码只能为11位数字");
        EXPECT_FALSE(screen->countdown().running());
    }
    // Lets work still queued on the main loop run first, so that a request sent from there would
    // be counted too.
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(RegisterScreenTest, TheSmsButtonCountsDownSixtySecondsAndSendsOnce)
{
    server.reply(smsPath, LoopbackReply::json(R"({"status": 201, "message": "验证码已发送"})"));
    typePhone("13800000000");
    auto button = screen->btnGetCode();
    askForCode();
    // The count starts with the tap and not with the answer: the title already reads 60s before
    // any reply is awaited.
    EXPECT_EQ(title(button), "60s");
    EXPECT_FALSE(button->isEnabled());
    waitForAnswers(1, *screen->userService());
    EXPECT_EQ(takeToast(), "验证码已发送");
    const auto request = server.lastRequest();
    EXPECT_EQ(request->formValue("phone_number"), "13800000000");
    EXPECT_EQ(request->formValue("registered"), "false");

    clock.advance(1);
    EXPECT_EQ(title(button), "59s");
    askForCode(); // a second tap while it counts sends nothing
    // The steps add up to the full minute: 60 - 1 = 59, 59 - 36 = 23, 23 - 22 = 1, and the last
    // second restores the title and enables the button. At 1s it is still disabled.
    clock.advance(36);
    EXPECT_EQ(title(button), "23s");
    clock.advance(22);
    EXPECT_EQ(title(button), "1s");
    EXPECT_FALSE(button->isEnabled());
    clock.advance(1);
    EXPECT_EQ(title(button), "获取验证码");
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(screen->countdown().running());
    EXPECT_FALSE(screen->countdown().timerScheduled());
    platform::RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(smsPath), 1u);

    // Not 201: the send failed; a 400 shows its message in an alert; the count goes on.
    server.reply(smsPath, LoopbackReply::json(R"({"status": 200})"));
    askForCode();
    // The number awaited is a running total for the test, so it grows by one with each SMS
    // request.
    waitForAnswers(2, *screen->userService());
    EXPECT_EQ(takeToast(), "验证码发送失败");
    // The failed send left its count-down running, and the button takes no tap until that is over;
    // without this minute the next askForCode would send nothing.
    clock.advance(60);
    server.reply(smsPath, LoopbackReply::json(R"({"message": "该手机号已注册"})", 400));
    askForCode();
    waitForAnswers(3, *screen->userService());
    EXPECT_EQ(takeAlert(), "温馨提示:该手机号已注册");
    EXPECT_TRUE(screen->countdown().running());
}

TEST_F(RegisterScreenTest, Base36CodesBecomeDecimal)
{
    // "A-B" shows that an unknown character keeps its place: 10 * 1296 + 0 * 36 + 11 = 12971.
    // Lower case is unknown too, so "a1" is 0 * 36 + 1 = 1.
    const std::pair<const char*, const char*> cases[]
        = {{"10", "36"}, {"ZZ", "1295"}, {"A-B", "12971"}, {"", "0"}, {"0000", "0"}, {"a1", "1"}};
    for (const auto& [code, decimal] : cases)
        EXPECT_EQ(KestoPersonalRegisterViewCTL::trans36to10(code), decimal) << code;
}

TEST_F(RegisterScreenTest, ASignUpStoresTheUserAndTheFollowUpLoginClosesTheLoginFlow)
{
    // The two replies carry different tokens, t1 and t2, so the checks below can tell whether the
    // stored user comes from the sign-up or from the login.
    server.reply(signUpPath,
        LoopbackReply::json(
            R"({"id": 77, "phone_number": "13800000000", "access_token": "t1", "invite_code": "IC"})"));
    server.reply(sessionPath,
        LoopbackReply::json(
            R"({"id": 77, "phone_number": "13800000000", "access_token": "t2", "active_status": 1})"));
    fill("13800000000", "123456", "secret1", "secret1");
    submit();
    waitForAnswers(1, *screen->userService(), signUpPath);
    const auto signUp = lastRequestTo(signUpPath);
    EXPECT_EQ(signUp->formValue("phone_confirmation"), "123456");
    EXPECT_EQ(signUp->formValue("password_confirmation"), "secret1");
    // With the invite field empty the key is left out of the form, and no campus check is made
    // either.
    EXPECT_FALSE(signUp->formValue("school_spread_info[wireless_invite_code]"));
    auto& model = KestoDataModelSingleton::sharedInstance();
    ASSERT_TRUE(model.user());
    EXPECT_EQ(model.user()->userId, "77");
    EXPECT_EQ(model.user()->token, "t1");
    // Neither reply carries a name, so the phone number is expected in its place, after the
    // sign-up and again after the login.
    EXPECT_EQ(model.user()->name, "13800000000");
    EXPECT_EQ(server.requestCount(campusPath), 0u);

    int tag = 0;
    EXPECT_EQ(takeAlert(&tag, true), ":恭喜您注册成功！");
    EXPECT_EQ(tag, KestoPersonalRegisterViewCTL::successAlertTag);
    // The login is awaited only once the success alert has been taken, since closing the alert is
    // what starts it.
    waitForAnswers(1, *screen->userService(), sessionPath);
    const auto login = lastRequestTo(sessionPath);
    EXPECT_EQ(login->formValue("password"), "secret1");
    EXPECT_EQ(model.user()->token, "t2");
    EXPECT_EQ(model.user()->name, "13800000000");
    EXPECT_EQ(model.userPassword(), "secret1");
    EXPECT_TRUE(model.user()->lastLoginTime);
    // Gives the dismissal time to finish on the virtual clock before looking for the presenting
    // controller.
    clock.advance(1);
    EXPECT_FALSE(navigation->presentingViewController());
}

TEST_F(RegisterScreenTest, ThisMonthsInviteCodeAsksForTheAwardAndAFailedAwardStillReportsTheAccount)
{
    const int month = platform::dateComponents(platform::Date::now()).month;
    // The last two decimal digits are the month and the rest is the inviter's id: in May the
    // number is 1234505, which base36 writes as "QGJT".
    const std::string invite = base36(12345 * 100 + month);
    // Stays within 1 to 12 and always differs from month: 5 gives 6, and 12 gives 12 % 12 + 1 = 1.
    const int otherMonth = month % 12 + 1;
    // Answering false makes each code below an invite code, sent under the wireless key.
    server.reply(campusPath, LoopbackReply::text("false"));
    server.reply(signUpPath, LoopbackReply::json(R"({"id": 78, "access_token": "t"})"));
    server.reply(awardPath, LoopbackReply::json(R"({"status": 1})"));

    struct Case {
        std::string code;
        LoopbackReply award;
        const char* alert; // nullptr: no award asked
    };
    // Only status 1 reports an accepted invitation. Status 0 and an unreadable body give the plain
    // success text, while a 500 adds that the award is not yet granted. "ABC" asks for no award
    // because it is 10 * 1296 + 11 * 36 + 12 = 13368, and 68 is no month.
    const Case cases[] = {
        {invite, LoopbackReply::json(R"({"status": 1})"),
            ":您已成功接受邀请,恭喜您注册成功,请用您注册的用户名和密码登录~"},
        {invite, LoopbackReply::json(R"({"status": 0})"), ":恭喜您注册成功,请用您注册的用户名和密码登录~"},
        {invite, LoopbackReply::text("<html>"), ":恭喜您注册成功,请用您注册的用户名和密码登录~"},
        {invite, LoopbackReply::json("{}", 500),
            ":恭喜您注册成功！邀请奖励暂未发放,请用您注册的用户名和密码登录~"},
        {base36(12345 * 100 + otherMonth), LoopbackReply::json("{}"), nullptr},
        {"ABC", LoopbackReply::json("{}"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        server.reply(awardPath, c.award);
        // A fresh screen each time: the campus check runs once per screen.
        screen = QKBaseViewCTL::makeWithParams<KestoPersonalRegisterViewCTL>(Value());
        navigation->setViewControllers({screen}, false);
        clock.advance(0.5);
        // Forgets the requests of the rows before, so that the counts of 1 and 0 below hold for
        // this row alone.
        server.clearRequests();
        fill("13800000000", "123456", "secret1", "secret1", c.code);
        submit();
        // Waits for the alert and not for a number of answers, because a row with an award makes
        // one request more than a row without.
        ASSERT_TRUE(waitUntil([&] { return !platform::AlertView::visibleAlerts().empty(); }));
        // The register log of the case before may still come in; only the paths count.
        EXPECT_EQ(server.requestCount(campusPath), 1u);
        EXPECT_EQ(server.requestCount(awardPath), c.alert ? 1u : 0u);
        const auto signUp = *lastRequestTo(signUpPath);
        // The month decides only about the award; the code itself goes out with the sign-up in
        // every row.
        EXPECT_EQ(signUp.formValue("school_spread_info[wireless_invite_code]"), c.code);
        if (c.alert) {
            const auto award = lastRequestTo(awardPath);
            // 12345 is the decimal code without its two month digits, and 78 is the id from the
            // sign-up reply, so the award can be asked for only after that reply.
            EXPECT_EQ(award->queryValue("inviter_uid"), "12345");
            EXPECT_EQ(award->queryValue("invitee_uid"), "78");
        }
        int tag = 0;
        // The alert has to be gone before the next row, whose wait ends at the first visible
        // alert.
        EXPECT_EQ(takeAlert(&tag), c.alert ? c.alert : ":恭喜您注册成功！");
        EXPECT_EQ(tag, KestoPersonalRegisterViewCTL::successAlertTag);
        // The account is stored whatever became of the award.
        EXPECT_EQ(KestoDataModelSingleton::sharedInstance().user()->userId, "78");
    }
}

TEST_F(RegisterScreenTest, ACampusCodeIsCheckedOnceAndSentUnderItsOwnKey)
{
    server.reply(campusPath, LoopbackReply::text("true"));
    server.reply(signUpPath, LoopbackReply::json(R"({"message": "验证码错误"})", 400));
    fill("13800000000", "000000", "secret1", "secret1", "CAMPUS1");
    submit();
    // Two answers: the campus check, then the sign-up that had to wait for it to know its key.
    waitForAnswers(2, *screen->userService());
    EXPECT_TRUE(screen->isCampusPromotionCode());
    EXPECT_EQ(lastRequestTo(signUpPath)->formValue("school_spread_info[school_special_code]"), "CAMPUS1");
    EXPECT_EQ(takeToast(), "验证码错误");

    // Edited code, second tap: no second check; the first answer picks the key.
    server.reply(signUpPath, LoopbackReply::json("{}", 503));
    EXPECT_TRUE(touch::typeInto(*screen->cpasswordField(), "CAMPUS2"));
    submit();
    waitForAnswers(3, *screen->userService());
    EXPECT_EQ(server.requestCount(campusPath), 1u);
    EXPECT_EQ(lastRequestTo(signUpPath)->formValue("school_spread_info[school_special_code]"), "CAMPUS2");
    EXPECT_EQ(takeToast(), "网络连接错误");

    // A reply without an id created nothing.
    server.reply(signUpPath, LoopbackReply::json(R"({"phone_number": "13800000000"})"));
    submit();
    // Four answers in all: one campus check and three sign-ups.
    waitForAnswers(4, *screen->userService());
    EXPECT_EQ(takeToast(), "网络连接错误");
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().user());
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(RegisterScreenTest, AFollowUpLoginRefusedShowsItsMessage)
{
    // An id alone is enough for the account to count as created and for the login to follow.
    server.reply(signUpPath, LoopbackReply::json(R"({"id": 79})"));
    server.reply(sessionPath, LoopbackReply::json(R"({"message": "密码错误"})", 401));
    fill("13800000000", "123456", "secret1", "secret1");
    submit();
    waitForAnswers(1, *screen->userService(), signUpPath);
    // Clears any toast left by the sign-up, so that the one read below belongs to the login.
    takeToast();
    takeAlert(nullptr, true);
    waitForAnswers(1, *screen->userService(), sessionPath);
    EXPECT_EQ(takeToast(), "密码错误");
    // A refused login leaves the flow on screen, though the account already exists.
    EXPECT_TRUE(navigation->presentingViewController());
}

} // namespace
