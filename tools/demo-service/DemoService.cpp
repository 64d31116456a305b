#include "tools/demo-service/DemoService.h"
#include "tools/demo-service/DemoAuctions.h"
#include "tools/demo-service/DemoDealPages.h"
#include "tools/demo-service/DemoExchangeOrders.h"
#include "tools/demo-service/DemoFaults.h"

#include <httplib.h>
#include <qrencode.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/TextLayout.h"

namespace {

// The smallest transparent GIF, the reply of beacon addresses.
const std::string transparentGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
    43);

struct Paging {
    std::string param = "page";
    std::string sizeParam;
    int size = 20;
    std::string list; // "" : the reply itself is the array
    std::string offsetParam; // set: the page starts at this item, not at page × size
};

struct Route {
    std::string host;
    std::string path; // ends in "*" for a prefix
    std::string method; // empty: any
    int status = 200;
    std::string type = "json";
    std::string kind; // "remoteAddress", "dealFilter", "search", "suggest"
    std::string file; // absolute
    std::string inlineBody;
    std::string qrText; // kind "qr": the text of the code its picture shows
    std::string deals; // kind "wish": the deals file whose titles the words are counted in (absolute)
    std::optional<Paging> page;
    // Query or form values the request must carry, to tell requests of one path apart.
    std::vector<std::pair<std::string, std::string>> when;
    // The demo setting that must be on; empty: always.
    std::string setting;
    // kind "favorites": the reply's list key ("deals", "shops"), the form value of an
    // addition ("dealId", "shopId") and a file of more records to find added ids in.
    std::string list;
    std::string idParam;
    std::string catalogue;
    // kind "dealPage": the deal files (absolute) the page's deal is found in.
    std::vector<std::string> catalogues;
    // kind "record": the query values that name the record (else the path's last segment
    // does) and a file of more fields for some records (absolute; may be empty).
    std::vector<std::string> recordParams;
    std::string details;
    // kind "dealCards": the deal field that must be true (empty: any deal) and how many.
    std::string cardFilter;
    int cardLimit = 0;
    // The brand channels: only the list's objects whose own value of this key is the
    // request's (brands by tag, deals by brand).
    std::string matchParam;
    // Replies taken in turn, one per request.
    std::vector<std::string> files;
    std::shared_ptr<std::atomic<std::size_t>> turn = std::make_shared<std::atomic<std::size_t>>(0);

    bool matches(std::string_view m, std::string_view h, std::string_view p) const
    {
        if (!method.empty() && method != m) return false;
        if (host != h) return false;
        if (!path.empty() && path.back() == '*')
            return p.substr(0, path.size() - 1) == std::string_view(path).substr(0, path.size() - 1);
        return p == path;
    }
};

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code failed;
    const auto size = std::filesystem::file_size(path, failed);
    if (failed) { // not a plain file: read it as a stream
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// Whether the file may be read: the start checks every route's files without opening
// them (the deal files are large, many routes share them, and opening and closing each
// was a good part of the service's start).
bool readable(const std::string& path)
{
    return ::access(path.c_str(), R_OK) == 0;
}

// One pass into a new text: replacing in place moved the whole tail at every match, which
// made a large data file with many matches quadratic.
void replaceAll(std::string& text, std::string_view what, std::string_view with)
{
    std::size_t at = text.find(what);
    if (what.empty() || at == std::string::npos) return;
    std::string out;
    out.reserve(text.size() + (with.size() > what.size() ? (with.size() - what.size()) * 16 : 0));
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out.append(with);
        from = at + what.size();
    }
    out.append(text, from);
    text = std::move(out);
}

// A text of the table; "" for anything else.
std::string textOf(const platform::Value& value)
{
    return value.optionalString().value_or("");
}

std::string contentType(const std::string& type)
{
    if (type == "text") return "text/plain; charset=utf-8";
    if (type == "html") return "text/html; charset=utf-8";
    if (type == "gif") return "image/gif";
    return "application/json; charset=utf-8";
}

int positive(const std::string& text, int fallback)
{
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return fallback;
    const int n = std::stoi(text);
    return n > 0 ? n : fallback;
}

// The reply with only the "objects" whose value of key is the request's value of it.
std::string matchedObjects(const std::string& body, const std::string& key, const httplib::Request& req)
{
    platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json["objects"].array();
    if (!all || !json.isDictionary()) return body;
    const std::string wanted = req.get_param_value(key.c_str());
    auto kept = platform::makeArray();
    for (const platform::Value& object : all->items())
        if (object[key].stringValue() == wanted) kept->addObject(object);
    json.dictionary()->setObject("objects", platform::Value(kept));
    return platform::jsonEncode(json).value_or(body);
}

// One page of the array in body at the dotted path list ("" : the body itself); the body
// as it was when it holds no such array.
std::string pageOf(const std::string& body, const Paging& paging, const httplib::Request& req)
{
    platform::Value json = platform::jsonDecode(body);
    platform::Value holder; // the dictionary that holds the list
    std::string key;
    platform::Value list = json;
    std::string_view rest = paging.list;
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        key = std::string(rest.substr(0, dot));
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        if (!list.isDictionary()) return body;
        holder = list;
        list = list[key];
    }
    platform::Array* items = list.array();
    if (!items) return body;
    const int page = positive(req.get_param_value(paging.param.c_str()), 1);
    const int size = paging.sizeParam.empty()
        ? paging.size
        : std::min(100, positive(req.get_param_value(paging.sizeParam.c_str()), paging.size));
    auto slice = platform::makeArray();
    const std::size_t from = paging.offsetParam.empty()
        ? static_cast<std::size_t>(page - 1) * size
        : static_cast<std::size_t>(
            std::max(0, platform::Value(req.get_param_value(paging.offsetParam.c_str())).intValue()));
    for (std::size_t i = from; i < items->count() && i < from + size; ++i)
        slice->addObject(items->objectAtIndex(i));
    if (!holder) return platform::jsonEncode(platform::Value(slice)).value_or(body);
    holder.dictionary()->setObject(key, platform::Value(slice));
    // A reply that says whether a page follows says it of this page.
    if (platform::Value meta = json["meta"]; meta.isDictionary() && meta["has_next"])
        meta.dictionary()->setObject("has_next", platform::Value(from + size < items->count() ? 1 : 0));
    return platform::jsonEncode(json).value_or(body);
}

// A placeholder's text made only when the reply holds it: most hold none, and a date's
// formatting costs more than the search.
template <typename Make>
void replaceMade(std::string& text, std::string_view what, Make make)
{
    if (text.find(what) != std::string::npos) replaceAll(text, what, make());
}

// The service's own local day, "yyyy-MM-dd", days ahead of today: windows in replies
// lie around its now.
std::string today(int daysAhead = 0)
{
    // The process clock, so a client on a fixed clock gets the same days every run.
    const auto now
        = static_cast<std::time_t>(platform::Date::now().timeIntervalSince1970) + daysAhead * 86400;
    std::tm local {};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The start of the hour hoursAhead from now, "yyyy-MM-dd HH:mm:ss" in the device's zone
// as the client reads it: the sale's waves start around the time the demo is asked.
std::string waveStart(int hoursAhead)
{
    return platform::DateFormatter("yyyy-MM-dd HH':00:00'")
        .stringFromDate(platform::Date::now().addingTimeInterval(hoursAhead * 3600.0));
}

// "yyyy-MM-dd HH:mm:ss" in the device's zone, seconds from now.
std::string timeAhead(double seconds)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(platform::Date::now().addingTimeInterval(seconds));
}

// Every "$DAY+N" and "$DAY-N" made the day N days from today: the data's dates stand at
// their distance from the day the demo is asked on, so a window that is open, coming or
// over stays so on any day.
void replaceDays(std::string& text)
{
    constexpr std::string_view mark = "$DAY";
    std::size_t at = text.find(mark);
    if (at == std::string::npos) return;
    std::map<int, std::string> days;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(mark, from)) {
        const std::size_t sign = at + mark.size();
        std::size_t end = sign + 1;
        while (end < text.size() && end - sign <= 5 && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (sign >= text.size() || (text[sign] != '+' && text[sign] != '-') || end == sign + 1) {
            out.append(text, from, sign - from); // not a day: kept as it is
            from = sign;
            continue;
        }
        const int count = std::stoi(text.substr(sign + 1, end - sign - 1)) * (text[sign] == '-' ? -1 : 1);
        auto [day, fresh] = days.try_emplace(count);
        if (fresh) day->second = today(count);
        out.append(text, from, at - from);
        out.append(day->second);
        from = end;
    }
    out.append(text, from);
    text = std::move(out);
}

// The dates of a reply made from the client's now (the process clock): the days around
// today, the sale's waves, the brand sales ending soon, the time itself.
void fillInDates(std::string& text)
{
    replaceDays(text);
    replaceMade(text, "$TODAY", [] { return today(); });
    replaceMade(text, "$AFTERTOMORROW", [] { return today(2); });
    replaceMade(text, "$TOMORROW", [] { return today(1); });
    replaceMade(text, "$YESTERDAY", [] { return today(-1); });
    replaceMade(text, "$LASTWEEK", [] { return today(-7); });
    // Three waves: one started two hours ago, the next within the hour, one later.
    replaceMade(text, "$WAVE1", [] { return waveStart(-2); });
    replaceMade(text, "$WAVE2", [] { return waveStart(1); });
    replaceMade(text, "$WAVE3", [] { return waveStart(4); });
    replaceMade(text, "$SOON6", [] { return timeAhead(360); });
    // The brand sales: one ending within the hour, one within the minute.
    replaceMade(text, "$INHOUR", [] { return timeAhead(40 * 60); });
    replaceMade(text, "$INMINUTE", [] { return timeAhead(50); });
    replaceMade(text, "$NOW", [] { return timeAhead(0); });
    replaceMade(text, "$EPOCH",
        [] { return std::to_string(static_cast<long long>(platform::Date::now().timeIntervalSince1970)); });
}

// One page of the kept deals as the reply's "objects", with a "meta" that says whether a
// page follows and how many deals there are.
std::string keptPage(platform::Value json, const std::vector<platform::Value>& kept, const Paging& paging,
    const httplib::Request& req, const std::string& body)
{
    const int page = positive(req.get_param_value(paging.param.c_str()), 1);
    const int size = std::min(100, positive(req.get_param_value(paging.sizeParam.c_str()), paging.size));
    auto slice = platform::makeArray();
    const std::size_t from = static_cast<std::size_t>(page - 1) * size;
    for (std::size_t i = from; i < kept.size() && i < from + size; ++i)
        slice->addObject(kept[i]);
    json.dictionary()->setObject("objects", platform::Value(slice));
    auto meta = platform::makeDictionary();
    meta->setObject("has_next", platform::Value(from + size < kept.size() ? 1 : 0));
    meta->setObject("total", platform::Value(static_cast<long long>(kept.size())));
    json.dictionary()->setObject("meta", platform::Value(meta));
    return platform::jsonEncode(json).value_or(body);
}

// The category list's deals: the file's deals filtered and ordered by the request's
// category, price range (fen), shop kind and order, then paged with has_next set.
// The deals asked for by "ids" (comma-separated), in the file's order; all without "ids".
std::string dealsOfIds(const std::string& body, const httplib::Request& req)
{
    if (!req.has_param("ids")) return body;
    platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json["objects"].array();
    if (!all) return body;
    std::vector<std::string> wanted;
    std::stringstream list(req.get_param_value("ids"));
    for (std::string id; std::getline(list, id, ',');)
        wanted.push_back(id);
    auto kept = platform::makeArray();
    for (const platform::Value& deal : all->items())
        if (std::find(wanted.begin(), wanted.end(), deal["id"].description()) != wanted.end())
            kept->addObject(deal);
    json.dictionaryPtr()->setObject("objects", platform::Value(kept));
    return platform::jsonEncode(json).value_or(body);
}

std::string filteredDeals(const std::string& body, const Paging& paging, const httplib::Request& req)
{
    platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json["objects"].array();
    if (!all) return body;
    const auto param = [&](const char* key) { return req.get_param_value(key); };
    const std::string url = param("url_name");
    const std::string parent = param("parent_tag");
    const std::string order = param("order");
    const std::string shop = param("shop_type");
    const bool hasMin = req.has_param("min_price");
    const bool hasMax = req.has_param("max_price");
    const long long low = hasMin ? std::atoll(param("min_price").c_str()) : 0;
    const long long high = hasMax ? std::atoll(param("max_price").c_str()) : 0;
    std::vector<platform::Value> kept;
    for (const platform::Value& deal : all->items()) {
        const std::string dealUrl = deal["url_name"].stringValue();
        const long long price = deal["price"].intValue();
        bool ok = true;
        if (url == "baoyou")
            ok = deal["baoyou"].boolValue();
        else if (url == "fengding")
            ok = price <= 2000;
        else if (!parent.empty())
            // A sub-category: the parent's deals, a share of them chosen by the name.
            ok = dealUrl == parent && (deal["id"].intValue() + static_cast<long long>(url.size())) % 3 != 0;
        else if (!url.empty() && url != "all")
            ok = dealUrl == url || (url == "kesmuying" && dealUrl == "muying");
        if (ok && hasMin && price < low) ok = false;
        if (ok && hasMax && price > high) ok = false;
        if (ok && shop == "4") ok = deal["shop_type"].intValue() == 1;
        if (ok && (shop == "0" || shop == "1")) ok = deal["shop_type"].intValue() == 0;
        if (ok) kept.push_back(deal);
    }
    const auto by = [&](auto key, bool descending) {
        std::stable_sort(kept.begin(), kept.end(), [&](const platform::Value& a, const platform::Value& b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });
    };
    if (order == "price") by([](const platform::Value& d) { return d["price"].intValue(); }, false);
    if (order == "priced") by([](const platform::Value& d) { return d["price"].intValue(); }, true);
    if (order == "saled") by([](const platform::Value& d) { return d["sales_count"].intValue(); }, true);
    if (order == "publishTime")
        by([](const platform::Value& d) { return d["begin_time"].stringValue(); }, true);
    return keptPage(json, kept, paging, req, body);
}

// kind "record": the one record of the list (an array) the request names: by the first of
// the route's query values it carries (the record's value of that name), else by the last
// segment of its path (the record's "url_name" or "id"); with the fields of its entry in
// details (an array of records by "id") laid over it. Nullopt when the list holds none.
std::optional<std::string> recordOf(const std::string& body, const std::string& details,
    const std::vector<std::string>& params, const std::string& path, const httplib::Request& req)
{
    const platform::Value list = platform::jsonDecode(body);
    const platform::Array* records = list.array();
    if (!records) return std::nullopt;
    std::string key = "url_name", wanted = path.substr(path.rfind('/') + 1);
    for (const std::string& param : params)
        if (req.has_param(param.c_str())) {
            key = param;
            wanted = req.get_param_value(param.c_str());
            break;
        }
    if (wanted.empty()) return std::nullopt;
    const platform::Value more = platform::jsonDecode(details);
    for (const platform::Value& record : records->items()) {
        if (!record.isDictionary()) continue;
        platform::Value whole = record.copy();
        if (const platform::Array* extras = more.array())
            for (const platform::Value& extra : extras->items())
                if (extra.isDictionary() && extra["id"].description() == record["id"].description())
                    for (const auto& [name, value] : *extra.dictionary())
                        whole.dictionary()->setObject(name, value);
        if (whole[key].description() == wanted || (key == "url_name" && whole["id"].description() == wanted))
            return platform::jsonEncode(whole);
    }
    return std::nullopt;
}

// The search's deals: those whose title holds the words of "q" (all for an empty one),
// paged with has_next set; a word no deal holds gives an empty page.
// The suggestion words that hold the typed text ("q"), best counted first; with none, the
// typed text itself with two common additions, so the list always follows what is typed.
std::string suggestedWords(const std::string& body, const httplib::Request& req)
{
    const platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json.array();
    const std::string typed = req.get_param_value("q");
    if (!all || typed.empty()) return body;
    std::vector<platform::Value> kept;
    for (const platform::Value& entry : all->items())
        if (entry["word"].stringValue().find(typed) != std::string::npos) kept.push_back(entry);
    if (kept.empty()) {
        for (const auto& [word, count] : {std::pair {typed, 20}, {typed + " 包邮", 8}, {typed + " 新款", 5}})
            kept.push_back(platform::Value::dictionary({{"word", platform::Value(word)}, {"count", count}}));
    }
    std::stable_sort(kept.begin(), kept.end(), [](const platform::Value& a, const platform::Value& b) {
        return a["count"].intValue() > b["count"].intValue();
    });
    return platform::jsonEncode(platform::Value(std::make_shared<platform::Array>(std::move(kept))))
        .value_or(body);
}

std::string searchedDeals(const std::string& body, const Paging& paging, const httplib::Request& req)
{
    platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json["objects"].array();
    if (!all) return body;
    std::vector<std::string> words;
    std::istringstream typed(req.get_param_value("q"));
    for (std::string word; typed >> word;)
        words.push_back(word);
    // The topic searches: a price range in fen and a begin-time range in epoch seconds.
    const auto bound = [&](const char* key, long long fallback) {
        return req.has_param(key) ? std::atoll(req.get_param_value(key).c_str()) : fallback;
    };
    const long long lowPrice = bound("from_price", 0), highPrice = bound("to_price", LLONG_MAX);
    const long long earliest = bound("from_time", LLONG_MIN), latest = bound("to_time", LLONG_MAX);
    const bool timed = req.has_param("from_time") || req.has_param("to_time");
    const platform::DateFormatter times("yyyy-MM-dd HH:mm:ss");
    std::vector<platform::Value> kept;
    for (const platform::Value& deal : all->items()) {
        const std::string title = deal["title"].stringValue();
        if (!std::all_of(words.begin(), words.end(),
                [&](const std::string& word) { return title.find(word) != std::string::npos; }))
            continue;
        const long long price = deal["price"].intValue();
        if (price < lowPrice || price > highPrice) continue;
        if (timed) {
            const auto begin = times.dateFromString(deal["begin_time"].stringValue());
            if (!begin) continue;
            const auto seconds = static_cast<long long>(begin->timeIntervalSince1970);
            if (seconds < earliest || seconds > latest) continue;
        }
        kept.push_back(deal);
    }
    return keptPage(json, kept, paging, req, body);
}

// The strolling id request: the deals "ids" names, in the request's order; a list longer
// than one page is paged by "page", one that fits is the whole answer.
std::string guangIdsDeals(const std::string& body, const Paging& paging, const httplib::Request& req)
{
    platform::Value json = platform::jsonDecode(body);
    const platform::Array* all = json["objects"].array();
    if (!all || !req.has_param("ids")) return pageOf(body, paging, req);
    std::vector<platform::Value> kept;
    std::stringstream list(req.get_param_value("ids"));
    for (std::string id; std::getline(list, id, ',');)
        for (const platform::Value& deal : all->items())
            if (deal["id"].description() == id) {
                kept.push_back(deal);
                break;
            }
    const int size = std::min(100, positive(req.get_param_value(paging.sizeParam.c_str()), paging.size));
    if (int(kept.size()) <= size) {
        json.dictionaryPtr()->setObject("objects", platform::Value(std::make_shared<platform::Array>(std::move(kept))));
        json.dictionaryPtr()->setObject("meta", platform::Value::dictionary({{"has_next", 0}}));
        return platform::jsonEncode(json).value_or(body);
    }
    return keptPage(json, kept, paging, req, body);
}

// The wish words the demo keeps while it runs, one list per user ("user_id" of the request,
// "" when it has none), first seeded from the route's file.
struct WishWord {
    int id = 0;
    std::string word;
};

struct WishBook {
    std::map<std::string, std::vector<WishWord>> lists;
    int nextId = 1;
};

// A word that finds this many deals or more is already well served: a new wish of it is
// answered 2 and not kept.
constexpr int wishFoundEnough = 30;

int dealsWithWord(const platform::Value& deals, const std::string& word)
{
    const platform::Array* all = deals["objects"].array();
    if (!all || word.empty()) return 0;
    return static_cast<int>(
        std::count_if(all->items().begin(), all->items().end(), [&](const platform::Value& deal) {
            return deal["title"].stringValue().find(word) != std::string::npos;
        }));
}

std::vector<std::string> paramValues(const httplib::Request& req, const char* key)
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < req.get_param_value_count(key); ++i)
        values.push_back(req.get_param_value(key, i));
    return values;
}

std::string codeReply(int code)
{
    return "{\"code\": " + std::to_string(code) + ", \"status\": 201, \"msg\": \"ok\"}";
}

// The wish requests on the kept lists: the list with each word's count of deals, the
// reached summary, and the single and batch creation and removal.
std::string wishReply(WishBook& book, const std::string& seed, const std::string& dealsText,
    const std::string& path, const httplib::Request& req)
{
    const std::string user = req.get_param_value("user_id");
    auto found = book.lists.find(user);
    if (found == book.lists.end()) {
        std::vector<WishWord> seeded;
        const platform::Value seedJson = platform::jsonDecode(seed);
        if (const platform::Array* words = seedJson["response"].array())
            for (const platform::Value& entry : *words)
                if (const auto word = entry["key_word"].optionalString())
                    seeded.push_back({book.nextId++, *word});
        found = book.lists.emplace(user, std::move(seeded)).first;
    }
    auto& list = found->second;
    const platform::Value deals = platform::jsonDecode(dealsText);
    const auto listed = [&](const std::string& word) {
        return std::any_of(list.begin(), list.end(), [&](const WishWord& w) { return w.word == word; });
    };
    if (path.ends_with("/wish_lists/index")) {
        auto response = platform::makeArray();
        for (const WishWord& wish : list)
            response->addObject(platform::Value::dictionary({{"id", wish.id},
                {"key_word", platform::Value(wish.word)}, {"count", dealsWithWord(deals, wish.word)}}));
        return platform::jsonEncode(
            platform::Value::dictionary({{"code", 0}, {"response", platform::Value(response)}}))
            .value_or("{}");
    }
    if (path.ends_with("/wish_lists/reached")) {
        const int reached = static_cast<int>(std::count_if(
            list.begin(), list.end(), [&](const WishWord& w) { return dealsWithWord(deals, w.word) > 0; }));
        return platform::jsonEncode(
            platform::Value::dictionary({{"code", 0}, {"wish_status", reached > 0 ? 1 : 0},
                {"response",
                    platform::Value::dictionary(
                        {{"reached", reached}, {"count", static_cast<int>(list.size())}})}}))
            .value_or("{}");
    }
    if (path.ends_with("/wish_lists/create")) {
        const std::string word = req.get_param_value("key_word");
        if (word.empty()) return codeReply(3);
        if (listed(word)) return codeReply(1);
        if (dealsWithWord(deals, word) >= wishFoundEnough) return codeReply(2);
        list.insert(list.begin(), {book.nextId++, word});
        return codeReply(0);
    }
    if (path.ends_with("/wish_lists/batch_create")) {
        for (const std::string& word : paramValues(req, "key[]"))
            if (!word.empty() && !listed(word)) list.insert(list.begin(), {book.nextId++, word});
        return codeReply(0);
    }
    if (path.ends_with("/wish_lists/batch_destroy")) {
        for (const std::string& word : paramValues(req, "key[]"))
            std::erase_if(list, [&](const WishWord& w) { return w.word == word; });
        return codeReply(0);
    }
    if (path.ends_with("/wish_lists/destroy")) {
        const std::string id = req.get_param_value("id");
        std::erase_if(list, [&](const WishWord& w) { return std::to_string(w.id) == id; });
        return codeReply(0);
    }
    return codeReply(0);
}

std::mutex& drawingMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

namespace {

// One frame of a demo picture: the colour with the caption in the middle.
std::shared_ptr<platform::Image> demoFrame(int width, int height, unsigned rgb, std::string_view caption)
{
    platform::Canvas canvas(platform::Size {double(width), double(height)}, 1);
    const auto colour = platform::Color::fromRGB(rgb & 0xffffff);
    canvas.fillAll(colour);
    const double luma = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    const auto ink = luma > 0.6 ? platform::Color::fromRGB(0x333333) : platform::Color::white();
    const double size = std::clamp(height * 0.18, 10.0, 48.0);
    const platform::Font font = platform::Font::boldSystemFont(size);
    const platform::Rect box {{8, 0}, {double(width) - 16, double(height)}};
    const platform::Size measured
        = platform::sizeWithFont(caption, font, {box.size.width, platform::kUnbounded});
    const double top = std::max(0.0, (height - measured.height) / 2);
    platform::drawText(canvas, caption, {{box.origin.x, top}, {box.size.width, double(height) - top}}, font,
        ink, platform::TextAlignment::Center, platform::LineBreakMode::TruncateTail, 2);
    return canvas.image();
}

// Where the face of a demo figure lies: its centre and radii, in pixels.
struct DemoFaceOval {
    double cx, cy, rx, ry;
};
DemoFaceOval demoFaceOval(int width, int height)
{
    return {width / 2.0, height * 0.22, width * 0.16, height * 0.11};
}

// An outfit on a simple figure: a light ground, the head, the neck, a dress in the
// colour given, arms and legs; the caption, if any, on a strip at the bottom edge, clear
// of the middle where list tiles draw their lock.
std::shared_ptr<platform::Image> demoOutfit(int width, int height, unsigned rgb, std::string_view caption)
{
    const double w = width, h = height;
    platform::Canvas canvas(platform::Size {w, h}, 1);
    canvas.fillAll(platform::Color::fromRGB(0xF6F1EC));
    const auto skin = platform::Color::fromRGB(0xF2C9A8);
    const auto dress = platform::Color::fromRGB(rgb & 0xffffff);
    const auto oval = demoFaceOval(width, height);
    canvas.setFillColor(platform::Color::fromRGB(0x3B2A22)); // hair
    canvas.fillEllipse({{oval.cx - oval.rx * 1.15, oval.cy - oval.ry * 1.2}, {oval.rx * 2.3, oval.ry * 1.9}});
    canvas.setFillColor(skin);
    canvas.fillEllipse({{oval.cx - oval.rx, oval.cy - oval.ry}, {oval.rx * 2, oval.ry * 2}});
    canvas.fillRect({{oval.cx - w * 0.04, oval.cy + oval.ry * 0.8}, {w * 0.08, h * 0.06}});
    canvas.setLineWidth(w * 0.05);
    canvas.setLineCap(platform::LineCap::Round);
    canvas.setStrokeColor(skin);
    canvas.beginPath();
    canvas.moveTo({w * 0.33, h * 0.42});
    canvas.lineTo({w * 0.24, h * 0.62});
    canvas.moveTo({w * 0.67, h * 0.42});
    canvas.lineTo({w * 0.76, h * 0.62});
    canvas.moveTo({w * 0.44, h * 0.78});
    canvas.lineTo({w * 0.43, h * 0.86});
    canvas.moveTo({w * 0.56, h * 0.78});
    canvas.lineTo({w * 0.57, h * 0.86});
    canvas.strokePath();
    canvas.setFillColor(dress);
    canvas.beginPath();
    canvas.moveTo({w * 0.36, h * 0.38});
    canvas.lineTo({w * 0.64, h * 0.38});
    canvas.lineTo({w * 0.60, h * 0.50});
    canvas.lineTo({w * 0.74, h * 0.80});
    canvas.lineTo({w * 0.26, h * 0.80});
    canvas.lineTo({w * 0.40, h * 0.50});
    canvas.closePath();
    canvas.fillPath();
    // A tile's picture comes without a caption: the tile writes the name under it.
    if (caption.empty()) return canvas.image();
    const double strip = h * 0.1;
    canvas.fillRect({{0, h - strip}, {w, strip}}, platform::Color::fromRGB(0xFFFFFF, 0.85));
    const platform::Font font = platform::Font::boldSystemFont(std::clamp(strip * 0.5, 9.0, 40.0));
    platform::drawText(canvas, caption, {{8, h - strip * 0.78}, {w - 16, strip}}, font,
        platform::Color::fromRGB(0x333333), platform::TextAlignment::Center,
        platform::LineBreakMode::TruncateTail, 1);
    return canvas.image();
}

// The face guide: the chin's curve and the two eyes where the figure's face lies as the
// fitting room shows it while a photo is placed: the outfit zoomed 1.8 times from its top
// edge about its middle, the guide over it at full width.
std::shared_ptr<platform::Image> demoFaceGuide(int width, int height)
{
    platform::Canvas canvas(platform::Size {double(width), double(height)}, 1);
    const auto face = demoFaceOval(width, height);
    const DemoFaceOval oval {1.8 * face.cx - 0.4 * width, 1.8 * face.cy, 1.8 * face.rx, 1.8 * face.ry};
    canvas.setStrokeColor(platform::Color::fromRGB(0xFA5D81));
    canvas.setLineWidth(std::max(2.0, width * 0.008));
    canvas.setLineDash(0, {width * 0.02, width * 0.015});
    canvas.strokeEllipse({{oval.cx - oval.rx, oval.cy - oval.ry}, {oval.rx * 2, oval.ry * 2}});
    canvas.setLineDash(0, {});
    const double eyeW = oval.rx * 0.5, eyeH = oval.ry * 0.18, eyeY = oval.cy - oval.ry * 0.15;
    canvas.strokeEllipse({{oval.cx - oval.rx * 0.65, eyeY}, {eyeW, eyeH}});
    canvas.strokeEllipse({{oval.cx + oval.rx * 0.15, eyeY}, {eyeW, eyeH}});
    return canvas.image();
}

} // namespace

std::string demoPictureGIF(int width, int height, unsigned rgb, std::string_view caption)
{
    if (width < 1 || height < 1 || width > 1024 || height > 1024) return {};
    std::lock_guard lock(drawingMutex());
    // The colour, then a lighter one: a slow blink.
    const unsigned lighter = ((((rgb >> 16) & 255) + 255) / 2) << 16 | ((((rgb >> 8) & 255) + 255) / 2) << 8
        | (((rgb & 255) + 255) / 2);
    const auto gif = platform::encodeGIF(
        {demoFrame(width, height, rgb, caption), demoFrame(width, height, lighter, caption)}, {60, 60});
    return gif ? std::string(gif->begin(), gif->end()) : std::string();
}

std::string demoPicturePNG(int width, int height, unsigned rgb, std::string_view caption)
{
    if (width < 1 || height < 1 || width > 2048 || height > 2048) return {};
    // The text layout shares one font map: one picture is drawn at a time.
    std::lock_guard lock(drawingMutex());
    // A caption ending in "~outfit" draws an outfit on a simple figure, "~face" the same
    // with a clear oval where the face goes (the fitting room's face-less picture), and
    // "~guide" alone the face guide of chin and eyes on a clear ground.
    constexpr std::string_view faceMark = "~face", outfitMark = "~outfit", guideMark = "~guide";
    if (caption == guideMark) {
        const auto guide = demoFaceGuide(width, height);
        const auto png = platform::encodePNG(*guide);
        return png ? std::string(png->begin(), png->end()) : std::string();
    }
    const bool face = caption.ends_with(faceMark);
    const bool outfit = face || caption.ends_with(outfitMark);
    if (face) caption.remove_suffix(faceMark.size());
    else if (outfit) caption.remove_suffix(outfitMark.size());
    const auto frame = outfit ? demoOutfit(width, height, rgb, caption) : demoFrame(width, height, rgb, caption);
    if (face) {
        const auto [cx, cy, rx, ry] = demoFaceOval(width, height);
        for (int y = 0; y < height; ++y) {
            std::uint8_t* row = frame->row(y);
            for (int x = 0; x < width; ++x) {
                const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
                if (u * u + v * v <= 1) std::fill(row + 4 * x, row + 4 * x + 4, std::uint8_t(0));
            }
        }
    }
    const auto png = platform::encodePNG(*frame);
    return png ? std::string(png->begin(), png->end()) : std::string();
}

struct DemoService::Impl {
    Options options;
    std::string error;
    std::vector<Route> routes;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port = 0;
    mutable std::mutex mutex;
    DemoAuctions auctions; // kind "auction"
    DemoExchangeOrders exchangeOrders; // kind "exchangeOrders"; "pointsOrders" adds and pays
    std::vector<DemoRequest> record;
    std::unique_ptr<DemoFaults> faults; // KESTO_DEMO_FAULTS: a share of the replies mangled
    std::map<std::string, std::string> pictures; // path -> PNG
    std::map<std::string, std::string> uploads; // path -> picture a client uploaded
    int uploadCount = 0;
    std::set<std::string> rewardedUsers; // users given the share-back points
    WishBook wishes; // under mutex
    // The check-in days of each user ("yyyy-MM-dd"), seeded with a few days before the
    // run's first day; under mutex.
    struct CheckInBook {
        std::set<std::string> days;
        // The follow checks answered, by path.
        std::map<std::string, int> followChecks;
    };
    std::map<std::string, CheckInBook> checkIns;
    // "scoreBook": the points the user earned and spent in the run (check-ins, the share-back
    // reward, exchanges), oldest first, one book per login cookie as the check-ins; my
    // points' history lists them before the seeded records and its balances count them.
    struct ScoreEntry {
        std::string description, rule, time;
        long long score = 0;
    };
    std::map<std::string, std::vector<ScoreEntry>> runScores; // under mutex
    // One points balance per user, wherever it is shown or spent (the check-in page, the
    // personal centre, my points, the exchanges): the seeded one with the run's bookings.
    static constexpr long long seededPoints = 1280;
    // With the mutex held.
    long long pointsOf(const httplib::Request& req) const
    {
        long long points = seededPoints;
        if (auto found = runScores.find(req.get_header_value("Cookie")); found != runScores.end())
            for (const ScoreEntry& entry : found->second)
                points += entry.score;
        return points;
    }
    // With the mutex held.
    void bookScore(const httplib::Request& req, std::string description, std::string rule, long long score)
    {
        runScores[req.get_header_value("Cookie")].push_back({std::move(description), std::move(rule),
            platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now()), score});
    }
    // The favourite ids of each list ("deals", "shops"), newest first, once first asked.
    std::map<std::string, std::vector<std::string>> favorites;
    // Change requests still to be refused with 503.
    int refusedChanges = -1;
    std::map<std::string, platform::Value> addressBooks; // user id -> array of address objects
    int addressCount = 2000; // above the ids of the seed file
    // "pointsOrders": the points each user has left, the gifts exchanged and the orders made
    // while the demo runs.
    std::set<std::string> exchanged; // "user|gift"
    struct DemoOrder {
        std::string id, user, name, amount, score;
        bool paid = false;
    };
    std::vector<DemoOrder> orders;
    // "mobileRecharge": the top-up orders made while the demo runs ("paid" once the wallet's
    // notice came), newest last.
    struct TopUpOrder {
        std::string orderNo, mobile, money, time, operatorName;
        bool paid = false;
    };
    std::vector<TopUpOrder> topUps;

    // kind "dealPage": the deal files read once, with the service's own addresses in them.
    std::map<std::string, platform::Value> dealFiles; // under mutex

    std::vector<platform::Value> catalogues(const Route& route)
    {
        std::vector<platform::Value> all;
        std::lock_guard lock(mutex);
        for (const std::string& file : route.catalogues) {
            auto [found, fresh] = dealFiles.try_emplace(file);
            if (fresh) {
                std::string text = readFile(file).value_or("{}");
                replaceAll(text, "$BASE", baseUrl());
                replaceAll(text, "http://out.kesto.invalid", baseUrl() + "/OutLinkHost");
                found->second = platform::jsonDecode(text);
            }
            all.push_back(found->second);
        }
        return all;
    }

    // The route's page made the page of the deal its address names; nullopt for a deal the
    // catalogues do not hold.
    std::optional<std::string> dealPage(
        const Route& route, const std::string& page, const DemoRequest& request, const httplib::Request& req)
    {
        const platform::Value deal
            = demoDealOf(catalogues(route), demoDealIdOf(request.path, req.get_param_value("dealId")));
        if (!deal.isDictionary()) return std::nullopt;
        return demoDealPage(page, deal);
    }

    bool loadRoutes()
    {
        const std::string folder = options.dataFolder;
        const auto text = readFile(folder + "/routes.json");
        if (!text) {
            error = "no routes.json in " + folder;
            return false;
        }
        std::string why;
        const platform::Value table = platform::jsonDecode(*text, &why);
        const platform::Array* entries = table["routes"].array();
        if (!entries) {
            error = folder + "/routes.json: " + (why.empty() ? "no \"routes\" array" : why);
            return false;
        }
        for (std::size_t i = 0; i < entries->count(); ++i) {
            const platform::Value entry = entries->objectAtIndex(i);
            Route route;
            route.host = textOf(entry["host"]);
            route.path = textOf(entry["path"]);
            route.method = textOf(entry["method"]);
            route.type = entry["type"] ? textOf(entry["type"]) : "json";
            route.kind = textOf(entry["kind"]);
            if (entry["qr"]) route.qrText = textOf(entry["qr"]);
            if (entry["deals"]) {
                const std::string name = textOf(entry["deals"]);
                if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
                    || !readable(folder + "/" + name)) {
                    error = folder + "/routes.json, route " + std::to_string(i + 1)
                        + ": deals must be a readable name inside the data folder";
                    return false;
                }
                route.deals = folder + "/" + name;
            }
            route.status = entry["status"] ? entry["status"].intValue() : 200;
            route.setting = textOf(entry["setting"]);
            route.list = textOf(entry["list"]);
            route.idParam = textOf(entry["idParam"]);
            const std::string where = folder + "/routes.json, route " + std::to_string(i + 1);
            if (route.host.empty() || route.path.empty() || route.path.front() != '/') {
                error = where + ": needs a host and a path beginning with /";
                return false;
            }
            if (entry["catalogue"]) {
                const std::string name = textOf(entry["catalogue"]);
                if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
                    || !readable(folder + "/" + name)) {
                    error = where + ": catalogue must be a readable name inside the data folder";
                    return false;
                }
                route.catalogue = folder + "/" + name;
            }
            if (route.kind == "favorites" && (route.list.empty() || route.idParam.empty())) {
                error = where + ": a favorites route needs a list and an idParam";
                return false;
            }
            if (const platform::Array* names = entry["catalogues"].array())
                for (const platform::Value& each : *names) {
                    const std::string name = textOf(each);
                    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
                        || !readable(folder + "/" + name)) {
                        error = where + ": catalogues must be readable names inside the data folder";
                        return false;
                    }
                    route.catalogues.push_back(folder + "/" + name);
                }
            if (const platform::Array* names = entry["recordParams"].array())
                for (const platform::Value& each : *names)
                    route.recordParams.push_back(textOf(each));
            if (entry["details"]) {
                const std::string name = textOf(entry["details"]);
                if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
                    || !readable(folder + "/" + name)) {
                    error = where + ": details must be a readable name inside the data folder";
                    return false;
                }
                route.details = folder + "/" + name;
            }
            route.cardFilter = textOf(entry["filter"]);
            route.cardLimit = std::max(0, entry["limit"].intValue());
            route.matchParam = textOf(entry["matchParam"]);
            if (const platform::Dictionary* values = entry["when"].dictionary())
                for (const auto& [key, value] : *values)
                    route.when.emplace_back(key, textOf(value));
            if (const platform::Array* names = entry["files"].array()) {
                for (const platform::Value& each : *names) {
                    const std::string name = textOf(each);
                    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos
                        || !readable(folder + "/" + name)) {
                        error = where + ": files must be readable names inside the data folder";
                        return false;
                    }
                    route.files.push_back(folder + "/" + name);
                }
            } else if (entry["file"]) {
                const std::string name = textOf(entry["file"]);
                // Files stay inside the data folder.
                if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
                    error = where + ": file must be a name inside the data folder";
                    return false;
                }
                route.file = folder + "/" + name;
                if (!readable(route.file)) {
                    error = where + ": cannot read " + route.file;
                    return false;
                }
            } else if (entry["json"]) {
                route.inlineBody = platform::jsonEncode(entry["json"]).value_or("null");
            } else if (route.type == "gif") {
                route.inlineBody = transparentGif;
            } else if (route.kind == "ssoJump" || route.kind == "qr" || route.kind == "auction"
                || route.kind == "checkin" || route.kind == "checkinBill" || route.kind == "followCheck") {
            } else if (route.kind.empty() || route.kind == "dealFilter" || route.kind == "search"
                || route.kind == "guangIds" || route.kind == "wish") {
                error = where + ": needs a file, a json reply or a kind";
                return false;
            }
            if (const platform::Value page = entry["page"]; page.isDictionary()) {
                Paging paging;
                if (page["param"]) paging.param = textOf(page["param"]);
                paging.sizeParam = textOf(page["sizeParam"]);
                paging.offsetParam = textOf(page["offsetParam"]);
                if (page["size"]) paging.size = std::max(1, page["size"].intValue());
                paging.list = textOf(page["list"]);
                route.page = paging;
            }
            routes.push_back(std::move(route));
        }
        return true;
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port.load()); }

    // The daily check-in: today's state and the check-in ("/checkins"), the month's
    // check-in bill, and the two follow checks. One book per login cookie.
    std::string checkInReply(const Route& route, const httplib::Request& req)
    {
        std::lock_guard lock(mutex);
        const std::string who = req.get_header_value("Cookie");
        auto [found, fresh] = checkIns.try_emplace(who);
        CheckInBook& book = found->second;
        if (fresh)
            for (int back : {1, 2, 5, 6, 7, 11})
                book.days.insert(today(-back));
        if (route.kind == "followCheck") {
            const std::string code = "K" + std::to_string(10000 + checkIns.size()) + "Q";
            // The follow is done the second time its follow page opens. The check-in page
            // asks each time it shows and the follow page once as it opens, and the two
            // ask alike: shown, opened, shown again, opened again makes the fourth check.
            const bool followed = ++book.followChecks[route.path] >= 4;
            if (route.path == "/hd/wx_follow_check")
                return platform::jsonEncode(
                    platform::Value::dictionary({{"ret", 1}, {"code", code}, {"followed", followed}}))
                    .value_or("{}");
            return platform::jsonEncode(platform::Value::dictionary({{"followed", followed ? 1 : 0}, {"code", code}}))
                .value_or("{}");
        }
        if (route.kind == "checkinBill") {
            platform::Value list = platform::Value::array({});
            for (auto it = book.days.rbegin(); it != book.days.rend(); ++it)
                list.array()->addObject(platform::Value::dictionary(
                    {{"create_at", *it + " 09:12:00"}, {"score", 3}, {"desc", "每日签到"}}));
            return platform::jsonEncode(
                platform::Value::dictionary({{"status", 1}, {"score_histories", list}}))
                .value_or("{}");
        }
        // Consecutive days ending yesterday, and today's points by them: 1, 2, then 3.
        int run = 0;
        while (book.days.count(today(-(run + 1))))
            ++run;
        const bool done = book.days.count(today()) > 0;
        const int todayPoints = std::min(run + 1, 3);
        int status = done ? 3 : 4;
        if (req.get_param_value("checkin") == "1" && !done) {
            book.days.insert(today());
            status = 1;
            bookScore(req, "每日签到", "qiandao", todayPoints);
        }
        const bool checked = status != 4;
        const int days = checked ? run + 1 : run;
        return platform::jsonEncode(
            platform::Value::dictionary({{"status", status}, {"score", pointsOf(req)},
                {"current_score", todayPoints}, {"tomorrow_score", std::min(days + 1, 3)}, {"day", days},
                {"signin", book.days.empty() ? 0 : 1}}))
            .value_or("{}");
    }

    // "scoreBook": the score accounts and histories with the run's own points: the balances
    // count them and a history lists them newest first before the seeded records, the
    // income tab ("type" 1) the earned ones, the spending tab (2) the spent ones.
    std::string scoreBookReply(const std::string& body, const std::string& path, const httplib::Request& req)
    {
        platform::Value json = platform::jsonDecode(body);
        if (!json.isDictionary()) return body;
        std::vector<ScoreEntry> run;
        long long points = 0;
        {
            std::lock_guard lock(mutex);
            if (auto found = runScores.find(req.get_header_value("Cookie")); found != runScores.end())
                run = found->second;
            points = pointsOf(req);
        }
        if (json["score"].isNumber()) json.dictionary()->setObject("score", platform::Value(points));
        const platform::Array* seeded = json["score_histories"].array();
        if (!path.ends_with("/score_histories") || !seeded) return platform::jsonEncode(json).value_or(body);
        const std::string type = req.get_param_value("type");
        auto merged = platform::makeArray();
        for (std::size_t i = run.size(); i-- > 0;) {
            const ScoreEntry& entry = run[i];
            if ((type == "1" && entry.score <= 0) || (type == "2" && entry.score >= 0)) continue;
            merged->addObject(
                platform::Value::dictionary({{"id", platform::Value(20000 + static_cast<long long>(i))},
                    {"description", platform::Value(entry.description)},
                    {"create_time", platform::Value(entry.time)}, {"rule_id", platform::Value(entry.rule)},
                    {"score", platform::Value(entry.score)}}));
        }
        for (const platform::Value& record : seeded->items())
            merged->addObject(record);
        json.dictionary()->setObject("score_histories", platform::Value(merged));
        return platform::jsonEncode(json).value_or(body);
    }

    bool settingOn(const std::string& setting) const
    {
        return setting.empty()
            || std::find(options.settings.begin(), options.settings.end(), setting) != options.settings.end();
    }

    void note(DemoRequest request)
    {
        if (options.log && (options.logAll || request.status == 404)) {
            std::fprintf(options.log, "demo-service: %d %s /%s%s%s%s\n", request.status,
                request.method.c_str(), request.host.c_str(), request.path.c_str(),
                request.query.empty() ? "" : "?", request.query.c_str());
            std::fflush(options.log);
        }
        std::lock_guard lock(mutex);
        record.push_back(std::move(request));
    }

    void picture(const std::string& path, httplib::Response& res)
    {
        // /pic/<w>x<h>/<rrggbb>/<caption>.png
        int width = 0, height = 0;
        unsigned rgb = 0;
        char colour[7] = {};
        int used = 0;
        if (std::sscanf(path.c_str(), "/pic/%dx%d/%6[0-9a-fA-F]/%n", &width, &height, colour, &used) < 3
            || used == 0 || std::strlen(colour) != 6) {
            res.status = 404;
            return;
        }
        rgb = static_cast<unsigned>(std::stoul(colour, nullptr, 16));
        std::string caption = path.substr(used);
        const bool animated = caption.size() > 4 && caption.ends_with(".gif");
        for (const char* ending : {".png", ".jpg", ".webp", ".gif"})
            if (caption.size() > std::strlen(ending) && caption.ends_with(ending))
                caption.resize(caption.size() - std::strlen(ending));
        std::string png;
        {
            std::lock_guard lock(mutex);
            if (auto it = pictures.find(path); it != pictures.end()) png = it->second;
        }
        if (png.empty()) {
            png = animated ? demoPictureGIF(width, height, rgb, caption)
                           : demoPicturePNG(width, height, rgb, caption);
            if (png.empty()) {
                res.status = 404;
                return;
            }
            std::lock_guard lock(mutex);
            if (pictures.size() > 512) pictures.clear();
            pictures[path] = png;
        }
        res.set_content(png, animated ? "image/gif" : "image/png");
    }

    // "uploadToken": the token is given only for a "sign" that is the URL-safe base64 of the
    // HMAC-SHA1 of "timestamp" under the fitting room's signing key.
    static bool uploadTokenSigned(const httplib::Request& req)
    {
        // The query reader drops a value's trailing "=": the padding is compared without it.
        const auto unpadded = [](std::string text) {
            while (!text.empty() && text.back() == '=')
                text.pop_back();
            return text;
        };
        const std::string stamp = req.get_param_value("timestamp");
        const std::string sign = unpadded(req.get_param_value("sign"));
        return !stamp.empty() && !sign.empty()
            && sign
            == unpadded(
                platform::base64UrlEncode(platform::hmacSha1(std::string_view(fittingSignKey), stamp)));
    }

    // "shareBackReward": the add-points request grants the share-back points once a user
    // (status 0, then 1), and the share-back bill lists that booking once given.
    // "photoPost": a photo post's form is published unless its description holds the demo
    // word "违禁" (status 422 with its error), or it has no description or photo (400).
    int shareBackOrPost(
        const Route& route, const DemoRequest& request, const httplib::Request& req, httplib::Response& res)
    {
        platform::Value reply;
        std::lock_guard lock(mutex);
        const std::string user = req.get_param_value("user_id");
        if (route.kind == "photoPost") {
            const std::string content = req.get_file_value("content").content;
            const bool photo = req.has_file("attachment_1") || req.has_file("attachment_2")
                || req.has_file("attachment_3") || req.has_file("attachment_4");
            if (content.empty() || !photo) {
                res.status = 400;
                res.set_content("{\"error\":\"no description or photo\"}", "application/json");
                return 400;
            }
            reply = content.find("违禁") != std::string::npos
                ? platform::Value::dictionary({{"status", platform::Value(422)},
                    {"errors",
                        platform::Value::array({platform::Value("描述中含有不允许的词语，请修改后再发")})}})
                : platform::Value::dictionary(
                    {{"status", platform::Value(200)}, {"msg", platform::Value("发帖成功")}});
        } else if (request.path == "/integral/pointv2") {
            // The key and the sign as the points server checks them.
            const std::string point = req.get_param_value("point_key");
            const std::string stamp = req.get_param_value("timestamp");
            std::string sign = platform::md5Hex(
                std::string(pointsApiKey) + "point_key" + point + "user_id" + user + stamp);
            for (char& c : sign)
                if (c >= 'a' && c <= 'f') c = char(c - 'a' + 'A');
            if (req.get_param_value("api_key") != pointsApiKey || req.get_param_value("sign") != sign) {
                res.status = 403;
                res.set_content("{\"status\":403,\"msg\":\"签名错误\"}", "application/json");
                return 403;
            }
            const bool first = !user.empty() && rewardedUsers.insert(user).second;
            if (first) bookScore(req, "分享回来奖励", "quit_share", 10);
            reply = platform::Value::dictionary({{"status", platform::Value(first ? 0 : 1)},
                {"msg", platform::Value(first ? "分享奖励已到账" : "已经领取过分享奖励")}});
        } else {
            platform::Value histories = platform::Value::array({});
            if (rewardedUsers.count(user))
                histories.array()->addObject(platform::Value::dictionary({{"time", platform::Value(today())},
                    {"score", platform::Value(10)}, {"desc", platform::Value("分享回来奖励")}}));
            reply = platform::Value::dictionary(
                {{"status", platform::Value(1)}, {"score_histories", histories}});
        }
        res.set_content(platform::jsonEncode(reply).value_or("{}"), "application/json");
        return 200;
    }

    // kind "lottery": the zero-yuan lotteries of the file with the user's entries kept while
    // the demo runs. A draw gives a code (a second one after the first, none after the end
    // or a third time); the user's lucky draws are the run's entries before the seeded ones.
    // A lottery marked "passport_expired" answers its draws as to an expired login.
    struct LotteryEntry {
        std::vector<std::string> codes;
        platform::Value address;
    };
    std::map<std::string, LotteryEntry> lotteryEntries; // deal id -> entry, under mutex
    int lotteryCodes = 80230;

    static platform::Value lotteryWhere(
        const platform::Value& list, const char* key, const std::string& wanted)
    {
        if (const platform::Array* all = list.array())
            for (const platform::Value& one : all->items())
                if (one[key].stringValue() == wanted) return one;
        return platform::Value();
    }

    platform::Value lotteryOrders(const std::string& dealId)
    {
        auto orders = platform::makeArray();
        for (const auto& code : lotteryEntries[dealId].codes)
            orders->addObject(platform::Value::dictionary(
                {{"lottery_code", platform::Value(code)}, {"status", platform::Value(0)}}));
        return platform::Value(orders);
    }

    int lotteryReply(
        const Route& route, const DemoRequest& request, const httplib::Request& req, httplib::Response& res)
    {
        std::string text = readFile(route.file).value_or("{}");
        replaceAll(text, "$BASE", baseUrl());
        fillInDates(text);
        const platform::Value data = platform::jsonDecode(text);
        const std::string now = timeAhead(0);
        std::lock_guard lock(mutex);
        platform::Value reply;
        if (request.path == "/lottery/zero") {
            reply = data["entrance"];
        } else if (request.path == "/lottery/v2") {
            const platform::Value found = lotteryWhere(data["lotteries"], "id", req.get_param_value("id"));
            if (!found.isDictionary()) {
                res.status = 404;
                res.set_content("{\"error\":\"no such lottery\"}", "application/json");
                return 404;
            }
            reply = found.copy();
            const std::string dealId = found["deal_id"].stringValue();
            const auto& entry = lotteryEntries[dealId];
            const bool ended = found["expire_time"].stringValue() <= now;
            int status = entry.codes.empty() ? -2 : -1;
            if (ended && !entry.codes.empty()) status = 0;
            if (found["lottery_users"].isArray() && entry.codes.empty()) status = -2;
            reply.dictionary()->setObject("lottery_status", platform::Value(status));
            reply.dictionary()->setObject("server_time", platform::Value(now));
            reply.dictionary()->setObject("orders", lotteryOrders(dealId));
            reply.dictionary()->setObject("draw_num",
                platform::Value(found["draw_num"].intValue() + static_cast<int>(entry.codes.size())));
            if (!entry.address.isNil()) reply.dictionary()->setObject("lottery_address", entry.address);
        } else if (request.path == "/lottery/draw/v2") {
            const std::string dealId = req.get_param_value("deal_id");
            platform::Value found = lotteryWhere(data["lotteries"], "deal_id", dealId);
            auto& entry = lotteryEntries[dealId];
            // A seeded lucky draw still to come takes its one more code too.
            std::size_t held = entry.codes.size();
            if (!found.isDictionary()) {
                found = lotteryWhere(data["entries"], "deal_id", dealId).copy();
                if (const platform::Array* orders = found["orders"].array()) held += orders->count();
                if (found.isDictionary()) found.dictionary()->setObject("price_time", found["prize_time"]);
            }
            const bool ended = !found.isDictionary() || found["expire_time"].stringValue() <= now;
            // A lottery marked "passport_expired" stands for a passport session the server no
            // longer accepts: the draw is made, and the user is told to log in again.
            const int userStatus = found["passport_expired"].intValue() == 1 ? -1 : 0;
            reply = platform::Value::dictionary(
                {{"user_status", platform::Value::dictionary({{"meta", platform::Value(userStatus)}})}});
            if (ended || held >= 2) {
                reply.dictionary()->setObject("lottery_status", platform::Value(1));
            } else {
                const std::string code = std::to_string(++lotteryCodes);
                entry.codes.push_back(code);
                if (entry.address.isNil())
                    entry.address = platform::Value::dictionary(
                        {{"linkman", platform::Value(req.get_param_value("linkman"))},
                            {"tel", platform::Value(req.get_param_value("tel"))},
                            {"postcode", platform::Value(req.get_param_value("postcode"))},
                            {"area", platform::Value(req.get_param_value("area"))},
                            {"address", platform::Value(req.get_param_value("address"))}});
                reply.dictionary()->setObject("lottery_status", platform::Value(0));
                reply.dictionary()->setObject("lottery_code", platform::Value(code));
                reply.dictionary()->setObject("prize_time", found["price_time"]);
            }
        } else {
            // The run's entries first, then the seeded ones.
            auto entries = platform::makeArray();
            if (const platform::Array* all = data["lotteries"].array())
                for (const platform::Value& lottery : all->items()) {
                    const std::string dealId = lottery["deal_id"].stringValue();
                    const auto it = lotteryEntries.find(dealId);
                    if (it == lotteryEntries.end() || it->second.codes.empty()) continue;
                    platform::Value one = lottery.copy();
                    auto& fields = *one.dictionary();
                    const bool ended = lottery["expire_time"].stringValue() <= now;
                    fields.setObject("lottery_status", platform::Value(ended ? 0 : -1));
                    fields.setObject("status", platform::Value(0));
                    fields.setObject("orders", lotteryOrders(dealId));
                    fields.setObject("server_time", platform::Value(now));
                    fields.setObject("prize_time", lottery["price_time"]);
                    fields.setObject("prize_num", platform::Value(lottery["price_num"].intValue()));
                    fields.setObject("lottery_address", it->second.address);
                    fields.setObject("lottery_detail", platform::Value(""));
                    fields.setObject(
                        "show_url", platform::Value(baseUrl() + "/MobileSiteHost/lottery/" + dealId));
                    if (!lottery["lottery_users"].isArray())
                        fields.setObject("lottery_users", platform::Value::array({}));
                    entries->addObject(one);
                }
            if (const platform::Array* seeded = data["entries"].array())
                for (const platform::Value& one : seeded->items()) {
                    const auto it = lotteryEntries.find(one["deal_id"].stringValue());
                    if (it == lotteryEntries.end() || it->second.codes.empty()) {
                        entries->addObject(one);
                        continue;
                    }
                    platform::Value more = one.copy();
                    auto orders = platform::makeArray();
                    if (const platform::Array* held = one["orders"].array())
                        for (const platform::Value& order : held->items())
                            orders->addObject(order);
                    for (const auto& code : it->second.codes)
                        orders->addObject(platform::Value::dictionary(
                            {{"lottery_code", platform::Value(code)}, {"status", platform::Value(0)}}));
                    more.dictionary()->setObject("orders", platform::Value(orders));
                    entries->addObject(more);
                }
            if (request.path == "/lottery/my/detail/v2") {
                reply = lotteryWhere(platform::Value(entries), "deal_id", req.get_param_value("id"));
                if (!reply.isDictionary())
                    reply = platform::Value::dictionary({{"lottery_status", platform::Value(-3)}});
                reply.dictionary()->setObject(
                    "meta", platform::Value::dictionary({{"user_status", platform::Value(0)}}));
            } else {
                reply = platform::Value::dictionary(
                    {{"meta",
                         platform::Value::dictionary(
                             {{"has_next", platform::Value(0)}, {"user_status", platform::Value(0)}})},
                        {"objects", platform::Value(entries)}});
            }
        }
        res.set_content(platform::jsonEncode(reply).value_or("{}"), "application/json; charset=utf-8");
        return 200;
    }

    // "upload" keeps the form's first file and answers {"code": the address it is then
    // served at}, or the route's "json" reply with "$URL" in its texts made that address
    // (each client's answer has its own shape); "uploaded" serves a kept one.
    int uploadOrUploaded(
        const Route& route, const DemoRequest& request, const httplib::Request& req, httplib::Response& res)
    {
        constexpr std::size_t largest = 8 * 1024 * 1024;
        std::lock_guard lock(mutex);
        if (route.kind == "uploaded") {
            const auto it = uploads.find(request.host + request.path);
            if (it == uploads.end()) {
                res.status = 404;
                res.set_content("{\"error\":\"no such picture\"}", "application/json");
                return 404;
            }
            res.set_content(it->second, "image/png");
            return 200;
        }
        if (req.files.empty() || req.files.begin()->second.content.empty()
            || req.files.begin()->second.content.size() > largest) {
            res.status = 400;
            res.set_content("{\"code\":\"1\",\"msg\":\"没有收到图片\"}", "application/json");
            return 400;
        }
        if (uploads.size() >= 64) uploads.erase(uploads.begin());
        std::string folder = request.path;
        folder.resize(folder.rfind('/') + 1);
        const std::string name = folder + "uploads/" + std::to_string(++uploadCount) + ".png";
        uploads[request.host + name] = req.files.begin()->second.content;
        const std::string served = baseUrl() + "/" + request.host + name;
        // "storage" answers as the object storage does: the object's name and the share page.
        platform::Value reply = route.kind == "storage"
            ? platform::Value::dictionary({{"hash", platform::Value("demo" + std::to_string(uploadCount))},
                {"share_url", platform::Value(baseUrl() + "/H5Host/h5/fitting/share?pic=" + served)}})
            : platform::Value::dictionary(
                {{"code", platform::Value(served)}, {"msg", platform::Value("上传成功")}});
        std::string body = platform::jsonEncode(reply).value_or("{}");
        if (route.kind == "upload" && !route.inlineBody.empty()) {
            // The address holds only the base, host names, digits and "/": nothing to escape.
            body = route.inlineBody;
            for (std::size_t at; (at = body.find("$URL")) != std::string::npos;)
                body.replace(at, 4, served);
        }
        res.set_content(body, "application/json");
        return 200;
    }

    // The records of a favourites route by id: its file's list, then the catalogue's deals
    // (for shops, the deals' shops).
    std::map<std::string, platform::Value> favoriteRecords(const Route& route) const
    {
        std::map<std::string, platform::Value> records;
        const auto add = [&](const platform::Value& record) {
            if (record.isDictionary() && record["id"])
                records.try_emplace(record["id"].description(), record);
        };
        std::string body = readFile(route.file).value_or("");
        replaceAll(body, "$BASE", baseUrl());
        replaceAll(body, "http://out.kesto.invalid", baseUrl() + "/OutLinkHost");
        fillInDates(body);
        const platform::Value json = platform::jsonDecode(body);
        if (const platform::Array* own = json[route.list].array())
            for (const platform::Value& record : own->items())
                add(record);
        if (route.catalogue.empty()) return records;
        std::string more = readFile(route.catalogue).value_or("");
        replaceAll(more, "$BASE", baseUrl());
        replaceAll(more, "http://out.kesto.invalid", baseUrl() + "/OutLinkHost");
        fillInDates(more);
        const platform::Value catalogue = platform::jsonDecode(more);
        if (const platform::Array* deals = catalogue["objects"].array())
            for (const platform::Value& deal : deals->items())
                add(route.list == "shops" ? deal["shop"] : deal);
        return records;
    }

    // kind "favorites": the user's favourites kept while the demo runs. A POST to the path
    // adds the comma-joined ids of the form's idParam (201; 409 when one was there
    // already), a POST to "path/ids" removes them (201); a GET answers the ids
    // ("resultMode" "ids") or a page of records with "has_next". The first N changes
    // are refused with 503 when the demo was started so.
    int favoritesReply(
        const Route& route, const DemoRequest& request, const httplib::Request& req, httplib::Response& res)
    {
        const auto records = favoriteRecords(route);
        std::lock_guard lock(mutex);
        if (refusedChanges < 0) refusedChanges = options.refusedFavoriteChanges;
        auto found = favorites.find(route.list);
        if (found == favorites.end()) {
            std::vector<std::string> start;
            const platform::Value json = platform::jsonDecode(readFile(route.file).value_or(""));
            if (const platform::Array* own = json[route.list].array())
                for (const platform::Value& record : own->items())
                    if (record["id"]) start.push_back(record["id"].description());
            found = favorites.emplace(route.list, std::move(start)).first;
        }
        std::vector<std::string>& ids = found->second;
        const auto reply = [&](int status, platform::Value json) {
            res.status = status;
            res.set_content(platform::jsonEncode(json).value_or("{}"), "application/json; charset=utf-8");
            return status;
        };
        const auto digits = [](const std::string& id) {
            return !id.empty() && id.size() <= 18 && std::all_of(id.begin(), id.end(), ::isdigit);
        };
        if (req.method == "POST") {
            if (refusedChanges > 0) {
                --refusedChanges;
                return reply(503,
                    platform::Value::dictionary(
                        {{"status", platform::Value(503)}, {"msg", platform::Value("服务暂不可用")}}));
            }
            const bool removing = route.path.back() == '*';
            const std::string joined = removing ? request.path.substr(route.path.size() - 1)
                                                : req.get_param_value(route.idParam.c_str());
            std::vector<std::string> asked;
            std::stringstream list(joined);
            for (std::string id; std::getline(list, id, ',');)
                if (digits(id)) asked.push_back(id);
            if (asked.empty())
                return reply(200,
                    platform::Value::dictionary(
                        {{"status", platform::Value(400)}, {"msg", platform::Value("缺少编号")}}));
            bool already = false;
            for (const std::string& id : asked) {
                auto at = std::find(ids.begin(), ids.end(), id);
                if (removing) {
                    if (at != ids.end()) ids.erase(at);
                } else if (at != ids.end()) {
                    already = true;
                } else {
                    ids.insert(ids.begin(), id);
                }
            }
            const int status = already ? 409 : 201;
            return reply(200,
                platform::Value::dictionary({{"status", platform::Value(status)},
                    {"msg", platform::Value(already ? "已收藏" : "ok")}}));
        }
        if (req.get_param_value("resultMode") == "ids") {
            auto list = platform::makeArray();
            for (const std::string& id : ids)
                list->addObject(platform::Value(std::stoll(id)));
            return reply(200, platform::Value::dictionary({{route.list, platform::Value(list)}}));
        }
        const Paging paging = route.page.value_or(Paging {"page", "pageset", 20, route.list});
        const int page = positive(req.get_param_value(paging.param.c_str()), 1);
        const int size = paging.sizeParam.empty()
            ? paging.size
            : std::min(100, positive(req.get_param_value(paging.sizeParam.c_str()), paging.size));
        std::vector<platform::Value> known;
        for (const std::string& id : ids)
            if (auto record = records.find(id); record != records.end()) known.push_back(record->second);
        auto slice = platform::makeArray();
        const std::size_t from = static_cast<std::size_t>(page - 1) * size;
        for (std::size_t i = from; i < known.size() && i < from + size; ++i)
            slice->addObject(known[i]);
        return reply(200,
            platform::Value::dictionary({{route.list, platform::Value(slice)},
                {"has_next", platform::Value(from + size < known.size())}}));
    }

    // "pointsOrders": the zero-yuan exchange, the points-plus-cash orders, their pay
    // parameters, the wallet's paid notice and the H5 order pages.
    std::string pointsOrders(const Route& route, const httplib::Request& req)
    {
        using platform::Value;
        const auto param = [&](const char* key) { return req.get_param_value(key); };
        const auto json = [](Value reply) { return platform::jsonEncode(reply).value_or("{}"); };
        const auto html = [](const std::string& text) { return platform::htmlEscape(text); };
        const std::string user = param("user_id");
        std::lock_guard lock(mutex);
        const long long points = pointsOf(req);
        const std::string& path = req.path;
        if (path.ends_with("/v2/welfare/exchange")) {
            // A gift costs the points its record of the route's catalogue asks.
            const std::string gift = param("id");
            long long cost = -1;
            const Value catalogue = platform::jsonDecode(readFile(route.catalogue).value_or(""));
            if (const platform::Array* gifts = catalogue.array())
                for (const Value& each : gifts->items())
                    if (each["id"].description() == gift) cost = each["required_jifen"].intValue();
            if (cost < 0) return json(Value::dictionary({{"status", Value(4)}}));
            if (!exchanged.insert(user + "|" + gift).second)
                return json(Value::dictionary({{"status", Value(3)}}));
            if (points < cost) {
                exchanged.erase(user + "|" + gift);
                return json(Value::dictionary({{"status", Value(5)}}));
            }
            bookScore(req, "0元兑换礼品", "duihuan", -cost);
            return json(Value::dictionary({{"status", Value(1)}, {"score", Value(points - cost)}}));
        }
        if (path.ends_with("/orders/credits/create")) {
            const long long score = std::atoll(param("score").c_str());
            if (user.empty())
                return json(Value::dictionary({{"ret", Value("401")}, {"msg", Value("请先登录")}}));
            if (score > points)
                return json(
                    Value::dictionary({{"ret", Value("1")}, {"msg", Value("您的积分不足，无法兑换")}}));
            bookScore(req, "积分兑换：" + param("product_name"), "duihuan", -score);
            DemoOrder order {std::to_string(20261216000LL + static_cast<long long>(orders.size()) + 1), user,
                param("product_name"), param("amount"), param("score")};
            orders.push_back(order);
            DemoExchangeOrders::Created created {order.id, user, order.name, order.amount, order.score,
                param("cur_price"), param("count"), param("postage"), param("product_id"), param("receiver_name"),
                "", param("receiver_address")};
            // The chosen address of the user's book names the whole receiver.
            if (const auto book = addressBooks.find(user); book != addressBooks.end() && book->second.isArray())
                for (const platform::Value& each : *book->second.array())
                    if (!param("address_id").empty() && each["id"].stringValue() == param("address_id")) {
                        created.receiverName = each["receiverName"].stringValue();
                        created.receiverMobile = each["mobile"].stringValue();
                        created.receiverAddress = each["provinceName"].stringValue() + each["cityName"].stringValue()
                            + each["countyName"].stringValue() + each["address"].stringValue();
                    }
            exchangeOrders.add(created);
            return json(
                Value::dictionary({{"ret", Value("0")}, {"msg", Value("")}, {"data", Value(order.id)}}));
        }
        if (path.ends_with("/orders/credits/pay")) {
            // The order list's unpaid orders are the user's book: the seeded ones as well
            // as those made at checkout.
            const std::string id = param("order_id");
            const auto order = exchangeOrders.payable(user, id);
            if (!order)
                return json(Value::dictionary({{"successful", Value(false)}, {"error_code", Value("404")},
                    {"error_msg", Value("订单不存在")}}));
            return json(Value::dictionary({{"successful", Value(true)},
                {"payment_info",
                    Value::dictionary(
                        {{"partner", Value("2088000000000000")}, {"seller", Value("demo-seller")},
                            {"out_trade_no", Value(id)}, {"subject", Value(order->name)},
                            {"body", Value(order->name)}, {"total_fee", Value(std::to_string(order->amount))},
                            {"notify_url",
                                Value(baseUrl() + "/OrderServiceHost/orders/credits/notify?order_id=" + id)},
                            {"sign", Value("ZGVtby1zaWduYXR1cmU=")}, {"sign_type", Value("RSA")}})}}));
        }
        if (path.ends_with("/orders/credits/notify")) {
            for (auto& o : orders)
                if (o.id == param("order_id")) o.paid = true;
            exchangeOrders.paid(param("order_id"));
            return "success";
        }
        // The H5 pages show the user's book of exchange orders, the seeded ones and those
        // made at checkout. Their address names no user (the client opens them bare): one
        // that does not is the demo account's, the one every demo login logs in as.
        const std::string owner = user.empty() ? std::string(DemoAuctions::demoUserId) : user;
        const auto ask = [&](const char* what, const std::string& orderId) {
            return platform::jsonDecode(exchangeOrders.answer(
                what,
                [&](const std::string& key) -> std::string {
                    if (key == "user_id") return owner;
                    if (key == "order_id") return orderId;
                    if (key == "per_page") return "100";
                    return key == "page" ? "1" : "";
                },
                baseUrl()));
        };
        const auto row = [&](const Value& o) {
            // The amount is in fen; a person reads yuan.
            const long long fen = std::atoll(o["amount"].stringValue().c_str());
            char yuan[32];
            std::snprintf(yuan, sizeof yuan, "%lld.%02lld", fen / 100, fen % 100);
            return "<li><img src=\"" + html(o["imagesUrl"].stringValue())
                + "\" width=\"60\" height=\"60\" style=\"float:left;margin-right:8px\"><b>"
                + html(o["productName"].stringValue()) + "</b><br>订单号 " + html(o["orderId"].stringValue())
                + "<br>" + html(o["score"].stringValue()) + "积分+" + yuan + "元 · "
                + html(o["stateDesc"].stringValue()) + "<br><small>" + html(o["createTime"].stringValue())
                + "</small></li>";
        };
        std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                           "content=\"width=device-width\"><title>我的订单</title></head><body "
                           "style=\"font-family:sans-serif\"><style>li{list-style:none;overflow:hidden;"
                           "padding:8px 0;border-bottom:1px solid #eee}ul{padding:0 10px}</style>";
        if (path.ends_with("/orders/h5/get_order_detail")) {
            const Value found = ask("/orders/credits/detail", param("order_id"));
            page += found["ret"].intValue() != 0 ? std::string("<h3>订单详情</h3><p>订单不存在</p>")
                                                 : "<h3>订单详情</h3><ul>" + row(found["data"]) + "</ul>";
        } else {
            page += "<h3>我的订单</h3><ul>";
            const Value list = ask("/orders/credits/query", "")["data"];
            for (std::size_t i = 0; i < list.count(); ++i)
                page += row(list[i]);
            if (list.count() == 0) page += "<li>还没有订单</li>";
            page += "</ul>";
        }
        return page + "</body></html>";
    }

    // "mobileRecharge": offers by the number's prefix and face value, the top-up orders and
    // their wallet parameters, the wallet's paid notice, the records (the seeded ones of the
    // route file after the run's own, fifty to a page) and the web gateway of the wallet.
    std::string mobileRecharge(const Route& route, const httplib::Request& req)
    {
        using platform::Value;
        const auto param = [&](const char* key) { return req.get_param_value(key); };
        const auto json = [](Value reply) { return platform::jsonEncode(reply).value_or("{}"); };
        const std::string& path = req.path;
        // Three operators by the number's first three digits; an unknown prefix has no offer.
        const auto operatorOf = [](const std::string& mobile) -> std::string {
            static const std::pair<const char*, const char*> prefixes[] = {{"134", "中国移动"}, {"135", "中国移动"},
                {"136", "中国移动"}, {"137", "中国移动"}, {"138", "中国移动"}, {"139", "中国移动"},
                {"150", "中国移动"}, {"158", "中国移动"}, {"182", "中国移动"}, {"187", "中国移动"},
                {"130", "中国联通"}, {"131", "中国联通"}, {"132", "中国联通"}, {"155", "中国联通"},
                {"156", "中国联通"}, {"185", "中国联通"}, {"186", "中国联通"}, {"133", "中国电信"},
                {"153", "中国电信"}, {"177", "中国电信"}, {"180", "中国电信"}, {"189", "中国电信"}};
            if (mobile.size() != 11) return {};
            for (const auto& [prefix, name] : prefixes)
                if (mobile.starts_with(prefix)) return name;
            return {};
        };
        // A little under the face value: 99.6 per cent, in yuan with two decimals.
        const auto priceOf = [](long long yuan) {
            const long long fen = yuan * 996 / 10;
            char text[32];
            std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
            return std::string(text);
        };
        std::lock_guard lock(mutex);
        const auto found = [&](const std::string& no) {
            return std::find_if(topUps.begin(), topUps.end(), [&](const TopUpOrder& o) { return o.orderNo == no; });
        };
        if (path.ends_with("/orders/recharge/notify")) {
            if (const auto order = found(param("order_no")); order != topUps.end()) order->paid = true;
            return "success";
        }
        if (path.find("/recharge/") != std::string::npos) {
            const long long yuan = std::atoll(path.substr(path.rfind('/') + 1).c_str());
            const std::string name = operatorOf(param("mobile"));
            if (name.empty() || yuan <= 0) return "{}";
            return json(Value::dictionary({{"id", Value(std::to_string(8000 + yuan))},
                {"price", Value(std::to_string(yuan))}, {"cur_price", Value(priceOf(yuan))},
                {"operator", Value(name)}, {"name", Value(name + std::to_string(yuan) + "元话费")},
                {"desc", Value("充值后一分钟内到账")}, {"seller_id", Value("21")}}));
        }
        if (path.ends_with("/orders/create")) {
            if (param("user_id").empty() || param("access_token").empty())
                return json(Value::dictionary({{"successful", Value("0")}, {"error_msg", Value("请先登录")}}));
            const long long yuan = std::atoll(param("product_id").c_str()) - 8000;
            const std::string name = operatorOf(param("mobile"));
            if (name.empty() || yuan <= 0)
                return json(Value::dictionary({{"successful", Value("0")}, {"error_msg", Value("暂不支持此号码充值")}}));
            const long long fen = std::atoll(param("total_price").c_str());
            char money[32];
            std::snprintf(money, sizeof money, "%lld.%02lld", fen / 100, fen % 100);
            TopUpOrder order {std::to_string(20261217000LL + static_cast<long long>(topUps.size()) + 1),
                param("mobile"), money,
                platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(platform::Date::now()), name};
            topUps.push_back(order);
            return json(Value::dictionary({{"successful", Value("1")},
                {"order_info",
                    Value::dictionary({{"order_no", Value(order.orderNo)}, {"out_trade_no", Value(order.orderNo)},
                        {"subject", Value(name + std::to_string(yuan) + "元话费")}, {"total_fee", Value(money)},
                        {"url", Value("")}})}}));
        }
        if (path.ends_with("/orders/pay")) {
            const auto order = found(param("order_no"));
            if (order == topUps.end())
                return json(Value::dictionary({{"successful", Value("0")}, {"error_msg", Value("订单不存在")}}));
            return json(Value::dictionary({{"successful", Value("1")},
                {"payment_info",
                    Value::dictionary({{"partner", Value("2088000000000000")}, {"seller", Value("demo-seller")},
                        {"out_trade_no", Value(order->orderNo)}, {"subject", Value("手机充值")},
                        {"body", Value("手机充值 " + order->mobile)}, {"total_fee", Value(order->money)},
                        {"notify_url",
                            Value(baseUrl() + "/OrderServiceHost/orders/recharge/notify?order_no=" + order->orderNo)},
                        {"sign", Value("ZGVtby1zaWduYXR1cmU=")}, {"sign_type", Value("RSA")}})}}));
        }
        if (path.ends_with("/service/rest.htm")) {
            return "partner=" + param("partner") + "&req_id=" + param("req_id")
                + "&res_data=%3C%3Fxml+version%3D%221.0%22+encoding%3D%22utf-8%22%3F%3E%3Cdirect_trade_create_res%3E"
                  "%3Crequest_token%3Edemo-token-"
                + param("req_id") + "%3C%2Frequest_token%3E%3C%2Fdirect_trade_create_res%3E&sec_id=MD5&service="
                + "alipay.wap.trade.create.direct&v=2.0&sign=demo";
        }
        // The records: the run's paid top-ups, newest first, then the route file's.
        auto all = platform::makeArray();
        for (auto it = topUps.rbegin(); it != topUps.rend(); ++it)
            if (it->paid)
                all->addObject(Value::dictionary({{"statusDesc", Value("充值成功")}, {"mobile", Value(it->mobile)},
                    {"payTime", Value(it->time)}, {"money", Value(it->money)}}));
        std::string records = readFile(route.file).value_or("{}");
        fillInDates(records);
        const Value seeded = platform::jsonDecode(records)["data"];
        if (seeded.isArray())
            for (const Value& each : *seeded.array())
                all->addObject(each);
        const long long asked = std::atoll(param("pageSize").c_str());
        const long long size = asked > 0 ? asked : 50;
        const long long page = std::max(1LL, std::atoll(param("page").c_str()));
        auto slice = platform::makeArray();
        for (long long i = (page - 1) * size; i < page * size && i < static_cast<long long>(all->count()); ++i)
            slice->addObject(all->objectAtIndex(static_cast<std::size_t>(i)));
        return json(Value::dictionary({{"data", Value(slice)},
            {"hasNext", Value(page * size < static_cast<long long>(all->count()))}}));
    }

    // "addressBook": each user's delivery addresses, kept while the demo runs; a user seen
    // first starts with the route file's "addresses". Answers as the address API does.
    std::string addressBook(const Route& route, const DemoRequest& request, const httplib::Request& req)
    {
        using platform::Value;
        const auto param = [&](const char* key) { return req.get_param_value(key); };
        const auto answer = [](int ret, Value data, const char* msg) {
            Value reply = Value::dictionary({{"ret", Value(ret)}, {"msg", Value(msg)}});
            if (data) reply.dictionary()->setObject("data", std::move(data));
            return platform::jsonEncode(reply).value_or("{}");
        };
        const std::string user = param("user_id");
        if (user.empty()) return answer(401, {}, "请先登录");
        std::lock_guard lock(mutex);
        auto it = addressBooks.find(user);
        if (it == addressBooks.end()) {
            Value seed = platform::jsonDecode(readFile(route.file).value_or("{}"))["addresses"].deepCopy();
            if (!seed.isArray()) seed = Value(platform::makeArray());
            for (const Value& each : *seed.array())
                if (auto* address = each.dictionary()) address->setObject("userId", Value(user));
            it = addressBooks.emplace(user, seed).first;
        }
        platform::Array& book = *it->second.array();
        const auto find = [&](const std::string& id) -> platform::Dictionary* {
            for (const Value& each : book)
                if (each["id"].stringValue() == id) return each.dictionary();
            return nullptr;
        };
        const std::string path = request.path;
        if (path == "/address") {
            // "default" 1: the default first.
            Value list(platform::makeArray());
            if (param("default") == "1")
                for (const Value& each : book)
                    if (each["isDefault"].boolValue()) list.array()->addObject(each);
            for (const Value& each : book)
                if (param("default") != "1" || !each["isDefault"].boolValue()) list.array()->addObject(each);
            return answer(0, list, "");
        }
        if (path == "/address/queryAddressById") {
            if (auto* address = find(param("id")))
                return answer(0, Value(std::make_shared<platform::Dictionary>(*address)), "");
            return answer(0, Value::dictionary({{"id", Value("0")}}), "");
        }
        if (path == "/address/add" || path == "/address/edit") {
            const bool adding = path == "/address/add";
            platform::Dictionary* address = adding ? nullptr : find(param("Id"));
            if (!adding && !address) return answer(10001, {}, "地址不存在或已删除");
            if (adding && book.count() >= 20) return answer(10003, {}, "最多只能设置20个地址哦");
            // The demo's undeliverable post code.
            if (param("post_code") == "000000") return answer(10002, {}, "该邮编暂不支持配送，请核对后重试");
            if (adding) {
                book.addObject(
                    Value::dictionary({{"id", Value(std::to_string(++addressCount))}, {"userId", Value(user)},
                        {"telCode", Value("")}, {"tel", Value("")}, {"telExtNumber", Value("")}}));
                address = book.objectAtIndex(book.count() - 1).dictionary();
            }
            const std::pair<const char*, const char*> fields[] = {{"receiver_name", "receiverName"},
                {"mobile", "mobile"}, {"post_code", "postCode"}, {"province_id", "provinceId"},
                {"province_name", "provinceName"}, {"city_id", "cityId"}, {"city_name", "cityName"},
                {"county_id", "countyId"}, {"county_name", "countyName"}, {"address", "address"}};
            for (const auto& [form, key] : fields)
                address->setObject(key, Value(param(form)));
            // The far west is a remote delivery area.
            const std::string province = param("province_id");
            address->setObject("isFar", Value(province == "540000" || province == "650000" ? 1 : 0));
            const bool makeDefault = param("isDefault") == "1" || book.count() == 1;
            if (makeDefault)
                for (const Value& each : book)
                    each.dictionary()->setObject("isDefault", Value(0));
            address->setObject(
                "isDefault", Value(makeDefault ? 1 : address->objectForKey("isDefault").intValue()));
            return answer(0, {}, adding ? "新建用户地址成功" : "更新地址成功");
        }
        if (path == "/address/default" || path == "/address/delete") {
            const std::string id = param("id");
            if (!find(id)) return answer(10001, {}, "地址不存在或已删除");
            if (path == "/address/default") {
                for (const Value& each : book)
                    each.dictionary()->setObject("isDefault", Value(each["id"].stringValue() == id ? 1 : 0));
            } else {
                for (std::size_t i = 0; i < book.count(); ++i)
                    if (book.objectAtIndex(i)["id"].stringValue() == id) {
                        book.removeObjectAtIndex(i);
                        break;
                    }
            }
            return answer(0, {}, "操作成功");
        }
        return answer(404, {}, "未知请求");
    }

    void serve(const httplib::Request& req, httplib::Response& res)
    {
        DemoRequest request;
        request.method = req.method;
        const std::size_t q = req.target.find('?');
        if (q != std::string::npos) request.query = req.target.substr(q + 1);
        const std::string& path = req.path;
        if (path.starts_with("/pic/")) {
            request.host = "pic";
            request.path = path.substr(4);
            picture(path, res);
            request.status = res.status == -1 ? 200 : res.status;
            note(std::move(request));
            return;
        }
        const std::size_t slash = path.find('/', 1);
        request.host = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
        request.path = slash == std::string::npos ? "/" : path.substr(slash);
        const Route* route = nullptr;
        for (const Route& r : routes)
            if (r.matches(request.method, request.host, request.path) && settingOn(r.setting)
                && std::all_of(r.when.begin(), r.when.end(),
                    [&](const auto& w) { return req.get_param_value(w.first.c_str()) == w.second; })) {
                route = &r;
                break;
            }
        if (!route) {
            res.status = 404;
            res.set_content("{\"error\":\"unknown request\"}", "application/json");
            request.status = 404;
            note(std::move(request));
            return;
        }
        if (route->kind == "upload" || route->kind == "uploaded" || route->kind == "storage") {
            request.status = uploadOrUploaded(*route, request, req, res);
            note(std::move(request));
            return;
        }
        if (route->kind == "uploadToken" && !uploadTokenSigned(req)) {
            res.status = 403;
            res.set_content("{\"error\":\"签名错误\"}", "application/json");
            request.status = 403;
            note(std::move(request));
            return;
        }
        if (route->kind == "shareBackReward" || route->kind == "photoPost") {
            request.status = shareBackOrPost(*route, request, req, res);
            note(std::move(request));
            return;
        }
        if (route->kind == "lottery") {
            request.status = lotteryReply(*route, request, req, res);
            note(std::move(request));
            return;
        }
        if (route->kind == "checkin" || route->kind == "checkinBill" || route->kind == "followCheck") {
            res.set_content(checkInReply(*route, req), "application/json; charset=utf-8");
            request.status = 200;
            note(std::move(request));
            return;
        }
        if (route->kind == "favorites") {
            request.status = favoritesReply(*route, request, req, res);
            note(std::move(request));
            return;
        }
        if (route->kind == "marketplace") {
            // The marketplace's own pages ask a visitor without its login cookie to log in;
            // the form posts back here, which sets the cookie and shows the page again.
            if (req.method == "POST") {
                res.set_header("Set-Cookie", "mk_login=1; Path=/");
                res.set_redirect(baseUrl() + "/" + request.host + request.path, 303);
                request.status = 303;
            } else if (req.get_header_value("Cookie").find("mk_login=1") == std::string::npos) {
                res.set_content(
                    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                    "content=\"width=device-width\"><title>登录</title></head><body style=\"font-family:"
                    "sans-serif;margin:0;padding:24px\"><h3>请先登录商城账号</h3><form id=\"J_Login\" "
                    "method=\"post\"><p><input name=\"u\" value=\"演示用户\"></p><p><input "
                    "type=\"password\" name=\"p\" value=\"demo\"></p><button>登录</button></form>"
                    "</body></html>",
                    "text/html; charset=utf-8");
                request.status = 200;
            } else {
                std::string body = readFile(route->file).value_or("");
                replaceAll(body, "$BASE", baseUrl());
                res.set_content(body, "text/html; charset=utf-8");
                request.status = 200;
            }
            note(std::move(request));
            return;
        }
        if (route->kind == "autoLogin") {
            // The marketplace's automatic login sends the user back to the page it names,
            // when that page is one of the demo's own.
            const std::string back = req.get_param_value("TPL_redirect_url");
            if (back.starts_with(baseUrl() + "/")) {
                res.set_redirect(back);
                request.status = 302;
            } else {
                res.set_content("<html><head><meta "
                                "charset=\"utf-8\"><title>登录</title></head><body>已登录</body></html>",
                    "text/html; charset=utf-8");
                request.status = 200;
            }
            note(std::move(request));
            return;
        }
        if (route->kind == "auction") {
            // The auctions' detail ("/auction/<key>"), bid list and bid, kept while the demo runs.
            std::string catalogue = readFile(route->file).value_or("");
            replaceAll(catalogue, "$BASE", baseUrl());
            fillInDates(catalogue);
            auctions.setCatalogue(std::move(catalogue));
            const auto param = [&req](const std::string& key) { return req.get_param_value(key.c_str()); };
            const std::string body = req.method == "POST" ? auctions.bid(param)
                : route->path.back() == '*'               ? auctions.detail(request.path.substr(route->path.size() - 1))
                                                          : auctions.bids(param);
            res.set_content(body, "application/json; charset=utf-8");
            request.status = 200;
            note(std::move(request));
            return;
        }
        if (route->kind == "exchangeOrders") {
            // The exchange orders of the points mall, kept while the demo runs.
            const auto param = [&req](const std::string& key) { return req.get_param_value(key.c_str()); };
            res.set_content(
                exchangeOrders.answer(request.path, param, baseUrl()), "application/json; charset=utf-8");
            request.status = 200;
            note(std::move(request));
            return;
        }
        if (route->kind == "qr") {
            std::string text = route->qrText;
            replaceAll(text, "$BASE", baseUrl());
            const auto png = DemoService::qrFrame(text);
            res.status = png ? 200 : 500;
            if (png) res.set_content(std::string(png->begin(), png->end()), "image/png");
            request.status = res.status;
            note(std::move(request));
            return;
        }
        if (route->kind == "ssoJump") {
            // The single-sign-on jump carries the login on to the page it names, when that
            // page is one of the demo's own.
            const std::string next = req.get_param_value("return_to");
            if (next.starts_with(baseUrl() + "/")) {
                res.set_redirect(next);
                request.status = 302;
            } else {
                res.status = 400;
                res.set_content("{\"error\":\"no return_to of this service\"}", "application/json");
                request.status = 400;
            }
            note(std::move(request));
            return;
        }
        std::string body;
        if (route->kind == "remoteAddress") {
            body = req.remote_addr;
        } else if (route->kind == "addressBook") {
            body = addressBook(*route, request, req);
        } else if (route->kind == "pointsOrders") {
            body = pointsOrders(*route, req);
        } else if (route->kind == "mobileRecharge") {
            body = mobileRecharge(*route, req);
        } else if (!route->files.empty()) {
            body = readFile(route->files[route->turn->fetch_add(1) % route->files.size()]).value_or("");
        } else if (!route->file.empty()) {
            body = readFile(route->file).value_or("");
        } else {
            body = route->inlineBody;
        }
        if (route->type != "gif") {
            replaceAll(body, "$BASE", baseUrl());
            // The outside sites of the data are played by the demo's out-link host.
            replaceAll(body, "http://out.kesto.invalid", baseUrl() + "/OutLinkHost");
            fillInDates(body);
        }
        if (route->kind == "record") {
            std::string details = route->details.empty() ? "" : readFile(route->details).value_or("");
            replaceAll(details, "$BASE", baseUrl());
            fillInDates(details);
            if (auto record = recordOf(body, details, route->recordParams, request.path, req)) {
                body = std::move(*record);
            } else {
                res.status = 404;
                res.set_content("{\"status\":0,\"msg\":\"没有这件礼品\"}", "application/json; charset=utf-8");
                request.status = 404;
                note(std::move(request));
                return;
            }
        }
        // kind "dealCards": the page's "$DEALS" made cards of the catalogues' deals.
        if (route->kind == "dealCards")
            replaceAll(
                body, "$DEALS", demoDealCards(catalogues(*route), route->cardFilter, route->cardLimit));
        if (route->kind == "dealPage") {
            if (auto page = dealPage(*route, body, request, req)) {
                body = std::move(*page);
            } else {
                res.status = 404;
                res.set_content("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>商品详情</title></head>"
                                "<body><p>该商品不存在或已下架</p></body></html>",
                    "text/html; charset=utf-8");
                request.status = 404;
                note(std::move(request));
                return;
            }
        }
        if (!route->matchParam.empty()) body = matchedObjects(body, route->matchParam, req);
        if (route->kind == "scoreBook") body = scoreBookReply(body, request.path, req);
        if (route->kind == "dealIds") body = dealsOfIds(body, req);
        if (route->kind == "dealFilter")
            body = filteredDeals(body, route->page.value_or(Paging {"page", "per_page", 20, "objects"}), req);
        else if (route->kind == "suggest")
            body = suggestedWords(body, req);
        else if (route->kind == "search")
            body = searchedDeals(body, route->page.value_or(Paging {"page", "per_page", 20, "objects"}), req);
        else if (route->kind == "guangIds")
            body = guangIdsDeals(body, route->page.value_or(Paging {"page", "per_page", 20, "objects"}), req);
        else if (route->kind == "wish") {
            const std::string dealsText = readFile(route->deals).value_or("");
            std::lock_guard lock(mutex);
            body = wishReply(wishes, body, dealsText, request.path, req);
        } else if (route->page && route->kind != "addressBook")
            body = pageOf(body, *route->page, req);
        res.status = route->status;
        res.set_content(body, contentType(route->kind == "remoteAddress" ? "text" : route->type).c_str());
        request.status = route->status;
        note(std::move(request));
    }
};

std::optional<platform::Data> DemoService::qrFrame(const std::string& text)
{
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return std::nullopt;
    auto frame = platform::Image::make(1280, 720);
    if (!frame) {
        QRcode_free(code);
        return std::nullopt;
    }
    const int modules = code->width + 8; // with its quiet zone
    const int cell = std::max(1, 320 / modules);
    const int side = cell * modules;
    // The scan window of a 375-point phone, in the camera's turned picture.
    const int left = 495 - side / 2;
    const int top = 360 - side / 2;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            std::uint8_t grey = 200;
            const int mx = (x - left) / cell - 4;
            const int my = (y - top) / cell - 4;
            if (x >= left && y >= top && x < left + side && y < top + side) {
                grey = 255;
                if (mx >= 0 && my >= 0 && mx < code->width && my < code->width
                    && (code->data[my * code->width + mx] & 1))
                    grey = 20;
            }
            frame->setPixel(x, y, {grey, grey, grey, 255});
        }
    QRcode_free(code);
    return platform::encodePNG(*frame);
}

std::optional<platform::Data> DemoService::qrPicture(const std::string& host, const std::string& path) const
{
    for (const Route& route : impl_->routes) {
        if (route.kind != "qr" || !route.matches("GET", host, path)) continue;
        std::string text = route.qrText;
        replaceAll(text, "$BASE", baseUrl());
        return qrFrame(text);
    }
    return std::nullopt;
}

DemoService::DemoService(Options options)
    : impl_(std::make_unique<Impl>())
{
    impl_->options = std::move(options);
}

DemoService::~DemoService()
{
    stop();
}

bool DemoService::start()
{
    if (impl_->port) return true;
    if (!impl_->loadRoutes()) return false;
    httplib::Server& server = impl_->server;
    Impl* impl = impl_.get();
    impl_->faults = DemoFaults::fromEnvironment(&impl_->error);
    if (!impl_->error.empty()) return false;
    const auto serve = [impl](const httplib::Request& req, httplib::Response& res) {
        impl->serve(req, res);
        if (!impl->faults) return;
        int status = res.status == -1 ? 200 : res.status;
        std::string type = res.get_header_value("Content-Type");
        if (impl->faults->mangle(req.method, req.path, status, res.body, type)) {
            res.status = status;
            res.headers.erase("Content-Type");
            res.set_header("Content-Type", type);
        }
    };
    server.Get(".*", serve);
    server.Post(".*", serve);
    server.Put(".*", serve);
    server.Delete(".*", serve);
    server.set_keep_alive_timeout(2);
    server.set_tcp_nodelay(true);
    const int port = impl_->options.port > 0
        ? (server.bind_to_port("127.0.0.1", impl_->options.port) ? impl_->options.port : -1)
        : server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        impl_->error = "cannot listen on 127.0.0.1:" + std::to_string(impl_->options.port);
        return false;
    }
    impl_->port = port;
    impl_->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // stop() does nothing until the listen loop runs, so start returns once it does.
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DemoService::stop()
{
    if (!impl_->thread.joinable()) return;
    impl_->server.stop();
    impl_->thread.join();
}

const std::string& DemoService::error() const
{
    return impl_->error;
}

int DemoService::port() const
{
    return impl_->port;
}

std::string DemoService::baseUrl() const
{
    return impl_->baseUrl();
}

std::vector<DemoRequest> DemoService::requests() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->record;
}

std::vector<DemoRequest> DemoService::unknownRequests() const
{
    std::vector<DemoRequest> unknown;
    std::lock_guard lock(impl_->mutex);
    std::copy_if(impl_->record.begin(), impl_->record.end(), std::back_inserter(unknown),
        [](const DemoRequest& r) { return r.status == 404; });
    return unknown;
}

std::size_t DemoService::requestCount() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->record.size();
}

void DemoService::clearRequests()
{
    std::lock_guard lock(impl_->mutex);
    impl_->record.clear();
}
