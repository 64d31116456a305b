/*
 * Runs the auctions without a timer or thread: time passes only when a request comes in. Each
 * request locks the mutex, finds the key's position in the catalogue, creates that auction on
 * first use and replays the rival raises that fell due since, before it reads or changes anything.
 * The catalogue stays as text and is decoded when needed, while the changing state lives in a map
 * keyed by position. The private helpers take no lock themselves, so they must be called with the
 * mutex held.
 */
#include "tools/demo-service/DemoAuctions.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

constexpr double kRivalEvery = 40; // seconds between a rival's raises
constexpr int kRivalRaises = 6; // then the rival gives up, so the demo user can win
// Both the threshold and the amount: a bid with less than this left adds the whole of it, so 30
// seconds left become 150.
constexpr double kExtension = 120;
// Picked by index modulo 5 in two places, so the length of this list and those divisors must
// change together.
const char* const kRivals[] = {"积分达人", "小鹿", "晴天", "阿木", "橙子"};

std::string timeText(double at)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date(at));
}

double now()
{
    return platform::Date::now().timeIntervalSince1970;
}

} // namespace

// Replaces the text alone; auctions already created keep their state under their old position.
void DemoAuctions::setCatalogue(std::string json)
{
    std::lock_guard lock(mutex_);
    catalogue_ = std::move(json);
}

int DemoAuctions::catalogueIndex(const std::string& key) const
{
    const Value json = platform::jsonDecode(catalogue_);
    const platform::Array* deals = json["deals"].array();
    if (!deals) return -1;
    // Drops an id suffix: "auction-1_2001" is looked up as "auction-1". A key without an
    // underscore stays whole, so a bare "2001" matches by id.
    const std::string name = key.substr(0, key.find('_'));
    for (std::size_t i = 0; i < deals->count(); ++i) {
        const Value deal = deals->objectAtIndex(i)["deal"];
        if (deal["url_name"].optionalString() == name || deal["id"].description() == name)
            return static_cast<int>(i);
    }
    return -1;
}

DemoAuctions::Auction& DemoAuctions::auctionFor(int index, double at)
{
    // Dates are fixed on the first request and kept, otherwise the end would move on with each
    // call.
    auto found = auctions_.find(index);
    if (found != auctions_.end()) return found->second;
    const Value json = platform::jsonDecode(catalogue_);
    const Value entry = json["deals"].array()->objectAtIndex(static_cast<std::size_t>(index));
    const Value deal = entry["deal"];
    Auction auction;
    auction.index = index;
    // At least 1, so that every raise lifts the price.
    auction.step = std::max(1, deal["min_added_jifen"].intValue());
    auction.begin = at - 3600;
    // The first ends within minutes, the others a little later each; one is over.
    auction.end = entry["status"].intValue() == 3 ? at - 600 : at + 240 + index * 180;
    // Counts from the first request, so the first rival raise is due 40 seconds later.
    auction.lastRival = at;
    const int joined = std::clamp(deal["join_count"].intValue(), 0, 40);
    const int top = std::max(deal["max_consume_jifen"].intValue(), deal["required_jifen"].intValue());
    for (int i = 0; i < joined; ++i) {
        Bid bid;
        const bool last = i == joined - 1;
        const Value lastBider = entry["last_bider"];
        bid.userId = last && lastBider.isDictionary() ? lastBider["user_id"].description()
                                                      : std::to_string(20000 + i);
        bid.user = bid.userId == demoUserId ? "小折" : kRivals[i % 5];
        // Builds a past that climbs to the catalogue's price: 4 bids, step 10 and top 880 give
        // 850, 860, 870, 880, placed 240, 180, 120 and 60 seconds ago. The list stays ordered by
        // time and points, which lets the other methods take back() as the highest bid.
        bid.points = top - (joined - 1 - i) * auction.step;
        bid.at = at - 60.0 * (joined - i);
        auction.bids.push_back(bid);
    }
    return auctions_.emplace(index, std::move(auction)).first->second;
}

void DemoAuctions::rivalMoves(Auction& auction, double at)
{
    // Catches up on all raises due: 100 seconds after the last one, bids are added at 40 and 80.
    // Testing the end against the present keeps a finished auction finished; a late replay near
    // the end could otherwise extend and reopen it.
    while (auction.rivalBids < kRivalRaises && auction.end > at && at - auction.lastRival >= kRivalEvery) {
        const double when = auction.lastRival + kRivalEvery;
        if (when >= auction.end) break;
        const int top = auction.bids.empty() ? 0 : auction.bids.back().points;
        auction.bids.push_back(Bid {kRivals[auction.rivalBids % 5],
            "3000" + std::to_string(auction.rivalBids), top + auction.step, when});
        ++auction.rivalBids;
        auction.lastRival = when;
        if (auction.end - when < kExtension) auction.end += kExtension;
    }
}

std::string DemoAuctions::detail(const std::string& key)
{
    std::lock_guard lock(mutex_);
    const int index = catalogueIndex(key);
    if (index < 0) return R"({"status": 0})";
    const double at = now();
    Auction& auction = auctionFor(index, at);
    rivalMoves(auction, at);
    Value entry
        = platform::jsonDecode(catalogue_)["deals"].array()->objectAtIndex(static_cast<std::size_t>(index));
    Value deal = entry["deal"];
    // Only entry is encoded below, so these edits count on deal sharing its dictionary with entry.
    deal.dictionaryPtr()->setObject("begun_at", Value(timeText(auction.begin)));
    deal.dictionaryPtr()->setObject("auction_end_time", Value(timeText(auction.end)));
    deal.dictionaryPtr()->setObject("join_count", Value(static_cast<int>(auction.bids.size())));
    if (!auction.bids.empty()) {
        const Bid& last = auction.bids.back();
        deal.dictionaryPtr()->setObject("max_consume_jifen", Value(last.points));
        entry.dictionaryPtr()->setObject("last_bider",
            Value::dictionary({{"user_id", Value(last.userId)}, {"consume_jifen", Value(last.points)},
                {"create_time", Value(timeText(last.at))}}));
    }
    entry.dictionaryPtr()->setObject("status", Value(auction.end > at ? 2 : 3));
    return platform::jsonEncode(entry).value_or("{}");
}

std::string DemoAuctions::bids(const Param& param)
{
    std::lock_guard lock(mutex_);
    const int index = catalogueIndex(param("deal_id"));
    if (index < 0) return R"({"item": [], "total": 0})";
    const double at = now();
    Auction& auction = auctionFor(index, at);
    rivalMoves(auction, at);
    const int size = std::max(1, Value(param("per_page")).intValue());
    const int page = std::max(1, Value(param("page")).intValue());
    auto items = platform::makeArray();
    const int total = static_cast<int>(auction.bids.size());
    // Walks back from the newest bid: with 6 bids and 2 a page, page 1 takes indexes 5 and 4, page
    // 2 takes 3 and 2. Page 4 starts at -1 and gives an empty list, still with the total.
    for (int i = total - 1 - (page - 1) * size, n = 0; i >= 0 && n < size; --i, ++n) {
        const Bid& bid = auction.bids[static_cast<std::size_t>(i)];
        items->addObject(
            Value::dictionary({{"user_name", Value(bid.user)}, {"consume_jifen", Value(bid.points)},
                {"create_time", Value(timeText(bid.at))}, {"user_grade", Value(3)}}));
    }
    return platform::jsonEncode(Value::dictionary({{"item", Value(items)}, {"total", Value(total)}}))
        .value_or("{}");
}

std::string DemoAuctions::bid(const Param& param)
{
    std::lock_guard lock(mutex_);
    const int index = catalogueIndex(param("deal_id"));
    const auto status = [](int code, const char* message) {
        return platform::jsonEncode(Value::dictionary({{"status", Value(code)}, {"message", Value(message)}}))
            .value_or("{}");
    };
    if (index < 0) return status(4, "没有这场竞拍");
    const double at = now();
    Auction& auction = auctionFor(index, at);
    // Overdue raises come first, so the offer is measured against the price as it stands now.
    rivalMoves(auction, at);
    if (auction.end <= at) return status(12, "竞拍已经结束");
    if (auction.begin > at) return status(11, "竞拍还没开始");
    const int offered = Value(param("bid")).intValue();
    const int top = auction.bids.empty() ? 0 : auction.bids.back().points;
    // An offer of exactly one step above the top is accepted: at 890 with step 10, 895 is refused
    // and 900 passes.
    if (offered < top + auction.step) return status(13, "出价低于当前最高价");
    if (offered > demoUserPoints) return status(5, "积分不足");
    auction.bids.push_back(Bid {"小折", demoUserId, offered, at});
    // The rival thinks again from now on.
    auction.lastRival = at;
    if (auction.end - at < kExtension) auction.end += kExtension;
    return status(1, "出价成功");
}
