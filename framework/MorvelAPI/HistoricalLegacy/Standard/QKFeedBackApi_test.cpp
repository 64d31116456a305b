/*
 * Posts feedback through QKFeedBackApi to a loopback server and checks both ends: the form that
 * arrives and the delegate call that follows. The fixture sets a known signing prefix, and send()
 * blocks until the recorder has seen one more outcome, so a test can read the request and the
 * recorder straight after it. The last test uses KestoTest instead and reads the prefix from the
 * configuration list of bundles, two of which it writes itself.
 */
#include "framework/MorvelAPI/HistoricalLegacy/Standard/QKFeedBackApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using platform::Value;

namespace {

// Keeps outcomes in two lists, so a test can tell an answered request from a failed one. Of a
// failure only the service flag is kept, which is feedbackV2Flag for this API.
struct Recorder : platform::Object, QKFeedBackApiDelegate {
    std::vector<Value> replies;
    std::vector<int> errors;
    void feedbackV2Finish(const Value& reply) override { replies.push_back(reply); }
    void didNetworkError(const platform::DictionaryPtr& info) override
    {
        errors.push_back(info->objectForKey("serviceMethod").intValue());
    }
    // Counts both lists, so a wait on it ends whichever way the request went.
    std::size_t ended() const { return replies.size() + errors.size(); }
};

class FeedBackApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first: the form test expects a newly made api to hold an address on
        // the loopback server already.
        LoopbackServiceTest::SetUp();
        api = std::make_shared<QKFeedBackApi>();
        api->setDelegate(recorder);
        // A known prefix lets the form test work out the expected MD5 by itself.
        QKFeedBackApi::setSigningPrefix("fb8chars");
    }
    void send(const Value& params)
    {
        // Taken before the call, so an outcome delivered at any moment after it counts. Comparing
        // with the earlier count rather than with zero lets one recorder serve several sends.
        const std::size_t before = recorder->ended();
        api->feedbackV2(params);
        ASSERT_TRUE(waitUntil([&] { return recorder->ended() > before; }));
    }
    static Value header(int networkStatus)
    {
        auto vo = std::make_shared<QKLogAnalysisBaseHeader>();
        vo->systemName = "Linux";
        vo->phoneVersion = "6.1";
        vo->phoneModel = "PC1,1";
        vo->appName = "kesto";
        vo->appVersion = "2.1.0";
        vo->networkStatus = networkStatus;
        vo->deviceId = "D-42";
        vo->resolution = "750*1334";
        return Value(vo);
    }
    // Without a user the "username" key is left out altogether, not set to an empty value.
    static Value params(int networkStatus, std::optional<std::string> user)
    {
        Value p = Value::dictionary({{"contact", Value("13800001111")}, {"content", Value("希望多些童装")},
            {"platform", Value("PC1,1")}, {"version", Value("2.1.0")}, {"product", Value("kesto")},
            {"headervo", header(networkStatus)}});
        if (user) p.dictionary()->setObject("username", Value(*user));
        return p;
    }

    std::shared_ptr<QKFeedBackApi> api;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

TEST_F(FeedBackApiTest, TheFormIsSignedInItsOrderOnTheHostsScheme)
{
    server.reply("/WirelessBaseUrl/user/feedback", LoopbackReply::json(R"({"status": 0})"));
    EXPECT_EQ(api->baseUrlFeedBackV2(), server.url("/WirelessBaseUrl/user/feedback"));
    // Status 2 gives "wifi" and 1 gives "wwan"; 0 and the unlisted 5 give an empty sixth part with
    // its separators kept, as in "2.1.0||D-42".
    const struct {
        int network;
        const char* sixth;
        std::optional<std::string> user;
    } cases[] = {{2, "wifi", "8801"}, {1, "wwan", std::nullopt}, {0, "", std::nullopt}, {5, "", "7"}};
    for (const auto& c : cases) {
        // Emptied for each case, so a size of one shows that one call makes exactly one post.
        server.clearRequests();
        send(params(c.network, c.user));
        ASSERT_EQ(server.requests().size(), 1u);
        const auto& sent = server.requests().back();
        EXPECT_EQ(sent.method, "POST");
        const std::string ext = std::string("Linux|6.1|PC1,1|kesto|2.1.0|") + c.sixth + "|D-42|750*1334";
        // The pairs are compared in sequence, so this list fixes the order of the form fields as
        // well as their values.
        LoopbackRequest::Pairs expected = {{"extinfo", ext}, {"product", "kesto"}, {"contact", "13800001111"},
            {"content", "希望多些童装"}, {"platform", "PC1,1"}, {"version", "2.1.0"}};
        if (c.user) expected.emplace_back("username", *c.user);
        // The signed text is prefix, platform, product, version, contact, content and extinfo,
        // joined with no separator and in another order than the form. The username is sent but
        // not signed, so the key is the same with or without it.
        expected.emplace_back("key", md5("fb8charsPC1,1kesto2.1.013800001111希望多些童装" + ext));
        EXPECT_EQ(sent.form, expected) << c.network;
    }
    EXPECT_EQ(recorder->replies.size(), 4u);
    // A nil header still yields all eight parts, hence seven bars with nothing between them.
    EXPECT_EQ(QKFeedBackApi::extInfo(Value()), "|||||||");
}

// What decides is whether the reply decodes, not its status: a status of 1 still reaches
// feedbackV2Finish, and the delegate has to look at it. An HTTP 500 is an error even with a
// well-formed body.
TEST_F(FeedBackApiTest, RepliesThatAreNoJsonFailLikeTheNetwork)
{
    const struct {
        LoopbackReply reply;
        bool answered; // else an error
        // Compared only for answered cases. A reply without the key reads as 0, which is why the
        // array [1] expects 0 too.
        int status;
    } cases[] = {
        {LoopbackReply::json(R"({"status": 0})"), true, 0},
        {LoopbackReply::json(R"({"status": 1})"), true, 1},
        {LoopbackReply::json(R"({"other": 1})"), true, 0}, // no status: accepted
        {LoopbackReply::json("[1]"), true, 0},
        {LoopbackReply::text("<html>ok</html>"), false, 0},
        {LoopbackReply::text(""), false, 0},
        {LoopbackReply::json(R"({"status": 0})", 500), false, 0},
    };
    for (const auto& c : cases) {
        // Both lists start empty for each case, so index 0 below is the reply to this very
        // request.
        recorder->replies.clear();
        recorder->errors.clear();
        server.reply("/WirelessBaseUrl/user/feedback", c.reply);
        send(params(2, std::nullopt));
        // Fatal on a mismatch, since the last check of the loop reads the first reply.
        ASSERT_EQ(recorder->replies.size(), c.answered ? 1u : 0u) << c.reply.body;
        EXPECT_EQ(recorder->errors, c.answered ? std::vector<int> {} : std::vector<int> {10004}) << c.reply.body;
        if (c.answered) EXPECT_EQ(recorder->replies[0]["status"].intValue(), c.status);
    }
}

TEST_F(KestoTest, TheFeedbackSigningPrefixComesWithTheConfiguration)
{
    // The shipped bundle carries the service's prefix.
    EXPECT_EQ(QKFeedBackApi::signingPrefix(), "kstfdbck");
    // Another configuration, another prefix; one without it leaves the form unsigned by
    // any word of the code's own.
    const struct {
        std::optional<std::string> prefix;
        const char* expected;
    } cases[] = {{"cfg8word", "cfg8word"}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        // Each case gets a directory of its own, so the second cannot find the list written for
        // the first.
        const std::string bundle = sandbox.file(c.prefix ? "with" : "without");
        std::filesystem::create_directories(bundle);
        auto config = Value::dictionary({{"product", Value("kesto")}});
        if (c.prefix) config.dictionary()->setObject(QKFeedBackApi::signingPrefixConfigKey, Value(*c.prefix));
        ASSERT_TRUE(platform::writePropertyListToFile(config, bundle + "/ApplicationConfig.plist"));
        platform::Bundle::setMainBundlePath(bundle);
        // The reads follow one another in one process, so a prefix remembered from an earlier
        // bundle would fail here.
        EXPECT_EQ(QKFeedBackApi::signingPrefix(), c.expected);
    }
    // The bundle path is shared by the process; it is reset for the tests that run afterwards.
    platform::Bundle::setMainBundlePath(std::nullopt);
}
