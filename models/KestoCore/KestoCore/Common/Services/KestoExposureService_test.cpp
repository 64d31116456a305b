#include "models/KestoCore/KestoCore/Common/Services/KestoExposureService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKNetworkWrapperAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

struct Result {
    int completions = 0;
    int failures = 0;
    QKErrorDescriptionPtr error;
    bool ended() const { return completions + failures > 0; }
};

class ExposureServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = std::make_shared<KestoExposureService>();
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    KestoExposureService::Completion completion(Result& r)
    {
        return [&r](const platform::Value& reply) {
            EXPECT_TRUE(reply.isNil());
            ++r.completions;
        };
    }
    KestoExposureService::Failure failure(Result& r)
    {
        return [&r](const QKErrorDescriptionPtr& error) {
            r.error = error;
            ++r.failures;
        };
    }
    void wait(const Result& r)
    {
        ASSERT_TRUE(waitUntil([&] { return r.ended(); }));
    }

    std::shared_ptr<KestoExposureService> service;
};

TEST_F(ExposureServiceTest, EveryLogGoesToItsHostAndPath)
{
    server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::text("GIF89a"); });
    using Send = void (KestoExposureService::*)(
        const platform::DictionaryPtr&, KestoExposureService::Completion, KestoExposureService::Failure);
    const std::vector<std::pair<Send, std::string>> cases = {
        {&KestoExposureService::sendSaveDealLogs, "/AnalysisHost/v1/global/img/a.gif"},
        {&KestoExposureService::sendInitLogs, "/MobileApiHost/operation/click/v2/getmobileinit"},
        {&KestoExposureService::sendInitThreeMinuteLogs, "/MobileApiHost/operation/click/v2/getmobilethree"},
        {&KestoExposureService::sendCpaOutLogs, "/MobileApiHost/operation/click/v2/getmobileout"},
        {&KestoExposureService::sendRegisterLogs, "/MobileApiHost/operation/click/v2/getmobileregister"},
    };
    KestoDataModelSingleton::sharedInstance().getHeaderVo();
    const std::string div = "[{\"id\":\"12\",\"pos\":1}]";
    auto params = platform::makeDictionary({{"url", "首页"}, {"div", div}, {"c_type", 2}});
    for (const auto& [send, path] : cases) {
        Result r;
        (service.get()->*send)(params, completion(r), failure(r));
        wait(r);
        EXPECT_EQ(r.completions, 1) << path;
        ASSERT_EQ(server.requestCount(path), 1u) << path;
    }
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.queryValue("url"), "首页");
        EXPECT_EQ(request.queryValue("div"), div);
        EXPECT_EQ(request.queryValue("c_type"), "2");
        EXPECT_TRUE(request.header("User-Agent").value_or("").starts_with("qkvm|kesto|"));
    }
}

TEST_F(ExposureServiceTest, ABeaconAnsweredWithAnErrorStatusFails)
{
    server.reply("/AnalysisHost/v1/global/img/a.gif", LoopbackReply::text("oops", 500));
    Result r;
    service->sendSaveDealLogs(platform::makeDictionary({{"url", "x"}}), completion(r), failure(r));
    wait(r);
    EXPECT_EQ(r.completions, 0);
    ASSERT_EQ(r.failures, 1);
    EXPECT_EQ(r.error->errorCode(), 500);

    server.stop();
    Result lost;
    service->sendSaveDealLogs(nullptr, completion(lost), failure(lost));
    wait(lost);
    ASSERT_EQ(lost.failures, 1);
    EXPECT_EQ(lost.error->errorCode(), 0);
    EXPECT_TRUE(lost.error->errorMessage());
}

TEST_F(ExposureServiceTest, RequestKeyRidesAlongWhenHeld)
{
    server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::text(""); });
    QKNetworkWrapperAdapter::sharedInstance().setRequestKey("rk");
    Result r;
    service->sendInitLogs(platform::makeDictionary({{"idfv", "A&B"}}), completion(r), failure(r));
    wait(r);
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].queryValue("requestKey"), "rk");
    EXPECT_EQ(server.requests()[0].queryValue("idfv"), "A&B");
}

TEST_F(ExposureServiceTest, AServiceGoneBeforeTheReplyCallsNothing)
{
    LoopbackReply slow = LoopbackReply::text("");
    slow.delaySeconds = 1;
    server.reply("/AnalysisHost/v1/global/img/a.gif", slow);
    Result r;
    service->sendSaveDealLogs(nullptr, completion(r), failure(r));
    service.reset();
    ASSERT_TRUE(waitUntil([] { return QKASIFormDataRequest::outstandingCount() == 0; }));
    EXPECT_FALSE(r.ended());
}

TEST(KestoBaseServiceTest, NullBecomesNil)
{
    KestoBaseService service;
    EXPECT_TRUE(service.convertNSNullClass(platform::Value::null()).isNil());
    EXPECT_TRUE(service.convertNSNullClass(platform::Value("")).isString());
}

} // namespace
