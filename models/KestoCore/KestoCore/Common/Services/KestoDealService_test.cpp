/*
 * Drives the deal request service against a local HTTP server and compares both ends: the request
 * the server received and the value or error the caller's blocks got. The core is a table with one
 * row per request method, walked by a test of good replies and again by a test of malformed ones;
 * the remaining tests cover rules that depend on particular parameters, stored defaults or shared
 * state. A case runs in a fixed order: register the reply for the path, call the method, wait for
 * the one callback, then look at the last request. The user defaults and the data model singleton
 * are shared state, so the order of calls inside a test matters wherever a stored flag, a version
 * or a user is expected.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

#include <functional>
#include <set>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSearchSuggestionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Value;
using Method = KestoDealService::Method;

// Ninety flags, one character each: "1" in front, then 89 "0". The header tests compare it both
// with the header sent and with the text stored in the defaults.
const std::string firstVisit = "1" + std::string(89, '0');

// Each test gets its own service instance, while the server comes from the base fixture. Tests
// that only exercise the wrappers do without this class.
class KestoDealServiceTest : public LoopbackServiceTest {
protected:

    // Calls the method, waits for its one answer and returns it with the request sent.
    struct Answer {
        // Holds the two blocks handed to the service and counts their calls, so it has to outlive
        // the request. It therefore travels inside the returned answer.
        Awaited<Value, QKErrorDescriptionPtr> awaited;
        std::shared_ptr<const LoopbackRequest> request;
    };
    // Register the reply for the path before calling this, because the request goes out and is
    // answered inside. It suits tests that need only the end result; a test that must look at the
    // request while it is still out makes the call by hand.
    Answer call(Method method, const platform::DictionaryPtr& params)
    {
        Answer answer;
        // Empties the log first, so that lastRequest() below can only return what this call sent.
        // Without it a method that sent nothing would be judged by the request of an earlier call.
        server.clearRequests();
        ((*service).*method)(params, answer.awaited.completion(), answer.awaited.failure());
        EXPECT_TRUE(answer.awaited.wait());
        // EXPECT is used here and above because the fatal ASSERT forms need a function returning
        // void. After a timeout the method still returns, and the caller's own assertions report
        // the rest.
        EXPECT_EQ(answer.awaited.calls(), 1);
        answer.request = server.lastRequest();
        return answer;
    }

    // Held by shared pointer so that a test can drop the last reference with reset() while a
    // request is still out.
    std::shared_ptr<KestoDealService> service = std::make_shared<KestoDealService>();
};

// Reduces the pairs to their names, losing values, order and repeats: two "key[]" entries and one
// "device" entry give {"device", "key[]"}. Tests that care about order or repetition compare the
// whole pair list instead.
std::set<std::string> keysOf(const LoopbackRequest::Pairs& pairs)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : pairs)
        keys.insert(key);
    return keys;
}

// Gives null when the value is no array or the array is empty, so a missing record shows up as a
// failed assertion on the pointer.
template <typename T> std::shared_ptr<T> first(const Value& list)
{
    const platform::Array* array = list.array();
    return array && !array->empty() ? array->items().front().objectAs<T>() : nullptr;
}

// Shared by the deal lists. Its has_next of 1 differs from the fallback 0, so a completion holding
// 1 must have read it from the reply, and "v9" is likewise distinct from the model's "0".
const char* dealReply
    = R"({"meta": {"has_next": 1, "version": "v9"}, "objects": [{"id": 1, "title": "一"}]})";

// One row per request method: what goes out and what the completion gets for a good reply.
struct Row {
    // Rows are filled by position, so the order of these fields is fixed: inserting or moving one
    // means changing every row. The name appears in the failure trace.
    const char* name;
    Method method;
    const char* httpMethod;
    const char* path;
    // An empty value stands for calling with a null dictionary, which is different from calling
    // with an empty one.
    Value params;
    // Names of the query entries the server must see, including those the service adds by itself.
    // The comparison is exact, so an extra entry fails as well as a missing one.
    std::set<std::string> query;
    std::set<std::string> form;
    bool platformHeader;
    // Whether the method honours the background switch. It is true for the changes of favourites,
    // shop concerns and wishes, and false for the reads and for addDealSubscribe, although that
    // one is also a POST.
    bool background;
    const char* reply;
    // Looks at the value the completion received for the row's good reply. It does not run for the
    // malformed replies.
    std::function<void(const Value&)> check;
};

// The expected has_next defaults to the 1 in the shared reply. getDealsByIds passes 0 for that
// same reply, because its meta is fixed and ignores what the server sent.
void expectDeals(const Value& v, int hasNext = 1)
{
    const auto deal = first<KestoDealVo>(v["items"]);
    // A failed ASSERT leaves only this helper, not the test that called it, so the remaining rows
    // still run.
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->title, "一");
    EXPECT_EQ(v["meta"]["has_next"].intValue(), hasNext);
}

// Adding a request method means adding a row here and raising the expected row count in the test
// that walks the table. Rows may share a path, as addFavoriteDeal and getFavoriteDeals do, and
// differ in the HTTP method and in how the reply is read.
std::vector<Row> rows()
{
    const auto page = Value::dictionary({{"page", "1"}, {"per_page", "20"}});
    const auto none = Value();
    const auto dict
        = [](std::initializer_list<std::pair<std::string, Value>> e) { return Value::dictionary(e); };
    // The url_name starts with "kes" on purpose: the ordinary tag wrapper drops that prefix and
    // the brand tag wrapper keeps it, so one reply tells the two apart.
    const char* tags = R"([{"category_name": "女装", "tag_id": 3, "url_name": "kesmuying"}])";
    // The caller states the name it expects, since the same reply reads as "muying" through
    // getCategoryTags, getTagsOfRecommend and the two strolling category methods, but as
    // "kesmuying" through getBrandTags.
    const auto expectTag = [](const char* urlName) {
        return [urlName](const Value& v) {
            const auto tag = first<KestoCategoryVo>(v["items"]);
            ASSERT_TRUE(tag);
            EXPECT_EQ(tag->categoryId, 3);
            EXPECT_EQ(tag->urlName, urlName);
        };
    };
    // The replies used with this check hold a dictionary and the bare number 2. A count of 2 shows
    // that the brand sections keep elements which are not dictionaries, where a deal list would
    // have stopped.
    const auto sections = [](const Value& v) {
        EXPECT_EQ(v["sections"].array()->count(), 2u);
        EXPECT_EQ(v["meta"]["has_next"].intValue(), 1);
    };
    // The status is read at the top level of the result, so the decoded reply must arrive without
    // being wrapped in "items".
    const auto whole = [](const Value& v) { EXPECT_EQ(v["status"].intValue(), 201); };
    const char* status = R"({"status": 201})";
    const auto deals = [](const Value& v) { expectDeals(v); };
    // Three sets for the same two caller entries. They differ in what the service adds: nothing,
    // image_model alone, or image_type together with image_model. A list method belongs to exactly
    // one of these groups, so a changed addition shows up as a wrong key set.
    const auto noWebp = std::set<std::string> {"page", "per_page"};
    const auto webp = std::set<std::string> {"page", "per_page", "image_model"};
    const auto allWebp = std::set<std::string> {"page", "per_page", "image_type", "image_model"};
    return {
        {"getDeals", &KestoDealService::getDeals, "GET", "/UrlBase/v4/deals", page, noWebp, {}, false, false,
            dealReply, deals},
        {"GetDealsOfPromotion", &KestoDealService::GetDealsOfPromotion, "GET", "/UrlBase/v3/deals/promotion",
            page, allWebp, {}, false, false, dealReply, deals},
        {"getDailyTen", &KestoDealService::getDailyTen, "GET", "/UrlBase/v3/tendeals", page, allWebp, {},
            false, false, dealReply,
            [](const Value& v) {
                // One object of the reply is read twice, as a daily-ten record under "items" and
                // as a deal record under "items2". Both must carry the same title.
                ASSERT_TRUE(first<KestoDailyTenVo>(v["items"]));
                EXPECT_EQ(first<KestoDailyTenVo>(v["items"])->title, "一");
                EXPECT_EQ(first<KestoDealVo>(v["items2"])->title, "一");
            }},
        {"getForenotices", &KestoDealService::getForenotices, "GET", "/UrlBase/v2/forecast/deals", page, webp,
            {}, false, false, dealReply, deals},
        {"guangIdsDeals", &KestoDealService::guangIdsDeals, "GET", "/UrlBase/v3/guang/ids", page, allWebp, {},
            false, false, dealReply, deals},
        {"getDealsByIds", &KestoDealService::getDealsByIds, "GET", "/UrlBase/v4/deals/ids",
            dict({{"ids", "1,2"}}), {"ids"}, {}, false, false, dealReply,
            [](const Value& v) { expectDeals(v, 0); }},
        {"getBrandDeals", &KestoDealService::getBrandDeals, "GET", "/UrlBase/v5/brand/getdealsbyid", page,
            noWebp, {}, false, false, dealReply, deals},
        {"getMobileDeals", &KestoDealService::getMobileDeals, "GET", "/UrlBase/v3/mobile/deals", page, webp,
            {}, false, false, dealReply, deals},
        {"getCampusProducts", &KestoDealService::getCampusProducts, "GET", "/UrlBase/v3/deals/kescampus",
            page, webp, {}, false, false, dealReply, deals},
        {"getTodayBrand", &KestoDealService::getTodayBrand, "GET", "/UrlBase/v5/brand/branddeals/today", page,
            noWebp, {}, false, false, R"({"meta": {"has_next": 1}, "objects": [{"a": 1}, 2]})", sections},
        {"getYesterdayBrand", &KestoDealService::getYesterdayBrand, "GET",
            "/UrlBase/v5/brand/branddeals/yesterday", page, noWebp, {}, false, false,
            R"({"meta": {"has_next": 1}, "objects": [{"a": 1}, 2]})", sections},
        {"getLastBrand", &KestoDealService::getLastBrand, "GET", "/UrlBase/v5/brand/branddeals/last", page,
            noWebp, {}, false, false, R"({"meta": {"has_next": 1}, "objects": [{"a": 1}, 2]})", sections},
        {"getBrand", &KestoDealService::getBrand, "GET", "/UrlBase/v5/brand/branddeals", page, noWebp, {},
            false, false, R"({"meta": {"has_next": 1}, "objects": [{"a": 1}, 2]})", sections},
        {"getCategoryTags", &KestoDealService::getCategoryTags, "GET", "/UrlBase/v6/tags", none, {}, {},
            false, false, tags,
            [expectTag](const Value& v) {
                expectTag("muying")(v);
                // The body text comes along with the records; its first character is the bracket
                // of the array because leading white space is trimmed.
                EXPECT_EQ(v["string"].stringValue().front(), '[');
            }},
        {"getTagsOfRecommend", &KestoDealService::getTagsOfRecommend, "GET", "/UrlBase/v3/tags/recommend",
            dict({{"user_type", "1"}}), {"user_type"}, {}, false, false, tags, expectTag("muying")},
        {"getBrandTags", &KestoDealService::getBrandTags, "GET", "/UrlBase/v5/brand/tags", none, {}, {},
            false, false, tags, expectTag("kesmuying")},
        {"getCid", &KestoDealService::getCid, "GET", "/UrlBase/v1/cn/get_cid", dict({{"device_id", "m"}}),
            {"device_id"}, {}, false, false, R"({"cid": 4})",
            [](const Value& v) { EXPECT_EQ(v["cid"].intValue(), 4); }},

        {"addFavoriteDeal", &KestoDealService::addFavoriteDeal, "POST", "/CheckInApiHost/cn/favorites",
            dict({{"dealId", "1,2"}}), {}, {"dealId"}, true, true, status, whole},
        {"deleteFavoriteDeal", &KestoDealService::deleteFavoriteDeal, "POST",
            "/CheckInApiHost/cn/favorites/11,12", dict({{"dealids", "11,12"}}), {}, {}, true, true, status,
            whole},
        {"getFavoriteDeals", &KestoDealService::getFavoriteDeals, "GET", "/CheckInApiHost/cn/favorites",
            dict({{"page", "1"}, {"pageset", "20"}}), {"page", "pageset"}, {}, true, false,
            R"({"has_next": 1, "deals": [{"id": 1, "title": "一"}]})", deals},
        {"getFavoriteDealIds", &KestoDealService::getFavoriteDealIds, "GET", "/CheckInApiHost/cn/favorites",
            dict({{"page", "1"}, {"pageset", "200"}}), {"page", "pageset", "resultMode"}, {}, true, false,
            R"({"deals": [1, 2]})", [](const Value& v) { EXPECT_EQ(v["items"].array()->count(), 2u); }},
        {"addFavoriteShop", &KestoDealService::addFavoriteShop, "POST", "/CheckInApiHost/cn/shop_concerns",
            dict({{"shopId", "3"}}), {}, {"shopId"}, true, true, status, whole},
        {"deleteFavoriteShop", &KestoDealService::deleteFavoriteShop, "POST",
            "/CheckInApiHost/cn/shop_concerns/3,4", dict({{"id", "3,4"}}), {}, {}, true, true, status, whole},
        {"getFavoriteShops", &KestoDealService::getFavoriteShops, "GET", "/CheckInApiHost/cn/shop_concerns",
            dict({{"page", "1"}, {"pageset", "20"}}), {"page", "pageset"}, {}, true, false,
            R"({"shops": [{"id": 3, "name": "店"}]})",
            [](const Value& v) {
                EXPECT_EQ(first<KestoShopVo>(v["items"])->name, "店");
                // The reply has no has_next. For the shop page the fallback is the boolean false,
                // whereas the deal lists and the lucky draw list fall back to the number 0.
                EXPECT_EQ(v["meta"]["has_next"], Value(false));
            }},
        {"getFavoriteShopIds", &KestoDealService::getFavoriteShopIds, "GET",
            "/CheckInApiHost/cn/shop_concerns", dict({{"page", "1"}, {"pageset", "200"}}),
            {"page", "pageset", "resultMode"}, {}, true, false, R"({"shops": [3]})",
            [](const Value& v) { EXPECT_EQ(v["items"].array()->count(), 1u); }},
        {"getHeartWishCreate", &KestoDealService::getHeartWishCreate, "POST",
            "/CheckInApiHost/wish_lists/create", dict({{"key_word", "裙子"}, {"device", "ios"}}), {},
            {"key_word", "device"}, true, true, status, whole},
        {"getHeartWishDelete", &KestoDealService::getHeartWishDelete, "POST",
            "/CheckInApiHost/wish_lists/destroy", dict({{"id", "5"}}), {}, {"id"}, true, true, status, whole},
        {"getHeartWishList", &KestoDealService::getHeartWishList, "POST",
            "/CheckInApiHost/cn/wish_lists/index", dict({{"page", "1"}}), {}, {"page"}, false, false,
            R"({"code": 0, "response": [{"id": 5, "key_word": "裙子", "count": 2}]})",
            [](const Value& v) {
                EXPECT_EQ(v["code"].intValue(), 0);
                // The wish records sit under "item", not "items", and are added to the decoded
                // reply, which is why "code" can still be read next to them.
                EXPECT_EQ(first<KestoHeartWishBVO>(v["item"])->keyword, "裙子");
            }},
        {"getHeartWishReached", &KestoDealService::getHeartWishReached, "GET",
            "/CheckInApiHost/cn/wish_lists/reached", none, {}, {}, false, false,
            R"({"code": 0, "wish_status": 1, "response": {"reached": 2, "count": 7}})",
            [](const Value& v) {
                const auto reached = v["wishReachedBvo"].objectAs<KestoHeartWishReachedBVO>();
                ASSERT_TRUE(reached);
                // The inner "reached" of 2 and the outer "wish_status" of 1 are separate values:
                // the first goes into the record, the second stands beside it as "wishStatus".
                // Different numbers make a mix-up visible.
                EXPECT_EQ(reached->heartWishStatus(), 2);
                EXPECT_EQ(reached->count.intValue(), 7);
                EXPECT_EQ(v["wishStatus"].intValue(), 1);
                // A code of zero is a present value and must be kept; only an absent field is left
                // out of the result.
                EXPECT_EQ(v["code"], Value(0));
            }},
        {"getHeartWishCreateAllWish", &KestoDealService::getHeartWishCreateAllWish, "POST",
            "/CheckInApiHost/wish_lists/batch_create", dict({{"key_word1", "裙"}, {"key_word2", "A&B"}}),
            {"key[]", "device"}, {"device"}, true, true, status, whole},
        {"getHeartWishDeleteAllWish", &KestoDealService::getHeartWishDeleteAllWish, "POST",
            "/CheckInApiHost/wish_lists/batch_destroy", dict({{"key_word1", "裙"}}), {"key[]", "device"}, {},
            true, true, status, whole},
        {"addDealSubscribe", &KestoDealService::addDealSubscribe, "POST", "/MainSiteHost/cn/deal_subscibe",
            dict({{"deal_id", "9"}}), {"deal_id", "date"}, {}, false, false, status, whole},
        {"getMyLuckyDrawList", &KestoDealService::getMyLuckyDrawList, "GET", "/UrlBase/lottery/my/v2", page,
            noWebp, {}, true, false, R"({"objects": [{"deal_id": 8, "title": "抽奖", "draw_num": "3"}]})",
            [](const Value& v) {
                const auto draw = first<KestoMyLuckyDrawVo>(v["items"]);
                EXPECT_EQ(draw->title, "抽奖");
                // The reply gives the number as the text "3", and the record must still hold the
                // integer 3.
                EXPECT_EQ(draw->drawNum, 3);
                EXPECT_EQ(v["meta"]["has_next"], Value(0));
            }},
        {"getMyLuckyDrawDetail", &KestoDealService::getMyLuckyDrawDetail, "GET",
            "/UrlBase/lottery/my/detail/v2",
            dict({{"dealId", "8"}, {"title", "列表里的"}, {"canyuConut", 4}}), {"id"}, {}, true, false,
            R"({"title": "详情", "prizeNumber": 2, "lottery_users": [1]})",
            [](const Value& v) {
                // "items" is built from the reply and "detail" from the caller's own parameters,
                // so the two titles must differ. The count of 4 reaches drawNum through the
                // parameter key "canyuConut", spelled exactly so; correcting the spelling on one
                // side would break the link.
                EXPECT_EQ(first<KestoMyLuckyDrawVo>(v["items"])->title, "详情");
                EXPECT_EQ(first<KestoMyLuckyDrawVo>(v["items"])->prizeNum, 2);
                EXPECT_EQ(first<KestoMyLuckyDrawVo>(v["detail"])->title, "列表里的");
                EXPECT_EQ(first<KestoMyLuckyDrawVo>(v["detail"])->drawNum, 4);
                EXPECT_TRUE(v["meta"].isDictionary());
            }},
        {"getMobileRechargeDeals", &KestoDealService::getMobileRechargeDeals, "GET", "/UrlBase/recharge",
            dict({{"x", "1"}}), {}, {}, false, false, R"({"items": [50]})",
            [](const Value& v) { EXPECT_TRUE(v["items"].isArray()); }},
        {"getMobileRechargeDetail", &KestoDealService::getMobileRechargeDetail, "GET", "/UrlBase/recharge/50",
            dict({{"faceValue", "50"}, {"mobile", "13800000000"}}), {"mobile"}, {}, false, false,
            R"({"price": 4980})", [](const Value& v) { EXPECT_EQ(v["price"].intValue(), 4980); }},
        {"getMobileRecordList", &KestoDealService::getMobileRecordList, "GET",
            "/OrderServiceHost/orders/get_order_list",
            dict({{"user_id", "u"}, {"page", "1"}, {"pageSize", "50"}, {"access_token", "t"}}),
            {"user_id", "page", "pageSize", "access_token"}, {}, false, false,
            R"({"hasNext": true, "data": [{"statusDesc": "成功", "mobile": "138", "payTime": "t", "money": "50"}]})",
            [](const Value& v) {
                EXPECT_EQ(first<KestoMobileRecordVo>(v["items"])->status, "成功");
                // The flag is handed on as the boolean it was, next to the records, and not inside
                // a "meta" dictionary as the deal lists do.
                EXPECT_EQ(v["hasNext"], Value(true));
            }},

        {"getSearchSuggestion", &KestoDealService::getSearchSuggestion, "GET", "/UrlBase/v2/suggestion",
            dict({{"q", "裙"}, {"page", "1"}, {"per_page", "10"}}), {"q", "page", "per_page"}, {}, false,
            false, R"([{"word": "裙子", "count": 12}])",
            [](const Value& v) {
                const auto s = first<KestoSearchSuggestionVo>(v["items"]);
                EXPECT_EQ(s->word, "裙子");
                EXPECT_EQ(s->resultCount, Value(12));
            }},
        {"getNewSearchDeals", &KestoDealService::getNewSearchDeals, "GET", "/UrlBase/v4/search",
            dict({{"q", "裙"}, {"page", "1"}, {"per_page", "20"}}),
            {"q", "page", "per_page", "image_type", "image_model"}, {}, false, false, dealReply, deals},
        {"getSearchDeals", &KestoDealService::getSearchDeals, "GET", "/UrlBase/v4/search",
            dict({{"keywords", "裙"}, {"pageNumber", 2}, {"pageSize", 20}, {"other", "x"}}),
            {"q", "page", "per_page", "image_type", "image_model"}, {}, false, false, dealReply, deals},
        {"getRecommendDeals", &KestoDealService::getRecommendDeals, "GET", "/UrlBase/v3/deals/recommend",
            none, {"image_model"}, {}, false, false, dealReply, deals},
        {"getSaunterList", &KestoDealService::getSaunterList, "GET", "/UrlBase/v2/guang/deals",
            dict({{"tag_url", "all"}, {"page", "1"}}), {"tag_url", "page", "image_model"}, {}, false, false,
            dealReply,
            [](const Value& v) {
                EXPECT_EQ(first<KestoDealVo>(v["items"])->title, "一");
                EXPECT_EQ(v["hasNext"].intValue(), 1);
                // The caller gets its own parameters back, which lets it match the reply to the
                // category it asked for. The entry the service added for the request must not
                // appear among them, because additions go into a copy.
                EXPECT_EQ(v["userInfo"]["tag_url"], Value("all"));
                EXPECT_FALSE(v["userInfo"].dictionary()->contains("image_model"));
            }},
        {"getDealDetails", &KestoDealService::getDealDetails, "GET", "/UrlBase/v4/deals/ids",
            dict({{"ids", "1,2"}, {"page", "1"}, {"per_page", "2"}, {"image_type", "all"}}), {"ids"}, {},
            false, false, dealReply, deals},
        {"getHomePageOperationInfo", &KestoDealService::getHomePageOperationInfo, "GET",
            "/UrlBase/v4/homesetting", dict({{"user_type", "1"}, {"user_role", ""}}),
            {"user_type", "user_role"}, {}, false, false, R"([{"slot": 1}])",
            [](const Value& v) { EXPECT_EQ(v.array()->count(), 1u); }},
        {"getPromotionHomePageOperationInfo", &KestoDealService::getPromotionHomePageOperationInfo, "GET",
            "/UrlBase/homepromotion/v1", dict({{"user_type", "1"}, {"student", false}}),
            {"user_type", "student"}, {}, false, false, R"({"meta": {"is_promotion": 0}})",
            [](const Value& v) { EXPECT_EQ(v["meta"]["is_promotion"].intValue(), 0); }},
        {"getSaunterAllCategory", &KestoDealService::getSaunterAllCategory, "GET", "/UrlBase/v3/guang/tags",
            none, {}, {}, false, false, tags, expectTag("muying")},
        {"getSaunterDisplayCategory", &KestoDealService::getSaunterDisplayCategory, "GET",
            "/UrlBase/v3/guang/tags/recommend", none, {}, {}, false, false, tags, expectTag("muying")},
    };
}

// Walks the table twice with one service, first with background execution off, then on. The calls
// are made by hand because the request has to be examined after the method returns and before the
// answer arrives.
TEST_F(KestoDealServiceTest, EveryRequestMethod)
{
    const auto table = rows();
    // Guards the table itself: a row lost in an edit would otherwise drop a method from both table
    // tests without any failure.
    ASSERT_EQ(table.size(), 47u);
    for (bool background : {false, true}) {
        service->setEnableExecuteInBackground(background);
        for (const Row& row : table) {
            SCOPED_TRACE(row.name);
            // Registered again for every row, since rows that share a path need different replies.
            server.reply(row.path, LoopbackReply::json(row.reply));
            const auto params = row.params.isDictionary() ? row.params.dictionaryPtr() : nullptr;
            // A separate copy taken before the call. Comparing the dictionary with itself
            // afterwards would hide a change made by the service.
            const auto before = params ? std::make_shared<platform::Dictionary>(*params) : nullptr;
            Answer answer;
            server.clearRequests();
            ((*service).*row.method)(params, answer.awaited.completion(), answer.awaited.failure());
            ASSERT_FALSE(answer.awaited.ended()); // never before the method returns
            // Exactly one also means that the request of the previous row has left the array by
            // the time its answer was delivered.
            ASSERT_EQ(service->requestArray().size(), 1u);
            // Needs both the row's flag and the switch. addFavoriteDeal gives false on the first
            // pass and true on the second; getDeals gives false on both.
            EXPECT_EQ(service->requestArray().front()->shouldContinueWhenAppEntersBackground(),
                row.background && background);
            ASSERT_TRUE(answer.awaited.wait());
            EXPECT_EQ(answer.awaited.calls(), 1);
            ASSERT_TRUE(answer.awaited.completed());
            const auto request = server.lastRequest();
            // Holds on the second pass too, also for getCategoryTags: having a response cache does
            // not keep its request from reaching the server.
            ASSERT_TRUE(request);
            EXPECT_EQ(request->method, row.httpMethod);
            EXPECT_EQ(request->path, row.path);
            EXPECT_EQ(keysOf(request->query), row.query);
            EXPECT_EQ(keysOf(request->form), row.form);
            // A POST may have nothing to send in the body: deleteFavoriteDeal and
            // deleteFavoriteShop put their ids in the path, so their body must be empty.
            if (row.form.empty()) {
                EXPECT_EQ(request->body, "");
            }
            EXPECT_EQ(request->header("X-Morvel-Platform").has_value(), row.platformHeader);
            if (params) {
                EXPECT_EQ(Value(params), Value(before)); // the caller's parameters stay as they were
            }
            // The content is examined on the first pass only; the second pass covers the
            // background flag and the request that was sent.
            if (!background) row.check(answer.awaited.result());
        }
    }
}

// Covers the headers of the two lists that send visit flags. The first part depends on no flags
// being stored yet, so the calls that expect the default must come before the values set further
// down.
TEST_F(KestoDealServiceTest, ListHeaders)
{
    server.reply("/UrlBase/v4/deals", LoopbackReply::json(dealReply));
    server.reply("/UrlBase/v2/guang/deals", LoopbackReply::json(dealReply));
    auto& defaults = platform::UserDefaults::standard();
    call(&KestoDealService::getDeals, nullptr);
    auto request = server.lastRequest();
    EXPECT_EQ(request->header("X-Quillafilter"), firstVisit);
    // Reading the flags for the header also writes the default back. The two lists use separate
    // keys, so a visit to one does not mark the other.
    EXPECT_EQ(defaults.stringForKey(UserDefaultKeyUGCSingletonNoteVisitQuillaDate), firstVisit);
    EXPECT_EQ(request->header("X-Quillaout"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    // Unlike the visit flags, the default of thirty zeros is only sent. Nothing is written under
    // the key, so the counts stay absent.
    EXPECT_FALSE(defaults.stringForKey(KestoDealListVCLCountEachDayOut));
    EXPECT_FALSE(request->header("X-Morvel-Platform"));

    call(&KestoDealService::getSaunterList, platform::makeDictionary({{"tag_url", "all"}}));
    request = server.lastRequest();
    EXPECT_EQ(request->header("X-Quillafilter"), firstVisit);
    EXPECT_EQ(defaults.stringForKey(UserDefaultKeyUGCSingletonNoteVisitSaunterDate), firstVisit);
    EXPECT_FALSE(request->header("X-Quillaout"));

    // Logged out, the user id header goes with an empty value (the test server drops
    // empty headers, so it is read from the request as built).
    for (Method method : {&KestoDealService::getDeals, &KestoDealService::getSaunterList}) {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(nullptr, answer.completion(), answer.failure());
        // The header must be read before waiting: once the answer is delivered the request is no
        // longer in the array.
        ASSERT_EQ(service->requestArray().size(), 1u);
        EXPECT_EQ(service->requestArray().front()->requestHeader("X-Quillauserid"), "");
        ASSERT_TRUE(answer.wait());
    }

    // The mirror image of the default, "0" followed by 89 "1". If the service overwrote stored
    // flags with its default, the header would come out as "1000..." instead.
    defaults.setObject(Value("0" + std::string(89, '1')), UserDefaultKeyUGCSingletonNoteVisitQuillaDate);
    defaults.setObject(Value("3,2,1"), KestoDealListVCLCountEachDayOut);
    auto user = std::make_shared<QKUserVo>();
    user->userId = "4321";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    call(&KestoDealService::getDeals, nullptr);
    request = server.lastRequest();
    EXPECT_EQ(request->header("X-Quillafilter"), "0" + std::string(89, '1'));
    EXPECT_EQ(request->header("X-Quillaout"), "3,2,1");
    EXPECT_EQ(request->header("X-Quillauserid"), "4321");
}

// Shows which of the three forms of getDeals applies and what each sends. The calls build on one
// another through the model's version, so their order is part of the test.
TEST_F(KestoDealServiceTest, DealListRules)
{
    server.reply("/UrlBase/v4/deals", LoopbackReply::json(dealReply));
    server.reply("/UrlBase/v3/deals/today", LoopbackReply::json(dealReply));
    auto& model = KestoDataModelSingleton::sharedInstance();

    // The null value shows that the presence of "today" decides, not its content. The key itself
    // is not sent, and in this form tag_url keeps its name.
    auto today = call(&KestoDealService::getDeals,
        platform::makeDictionary({{"today", Value::null()}, {"page", "1"}, {"tag_url", "t"}}));
    EXPECT_EQ(today.request->path, "/UrlBase/v3/deals/today");
    EXPECT_EQ(keysOf(today.request->query),
        (std::set<std::string> {"page", "image_type", "image_model", "tag_url"}));
    EXPECT_EQ(model.version(), "v9");
    // The today reply's version is stored under version() alone; the list version stays at "0".
    EXPECT_EQ(model.listVersion(), "0");

    auto renamed = call(&KestoDealService::getDeals,
        platform::makeDictionary({{"tag_url", "nvzhuang"}, {"parent_url_name", "fushi"}, {"page", "2"}}));
    EXPECT_EQ(renamed.request->queryValue("url_name"), "nvzhuang");
    EXPECT_EQ(renamed.request->queryValue("parent_tag"), "fushi");
    // The exact set proves that the entries are renamed and not duplicated: neither tag_url nor
    // parent_url_name is left over.
    EXPECT_EQ(keysOf(renamed.request->query), (std::set<std::string> {"url_name", "parent_tag", "page"}));

    // The service's ready-made query text goes after the entries, as it stands.
    auto raw = call(&KestoDealService::getDeals,
        platform::makeDictionary(
            {{"queryString", "brand=3&sort=price desc"}, {"page", "2"}, {"tag_url", "x"}}));
    // Compared as an ordered list, because the ready-made text must follow the entries. While that
    // text is present tag_url is not renamed, and the space in "price desc" is escaped on the way
    // and arrives as a space again.
    EXPECT_EQ(raw.request->query,
        (LoopbackRequest::Pairs {{"page", "2"}, {"tag_url", "x"}, {"brand", "3"}, {"sort", "price desc"}}));

    // A value holding "&", "=" or "%" stays one value.
    auto escaped = call(&KestoDealService::getDeals,
        platform::makeDictionary(
            {{"q", "A&B 50%"}, {"k", "a=b"}, {"done", "%E8%A3%99"}, {"queryString", ""}}));
    // An empty queryString counts as an ordinary entry and is sent with an empty value. The "%"
    // after 50 arrives as itself, while "%E8%A3%99", already escaped by the caller, arrives as the
    // one character it encodes and is not escaped twice.
    EXPECT_EQ(escaped.request->query,
        (LoopbackRequest::Pairs {{"q", "A&B 50%"}, {"k", "a=b"}, {"done", "裙"}, {"queryString", ""}}));

    // A bare array of deals, and a reply without meta.
    server.reply("/UrlBase/v4/deals", LoopbackReply::json(R"([{"id": 1, "title": "一"}, "x", {"id": 3}])"));
    auto bare = call(&KestoDealService::getDeals, nullptr);
    // Of the three elements only the first is returned. The record with id 3 is readable, but it
    // stands behind the text and is not reached.
    EXPECT_EQ(bare.awaited.result()["items"].array()->count(), 1u); // stops at the text
    EXPECT_EQ(bare.awaited.result()["meta"], Value::dictionary({{"has_next", 0}}));
    // The earlier calls left "v9" in the model; a reply without a version puts it back to "0" and
    // does not keep the old one.
    EXPECT_EQ(model.version(), "0");
}

TEST_F(KestoDealServiceTest, ValuesInPathsStayOneSegment)
{
    server.reply("/CheckInApiHost/cn/favorites/1,2%2F..%2Fx", LoopbackReply::json("{}"));
    server.handle(
        "/UrlBase/lottery/my/detail/v2", [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    server.handle("/UrlBase/v4/deals/ids", [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    // The whole text must come back as the value of "id". Unescaped, the server would have seen
    // two entries, id=8 and admin=1.
    auto detail
        = call(&KestoDealService::getMyLuckyDrawDetail, platform::makeDictionary({{"dealId", "8&admin=1"}}));
    EXPECT_EQ(detail.request->query, (LoopbackRequest::Pairs {{"id", "8&admin=1"}}));
    auto ids = call(&KestoDealService::getDealDetails, platform::makeDictionary({{"ids", "1,2&x=y"}}));
    EXPECT_EQ(ids.request->query, (LoopbackRequest::Pairs {{"ids", "1,2&x=y"}}));
    // The caller's "page" is dropped, and without "ids" no empty entry takes its place, so the
    // address has no query.
    auto bare = call(&KestoDealService::getDealDetails, platform::makeDictionary({{"page", "1"}}));
    EXPECT_TRUE(bare.request->query.empty());
    server.handle("/CheckInApiHost/cn/favorites/1,2/../x",
        [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    // The comma separates ids and may stay, but the slashes must be escaped. Left as they are,
    // "1,2/../x" could be shortened by dot-segment removal to /CheckInApiHost/cn/favorites/x, a
    // different address.
    auto removal
        = call(&KestoDealService::deleteFavoriteDeal, platform::makeDictionary({{"dealids", "1,2/../x"}}));
    ASSERT_TRUE(removal.request);
    EXPECT_EQ(
        removal.request->path, "/CheckInApiHost/cn/favorites/1,2/../x"); // one segment, decoded by the server
    EXPECT_TRUE(removal.awaited.completed());
}

// Covers values that are converted on the way: the older search keys, times turned into seconds,
// and the day added to a subscription.
TEST_F(KestoDealServiceTest, SearchMappingAndDates)
{
    server.reply("/UrlBase/v4/search", LoopbackReply::json("{}"));
    // One call with a readable and an unusable value of each kind: a price and a null price, a
    // full date and a word that is no date.
    auto older = call(&KestoDealService::getSearchDeals,
        platform::makeDictionary({{"keywords", "A&B 50%"}, {"pageNumber", 2}, {"pageSize", 20},
            {"priceFrom", "100"}, {"priceTo", Value::null()}, {"beginTimeFrom", "2014-01-01 00:00:00"},
            {"beginTimeTo", "soon"}}));
    const auto& r = *older.request;
    EXPECT_EQ(r.queryValue("q"), "A&B 50%");
    EXPECT_EQ(r.queryValue("page"), "2");
    EXPECT_EQ(r.queryValue("per_page"), "20");
    EXPECT_EQ(r.queryValue("from_price"), "100");
    // A null price leaves the entry out altogether, whereas the unreadable time below is still
    // sent, as "0".
    EXPECT_FALSE(r.queryValue("to_price"));
    // Local midnight is eight hours before midnight UTC: 1388534400 - 28800 = 1388505600. The
    // result must not depend on the time zone of the machine running the test.
    EXPECT_EQ(r.queryValue("from_time"), "1388505600"); // midnight in Asia/Shanghai
    EXPECT_EQ(r.queryValue("to_time"), "0");
    EXPECT_EQ(older.awaited.result()["meta"], Value::dictionary({{"has_next", 0}}));

    // Set before the call, because the date is taken from the clock while the request is built. It
    // is 04:00 UTC on the same day, so both zones give 20270305.
    VirtualClockScope clock(1804219200); // 2027-03-05 12:00 in Asia/Shanghai
    server.reply("/MainSiteHost/cn/deal_subscibe", LoopbackReply::json("{}"));
    auto subscribe = call(&KestoDealService::addDealSubscribe, platform::makeDictionary({{"deal_id", "9"}}));
    EXPECT_EQ(subscribe.request->queryValue("date"), "20270305");
}

TEST_F(KestoDealServiceTest, WishWordsAndFormGets)
{
    server.reply("/CheckInApiHost/wish_lists/batch_create", LoopbackReply::json("{}"));
    // Only the values are words; the parameter names key_word1 to key_word4 are never sent. The
    // words contain "&", "=", "#" and "?", each of which would end or split an entry if it went
    // out unescaped.
    auto batch = call(&KestoDealService::getHeartWishCreateAllWish,
        platform::makeDictionary(
            {{"key_word1", "连衣裙"}, {"key_word2", "A&B"}, {"key_word3", "a&b=c#d"}, {"key_word4", "?"}}));
    EXPECT_EQ(batch.request->query,
        (LoopbackRequest::Pairs {
            {"key[]", "连衣裙"}, {"key[]", "A&B"}, {"key[]", "a&b=c#d"}, {"key[]", "?"}, {"device", "ios"}}));
    // "device" goes out twice, once at the end of the query and once as a form value, and the form
    // does not repeat the words.
    EXPECT_EQ(batch.request->form, (LoopbackRequest::Pairs {{"device", "ios"}}));
    // With no words the query disappears completely, "device" included, but the form value is
    // still sent, so the request stays a POST with a body.
    auto empty = call(&KestoDealService::getHeartWishCreateAllWish, platform::makeDictionary());
    EXPECT_TRUE(empty.request->query.empty());
    EXPECT_EQ(empty.request->form, (LoopbackRequest::Pairs {{"device", "ios"}}));
    // An address that already has a query is continued with "&" instead of a second "?".
    EXPECT_EQ(service->wrapperUrlForWish("http://h/p?a=1", platform::makeDictionary({{"k", "x"}})),
        "http://h/p?a=1&key[]=x&device=ios");

    // A GET carrying form values goes out as a POST; without values it stays a GET.
    server.reply("/CheckInApiHost/cn/wish_lists/index", LoopbackReply::json("[1]"));
    auto list = call(&KestoDealService::getHeartWishList, platform::makeDictionary({{"page", "1"}}));
    EXPECT_EQ(list.request->method, "POST");
    EXPECT_EQ(list.request->form, (LoopbackRequest::Pairs {{"page", "1"}}));
    // The reply is an array, which has no place for further keys, so the result is a new
    // dictionary with an empty "item" and the number 1 is dropped.
    EXPECT_EQ(list.awaited.result()["item"].array()->count(), 0u);
    auto plain = call(&KestoDealService::getHeartWishList, platform::makeDictionary());
    EXPECT_EQ(plain.request->method, "GET");
    EXPECT_EQ(plain.request->body, "");

    // Three cases of joining: entries and text are separated by "&"; without entries the text
    // follows the "?" directly; with neither, the address comes back unchanged and without a
    // trailing "?".
    EXPECT_EQ(service->wrapperUrlForRequestMethodGet(std::string("http://h/v4/deals"),
                  platform::makeDictionary({{"page", "2"}}), std::string("brand=3")),
        "http://h/v4/deals?page=2&brand=3");
    EXPECT_EQ(service->wrapperUrlForRequestMethodGet(
                  std::string("http://h/v4/deals"), nullptr, std::string("brand=3")),
        "http://h/v4/deals?brand=3");
    EXPECT_EQ(service->wrapperUrlForRequestMethodGet(
                  std::string("http://h/v4/deals"), platform::makeDictionary(), std::nullopt),
        "http://h/v4/deals");
}

// Feeds malformed input at three levels: whole bodies that are not what the method expects, odd
// values in the fields of a record, and odd elements in the arrays given to the wrappers. The aim
// is that callers get one completion and containers of the right kind.
TEST_F(KestoDealServiceTest, BadRepliesEndInOneCallbackAndEmptyRecords)
{
    const auto table = rows();
    // Replies handed on as they came.
    const std::set<std::string> passedOn = {"getCid", "addFavoriteDeal", "deleteFavoriteDeal",
        "addFavoriteShop", "deleteFavoriteShop", "getHeartWishCreate", "getHeartWishDelete",
        "getHeartWishCreateAllWish", "getHeartWishDeleteAllWish", "addDealSubscribe",
        "getMobileRechargeDeals", "getMobileRechargeDetail", "getHomePageOperationInfo",
        "getPromotionHomePageOperationInfo", "getHeartWishList"};
    for (const auto& body : badreplies::bodies()) {
        SCOPED_TRACE(body.name);
        for (const Row& row : table) {
            SCOPED_TRACE(row.name);
            server.reply(row.path, LoopbackReply::text(body.text));
            const auto params = row.params.isDictionary() ? row.params.dictionaryPtr() : nullptr;
            auto answer = call(row.method, params);
            // A malformed body with a good status counts as a completion, not as a failure; the
            // failure block is kept for bad statuses and transport errors.
            ASSERT_TRUE(answer.awaited.completed());
            const Value v = answer.awaited.result();
            // Lists never lose their keys: items (or sections) are arrays, meta is a dictionary.
            if (passedOn.count(row.name)) continue;
            // The kind is checked only where the key is present, because the methods differ in the
            // keys they return: a list has "items", a brand reply "sections".
            if (v.isDictionary() && v.dictionary()->contains("items")) {
                EXPECT_TRUE(v["items"].isArray());
            }
            if (v.isDictionary() && v.dictionary()->contains("meta")) {
                EXPECT_TRUE(v["meta"].isDictionary());
            }
            if (v.isDictionary() && v.dictionary()->contains("sections")) {
                EXPECT_TRUE(v["sections"].isArray());
            }
        }
    }
    // Field values of every kind inside the objects of a list.
    for (const auto& value : badreplies::fieldValues()) {
        // Each value in turn is placed under all the listed keys at once, so one object tests the
        // reading of ids, texts, prices and nested records together.
        SCOPED_TRACE(value.name);
        const std::string object = badreplies::objectWithEveryKey(
            {"id", "title", "image_url", "price", "shop", "tag_id", "url_name", "related_recommend", "word",
                "count", "deal_id", "draw_num", "statusDesc"},
            value.text);
        // The same object is repeated under "objects", "deals", "shops", "data" and "response", so
        // one reply serves methods that look for their records under different names. "meta" gets
        // the odd value too, where a dictionary is expected.
        const std::string reply = "{\"objects\": [" + object + "], \"meta\": " + value.text + ", \"deals\": ["
            + object + "], \"shops\": [" + object + "], \"data\": [" + object + "], \"response\": [" + object
            + "]}";
        for (const Row& row : table) {
            server.reply(row.path, LoopbackReply::json(reply));
            const auto params = row.params.isDictionary() ? row.params.dictionaryPtr() : nullptr;
            auto answer = call(row.method, params);
            // Only the arrival of the completion matters here, since the contents depend on the
            // value used. The row's name is added to the message because this loop sets no trace
            // for it.
            EXPECT_TRUE(answer.awaited.completed()) << row.name;
        }
    }
    // One element of each unsuitable kind, then a record whose id is null. Some wrappers stop at
    // the first unreadable element, so the count may differ between them; the shared limit is
    // five, the number of elements.
    const char* mixed = R"([null, 1, "x", [], {"id": null}])";
    using Wrap = platform::ArrayPtr (KestoDealService::*)(const Value&) const;
    // The element type has to be spelled out: several of these wrappers are overloaded for Value
    // and JsonView, and only the pointer type tells the compiler which overload is meant.
    for (Wrap wrap : std::initializer_list<Wrap> {&KestoDealService::wrapperTags,
             &KestoDealService::wrapperDeals, &KestoDealService::wrapperTenDeals,
             &KestoDealService::wrapperShops, &KestoDealService::wrapperSearchSuggestion,
             &KestoDealService::wrapperMobileRecord, &KestoDealService::wrapperMyLuckyDrawList})
        EXPECT_EQ((service.get()->*wrap)(platform::jsonDecode(mixed))->count() <= 5, true);
    // The same text again for the wrappers that read straight from the parsed reply. The document
    // is a named local, so it stays alive until the loop over its root has finished.
    const platform::JsonDocument document(mixed);
    using WrapView = platform::ArrayPtr (KestoDealService::*)(const platform::JsonView&) const;
    for (WrapView wrap :
        std::initializer_list<WrapView> {&KestoDealService::wrapperTags, &KestoDealService::wrapperDeals,
            &KestoDealService::wrapperShops, &KestoDealService::wrapperBrandTags})
        EXPECT_EQ((service.get()->*wrap)(document.root())->count() <= 5, true);
}

// Separates the three endings: a bad status fails with a record, unreadable text with a good
// status completes, and a released service fails.
TEST_F(KestoDealServiceTest, FailuresEndInTheFailureBlockOnce)
{
    // The body is valid JSON, so it must be the 404 status that sends the answer to the failure
    // block.
    server.reply("/UrlBase/v4/deals", LoopbackReply::json(R"({"error": "gone"})", 404));
    auto missing = call(&KestoDealService::getDeals, nullptr);
    ASSERT_TRUE(missing.awaited.failed());
    ASSERT_TRUE(missing.awaited.error());
    EXPECT_EQ(missing.awaited.error()->errorCode(), 404);

    server.reply("/UrlBase/v6/tags", LoopbackReply::text("<html>ok</html>"));
    auto notJson = call(&KestoDealService::getCategoryTags, nullptr);
    // The text is no JSON, so there are no records, but "string" still hands over the body as
    // received.
    EXPECT_EQ(notJson.awaited.result()["items"].array()->count(), 0u);
    EXPECT_EQ(notJson.awaited.result()["string"], Value("<html>ok</html>"));

    // A service released while its request is out still ends the caller's wait.
    Awaited<Value, QKErrorDescriptionPtr> orphaned;
    // A lambda called on the spot, so that the delay can be set on the reply. Half a second keeps
    // the request out until after the reset below; an immediate reply could arrive first and end
    // in the completion.
    server.reply("/UrlBase/v4/homesetting", [] {
        LoopbackReply slow = LoopbackReply::json("[]");
        slow.delaySeconds = 0.5;
        return slow;
    }());
    service->getHomePageOperationInfo(nullptr, orphaned.completion(), orphaned.failure());
    // Drops the last reference while the request is out. The caller's blocks must still be called,
    // or whoever waits for them would wait for ever.
    service.reset();
    ASSERT_TRUE(orphaned.wait());
    EXPECT_EQ(orphaned.calls(), 1);
    EXPECT_TRUE(orphaned.failed());
}

// Needs no server or fixture, since the wrappers work on values alone.
TEST(KestoDealServiceWrappers, TagsAndTenDeals)
{
    auto service = std::make_shared<KestoDealService>();
    // The first tag has both ids and tag_id wins, giving 12 rather than 7; the second has only id,
    // giving 7. The third has null in both and is kept with the id 0, so the count stays 3. An
    // empty parent name reads as absent, and "kesmuying" loses its prefix.
    const auto tags = service->wrapperTags(platform::jsonDecode(
        R"([{"tag_id": 12, "id": 7, "parent_url_name": ""}, {"id": 7, "parent_url_name": "kesmuying", "pic": "p"},
            {"tag_id": null, "id": null, "url_name": null}])"));
    ASSERT_EQ(tags->count(), 3u);
    const auto a = tags->items()[0].objectAs<KestoCategoryVo>();
    const auto b = tags->items()[1].objectAs<KestoCategoryVo>();
    EXPECT_EQ(a->categoryId, 12);
    EXPECT_FALSE(a->parentUrlName);
    EXPECT_EQ(b->categoryId, 7);
    EXPECT_EQ(b->parentUrlName, "muying");
    EXPECT_EQ(b->remoteUrl, "p");
    EXPECT_EQ(tags->items()[2].objectAs<KestoCategoryVo>()->categoryId, 0);
    EXPECT_EQ(service->wrapperBrandTags(platform::jsonDecode(R"([{"url_name": "kesmuying"}])"))
                  ->items()[0]
                  .objectAs<KestoCategoryVo>()
                  ->urlName,
        "kesmuying");

    // Five elements, of which the text "stop" ends the reading: three records come back and the
    // one with id 4 is not reached.
    const auto tens = service->wrapperTenDeals(platform::jsonDecode(
        R"([{"id": 1, "related_recommend": [{"type": 0, "value": "裙,鞋,包"}, {"type": 1, "value": "x"}]},
            {"id": 2, "related_recommend": [{"type": 0, "value": ""}]},
            {"id": 3, "related_recommend": [{"type": 1, "value": "x"}], "price": null}, "stop", {"id": 4}])"));
    ASSERT_EQ(tens->count(), 3u);
    const auto one = tens->items()[0].objectAs<KestoDailyTenVo>();
    // Only the entry of type 0 supplies the words, split at the commas; the "x" of type 1 is left
    // out.
    EXPECT_EQ(one->relatedRecommend, (std::vector<std::string> {"裙", "鞋", "包"}));
    EXPECT_EQ(one->type, 0);
    // An entry of type 0 with empty text gives a list that is present but empty, not a list
    // holding one empty word. The next record has no entry of type 0, so its list is absent;
    // callers can tell the two apart.
    EXPECT_EQ(tens->items()[1].objectAs<KestoDailyTenVo>()->relatedRecommend, std::vector<std::string> {});
    EXPECT_FALSE(tens->items()[2].objectAs<KestoDailyTenVo>()->relatedRecommend);
    EXPECT_EQ(tens->items()[2].objectAs<KestoDailyTenVo>()->price, 0);
}

} // namespace
