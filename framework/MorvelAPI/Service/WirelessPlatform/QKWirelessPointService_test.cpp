// The block-style points service against the loopback server: the rules wrapper, the
// add-points signature on a fixed clock, "format" forced to "json", and a failed status
// reaching the failure block.
#include "framework/MorvelAPI/Service/WirelessPlatform/QKWirelessPointService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKPointRuleVo.h"
#include "platform/foundation/Text.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class WirelessPointTest : public LoopbackServiceTest {
protected:
    struct Outcome {
        bool done = false;
        Value json;
        QKErrorDescriptionPtr error;
        bool failed = false;
    };
    Outcome run(
        const std::function<void(QKWirelessPointService::Completion, QKWirelessPointService::Failure)>& call)
    {
        auto outcome = std::make_shared<Outcome>();
        call(
            [outcome](const Value& json) {
                outcome->json = json;
                outcome->done = true;
            },
            [outcome](const QKErrorDescriptionPtr& error) {
                outcome->error = error;
                outcome->failed = outcome->done = true;
            });
        EXPECT_TRUE(waitUntil([&] { return outcome->done; }));
        return *outcome;
    }
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = QKWirelessPointService::make();
    }
    std::shared_ptr<QKWirelessPointService> service;
};

TEST_F(WirelessPointTest, RulesInReplyOrder)
{
    struct Case {
        const char* reply;
        std::vector<std::string> keys;
    };
    for (const Case& c :
        {Case {R"([{"id": 1, "key": "checkin", "score": 5, "title": "签到", "description": null},
                                   {"id": 2, "key": "share", "score": 10}, 7])",
             {"checkin", "share"}},
            Case {"{}", {}}, Case {"not json", {}}}) {
        server.reply("/WirelessBaseUrl/integral/rule", LoopbackReply::text(c.reply));
        const auto out = run([&](auto done, auto fail) { service->getPointRules(nullptr, done, fail); });
        ASSERT_FALSE(out.failed) << c.reply;
        std::vector<std::string> keys;
        for (const Value& rule : *out.json["items"].array())
            keys.push_back(rule.objectAs<QKPointRuleVo>()->pointRuleKey.value_or(""));
        EXPECT_EQ(keys, c.keys) << c.reply;
    }
}

TEST_F(WirelessPointTest, TheAddPointsSignature)
{
    VirtualClockScope clock(1767225600.25);
    server.reply("/WirelessBaseUrl/integral/pointv2", LoopbackReply::json(R"({"status": 1})"));
    const auto params
        = makeDictionary({{"user_id", Value("7")}, {"point_key", Value("share")}, {"api_key", Value("k y")}});
    const auto out = run([&](auto done, auto fail) { service->addPoint(params, done, fail); });
    ASSERT_FALSE(out.failed);
    EXPECT_EQ(out.json["status"].intValue(), 1);
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.queryValue("timestamp"), std::optional<std::string>("1767225600.25"));
    // MD5 of "k%20ypoint_keyshareuser_id71767225600.25", the joined text percent-escaped.
    EXPECT_EQ(sent.queryValue("sign"), std::optional<std::string>("904DF374A84376A4D199F84F9A52E7A0"));
    EXPECT_EQ(sent.queryValue("api_key"), std::optional<std::string>("k y"));
    EXPECT_EQ(sent.queryValue("sign")->size(), 32u);
    EXPECT_EQ(*sent.queryValue("sign"), asciiUppercase(*sent.queryValue("sign")));
    clock.advance(1);
    run([&](auto done, auto fail) { service->addPoint(params, done, fail); });
    EXPECT_NE(server.requests().back().queryValue("sign"), sent.queryValue("sign"));

    // Each of the three caller values is required: without one nothing is signed or sent.
    const std::size_t sentBefore = server.requests().size();
    for (const char* missing : {"user_id", "point_key", "api_key"})
        for (const Value& value : {Value(), Value(std::string())}) {
            auto partial = makeDictionary(
                {{"user_id", Value("7")}, {"point_key", Value("share")}, {"api_key", Value("k y")}});
            if (value.isNil())
                partial->removeObjectForKey(missing);
            else
                partial->setObject(missing, value);
            const auto refused = run([&](auto done, auto fail) { service->addPoint(partial, done, fail); });
            EXPECT_TRUE(refused.failed) << missing;
            EXPECT_TRUE(service->requestArray().empty()) << missing;
        }
    EXPECT_EQ(server.requests().size(), sentBefore);
}

TEST_F(WirelessPointTest, FormatJsonAndFailures)
{
    server.reply("/WirelessBaseUrl/integral/invite_award", LoopbackReply::json(R"({"award": 50})"));
    auto out = run([&](auto done, auto fail) {
        service->getPointsByInviter(
            makeDictionary({{"format", Value("xml")}, {"inviter_uid", Value("1")}}), done, fail);
    });
    EXPECT_EQ(out.json["award"].intValue(), 50);
    EXPECT_EQ(server.requests().back().queryValue("format"), std::optional<std::string>("json"));

    for (const char* path : {"/WirelessBaseUrl/integral/user", "/WirelessBaseUrl/integral/today"}) {
        server.reply(path, LoopbackReply::json(R"({"error": "down"})", 503));
        out = run([&](auto done, auto fail) {
            if (std::string(path).ends_with("user"))
                service->getUserPoint(nullptr, done, fail);
            else
                service->getTodayTasks(nullptr, done, fail);
        });
        EXPECT_TRUE(out.failed) << path;
        EXPECT_TRUE(out.error) << path;
    }
}

} // namespace
