// The block-style passport client: what each reply kind hands the completion, and the
// fields of the calls whose form differs from the caller's dictionary.
#include "framework/MorvelAPI/Service/Passport/QKPassportService.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using Pairs = LoopbackRequest::Pairs;
using Answer = Awaited<platform::Value, QKErrorDescriptionPtr>;

class PassportServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = QKPassportService::make();
    }
    void TearDown() override
    {
        service.reset();
        platform::RunLoop::main().runPending();
        LoopbackServiceTest::TearDown();
    }

    std::shared_ptr<QKPassportService> service;
};

TEST_F(PassportServiceTest, AFailedStatusCompletesWithTheErrorRecordOrNilForTheSession)
{
    server.reply("/PassportHost/m/passwords", LoopbackReply::json(R"({"message": "验证码错误"})", 401));
    Answer update;
    service->updatePassword(
        platform::makeDictionary({{"phone_number", "1"}}), update.completion(), update.failure());
    ASSERT_TRUE(update.wait());
    ASSERT_TRUE(update.completed());
    const auto error = update.result()["qk_error"].objectAs<QKErrorDescription>();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), 401);
    EXPECT_EQ(error->userInfo()["message"].stringValue(), "验证码错误");

    server.reply("/PassportHost/m/sessions_v2", LoopbackReply::json(R"({"message": "x"})", 401));
    for (bool logout : {false, true}) {
        Answer answer;
        if (logout)
            service->logout(
                platform::makeDictionary({{"domain", "d"}}), answer.completion(), answer.failure());
        else
            service->login(platform::makeDictionary(), answer.completion(), answer.failure());
        ASSERT_TRUE(answer.wait());
        EXPECT_TRUE(answer.completed());
        EXPECT_TRUE(answer.result().isNil());
        EXPECT_EQ(answer.calls(), 1);
    }
    EXPECT_EQ(server.lastRequest()->form, (Pairs {{"domain", "d"}, {"_method", "DELETE"}}));

    server.reply("/PassportHost/m/users", LoopbackReply::text("not json"));
    Answer signUp;
    service->signUp(platform::makeDictionary({{"a", "b"}}), signUp.completion(), signUp.failure());
    ASSERT_TRUE(signUp.wait());
    EXPECT_TRUE(signUp.result().isDictionary());
    EXPECT_EQ(signUp.result().count(), 0u);
    EXPECT_EQ(server.lastRequest()->form, (Pairs {{"a", "b"}}));

    server.stop();
    Answer none;
    service->getSecurityCode(platform::makeDictionary(), none.completion(), none.failure());
    ASSERT_TRUE(none.wait());
    EXPECT_TRUE(none.failed());
    ASSERT_TRUE(none.error());
    EXPECT_EQ(none.error()->errorCode(), 0);
}

TEST_F(PassportServiceTest, TheCaptchaTheJumpAndTheCodeCheckBuildTheirOwnRequests)
{
    server.reply("/PassportHost/*", LoopbackReply::json(R"({"captcha_key": "k", "url": "u"})"));
    server.reply("/jump", LoopbackReply::json("{}"));
    Answer captcha;
    service->captchaImg(
        platform::makeDictionary({{"ignored", "x"}}), captcha.completion(), captcha.failure());
    ASSERT_TRUE(captcha.wait());
    EXPECT_EQ(captcha.result()["captcha_key"].stringValue(), "k");
    auto request = server.lastRequest();
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, "/PassportHost/m/captcha_img.json");
    EXPECT_TRUE(request->query.empty());
    EXPECT_TRUE(request->form.empty());

    Answer jump;
    service->ssoRedirectToUrl(
        platform::makeDictionary({{"ssoBaseUrl", server.url("/jump")}, {"targetUrl", "t"}}),
        jump.completion(), jump.failure());
    ASSERT_TRUE(jump.wait());
    EXPECT_EQ(server.lastRequest()->path, "/jump");
    EXPECT_EQ(server.lastRequest()->form, (Pairs {{"return_to", "t"}}));

    platform::CookieStorage::shared().setCookie({"sid", "1", "127.0.0.1"});
    Answer check;
    service->verifySecurityCode(
        platform::makeDictionary({{"phone_number", "1"}}), check.completion(), check.failure());
    ASSERT_TRUE(check.wait());
    EXPECT_EQ(server.lastRequest()->path, "/PassportHost/m/phone_confirmations/validate");
    EXPECT_FALSE(server.lastRequest()->header("Cookie"));
    Answer bind;
    service->bindPhone(platform::makeDictionary(), bind.completion(), bind.failure());
    ASSERT_TRUE(bind.wait());
    EXPECT_EQ(server.lastRequest()->header("Cookie"), "sid=1");
}

TEST_F(PassportServiceTest, AServiceGoneBeforeTheAnswerCallsNothing)
{
    server.reply("/PassportHost/m/users", LoopbackReply::json("{}"));
    Answer answer;
    service->signUp(platform::makeDictionary(), answer.completion(), answer.failure());
    // Going away cancels the request; its blocks find no service and call nothing.
    service.reset();
    platform::RunLoop::main().runPending();
    EXPECT_EQ(answer.calls(), 0);
}

} // namespace
