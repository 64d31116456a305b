/*
 * Keeps each user's exchange orders in memory and answers order requests on them as JSON. The
 * first add, payable or answer for a user seeds that user's book; later calls change it in place.
 * The public methods hold the one mutex for their whole run, and book counts on it being held.
 * Expiry has no timer: it is judged against the clock when a request comes in.
 */
#include "tools/demo-service/DemoExchangeOrders.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

// The fixed-width form, largest unit first, makes text order the same as time order. The sorting
// of a book and the checks on cancelTime compare these strings directly.
std::string timeText(double at)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date(at));
}

double now()
{
    return platform::Date::now().timeIntervalSince1970;
}

// The local midnight of the day at, on the run's clock: the older orders lie whole days
// before it, so their times read the same however late in the run the user first looks.
double startOfDay(double at)
{
    const auto seconds = static_cast<std::time_t>(at);
    std::tm local {};
    localtime_r(&seconds, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    // Lets mktime work out whether summer time holds at midnight, which can differ from the time
    // passed in on the day of a change.
    local.tm_isdst = -1;
    return static_cast<double>(std::mktime(&local));
}

const char* stateText(int state)
{
    switch (state) {
    case 1:
        return "等待买家付款";
    case 2:
        return "买家已付款，等待卖家发货";
    case 3:
        return "卖家已发货";
    case 4:
        return "退款处理中";
    case 5:
        return "交易成功";
    case 7:
        return "交易关闭";
    default:
        return "处理中";
    }
}

std::string json(const Value& reply)
{
    // A reply that cannot be encoded becomes an empty object, so the client still gets JSON.
    return platform::jsonEncode(reply).value_or("{}");
}

std::string refusal(const char* message)
{
    return json(Value::dictionary({{"ret", Value(1)}, {"msg", Value(message)}}));
}

// "$BASE" stays in the stored address; answer replaces it with the base URL of the request at
// hand.
std::string picture(const char* colour, const char* name)
{
    return std::string("$BASE/pic/200x200/") + colour + "/" + name + ".png";
}

} // namespace

// Call with mutex_ held; it does not lock by itself, as the callers already have and std::mutex
// cannot be locked twice. The reference stays good when other users are added, because map nodes
// do not move.
std::vector<DemoExchangeOrders::Order>& DemoExchangeOrders::book(const std::string& user)
{
    auto [at, fresh] = books_.try_emplace(user);
    if (!fresh) return at->second;
    const double t = now();
    const double today = startOfDay(t);
    // An unpaid order's time: seconds before the first look, so its count-down runs then.
    const auto ago = [&](double seconds) { return t - seconds; };
    // An older order's: days before today at a time of day.
    const auto daysAgo = [&](int days, int hour, int minute) {
        // daysAgo(1, 21, 14) is 21:14 yesterday, counted back from midnight in days of 86400
        // seconds.
        return today - days * 86400.0 + hour * 3600.0 + minute * 60.0;
    };
    const auto seed = [&](int state, const char* productId, const char* name, const char* pic,
                          long long curPrice, long long curScore, long long count, long long postage,
                          double createdAt, std::vector<std::pair<std::string, std::string>> style) {
        Order o;
        // The same numbers in every user's book.
        o.id = std::to_string(20261201000LL + static_cast<long long>(at->second.size()) + 1);
        o.productId = productId;
        o.name = name;
        o.picture = pic;
        o.state = state;
        o.curPrice = curPrice;
        o.curScore = curScore;
        o.count = count;
        o.postage = postage;
        // Postage is charged once per order, not per piece: 2 at 990 with 600 postage make 2580
        // fen.
        o.amount = curPrice * count + postage;
        o.score = curScore * count;
        o.createTime = timeText(createdAt);
        // An order can be paid for 30 minutes, so one created 1560 seconds ago has 240 left.
        o.cancelTime = timeText(createdAt + 1800);
        o.style = std::move(style);
        // Only shipped and completed orders carry a courier; answer takes an empty express as the
        // sign to leave the courier fields out.
        if (state == 3 || state == 5) {
            o.express = "顺丰速运";
            o.expressNo = "SF" + std::to_string(7001200000LL + static_cast<long long>(at->second.size()));
        }
        at->second.push_back(std::move(o));
    };
    // Unpaid ones end 4 and 11 minutes after the user first looks.
    seed(1, "3001", "蓝牙耳机 家用款", "e63955/%E8%93%9D%E7%89%99%E8%80%B3%E6%9C%BA", 4990, 300, 1, 0, ago(1560),
        {{"颜色", "白色"}});
    seed(1, "3005", "保温饭盒", "8e7dbe/%E4%BF%9D%E6%B8%A9%E9%A5%AD%E7%9B%92", 990, 0, 2, 600, ago(1140), {});
    seed(2, "3004", "运动手环 家用款", "2a9d8f/%E8%BF%90%E5%8A%A8%E6%89%8B%E7%8E%AF", 2990, 300, 1, 0, daysAgo(1, 21, 14),
        {{"颜色", "黑色"}, {"尺码", "M"}});
    seed(3, "3009", "双肩包", "6a994e/%E5%8F%8C%E8%82%A9%E5%8C%85", 1990, 800, 1, 1000, daysAgo(3, 9, 42),
        {{"颜色", "墨绿"}});
    seed(3, "3008", "电热水壶", "ff6f91/%E7%94%B5%E7%83%AD%E6%B0%B4%E5%A3%B6", 2990, 0, 1, 0, daysAgo(4, 20, 5), {});
    seed(4, "3006", "加湿器", "e76f51/%E5%8A%A0%E6%B9%BF%E5%99%A8", 4990, 500, 1, 0, daysAgo(6, 13, 27), {});
    seed(5, "3002", "电动牙刷，限量发售，数量有限先到先得", "3d7ea6/%E7%94%B5%E5%8A%A8%E7%89%99%E5%88%B7",
        1990, 200, 1, 0, daysAgo(12, 11, 8), {{"颜色", "蓝色"}, {"款式", "充电款"}});
    seed(7, "3003", "空气炸锅", "f4a261/%E7%A9%BA%E6%B0%94%E7%82%B8%E9%94%85", 1990, 1200, 1, 800, daysAgo(20, 16, 51),
        {});
    // The seeds hold "colour/name" for short. The cut is by position, so the colour must be
    // exactly six characters with the slash as the seventh.
    for (Order& o : at->second)
        o.picture = picture(o.picture.substr(0, 6).c_str(), o.picture.substr(7).c_str());
    // Sorting comes after numbering, so numbers do not follow time: the order ending in 002 is
    // newer than 001 and stands before it.
    std::sort(at->second.begin(), at->second.end(),
        [](const Order& a, const Order& b) { return a.createTime > b.createTime; });
    return at->second;
}

void DemoExchangeOrders::add(const Created& c)
{
    std::lock_guard lock(mutex_);
    // Seeds the book if this is the user's first contact, so a new order joins the seeded ones
    // instead of replacing them.
    auto& orders = book(c.user);
    const double t = now();
    Order o;
    o.id = c.id;
    o.productId = c.productId;
    o.name = c.name.empty() ? "积分好物" : c.name;
    o.picture = picture("e63955", "%E7%A7%AF%E5%88%86%E5%A5%BD%E7%89%A9");
    // Missing or unreadable text counts as 0 and is raised to 1, which also keeps the divisions
    // below from dividing by zero.
    o.count = std::max(1LL, std::atoll(c.count.c_str()));
    o.amount = std::atoll(c.amount.c_str());
    o.score = std::atoll(c.score.c_str());
    o.postage = std::atoll(c.postage.c_str());
    // Without a unit price it is worked back from the total: (2580 - 600) / 2 = 990. The division
    // drops any remainder.
    o.curPrice = c.curPrice.empty() ? (o.amount - o.postage) / o.count : std::atoll(c.curPrice.c_str());
    o.curScore = o.score / o.count;
    o.createTime = timeText(t);
    o.cancelTime = timeText(t + 1800);
    // Empty receiver fields keep the defaults set in Order.
    if (!c.receiverName.empty()) o.receiverName = c.receiverName;
    if (!c.receiverMobile.empty()) o.receiverMobile = c.receiverMobile;
    if (!c.receiverAddress.empty()) o.receiverAddress = c.receiverAddress;
    // Inserting at the front keeps the book newest first without sorting again.
    orders.insert(orders.begin(), std::move(o));
}

void DemoExchangeOrders::paid(const std::string& id)
{
    std::lock_guard lock(mutex_);
    // The notice names no user, so all books are searched. Only state 1 moves on; a repeated
    // notice, or one for a closed order, changes nothing.
    for (auto& [user, orders] : books_)
        for (Order& o : orders)
            if (o.id == id && o.state == 1) o.state = 2;
}

std::optional<DemoExchangeOrders::Payable> DemoExchangeOrders::payable(
    const std::string& user, const std::string& id)
{
    std::lock_guard lock(mutex_);
    const auto& orders = book(user);
    const auto found = std::find_if(orders.begin(), orders.end(), [&](const Order& o) { return o.id == id; });
    // The time is checked here as well as the state, because an overdue order stays in state 1
    // until answer next closes it.
    if (found == orders.end() || found->state != 1 || found->cancelTime <= timeText(now())) return std::nullopt;
    return Payable {found->name, found->amount};
}

std::string DemoExchangeOrders::answer(
    const std::string& path, const Param& param, const std::string& baseUrl)
{
    std::lock_guard lock(mutex_);
    const std::string user = param("user_id");
    // Checked before book is called, so a request without a user seeds nothing.
    if (user.empty()) return json(Value::dictionary({{"ret", Value(401)}, {"msg", Value("请先登录")}}));
    auto& orders = book(user);
    const double t = now();
    // An unpaid order whose time ran out is closed.
    for (Order& o : orders)
        if (o.state == 1 && o.cancelTime <= timeText(t)) o.state = 7;
    const auto withBase = [&](std::string text) {
        // Only a leading "$BASE" is replaced; 5 is its length.
        if (text.starts_with("$BASE")) text = baseUrl + text.substr(5);
        return text;
    };
    // Numbers go out as text. A list row stops at the picture; whole adds receiver, postage,
    // courier and style for the detail reply.
    const auto record = [&](const Order& o, bool whole) {
        auto r = platform::makeDictionary({{"orderId", Value(o.id)}, {"createTime", Value(o.createTime)},
            {"cancelTime", Value(o.cancelTime)}, {"orderState", Value(std::to_string(o.state))},
            {"stateDesc", Value(stateText(o.state))}, {"amount", Value(std::to_string(o.amount))},
            {"score", Value(std::to_string(o.score))}, {"count", Value(std::to_string(o.count))},
            {"curPrice", Value(std::to_string(o.curPrice))}, {"curScore", Value(std::to_string(o.curScore))},
            {"productName", Value(o.name)}, {"imagesUrl", Value(withBase(o.picture))}});
        if (!whole) return Value(r);
        r->setObject("receiverName", Value(o.receiverName));
        r->setObject("receiverMobile", Value(o.receiverMobile));
        r->setObject("receiverAddress", Value(o.receiverAddress));
        r->setObject("postage", Value(std::to_string(o.postage)));
        r->setObject("sellerQq", Value("800012345"));
        r->setObject("productId", Value(o.productId));
        if (!o.express.empty()) {
            r->setObject("expressId", Value("shunfeng"));
            r->setObject("expressName", Value(o.express));
            r->setObject("expressNo", Value(o.expressNo));
        }
        auto style = platform::makeArray();
        for (const auto& [name, value] : o.style)
            style->addObject(Value::dictionary({{"name", Value(name)}, {"value", Value(value)}}));
        r->setObject("skuDesc", Value(style));
        return Value(r);
    };
    if (path.ends_with("/query")) {
        // A missing per_page reads as 0 and becomes 1, so the divisor below is never zero.
        const int perPage = std::clamp(std::atoi(param("per_page").c_str()), 1, 100);
        const int page = std::max(1, std::atoi(param("page").c_str()));
        auto list = platform::makeArray();
        // With 8 orders and 5 per page, page 2 covers indexes 5 to 7 and page 3 gives an empty
        // list.
        for (std::size_t i = static_cast<std::size_t>(page - 1) * perPage;
             i < orders.size() && i < static_cast<std::size_t>(page) * perPage; ++i)
            list->addObject(record(orders[i], false));
        // Rounds up: (8 + 5 - 1) / 5 = 2 pages.
        const std::size_t pages = (orders.size() + perPage - 1) / perPage;
        return json(Value::dictionary({{"ret", Value(0)}, {"msg", Value("")},
            {"pageCount", Value(static_cast<long long>(pages))}, {"data", Value(list)}}));
    }
    const std::string id = param("order_id");
    // Only the user's own book is searched, so an order held only by another user is answered as
    // not existing.
    auto found = std::find_if(orders.begin(), orders.end(), [&](const Order& o) { return o.id == id; });
    if (found == orders.end()) return refusal("订单不存在");
    if (path.ends_with("/detail"))
        return json(
            Value::dictionary({{"ret", Value(0)}, {"msg", Value("")}, {"data", record(*found, true)}}));
    const Value done = Value::dictionary({{"ret", Value(0)}, {"msg", Value("操作成功")}});
    if (path.ends_with("/cancel")) {
        // Overdue orders were already closed above, so cancelling one is refused too.
        if (found->state != 1) return refusal("该订单不能取消");
        found->state = 7;
        return json(done);
    }
    if (path.ends_with("/confirm")) {
        if (found->state != 3) return refusal("该订单还不能确认收货");
        found->state = 5;
        return json(done);
    }
    if (path.ends_with("/delete")) {
        if (found->state != 5 && found->state != 7 && found->state != 0) return refusal("该订单不能删除");
        // Erasing invalidates found and the iterators behind it, so nothing may use them after
        // this.
        orders.erase(found);
        return json(done);
    }
    return refusal("不支持的操作");
}
