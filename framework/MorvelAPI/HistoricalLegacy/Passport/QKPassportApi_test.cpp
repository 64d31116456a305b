// The delegate-style passport client against the loopback server: the form of every
// operation, the finish method each flag reaches, and what a failed exchange looks like.
#include "framework/MorvelAPI/HistoricalLegacy/Passport/QKPassportApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using Pairs = LoopbackRequest::Pairs;

class Recorder : public QKPassportApiDelegate {
public:
    void note(const char* name, const platform::Value& reply)
    {
        calls.push_back(name);
        last = reply;
    }
    void signUpFinish(const platform::Value& r) override { note("signUp", r); }
    void loginSuccessFinish(const platform::Value& r) override { note("login", r); }
    void logoutFinish(const platform::Value& r) override { note("logout", r); }
    void sendShortMessageFinish(const platform::Value& r) override { note("sendShortMessage", r); }
    void verifyIfPhoneVerificationCodeIsRightFinish(const platform::Value& r) override
    {
        note("verifyCode", r);
    }
    void modifyPasswdFinish(const platform::Value& r) override { note("modifyPassword", r); }
    void verifyShortMessageFinish(const platform::Value& r) override { note("verifyShortMessage", r); }
    void bindPhoneFinish(const platform::Value& r) override { note("bindPhone", r); }
    void ssoRedirectToUrlFinish(const platform::Value& r) override { note("sso", r); }
    void didNetworkError(const platform::DictionaryPtr& info) override
    {
        calls.push_back("error");
        errorFlag = info->objectForKey("serviceMethod").intValue();
        auto request = info->objectForKey("request").objectAs<QKASIFormDataRequest>();
        errorStatus = request ? request->responseStatusCode() : -1;
    }
    std::vector<std::string> calls;
    platform::Value last;
    int errorFlag = 0;
    int errorStatus = -1;
};

class PassportApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        QKHostSettings::sharedInstance().setHostForKey(QKHostKey::SisterSiteDomain, "sister.test");
        api = QKPassportApi::make();
        recorder = std::make_shared<Recorder>();
        api->setDelegate(recorder);
    }
    void TearDown() override
    {
        api.reset();
        platform::RunLoop::main().runPending();
        LoopbackServiceTest::TearDown();
    }
    // Runs one operation and waits until the delegate heard of it.
    void run(const std::function<void()>& operation)
    {
        const auto before = recorder->calls.size();
        operation();
        ASSERT_TRUE(waitUntil([&] { return recorder->calls.size() > before; }));
        platform::RunLoop::main().runPending();
    }

    std::shared_ptr<QKPassportApi> api;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(PassportApiTest, EveryOperationSendsItsFormToItsPathAndReachesItsFinishMethod)
{
    using Op = void (QKPassportApi::*)(const platform::DictionaryPtr&);
    struct Case {
        const char* name;
        Op op;
        platform::DictionaryPtr params;
        const char* path;
        Pairs form; // the whole body, in order
        const char* finish;
    };
    const auto common = [](platform::DictionaryPtr d) {
        for (auto [k, v] : std::vector<std::pair<const char*, const char*>> {
                 {"app", "kesto"}, {"platform", "iPhone"}, {"version", "3.6"}, {"channel", "appstore"}})
            d->setObject(k, platform::Value(v));
        return d;
    };
    const Pairs commonForm
        = {{"source", "kesto"}, {"platform", "iPhone"}, {"version", "3.6"}, {"channelId", "appstore"}};
    const auto with = [](Pairs a, const Pairs& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"sms", &QKPassportApi::sendShortMessage,
            platform::makeDictionary({{"phone", "13800000000"}, {"registered", "true"}}),
            "/PassportHost/m/phone_confirmations", {{"phone_number", "13800000000"}, {"registered", "true"}},
            "sendShortMessage"},
        {"sms for a new binding", &QKPassportApi::sendShortMessage,
            platform::makeDictionary(
                {{"phone", "1"}, {"registered", "false"}, {"source", "s"}, {"newBind", "1"}}),
            "/PassportHost/m/phone_confirmations",
            {{"phone_number", "1"}, {"registered", "false"}, {"source", "s"}, {"for_bind_phone_number", "1"}},
            "sendShortMessage"},
        {"sign up without codes", &QKPassportApi::signUp,
            common(platform::makeDictionary({{"phone", "1"}, {"code", "2"}, {"password", "p"},
                {"cpassword", "p"}, {"wirelessInviteCode", ""}})),
            "/PassportHost/m/users",
            with({{"domain", "sister.test"}, {"phone_number", "1"}, {"phone_confirmation", "2"},
                     {"password", "p"}, {"password_confirmation", "p"}, {"agreement", "true"},
                     {"auto_login", "true"}},
                commonForm),
            "signUp"},
        {"sign up with codes", &QKPassportApi::signUp,
            platform::makeDictionary({{"domain", "d.test"}, {"wirelessInviteCode", "w"},
                {"school_spread_info[school_special_code]", "c"}}),
            "/PassportHost/m/users",
            {{"domain", "d.test"}, {"agreement", "true"}, {"auto_login", "true"},
                {"school_spread_info[wireless_invite_code]", "w"},
                {"school_spread_info[school_special_code]", "c"}},
            "signUp"},
        {"login, empty domain", &QKPassportApi::login,
            common(platform::makeDictionary(
                {{"phone", "1"}, {"password", "p"}, {"domain", ""}, {"deviceId", "dev"}})),
            "/PassportHost/m/sessions_v2",
            with({{"phone_number", "1"}, {"password", "p"}, {"require_school_spread_info", "true"},
                     {"domain", "sister.test"}},
                with(commonForm, {{"deviceId", "dev"}})),
            "login"},
        {"login with captcha", &QKPassportApi::login,
            platform::makeDictionary({{"phone", "1"}, {"password", "p"}, {"domain", "d"},
                {"captcha_key", "k"}, {"captcha", "abcd"}}),
            "/PassportHost/m/sessions_v2",
            {{"phone_number", "1"}, {"password", "p"}, {"require_school_spread_info", "true"},
                {"domain", "d"}, {"captcha_key", "k"}, {"captcha", "abcd"}},
            "login"},
        {"logout", &QKPassportApi::logout, common(platform::makeDictionary({{"domain", "d"}})),
            "/PassportHost/m/sessions_v2", with({{"_method", "DELETE"}, {"domain", "d"}}, commonForm),
            "logout"},
        {"verify sms", &QKPassportApi::verifyShortMessage,
            platform::makeDictionary({{"phone", "1"}, {"code", "2"}}), "/PassportHost/users/password.json",
            {{"username", "1"}, {"phone_confirmation", "2"}, {"regtype", "mobile"}}, "verifyShortMessage"},
        {"check code", &QKPassportApi::verifyIfPhoneVerificationCodeIsRight,
            platform::makeDictionary({{"phone", "1"}, {"code", "2"}}),
            "/PassportHost/phone_confirmations/validate", {{"phone_number", "1"}, {"captcha", "2"}},
            "verifyCode"},
        {"password", &QKPassportApi::modifyPassword,
            platform::makeDictionary(
                {{"phone_number", "1"}, {"phone_confirmation", "2"}, {"password", "p"}, {"cpassword", "q"}}),
            "/PassportHost/m/passwords",
            {{"phone_number", "1"}, {"phone_confirmation", "2"}, {"password", "p"},
                {"password_confirmation", "q"}},
            "modifyPassword"},
        {"bind", &QKPassportApi::bindPhone,
            platform::makeDictionary({{"phone_number", "1"}, {"phone_confirmation", "2"}, {"user_id", "9"}}),
            "/PassportHost/m/users/bind_phone_number",
            {{"phone_number", "1"}, {"phone_confirmation", "2"}, {"user_id", "9"},
                {"for_bind_phone_number", "1"}},
            "bindPhone"},
        {"ticket", &QKPassportApi::thirdPartLogin,
            platform::makeDictionary({{"ticket", "t"}, {"partner_type", "4"}}), "/PassportHost/m/sessions_v2",
            {{"partner_login_ticket", "t"}, {"partner_type", "4"}, {"domain", "sister.test"}}, "login"},
        {"partner token", &QKPassportApi::thirdPartAutoLogin,
            platform::makeDictionary({{"mobile_access_token", "m"}, {"partner_type", "4"}, {"domain", "d"}}),
            "/PassportHost/m/sessions_v2",
            {{"mobile_access_token", "m"}, {"partner_type", "4"}, {"domain", "d"}}, "login"},
    };
    server.reply("/PassportHost/*", LoopbackReply::json(R"({"status": 200, "id": 7})"));
    for (const auto& c : cases) {
        run([&] { (api.get()->*c.op)(c.params); });
        ASSERT_FALSE(recorder->calls.empty());
        EXPECT_EQ(recorder->calls.back(), c.finish) << c.name;
        EXPECT_EQ(recorder->last["status"].intValue(), 200) << c.name;
        const auto request = server.lastRequest();
        EXPECT_EQ(request->method, "POST") << c.name;
        EXPECT_EQ(request->path, c.path) << c.name;
        EXPECT_EQ(request->form, c.form) << c.name;
        EXPECT_FALSE(request->header("User-Agent")) << c.name;
    }

    server.reply("/sso/jump", LoopbackReply::json("{}"));
    run([&] {
        api->ssoRedirectToUrl(
            platform::makeDictionary({{"ssoBaseUrl", server.url("/sso/jump")}, {"redirectUrl", "r"}}));
    });
    EXPECT_EQ(recorder->calls.back(), "sso");
    EXPECT_EQ(server.lastRequest()->form, (Pairs {{"return_to", "r"}}));
}

TEST_F(PassportApiTest, FailedExchangesReachDidNetworkErrorExceptTheCodeCheck)
{
    // A locked or wrong login is an error, not a login.
    server.reply("/PassportHost/m/sessions_v2", LoopbackReply::json(R"({"message": "密码错误"})", 401));
    run([&] { api->login(platform::makeDictionary({{"phone", "1"}, {"password", "p"}})); });
    EXPECT_EQ(recorder->calls, (std::vector<std::string> {"error"}));
    EXPECT_EQ(recorder->errorFlag, QKPassportFlag::login);
    EXPECT_EQ(recorder->errorStatus, 401);

    // The code check's error body is its answer.
    server.reply("/PassportHost/phone_confirmations/validate",
        LoopbackReply::json(R"({"message": "验证码错误"})", 422));
    run([&] {
        api->verifyIfPhoneVerificationCodeIsRight(platform::makeDictionary({{"phone", "1"}, {"code", "2"}}));
    });
    EXPECT_EQ(recorder->calls.back(), "verifyCode");
    EXPECT_EQ(recorder->last["message"].stringValue(), "验证码错误");

    // Bodies that are not a JSON object still reach the finish method, never a crash.
    server.reply("/PassportHost/m/users", LoopbackReply::text("<html>oops</html>"));
    run([&] { api->signUp(platform::makeDictionary()); });
    EXPECT_EQ(recorder->calls.back(), "signUp");
    EXPECT_TRUE(recorder->last.isDictionary());
    EXPECT_EQ(recorder->last.count(), 0u);
    for (const auto& body : badreplies::bodies()) {
        server.reply("/PassportHost/m/users", LoopbackReply::text(body.text));
        run([&] { api->signUp(platform::makeDictionary()); });
        EXPECT_EQ(recorder->calls.back(), "signUp") << body.name;
    }

    // A 200 that is not the passport's own answer to a login or a binding is a failed
    // exchange: acting on it would store an account nobody logged in to.
    for (const auto& body : badreplies::bodies()) {
        server.reply("/PassportHost/m/sessions_v2", LoopbackReply::text(body.text));
        run([&] { api->login(platform::makeDictionary({{"phone", "1"}, {"password", "p"}})); });
        EXPECT_EQ(recorder->calls.back(), "error") << body.name;
        EXPECT_EQ(recorder->errorFlag, QKPassportFlag::login) << body.name;
        EXPECT_EQ(recorder->errorStatus, 200) << body.name;
    }
    for (const char* body : {R"({"id": ""})", R"({"id": true})", R"({"id": {}})", R"({"user_name": "a"})"}) {
        server.reply("/PassportHost/m/sessions_v2", LoopbackReply::json(body));
        run([&] { api->thirdPartLogin(platform::makeDictionary()); });
        EXPECT_EQ(recorder->calls.back(), "error") << body;
    }
    for (const char* body : {"", "<html>502</html>", "[]", "null", "{\"status\": 0"}) {
        server.reply("/PassportHost/m/users/bind_phone_number", LoopbackReply::text(body));
        run([&] { api->bindPhone(platform::makeDictionary()); });
        EXPECT_EQ(recorder->calls.back(), "error") << body;
    }
    server.reply("/PassportHost/m/sessions_v2", LoopbackReply::json(R"({"id": "u1"})"));
    run([&] { api->login(platform::makeDictionary()); });
    EXPECT_EQ(recorder->calls.back(), "login");

    server.reply("/PassportHost/m/passwords", LoopbackReply::json("{}", 503));
    run([&] { api->modifyPassword(platform::makeDictionary()); });
    EXPECT_EQ(recorder->calls.back(), "error");
    EXPECT_EQ(recorder->errorStatus, 503);

    // No answer at all: status 0.
    server.stop();
    run([&] { api->logout(platform::makeDictionary()); });
    EXPECT_EQ(recorder->calls.back(), "error");
    EXPECT_EQ(recorder->errorFlag, QKPassportFlag::logout);
    EXPECT_EQ(recorder->errorStatus, 0);
}

TEST_F(PassportApiTest, TheCodeCheckCarriesNoCookiesAndALoginStartsWithoutTheSessionOnes)
{
    server.handle("/PassportHost/*", [](const LoopbackRequest&) {
        auto reply = LoopbackReply::json("{}");
        reply.headers.push_back({"Set-Cookie", "sid=new; Path=/"});
        return reply;
    });
    auto& cookies = platform::CookieStorage::shared();
    cookies.setCookie({"sid", "old", "127.0.0.1"});
    cookies.setCookie({"keep", "1", "127.0.0.1", "/", true, false, false,
        platform::Date::now().timeIntervalSince1970 + 3600});

    run([&] { api->verifyIfPhoneVerificationCodeIsRight(platform::makeDictionary()); });
    EXPECT_FALSE(server.lastRequest()->header("Cookie"));
    EXPECT_EQ(cookies.cookieHeaderForURL(server.url("/")), "sid=old; keep=1");

    run([&] { api->sendShortMessage(platform::makeDictionary()); });
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "sid=old; keep=1");

    run([&] { api->login(platform::makeDictionary()); });
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "keep=1");
    EXPECT_EQ(cookies.cookieHeaderForURL(server.url("/")), "keep=1; sid=new");
}

} // namespace
