// The demo's seeded exchange orders on the virtual clock: the older orders read the same
// times however late in the run a user first looks; the unpaid ones count from that look.
#include "tools/demo-service/DemoExchangeOrders.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

// The user's seeded orders by number: state, create and cancel time.
std::map<std::string, std::tuple<int, std::string, std::string>> seeded(
    DemoExchangeOrders& orders, const std::string& user)
{
    const Value list = platform::jsonDecode(orders.answer(
        "/orders/credits/query",
        [&](const std::string& key) -> std::string {
            if (key == "user_id") return user;
            if (key == "per_page") return "20";
            return key == "page" ? "1" : "";
        },
        "http://127.0.0.1"))["data"];
    std::map<std::string, std::tuple<int, std::string, std::string>> byId;
    for (std::size_t i = 0; i < list.count(); ++i)
        byId[list[i]["orderId"].stringValue()] = {list[i]["orderState"].intValue(),
            list[i]["createTime"].stringValue(), list[i]["cancelTime"].stringValue()};
    return byId;
}

} // namespace

TEST(DemoExchangeOrders, OlderOrdersKeepTheirTimesUnpaidOnesCountFromTheFirstLook)
{
    // 2026-01-01 10:00 in Shanghai, the run command's start.
    VirtualClockScope clock(1767225600 + 2 * 3600);
    DemoExchangeOrders orders;
    const auto early = seeded(orders, "u1");
    clock.advance(137.4);
    const auto late = seeded(orders, "u2");
    ASSERT_EQ(early.size(), 8u);
    ASSERT_EQ(late.size(), early.size());
    const platform::DateFormatter text("yyyy-MM-dd HH:mm:ss");
    int unpaid = 0;
    for (const auto& [id, first] : early) {
        SCOPED_TRACE(id);
        const auto& [state, created, cancel] = first;
        const auto& [lateState, lateCreated, lateCancel] = late.at(id);
        EXPECT_EQ(lateState, state);
        if (state != 1) {
            EXPECT_EQ(lateCreated, created) << "the same time whenever the user looks";
            // Yesterday evening or earlier, in any zone.
            EXPECT_LT(created, text.stringFromDate(platform::Date(clock.now() - 2 * 3600)));
            continue;
        }
        ++unpaid;
        // Minutes ahead of the look, and that much later for the later look.
        const double left = text.dateFromString(cancel)->timeIntervalSince1970 - (clock.now() - 137.4);
        EXPECT_GT(left, 60);
        EXPECT_LT(left, 15 * 60);
        EXPECT_EQ(text.dateFromString(lateCancel)->timeIntervalSince1970
                - text.dateFromString(cancel)->timeIntervalSince1970,
            137);
    }
    EXPECT_EQ(unpaid, 2);
}
