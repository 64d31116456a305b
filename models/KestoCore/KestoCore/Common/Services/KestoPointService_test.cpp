/*
 * Checks the points requests from both ends: what each call puts on the wire, and what the
 * converters make of good, refused and malformed replies. The fixture tests run a real service
 * instance against a loopback server; a test registers a reply by path, makes a call through the
 * shared helper, then inspects the result, the stored error or the last recorded request. The
 * converter tests need neither server nor instance and feed parsed literals to the static
 * functions. A registered reply has to be in place before the call that fetches it, and the stored
 * error describes only the latest call.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "framework/Core/QKCoreString.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;
using Method = void (KestoPointService::*)(const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

// Parses a literal so that the static converters can be given a value directly, without a request.
Value json(std::string_view text)
{
    return JSONValue(text);
}

// Gives each test its own service and loopback server, and turns the callback style of the service
// into a plain call that returns its result.
class PointServiceTest : public LoopbackServiceTest {
protected:
    // The base fixture is set up first, so that its server is in place before a service exists
    // that could send to it.
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = KestoPointService::make();
    }
    // Runs in the reverse order of the setup: the test's hold on the service is dropped while the
    // base fixture is still standing.
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    // Runs one service method through a member pointer and waits for its answer. The result is
    // returned and the error goes to the fixture's field, so one helper serves both success and
    // failure tests. Left out, the parameters are a null pointer, which also exercises the methods
    // without any input.
    Value call(Method method, platform::DictionaryPtr params = nullptr)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(params, answer.completion(), answer.failure());
        // A method that runs neither block fails here instead of passing with an empty result.
        EXPECT_TRUE(answer.wait());
        // Holds the service to its promise of exactly one block per request: a completion followed
        // by a failure would count 2.
        EXPECT_EQ(answer.calls(), 1);
        // Overwritten on every call, also with null after a success, so an error from an earlier
        // call can't leak into a later check.
        error = answer.error();
        return answer.result();
    }
    // Needs at least one recorded request, since it takes the back of the list; call a service
    // method first. The request is returned by value, so it stays valid when later requests are
    // recorded.
    LoopbackRequest last() const { return server.requests().back(); }

    std::shared_ptr<KestoPointService> service;
    QKErrorDescriptionPtr error;
};

// Runs one table of calls and compares method, path, query and form body with what the server
// received.
TEST_F(PointServiceTest, EveryOperationOnTheWire)
{
    // The fraction is there on purpose: the stamp is cut to whole seconds, so 1700000000.75 must
    // be sent as 1700000000, while rounding would send 1700000001. The scope has to outlive the
    // calls below, as the stamp is taken while a request is built.
    VirtualClockScope clock(1700000000.75);
    const std::string t = "1700000000";
    struct Case {
        Method method;
        platform::DictionaryPtr params;
        const char* httpMethod;
        const char* path;
        // Compared as a whole, so a parameter too many fails the row just as a missing one does.
        // The same holds for the form.
        LoopbackRequest::Pairs query;
        LoopbackRequest::Pairs form;
    };
    using platform::makeDictionary;
    // Some rows differ only to pin one rule. The auction page is offset / limit + 1 in integer
    // division: 40 / 20 + 1 = 3, and 30 / 20 + 1 = 2. An auction name that has "_" is used as it
    // is, so "pen_3" ignores id 12, while "pen" becomes "pen_12". An exchange without "addr_id"
    // and with an empty "join_id" sends neither, yet a raffle or a bid sends an empty "addr_id".
    // Mall orders read " 20x" as 20.
    const std::vector<Case> cases = {
        {&KestoPointService::getZeroExchangeDeals, makeDictionary({{"limit", "20"}, {"offset", "40"}, {"scoreCash", "2"}}),
            "GET", "/UrlBaseNeedLogin/welfare/all",
            {{"more", "true"}, {"operator", "all"}, {"limit", "20"}, {"offset", "40"}, {"grade", "1"},
                {"virtual", "true"}, {"score_cash", "2"}},
            {}},
        {&KestoPointService::getZeroExchangeDeals, makeDictionary({{"dealStatus", "2"}, {"limit", "20"}, {"offset", "0"}, {"scoreCash", "0"}}),
            "GET", "/UrlBaseNeedLogin/welfare/2",
            {{"more", "true"}, {"operator", "all"}, {"limit", "20"}, {"offset", "0"}, {"grade", "1"},
                {"virtual", "true"}, {"score_cash", "0"}},
            {}},
        {&KestoPointService::getZeroExchangeDealDetail, makeDictionary({{"urlName", "mug-7"}}), "GET",
            "/UrlBaseNeedLogin/welfare/mug-7", {}, {}},
        {&KestoPointService::getRewardDeals, makeDictionary({{"limit", "20"}, {"offset", "20"}}), "GET",
            "/UrlBaseNeedLogin/raffle/all", {{"limit", "20"}, {"offset", "20"}, {"grade", "1"}}, {}},
        {&KestoPointService::getRewardDealDetail, makeDictionary({{"urlName", "r1"}}), "GET",
            "/UrlBaseNeedLogin/raffle/r1", {}, {}},
        {&KestoPointService::getAuctionDeals, makeDictionary({{"limit", "20"}, {"offset", "40"}}), "GET",
            "/UrlBaseNeedLogin/auction",
            {{"start", "0"}, {"rank", "0"}, {"tag", "0"}, {"page", "3"}, {"per_page", "20"}, {"time", t}}, {}},
        {&KestoPointService::getAuctionDeals, makeDictionary({{"limit", "20"}, {"offset", "30"}}), "GET",
            "/UrlBaseNeedLogin/auction",
            {{"start", "0"}, {"rank", "0"}, {"tag", "0"}, {"page", "2"}, {"per_page", "20"}, {"time", t}}, {}},
        {&KestoPointService::getAuctionDealDetail, makeDictionary({{"urlName", "pen_3"}, {"id", "12"}}), "GET",
            "/UrlBaseNeedLogin/auction/pen_3", {{"time", t}}, {}},
        {&KestoPointService::getAuctionDealDetail, makeDictionary({{"urlName", "pen"}, {"id", "12"}}), "GET",
            "/UrlBaseNeedLogin/auction/pen_12", {{"time", t}}, {}},
        {&KestoPointService::getBidersList,
            makeDictionary({{"pageSize", "10"}, {"pageNumber", "1"}, {"dealId", "9"}}), "GET",
            "/UrlBaseNeedLogin/cn/kes_record_deals/auction",
            {{"per_page", "10"}, {"page", "1"}, {"deal_id", "9"}, {"time", t}}, {}},
        {&KestoPointService::startReward, makeDictionary({{"dealId", "5"}}), "POST",
            "/UrlBaseNeedLogin/v2/raffle/exchange", {}, {{"id", "5"}, {"addr_id", ""}}},
        {&KestoPointService::startExchange,
            makeDictionary({{"dealId", "5"}, {"memo", "蓝色"}, {"addr_id", "88"}, {"join_id", "3"}}), "POST",
            "/UrlBaseNeedLogin/v2/welfare/exchange", {},
            {{"id", "5"}, {"memo", "蓝色"}, {"addr_id", "88"}, {"join_id", "3"}}},
        {&KestoPointService::startExchange, makeDictionary({{"dealId", "5"}, {"memo", ""}, {"join_id", ""}}),
            "POST", "/UrlBaseNeedLogin/v2/welfare/exchange", {}, {{"id", "5"}, {"memo", ""}}},
        {&KestoPointService::startAuctionPrice,
            makeDictionary({{"id", "4"}, {"bidPrice", "300"}, {"channel", "demo"}}), "POST",
            "/UrlBaseNeedLogin/v2/auction/chujia", {{"time", t}},
            {{"deal_id", "4"}, {"bid", "300"}, {"channel", "demo"}, {"addr_id", ""}}},
        {&KestoPointService::getScoreCashDealDetail, makeDictionary({{"dealId", "31"}}), "GET",
            "/UrlBase/v3/jifendeal", {{"id", "31"}}, {}},
        {&KestoPointService::getScoreCashDealDetail, makeDictionary({{"dealId", "Z9"}, {"isZId", true}}), "GET",
            "/UrlBase/v3/jifendeal", {{"zid", "Z9"}}, {}},
        {&KestoPointService::getScoreFeedbackOrderList, makeDictionary({{"limit", "20"}, {"offset", "0"}}), "GET",
            "/UrlBaseNeedLogin/trade/list", {{"limit", "20"}, {"offset", "0"}}, {}},
        {&KestoPointService::getNotice, makeDictionary({{"ruletype", "1"}}), "GET", "/UrlBase/kesto/ruledesc.json",
            {{"ruletype", "1"}}, {}},
        {&KestoPointService::getMyPresentList, makeDictionary({{"limit", " 20x"}, {"offset", 40}}), "GET",
            "/UrlBaseNeedLogin/profile/orders/raffle", {{"limit", "20"}, {"offset", "40"}}, {}},
        {&KestoPointService::getExchangeDealList, makeDictionary({{"limit", "20"}, {"offset", "0"}, {"cashOrder", "3"}}),
            "GET", "/UrlBaseNeedLogin/profile/orders/welfare", {{"limit", "20"}, {"offset", "0"}, {"cash_order", "3"}},
            {}},
        {&KestoPointService::getMyPresentAuctinList, makeDictionary({{"limit", "10"}, {"offset", "10"}}), "GET",
            "/UrlBaseNeedLogin/profile/orders/auction", {{"limit", "10"}, {"offset", "10"}}, {}},
    };
    // One reply serves every row. The nonzero "status" matters for the three mall order calls,
    // which would otherwise end in error 401 and fail the error check below.
    server.reply("*", LoopbackReply::json(R"({"status": 1})"));
    // The points mall's own host relies on the login cookie.
    ASSERT_TRUE(platform::CookieStorage::shared().setCookieFromHeader(
        "passport=p-7; Path=/", server.url("/UrlBaseNeedLogin/login")));
    for (const auto& c : cases) {
        call(c.method, c.params);
        EXPECT_FALSE(error) << c.path;
        // Taken right after the call, so it belongs to this row; the copy is then compared field
        // by field.
        const auto request = last();
        EXPECT_EQ(request.method, c.httpMethod) << c.path;
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query) << c.path;
        EXPECT_EQ(request.form, c.form) << c.path;
        // The full prefix is needed, because "/UrlBase" alone would also match the rows of the
        // other host. For those nothing is asserted about cookies.
        if (std::string_view(c.path).starts_with("/UrlBaseNeedLogin"))
            EXPECT_EQ(request.header("Cookie"), "passport=p-7") << c.path;
    }
}

// Feeds names and ids full of URL delimiters through the path and the query, where an unescaped
// character would change the structure of the request.
TEST_F(PointServiceTest, UrlNamesStayOneSegment)
{
    server.reply("*", LoopbackReply::json("{}"));
    // The server shows the path decoded: the whole name arrives, no query entry came of
    // its "?" and its "#" cut nothing off.
    call(&KestoPointService::getZeroExchangeDealDetail, platform::makeDictionary({{"urlName", "a/b?c#d"}}));
    // Left unescaped, the "?" would end the path at "a/b" and start a query.
    EXPECT_EQ(last().path, "/UrlBaseNeedLogin/welfare/a/b?c#d");
    EXPECT_TRUE(last().query.empty());
    call(&KestoPointService::getAuctionDealDetail, platform::makeDictionary({{"urlName", "a/b?c#d"}, {"id", "1"}}));
    // The name has no "_", so the id is joined to it with one: the suffix "_1" must come after the
    // escaped name, still inside the same segment.
    EXPECT_EQ(last().path, "/UrlBaseNeedLogin/auction/a/b?c#d_1");
    // Stops the test before the index below if the query is empty. The time stamp is the only
    // entry expected, so a second one would have come from the name.
    ASSERT_EQ(last().query.size(), 1u);
    EXPECT_EQ(last().query[0].first, "time");
    call(&KestoPointService::getScoreCashDealDetail, platform::makeDictionary({{"dealId", "1&zid=2"}}));
    // Unescaped, the "&" would split the value into two entries, id=1 and zid=2, and the second
    // would ask for another product.
    EXPECT_EQ(last().query, (LoopbackRequest::Pairs {{"id", "1&zid=2"}}));
}

// Follows replies through the whole path from server to result, including bodies that have the
// wrong shape but still count as answers.
TEST_F(PointServiceTest, Answers)
{
    // The second element is no object. It keeps its place as an empty record with id 0, so list
    // positions still match the reply.
    server.reply("/UrlBaseNeedLogin/welfare/all", LoopbackReply::json(R"([{"id": 1, "title": "杯子"}, "x"])"));
    Value result = call(&KestoPointService::getZeroExchangeDeals);
    ASSERT_EQ(result["items"].count(), 2u);
    EXPECT_EQ(result["items"].array()->objectAtIndex(0).objectAs<KestoPointDetailExchangeDealVo>()->title, "杯子");
    EXPECT_EQ(result["items"].array()->objectAtIndex(1).objectAs<KestoPointDetailExchangeDealVo>()->dealId, 0);

    server.reply("/UrlBaseNeedLogin/raffle/r", LoopbackReply::json(R"({"id": 3, "status": 2})"));
    result = call(&KestoPointService::getRewardDealDetail, platform::makeDictionary({{"urlName", "r"}}));
    // Raffle details are marked with page type 1, score-and-cash details further down with 2.
    EXPECT_EQ(result["pageType"], Value(1));
    EXPECT_EQ(result["deal"].objectAs<KestoPointDetailRewardDealVo>()->rewardStatus, 2);

    // The reply's "stock_sku" comes back beside the record as "skuInfo". The next reply lacks it,
    // and the entry must then be nil, not an empty dictionary.
    server.reply("/UrlBase/v3/jifendeal", LoopbackReply::json(R"({"id": 3, "stock_sku": {"a": {}}})"));
    result = call(&KestoPointService::getScoreCashDealDetail, platform::makeDictionary({{"dealId", "3"}}));
    EXPECT_EQ(result["pageType"], Value(2));
    EXPECT_TRUE(result["skuInfo"].isDictionary());
    server.reply("/UrlBase/v3/jifendeal", LoopbackReply::json(R"({"id": 3})"));
    result = call(&KestoPointService::getScoreCashDealDetail, platform::makeDictionary({{"dealId", "3"}}));
    EXPECT_TRUE(result["skuInfo"].isNil());

    // A body that is not JSON: an empty record, sold out.
    server.reply("/UrlBaseNeedLogin/welfare/x", LoopbackReply::json("<html>"));
    result = call(&KestoPointService::getZeroExchangeDealDetail, platform::makeDictionary({{"urlName", "x"}}));
    ASSERT_TRUE(result["deal"].objectAs<KestoPointDetailExchangeDealVo>());
    // With no "sku" to show that something is in stock, the record is marked sold out.
    EXPECT_EQ(result["deal"].objectAs<KestoPointDetailExchangeDealVo>()->oos, 1);
    EXPECT_FALSE(result["deal"].objectAs<KestoPointDetailExchangeDealVo>()->title);
    server.reply("/UrlBaseNeedLogin/welfare/all", LoopbackReply::json("<html>"));
    // An unreadable list body gives an empty array through the completion block, not a failure.
    EXPECT_EQ(call(&KestoPointService::getZeroExchangeDeals)["items"].count(), 0u);

    // The bid rows sit under "item", in the singular. The numeric price must become text, the null
    // grade must stay unset, and the total, sent as the text "4", must become a number.
    server.reply("/UrlBaseNeedLogin/cn/kes_record_deals/auction",
        LoopbackReply::json(R"({"item": [{"user_name": "王", "consume_jifen": 120, "user_grade": null}], "total": "4"})"));
    result = call(&KestoPointService::getBidersList);
    ASSERT_EQ(result["items"].count(), 1u);
    auto bid = result["items"].array()->firstObject().objectAs<KestoPointDetailAuctionerListItem>();
    EXPECT_EQ(bid->price, "120");
    EXPECT_FALSE(bid->grade);
    EXPECT_EQ(result["total"], Value(4));

    // The rules text: an array's first object, {} for an empty array, an object itself.
    for (const auto& [body, rule] : std::vector<std::pair<const char*, Value>> {
             {R"([{"rule": "a"}, {"rule": "b"}])", Value("a")}, {"[]", Value()}, {R"({"rule": "c"})", Value("c")}}) {
        server.reply("/UrlBase/kesto/ruledesc.json", LoopbackReply::json(body));
        result = call(&KestoPointService::getNotice);
        // Holds for the empty array too: the caller gets a dictionary without a "rule", so it can
        // look keys up without checking the kind first.
        EXPECT_TRUE(result.isDictionary()) << body;
        EXPECT_EQ(result["rule"], rule) << body;
    }
}

// Separates three outcomes: a refusal delivered as a result, a mall order reply turned into an
// error by its "status", and an HTTP error whose code is passed on.
TEST_F(PointServiceTest, RefusalsAndFailures)
{
    // A refused raffle is an answer.
    server.reply("/UrlBaseNeedLogin/v2/raffle/exchange", LoopbackReply::json(R"({"status": 5, "message": "不足"})"));
    Value result = call(&KestoPointService::startReward);
    EXPECT_FALSE(error);
    EXPECT_EQ(result["status"], Value(5));

    // Mall orders: "status" 0 or none is a 401 at HTTP 200.
    for (const char* body : {R"({"status": 0, "orders": []})", R"({"orders": []})", "<html>"}) {
        server.reply("/UrlBaseNeedLogin/profile/orders/raffle", LoopbackReply::json(body));
        result = call(&KestoPointService::getMyPresentList);
        // Must be fatal, since the next line dereferences the error. The unreadable body counts as
        // one without a "status" and so ends in 401 as well.
        ASSERT_TRUE(error) << body;
        EXPECT_EQ(error->errorCode(), 401) << body;
    }
    // A good "status" without "orders" is a success with no records, which a caller can tell from
    // the 401 cases above by the missing error.
    server.reply("/UrlBaseNeedLogin/profile/orders/raffle", LoopbackReply::json(R"({"status": 1})"));
    result = call(&KestoPointService::getMyPresentList);
    EXPECT_FALSE(error);
    EXPECT_EQ(result["items"].count(), 0u);

    server.reply("/UrlBaseNeedLogin/raffle/all", LoopbackReply::json(R"({"error": 1})", 503));
    call(&KestoPointService::getRewardDeals);
    ASSERT_TRUE(error);
    // The error code is the HTTP status, not the "error": 1 in the body.
    EXPECT_EQ(error->errorCode(), 503);
}

// Covers the conversions between kinds in one record: numbers sent as text, text sent as numbers,
// fractions, null and flags in several spellings.
TEST(PointConverters, DealFields)
{
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    // The values are given in the less usual kinds where that matters: "12" must be read as 12,
    // 500.9 cut to 500, the number 7 turned into the text "7", and the flags "YES" and 0 into true
    // and false.
    KestoPointService::convertToScoreCashDeal(json(R"({"id": "12", "required_jifen": 500.9, "url_name": 7,
        "title": null, "price": "1990", "cur_price": 990, "begun_at": "2026-12-01 10:00:00", "join_count": "3",
        "total_count": 10, "required_user_rank": 3, "deal_type": 1, "status": "2", "no_addr": "YES",
        "must_memo": 0, "memo": "写颜色", "desc": "<p>好</p>", "seller_info": {"seller_id": 77},
        "max_buy_limit": "2", "post": {"post_type": 1}, "zid": "Z1", "image_url": {"small": "s.png"}})"),
        *deal);
    EXPECT_EQ(deal->dealId, 12);
    EXPECT_EQ(deal->needScore, 500);
    EXPECT_EQ(deal->urlName, "7");
    // Null leaves the title unset; it must not turn into empty text or the word "null".
    EXPECT_FALSE(deal->title);
    EXPECT_EQ(deal->price, 1990);
    EXPECT_EQ(deal->currentPrice, 990);
    EXPECT_EQ(deal->joinCount, 3);
    EXPECT_EQ(deal->grade, 3);
    EXPECT_EQ(deal->exchangeStatus, 2);
    EXPECT_TRUE(deal->noAddr);
    EXPECT_FALSE(deal->mustMemo);
    EXPECT_EQ(deal->memoPlaceholder, "写颜色");
    // Kept as the value that was sent, so a number stays a number; most other fields here are
    // converted to a fixed type.
    EXPECT_EQ(deal->sellerId, Value(77));
    EXPECT_EQ(deal->maxLimit, 2);
    EXPECT_EQ(deal->zId, "Z1");
    ASSERT_TRUE(deal->postInfo);
    EXPECT_EQ(deal->smallImgUrl, "s.png");
    ASSERT_TRUE(deal->dealImgUrls);
    EXPECT_EQ(deal->dealImgUrls->count(), 0u); // "image_url" without "big"
}

// Pins the two rules that depend on nested data: when an offer counts as sold out, and when it has
// a picture list.
TEST(PointConverters, SoldOutMarkAndPictures)
{
    struct Case {
        const char* deal;
        int oos;
        int pictures; // -1: no list
    };
    // An offer is in stock only if "sku" holds a list with at least one item not marked "oos"; an
    // item without the mark, as in the last row, is enough. An absent, empty or malformed list
    // means sold out. The picture list exists once the deal's own "image_url" is an object, and is
    // empty when "big" is null. An "image_url" inside "sku", as in the fourth row, doesn't count.
    const std::vector<Case> cases = {
        {"{}", 1, -1},
        {R"({"sku": {"items": []}})", 1, -1},
        {R"({"sku": {"items": [{"oos": true}, {"oos": 1}]}})", 1, -1},
        {R"({"sku": {"items": [{"oos": true}, {"oos": false}], "image_url": {}}})", 0, -1},
        {R"({"sku": {"items": "x"}, "image_url": {"big": "b.png"}})", 1, 1},
        {R"({"sku": "x", "image_url": "x.png"})", 1, -1},
        {R"({"sku": {"items": [{}]}, "image_url": {"big": null}})", 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh record per row, because the converters leave fields alone when a value has the
        // wrong kind, and old contents would then show through.
        KestoPointDetailExchangeDealVo deal;
        KestoPointService::convertToExchangeDeal(json(c.deal), deal);
        EXPECT_EQ(deal.oos, c.oos) << c.deal;
        // Maps a null list to -1, which keeps it apart from an existing list with no pictures, 0.
        EXPECT_EQ(deal.dealImgUrls ? static_cast<int>(deal.dealImgUrls->count()) : -1, c.pictures) << c.deal;
    }
}

// An auction comes either wrapped, with the offer under "deal" and the bid state beside it, or
// flat, with everything at the top level. The two forms read some fields differently.
TEST(PointConverters, AuctionForms)
{
    // In the wrapped form "auction_end_time" wins over "ended_at", so the end is "a" and not "e".
    // The pictures come from the nested "image" object, and the "x" under "image_url" is passed
    // over. The outer "status" fills both status fields.
    KestoPointDetailAuctionVo wrapped;
    KestoPointService::convertToAuctionDeal(json(R"({"status": 2, "sku": {"items": []},
        "last_bider": {"user_id": 42, "consume_jifen": 300, "create_time": "t"},
        "deal": {"id": 8, "ended_at": "e", "auction_end_time": "a", "join_count": 2, "min_added_jifen": 10,
        "max_consume_jifen": 300, "image_url": {"big": "x"}, "image": {"image": {"small": {"url": "s"}, "big": {"url": "b"}}}}})"),
        wrapped);
    EXPECT_EQ(wrapped.dealId, 8);
    EXPECT_EQ(wrapped.endTime, "a");
    EXPECT_EQ(wrapped.status, 2);
    EXPECT_EQ(wrapped.exchangeStatus, 2);
    EXPECT_EQ(wrapped.minAddedScore, 10);
    EXPECT_EQ(wrapped.maxConsumeScore, 300);
    EXPECT_EQ(wrapped.smallImgUrl, "s");
    EXPECT_EQ(wrapped.bigImgUrl, "b");
    // The last bidder is kept because the reply has one and "join_count" is 2. The numeric user id
    // and score must arrive as text.
    ASSERT_TRUE(wrapped.lastBider);
    EXPECT_EQ(wrapped.lastBider->userId, "42");
    EXPECT_EQ(wrapped.lastBider->consumeScore, "300");
    EXPECT_TRUE(wrapped.dealProperty);

    // Three ways to end up without a last bidder: nobody has joined, the entry is null, or the
    // form is flat, where the entry is ignored even with a "join_count" of 3.
    for (const char* text : {R"({"deal": {"join_count": 0}, "last_bider": {"user_id": 1}})",
             R"({"deal": {"join_count": 3}, "last_bider": null})",
             R"({"join_count": 3, "last_bider": {"user_id": 1}, "ended_at": "e"})"}) {
        KestoPointDetailAuctionVo auction;
        KestoPointService::convertToAuctionDeal(json(text), auction);
        EXPECT_FALSE(auction.lastBider) << text;
    }
    // A null "deal" counts as the flat form, and there the end time comes from "ended_at" even
    // though "auction_end_time" is present.
    KestoPointDetailAuctionVo flat;
    KestoPointService::convertToAuctionDeal(json(R"({"ended_at": "e", "auction_end_time": "a", "deal": null})"), flat);
    EXPECT_EQ(flat.endTime, "e");
    // A "deal" of another kind is not taken for the flat form: the outer id 4 is ignored and the
    // record keeps its id of 0.
    KestoPointDetailAuctionVo notAnObject;
    KestoPointService::convertToAuctionDeal(json(R"({"deal": "x", "id": 4})"), notAnObject);
    EXPECT_EQ(notAnObject.dealId, 0);

    // Wrapped and flat entries may be mixed in one list, and the form is decided per entry. The
    // bare 3 still yields a record, hence a count of 3.
    auto list = KestoPointService::convertToAuctionDealList(json(R"({"deals": [{"deal": {"id": 1}}, {"id": 2}, 3]})"));
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(list->objectAtIndex(1).objectAs<KestoPointDetailAuctionVo>()->dealId, 2);
}

// Converts one reply with both order converters, since they share the outer layout but don't read
// the price from the same key.
TEST(PointConverters, MallOrders)
{
    // "count" is the figure the reply states, 7, and not the number of orders listed, 3. It is
    // copied into the records, including the one for an order with hardly any fields.
    const Value reply = json(R"({"status": 1, "count": 7, "orders": [
        {"id": 3, "no": "N3", "score": "200", "oversold": "true", "addr": {"consignee_name": "李"},
         "deal": {"title": "壶", "list_price": 990, "price": 500, "image_url": {"normal": "n"}},
         "topics": {"create_url": "c"}},
        {"memo": null}, "x"]})");
    auto present = KestoPointService::convertJsonToPresent(reply, 0);
    ASSERT_EQ(present->count(), 3u);
    auto first = present->objectAtIndex(0).objectAs<KestoRewardOrderVo>();
    EXPECT_EQ(first->count, 7);
    EXPECT_EQ(first->orderId, 3);
    EXPECT_EQ(first->score, 200);
    EXPECT_TRUE(first->oversold);
    EXPECT_EQ(first->consignee_name, "李");
    // Raffle and exchange orders show "list_price", 990, while the auction record below takes
    // "price", 500. Both are numbers in the reply and text in the record.
    EXPECT_EQ(first->price, "990");
    EXPECT_EQ(first->image_normal, "n");
    EXPECT_EQ(first->create_url, "c");
    auto second = present->objectAtIndex(1).objectAs<KestoRewardOrderVo>();
    EXPECT_EQ(second->orderId, 0);
    EXPECT_FALSE(second->memo);
    EXPECT_EQ(second->count, 7);
    auto auction = KestoPointService::convertJsonToAuction(reply, 0);
    EXPECT_EQ(auction->objectAtIndex(0).objectAs<KestoAuctionOrderVo>()->price, "500");
    // An object in place of the "orders" array gives an empty array, not a null pointer, so the
    // count can be read directly.
    EXPECT_EQ(KestoPointService::convertJsonToPresent(json(R"({"orders": {}})"), 0)->count(), 0u);
}

// Runs the converters over shared sets of malformed replies and field values, to show that a wrong
// kind is skipped and not acted on.
TEST(PointConverters, WrongKindsGiveEmptyRecords)
{
    for (const auto& body : badreplies::bodies()) {
        const Value reply = json(body.text);
        // The results are ignored here. What counts is that the converters get through each body;
        // the body's name is printed on failure.
        EXPECT_NO_FATAL_FAILURE({
            KestoPointService::convertToExchangeDealList(reply);
            KestoPointService::convertToRewardDealList(reply);
            KestoPointService::convertToAuctionDealList(reply);
            KestoPointService::convertToAuctionBidersList(reply);
            KestoPointService::convertToScoreFeedbackOrderList(reply);
            KestoPointService::convertJsonToPresent(reply, 0);
        }) << body.name;
    }
    // Here the outer object is well formed and only the part expected to be a list is empty or of
    // another kind.
    EXPECT_EQ(KestoPointService::convertToExchangeDealList(json(R"({"items": []})"))->count(), 0u);
    EXPECT_EQ(KestoPointService::convertToAuctionDealList(json(R"({"deals": {}})"))->count(), 0u);
    EXPECT_EQ(KestoPointService::convertToAuctionBidersList(json(R"({"item": "x"})"))->count(), 0u);
    EXPECT_EQ(KestoPointService::convertToScoreFeedbackOrderList(json(R"({"trades": 1})"))->count(), 0u);
    // Each pass gives all of these keys the same value, so keys that normally hold objects, such
    // as "sku" and "image_url", get plain values as well.
    const std::vector<std::string_view> keys = {"id", "required_jifen", "url_name", "title", "description",
        "price", "begun_at", "ended_at", "join_count", "total_count", "required_user_rank", "deal_type",
        "cur_price", "sku", "image_url", "status", "users", "desc", "seller_info", "post", "zid"};
    for (const auto& field : badreplies::fieldValues()) {
        const Value deal = json(badreplies::objectWithEveryKey(keys, field.text));
        // Created inside the loop, so that a value from one pass can't hide a field left unset in
        // the next.
        KestoPointDetailExchangeDealVo exchange;
        KestoPointService::convertToScoreCashDeal(deal, exchange);
        KestoPointDetailRewardDealVo reward;
        KestoPointService::convertToRewardDeal(deal, reward);
        // Comparing as a string view compares the characters, whatever text type the name has.
        // Only three of the value kinds have a definite expectation; for the others it is enough
        // that the conversion returns.
        if (std::string_view(field.name) == "null") {
            EXPECT_FALSE(exchange.title);
            EXPECT_FALSE(reward.winners);
            EXPECT_EQ(exchange.dealId, 0);
        }
        // Text "12" must become the id 12, and on the next line the number 12 must become the
        // title "12".
        if (std::string_view(field.name) == "number as text") EXPECT_EQ(exchange.dealId, 12);
        if (std::string_view(field.name) == "text as number") EXPECT_EQ(exchange.title, "12");
    }
}

} // namespace
