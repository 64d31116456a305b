#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKApnsApi.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

struct Recorder : platform::Object, QKApnsApiDelegate {
    std::vector<Value> tokenReplies;
    std::vector<Value> infoReplies;
    std::vector<int> errors;
    void sendDeviceTokenFinish(const Value& reply) override { tokenReplies.push_back(reply); }
    void sendUserDeviceInfoFinish(const Value& reply) override { infoReplies.push_back(reply); }
    void didNetworkError(const platform::DictionaryPtr& info) override
    {
        errors.push_back(info->objectForKey("serviceMethod").intValue());
    }
    std::size_t ended() const { return tokenReplies.size() + infoReplies.size() + errors.size(); }
};

class ApnsApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.reply("/UrlBase/push/user", LoopbackReply::json(R"({"status": 0})"));
        server.reply("/UrlBase/apns/user", LoopbackReply::json(R"({"status": 0})"));
        api = std::make_shared<QKApnsApi>();
        api->setBaseURLApnsProviderAddToken(UrlBase());
        api->setBaseURLPushLoginLogout(UrlBase());
        api->setDelegate(recorder);
        QKApnsApi::setSigningWord("sign7ab");
    }
    void waitForEnd(std::size_t n)
    {
        ASSERT_TRUE(waitUntil([&] { return recorder->ended() >= n; }));
    }

    VirtualClockScope clock;
    std::shared_ptr<QKApnsApi> api;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

Value tokenParams(std::initializer_list<std::pair<std::string, Value>> extra)
{
    Value params = Value::dictionary({{"deviceToken", "0a1b2c3d"}, {"recievemsg", "1"}, {"product", "kesto"},
        {"macAddress", "6D1A1A2C-3F4B"}, {"platform", "iPhone7,2"}, {"userRole", ""}, {"userType", 2}});
    for (const auto& [k, v] : extra)
        params.dictionary()->setObject(k, v);
    return params;
}

} // namespace

TEST_F(ApnsApiTest, TokenUploadIsSignedOverTheRawValuesInItsOrder)
{
    const struct {
        Value params;
        std::string platform;
        std::string receive;
        std::optional<std::string> userId;
    } cases[] = {
        // Logged out: no user id, the role still sent (empty).
        {tokenParams({}), "iPhone7,2", "1", std::nullopt},
        // Switched off, logged in, an iPod.
        {tokenParams({{"recievemsg", "0"}, {"userId", "8812"}, {"platform", "iPod touch"}}), "iPod", "0",
            "8812"},
    };
    std::size_t n = 0;
    for (const auto& c : cases) {
        api->sendDeviceToken(c.params);
        waitForEnd(++n);
        const auto request = server.lastRequest();
        std::vector<std::string> keys;
        for (const auto& [key, value] : request->query)
            keys.push_back(key);
        std::vector<std::string> expected = {
            "product", "mac", "deviceid", "token", "recievemsg", "platform", "md5", "user_role", "user_type"};
        if (c.userId) expected.push_back("user_id");
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(request->method, "GET");
        EXPECT_EQ(request->queryValue("deviceid"), "1");
        EXPECT_EQ(request->queryValue("platform"), c.platform);
        EXPECT_EQ(request->queryValue("recievemsg"), c.receive);
        EXPECT_EQ(request->queryValue("user_role"), "");
        EXPECT_EQ(request->queryValue("user_type"), "2");
        EXPECT_EQ(request->queryValue("user_id"), c.userId);
        EXPECT_EQ(request->queryValue("md5"),
            md5("sign7ab|kesto|6D1A1A2C-3F4B|1|" + c.platform + "|0a1b2c3d|" + c.receive));
    }
    ASSERT_EQ(recorder->tokenReplies.size(), 2u);
    EXPECT_EQ(recorder->tokenReplies[0]["status"], Value(0));
}

TEST_F(ApnsApiTest, ValuesAreEscapedAsQueryComponents)
{
    // A value with "&", "=", "+" and a space would have split or changed the query.
    api->sendDeviceToken(tokenParams({{"macAddress", "a&b=c+d e"}, {"userId", "u&user_id=1"}}));
    waitForEnd(1);
    const auto request = server.lastRequest();
    EXPECT_EQ(request->queryValue("mac"), "a&b=c+d e");
    EXPECT_EQ(request->queryValue("user_id"), "u&user_id=1");
    EXPECT_EQ(request->query.size(), 10u);
    EXPECT_EQ(request->queryValue("md5"), md5("sign7ab|kesto|a&b=c+d e|1|iPhone7,2|0a1b2c3d|1"));
}

TEST_F(ApnsApiTest, LoginReportAndFailedOrUnreadableReplies)
{
    auto header = std::make_shared<QKLogAnalysisBaseHeader>();
    header->appName = "kesto";
    header->phoneModel = "iPhone7,2";
    api->sendUserDeviceInfo(Value::dictionary({{"headerVo", Value(header)}, {"macAddress", "m1"},
        {"userid", "42"}, {"logout", "1"}, {"deviceToken", "t0"}}));
    waitForEnd(1);
    auto request = server.lastRequest();
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->formValue("op"), "1");
    EXPECT_EQ(request->formValue("model"), "iPhone7,2");
    EXPECT_EQ(request->formValue("md5"), md5("sign7ab|1|kesto|m1|42|iPhone7,2|t0"));
    EXPECT_FALSE(request->queryValue("requestKey"));
    EXPECT_EQ(recorder->infoReplies.size(), 1u);

    server.reply("/UrlBase/push/user", LoopbackReply::text("not json"));
    api->sendDeviceToken(tokenParams({}));
    waitForEnd(2);
    ASSERT_EQ(recorder->tokenReplies.size(), 1u);
    EXPECT_EQ(recorder->tokenReplies[0].count(), 0u); // an empty dictionary

    server.reply("/UrlBase/push/user", LoopbackReply::json("{}", 503));
    api->sendDeviceToken(tokenParams({}));
    waitForEnd(3);
    EXPECT_EQ(recorder->tokenReplies.size(), 1u); // no finish after a failure
    EXPECT_EQ(recorder->errors, std::vector<int> {QKApnsApi::sendDeviceTokenFlag});
}
