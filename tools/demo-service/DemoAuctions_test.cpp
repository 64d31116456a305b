// The demo's auctions on the virtual clock: a rival raises now and then and moves a close
// end, the demo user's bids are checked, bid lists are paged newest first.
#include "tools/demo-service/DemoAuctions.h"

#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

// The first auction is seeded with bids from 850 to 880, the last by the demo user; the second has
// status 3 and so starts out ended.
constexpr const char* kCatalogue = R"({"deals": [
  {"deal": {"id": 2001, "url_name": "auction-1", "min_added_jifen": 10, "max_consume_jifen": 880, "join_count": 4},
   "status": 2, "last_bider": {"user_id": 10001}},
  {"deal": {"id": 2007, "url_name": "auction-7", "min_added_jifen": 10, "max_consume_jifen": 300, "join_count": 2},
   "status": 3}]})";

double endOf(const Value& detail)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss")
        .dateFromString(detail["deal"]["auction_end_time"].stringValue())
        ->timeIntervalSince1970;
}

TEST(DemoAuctions, ARivalRaisesBidsAreCheckedListsArePaged)
{
    // Must be in place before the first request, which fixes the auction's dates. The seconds
    // named below count from that request.
    VirtualClockScope clock;
    DemoAuctions auctions;
    auctions.setCatalogue(kCatalogue);
    Value first = platform::jsonDecode(auctions.detail("auction-1_2001"));
    EXPECT_EQ(first["status"].intValue(), 2);
    EXPECT_EQ(first["deal"]["join_count"].intValue(), 4);
    EXPECT_EQ(first["last_bider"]["user_id"].stringValue(), "10001");
    const double end = endOf(first);
    EXPECT_GT(end, clock.now() + 60);

    // Long enough for one 40-second interval but not two, so exactly one raise of 10 is added to
    // 880.
    clock.advance(45);
    Value later = platform::jsonDecode(auctions.detail("auction-1"));
    EXPECT_EQ(later["deal"]["join_count"].intValue(), 5) << "the rival bid";
    EXPECT_EQ(later["deal"]["max_consume_jifen"].intValue(), 890);
    EXPECT_NE(later["last_bider"]["user_id"].stringValue(), "10001");

    const auto param = [](std::map<std::string, std::string> values) {
        // Captures the map by value, because the returned function outlives this call. Absent keys
        // read as empty text.
        return [values](const std::string& key) {
            auto it = values.find(key);
            return it == values.end() ? std::string() : it->second;
        };
    };
    EXPECT_EQ(
        platform::jsonDecode(auctions.bid(param({{"deal_id", "2001"}, {"bid", "895"}})))["status"].intValue(),
        13);
    // Passes the minimum raise, so it is the limit of 5000 points that refuses it.
    EXPECT_EQ(platform::jsonDecode(auctions.bid(param({{"deal_id", "2001"}, {"bid", "99999"}})))["status"]
                  .intValue(),
        5);
    EXPECT_EQ(
        platform::jsonDecode(auctions.bid(param({{"deal_id", "2001"}, {"bid", "900"}})))["status"].intValue(),
        1);
    const Value page
        = platform::jsonDecode(auctions.bids(param({{"deal_id", "2001"}, {"page", "1"}, {"per_page", "2"}})));
    // Four seeded bids, one by the rival and one by the user.
    EXPECT_EQ(page["total"].intValue(), 6);
    ASSERT_EQ(page["item"].array()->count(), 2u);
    EXPECT_EQ(page["item"].array()->objectAtIndex(0)["consume_jifen"].intValue(), 900) << "newest first";

    // Near the end a raise moves it by two minutes.
    clock.advance(endOf(platform::jsonDecode(auctions.detail("auction-1"))) - clock.now() - 30);
    // This request itself replays raises at 85, 125, 165 and 205 seconds. The one at 125 leaves
    // 115 seconds, so the end has already moved from 240 to 360 here.
    const double before = endOf(platform::jsonDecode(auctions.detail("auction-1")));
    // Brings the rival's sixth and last raise, at 245 seconds. That is 115 before the end, which
    // moves to 480: exactly two minutes more.
    clock.advance(41);
    const Value moved = platform::jsonDecode(auctions.detail("auction-1"));
    EXPECT_GE(endOf(moved), before + 120) << "extended";
    EXPECT_EQ(moved["status"].intValue(), 2);

    // The one that is over stays over and refuses bids.
    EXPECT_EQ(platform::jsonDecode(auctions.detail("auction-7"))["status"].intValue(), 3);
    // 400 would be a high enough offer over 300, so the refusal comes from the end alone.
    EXPECT_EQ(
        platform::jsonDecode(auctions.bid(param({{"deal_id", "2007"}, {"bid", "400"}})))["status"].intValue(),
        12);
    EXPECT_EQ(platform::jsonDecode(auctions.detail("nothing"))["status"].intValue(), 0);
}

} // namespace
