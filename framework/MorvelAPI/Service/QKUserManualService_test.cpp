#include "framework/MorvelAPI/Service/QKUserManualService.h"

#include <gtest/gtest.h>

#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

class UserManualServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = std::make_shared<QKUserManualService>();
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }

    std::shared_ptr<QKUserManualService> service;
};

TEST_F(UserManualServiceTest, OnlyADecodedReplyCompletes)
{
    const auto ask = [&](LoopbackReply reply) {
        server.reply("/WirelessBaseUrl/api/checkconfig/v3/soft", std::move(reply));
        Awaited<platform::Value, QKErrorDescriptionPtr> answer;
        service->getLatestVersion(
            platform::makeDictionary({{"v", "3.6.4"}}), answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        return answer;
    };
    EXPECT_TRUE(ask(LoopbackReply::json(R"({"version": "3.7.0"})")).completed());
    EXPECT_EQ(server.requests().back().queryValue("v"), "3.6.4");
    const auto failed = ask(LoopbackReply::json("{}", 500));
    EXPECT_FALSE(failed.completed());
    ASSERT_TRUE(failed.error());
    EXPECT_EQ(failed.error()->errorCode(), 500);
    for (const auto& body : badreplies::bodies()) {
        const auto answer = ask(LoopbackReply::text(body.text));
        const bool json = body.text.find_first_of("[{") == body.text.find_first_not_of(" \r\n\t")
            && body.text.find_first_of("[{") != std::string::npos;
        if (!json) {
            EXPECT_FALSE(answer.completed()) << body.name;
            EXPECT_TRUE(answer.error()) << body.name;
        }
    }
}

} // namespace
