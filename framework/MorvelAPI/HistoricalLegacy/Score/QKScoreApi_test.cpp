// The framework points client against the loopback server: every flag's address,
// parameters and gating, the escaping of the caller's values, the PUT body, the sign-on
// wrapping, the result shapes by flag, and bad replies.
#include "framework/MorvelAPI/HistoricalLegacy/Score/QKScoreApi.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKPointRuleVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreExchangeRecordVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKVoucherVo.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// Each finish method stores one pair of a short tag and the value it was given, in order of
// arrival, and each network error adds one to the counter. The list size plus the counter
// therefore grows by one per answer, the sum sendOne waits on. A finish method added to the
// delegate needs an override here too: the inherited empty body would swallow the answer and
// sendOne would see none.
class Recorder : public QKScoreApiDelegate {
public:
    // The tags are this test's own words, not the service's; ResultShapesByFlag compares them with
    // its method column to prove that a flag reached the right finish method.
    std::vector<std::pair<std::string, Value>> heard;
    int errors = 0;
    void getScoreOfUserFinish(const Value& v) override { heard.emplace_back("user", v); }
    void addUserScoreFinish(const Value& v) override { heard.emplace_back("add", v); }
    void spendScoreFinish(const Value& v) override { heard.emplace_back("rules", v); }
    void billScoreFinish(const Value& v) override { heard.emplace_back("bill", v); }
    void scoreVoucherRedeemFinish(const Value& v) override { heard.emplace_back("redeem", v); }
    void scoreVoucherAllFinish(const Value& v) override { heard.emplace_back("vouchers", v); }
    void scoreExchangeRecordFinish(const Value& v) override { heard.emplace_back("exchanges", v); }
    void scoreExchangeRecordDetailFinish(const Value& v) override { heard.emplace_back("exchange", v); }
    void awardExchangeRecordAddReceiverInfoFinish(const Value& v) override
    {
        heard.emplace_back("receiver", v);
    }
    void AwardExchangeRecordFinish(const Value& v) override { heard.emplace_back("prizes", v); }
    void AwardExchangeRecordDetailFinish(const Value& v) override { heard.emplace_back("prize", v); }
    void inviteAwardFinish(const Value& v) override { heard.emplace_back("invite", v); }
    void scoreTaskTodayFinish(const Value& v) override { heard.emplace_back("today", v); }
    void getScoreHistoryFinish(const Value& v) override { heard.emplace_back("history", v); }
    void getScoreAccountFinish(const Value& v) override { heard.emplace_back("accounts", v); }
    // Only the number of failures is kept; the dictionary with the failed request is ignored.
    void didNetworkError(const DictionaryPtr&) override { ++errors; }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

class ScoreApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before make(), which takes its base address from the framework's
        // host. Tests that never call setBaseUrl count on that address leading to the loopback
        // server.
        LoopbackServiceTest::SetUp();
        api = QKScoreApi::make();
        api->setDelegate(recorder);
    }
    // Sends one request and waits for its answer (a finish method or the error).
    LoopbackRequest sendOne(const std::function<void()>& call)
    {
        // Taken before the call, so that answers to earlier requests can't end the wait: with four
        // finishes and no error so far, the wait ends at a sum of five.
        const std::size_t before = recorder->heard.size() + recorder->errors;
        // Forgetting the earlier requests makes the last one below belong to this call.
        server.clearRequests();
        call();
        // An EXPECT, because the fatal ASSERT forms only compile in functions returning void and
        // this one returns the request.
        EXPECT_TRUE(waitUntil([&] { return recorder->heard.size() + recorder->errors > before; }));
        // When nothing reached the server, an empty request is returned, since back() on an empty
        // list is undefined; the caller's comparisons then fail in the ordinary way.
        return server.requests().empty() ? LoopbackRequest {} : server.requests().back();
    }
    std::shared_ptr<QKScoreApi> api;
    // GoogleTest builds a new fixture object for each test, so the list starts empty and errors
    // starts at 0, which the exact count at the end of ResultShapesByFlag needs.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST(ScoreShortDate, CalendarDateInTheDevicesZone)
{
    // Fixes the zone so that the result doesn't depend on the machine's own setting.
    setDeviceTimeZone("Asia/Shanghai");
    // 1767225600 is midnight UTC on 1 January 2026, thus 08:00 in Shanghai. Taking off 8 hours
    // gives local midnight, and one more second gives 23:59:59 on the day before.
    EXPECT_EQ(ScoreShortDateString(Date {1767225600}), "2026-01-01");
    EXPECT_EQ(ScoreShortDateString(Date {1767225600 - 8 * 3600 - 1}), "2025-12-31");
}

TEST_F(ScoreApiTest, AddressesAndParametersByFlag)
{
    // A prefix unlike that of the framework host tells the two kinds of request apart: those that
    // follow the base address arrive under /Other, those tied to the framework host under
    // /WirelessBaseUrl.
    api->setBaseUrl(server.url("/Other"));
    const auto p = [](std::initializer_list<Dictionary::Entry> entries) { return makeDictionary(entries); };
    // A row holds a call and the path and query the server should see once it has decoded them.
    // The name only labels a failure.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string path;
        Pairs query;
    };
    // The lambdas capture by reference and run in the loop below, within the lifetime of p and the
    // fixture. Building the table sends nothing.
    const std::vector<Case> cases {
        {"user",
            [&] {
                // Unescaped, this value would split into user_id=7 and a second parameter x=1; the
                // expected query has a single pair.
                api->getScoreOfUser(p({{"userId", Value("7&x=1")}}));
            },
            "/Other/integral/user", {{"user_id", "7&x=1"}}},
        {"add",
            [&] {
                // Key 5 passes the gate and isn't part of the address. The other entries change
                // names on the way: appId becomes id, fdid becomes idfa, partner becomes trackid,
                // and "plarform" is the spelling the client reads. Values not given are still
                // sent, as empty parameters.
                api->addUserScore(p({{"pointKey", Value(5)}, {"appId", Value("a")}, {"userId", Value("7")},
                    {"fdid", Value("F")}, {"plarform", Value("iphone")}, {"partner", Value("t")}}));
            },
            "/Other/recommendv2/downloadApp",
            {{"id", "a"}, {"user_id", "7"}, {"deviceid", ""}, {"mac", ""}, {"idfa", "F"}, {"openudid", ""},
                {"platform", "iphone"}, {"product", ""}, {"cityid", ""}, {"osversion", ""},
                {"trackid", "t"}}},
        {"rules",
            [&] {
                // An empty version is left out of the query altogether, unlike the empty
                // parameters of addUserScore.
                api->spendScore(p({{"product", Value("kesto")}, {"version", Value("")}}));
            },
            "/Other/integral/rule", {{"product", "kesto"}}},
        {"rules with version",
            [&] {
                api->spendScore(p({{"product", Value("kesto")}, {"version", Value("3.6")}}));
            },
            "/Other/integral/rule", {{"product", "kesto"}, {"version", "3.6"}}},
        {"bill",
            [&] {
                // Without a queryType the request asks for all, and the paging and date parameters
                // are absent rather than empty.
                api->billScore(p({{"userId", Value("7")}}));
            },
            "/Other/integral/bill", {{"user_id", "7"}, {"query_type", "all"}}},
        {"bill paged",
            [&] {
                // queryType 2 is sent as the word add. The two dates lie 86400 seconds apart and
                // so fall on successive days.
                api->billScore(p({{"userId", Value("7")}, {"queryType", Value(2)}, {"pageNum", Value("2")},
                    {"pageSize", Value("15")}, {"startTime", Value(Date {1767225600})},
                    {"endTime", Value(Date {1767312000})}}));
            },
            "/Other/integral/bill",
            {{"user_id", "7"}, {"query_type", "add"}, {"page", "2"}, {"per_page", "15"},
                {"start_time", "2026-01-01"}, {"end_time", "2026-01-02"}}},
        {"redeem",
            [&] {
                api->voucherRedeem(p({{"userId", Value("7")}, {"id", Value(3)}, {"num", Value(1)},
                    {"mobile", Value("138 0000&a")}}));
            },
            "/Other/voucher/redeem", {{"user_id", "7"}, {"id", "3"}, {"num", "1"}, {"mobile", "138 0000&a"}}},
        {"vouchers", [&] { api->voucherAll(nullptr); }, "/Other/voucher/all", {}},
        {"exchanges",
            [&] {
                api->scoreExchangeRecord(p({{"userId", Value("7")}}));
            },
            "/Other/integral/api/pointmall/PointMallExchangeRecord/", {{"format", "json"}, {"user_id", "7"}}},
        {"exchanges next",
            [&] {
                // The given address brings its own query, so neither format nor user_id is added:
                // the offset and user_id expected here both come from nextUrl.
                api->scoreExchangeRecord(p({{"nextUrl", Value("/integral/api/next/?offset=20&user_id=7")}}));
            },
            "/Other/integral/api/next/", {{"offset", "20"}, {"user_id", "7"}}},
        {"exchange",
            [&] {
                // The server reports a decoded path, which is why the slashes of the id show here;
                // the escaped form is checked on the request's own address after the loop.
                api->scoreExchangeRecordDetail(p({{"recordId", Value("9/../1")}, {"userId", Value("7")}}));
            },
            "/Other/integral/api/pointmall/PointMallExchangeRecord/9/../1/",
            {{"format", "json"}, {"user_id", "7"}}},
        {"prizes",
            [&] {
                api->AwardExchangeRecord(p({{"userId", Value("7")}}));
            },
            "/Other/integral/api/lottery/LotteryWinRecord/", {{"format", "json"}, {"user_id", "7"}}},
        {"prize",
            [&] {
                api->AwardExchangeRecordDetail(p({{"recordId", Value(12)}, {"userId", Value("7")}}));
            },
            "/Other/integral/api/lottery/LotteryWinRecord/12/", {{"format", "json"}, {"user_id", "7"}}},
        {"invite",
            [&] {
                // Arrives under /WirelessBaseUrl although the base address was changed above.
                api->inviteAward(p({{"format", Value("json")}, {"inviterId", Value("1&2")}}));
            },
            "/WirelessBaseUrl/integral/invite_award",
            {{"format", "json"}, {"platform", ""}, {"product", ""}, {"cityid", ""}, {"trackid", ""},
                {"inviter_uid", "1&2"}, {"invitee_uid", ""}, {"device_id", ""}}},
        {"today",
            [&] {
                api->scoreTaskToday(p({{"userId", Value("7")}}));
            },
            "/Other/integral/today", {{"user_id", "7"}}},
        {"history",
            [&] {
                api->getScoreHistory(
                    p({{"pageNum", Value("1")}, {"pageSize", Value("15")}, {"type", Value("0")}}));
            },
            "/WirelessBaseUrl/mobile_api/v3/score_histories",
            {{"page", "1"}, {"per_page", "15"}, {"type", "0"}}},
        {"accounts",
            [&] {
                // An empty ssoUrl counts as none given, so the request goes straight to the points
                // account and not through the jump page.
                api->getScoreAccount(p({{"pageNum", Value("1")}, {"ssoUrl", Value("")}}));
            },
            "/WirelessBaseUrl/mobile_api/v3/score_accounts", {{"page", "1"}, {"per_page", ""}, {"type", ""}}},
    };
    // One JSON object answers every path, so each row gets its finish call and the wait in sendOne
    // can end.
    server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    for (const Case& c : cases) {
        const auto sent = sendOne(c.call);
        EXPECT_EQ(sent.path, c.path) << c.name;
        // Both sides are ordered lists of pairs, so the order of the parameters and the presence
        // of empty ones are compared too.
        EXPECT_EQ(sent.query, c.query) << c.name;
        EXPECT_EQ(sent.method, "GET") << c.name;
    }
    // The record id stays one path segment.
    api->scoreExchangeRecordDetail(makeDictionary({{"recordId", Value("9/../1?x")}}));
    // The call isn't awaited, so its request is still in the array and its undecoded address can
    // be read.
    ASSERT_EQ(api->requestArray().size(), 1u);
    // In "9/../1?x" each slash becomes %2F and the question mark %3F, so the id can neither climb
    // to another path nor start the query early.
    EXPECT_NE(api->requestArray().front()->url().find("/PointMallExchangeRecord/9%2F..%2F1%3Fx/?format=json"),
        std::string::npos)
        << api->requestArray().front()->url();
    // The loop below takes an empty array as proof that nothing was sent, so this pending request
    // has to go first.
    api->removeAllRequestFromArray();
    // Gated: no request for these keys.
    for (int key : {1, 4, 20, 0}) {
        // The keys lie just outside the accepted 2, 3 and 5 to 19, at both ends and in the gap at
        // 4.
        api->addUserScore(makeDictionary({{"pointKey", Value(key)}}));
        EXPECT_TRUE(api->requestArray().empty()) << key;
    }
}

TEST_F(ScoreApiTest, TheReceiverUpdateAndTheSignOnJump)
{
    server.handle("/*",
        [](const LoopbackRequest&) { return LoopbackReply::json(R"({"id": 12, "receiver_info": null})"); });
    auto sent = sendOne([&] {
        // recordId and userId must not turn up in the body; only the receiver's fields go into
        // receiver_info.
        api->awardExchangeRecordAddReceiverInfo(makeDictionary({{"recordId", Value("12")},
            {"userId", Value("7")}, {"mobile", Value("138")}, {"receiver_name", Value("小折")}}));
    });
    EXPECT_EQ(sent.method, "PUT");
    EXPECT_EQ(sent.header("Content-Type"), std::optional<std::string>("application/json"));
    // Comparing decoded values leaves the order of keys and the spacing of the body free.
    EXPECT_EQ(jsonDecode(sent.body),
        jsonDecode(R"({"receiver_info": {"mobile": "138", "receiver_name": "小折"}})"));
    sent = sendOne([&] {
        // With enable given, the body holds that entry alone, without a receiver_info.
        api->awardExchangeRecordAddReceiverInfo(
            makeDictionary({{"recordId", Value("12")}, {"enable", Value(true)}}));
    });
    EXPECT_EQ(jsonDecode(sent.body), jsonDecode(R"({"enable": true})"));
    // The last answer is the one to the enable request. Its numeric id 12 becomes the text "12",
    // and the null receiver_info leaves the receiver's name without a value.
    auto detail = recorder->heard.back().second["items"].objectAs<QKScoreExchangeRecordVo>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->recordId, std::optional<std::string>("12"));
    EXPECT_FALSE(detail->receiver_name);

    const std::string jump = server.url("/UrlSSO/m/login");
    const std::string url
        = QKScoreApi::scoreAccountUrl(makeDictionary({{"pageNum", Value("1")}, {"ssoUrl", Value(jump)}}));
    EXPECT_TRUE(url.starts_with(jump + "?return_to=")) << url;
    // The inner address has parameters of its own; an unescaped "&per_page" would end return_to
    // early and become a parameter of the jump page.
    EXPECT_EQ(url.find("&per_page"), std::string::npos) << "the inner address stays one value: " << url;
}

TEST_F(ScoreApiTest, ResultShapesByFlag)
{
    // The reply is raw text, so a row can also serve something that isn't JSON. Calls given
    // nullptr show that a request goes out without parameters.
    struct Case {
        const char* reply;
        std::function<void()> call;
        const char* method;
        std::function<void(const Value&)> check;
    };
    const std::vector<Case> cases {
        {R"([{"id": 1, "user_id": 7, "score": 5, "title": "签到", "key": null}, 3])",
            [&] { api->spendScore(nullptr); }, "rules",
            [](const Value& r) {
                // The reply lists a dictionary and the bare number 3; the number is skipped,
                // leaving one record.
                ASSERT_EQ(r["items"].array()->count(), 1u);
                auto rule = r["items"].array()->objectAtIndex(0).objectAs<QKScoreConsume>();
                EXPECT_EQ(rule->title, std::optional<std::string>("签到"));
                EXPECT_FALSE(rule->todayTaskKey);
                EXPECT_EQ(rule->score.intValue(), 5);
            }},
        {R"({"score_histories": {"a": 1}, "status": 1})", [&] { api->billScore(nullptr); }, "bill",
            [](const Value& r) {
                // A dictionary where a list is expected gives an empty list, while status still
                // passes through and the missing total stays nil.
                EXPECT_EQ(r["items"].array()->count(), 0u);
                EXPECT_EQ(r["status"].intValue(), 1);
                EXPECT_TRUE(r["total_score_histories"].isNil());
            }},
        {R"({"data": {"code": "X1"}, "status": 1})", [&] { api->voucherRedeem(nullptr); }, "redeem",
            [](const Value& r) {
                EXPECT_EQ(r["code"].stringValue(), "X1");
                EXPECT_TRUE(r["endTime"].isNil());
            }},
        {R"([{"id": 4, "title": "满减券", "point_count": 100}])", [&] { api->voucherAll(nullptr); },
            "vouchers",
            [](const Value& r) {
                auto voucher = r["items"].array()->objectAtIndex(0).objectAs<QKVoucherVo>();
                ASSERT_TRUE(voucher);
                EXPECT_EQ(voucher->vid.intValue(), 4);
                EXPECT_EQ(voucher->point_count.intValue(), 100);
            }},
        {R"({"objects": [{"id": 3, "consumer_points": 20, "name": null, "use_status": "1"}], "meta": {"next": null}})",
            [&] { api->scoreExchangeRecord(nullptr); }, "exchanges",
            [](const Value& r) {
                auto record = r["items"].array()->objectAtIndex(0).objectAs<QKScoreExchangeRecordVo>();
                EXPECT_EQ(record->recordId, std::optional<std::string>("3"));
                EXPECT_EQ(record->consumer_points, std::optional<std::string>("20"));
                EXPECT_FALSE(record->name);
                // The conversion runs both ways in this record: the numbers 3 and 20 become text,
                // the text "1" becomes a number.
                EXPECT_EQ(record->use_status, 1);
                EXPECT_TRUE(r["meta"].isDictionary());
            }},
        {R"({"objects": {"id": 3}})", [&] { api->AwardExchangeRecord(nullptr); }, "prizes",
            [](const Value& r) { EXPECT_EQ(r["items"].array()->count(), 0u); }},
        {"{}", [&] { api->scoreExchangeRecordDetail(nullptr); }, "exchange",
            [](const Value& r) { EXPECT_EQ(r, Value(makeDictionary())); }},
        {R"({"id": 5, "receiver_info": {"receiver_name": "小折", "mobile": "138"}, "mobile": "139"})",
            [&] { api->AwardExchangeRecordDetail(nullptr); }, "prize",
            [](const Value& r) {
                auto record = r["items"].objectAs<QKScoreExchangeRecordVo>();
                EXPECT_EQ(record->receiver_name, std::optional<std::string>("小折"));
                // Both levels of the reply have a mobile: the one inside receiver_info goes to
                // receiver_mobile, the outer one to mobile.
                EXPECT_EQ(record->receiver_mobile, std::optional<std::string>("138"));
                EXPECT_EQ(record->mobile, std::optional<std::string>("139"));
            }},
        {"not json", [&] { api->getScoreOfUser(nullptr); }, "user",
            [](const Value& r) { EXPECT_EQ(r, Value(makeDictionary())); }},
        {R"({"total": 9})",
            [&] {
                // Key 2 is needed to get past the gate; without a request there would be no answer
                // to wait for.
                api->addUserScore(makeDictionary({{"pointKey", Value(2)}}));
            },
            "add",
            [](const Value& r) {
                EXPECT_EQ(r["result"]["total"].intValue(), 9);
                EXPECT_EQ(r["params"]["pointKey"].intValue(), 2);
            }},
        {R"({"score_histories": [{"id": 2, "create_time": "2026-01-01"}], "has_next": true, "score": 30})",
            [&] { api->getScoreHistory(nullptr); }, "history",
            [](const Value& r) {
                EXPECT_EQ(r["items"].array()->count(), 1u);
                EXPECT_TRUE(r["hasNext"].boolValue());
            }},
        {R"({"score": 30, "expiring_time": null, "score_accounts": [{"score": 5, "expire_time": "2026-03-01"}]})",
            [&] { api->getScoreAccount(nullptr); }, "accounts",
            [](const Value& r) {
                // A null time gives empty text in both the short and the whole form.
                EXPECT_EQ(r["expiringTime"].stringValue(), "");
                EXPECT_EQ(r["expiringWholeInfo"].stringValue(), "");
                EXPECT_EQ(r["items"].array()->objectAtIndex(0).objectAs<QKScoreConsume>()->expireDate,
                    std::optional<std::string>("2026-03-01"));
            }},
    };
    for (const Case& c : cases) {
        // Replaces the handler for each row; the body is copied into the lambda, which thus owns
        // its text.
        server.handle("/*",
            [body = std::string(c.reply)](const LoopbackRequest&) { return LoopbackReply::text(body); });
        sendOne(c.call);
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(recorder->heard.empty()) << c.reply;
        EXPECT_EQ(recorder->heard.back().first, c.method) << c.reply;
        c.check(recorder->heard.back().second);
    }
    // A 500 reaches only didNetworkError.
    server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{}", 500); });
    const auto heard = recorder->heard.size();
    sendOne([&] { api->voucherAll(nullptr); });
    // Exactly 1 also proves that no row above ended in an error, because the counter has run since
    // the start of the test.
    EXPECT_EQ(recorder->errors, 1);
    EXPECT_EQ(recorder->heard.size(), heard);
    EXPECT_TRUE(api->requestArray().empty());
}

TEST(PointRuleVo, ArchivedAndCopied)
{
    auto rule = std::make_shared<QKPointRuleVo>();
    rule->pointRuleId = Value(3);
    rule->pointRuleScore = Value("20");
    rule->pointRuleDescription = "每日签到";
    rule->pointRuleKey = "checkin";
    rule->title = "签到";
    auto back = archiveRoundTrip(rule);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pointRuleId.intValue(), 3);
    EXPECT_EQ(back->pointRuleScore.stringValue(), "20");
    EXPECT_EQ(back->pointRuleDescription, rule->pointRuleDescription);
    EXPECT_EQ(back->pointRuleKey, rule->pointRuleKey);
    EXPECT_EQ(back->title, rule->title);
    auto copy = rule->copy();
    // Changing the copy must leave the original's title alone, as the two records share no text.
    copy->title = "改了";
    EXPECT_EQ(rule->title, std::optional<std::string>("签到"));
    EXPECT_EQ(copy->pointRuleKey, rule->pointRuleKey);
}

} // namespace
