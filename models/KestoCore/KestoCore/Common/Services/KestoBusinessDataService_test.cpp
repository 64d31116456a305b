#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"

#include <gtest/gtest.h>

#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;
using Method = void (KestoBusinessDataService::*)(
    const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

class BusinessDataServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.reply("*", LoopbackReply::json(R"({"status": 1, "score": 5})"));
        service = std::make_shared<KestoBusinessDataService>();
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    // The result, or nil after a failure (whose record lands in error).
    Value call(Method method, platform::DictionaryPtr params = nullptr)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        error = answer.error();
        return answer.result();
    }
    LoopbackRequest last() const { return server.requests().back(); }

    std::shared_ptr<KestoBusinessDataService> service;
    QKErrorDescriptionPtr error;
};

TEST_F(BusinessDataServiceTest, RequestsOnTheWire)
{
    struct Case {
        Method method;
        platform::DictionaryPtr params;
        const char* httpMethod;
        const char* path;
        LoopbackRequest::Pairs query;
        LoopbackRequest::Pairs form;
    };
    const std::vector<Case> cases = {
        {&KestoBusinessDataService::checkIn, platform::makeDictionary({{"checkin", "1"}, {"x", 2}}), "POST",
            "/UrlBaseNeedLogin/checkins", {}, {{"checkin", "1"}}},
        {&KestoBusinessDataService::getCheckInHistory, platform::makeDictionary({{"user_id", "42"}}), "GET",
            "/UrlBase/integral/bill",
            {{"user_id", "42"}, {"query_type", ""}, {"start_time", ""}, {"end_time", ""}, {"page", "1"},
                {"per_page", "40"}, {"rule_type", "sign"}, {"product", "kesto"}},
            {}},
        {&KestoBusinessDataService::getCheckInHistory,
            platform::makeDictionary({{"user_id", "4 2&rule_type=all"}, {"start_date", "2026-1-1"},
                {"end_date_date", "2026-1-31#x"}}),
            "GET", "/UrlBase/integral/bill",
            {{"user_id", "4 2&rule_type=all"}, {"query_type", ""}, {"start_time", "2026-1-1"},
                {"end_time", "2026-1-31#x"}, {"page", "1"}, {"per_page", "40"}, {"rule_type", "sign"},
                {"product", "kesto"}},
            {}},
        {&KestoBusinessDataService::getPushToExistsHistory,
            platform::makeDictionary({{"user_id", "42"}, {"query_type", "all"}}), "GET",
            "/UrlBase/integral/bill",
            {{"user_id", "42"}, {"query_type", "all"}, {"start_time", ""}, {"end_time", ""}, {"page", "1"},
                {"per_page", "40"}, {"rule_type", "quit_share"}, {"product", "kesto"}},
            {}},
        {&KestoBusinessDataService::addOpenGroupRemind,
            platform::makeDictionary({{"dealId", "7"}, {"ids", "8"}}), "POST", "/UrlBaseNeedLogin/cn/kt/add",
            {}, {{"deal_id", "7"}, {"product", "kesto"}}},
        {&KestoBusinessDataService::deleteOpenGroupRemind,
            platform::makeDictionary({{"dealId", "7"}, {"ids", "8"}}), "POST", "/UrlBaseNeedLogin/cn/kt/del",
            {}, {{"deal_id", "8"}, {"product", "kesto"}}},
        {&KestoBusinessDataService::checkWeiXinFollowStatus, platform::makeDictionary({{"a", 1}}), "GET",
            "/MobileSiteHost/hd/wx_follow_check", {}, {}},
        {&KestoBusinessDataService::checkQQZoneFollowStatus, platform::makeDictionary({{"a", 1}}), "POST",
            "/UrlBaseNeedLogin/user/qq_follow_check", {}, {}},
    };
    // The passport login cookie of the service's host goes with every one of them.
    ASSERT_TRUE(platform::CookieStorage::shared().setCookieFromHeader(
        "passport=p-42; Path=/", server.url("/UrlBaseNeedLogin/login")));
    for (const auto& c : cases) {
        const Value result = call(c.method, c.params);
        EXPECT_EQ(result["status"], Value(1)) << c.path;
        const auto request = last();
        EXPECT_EQ(request.method, c.httpMethod) << c.path;
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query) << c.path;
        EXPECT_EQ(request.form, c.form) << c.path; // no push token registered: no device_id
        EXPECT_EQ(request.header("Cookie"), "passport=p-42") << c.path;
    }
    call(&KestoBusinessDataService::addDealSubscibe, platform::makeDictionary({{"deal_id", "9"}}));
    EXPECT_EQ(last().path, "/WirelessBaseUrl/cn/deal_subscibe");
    ASSERT_EQ(last().form.size(), 2u);
    EXPECT_EQ(last().form[1].first, "date");
    EXPECT_EQ(last().form[1].second.size(), 8u);
}

TEST_F(BusinessDataServiceTest, FailuresAndBadBodies)
{
    server.reply("/UrlBaseNeedLogin/checkins", LoopbackReply::text("<html>error</html>", 503));
    EXPECT_TRUE(call(&KestoBusinessDataService::checkIn).isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), 503);
    for (const auto& body : badreplies::bodies()) {
        server.reply("/UrlBaseNeedLogin/checkins", LoopbackReply::text(body.text));
        const Value result = call(&KestoBusinessDataService::checkIn);
        EXPECT_FALSE(result.isNil()) << body.name; // not JSON: an empty dictionary
    }
    server.stop();
    call(&KestoBusinessDataService::checkWeiXinFollowStatus);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), 0);
}

} // namespace
