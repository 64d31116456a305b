// The demo's dates stand around the client's now, whatever day and hour it is run at:
// today's deals and sales run, the coming ones begin later, the ended ones are over, and
// what happened (orders, histories, chats) happened before now.
#include "tools/demo-service/DemoService.h"

#include <httplib.h>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;

// Without KESTO_SOURCE_DIR the path is relative, so the test then has to run from the root of the
// source tree.
std::string dataFolder()
{
    const char* source = std::getenv("KESTO_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tools/demo-service/data";
}

enum class State { Running, Coming, Ended };

// The test compares two results of this function with EXPECT_EQ, which compares const char* by
// pointer. Keep returning literals from here, not text built for each call.
const char* nameOf(State state)
{
    return state == State::Running ? "running" : state == State::Coming ? "coming" : "ended";
}

// What a list's windows mean: mostly running (today's lists, with a coming or an ended
// one among them), one running at least beside coming and ended ones (the small lists
// that show each state), all running, all coming, all ended; or records only.
enum class Meant { Today, Mixed, AllRunning, AllComing, AllEnded, Records };

// One request and the rule its windows are held to. The address also serves as the trace label and
// as the start of each window's key in Seen.
struct Listing {
    // "POST" is sent as a POST with an empty form body; any other text is sent as a GET.
    const char* method;
    const char* address;
    Meant meant;
};

// The windows a person meets, and what they mean.
const Listing listings[] = {
    {"GET", "/UrlBase/v3/deals/today?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v4/deals?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v4/deals?page=2&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v3/deals/kescampus?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v3/deals/recommend?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v3/deals/promotion?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v2/guang/deals?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v3/mobile/deals?page=1&per_page=100", Meant::Today},
    {"GET", "/UrlBase/v3/tendeals", Meant::Today},
    {"GET", "/UrlBase/v4/deals/ids", Meant::Today},
    {"GET", "/UrlBase/v2/deals", Meant::Mixed},
    {"GET", "/UrlBaseNeedLogin/deals/hot_deals", Meant::Mixed},
    {"GET", "/CheckInApiHost/cn/favorites?page=1&pageset=100", Meant::Today},
    {"GET", "/UrlBase/v5/brand/branddeals?url_name=kesfushi", Meant::Today},
    {"GET", "/UrlBaseNeedLogin/welfare/all?page=1", Meant::Today},
    {"GET", "/UrlBaseNeedLogin/welfare/all?score_cash=2&page=1", Meant::Today},
    {"GET", "/UrlBaseNeedLogin/raffle/all?page=1", Meant::Today},
    {"GET", "/UrlBaseNeedLogin/auction?page=1", Meant::Today},
    {"GET", "/UrlBase/lottery/my/v2", Meant::Mixed},
    {"GET", "/UrlBase/v5/brand/branddeals/today", Meant::AllRunning},
    {"GET", "/UrlBase/v5/brand/branddeals/yesterday", Meant::AllRunning},
    {"GET", "/UrlBase/v5/brand/branddeals/last", Meant::AllRunning},
    {"GET", "/UrlBase/v5/brand/getdealsbyid?brand_id=5001", Meant::Today},
    {"GET", "/UrlBase/v1/muying/brand/today/default", Meant::AllRunning},
    {"GET", "/UrlBase/v1/muying/wbrand/deal/default", Meant::AllRunning},
    {"GET", "/UrlBase/v3/jifendeal?id=3001", Meant::AllRunning},
    {"GET", "/UrlBaseNeedLogin/welfare/zero-1", Meant::AllRunning},
    {"GET", "/UrlBase/kesto/startinfo.json", Meant::AllRunning},
    {"GET", "/WirelessBaseUrl/voucher/all", Meant::AllRunning},
    {"GET", "/UrlBase/v2/forecast/deals?page=1&per_page=100", Meant::AllComing},
    {"GET", "/UrlBaseNeedLogin/raffle/raffle-9", Meant::AllEnded},
    // Records only: each happened before now.
    {"GET", "/CheckInApiHost/cn/score_histories?page=1", Meant::Records},
    {"GET", "/UrlBase/integral/bill", Meant::Records},
    {"GET", "/WirelessBaseUrl/orders/v6/get_order_list", Meant::Records},
    {"GET", "/UrlBaseNeedLogin/profile/orders/welfare", Meant::Records},
    {"GET", "/UrlBaseNeedLogin/profile/orders/welfare?cash_order=2", Meant::Records},
    {"GET", "/UrlBaseNeedLogin/profile/orders/raffle", Meant::Records},
    {"GET", "/UrlBaseNeedLogin/profile/orders/auction", Meant::Records},
    {"GET", "/WirelessBaseUrl/integral/bill", Meant::Records},
    {"GET", "/WirelessBaseUrl/integral/api/pointmall/PointMallExchangeRecord/", Meant::Records},
    {"GET", "/WirelessBaseUrl/integral/api/lottery/LotteryWinRecord/", Meant::Records},
    {"GET", "/OrderServiceHost/orders/get_order_list", Meant::Records},
    {"POST", "/ImServiceHost/com.morvel.im.userCenter/im/chatMessage/queryGroupMessage", Meant::Records},
};

// Tried in this order, and the first key whose text parses gives the object's begin; the end keys
// below work the same way.
const char* const beginKeys[] = {"begin_time", "begun_at", "start_time", "voucher_effective_time"};
const char* const endKeys[]
    = {"expire_time", "end_time", "ended_at", "end_date", "voucher_expiration_time", "EndTime"};
// The times of what has happened.
const std::set<std::string> recordKeys = {"create_time", "created_at", "createTime", "create_at", "payTime",
    "exchange_time", "draw_time", "createtime", "lasttime", "update_time", "time"};

// Ten characters, as in "2026-02-01", are read as a day without a time; any other length has to
// match the full date and time form. Callers treat an empty result as no date at all.
std::optional<platform::Date> dateOf(const Value& value)
{
    const std::string text = value.stringValue();
    if (text.size() == 10) return platform::DateFormatter("yyyy-MM-dd").dateFromString(text);
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
}

// What look gathers from one reply; the test makes a new one for each listing.
struct Seen {
    std::map<std::string, State> windows; // by where in which reply
    std::vector<std::string> faults;
};

// Every window (an object with a begin and an end) and every record time under value.
void look(const Value& value, const std::string& where, platform::Date now, Seen& seen)
{
    // An array only lengthens the path: the second item under "x" is looked at as "x[1]". The
    // index is part of the window's key, so a list has to keep its order from clock to clock for
    // its windows to be compared with themselves.
    if (const platform::Array* items = value.array()) {
        for (std::size_t i = 0; i < items->count(); ++i)
            look(items->objectAtIndex(i), where + "[" + std::to_string(i) + "]", now, seen);
        return;
    }
    // Strings, numbers and nil end the recursion here.
    const platform::Dictionary* fields = value.dictionary();
    if (!fields) return;
    // Begin and end must stand in the same object; neither is handed down to nested objects, which
    // are judged by their own fields.
    std::optional<platform::Date> begin, end;
    for (const char* key : beginKeys)
        if (!begin && value[key].isString()) begin = dateOf(value[key]);
    for (const char* key : endKeys)
        if (!end && value[key].isString()) end = dateOf(value[key]);
    // Both bounds count as running: with 09:00 to 18:00, 08:59:59 is coming, 09:00:00 and 18:00:00
    // are running, and 18:00:01 is ended. An object with only one of the two dates is no window.
    if (begin && end)
        seen.windows[where] = now < *begin ? State::Coming : *end < now ? State::Ended : State::Running;
    // A "$" left in any string is taken for a placeholder the service did not fill in, so demo
    // texts cannot hold a literal dollar sign.
    for (const auto& [key, field] : *fields) {
        if (field.isString() && field.stringValue().find('$') != std::string::npos)
            seen.faults.push_back(where + "." + key + " left as " + field.stringValue());
        // Only string fields under exactly these names are checked. A time equal to now passes,
        // and text that does not parse as a date is passed over.
        if (recordKeys.count(key) && field.isString()) {
            const auto at = dateOf(field);
            if (at && now < *at)
                seen.faults.push_back(where + "." + key + " " + field.stringValue() + " is to come");
        }
        look(field, where + "." + key, now, seen);
    }
}

class DemoDatesTest : public KestoTest { };

// Each clock gets its own service, which is asked for every listing. A reply is checked three
// ways: no faults, the same state per window as at the earlier clocks, and the share of states its
// Meant asks for.
TEST_F(DemoDatesTest, TodaysWindowsRunComingOnesBeginLaterEndedOnesAreOverAtAnyDayAndHour)
{
    // The run command's virtual start, early morning and evening a month on, and a day
    // well after every date the data once held.
    const char* const clocks[]
        = {"2026-01-01 10:00:00", "2026-02-01 06:30:00", "2026-02-01 21:45:00", "2027-09-20 23:10:00"};
    // Lives across the clock loop, since it holds the state each window had when first seen. The
    // keys begin with the address, so page 1 and page 2 of one list do not mix.
    std::map<std::string, State> first;
    for (const char* clock : clocks) {
        SCOPED_TRACE(clock);
        const auto start = platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(clock);
        ASSERT_TRUE(start);
        // The clock is set before the service is built and, being declared first, is put back only
        // after client and service are gone.
        VirtualClockScope time(start->timeIntervalSince1970);
        DemoService service({dataFolder(), 0, nullptr});
        ASSERT_TRUE(service.start()) << service.error();
        // The port is read after start succeeded, so the test does not depend on a fixed one.
        httplib::Client client("127.0.0.1", service.port());
        // A reply that never comes then fails the request instead of blocking the run.
        client.set_read_timeout(static_cast<time_t>(hangGuard()), 0);
        for (const Listing& listing : listings) {
            SCOPED_TRACE(listing.address);
            const auto reply = std::string(listing.method) == "POST"
                ? client.Post(listing.address, "", "application/x-www-form-urlencoded")
                : client.Get(listing.address);
            // A request without a response gives an empty result, which the next line must not
            // dereference. ASSERT leaves the whole test, so the remaining listings and clocks are
            // not tried.
            ASSERT_TRUE(reply);
            ASSERT_EQ(reply->status, 200);
            Seen seen;
            look(platform::jsonDecode(reply->body), listing.address, platform::Date::now(), seen);
            for (const std::string& fault : seen.faults)
                ADD_FAILURE() << fault;
            // Reading a state that was never counted yields 0, which the checks below rely on.
            std::map<State, int> counts;
            for (const auto& [where, state] : seen.windows) {
                ++counts[state];
                // The same window is in the same state on every day and at every hour.
                const auto [earlier, fresh] = first.try_emplace(where, state);
                // try_emplace keeps an existing entry, so at the first clock a window is compared
                // with itself and at later ones with that first state.
                EXPECT_EQ(nameOf(earlier->second), nameOf(state)) << where;
            }
            const int all = static_cast<int>(seen.windows.size());
            switch (listing.meant) {
            case Meant::Today:
                // At least half must run: of 5 windows 3 are enough (6 >= 5) and 2 are not (4 >=
                // 5). A reply without windows passes as 0 >= 0.
                EXPECT_GE(counts[State::Running] * 2, all)
                    << counts[State::Coming] << " coming, " << counts[State::Ended] << " ended of " << all;
                break;
            case Meant::Mixed:
                EXPECT_GT(counts[State::Running], 0);
                break;
            case Meant::AllRunning:
                // Without this an empty reply would pass the next check as 0 == 0.
                EXPECT_GT(all, 0);
                EXPECT_EQ(counts[State::Running], all);
                break;
            case Meant::AllComing:
                EXPECT_GT(all, 0);
                EXPECT_EQ(counts[State::Coming], all);
                break;
            case Meant::AllEnded:
                EXPECT_GT(all, 0);
                EXPECT_EQ(counts[State::Ended], all);
                break;
            // Nothing to count: record times in the future were already reported through
            // seen.faults, which is checked for every listing.
            case Meant::Records:
                break;
            }
        }
    }
}

} // namespace
