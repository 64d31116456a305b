/*
 * Turns each points-mall operation into one HTTP request and its JSON reply into record objects. A
 * public method fills a Call with the address, the query or form and, where the reply needs
 * converting, a parse function; start() sends it and routes the outcome to the completion or the
 * failure block. The converters read through small helpers that give absent, 0 or false for a
 * missing or mistyped member, so an odd reply yields sparse records and not an error. Converters
 * for richer deals run the simpler one first and then add to or replace its fields, so their order
 * of steps matters.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"

#include <cmath>
#include <vector>

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoScoreFeedbackOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "platform/foundation/Text.h"

using platform::Value;

namespace {

// JSON null and containers read as absent; a number becomes its decimal text.
std::optional<std::string> text(const Value& json, std::string_view key)
{
    if (!json.isDictionary()) return std::nullopt;
    const Value value = json[std::string(key)];
    if (value.isString()) return std::string(*value.string());
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

// The platform's integer reading of numbers and texts; anything else 0.
std::int32_t integer(const Value& json, std::string_view key)
{
    if (!json.isDictionary()) return 0;
    const Value value = json[std::string(key)];
    return value.isString() || value.isNumber() ? value.intValue() : 0;
}

// A missing key, null, an object or an array reads as false; texts and numbers follow the
// platform's own reading.
bool boolean(const Value& json, std::string_view key)
{
    if (!json.isDictionary()) return false;
    const Value value = json[std::string(key)];
    return (value.isString() || value.isNumber()) && value.boolValue();
}

// Folds JSON null into nil, so callers need a single isNil() test. Lookups can be chained: a
// missing outer object gives nil, which is no dictionary, so the inner lookup gives nil as well.
Value member(const Value& json, std::string_view key)
{
    if (!json.isDictionary()) return Value();
    const Value value = json[std::string(key)];
    return value.isNull() ? Value() : value;
}

// Null when the member is missing or of another type, so a non-null result is certain to be an
// object.
platform::DictionaryPtr dictionary(const Value& json, std::string_view key)
{
    const Value value = member(json, key);
    return value.isDictionary() ? value.dictionaryPtr() : nullptr;
}

// The array counterpart: null for anything that is not an array, which the list converters turn
// into an empty list.
platform::ArrayPtr array(const Value& json, std::string_view key)
{
    const Value value = member(json, key);
    return value.isArray() ? value.arrayPtr() : nullptr;
}

// Request parameters as text, whatever type the caller used. A missing one becomes "", so the key
// is still sent with an empty value unless the caller of this helper leaves it out.
std::string param(const platform::DictionaryPtr& params, std::string_view key)
{
    if (!params) return {};
    const Value value = params->objectForKey(key);
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

// Tests for presence, not content: an empty string counts as given.
bool given(const platform::DictionaryPtr& params, std::string_view key)
{
    return params && !params->objectForKey(key).isNilOrNull();
}

// One path segment: "/", "?" and "#" cannot leave it.
std::string segment(std::string_view value)
{
    // "%" is in the set too, so text that already looks escaped stays literal: "a/b" becomes
    // "a%2Fb" and "%2F" becomes "%252F", which the server cannot turn back into a slash.
    return platform::percentEncode(value, "/?#%");
}

// Gives one record per element in the same order, so positions match the reply. An element the
// fill function cannot read still gets its default record. The fill is a plain function pointer,
// so the lambdas passed in can capture nothing, and the record type has to be named at the call.
template <class Record> platform::ArrayPtr eachElement(const platform::ArrayPtr& elements,
    void (*fill)(const Value&, Record&))
{
    auto records = platform::makeArray();
    // No array gives an empty list and not null, so callers can iterate over the answer without a
    // check.
    if (!elements) return records;
    for (const Value& element : *elements) {
        auto record = std::make_shared<Record>();
        fill(element, *record);
        records->addObject(Value(record));
    }
    return records;
}

// Handles two picture shapes: a size that maps straight to an address, {"big": "u"}, and with
// nestedUrl a size that maps to an object, {"big": {"url": "u"}}.
void fillPictures(const Value& pictures, KestoPointDetailCommonDealVo& vo, bool nestedUrl)
{
    const auto read = [&](const char* size) {
        return nestedUrl ? text(member(pictures, size), "url") : text(pictures, size);
    };
    vo.smallImgUrl = read("small");
    vo.bigImgUrl = read("big");
    // The list is built anew each time, so a second call on the same record replaces the first
    // pictures and does not add to them. It holds the big picture or nothing.
    vo.dealImgUrls = platform::makeArray();
    if (vo.bigImgUrl) vo.dealImgUrls->addObject(Value(*vo.bigImgUrl));
}

// Fills one mall order. The two order types share their field names, which is what lets one
// template serve both; they differ in the deal member that supplies the price, named by priceKey.
template <class Order> void fillOrder(const Value& json, Order& order, const char* priceKey, std::int32_t count)
{
    // Set before the type check, so even an element that is no object carries the reply's count.
    order.count = count;
    if (!json.isDictionary()) return;
    const Value addr = member(json, "addr");
    order.consignee_name = text(addr, "consignee_name");
    order.info = text(addr, "info");
    order.phone_number = text(addr, "phone_number");
    order.telephone = text(addr, "telephone");
    order.created_at = text(json, "created_at");
    // The pictures, title and price sit inside "deal". Without it, or with a "deal" that is no
    // object, these fields become absent while the order's own fields are still read.
    const Value deal = member(json, "deal");
    const Value pictures = member(deal, "image_url");
    order.image_big = text(pictures, "big");
    order.image_normal = text(pictures, "normal");
    order.image_small = text(pictures, "small");
    order.url_name = text(deal, "url_name");
    order.title = text(deal, "title");
    order.price = text(deal, priceKey);
    order.orderId = integer(json, "id");
    order.memo = text(json, "memo");
    order.no = text(json, "no");
    order.oversold = boolean(json, "oversold");
    order.score = integer(json, "score");
    order.shipped_status = integer(json, "shipped_status");
    order.showed_status = boolean(json, "showed_status");
    order.sku_attr = text(json, "sku_attr");
    order.kes_jifen_deal_id = integer(json, "kes_jifen_deal_id");
    order.topic_id = integer(json, "topic_id");
    // Both links come from the "topics" object, which is separate from the plain "topic_id" above.
    const Value topics = member(json, "topics");
    order.create_url = text(topics, "create_url");
    order.url = text(topics, "url");
    order.user_id = integer(json, "user_id");
    order.user_name = text(json, "user_name");
    order.courier_no = text(json, "courier_no");
    order.courier_name = text(json, "courier_name");
}

// Converts the "orders" of a reply and stamps the reply's "count" on every record: a count of 40
// with two orders gives two records that each say 40. An empty list therefore carries no count. It
// has its own loop because the fill needs the count and the price key, which eachElement() cannot
// pass along.
template <class Order> platform::ArrayPtr orders(const Value& reply, const char* priceKey)
{
    auto records = platform::makeArray();
    const std::int32_t count = integer(reply, "count");
    if (auto elements = array(reply, "orders"))
        for (const Value& element : *elements) {
            auto order = std::make_shared<Order>();
            fillOrder(element, *order, priceKey, count);
            records->addObject(Value(order));
        }
    return records;
}

Value dealAnswer(const std::shared_ptr<platform::Object>& deal, std::optional<int> pageType)
{
    auto answer = platform::makeDictionary();
    answer->setObject("deal", Value(deal));
    // The key is left out, not set to nil, when there is no page type, as in the auction detail.
    if (pageType) answer->setObject("pageType", Value(*pageType));
    return Value(answer);
}

// The common shape of the list answers: the records under "items".
Value itemsAnswer(platform::ArrayPtr items)
{
    return Value::dictionary({{"items", Value(std::move(items))}});
}

} // namespace

// One request: where it goes, what it sends and how its reply becomes the answer.
struct KestoPointService::Call {
    // Host and path, already escaped; start() appends the query to it.
    std::string url;
    platform::DictionaryPtr query; // in order, escaped as query components
    // Set together with form; the other calls leave both untouched and go out as GET.
    bool post = false;
    // Pairs and not a dictionary, so optional fields can simply be appended.
    std::vector<std::pair<std::string, std::string>> form;
    // Mall orders: a reply whose "status" reads 0 fails with 401.
    bool needsStatus = false;
    // When empty, the decoded reply goes to the completion as it came. It is not reached by a
    // reply that fails the status check.
    std::function<Value(const Value& json)> parse;
};

// The current time in whole seconds since 1970 as text, with the fraction dropped: 1000.9 gives
// "1000". It is taken while a call is being built, so each request carries its own time.
std::string KestoPointService::timeSp()
{
    return std::to_string(static_cast<long>(std::floor(platform::Date::now().timeIntervalSince1970)));
}

// The one way out for the requests of this service. It consumes the Call, whose parse function is
// moved into the block. A failure block has to accept a null error, because the last handler below
// reports without a record.
void KestoPointService::start(Call call, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // The path is escaped segment by segment already; only the query goes through the builder.
    const std::string query = call.query ? wrapperUrlForRequestMethodGet(std::string(), call.query) : std::string();
    auto request = QKASIFormDataRequest::requestWithURL(call.url + query);
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(call.post ? QKRequestMethodPost : QKRequestMethodGet);
    request->setUseCookiePersistence(true);
    for (auto& [key, value] : call.form)
        request->setPostValue(Value(value), key);
    // Wraps the caller's block so that an empty one may be passed; the paths below can then report
    // without a check of their own.
    const auto fail = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    sendWithBlocks<KestoPointService>(
        request,
        [parse = std::move(call.parse), needsStatus = call.needsStatus, completion, fail](
            KestoPointService& self, const QKASIFormDataRequestPtr& ended) {
            const Value json = self.getResponseJsonResult(ended);
            // A request can end well and still bring a body with no JSON in it; that counts as a
            // failure.
            if (json.isNil()) return fail(self.getErrorDescription(ended));
            // integer() gives 0 for a missing, null or non-scalar "status" as well, so such a
            // reply fails just like one that says 0.
            if (needsStatus && integer(json, "status") == 0) {
                auto error = self.getErrorDescription(ended);
                // The request itself succeeded, so its record does not say what went wrong; the
                // code is replaced for callers to recognise the case.
                error->setErrorCode(401);
                return fail(error);
            }
            // With no completion block the conversion is skipped as well, since nothing would
            // receive the answer.
            if (completion) completion(parse ? parse(json) : json);
        },
        [fail](KestoPointService& self, const QKASIFormDataRequestPtr& ended) {
            fail(self.getErrorDescription(ended));
        },
        [fail] { fail(nullptr); });
}

void KestoPointService::getZeroExchangeDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // The status is part of the path, so a default is needed when the caller names none: the
    // address then ends in "/welfare/all".
    const std::string status = given(params, "dealStatus") ? param(params, "dealStatus") : "all";
    Call call;
    call.url = UrlBaseNeedLogin() + "/welfare/" + segment(status);
    // Mixes fixed filters with the caller's values. "limit", "offset" and "score_cash" are sent
    // even when missing, then with an empty value.
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {{"more", Value("true")},
        {"operator", Value("all")}, {"limit", Value(param(params, "limit"))}, {"offset", Value(param(params, "offset"))},
        {"grade", Value("1")}, {"virtual", Value("true")}, {"score_cash", Value(param(params, "scoreCash"))}});
    call.parse = [](const Value& json) { return itemsAnswer(convertToExchangeDealList(json)); };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getZeroExchangeDealDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    // The list and the detail share the "/welfare/" root; the last segment is a status for the one
    // and a deal's name for the other.
    call.url = UrlBaseNeedLogin() + "/welfare/" + segment(param(params, "urlName"));
    call.parse = [](const Value& json) {
        auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
        convertToExchangeDeal(json, *deal);
        // Exchange deals answer with page type 2, here and in the score-and-cash detail; raffle
        // deals answer with 1.
        return dealAnswer(deal, 2);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getRewardDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // The same default as for exchange deals, under the "/raffle/" root.
    const std::string status = given(params, "dealStatus") ? param(params, "dealStatus") : "all";
    Call call;
    call.url = UrlBaseNeedLogin() + "/raffle/" + segment(status);
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {
        {"limit", Value(param(params, "limit"))}, {"offset", Value(param(params, "offset"))}, {"grade", Value("1")}});
    call.parse = [](const Value& json) { return itemsAnswer(convertToRewardDealList(json)); };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getRewardDealDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/raffle/" + segment(param(params, "urlName"));
    // The whole reply is the deal; it is not wrapped in an outer member.
    call.parse = [](const Value& json) {
        auto deal = std::make_shared<KestoPointDetailRewardDealVo>();
        convertToRewardDeal(json, *deal);
        return dealAnswer(deal, 1);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getAuctionDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Callers count rows but this endpoint counts pages from 1. A limit of 20 with an offset of 40
    // gives 40 / 20 + 1 = page 3, and an offset of 50 also gives 3 because the division rounds
    // down. A limit of 0 or less would break the division, so it falls back to page 1.
    const int limit = Value(param(params, "limit")).intValue();
    const int offset = Value(param(params, "offset")).intValue();
    const int page = (limit > 0 ? offset / limit : 0) + 1;
    Call call;
    call.url = UrlBaseNeedLogin() + "/auction";
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {{"start", Value("0")},
        {"rank", Value("0")}, {"tag", Value("0")}, {"page", Value(std::to_string(page))},
        {"per_page", Value(param(params, "limit"))}, {"time", Value(timeSp())}});
    call.parse = [](const Value& json) { return itemsAnswer(convertToAuctionDealList(json)); };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getAuctionDealDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    std::string key = param(params, "urlName");
    // The address needs the name and the id joined by "_": "abc" with id 7 becomes "abc_7". A name
    // that already holds an underscore is taken as complete and sent unchanged, and without an id
    // the name goes alone.
    if (key.find('_') == std::string::npos && given(params, "id")) key += "_" + param(params, "id");
    Call call;
    call.url = UrlBaseNeedLogin() + "/auction/" + segment(key);
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {{"time", Value(timeSp())}});
    call.parse = [](const Value& json) {
        auto deal = std::make_shared<KestoPointDetailAuctionVo>();
        convertToAuctionDeal(json, *deal);
        // No page type is set for auctions, so callers must not count on "pageType" being in this
        // answer.
        return dealAnswer(deal, std::nullopt);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getBidersList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/cn/kes_record_deals/auction";
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {
        {"per_page", Value(param(params, "pageSize"))}, {"page", Value(param(params, "pageNumber"))},
        {"deal_id", Value(param(params, "dealId"))}, {"time", Value(timeSp())}});
    call.parse = [](const Value& json) {
        // "total" is read from the reply next to the rows and is 0 when the reply has none, so it
        // can differ from the number of items on this page.
        return Value::dictionary(
            {{"items", Value(convertToAuctionBidersList(json))}, {"total", Value(integer(json, "total"))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::startReward(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/v2/raffle/exchange";
    call.post = true;
    // The caller's "dealId" goes out as "id". No parse function is set, so the completion gets the
    // decoded reply itself.
    call.form = {{"id", param(params, "dealId")}, {"addr_id", param(params, "addr_id")}};
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::startExchange(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/v2/welfare/exchange";
    call.post = true;
    call.form = {{"id", param(params, "dealId")}, {"memo", param(params, "memo")}};
    // The two optional fields follow different rules: an address id is posted whenever it is
    // given, even if empty, while a join id is posted only when it has content.
    if (given(params, "addr_id")) call.form.emplace_back("addr_id", param(params, "addr_id"));
    if (!param(params, "join_id").empty()) call.form.emplace_back("join_id", param(params, "join_id"));
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::startAuctionPrice(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/v2/auction/chujia";
    // The time travels in the query although this is a POST; the bid itself is in the form.
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {{"time", Value(timeSp())}});
    call.post = true;
    // The names change on the way out: the caller's "id" is posted as "deal_id" and "bidPrice" as
    // "bid".
    call.form = {{"deal_id", param(params, "id")}, {"bid", param(params, "bidPrice")},
        {"channel", param(params, "channel")}, {"addr_id", param(params, "addr_id")}};
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getScoreCashDealDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // The value sent is "dealId" either way; this flag only chooses whether the server is to read
    // it as "zid" or as "id". Null parameters mean "id".
    const bool byProduct = params && params->objectForKey("isZId").boolValue();
    Call call;
    call.url = UrlBaseTodo() + "/v3/jifendeal";
    call.query = std::make_shared<platform::Dictionary>(
        platform::Dictionary {{byProduct ? "zid" : "id", Value(param(params, "dealId"))}});
    call.parse = [](const Value& json) {
        auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
        convertToScoreCashDeal(json, *deal);
        Value answer = dealAnswer(deal, 2);
        const Value sku = member(json, "stock_sku");
        // The stock data is added beside the deal exactly as the reply has it, and the key is
        // missing when the reply has none. The dictionary is changed in place before the answer is
        // returned.
        if (!sku.isNil()) answer.dictionary()->setObject("skuInfo", sku);
        return answer;
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getScoreFeedbackOrderList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + "/trade/list";
    call.query = std::make_shared<platform::Dictionary>(platform::Dictionary {
        {"limit", Value(param(params, "limit"))}, {"offset", Value(param(params, "offset"))}});
    // The rows are read from the "trades" member, so a reply without it gives an empty list.
    call.parse = [](const Value& json) { return itemsAnswer(convertToScoreFeedbackOrderList(json)); };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getNotice(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBase() + "/kesto/ruledesc.json";
    call.query = std::make_shared<platform::Dictionary>(
        platform::Dictionary {{"ruletype", Value(param(params, "ruletype"))}});
    call.parse = [](const Value& json) {
        // The rules usually sit in the first element of an array. An empty array becomes an empty
        // dictionary, so callers can look up keys without a nil check; a reply that is no array
        // goes through as it is.
        if (!json.isArray()) return json;
        const Value first = json.array()->firstObject();
        return first.isNil() ? Value(platform::makeDictionary()) : first;
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

namespace {

// The mall-order lists: "limit" and "offset" read as integers.
platform::DictionaryPtr pageQuery(const platform::DictionaryPtr& params)
{
    // A round trip through an integer, so the query carries a numeral even when the caller left
    // the value out, where the deal lists send an empty text. The dictionary is new, so a caller
    // may add to it without touching the parameters.
    return std::make_shared<platform::Dictionary>(
        platform::Dictionary {{"limit", Value(std::to_string(Value(param(params, "limit")).intValue()))},
            {"offset", Value(std::to_string(Value(param(params, "offset")).intValue()))}});
}

} // namespace

// Shared by the three order lists, which differ in path, query and converter. This is where the
// status check is switched on, so a reply whose "status" reads 0 fails with 401 before the
// converter sees it.
void KestoPointService::getMallOrders(const std::string& path, platform::DictionaryPtr query,
    platform::ArrayPtr (*convert)(const Value&, int), KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBaseNeedLogin() + path;
    call.query = std::move(query);
    call.needsStatus = true;
    // The second argument is there for the converters' signature; both ignore it.
    call.parse = [convert](const Value& json) { return itemsAnswer(convert(json, 0)); };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoPointService::getMyPresentList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Raffle orders use the same record type as the exchange orders below.
    getMallOrders("/profile/orders/raffle", pageQuery(params), &convertJsonToPresent, std::move(completion),
        std::move(failure));
}

void KestoPointService::getExchangeDealList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto query = pageQuery(params);
    // Added to the fresh dictionary from pageQuery(), so the caller's own parameters stay
    // unchanged.
    query->setObject("cash_order", Value(param(params, "cashOrder")));
    getMallOrders("/profile/orders/welfare", std::move(query), &convertJsonToPresent, std::move(completion),
        std::move(failure));
}

void KestoPointService::getMyPresentAuctinList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Auction orders have their own record type and take their price from another member of the
    // deal.
    getMallOrders("/profile/orders/auction", pageQuery(params), &convertJsonToAuction, std::move(completion),
        std::move(failure));
}

// Converters.

void KestoPointService::convertToCommonDeal(const Value& deal, KestoPointDetailCommonDealVo& vo)
{
    // A value that is no object leaves the record exactly as it was, including the stock flag
    // further down.
    if (!deal.isDictionary()) return;
    vo.dealId = integer(deal, "id");
    vo.needScore = integer(deal, "required_jifen");
    vo.urlName = text(deal, "url_name");
    vo.title = text(deal, "title");
    vo.description = text(deal, "description");
    vo.price = integer(deal, "price");
    vo.beginTime = text(deal, "begun_at");
    vo.endTime = text(deal, "ended_at");
    vo.joinCount = integer(deal, "join_count");
    vo.dealCount = integer(deal, "total_count");
    vo.grade = integer(deal, "required_user_rank");
    vo.dealType = integer(deal, "deal_type");
    vo.currentPrice = integer(deal, "cur_price");
    // Starts as out of stock and is cleared by the first item that is not: items with "oos" 1 and
    // 0 give 0, items that are all 1 give 1. With no item list the flag stays 1, and an item
    // without "oos" reads as in stock.
    vo.oos = 1;
    if (auto items = array(member(deal, "sku"), "items"))
        for (const Value& item : *items)
            if (!boolean(item, "oos")) vo.oos = 0;
    // A picture object that is no object counts as absent.
    const Value pictures = member(deal, "image_url");
    // Deals of this kind map each size straight to an address, hence no nested lookup.
    if (pictures.isDictionary()) fillPictures(pictures, vo, false);
}

void KestoPointService::convertToExchangeDeal(const Value& deal, KestoPointDetailExchangeDealVo& vo)
{
    if (!deal.isDictionary()) return;
    // The shared fields come first; what follows adds only what exchange deals have on top.
    convertToCommonDeal(deal, vo);
    // The "sku" object is kept whole here, while the common converter only looked through its
    // items for the stock flag.
    vo.dealProperty = dictionary(deal, "sku");
    vo.exchangeStatus = integer(deal, "status");
    vo.noAddr = boolean(deal, "no_addr");
    vo.mustMemo = boolean(deal, "must_memo");
    vo.memoPlaceholder = text(deal, "memo");
}

void KestoPointService::convertToScoreCashDeal(const Value& deal, KestoPointDetailExchangeDealVo& vo)
{
    if (!deal.isDictionary()) return;
    // Builds on the exchange deal, which itself builds on the common one, so a change in either
    // shows up here too.
    convertToExchangeDeal(deal, vo);
    // Read from "desc", a different member from the "description" that the common converter takes.
    vo.htmlString = text(deal, "desc");
    const Value seller = member(deal, "seller_info");
    if (!seller.isNil()) {
        const Value id = member(seller, "seller_id");
        // Kept as the scalar it came as, so a number stays a number and a text stays a text; an
        // object or array becomes nil. Without seller information the field is not touched.
        vo.sellerId = id.isString() || id.isNumber() ? id : Value();
    }
    vo.maxLimit = integer(deal, "max_buy_limit");
    vo.postInfo = dictionary(deal, "post");
    vo.zId = text(deal, "zid");
}

void KestoPointService::convertToRewardDeal(const Value& deal, KestoPointDetailRewardDealVo& vo)
{
    if (!deal.isDictionary()) return;
    convertToCommonDeal(deal, vo);
    // The winners are passed on as raw JSON elements and not turned into records; null when
    // "users" is no array.
    vo.winners = array(deal, "users");
    vo.rewardStatus = integer(deal, "status");
    vo.beginTime = text(deal, "begun_at");
    vo.endTime = text(deal, "ended_at");
}

// Accepts two shapes: a bare deal, or an object that holds the deal under "deal" with the last bid
// beside it. The presence of "deal" decides which one it is.
void KestoPointService::convertToAuctionDeal(const Value& deal, KestoPointDetailAuctionVo& vo)
{
    if (!deal.isDictionary()) return;
    const Value inner = member(deal, "deal");
    const bool wrapped = !inner.isNil();
    // The deal's own fields are read from here. Both operands are named values of the same type,
    // so the reference binds to one of them without a copy and stays valid to the end of the
    // function.
    const Value& source = wrapped ? inner : deal;
    convertToCommonDeal(source, vo);
    vo.minAddedScore = integer(source, "min_added_jifen");
    vo.maxConsumeScore = integer(source, "max_consume_jifen");
    if (wrapped) {
        // Must follow the common converter, which has set the end time from "ended_at"; in the
        // wrapped shape this value replaces it, even when it is absent.
        vo.endTime = text(source, "auction_end_time");
        const Value bider = member(deal, "last_bider");
        // A bidder is recorded only when the deal also counts participants. With a join count of 0
        // the member is ignored even if the reply has it.
        if (integer(source, "join_count") > 0 && !bider.isNil()) {
            auto last = std::make_shared<KestoPointDetailAuctionLastBiderVo>();
            last->userId = text(bider, "user_id");
            last->consumeScore = text(bider, "consume_jifen");
            last->createTime = text(bider, "create_time");
            vo.lastBider = last;
        }
    }
    // Auction pictures sit two levels deep, {"image": {"image": {"big": {"url": ...}}}}, and
    // replace those from "image_url" when both are present.
    const Value pictures = member(member(source, "image"), "image");
    if (pictures.isDictionary()) fillPictures(pictures, vo, true);
    // The stock data and the status come from the outer object even when the deal is wrapped,
    // unlike the fields above.
    vo.dealProperty = dictionary(deal, "sku");
    vo.status = integer(deal, "status");
    vo.exchangeStatus = vo.status;
}

platform::ArrayPtr KestoPointService::convertToExchangeDealList(const Value& reply)
{
    // This reply is itself the array; anything else gives an empty list.
    return eachElement<KestoPointDetailExchangeDealVo>(reply.isArray() ? reply.arrayPtr() : nullptr,
        [](const Value& json, KestoPointDetailExchangeDealVo& vo) { convertToExchangeDeal(json, vo); });
}

platform::ArrayPtr KestoPointService::convertToRewardDealList(const Value& reply)
{
    // Raffle lists come as a bare array too.
    return eachElement<KestoPointDetailRewardDealVo>(reply.isArray() ? reply.arrayPtr() : nullptr,
        [](const Value& json, KestoPointDetailRewardDealVo& vo) { convertToRewardDeal(json, vo); });
}

platform::ArrayPtr KestoPointService::convertToAuctionDealList(const Value& reply)
{
    // Auction lists come wrapped: the rows are under "deals", and each one may have either shape
    // that the converter accepts.
    return eachElement<KestoPointDetailAuctionVo>(array(reply, "deals"),
        [](const Value& json, KestoPointDetailAuctionVo& vo) { convertToAuctionDeal(json, vo); });
}

platform::ArrayPtr KestoPointService::convertToAuctionBidersList(const Value& reply)
{
    // The rows are under the singular "item". The points a bidder staked, "consume_jifen", become
    // the row's price.
    return eachElement<KestoPointDetailAuctionerListItem>(
        array(reply, "item"), [](const Value& json, KestoPointDetailAuctionerListItem& row) {
            row.name = text(json, "user_name");
            row.price = text(json, "consume_jifen");
            row.date = text(json, "create_time");
            row.grade = text(json, "user_grade");
        });
}

void KestoPointService::convertToScoreFeedbackOrder(const Value& trade, KestoScoreFeedbackOrderVo& order)
{
    if (!trade.isDictionary()) return;
    order.orderId = text(trade, "id");
    // In a trade, "deal" is a plain id read as text, not the object it is in a mall order.
    order.dealId = text(trade, "deal");
    order.title = text(trade, "title");
    order.price = integer(trade, "price");
    order.originPrice = integer(trade, "list_price");
    order.discount = text(trade, "discount");
    order.imgUrl = text(member(trade, "image_url"), "big");
    order.createTime = text(trade, "create_time");
    order.tradeId = text(trade, "trade_id");
    order.tradeTopic = text(trade, "trade_topic");
    order.earnScore = text(trade, "score");
    order.readStatus = integer(trade, "read_status");
    order.topic = dictionary(trade, "topics");
    // Read only when "topics" is an object; otherwise the flag keeps the record's default. The
    // direct lookup works because the line above has already found the object.
    if (order.topic) order.hasPosted = boolean(trade["topics"], "has_posted");
}

platform::ArrayPtr KestoPointService::convertToScoreFeedbackOrderList(const Value& reply)
{
    // Each trade gives one record in the reply's order, and a trade that is no object gives an
    // empty one.
    return eachElement<KestoScoreFeedbackOrderVo>(array(reply, "trades"),
        [](const Value& json, KestoScoreFeedbackOrderVo& vo) { convertToScoreFeedbackOrder(json, vo); });
}

// Serves both the raffle and the exchange orders, with the deal's "list_price" as the price. The
// unnamed integer is not used; it makes the signature fit getMallOrders().
platform::ArrayPtr KestoPointService::convertJsonToPresent(const Value& reply, int)
{
    return orders<KestoRewardOrderVo>(reply, "list_price");
}

platform::ArrayPtr KestoPointService::convertJsonToAuction(const Value& reply, int)
{
    // For auctions the price is the deal's "price", not its list price.
    return orders<KestoAuctionOrderVo>(reply, "price");
}
