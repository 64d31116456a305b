#include "framework/MorvelAPI/Service/QKUserManualService.h"

#include <gtest/gtest.h>

#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempSandbox.h"

namespace {

TEST(QKUserManualService, OnlyADecodedReplyCompletes)
{
    TempSandbox sandbox;
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    auto service = std::make_shared<QKUserManualService>();
    const auto ask = [&](LoopbackReply reply, bool& completed, QKErrorDescriptionPtr& error) {
        server.reply("/WirelessBaseUrl/api/checkconfig/v3/soft", std::move(reply));
        bool ended = false;
        completed = false;
        error.reset();
        service->getLatestVersion(
            platform::makeDictionary({{"v", "3.6.4"}}),
            [&](const platform::Value&) { ended = completed = true; },
            [&](const QKErrorDescriptionPtr& e) {
                ended = true;
                error = e;
            });
        EXPECT_TRUE(platform::RunLoop::main().runUntil([&] { return ended; }, 10));
    };
    bool completed = false;
    QKErrorDescriptionPtr error;
    ask(LoopbackReply::json(R"({"version": "3.7.0"})"), completed, error);
    EXPECT_TRUE(completed);
    EXPECT_EQ(server.requests().back().queryValue("v"), "3.6.4");
    ask(LoopbackReply::json("{}", 500), completed, error);
    EXPECT_FALSE(completed);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), 500);
    for (const auto& body : badreplies::bodies()) {
        ask(LoopbackReply::text(body.text), completed, error);
        const bool json = body.text.find_first_of("[{") == body.text.find_first_not_of(" \r\n\t")
            && body.text.find_first_of("[{") != std::string::npos;
        if (!json) {
            EXPECT_FALSE(completed) << body.name;
            EXPECT_TRUE(error) << body.name;
        }
    }
    service.reset();
    platform::RunLoop::main().runPending();
    platform::resetSingletons();
}

} // namespace
