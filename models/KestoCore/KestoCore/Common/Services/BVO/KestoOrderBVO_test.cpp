/*
 * Tests the order record together with the state table and the payment countdown that work from
 * it. The parser tests share one JSON detail, which is also wrapped in an array to act as a list
 * reply. The state test runs each order state through number, list look, detail status and detail
 * look in that sequence. The countdown tests fix the device zone and replace the clock, so that no
 * real time passes.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderSkuDescBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

Value json(const char* text)
{
    return platform::jsonDecode(text);
}

// Holds a value for each table key, so a field that is not read stands out as nil. orderState is a
// number while the other plain fields are text. skuDesc mixes a full line, a line with a null
// value and a bare 5; two lines are expected from it.
const char* kDetail = R"({"orderId": "20261216001", "createTime": "2026-12-16 10:00:00",
    "cancelTime": "2026-12-16 10:30:00", "orderState": 3, "stateDesc": "卖家已发货", "amount": "990",
    "score": "100", "count": "2", "curPrice": "495", "curScore": "50", "productName": "帆布袋",
    "imagesUrl": "http://x/p.png", "receiverName": "张三", "receiverMobile": "13800000000",
    "receiverAddress": "北京市朝阳区", "postage": "600", "sellerQq": "10000", "expressId": "sf",
    "expressName": "顺丰速运", "expressNo": "SF1001", "productId": "77",
    "skuDesc": [{"name": "颜色", "value": "红"}, {"name": "尺码", "value": null}, 5]})";

} // namespace

TEST(KestoOrderBVO, TheListParserReadsTheTwelveListKeysOnly)
{
    // The reply becomes an array of the full detail and a bare 7, which covers an ordinary element
    // and one that is no object.
    const auto orders
        = KestoOrderBVO::wrapperOrderBVOList(json((std::string("[") + kDetail + ", 7]").c_str()));
    ASSERT_EQ(orders.size(), 2u);
    const auto& order = *orders[0];
    EXPECT_EQ(order.orderId, Value("20261216001"));
    EXPECT_EQ(order.orderState, Value(3));
    EXPECT_EQ(order.curScore, Value("50"));
    EXPECT_EQ(order.imagesUrl, Value("http://x/p.png"));
    // The JSON does hold these nine keys, so nil proves that the list parser passed over them.
    for (const Value* unread :
        {&order.receiverName, &order.receiverMobile, &order.receiverAddress, &order.postage, &order.sellerQq,
            &order.expressId, &order.expressName, &order.expressNo, &order.productId})
        EXPECT_TRUE(unread->isNil());
    EXPECT_TRUE(order.skuDesc.empty());
    // An element that is no object still gives a record, of nils.
    EXPECT_TRUE(orders[1]->orderId.isNil());
    EXPECT_TRUE(KestoOrderBVO::wrapperOrderBVOList(Value()).empty());
}

TEST(KestoOrderBVO, TheDetailParserReadsEveryFieldNullAsAbsent)
{
    const auto order = KestoOrderBVO::wrapperOrderDetail(json(kDetail));
    EXPECT_EQ(order->receiverAddress, Value("北京市朝阳区"));
    EXPECT_EQ(order->postage, Value("600"));
    EXPECT_EQ(order->expressNo, Value("SF1001"));
    EXPECT_EQ(order->productId, Value("77"));
    ASSERT_EQ(order->skuDesc.size(), 2u);
    EXPECT_EQ(order->skuDesc[0]->skuDescName, Value("颜色"));
    EXPECT_EQ(order->skuDesc[0]->skuDescValue, Value("红"));
    // A null value keeps its line and only leaves the value nil; the 5 after it is dropped
    // altogether.
    EXPECT_TRUE(order->skuDesc[1]->skuDescValue.isNil());

    const auto nulls = KestoOrderBVO::wrapperOrderDetail(json(R"({"orderId": null, "postage": null})"));
    EXPECT_TRUE(nulls->orderId.isNil());
    // A JSON null must not stay a null Value: nil and null are distinct, and code that tests
    // isNil() depends on the conversion.
    EXPECT_FALSE(nulls->orderId.isNull());
    EXPECT_TRUE(nulls->postage.isNil());

    struct Case {
        const char* reply;
        std::size_t lines;
    };
    // An empty array, null, a missing key, a text and an array without objects must all end in no
    // lines.
    for (const Case& c : {Case {R"({"skuDesc": []})", 0}, Case {R"({"skuDesc": null})", 0}, Case {"{}", 0},
             Case {R"({"skuDesc": "颜色"})", 0}, Case {R"({"skuDesc": [1, "a"]})", 0}})
        EXPECT_EQ(KestoOrderBVO::wrapperOrderDetail(json(c.reply))->skuDesc.size(), c.lines) << c.reply;
}

// orderState must return as the number 3, not as text, and a line whose value is nil must keep its
// place and name. The default record covers the path where skuDesc is encoded as nil.
TEST(KestoOrderBVO, ArchivesRoundTrip)
{
    const auto order = KestoOrderBVO::wrapperOrderDetail(json(kDetail));
    const auto back = archiveRoundTrip(order);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->orderId, order->orderId);
    EXPECT_EQ(back->orderState, Value(3));
    EXPECT_EQ(back->receiverMobile, Value("13800000000"));
    EXPECT_EQ(back->productId, Value("77"));
    EXPECT_TRUE(back->createTime == order->createTime);
    ASSERT_EQ(back->skuDesc.size(), 2u);
    EXPECT_EQ(back->skuDesc[1]->skuDescName, Value("尺码"));
    const auto empty = archiveRoundTrip(std::make_shared<KestoOrderBVO>());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->orderId.isNil() && empty->skuDesc.empty());
}

// Lists the expected look of both screens for each state in one row, so a change to either switch
// shows up against the other.
TEST(KestoOrderStates, OneTableForBothScreens)
{
    struct Row {
        Value orderState;
        int state;
        std::optional<std::string> listHeading, listAction;
        bool listDelete, listCountdown;
        int detailStatus;
        std::optional<std::string> detailHeading, detailAction;
        bool cancel, detailDelete;
    };
    using S = std::optional<std::string>;
    // The text "1" must act like the number 1. Nil and "abc" both read as 0, which gives a delete
    // button in the list but nothing in the detail. States 4, 6, 9 and -2 keep their number for
    // the list, where they get the empty look, and become 0 for the detail. State 3 has a heading
    // in the detail only.
    const Row rows[] = {
        {Value(1), 1, S("等待买家付款"), S("付款"), false, true, 1, S("等待买家付款"), S("付款"), true,
            false},
        {Value("1"), 1, S("等待买家付款"), S("付款"), false, true, 1, S("等待买家付款"), S("付款"), true,
            false},
        {Value(2), 2, {}, {}, false, false, 2, S("等待卖家发货"), {}, false, false},
        {Value("3"), 3, {}, S("确认收货"), false, false, 3, S("已发货"), S("确认收货"), false, false},
        {Value(5), 5, {}, {}, true, false, 5, S("交易成功"), {}, false, true},
        {Value(7), 7, {}, {}, true, false, 7, S("交易关闭"), {}, false, true},
        {Value(), 0, {}, {}, true, false, 0, {}, {}, false, false},
        {Value("abc"), 0, {}, {}, true, false, 0, {}, {}, false, false},
        {Value(4), 4, {}, {}, false, false, 0, {}, {}, false, false},
        {Value(6), 6, {}, {}, false, false, 0, {}, {}, false, false},
        {Value(9), 9, {}, {}, false, false, 0, {}, {}, false, false},
        {Value(-2), -2, {}, {}, false, false, 0, {}, {}, false, false},
    };
    for (const Row& row : rows) {
        KestoOrderBVO order;
        order.orderState = row.orderState;
        const int state = KestoOrderStateNumber(order);
        EXPECT_EQ(state, row.state) << row.orderState.description();
        const auto list = KestoOrderListRowLookForState(state);
        EXPECT_EQ(list.heading, row.listHeading) << state;
        EXPECT_EQ(list.actionTitle, row.listAction) << state;
        EXPECT_EQ(list.deleteButton, row.listDelete) << state;
        EXPECT_EQ(list.countsDown, row.listCountdown) << state;
        // The detail look takes the mapped status, not the raw state.
        const int status = KestoOrderDetailStatus(state);
        EXPECT_EQ(status, row.detailStatus) << state;
        const auto detail = KestoOrderDetailLookForStatus(status);
        EXPECT_EQ(detail.heading, row.detailHeading) << state;
        EXPECT_EQ(detail.actionTitle, row.detailAction) << state;
        EXPECT_EQ(detail.cancelOnGoods, row.cancel) << state;
        EXPECT_EQ(detail.deleteOnStatus, row.detailDelete) << state;
    }
}

// Cancel times carry no zone and are read in the device zone, so the zone is fixed to make the
// results the same on any machine.
class KestoOrderPayCountdownTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setDeviceTimeZone("Asia/Shanghai"); }
};

TEST_F(KestoOrderPayCountdownTest, TheTextDropsDaysAndCutsFractions)
{
    struct Case {
        double remaining;
        const char* text;
    };
    // Whole days are dropped: 90000 is one day plus 3600 seconds and shows as 1 hour. Fractions
    // are cut, not rounded, so 59.9 shows 59 seconds and 0.5 shows 0, while 0 and -1 give no text.
    // 978307200 is the reference offset, which also gives none.
    for (const Case& c :
        {Case {3725.4, "等待买家付款（1小时2分5秒）"}, Case {59.9, "等待买家付款（0分59秒）"},
            Case {90000, "等待买家付款（1小时0分0秒）"}, Case {86399, "等待买家付款（23小时59分59秒）"},
            Case {0.5, "等待买家付款（0分0秒）"}, Case {978307200, ""}, Case {0, ""}, Case {-1, ""}})
        EXPECT_EQ(KestoOrderPayCountdown::displayText(c.remaining), c.text) << c.remaining;
}

TEST_F(KestoOrderPayCountdownTest, TheRemainingTimeReadsTheCancelTimeOnTheClock)
{
    // 2026-01-01 08:00:00 in Shanghai, 0.4 s before.
    VirtualClockScope clock(virtualClockDefaultStart - 0.4);
    struct Case {
        std::optional<std::string> cancelTime;
        double remaining;
    };
    // The clock stands at 07:59:59.6, so 09:02:05 is 3725.4 seconds ahead and 07:59:00 is 59.6
    // behind. No cancel time gives -1 and an unreadable one gives 0; neither starts a countdown.
    for (const Case& c : {Case {"2026-01-01 09:02:05", 3725.4}, Case {"2026-01-01 07:59:00", -59.6},
             Case {std::nullopt, -1}, Case {"", 0}, Case {"明天", 0}, Case {"2026-01-01T09:02:05", 0}})
        EXPECT_NEAR(KestoOrderPayCountdown::remainingSeconds(c.cancelTime), c.remaining, 1e-6)
            << c.cancelTime.value_or("(none)");
}

TEST_F(KestoOrderPayCountdownTest, TheEndComesOneTickAfterTheTimeRunsOut)
{
    // Declared before the countdown, so the virtual clock is in place when the time is read and is
    // destroyed after it.
    VirtualClockScope clock;
    KestoOrderPayCountdown countdown;
    countdown.startTime = "2026-01-01 08:00:02";
    countdown.timeCalculate();
    countdown.timeDisplay();
    EXPECT_EQ(countdown.displayTime, std::string("等待买家付款（0分2秒）"));
    std::vector<std::string> shown;
    int ended = 0;
    // start() runs this callback once at once and then every second. The callback itself has to
    // call tick(), whose false result marks the end.
    countdown.start([&] {
        if (!countdown.tick()) {
            ++ended;
            return;
        }
        if (!countdown.displayTime->empty()) shown.push_back(*countdown.displayTime);
    });
    // The first entry comes from the immediate call, before the clock moves.
    EXPECT_EQ(shown, std::vector<std::string> {"等待买家付款（0分2秒）"});
    clock.advance(1);
    EXPECT_EQ(shown.back(), "等待买家付款（0分1秒）");
    clock.advance(1); // the time is up: nothing new to show, no end yet
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(ended, 0);
    // This tick finds no time left on entry, so it stops the timer and returns false.
    clock.advance(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(countdown.isRunning());
    // Five more seconds must not report the end again, which shows that the timer is really
    // cancelled.
    clock.advance(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(KestoOrderPayCountdownTest, NoCountdownForAPastOrUnreadableTimeOrTheReferenceOffset)
{
    VirtualClockScope clock;
    // The loosely written 2015 date lies in the past, so the result is the same whether the
    // formatter accepts it or not.
    for (const char* cancel : {"2025-12-31 08:00:00", "2015-3-1 1:2:3", "", "abc"}) {
        KestoOrderPayCountdown countdown;
        countdown.startTime = std::string(cancel);
        countdown.timeCalculate();
        countdown.timeDisplay();
        EXPECT_FALSE(countdown.counting()) << cancel;
        EXPECT_EQ(countdown.displayTime, std::string()) << cancel;
    }
    // The offset is a large positive number, yet it must not count as time left: timeDisplay()
    // resets it to 0 and clears the text.
    KestoOrderPayCountdown reference;
    reference.totalSeconds = KestoOrderPayCountdown::referenceDateOffset;
    reference.timeDisplay();
    EXPECT_EQ(reference.totalSeconds, 0);
    EXPECT_EQ(reference.displayTime, std::string());
}
