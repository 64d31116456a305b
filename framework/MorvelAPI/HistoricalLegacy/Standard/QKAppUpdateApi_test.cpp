#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKAppUpdateApi.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

using platform::Value;

namespace {

struct Recorder : platform::Object, QKAppUpdateApiDelegate {
    std::vector<platform::DictionaryPtr> results;
    int errors = 0;
    void getUpdateVersionFinish(const platform::DictionaryPtr& result) override { results.push_back(result); }
    void didNetworkError(const platform::DictionaryPtr&) override { ++errors; }
};

class AppUpdateApiTest : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        ASSERT_TRUE(server.start());
        api = std::make_shared<QKAppUpdateApi>(server.url("/check/ios"));
        api->setDelegate(recorder);
    }
    void check(const std::string& current)
    {
        api->getUpdateVersion(platform::makeDictionary({{"currentVer", current}}));
        ASSERT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));
    }

    LoopbackServer server;
    std::shared_ptr<QKAppUpdateApi> api;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AppUpdateApiTest, DecidesByTheNewestAndTheLowestAllowedVersion)
{
    const struct {
        const char* current;
        const char* version;
        const char* minimum;
        int flag;
    } cases[] = {
        {"5.2.1", "5.2.1", "6.0", 0}, // the same text: nothing, whatever the minimum says
        {"5.2.1", "5.3.0", "5.0", 2},
        {"5.2.1", "5.10.0", "", 2}, // 10 above 2 as integers
        {"5.2.1", "5.3.0", "5.2.2", 1},
        {"5.2", "5.2.0", "", 0}, // missing parts count as 0
        {"6.0", "5.9.9", "5.0", 0},
        {"5.2.1", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " " + c.version + " " + c.minimum);
        const Value reply = Value::dictionary({{"version", c.version}, {"min_version", c.minimum}});
        EXPECT_EQ(QKAppUpdateApi::neeUpdate(reply, c.current), c.flag);
    }
}

TEST_F(AppUpdateApiTest, TheReplyReachesTheDelegateWithItsNotesAndAddress)
{
    server.reply("/check/ios",
        LoopbackReply::json(
            R"({"version":"5.3.0","min_version":"5.3.0","description":"修复若干问题","url":"https://example.org/app"})"));
    check("5.2.1");
    ASSERT_EQ(recorder->results.size(), 1u);
    const auto& result = recorder->results[0];
    EXPECT_EQ(result->objectForKey("flag").intValue(), 1);
    EXPECT_EQ(result->objectForKey("description").stringValue(), "修复若干问题");
    EXPECT_EQ(result->objectForKey("updateUrl").stringValue(), "https://example.org/app");
    EXPECT_EQ(server.lastRequest()->method, "GET");
    EXPECT_EQ(server.lastRequest()->path, "/check/ios");

    // A reply that is not JSON reads as an empty record: no update, nothing to show.
    server.reply("/check/ios", LoopbackReply::text("<html>busy</html>"));
    check("5.2.1");
    ASSERT_EQ(recorder->results.size(), 2u);
    EXPECT_EQ(recorder->results[1]->objectForKey("flag").intValue(), 0);
    EXPECT_TRUE(recorder->results[1]->objectForKey("updateUrl").isNilOrNull());
}

TEST_F(AppUpdateApiTest, AStatusOutsideTwoHundredsEndsWithoutACall)
{
    server.reply("/check/ios", LoopbackReply::json(R"({"version":"9.0"})", 500));
    check("5.2.1");
    EXPECT_TRUE(recorder->results.empty());
    EXPECT_EQ(recorder->errors, 0);
}

} // namespace
