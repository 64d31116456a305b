/*
 * Builds the addresses for deal, tag, brand, favorite, wish, lottery, recharge and search calls,
 * sends them, and turns the JSON replies into dictionaries of value objects. A request method
 * fills a Call with address, method, form, headers and a parse function, directly or through a
 * shared helper, and hands it to start, the one place where a request is created and sent. When
 * the reply arrives, the parse function picks out the list and its paging data and passes the list
 * to one of the wrapper methods at the end. Replies are read either as a JsonView or as a Value,
 * so several readers are templates or overload pairs. Shared state lives in
 * KestoDataModelSingleton (user, platform, versions) and in UserDefaults (the texts sent as
 * headers).
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

#include <cmath>

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSearchSuggestionVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoQueryValue.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpRequest.h"

using platform::JsonView;
using platform::Value;

namespace {

constexpr const char* platformHeaderName = "X-Morvel-Platform";

std::string component(std::string_view text)
{
    return kestoQueryComponent(text);
}

// Nil and null are both turned into an empty text before kestoQueryIdList sees them, so a missing
// id parameter never reaches stringValue.
std::string idList(const Value& value)
{
    return kestoQueryIdList(value.isNil() || value.isNull() ? std::string() : value.stringValue());
}

// Works on a copy, so the caller's dictionary keeps its entries. Null params count as empty, which
// means the result is never null. The added entries are written after the copied ones, so a fixed
// value such as image_model takes the place of one the caller gave under the same key.
platform::DictionaryPtr copyWith(
    const platform::DictionaryPtr& params, std::initializer_list<platform::Dictionary::Entry> added)
{
    auto all
        = params ? std::make_shared<platform::Dictionary>(*params) : std::make_shared<platform::Dictionary>();
    for (const auto& [key, value] : added)
        all->setObject(key, value);
    return all;
}

// The paging data for a reply that carries none: has_next 0 reads as "no further page". It is a
// number here, while the favorite lists fall back to the boolean false.
Value defaultMeta()
{
    return Value::dictionary({{"has_next", Value(0)}});
}

// Only a dictionary counts as meta. An absent meta, a text or an array gives the fallback, so
// whoever reads "meta" from the result finds a dictionary there. kestoValue turns a JsonView into
// a Value that can be put into the result.
template <class Json> Value metaOr(const Json& meta, const Value& fallback)
{
    return meta.isDictionary() ? Value(kestoValue(meta)) : fallback;
}

Value items(const platform::ArrayPtr& records)
{
    return Value(records);
}

// The reading rules of the list replies: where the objects and the meta are.
template <class Json> struct ListReply {
    // Json is Value or JsonView, depending on which kind of parse function the call uses; the same
    // rules below serve both.
    Json objects;
    Json meta;
};

// Accepts three reply shapes. A bare array is the list itself and has no meta; a dictionary with
// "objects" is read by its fields; a dictionary without "objects" is handed on whole. In the last
// case dealsOf finds no array and gives an empty list. For example [a, b] gives two objects and,
// through metaOr, the meta {"has_next": 0}.
template <class Json> ListReply<Json> objectWithFallback(const Json& json)
{
    if (json.isArray()) return {json, Json()};
    Json objects = kestoField(json, "objects");
    return {objects.isNil() ? json : objects, kestoField(json, "meta")};
}

// The strict rule: the list must stand under "objects", with no fallback to the root. A dictionary
// without that field gives nil objects, which dealsOf turns into an empty list instead of a
// failure.
template <class Json> ListReply<Json> objectRule(const Json& json)
{
    return {kestoField(json, "objects"), kestoField(json, "meta")};
}

// Gives the {"items", "meta"} shape shared by the deal lists. The type of reply.objects selects
// the wrapperDeals overload, so a JsonView is converted without first becoming a Value.
template <class Json> Value dealList(const KestoDealService& service, const ListReply<Json>& reply)
{
    return Value::dictionary(
        {{"items", items(service.wrapperDeals(reply.objects))}, {"meta", metaOr(reply.meta, defaultMeta())}});
}

// Anything but an array becomes a new empty array, so the receiver can walk the result without
// testing its kind.
Value arrayOrEmpty(const Value& value)
{
    return value.isArray() ? value : Value(platform::makeArray());
}

// With no user, or a user without an id, the text is empty. The callers put it in the header list
// regardless, so the header is then added with an empty value.
std::string userIdHeader()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId ? *user->userId : std::string();
}

// "%lld" of the whole seconds of a "yyyy-MM-dd HH:mm:ss" time; "0" when it does not read.
std::string secondsText(const Value& time)
{
    // Built on the first call and reused by the later ones, since the pattern never changes.
    static const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    const std::optional<platform::Date> date
        = time.isString() ? format.dateFromString(*time.string()) : std::nullopt;
    // The fraction is cut toward zero, not rounded: 1.9 gives 1 and -1.9 gives -1.
    const long long seconds = date ? static_cast<long long>(std::trunc(date->timeIntervalSince1970)) : 0;
    return std::to_string(seconds);
}

} // namespace

// Address building ------------------------------------------------------------------------

std::string KestoDealService::wrapperUrlForRequestMethodGet(const std::optional<std::string>& url,
    const platform::DictionaryPtr& params, const std::optional<std::string>& addition) const
{
    // The overload with two arguments does the work for params; this one only joins a ready-made
    // piece of query text to its result. Without such text the address is returned unchanged.
    std::string address = wrapperUrlForRequestMethodGet(url, params);
    if (!addition || addition->empty()) return address;
    // The separator depends on whether params already opened a query: an address ending in
    // "?page=1" is continued with "&", one without any query with "?". The test must therefore run
    // on the built address, not on url.
    const bool hasQuery = address.find('?') != std::string::npos;
    return address + (hasQuery ? "&" : "?") + urlEncoded(*addition);
}

// Sends the values of params as a repeated key[] parameter and ignores their names. {"a": 1, "b":
// 2} gives "key[]=1&key[]=2&device=ios", in the order the dictionary is walked.
std::string KestoDealService::wrapperUrlForWish(
    const std::string& url, const platform::DictionaryPtr& params) const
{
    // With nothing to send, the plain address is returned, and device=ios is left out as well.
    if (!params || params->empty()) return urlEncoded(url);
    std::string words;
    for (const auto& [key, value] : *params) {
        if (!words.empty()) words += '&';
        words += "key[]=" + component(value.stringValue());
    }
    const bool hasQuery = url.find('?') != std::string::npos;
    // Only url goes through urlEncoded here. The values have already passed through component one
    // by one, and running the joined text through a second encoding could change them.
    return urlEncoded(url) + (hasQuery ? "&" : "?") + words + "&device=ios";
}

// Reading can also write: when nothing, or an empty text, is stored under key, the starting text
// is saved and returned. It is "1" followed by 89 zeros, 90 characters in all. Later calls return
// the stored text, so whoever updates it under the same key decides what the header carries.
std::string KestoDealService::getUploadingDateString(std::string_view key) const
{
    auto& defaults = platform::UserDefaults::standard();
    if (auto stored = defaults.stringForKey(key); stored && !stored->empty()) return *stored;
    const std::string first = "1" + std::string(89, '0');
    defaults.setObject(Value(first), key);
    defaults.synchronize();
    return first;
}

// Unlike getUploadingDateString, the default is only returned and not stored, so it is built again
// on each call until something else saves a value under the key.
std::string KestoDealService::getOutDaysString() const
{
    if (auto stored = platform::UserDefaults::standard().stringForKey(KestoDealListVCLCountEachDayOut);
        stored && !stored->empty())
        return *stored;
    std::string zeros = "0";
    // The count starts at 1 because the first zero is already in the text: 29 rounds add ",0",
    // which makes 30 entries.
    for (int day = 1; day < 30; ++day)
        zeros += ",0";
    return zeros;
}

// The one send path ----------------------------------------------------------------------

void KestoDealService::start(Call call, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(call.url);
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod(call.method);
    // A null form skips this step, so params passed as null by a caller give a request without
    // form values. It comes after the method is set and before the headers are added.
    if (call.form) wrapperPostRequest(call.form, request);
    for (auto& [name, value] : call.headers)
        request->addRequestHeader(name, value);
    // The header is added even when the model has no platform; its value is then empty.
    if (call.platformHeader)
        request->addRequestHeader(
            platformHeaderName, KestoDataModelSingleton::sharedInstance().platform().value_or(""));
    // Applied only to calls that ask for it, here the ones that change the user's data. Even then
    // the member enableExecuteInBackground_ decides whether the request goes on in the background.
    if (call.background) request->setShouldContinueWhenAppEntersBackground(enableExecuteInBackground_);
    // Asks the server whether the stored answer has changed and uses the stored one if loading
    // fails. Calls that do not set cached get no policy from here.
    if (call.cached) {
        platform::CachePolicy policy;
        policy.enabled = true;
        policy.read = platform::CachePolicy::Read::askServerIfModified;
        policy.fallbackToCacheIfLoadFails = true;
        policy.lifetimeSeconds = 60;
        policy.storage = platform::CachePolicy::Storage::permanent;
        request->setCachePolicy(policy);
    }

    // parseView takes precedence: when it is set, parse is not looked at. The return is needed
    // because completion and failure have been moved into the first send and must not be used
    // again below. Several parse functions hold a plain this pointer, so the service has to exist
    // still when the reply is decoded.
    if (call.parseView) {
        sendForJsonView<KestoDealService>(request, std::move(completion), std::move(failure),
            [parse = std::move(call.parseView)](KestoDealService&, const JsonView& json,
                const QKASIFormDataRequestPtr& ended) { return parse(json, *ended); });
        return;
    }
    // When the call has no parse function, as with getCid or postUserData, decode stays empty and
    // is passed on that way; the reply is then not reshaped by this class.
    JsonDecode<KestoDealService> decode;
    if (call.parse) {
        decode = [parse = std::move(call.parse)](KestoDealService&, const Value& json,
                     const QKASIFormDataRequestPtr& ended) { return parse(json, *ended); };
    }
    sendForJson<KestoDealService>(request, std::move(completion), std::move(failure), std::move(decode));
}

// Starts a call to the UrlBase() host with params in the address. The dictionary is copied only
// when there are entries to add; otherwise the caller's own pointer, which may be null, is passed
// on. Method, headers and flags keep the defaults of Call, so the caller sets what differs before
// start.
KestoDealService::Call KestoDealService::mobileGet(const char* path, const platform::DictionaryPtr& params,
    std::initializer_list<platform::Dictionary::Entry> added) const
{
    Call call;
    call.url
        = wrapperUrlForRequestMethodGet(UrlBase() + path, added.size() ? copyWith(params, added) : params);
    return call;
}

// Lists, tags, brands and channels --------------------------------------------------------

void KestoDealService::getDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Entries are renamed and removed below, so the work is done on a copy.
    auto query = copyWith(params, {});
    const char* path = "/v4/deals";
    std::optional<std::string> raw;
    // Three exclusive cases, tested in this order: "today", then a non-empty queryString, then the
    // tag names. The first match settles it, so {"today": 1, "tag_url": "x"} goes to
    // /v3/deals/today with tag_url still under that name, because the renaming happens only in the
    // last case.
    if (query->contains("today")) {
        path = "/v3/deals/today";
        query->setObject("image_type", "all");
        query->setObject("image_model", "webp");
        // The entry only selects the path; it is removed so that it is not sent as a parameter.
        query->removeObjectForKey("today");
    } else if (const Value text = objectForKey(*query, "queryString");
               text.isString() && !text.string()->empty()) {
        // The text is taken out of the dictionary and appended as it stands by the overload with
        // an addition. Left in, it would be sent a second time as a parameter named queryString.
        raw = *text.string();
        query->removeObjectForKey("queryString");
    } else {
        if (query->contains("tag_url")) {
            // The value is read before the old key is removed, then set under the name that is
            // sent: {"tag_url": "shoes"} goes out as url_name=shoes. The parent name below is
            // handled the same way and becomes parent_tag.
            Value tag = query->objectForKey("tag_url");
            query->removeObjectForKey("tag_url");
            query->setObject("url_name", tag);
        }
        if (query->contains("parent_url_name")) {
            Value parent = query->objectForKey("parent_url_name");
            query->removeObjectForKey("parent_url_name");
            query->setObject("parent_tag", parent);
        }
    }
    Call call;
    // In the two cases without queryString, raw is empty and the address is built from query
    // alone.
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + path, query, raw);
    // The header values are read when the call is made, not when the reply comes. The first one
    // may store its starting text in UserDefaults on the way.
    call.headers = {{"X-Quillafilter", getUploadingDateString(UserDefaultKeyUGCSingletonNoteVisitQuillaDate)},
        {"X-Quillaout", getOutDaysString()}, {"X-Quillauserid", userIdHeader()}};
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        const ListReply reply = objectWithFallback(json);
        // Decoding has a side effect: the version from meta is written to the shared model, with
        // "0" standing in when meta has none, and the list version is set back to "0" for each
        // decoded reply. Both are written before the result is returned from this function.
        const JsonView version = kestoField(reply.meta, "version");
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setVersion(version.isNil() ? std::string("0") : version.stringValue());
        model.setListVersion(std::string("0"));
        return dealList(*this, reply);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Shared by the lists that differ only in path and fixed parameters. They read the reply by the
// strict rule, so a bare array at the root is not taken as a list of deals.
void KestoDealService::getDealList(const char* path, const platform::DictionaryPtr& params,
    std::initializer_list<platform::Dictionary::Entry> added, KestoServiceCompletion completion,
    KestoServiceFailure failure)
{
    Call call = mobileGet(path, params, added);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return dealList(*this, objectRule(json));
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Does not go through getDealList because this reply is read with the fallback rule, which also
// accepts a bare array.
void KestoDealService::GetDealsOfPromotion(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v3/deals/promotion", params, {{"image_type", "all"}, {"image_model", "webp"}});
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return dealList(*this, objectWithFallback(json));
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Converts the same list twice: "items" holds the daily-ten objects and "items2" plain deals. Each
// conversion stops at its own first failure, so the two can differ in length and must not be
// matched by index. It uses parse and not parseView because wrapperTenDeals takes a Value.
void KestoDealService::getDailyTen(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v3/tendeals", params, {{"image_type", "all"}, {"image_model", "webp"}});
    call.parse = [this](const Value& json, const QKASIFormDataRequest&) {
        const ListReply reply = objectWithFallback(json);
        return Value::dictionary({{"items", items(wrapperTenDeals(reply.objects))},
            {"meta", metaOr(reply.meta, defaultMeta())}, {"items2", items(wrapperDeals(reply.objects))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getForenotices(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealList(
        "/v2/forecast/deals", params, {{"image_model", "webp"}}, std::move(completion), std::move(failure));
}

void KestoDealService::guangIdsDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealList("/v3/guang/ids", params, {{"image_type", "all"}, {"image_model", "webp"}},
        std::move(completion), std::move(failure));
}

// The meta is fixed at has_next 0 whatever the reply says, so the result always reads as the last
// page. getDealDetails asks the same path but passes the reply's own meta on. Objects are looked
// up only when the root is a dictionary.
void KestoDealService::getDealsByIds(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v4/deals/ids", params);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        const JsonView objects = json.isDictionary() ? kestoField(json, "objects") : JsonView();
        return Value::dictionary({{"items", items(wrapperDeals(objects))}, {"meta", defaultMeta()}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getBrandDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealList("/v5/brand/getdealsbyid", params, {}, std::move(completion), std::move(failure));
}

void KestoDealService::getMobileDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealList(
        "/v3/mobile/deals", params, {{"image_model", "webp"}}, std::move(completion), std::move(failure));
}

void KestoDealService::getCampusProducts(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealList(
        "/v3/deals/kescampus", params, {{"image_model", "webp"}}, std::move(completion), std::move(failure));
}

// Shared by the four brand lists, which differ only in path. The sections are handed on as they
// came, without conversion into value objects; a reply without an array under "objects" gives an
// empty one.
void KestoDealService::getBrandSections(const char* path, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet(path, params);
    call.parse = [](const Value& json, const QKASIFormDataRequest&) {
        const ListReply reply = objectRule(json);
        return Value::dictionary(
            {{"sections", arrayOrEmpty(reply.objects)}, {"meta", metaOr(reply.meta, defaultMeta())}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getTodayBrand(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getBrandSections("/v5/brand/branddeals/today", params, std::move(completion), std::move(failure));
}

void KestoDealService::getYesterdayBrand(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getBrandSections("/v5/brand/branddeals/yesterday", params, std::move(completion), std::move(failure));
}

void KestoDealService::getLastBrand(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getBrandSections("/v5/brand/branddeals/last", params, std::move(completion), std::move(failure));
}

void KestoDealService::getBrand(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getBrandSections("/v5/brand/branddeals", params, std::move(completion), std::move(failure));
}

// Besides the wrapped tags, the result carries the trimmed text of the reply under "string", which
// is why the parse function needs the request. It is the one call here that turns on the cache
// policy in start. A root that is no array is replaced by an empty view before wrapping.
void KestoDealService::getCategoryTags(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v6/tags", params);
    call.cached = true;
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest& request) {
        return Value::dictionary({{"items", items(wrapperTags(json.isArray() ? json : JsonView()))},
            {"string", Value(trim(request.responseString()))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getTagsOfRecommend(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v3/tags/recommend", params);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return Value::dictionary({{"items", items(wrapperTags(json.isArray() ? json : JsonView()))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Differs from the other tag calls in using wrapperBrandTags, which passes false as second
// argument to KestoCategoryVo::wrapperTags.
void KestoDealService::getBrandTags(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v5/brand/tags", params);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return Value::dictionary({{"items", items(wrapperBrandTags(json.isArray() ? json : JsonView()))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getCid(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(mobileGet("/v1/cn/get_cid", params), std::move(completion), std::move(failure));
}

// The user's data ------------------------------------------------------------------------

void KestoDealService::getUserIds(const char* path, const char* key, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    // resultMode is written into a copy of params and makes this call differ from the full list on
    // the same path: getFavoriteDealIds and getFavoriteDeals both ask /cn/favorites.
    call.url = wrapperUrlForRequestMethodGet(
        QKHost(QKHostKey::CheckInApiHost) + path, copyWith(params, {{"resultMode", "ids"}}));
    call.platformHeader = true;
    // Only the pointer key is captured, so the text must live until the reply is decoded. The
    // callers pass string literals, which last as long as the program; a pointer into a temporary
    // string would not do.
    call.parse = [key](const Value& json, const QKASIFormDataRequest&) {
        return Value::dictionary({{"items", arrayOrEmpty(objectForKey(json, key))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// The shared POST for changes to the user's data. ids is joined after urlEncoded has run, because
// idList has already prepared it for an address. Without ids the address is just host and path,
// and params travel as the form.
void KestoDealService::postUserData(const char* path, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure, const std::string& ids)
{
    Call call;
    call.url = urlEncoded(QKHost(QKHostKey::CheckInApiHost) + path) + ids;
    call.method = QKRequestMethodPost;
    call.form = params;
    call.platformHeader = true;
    call.background = true;
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::addFavoriteDeal(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/cn/favorites", params, std::move(completion), std::move(failure));
}

// The ids go into the address and no form is sent, so the slash at the end of the path is needed
// to part them from it. The method stays POST even without a form.
void KestoDealService::deleteFavoriteDeal(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    const Value ids = params ? params->objectForKey("dealids") : Value();
    postUserData("/cn/favorites/", nullptr, std::move(completion), std::move(failure), idList(ids));
}

// This reply has "deals" and "has_next" at its root, without a meta. The parse function builds the
// meta itself, so the receiver reads has_next in the same place as for the other lists; a missing
// field becomes false.
void KestoDealService::getFavoriteDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(QKHost(QKHostKey::CheckInApiHost) + "/cn/favorites", params);
    call.platformHeader = true;
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        const JsonView hasNext = kestoField(json, "has_next");
        return Value::dictionary({{"items", items(wrapperDeals(kestoField(json, "deals")))},
            {"meta", Value::dictionary({{"has_next", hasNext.isNil() ? Value(false) : hasNext.value()}})}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getFavoriteDealIds(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getUserIds("/cn/favorites", "deals", params, std::move(completion), std::move(failure));
}

void KestoDealService::addFavoriteShop(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/cn/shop_concerns", params, std::move(completion), std::move(failure));
}

// The ids are read from "id" here, while deleteFavoriteDeal reads "dealids".
void KestoDealService::deleteFavoriteShop(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    const Value ids = params ? params->objectForKey("id") : Value();
    postUserData("/cn/shop_concerns/", nullptr, std::move(completion), std::move(failure), idList(ids));
}

// Reads the reply like getFavoriteDeals, with the list under "shops" and has_next lifted from the
// root into a meta.
void KestoDealService::getFavoriteShops(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(QKHost(QKHostKey::CheckInApiHost) + "/cn/shop_concerns", params);
    call.platformHeader = true;
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        const JsonView hasNext = kestoField(json, "has_next");
        return Value::dictionary({{"items", items(wrapperShops(kestoField(json, "shops")))},
            {"meta", Value::dictionary({{"has_next", hasNext.isNil() ? Value(false) : hasNext.value()}})}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getFavoriteShopIds(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getUserIds("/cn/shop_concerns", "shops", params, std::move(completion), std::move(failure));
}

// Despite its name it sends a POST with params as the form, and so does getHeartWishDelete.
void KestoDealService::getHeartWishCreate(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/wish_lists/create", params, std::move(completion), std::move(failure));
}

void KestoDealService::getHeartWishDelete(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/wish_lists/destroy", params, std::move(completion), std::move(failure));
}

void KestoDealService::getHeartWishList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    // Created as a GET; with form values the request goes out as a POST.
    call.url = urlEncoded(QKHost(QKHostKey::CheckInApiHost) + "/cn/wish_lists/index");
    call.form = params;
    call.parse = [](const Value& json, const QKASIFormDataRequest&) {
        auto wishes = platform::makeArray();
        for (auto& wish : KestoHeartWishBVO::wrapperHeartWishBVOList(json))
            wishes->addObject(Value(wish));
        // The reply's dictionary is copied, so its other fields reach the receiver next to the
        // converted list under "item". When the root is no dictionary, the result holds "item"
        // alone.
        auto reply = json.isDictionary() ? std::make_shared<platform::Dictionary>(*json.dictionary())
                                         : platform::makeDictionary();
        reply->setObject("item", Value(wishes));
        return Value(reply);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getHeartWishReached(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = urlEncoded(QKHost(QKHostKey::CheckInApiHost) + "/cn/wish_lists/reached");
    call.form = params;
    // The result has a shape of its own: the whole reply converted under "wishReachedBvo", plus
    // "code" and "wish_status", the latter renamed to wishStatus. Other fields are not copied
    // over.
    call.parse = [](const Value& json, const QKASIFormDataRequest&) {
        auto reply = platform::makeDictionary(
            {{"wishReachedBvo", Value(KestoHeartWishReachedBVO::wrapperHeartWishReachedBVO(json))}});
        reply->setObject("wishStatus", objectForKey(json, "wish_status"));
        reply->setObject("code", objectForKey(json, "code"));
        return Value(reply);
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// The wishes travel in the address as key[] values, not in the form, which holds only the device.
// With null or empty params the form is thus the one place where the device is given.
void KestoDealService::getHeartWishCreateAllWish(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForWish(QKHost(QKHostKey::CheckInApiHost) + "/wish_lists/batch_create", params);
    call.method = QKRequestMethodPost;
    call.form = platform::makeDictionary({{"device", "ios"}});
    call.platformHeader = true;
    call.background = true;
    start(std::move(call), std::move(completion), std::move(failure));
}

// Like getHeartWishCreateAllWish, but without a form, so the device is sent only as part of the
// address and only when there are values.
void KestoDealService::getHeartWishDeleteAllWish(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForWish(QKHost(QKHostKey::CheckInApiHost) + "/wish_lists/batch_destroy", params);
    call.method = QKRequestMethodPost;
    call.platformHeader = true;
    call.background = true;
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::addDealSubscribe(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Gives the current day without separators: 5 March is written as the year followed by 0305.
    // copyWith sets it last, so it takes the place of a date the caller gave.
    const platform::DateFormatter day("yyyyMMdd");
    Call call;
    call.url = wrapperUrlForRequestMethodGet(QKHost(QKHostKey::MainSiteHost) + "/cn/deal_subscibe",
        copyWith(params, {{"date", Value(day.stringFromDate(platform::Date::now()))}}));
    // The parameters stay in the address although the method is POST; no form is set.
    call.method = QKRequestMethodPost;
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getMyLuckyDrawList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/lottery/my/v2", params);
    call.platformHeader = true;
    call.parse = [this](const Value& json, const QKASIFormDataRequest&) {
        const ListReply reply = objectRule(json);
        return Value::dictionary({{"items", items(wrapperMyLuckyDrawList(reply.objects))},
            {"meta", metaOr(reply.meta, defaultMeta())}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getMyLuckyDrawDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Only this one entry of params is sent, under the name "id". Nil and null become an empty
    // text first.
    const Value dealId = params ? params->objectForKey("dealId") : Value();
    Call call;
    call.url = urlEncoded(UrlBase() + "/lottery/my/detail/v2")
        + "?id=" + component(dealId.isNil() || dealId.isNull() ? std::string() : dealId.stringValue());
    call.platformHeader = true;
    // The caller's params are kept for the parse function, which needs them beside the reply; null
    // becomes an empty dictionary so that the wrapper has one to read.
    const Value own = params ? Value(params) : Value(platform::makeDictionary());
    call.parse = [this, own](const Value& json, const QKASIFormDataRequest&) {
        // The same wrapper runs twice: "items" holds a draw built from the reply and "detail" one
        // built from the caller's params. The meta falls back to an empty dictionary, without the
        // has_next that the list replies get.
        return Value::dictionary({{"items", items(wrapperMyLuckyDrawDetail(json))},
            {"detail", items(wrapperMyLuckyDrawDetail(own))},
            {"meta", metaOr(objectForKey(json, "meta"), Value(platform::makeDictionary()))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// The parameter is unnamed because it is not used: the address carries nothing from the caller.
void KestoDealService::getMobileRechargeDeals(
    const platform::DictionaryPtr&, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(mobileGet("/recharge", nullptr), std::move(completion), std::move(failure));
}

void KestoDealService::getMobileRechargeDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    // Reads one parameter as text; null params, a missing entry and a null entry all give an empty
    // text.
    const auto text = [&](const char* key) {
        const Value value = params ? params->objectForKey(key) : Value();
        return value.isNil() || value.isNull() ? std::string() : value.stringValue();
    };
    Call call;
    // The face value is part of the path and the number is a query parameter: faceValue 50 and
    // mobile 555 give /recharge/50?mobile=555. Each goes through component on its own, apart from
    // the fixed part of the address.
    call.url = urlEncoded(UrlBase() + "/recharge/") + component(text("faceValue"))
        + "?mobile=" + component(text("mobile"));
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getMobileRecordList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(
        QKHost(QKHostKey::OrderServiceHost) + "/orders/get_order_list", params);
    // This service names its fields differently: the list is under "data" and the page flag is
    // "hasNext" at the root. The flag stays at the top level of the result instead of going into a
    // meta, and false stands in when it is missing.
    call.parse = [this](const Value& json, const QKASIFormDataRequest&) {
        const Value hasNext = objectForKey(json, "hasNext");
        return Value::dictionary({{"items", items(wrapperMobileRecord(objectForKey(json, "data")))},
            {"hasNext", hasNext.isNil() ? Value(false) : hasNext}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Search, strolling, details and operation settings -------------------------------------

void KestoDealService::getSearchSuggestion(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v2/suggestion", params);
    // The whole reply is the list here; a root that is no array gives no suggestions.
    call.parse = [this](const Value& json, const QKASIFormDataRequest&) {
        return Value::dictionary({{"items", items(wrapperSearchSuggestion(json))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

// Takes the same steps as getDealList, with the strict rule for the reply; it serves the search
// and recommendation lists.
void KestoDealService::getDealPage(const char* path, const platform::DictionaryPtr& params,
    std::initializer_list<platform::Dictionary::Entry> added, KestoServiceCompletion completion,
    KestoServiceFailure failure)
{
    Call call = mobileGet(path, params, added);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return dealList(*this, objectRule(json));
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getNewSearchDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealPage("/v4/search", params, {{"image_type", "all"}, {"image_model", "webp"}}, std::move(completion),
        std::move(failure));
}

// Translates one set of parameter names into the one /v4/search takes, for example pageNumber to
// page and keywords to q, and then goes through getNewSearchDeals. Only the names listed here are
// carried over; other entries in params are dropped.
void KestoDealService::getSearchDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    const auto given = [&](const char* key) { return params ? objectForKey(*params, key) : Value(); };
    auto query = platform::makeDictionary();
    query->setObject("page", given("pageNumber"));
    query->setObject("per_page", given("pageSize"));
    query->setObject("image_type", "all");
    query->setObject("q", given("keywords"));
    query->setObject("from_price", given("priceFrom"));
    query->setObject("to_price", given("priceTo"));
    // A missing time adds no parameter, but one that is present and cannot be read is sent as 0,
    // because secondsText gives "0" for it.
    if (const Value from = given("beginTimeFrom"); !from.isNil())
        query->setObject("from_time", secondsText(from));
    if (const Value to = given("beginTimeTo"); !to.isNil()) query->setObject("to_time", secondsText(to));
    getNewSearchDeals(query, std::move(completion), std::move(failure));
}

void KestoDealService::getRecommendDeals(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getDealPage(
        "/v3/deals/recommend", params, {{"image_model", "webp"}}, std::move(completion), std::move(failure));
}

void KestoDealService::getSaunterList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet("/v2/guang/deals", params, {{"image_model", "webp"}});
    // Uses its own UserDefaults key, so its text is kept apart from the one getDeals sends, and it
    // does not send the X-Quillaout header.
    call.headers
        = {{"X-Quillafilter", getUploadingDateString(UserDefaultKeyUGCSingletonNoteVisitSaunterDate)},
            {"X-Quillauserid", userIdHeader()}};
    // A copy taken when the call is made. Entries the caller sets in its dictionary while the
    // request runs do not show up in the "userInfo" handed back with the reply.
    const Value own
        = Value(params ? std::make_shared<platform::Dictionary>(*params) : platform::makeDictionary());
    call.parseView = [this, own](const JsonView& json, const QKASIFormDataRequest&) {
        // The page flag is lifted out of meta to "hasNext" at the top level, with 0 when it is
        // missing; the rest of meta is not passed on.
        const ListReply reply = objectRule(json);
        const JsonView hasNext = kestoField(reply.meta, "has_next");
        return Value::dictionary({{"items", items(wrapperDeals(reply.objects))},
            {"hasNext", hasNext.isNil() ? Value(0) : hasNext.value()}, {"userInfo", own}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getDealDetails(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = urlEncoded(UrlBase() + "/v4/deals/ids");
    // The address is put together by hand so that the ids pass through idList. Only "ids" is used;
    // other entries in params are not sent.
    if (params && params->contains("ids")) call.url += "?ids=" + idList(params->objectForKey("ids"));
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return dealList(*this, objectRule(json));
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getHomePageOperationInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(mobileGet("/v4/homesetting", params), std::move(completion), std::move(failure));
}

void KestoDealService::getPromotionHomePageOperationInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    start(mobileGet("/homepromotion/v1", params), std::move(completion), std::move(failure));
}

// Shared by the two category calls. The root must be an array; anything else is replaced by an
// empty view before it reaches wrapperTags.
void KestoDealService::getSaunterCategories(const char* path, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call = mobileGet(path, params);
    call.parseView = [this](const JsonView& json, const QKASIFormDataRequest&) {
        return Value::dictionary({{"items", items(wrapperTags(json.isArray() ? json : JsonView()))}});
    };
    start(std::move(call), std::move(completion), std::move(failure));
}

void KestoDealService::getSaunterAllCategory(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getSaunterCategories("/v3/guang/tags", params, std::move(completion), std::move(failure));
}

void KestoDealService::getSaunterDisplayCategory(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getSaunterCategories("/v3/guang/tags/recommend", params, std::move(completion), std::move(failure));
}

// Wrappers ---------------------------------------------------------------------------------

namespace {

// Never gives null: input that is no array yields an empty list.
template <class Json> platform::ArrayPtr dealsOf(const Json& objects)
{
    auto deals = platform::makeArray();
    if (!objects.isArray()) return deals;
    deals->reserve(objects.count());
    for (const auto& element : kestoItems(objects)) {
        auto deal = std::make_shared<KestoDealVo>();
        // The first element that cannot be converted ends the list and the ones before it are
        // kept: good, bad, good gives one deal, not two. A result shorter than the reply is
        // therefore possible without any failure being reported.
        if (!KestoDealVo::convertJSONDict(element, deal)) break;
        deals->addObject(Value(std::move(deal)));
    }
    return deals;
}

// Has no stopping rule like dealsOf: whatever convertJSONShop returns is added, one entry for each
// element walked.
template <class Json> platform::ArrayPtr shopsOf(const Json& objects)
{
    auto shops = platform::makeArray();
    for (const auto& element : kestoItems(objects))
        shops->addObject(Value(KestoShopVo::convertJSONShop(element)));
    return shops;
}

} // namespace

platform::ArrayPtr KestoDealService::wrapperDeals(const Value& objects) const
{
    return dealsOf(objects);
}

platform::ArrayPtr KestoDealService::wrapperDeals(const JsonView& objects) const
{
    return dealsOf(objects);
}

// Ends at the first element that gives no object, like dealsOf, and keeps the ones already
// converted.
platform::ArrayPtr KestoDealService::wrapperTenDeals(const Value& objects) const
{
    auto deals = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto ten = KestoDailyTenVo::wrapperTenDeal(element);
            if (!ten) break;
            deals->addObject(Value(std::move(ten)));
        }
    return deals;
}

platform::ArrayPtr KestoDealService::wrapperShops(const Value& objects) const
{
    return shopsOf(objects);
}

platform::ArrayPtr KestoDealService::wrapperShops(const JsonView& objects) const
{
    return shopsOf(objects);
}

platform::ArrayPtr KestoDealService::wrapperTags(const Value& objects) const
{
    return KestoCategoryVo::wrapperTags(objects);
}

platform::ArrayPtr KestoDealService::wrapperTags(const JsonView& objects) const
{
    return KestoCategoryVo::wrapperTags(objects);
}

// The false is the only difference from wrapperTags, whose call leaves that argument at its
// default.
platform::ArrayPtr KestoDealService::wrapperBrandTags(const Value& objects) const
{
    return KestoCategoryVo::wrapperTags(objects, false);
}

platform::ArrayPtr KestoDealService::wrapperBrandTags(const JsonView& objects) const
{
    return KestoCategoryVo::wrapperTags(objects, false);
}

// Each element gives one suggestion, also when a field cannot be read, so the result has as many
// entries as the reply's array.
platform::ArrayPtr KestoDealService::wrapperSearchSuggestion(const Value& objects) const
{
    auto suggestions = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto suggestion = std::make_shared<KestoSearchSuggestionVo>();
            suggestion->word = kestoTextField(element, "word");
            suggestion->resultCount = kestoScalarField(element, "count");
            suggestions->addObject(Value(std::move(suggestion)));
        }
    return suggestions;
}

namespace {

// The number topped up: a text, or a whole number of at most 15 digits (the longest
// phone number); a number of any other kind reads as absent.
std::optional<std::string> topUpNumber(const Value& value)
{
    if (value.isInteger()) {
        const std::int64_t number = value.longLongValue();
        // The upper bound is the largest number with 15 digits. 5550001 becomes "5550001", while
        // -1 and 1000000000000000, which has 16 digits, count as absent. Leading zeros cannot
        // survive in a number, only in a text.
        if (number < 0 || number > 999999999999999) return std::nullopt;
        return std::to_string(number);
    }
    return value.optionalString();
}

} // namespace

// A record is added for each element even when some of its fields are absent, so one odd entry
// does not shorten the list.
platform::ArrayPtr KestoDealService::wrapperMobileRecord(const Value& objects) const
{
    auto records = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto record = std::make_shared<KestoMobileRecordVo>();
            // The status and the time are texts: a number there is no status or time.
            record->status = objectForKey(element, "statusDesc").optionalString();
            record->number = topUpNumber(objectForKey(element, "mobile"));
            record->time = objectForKey(element, "payTime").optionalString();
            record->price = kestoTopUpAmount(objectForKey(element, "money"));
            records->addObject(Value(std::move(record)));
        }
    return records;
}

// Reads names with underscores, such as "deal_id" and "list_price". Prices, counts and states are
// taken as whole numbers through intValue, times as texts that are not parsed here.
platform::ArrayPtr KestoDealService::wrapperMyLuckyDrawList(const Value& objects) const
{
    auto draws = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto draw = std::make_shared<KestoMyLuckyDrawVo>();
            draw->dealId = kestoScalarField(element, "deal_id");
            draw->title = kestoTextField(element, "title");
            draw->thumbnailUrl = kestoTextField(element, "thumbnail");
            draw->price = objectForKey(element, "price").intValue();
            draw->listPrice = objectForKey(element, "list_price").intValue();
            draw->beginTime = kestoTextField(element, "begin_time");
            draw->expireTime = kestoTextField(element, "expire_time");
            draw->drawNum = objectForKey(element, "draw_num").intValue();
            draw->prizeTime = kestoTextField(element, "prize_time");
            draw->prizeNum = objectForKey(element, "prize_num").intValue();
            draw->status = objectForKey(element, "status").intValue();
            draw->lotteryStatus = objectForKey(element, "lottery_status").intValue();
            draws->addObject(Value(std::move(draw)));
        }
    return draws;
}

// Fills one draw and returns it as an array with a single element, whatever detail holds, so the
// receiver can treat it like the other lists. It is used for the server's reply and for the
// caller's own params, so a key renamed here affects both.
platform::ArrayPtr KestoDealService::wrapperMyLuckyDrawDetail(const Value& detail) const
{
    auto draw = std::make_shared<KestoMyLuckyDrawVo>();
    // Gives a null pointer when the field is no array, so orders and winUser can be null, unlike
    // the list results of this class, which are empty arrays.
    const auto arrayField = [&](const char* key) {
        const Value value = objectForKey(detail, key);
        return value.isArray() ? value.arrayPtr() : nullptr;
    };
    draw->orders = arrayField("orders");
    draw->beginTime = kestoTextField(detail, "begin_time");
    draw->expireTime = kestoTextField(detail, "expire_time");
    draw->prizeTime = kestoTextField(detail, "prize_time");
    draw->serverTime = kestoTextField(detail, "server_time");
    draw->deliveryId = kestoTextField(detail, "delivery_id");
    draw->express = kestoTextField(detail, "express");
    draw->lotteryDetail = kestoTextField(detail, "lottery_detail");
    draw->showUrl = kestoTextField(detail, "show_url");
    draw->winUser = arrayField("lottery_users");
    draw->lotteryAddress = kestoDictionaryField(detail, "lottery_address");
    draw->status = objectForKey(detail, "status").intValue();
    draw->lotteryStatus = objectForKey(detail, "lottery_status").intValue();
    draw->title = kestoTextField(detail, "title");
    // The names from here on differ from those in wrapperMyLuckyDrawList: dealId for deal_id,
    // goodImage for thumbnail, listPrice for list_price, prizeNumber for prize_num. The keys must
    // match the dictionary exactly, so the two wrappers cannot share this part.
    draw->dealId = kestoScalarField(detail, "dealId");
    draw->thumbnailUrl = kestoTextField(detail, "goodImage");
    draw->price = objectForKey(detail, "price").intValue();
    draw->listPrice = objectForKey(detail, "listPrice").intValue();
    draw->drawNum = objectForKey(detail, "canyuConut").intValue();
    draw->prizeNum = objectForKey(detail, "prizeNumber").intValue();
    return platform::makeArray({Value(std::move(draw))});
}
