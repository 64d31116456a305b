// The member grade against a real server: the conversion, an error page that must not
// take the stored grade, the day-long cache, and the signed add-points query.
#include "models/KestoCore/KestoCore/Common/Services/KestoMyGradeService.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Records what the service reports. The counters only grow, so a test compares them with an
// earlier value; grade keeps the last record until a test resets it.
class GradeListener : public KestoMyGradeServiceDelegate {
public:
    std::shared_ptr<KestoMyGradeVo> grade;
    int finished = 0;
    int errors = 0;
    std::int32_t errorFlag = 0;
    void getMyGradeFinish(const DictionaryPtr& result) override
    {
        grade = result->objectForKey("items").objectAs<KestoMyGradeVo>();
        ++finished;
    }
    void didNetworkError(const DictionaryPtr& info) override
    {
        // The number of the request that failed, taken from the error information; 0 when there is
        // none.
        errorFlag = info ? info->objectForKey("serviceMethod").intValue() : 0;
        ++errors;
    }
};

// Logs in a user and connects the listener before each test, since the grade request takes its
// user id from the data model.
class MyGradeServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        auto user = std::make_shared<QKUserVo>();
        user->userId = std::string("12345");
        KestoDataModelSingleton::sharedInstance().setUser(user);
        service->setDelegate(listener);
    }
    // One grade request to its end.
    void ask()
    {
        // Either counter may move, so the wait ends on a grade as well as on an error, and works
        // again for later calls in the same test.
        const int before = listener->finished + listener->errors;
        service->getMyGrade(nullptr);
        // A timeout after 60 seconds fails the test but returns only from ask(), so the tests
        // check the listener themselves afterwards.
        ASSERT_TRUE(
            RunLoop::main().runUntil([&] { return listener->finished + listener->errors > before; }, 60));
    }
    std::shared_ptr<KestoMyGradeService> service = std::make_shared<KestoMyGradeService>();
    std::shared_ptr<GradeListener> listener = std::make_shared<GradeListener>();
};

// Runs a table of replies through the whole path from request to delegate. Zero grades are still
// delivered; just the page that is no JSON and the error status must come as errors.
TEST_F(MyGradeServiceTest, RepliesBecomeGradesAndBrokenBodiesKeepNone)
{
    struct Case {
        const char* name;
        LoopbackReply reply;
        bool delivered;
        int grade;
        int price;
        const char* key;
    };
    // In these rows the key number is one less than a positive grade, 3 to "z2" and 1 to "z0",
    // while 0 and -1 keep their number. The row with grade -1 also has no "price", which must read
    // as 0.
    const Case cases[] = {
        {"grade 3", LoopbackReply::json(R"({"status": 1, "grade": {"grade": 3, "price": 12345}})"), true, 3,
            12345, "z2"},
        {"status 0", LoopbackReply::json(R"({"status": 0, "grade": {"grade": 3, "price": 12345}})"), true, 0,
            0, "z0"},
        {"null grade object", LoopbackReply::json(R"({"status": 1, "grade": null})"), true, 0, 0, "z0"},
        {"grade 1", LoopbackReply::json(R"({"status": 1, "grade": {"grade": 1, "price": 5}})"), true, 1, 5,
            "z0"},
        {"grade -1", LoopbackReply::json(R"({"status": 1, "grade": {"grade": -1}})"), true, -1, 0, "z-1"},
        {"html page", LoopbackReply::text("<html><body>502</body></html>"), false, 0, 0, ""},
        {"server error", LoopbackReply::json(R"({"status": 1, "grade": {"grade": 3}})", 500), false, 0, 0,
            ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reply("/UrlBaseNeedLogin/profile/grade", c.reply);
        // Each case its own address, so the cache of the case before does not answer.
        KestoDataModelSingleton::sharedInstance().user()->userId = std::string(c.name);
        // Cleared so that the grade of the case before cannot pass for this one's.
        listener->grade = nullptr;
        const int errors = listener->errors;
        ask();
        // An undelivered case must leave no record and raise the error count by exactly one, with
        // the flag of the grade request.
        if (!c.delivered) {
            EXPECT_FALSE(listener->grade);
            EXPECT_EQ(listener->errors, errors + 1);
            EXPECT_EQ(listener->errorFlag, KestoMyGradeFlag::myGrade);
            continue;
        }
        ASSERT_TRUE(listener->grade);
        EXPECT_EQ(listener->grade->grade, c.grade);
        EXPECT_EQ(listener->grade->price, c.price);
        EXPECT_EQ(listener->grade->getGradeKey(), c.key);
    }
    const auto last = server.lastRequest();
    ASSERT_TRUE(last);
    // The name of the last row, so that row has to stay last. Its space shows that the user id is
    // escaped in the URL and read back whole.
    EXPECT_EQ(last->queryValue("user_id"), "server error");
}

// Follows one cached reply through its life: fetched, reused within the day, then confirmed by the
// server without being sent again.
TEST_F(MyGradeServiceTest, ASecondRequestWithinADayStaysHomeAndOneAfterItRevalidates)
{
    // Started before the first request, so that the cached reply gets its age from the virtual
    // clock too.
    VirtualClockScope clock;
    // Answers 304 with no body when the client names the tag it already holds, and the full grade
    // otherwise.
    server.handle("/UrlBaseNeedLogin/profile/grade", [](const LoopbackRequest& request) {
        if (request.header("If-None-Match") == "\"g2\"") {
            LoopbackReply same;
            same.status = 304;
            same.headers = {{"ETag", "\"g2\""}};
            return same;
        }
        auto reply = LoopbackReply::json(R"({"status": 1, "grade": {"grade": 2, "price": 880}})");
        reply.headers = {{"ETag", "\"g2\""}};
        return reply;
    });
    ask();
    EXPECT_EQ(server.requestCount("/UrlBaseNeedLogin/profile/grade"), 1u);
    // 3600 seconds is below the lifetime of 86400, so the count of requests has to stay at 1.
    clock.advance(3600);
    ask();
    EXPECT_EQ(server.requestCount("/UrlBaseNeedLogin/profile/grade"), 1u);
    ASSERT_TRUE(listener->grade);
    EXPECT_EQ(listener->grade->grade, 2);
    // The reply is now 3600 + 86400 = 90000 seconds old, past its lifetime, so the next request
    // must reach the server.
    clock.advance(86400);
    ask();
    ASSERT_EQ(server.requestCount("/UrlBaseNeedLogin/profile/grade"), 2u);
    EXPECT_EQ(server.lastRequest()->header("If-None-Match"), "\"g2\"");
    ASSERT_TRUE(listener->grade);
    // The 304 had no body, so the price has to come from the reply stored at the first request.
    EXPECT_EQ(listener->grade->price, 880);
}

// Checks the signed query value by value, then that an error status goes to the failure block.
TEST_F(MyGradeServiceTest, AddPointsSignsItsQueryAndAnErrorStatusFails)
{
    // A quarter second is exact in binary, so "%.2f" gives "1767225600.25" with no rounding, and
    // the expected sign can be written out.
    VirtualClockScope clock(1767225600.25);
    ::setenv(KestoMyGradeService::apiKeyVariable, "ABCDEF0123456789ABCDEF0123456789", 1);
    server.reply("/UrlBase/integral/pointv2", LoopbackReply::json(R"({"status": 0})"));
    Awaited<Value> granted;
    service->addPoint(makeDictionary({{"user_id", "12345"}, {"point_key", "qox-backpush"}}),
        granted.completion(), granted.failure());
    ASSERT_TRUE(granted.wait());
    ASSERT_TRUE(granted.completed());
    // A "status" of 0 in the body still reaches the completion: addPoint does not judge it, the
    // caller has to.
    EXPECT_EQ(granted.result()["status"].intValue(), 0);
    const auto request = server.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryValue("user_id"), "12345");
    EXPECT_EQ(request->queryValue("point_key"), "qox-backpush");
    EXPECT_EQ(request->queryValue("api_key"), "ABCDEF0123456789ABCDEF0123456789");
    EXPECT_EQ(request->queryValue("timestamp"), "1767225600.25");
    // The expected join is hashed without URL encoding, which works because letters, digits, "-",
    // "_" and "." are the same when encoded. A point key with other characters would need the
    // encoding here as well.
    std::string expected
        = md5Hex("ABCDEF0123456789ABCDEF0123456789point_keyqox-backpushuser_id123451767225600.25");
    expected = asciiUppercase(expected);
    EXPECT_EQ(request->queryValue("sign"), expected);

    // The body is valid JSON again, so the HTTP status 500 alone decides that this call fails.
    server.reply("/UrlBase/integral/pointv2", LoopbackReply::json(R"({"status": 500})", 500));
    Awaited<Value> refused;
    service->addPoint(makeDictionary({{"user_id", "12345"}, {"point_key", "qox-backpush"}}),
        refused.completion(), refused.failure());
    ASSERT_TRUE(refused.wait());
    // wait() is also true when the failure block answers, so this line is what shows that the
    // completion was not called.
    EXPECT_FALSE(refused.completed());
    ::unsetenv(KestoMyGradeService::apiKeyVariable);
}

} // namespace
