// The fitting room's requests against the loopback server: the three GET requests on the
// wire, the parsing of every field form, the signature, and the upload's outcomes.
#include "models/KestoVirtualFittingRoom/source/service/KestoVFittingRoomService.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomDealVo.h"
#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

using Method
    = void (KestoVFittingRoomService::*)(const DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

// Fixture that answers the token and upload paths from the members token and stored, so a test
// picks an outcome by assigning those members before it asks. Each test gets a fresh server setup,
// a signing key in the environment and its own service.
class KestoVFittingRoomServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        ::setenv(KestoVFittingRoomService::signingKeyVariable, "abcdefghijklmn", 1);
        // Both handlers capture this and read the member when a request arrives, not when they are
        // registered, so a later assignment takes effect without a new handle call.
        server.handle("/UrlBase/qiniu/uptoken", [this](const LoopbackRequest&) { return token; });
        server.handle("/ObjectStorageUploadHost/", [this](const LoopbackRequest&) { return stored; });
        // Made last, because the service copies the base address in its constructor and would not
        // notice a change made afterwards.
        service = std::make_shared<KestoVFittingRoomService>();
    }
    void TearDown() override
    {
        ::unsetenv(KestoVFittingRoomService::signingKeyVariable);
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    // The reply, or nil with *failed set.
    Value ask(Method method, DictionaryPtr params, bool* failed = nullptr)
    {
        // The two blocks below write to these locals by reference, so the method may not return
        // before one of them has run; the wait at the end sees to that.
        bool done = false;
        Value result;
        ((*service).*method)(
            params,
            [&](const Value& reply) {
                result = reply;
                done = true;
            },
            [&](const QKErrorDescriptionPtr&) {
                // The flag is written on failure alone and not cleared on success, so the caller
                // has to start it at false. The result then stays nil, which tests without a flag
                // rely on to notice a failure.
                if (failed) *failed = true;
                done = true;
            });
        EXPECT_TRUE(waitUntil([&] { return done; }));
        return result;
    }
    std::size_t uploads() const
    {
        // Counts over all requests recorded since the last clearRequests. The token request has
        // another path and does not count.
        std::size_t count = 0;
        for (const auto& request : server.requests())
            if (request.path == "/ObjectStorageUploadHost/") ++count;
        return count;
    }

    // The defaults describe a successful upload. The same "t-1" is expected later as the token
    // part of the upload request.
    LoopbackReply token = LoopbackReply::json(R"({"token":"t-1"})");
    LoopbackReply stored = LoopbackReply::json(R"({"hash":"h1","share_url":"http://s/1"})");
    std::shared_ptr<KestoVFittingRoomService> service;
};

TEST_F(KestoVFittingRoomServiceTest, TheRequestsGoOutAsTheCallerGaveThem)
{
    // This reply carries "meta" while the deals reply below has none, so the two halves cover both
    // the passed-on and the filled-in page information.
    server.handle("/UrlBase/dressroom/collection", [](const LoopbackRequest&) {
        return LoopbackReply::json(R"({"objects":[{"id":3,"name":"春日"}],"meta":{"has_next":1}})");
    });
    server.handle("/UrlBase/dressroom/collection/deals",
        [](const LoopbackRequest&) { return LoopbackReply::json(R"({"objects":[]})"); });
    Value topics = ask(&KestoVFittingRoomService::getVFittingRoomTopicList,
        makeDictionary({{"page", Value(1)}, {"per_page", Value(20)}}));
    auto request = server.lastRequest();
    EXPECT_EQ(request->method, "GET");
    // The number 1 goes in and the text "1" comes out, as a query string holds text.
    EXPECT_EQ(request->queryValue("page"), "1");
    EXPECT_EQ(request->queryValue("per_page"), "20");
    ASSERT_EQ(topics["items"].count(), 1u);
    EXPECT_EQ(topics["items"][0].objectAs<KestoVFittingRoomTopicListVo>()->topicId, 3);
    EXPECT_TRUE(topics["meta"]["has_next"].boolValue());

    Value deals = ask(&KestoVFittingRoomService::getVFittingRoomTopicContentDealList,
        makeDictionary({{"page", Value(2)}, {"per_page", Value(20)}, {"collect_id", Value("")}}));
    request = server.lastRequest();
    EXPECT_EQ(request->path, "/UrlBase/dressroom/collection/deals");
    // An empty parameter has to be sent with an empty value. If it were dropped, queryValue would
    // have no value and the comparison would fail.
    EXPECT_EQ(request->queryValue("collect_id"), "");
    EXPECT_EQ(request->queryValue("page"), "2");
    EXPECT_EQ(deals["items"].count(), 0u);
    EXPECT_EQ(deals["meta"]["has_next"].intValue(), 0);
}

TEST_F(KestoVFittingRoomServiceTest, BadBodiesGiveEmptyPagesAndNoUpload)
{
    // Two results are allowed for a bad body: the failure block runs, or the page comes back empty
    // with no next page. After a failure the rest of the round is skipped, upload included.
    for (const auto& body : badreplies::bodies()) {
        SCOPED_TRACE(body.name);
        // The handler holds the loop's body by reference. That works because ask waits for the
        // reply within the same round, and the handler is replaced after the loop before anything
        // else is requested.
        server.handle("/UrlBase/dressroom/collection",
            [&](const LoopbackRequest&) { return LoopbackReply::text(body.text); });
        bool failed = false;
        Value page = ask(&KestoVFittingRoomService::getVFittingRoomTopicList, nullptr, &failed);
        if (failed) continue;
        EXPECT_EQ(page["items"].count(), 0u);
        EXPECT_FALSE(page["meta"]["has_next"].boolValue());
        token = LoopbackReply::text(body.text);
        // No flag is passed here, so a call to the failure block would give nil and miss the
        // expected dictionary. An unusable token must therefore arrive through completion, even
        // with null parameters.
        Value upload = ask(&KestoVFittingRoomService::getShareURLWith, nullptr);
        EXPECT_EQ(upload, Value::dictionary({{"uploadstatus", Value("NO")}}));
    }
    // The request list is not cleared between rounds, so this one check covers every body tried
    // above.
    EXPECT_EQ(uploads(), 0u);
    // The body is valid JSON, so it is the status 500 that has to lead to the failure block.
    server.handle("/UrlBase/dressroom/collection",
        [](const LoopbackRequest&) { return LoopbackReply::json(R"({"error":"x"})", 500); });
    bool failed = false;
    ask(&KestoVFittingRoomService::getVFittingRoomTopicList, nullptr, &failed);
    EXPECT_TRUE(failed);
}

TEST_F(KestoVFittingRoomServiceTest, FieldsReadInEveryForm)
{
    // Both wrappers read the same four records, which mix topic and deal fields. The records give
    // numbers, text, booleans, null and absent fields in turn.
    const Value objects = jsonDecode(R"([
        {"id":"12","deal_id":345,"share_lock":1,"today":"1"},
        {"id":"abc","deal_id":"a7","share_lock":true,"today":"true"},
        {"deal_id":null,"share_lock":0,"today":"0"},
        {"id":null,"share_lock":null,"title":"裙"}
    ])");
    const auto topics = KestoVFittingRoomService::wrapperVFittingRoomTopicList(objects);
    const auto deals = KestoVFittingRoomService::wrapperVFittingRoomTopicContentDealList(objects);
    ASSERT_EQ(topics.size(), 4u);
    ASSERT_EQ(deals.size(), 4u);
    // Text digits are converted, so "12" gives 12, while "abc" and an absent id both give 0.
    EXPECT_EQ(topics[0]->topicId, 12);
    EXPECT_EQ(topics[1]->topicId, 0);
    EXPECT_EQ(topics[2]->topicId, 0);
    // Deal ids are kept as text: the number 345 becomes "345", and null becomes no value instead
    // of an empty string.
    EXPECT_EQ(deals[0]->topicDealId, std::optional<std::string>("345"));
    EXPECT_EQ(deals[1]->topicDealId, std::optional<std::string>("a7"));
    EXPECT_FALSE(deals[2]->topicDealId);
    EXPECT_EQ(deals[3]->topicDealName, std::optional<std::string>("裙"));
    // The expected values follow share_lock down the records: 1, true, 0, null.
    const std::vector<bool> locks {true, true, false, false};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(deals[k]->shareLock, locks[k]) << k;
        // The first two records hold true values in both share_lock and today, the last two hold
        // 0, null or nothing, hence k < 2.
        EXPECT_EQ(deals[k]->showRedDot, k < 2) << k;
        EXPECT_EQ(topics[k]->is_today, k < 2) << k;
    }
    // A nil list is accepted and gives an empty result.
    EXPECT_TRUE(KestoVFittingRoomService::wrapperVFittingRoomTopicList(Value()).empty());
}

TEST_F(KestoVFittingRoomServiceTest, SignaturesAreUrlSafeAndPadded)
{
    // A known digest checks the HMAC itself. It happens to contain neither "-" nor "_", so the
    // URL-safe letters are checked separately below.
    EXPECT_EQ(KestoVFittingRoomService::hmacsha1("The quick brown fox jumps over the lazy dog", "key"),
        "3nybhbi3iqa8ino29wqQcBydtNk=");
    for (const std::string text : {"0", "1767225600", "2147483647", "99999999999"}) {
        const std::string sign = KestoVFittingRoomService::hmacsha1(text, "abcdefghijklmn");
        // An SHA-1 digest has 20 bytes: 18 of them make 24 characters, and the last two make three
        // more plus one "=", 28 in all.
        EXPECT_EQ(sign.size(), 28u);
        EXPECT_EQ(sign.back(), '=');
        EXPECT_EQ(sign.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_="),
            std::string::npos);
    }
    // The bits 11111011 11111111 split into 62, 63 and 60, which are "-", "_" and "8" here.
    // Ordinary base64 would give "+/8=", so this input exercises both replaced characters.
    EXPECT_EQ(KestoVFittingRoomService::encodeData(Data {0xfb, 0xff}), "-_8=");
    const std::string stamp = KestoVFittingRoomService::timestampText();
    EXPECT_NE(stamp.front(), '0');
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(KestoVFittingRoomServiceTest, WithoutASigningKeyNothingGoesOut)
{
    ::unsetenv(KestoVFittingRoomService::signingKeyVariable);
    // Starts without a value, so the comparison below also proves that the failure block ran.
    std::optional<std::string> message;
    bool completed = false;
    service->getShareURLWith(
        makeDictionary({{"imageData", Value(dataFromString("JPEGBYTES"))}}),
        [&](const Value&) { completed = true; },
        [&](const QKErrorDescriptionPtr& error) { message = error ? error->errorMessage() : std::nullopt; });
    // There is no wait before these checks: the failure block has to run before getShareURLWith
    // returns.
    EXPECT_FALSE(completed);
    EXPECT_EQ(message, std::optional<std::string>("upload signing key not set (KESTO_FITTING_SIGN_KEY)"));
    // The server's list alone could miss a request that has left but not yet arrived, so the
    // service's own list is checked as well.
    EXPECT_TRUE(service->requestArray().empty()); // no token request is out
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(KestoVFittingRoomServiceTest, UploadOutcomes)
{
    // One round of the table: the two replies to install, how many uploads must reach the storage
    // path, and the whole dictionary that completion must deliver.
    struct Case {
        const char* name;
        LoopbackReply token;
        LoopbackReply stored;
        std::size_t uploads;
        Value result;
    };
    LoopbackReply dropped = LoopbackReply::json("{}");
    dropped.dropConnection = true;
    // The names token and stored in the rows are the fixture's members, copied here while they
    // still hold the defaults. The loop overwrites them later without changing the rows.
    // "uploadstatus" follows the status and not the body: the HTML reply with status 200 is "YES",
    // the 403 is "NO".
    const std::vector<Case> cases = {
        {"empty token", LoopbackReply::json(R"({"token":""})"), stored, 0,
            Value::dictionary({{"uploadstatus", Value("NO")}})},
        {"null token", LoopbackReply::json(R"({"token":null})"), stored, 0,
            Value::dictionary({{"uploadstatus", Value("NO")}})},
        {"stored without address", token, LoopbackReply::json(R"({"hash":"h2"})"), 1,
            Value::dictionary({{"share_url", Value("")}, {"hash", Value("h2")}, {"error", Value("")},
                {"uploadstatus", Value("YES")}})},
        {"refused", token, LoopbackReply::json(R"({"error":"expired token"})", 403), 1,
            Value::dictionary({{"share_url", Value("")}, {"hash", Value("")}, {"error", Value("expired token")},
                {"uploadstatus", Value("NO")}})},
        {"not json", token, LoopbackReply::text("<html>ok</html>"), 1,
            Value::dictionary({{"share_url", Value("")}, {"hash", Value("")}, {"error", Value("")},
                {"uploadstatus", Value("YES")}})},
        {"dropped", token, dropped, 1,
            Value::dictionary({{"share_url", Value("")}, {"hash", Value("")}, {"error", Value("")},
                {"uploadstatus", Value("NO")}})},
        {"stored", token, stored, 1,
            Value::dictionary({{"share_url", Value("http://s/1")}, {"hash", Value("h1")}, {"error", Value("")},
                {"uploadstatus", Value("YES")}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, uploads() would add up the earlier rounds.
        server.clearRequests();
        token = c.token;
        stored = c.stored;
        Value result = ask(&KestoVFittingRoomService::getShareURLWith,
            makeDictionary({{"imageData", Value(dataFromString("JPEGBYTES"))}}));
        // A dropped upload connection also has to come through completion, as the failure block
        // would leave the result nil.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(uploads(), c.uploads);
    }
    // On the wire: the signed token request, then the token and the picture.
    auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    // The last case must be one that uploads, since its token request and its upload are the two
    // requests looked at here. The local name hides the fixture's ask method from this point on.
    const auto& ask = requests[requests.size() - 2];
    const auto stamp = ask.queryValue("timestamp");
    ASSERT_TRUE(stamp);
    // The signature is computed again from the timestamp that was received, so the check does not
    // depend on the clock.
    EXPECT_EQ(ask.queryValue("sign"), KestoVFittingRoomService::hmacsha1(*stamp, "abcdefghijklmn"));
    const auto& upload = requests.back();
    EXPECT_EQ(upload.method, "POST");
    ASSERT_EQ(upload.parts.size(), 2u);
    // The parts may come in either order, so they are told apart by name.
    for (const auto& part : upload.parts)
        EXPECT_EQ(part.data, part.name == "token" ? "t-1" : "JPEGBYTES") << part.name;
}

TEST_F(KestoVFittingRoomServiceTest, TheUploadFinishesAfterTheServiceHasGone)
{
    Value result;
    bool done = false;
    server.handle("/UrlBase/qiniu/uptoken", [this](const LoopbackRequest&) { return token; });
    service->getShareURLWith(
        makeDictionary({{"imageData", Value(dataFromString("P"))}}),
        [&](const Value& reply) {
            result = reply;
            done = true;
        },
        [&](const QKErrorDescriptionPtr&) { done = true; });
    // The token arrives, then the service goes while the upload is out.
    ASSERT_TRUE(waitUntil([&] { return uploads() == 1 || done; }));
    // Gives up the fixture's reference before the second wait. The reset in TearDown then finds a
    // null pointer and does nothing.
    service.reset();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // The failure block also sets done, but it leaves the result nil, so these two checks tell the
    // outcomes apart.
    EXPECT_EQ(result["uploadstatus"], Value("YES"));
    EXPECT_EQ(result["share_url"], Value("http://s/1"));
}

} // namespace
