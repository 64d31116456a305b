/*
 * Drives the payment service against a loopback HTTP server and checks what it sends, which
 * records it builds and which replies end in the failure block. A service test scripts a reply for
 * a path and goes through run(), which starts the call, waits until a block has fired and hands
 * back what arrived as an Outcome. A scripted reply stays in force for its path until the test
 * sets another, so one reply can answer several calls. The last test needs no server: it feeds
 * decoded JSON straight to the create converter.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoPaymentService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentPayFinishBVO.h"
#include "platform/foundation/Json.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// Adds to the loopback server a payment service and a way to make its block-based calls read like
// plain function calls. GoogleTest builds a new fixture for each test, so no service instance is
// shared between tests.
class KestoPaymentServiceTest : public LoopbackServiceTest {
protected:
    // Two flags instead of one, so a test can tell a completion with a nil answer from a failure.
    // The answer and the error keep their defaults unless the matching block ran.
    struct Outcome {
        bool completed = false;
        bool failed = false;
        Value answer;
        QKErrorDescriptionPtr error;
    };
    using Call = void (KestoPaymentService::*)(
        const DictionaryPtr&, KestoPaymentService::Completion, KestoPaymentService::Failure);
    // Takes a member pointer because the seven operations share one signature; that lets the
    // tables below list operations as data.
    Outcome run(Call call, DictionaryPtr params)
    {
        // Both blocks write into this local by reference, so the wait has to come before the
        // return.
        Outcome outcome;
        (service.get()->*call)(
            params,
            [&](const Value& v) {
                outcome.completed = true;
                outcome.answer = v;
            },
            [&](const QKErrorDescriptionPtr& e) {
                outcome.failed = true;
                outcome.error = e;
            });
        // Either flag ends the wait, so an unexpected failure shows up in the caller's checks and
        // not as a wait for a completion that never comes.
        waitUntil([&] { return outcome.completed || outcome.failed; });
        return outcome;
    }
    std::shared_ptr<KestoPaymentService> service = KestoPaymentService::make();
};

TEST_F(KestoPaymentServiceTest, SevenOperationsOnTheWire)
{
    // The first path segment belongs to the loopback host address; what follows it is the path the
    // service itself adds.
    const struct {
        Call call;
        const char* method;
        const char* path;
    } cases[] = {
        {&KestoPaymentService::createOrder, "POST", "/OrderServiceHost/orders/credits/create"},
        {&KestoPaymentService::pay, "POST", "/OrderServiceHost/orders/credits/pay"},
        {&KestoPaymentService::getOrderList, "GET", "/OrderServiceHost/orders/credits/query"},
        {&KestoPaymentService::getOrderDetail, "GET", "/OrderServiceHost/orders/credits/detail"},
        {&KestoPaymentService::cancelOrder, "POST", "/OrderServiceHost/orders/credits/cancel"},
        {&KestoPaymentService::deleteOrder, "POST", "/OrderServiceHost/orders/credits/delete"},
        {&KestoPaymentService::confirmOrder, "POST", "/OrderServiceHost/orders/credits/confirm"},
    };
    for (const auto& c : cases) {
        // Requests of the previous case are dropped first, so the count of 1 below speaks for this
        // case alone.
        server.clearRequests();
        server.reply(c.path, LoopbackReply::json(R"({"ret": 0})"));
        // The order id holds "&" and a space, so it comes back whole only if the service escapes
        // it, in the form body as well as in the query.
        run(c.call, makeDictionary({{"order_id", Value("A&1 2")}, {"user_id", Value("8801")}}));
        // Has to stop the test when nothing was sent, since back() on an empty list is undefined.
        ASSERT_EQ(server.requests().size(), 1u) << c.path;
        const auto& sent = server.requests().back();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.path, c.path);
        // POST operations carry their parameters in the form, GET operations in the query. The
        // comparison is with the whole set of pairs, so an added or a dropped parameter fails too.
        const auto& pairs = std::string(c.method) == "POST" ? sent.form : sent.query;
        EXPECT_EQ(pairs, (LoopbackRequest::Pairs {{"order_id", "A&1 2"}, {"user_id", "8801"}})) << c.path;
    }
}

TEST_F(KestoPaymentServiceTest, CreateAndPayReadTheirRecords)
{
    server.reply(
        "/OrderServiceHost/orders/credits/create", LoopbackReply::json(R"({"ret": 0, "data": "N100"})"));
    auto created = run(&KestoPaymentService::createOrder, makeDictionary());
    ASSERT_TRUE(created.completed);
    auto order = created.answer["orderFinishBVO"].objectAs<KestoPaymentCreateOrderFinishBVO>();
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->successful);
    EXPECT_EQ(order->orderNo, std::optional<std::string>("N100"));

    // The pay method follows the channel: only "weixin" reads the chat-app record.
    const char* payReply = R"({"successful": true, "payment_info": {"prepayid": "pp", "out_trade_no": "T"}})";
    server.reply("/OrderServiceHost/orders/credits/pay", LoopbackReply::json(payReply));
    // The same reply answers all three channels, so a difference between the records can only come
    // from the channel sent. "bank" covers a channel with no name of its own in the mapping: it
    // must give the same record as "alipay".
    for (const char* channel : {"weixin", "alipay", "bank"}) {
        auto paid = run(&KestoPaymentService::pay, makeDictionary({{"pay_channel", Value(channel)}}));
        auto record = paid.answer["payFinishBVO"].objectAs<KestoPaymentPayFinishBVO>();
        ASSERT_TRUE(record) << channel;
        EXPECT_EQ(record->weixinBVO != nullptr, std::string(channel) == "weixin") << channel;
        EXPECT_EQ(record->alixPayBVO != nullptr, std::string(channel) != "weixin") << channel;
    }

    // A create answered by a page that is no JSON is a refusal with the standard message.
    server.reply("/OrderServiceHost/orders/credits/create", LoopbackReply::text("<html>busy</html>"));
    // The unusable body still ends in the completion: for a create, the refusal travels inside the
    // record and the failure block stays silent.
    auto broken = run(&KestoPaymentService::createOrder, makeDictionary());
    ASSERT_TRUE(broken.completed);
    order = broken.answer["orderFinishBVO"].objectAs<KestoPaymentCreateOrderFinishBVO>();
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->successful);
    EXPECT_EQ(order->errorMessage, std::optional<std::string>("服务器错误"));
}

TEST_F(KestoPaymentServiceTest, RefusedOrBrokenRepliesFail)
{
    // A row's code is what the error must report. The text "7" has to read as 7, and the last row
    // must fail with 500 although its body says "ret" 0, so the HTTP status outranks the body.
    const struct {
        const char* name;
        Call call;
        const char* path;
        LoopbackReply reply;
        bool fails;
        int code;
    } cases[] = {
        {"cancel refused", &KestoPaymentService::cancelOrder, "/OrderServiceHost/orders/credits/cancel",
            LoopbackReply::json(R"({"ret": 1, "msg": "不能取消"})"), true, 1},
        {"cancel refused as text", &KestoPaymentService::cancelOrder,
            "/OrderServiceHost/orders/credits/cancel", LoopbackReply::json(R"({"ret": "7", "msg": "x"})"),
            true, 7},
        {"confirm answered by a page", &KestoPaymentService::confirmOrder,
            "/OrderServiceHost/orders/credits/confirm", LoopbackReply::text("<html>oops</html>"), true, 200},
        {"delete done", &KestoPaymentService::deleteOrder, "/OrderServiceHost/orders/credits/delete",
            LoopbackReply::json(R"({"ret": 0, "msg": "ok"})"), false, 0},
        {"list no JSON", &KestoPaymentService::getOrderList, "/OrderServiceHost/orders/credits/query",
            LoopbackReply::text("not json"), true, 200},
        {"list refused", &KestoPaymentService::getOrderList, "/OrderServiceHost/orders/credits/query",
            LoopbackReply::json(R"({"ret": 3, "msg": "请登录"})"), true, 3},
        {"list without ret", &KestoPaymentService::getOrderList, "/OrderServiceHost/orders/credits/query",
            LoopbackReply::json(R"({"data": [{"orderId": "1"}]})"), false, 0},
        {"server error", &KestoPaymentService::cancelOrder, "/OrderServiceHost/orders/credits/cancel",
            LoopbackReply::json(R"({"ret": 0})", 500), true, 500},
    };
    for (const auto& c : cases) {
        // Several rows share a path, so the reply is replaced before each run.
        server.reply(c.path, c.reply);
        auto outcome = run(c.call, makeDictionary());
        EXPECT_EQ(outcome.failed, c.fails) << c.name;
        // Code 200 marks the rows where the HTTP exchange went well but the body was no JSON. For
        // those only the presence of an error record is checked, not its code.
        if (c.fails && c.code != 200) {
            ASSERT_TRUE(outcome.error) << c.name;
            EXPECT_EQ(outcome.error->errorCode(), c.code) << c.name;
        }
        if (c.fails && c.code == 200) {
            EXPECT_TRUE(outcome.error) << c.name;
        }
    }
}

TEST_F(KestoPaymentServiceTest, DetailWithoutAnOrderCompletesWithNothing)
{
    // No order in the reply is not a failure here. Null, missing, a number, an empty object and
    // even plain text complete with nil, while the list operation fails on a body that is no JSON.
    for (const char* body : {R"({"ret": 0, "data": null})", R"({"ret": 0})", R"({"ret": 0, "data": 5})",
             R"({"ret": 0, "data": {}})", "plain text"}) {
        server.reply("/OrderServiceHost/orders/credits/detail", LoopbackReply::text(body));
        auto outcome = run(&KestoPaymentService::getOrderDetail, makeDictionary());
        EXPECT_TRUE(outcome.completed) << body;
        EXPECT_TRUE(outcome.answer.isNil()) << body;
    }
    // This reply has no "ret" at all and its order must still be read.
    server.reply(
        "/OrderServiceHost/orders/credits/detail", LoopbackReply::json(R"({"data": {"orderId": "9"}})"));
    auto outcome = run(&KestoPaymentService::getOrderDetail, makeDictionary());
    auto order = outcome.answer["items"].objectAs<KestoOrderBVO>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->orderId, Value("9"));
}

TEST_F(KestoPaymentServiceTest, TheListHandsOnOrderRecords)
{
    server.reply("/OrderServiceHost/orders/credits/query",
        LoopbackReply::json(R"({"ret": 0, "pageCount": "3", "data": [{"orderId": "1", "receiverName": "x"},
            {"orderId": "2", "orderState": 5}]})"));
    auto outcome = run(&KestoPaymentService::getOrderList, makeDictionary());
    ASSERT_TRUE(outcome.completed);
    // The page count is handed on as the text it came as, not turned into a number.
    EXPECT_EQ(outcome.answer["pageCount"], Value("3"));
    const Value items = outcome.answer["items"];
    ASSERT_EQ(items.count(), 2u);
    auto first = items[0].objectAs<KestoOrderBVO>();
    auto second = items[1].objectAs<KestoOrderBVO>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->orderId, Value("1"));
    // The reply does carry "receiverName": "x", yet the list record is expected to leave that
    // field nil.
    EXPECT_TRUE(first->receiverName.isNil());
    EXPECT_EQ(second->orderState, Value(5));
    // Without "data" the items count as 0 and the page count stays nil, so a caller can tell "no
    // page count" from a count of zero.
    server.reply("/OrderServiceHost/orders/credits/query", LoopbackReply::json(R"({"ret": 0})"));
    outcome = run(&KestoPaymentService::getOrderList, makeDictionary());
    EXPECT_EQ(outcome.answer["items"].count(), 0u);
    EXPECT_TRUE(outcome.answer["pageCount"].isNil());
}

TEST(KestoPaymentCreateOrderFinishBVO, ConvertsTheCreateReply)
{
    // "ret" may be text or number and reads the same; a numeric "data" of 123 becomes the order
    // number "123". A refusal without a message gets the standard one, and a null "ret" leaves no
    // error code.
    const struct {
        const char* json;
        bool successful;
        const char* orderNo;
        const char* code;
        const char* message;
    } cases[] = {
        {R"({"ret": "0", "data": "N1"})", true, "N1", nullptr, nullptr},
        {R"({"ret": 0, "data": "N2"})", true, "N2", nullptr, nullptr},
        {R"({"ret": 0, "data": 123})", true, "123", nullptr, nullptr},
        {R"({"ret": "1", "msg": "库存不足"})", false, nullptr, "1", "库存不足"},
        {R"({"ret": 2})", false, nullptr, "2", "服务器错误"},
        {R"({"ret": null, "msg": null})", false, nullptr, nullptr, "服务器错误"},
        {"[]", false, nullptr, nullptr, "服务器错误"},
    };
    // nullptr in the table means "absent". It needs this detour because building a std::string
    // from a null pointer is undefined.
    const auto opt = [](const char* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
    for (const auto& c : cases) {
        auto bvo = KestoPaymentCreateOrderFinishBVO::convertCreateOrderFinishBVOWith(jsonDecode(c.json));
        EXPECT_EQ(bvo->successful, c.successful) << c.json;
        EXPECT_EQ(bvo->orderNo, opt(c.orderNo)) << c.json;
        EXPECT_EQ(bvo->errorCode, opt(c.code)) << c.json;
        EXPECT_EQ(bvo->errorMessage, opt(c.message)) << c.json;
    }
}

} // namespace
