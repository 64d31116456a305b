/*
 * Turns the app's deal, banner, check-in and reminder requests into HTTP calls, and their JSON
 * replies into model objects for a delegate. Most request methods build an address or a form and
 * pass it to get or post, which tag the request with a flag. When the reply arrives,
 * requestFinished parses it and dispatch uses that flag to choose the converter and the delegate
 * method, so a sender's flag and its case must agree. KestoDataModelSingleton is shared state: it
 * supplies device, partner and category values, and convertJsonToSoftVo writes settings back to
 * it.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoService.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoSoftVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoQueryValue.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

using platform::DictionaryPtr;
using platform::Value;
namespace Flag = KestoServiceFlag;

namespace {

// The parameter's text as it goes into an address ("" when absent).
std::string param(const DictionaryPtr& params, std::string_view key)
{
    // A null dictionary counts as one without the key, so a request method called without
    // parameters still builds its address or form.
    if (!params) return {};
    const Value value = params->objectForKey(key);
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

// The parameter as it goes into an address: escaped, an id list keeping its ",".
std::string inAddress(const DictionaryPtr& params, std::string_view key)
{
    return kestoQueryIdList(param(params, key));
}

std::string text(const std::optional<std::string>& value)
{
    return value.value_or("");
}

// Already escaped, as is partner(): callers append the result directly, and escaping it again
// would turn each "%" into "%25".
std::string cityId()
{
    return kestoQueryComponent(
        text(KestoCurrentCityId()));
}
std::string partner()
{
    return kestoQueryComponent(text(KestoDataModelSingleton::sharedInstance().partner()));
}

// Raw text, unlike cityId() and partner(). Callers that put it in an address escape it themselves,
// while checkins needs it unescaped for its form field.
std::string headerDeviceId()
{
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    return header ? text(header->deviceId) : std::string();
}

Value dealsValue(const std::vector<std::shared_ptr<KestoDealVo>>& deals)
{
    auto items = platform::makeArray();
    for (const auto& deal : deals)
        items->addObject(Value(deal));
    return Value(items);
}

// The template serves record types other than deals; the array keeps the order of the vector,
// which is the order the delegate receives.
template <typename T> Value objectsValue(const std::vector<std::shared_ptr<T>>& records)
{
    auto items = platform::makeArray();
    for (const auto& record : records)
        items->addObject(Value(record));
    return Value(items);
}

// The deal list of a reply: its "objects" when it is a dictionary holding them.
Value objectsList(const Value& json)
{
    // Both {"objects": [a, b]} and a bare [a, b] give [a, b]. A dictionary without "objects" is
    // returned unchanged, and convertJsonToDeals then makes an empty list of it because it is not
    // an array.
    if (json.isDictionary() && json.dictionary()->contains("objects")) return json["objects"];
    return json;
}

} // namespace

// Shared path of the GET requests that answer through the delegate. The flag is what links the
// later reply to its converter, since requestFinished receives just the request and does not look
// at the address.
void KestoService::get(
    const std::string& url, std::int32_t flag, bool compressed, bool cached, const DictionaryPtr& serviceData)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(compressed);
    // Service data travels with the request object and is not added to the address; it is set when
    // the caller supplied a dictionary.
    if (serviceData) request->setServiceData(Value(serviceData));
    // For lists that change seldom: the copy is stored permanently with a lifetime of 3600 seconds
    // (one hour), the server is asked whether it has something newer, and the stored copy stands
    // in when loading fails.
    if (cached) {
        platform::CachePolicy policy;
        policy.enabled = true;
        policy.read = platform::CachePolicy::Read::askServerIfModified;
        policy.fallbackToCacheIfLoadFails = true;
        policy.lifetimeSeconds = 3600;
        policy.storage = platform::CachePolicy::Storage::permanent;
        request->setCachePolicy(policy);
    }
    // Sending comes last, because delegate, flag, compression and cache policy must be in place
    // before the request starts.
    send(request);
}

// Form counterpart of get. Values in the form are passed unescaped, so callers use param() here
// and not inAddress(), which would escape them a second time.
void KestoService::post(const std::string& url, std::int32_t flag, const DictionaryPtr& form)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    request->setRequestMethod(QKRequestMethodPost);
    wrapperPostRequest(form, request);
    send(request);
}

// Today's and tomorrow's lists share one query and differ in path and flag. The flag matters
// beyond routing: convertJsonToDeals marks a deal as today's by comparing with todayDeals.
void KestoService::getDeals(const DictionaryPtr& params, bool tomorrow)
{
    std::string url = UrlBase() + "/kesto/" + (tomorrow ? "prdoftomorrow.json" : "prdofcategory.json")
        + "?image_type=all&per_page_count=" + inAddress(params, "pageSize")
        + "&page=" + inAddress(params, "pageNum");
    // The optional filters are left out entirely when empty, so the server does not see a blank
    // url_name or cids.
    if (const auto urlName = inAddress(params, "categoryUrlName"); !urlName.empty())
        url += "&url_name=" + urlName;
    if (const auto& cid = KestoDataModelSingleton::sharedInstance().recommendCid(); cid && !cid->empty())
        url += "&cids=" + kestoQueryIdList(*cid);
    get(url, tomorrow ? Flag::tomorrowDeals : Flag::todayDeals);
}

void KestoService::getPreviewDeals(const DictionaryPtr& params)
{
    get(UrlBase() + "/v1/deals/tomorrow?image_type=all&per_page=" + inAddress(params, "pageSize")
            + "&page=" + inAddress(params, "pageNum"),
        Flag::previewDeals);
}

// Builds the query shared by both sell-status lists, starting with "?", so it must directly follow
// the path. Paging is sent as limit and offset, and the start time is normalised to a marker or to
// seconds.
std::string KestoService::sellListQuery(const DictionaryPtr& params)
{
    const int pageSize = params ? params->objectForKey("pageSize").intValue() : 0;
    const int pageNum = params ? params->objectForKey("pageNum").intValue() : 0;
    std::string query = platform::stringWithFormat("?limit=%d", pageSize);
    // Pages count from 1: pageSize 20 with pageNum 3 gives limit=20 and offset=40, and page 1
    // gives offset 0.
    query += platform::stringWithFormat("&offset=%d", pageSize * (pageNum - 1));
    if (const auto oos = inAddress(params, "oos"); !oos.empty()) query += "&oos=" + oos;
    // Three forms are accepted: empty becomes the marker "-2", the markers "-2" and "-1" pass
    // through as they are, and other text is read as an hour of the current day.
    const std::string beginTime = param(params, "beginTime");
    if (beginTime.empty()) {
        query += "&beginTime=-2";
    } else if (beginTime == "-2" || beginTime == "-1") {
        query += "&beginTime=" + beginTime;
    } else {
        // The first 10 characters are the yyyy-MM-dd part, which must match the formatter below;
        // an hour of "10" then completes the text with " 10:00:00".
        const std::string today = platform::utf16Substring(KestoUtil::currentDateStr(), 0, 10);
        const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
        // An hour that does not read gives no time rather than 1970.
        if (const auto date = formatter.dateFromString(today + " " + beginTime + ":00:00")) {
            // "%f" writes six decimals, so 1700000000 becomes "1700000000.000000"; keeping 10
            // characters drops the fraction and leaves whole seconds.
            const std::string seconds = platform::stringWithFormat("%f", date->timeIntervalSince1970);
            query += "&beginTime=" + seconds.substr(0, 10);
        } else {
            query += "&beginTime=";
        }
    }
    if (const auto imageType = inAddress(params, "imageType"); !imageType.empty())
        query += "&image_type=" + imageType;
    // The header record may be absent; model and deviceId are then still sent, with empty values.
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    query += "&model=" + kestoQueryComponent(header ? text(header->phoneModel) : std::string());
    query += "&deviceId=" + kestoQueryComponent(headerDeviceId());
    return query;
}

// Status 0 asks for deals on sale now, and any other value for those about to start. Path and flag
// test the same condition and must stay in step, or the reply would reach the wrong delegate
// method.
void KestoService::getDealsSellStatus(const DictionaryPtr& params, int sellStatus)
{
    get(UrlBaseNeedLogin() + "/deals/" + (sellStatus == 0 ? "hot_deals" : "will_hot_deals")
            + sellListQuery(params),
        sellStatus == 0 ? Flag::sellingDeals : Flag::willSellDeals);
}

// The parameters also go along as service data, so the request still carries them when it
// finishes. The reply is a single record that dispatch turns into one advert under "item", not a
// list.
void KestoService::getTopicDetailForPush(const DictionaryPtr& params)
{
    get(QKHost(QKHostKey::WirelessBaseUrl) + "/pushv3/topic?topicid=" + inAddress(params, "topicId"),
        Flag::topicDetailForPush, true, false, params);
}

// topic_ids may hold several ids: "12,34" keeps its comma, as inAddress leaves the separators of
// an id list unescaped.
void KestoService::getTopicActivityDeals(const DictionaryPtr& params)
{
    get(UrlBase() + "/v2/deals?ids=" + inAddress(params, "topic_ids") + "&image_type=all&per_page="
            + inAddress(params, "pageSize") + "&page=" + inAddress(params, "pageNum"),
        Flag::topicActivityDeals);
}

void KestoService::getDealDetail(const DictionaryPtr& params)
{
    get(UrlBase() + "/v2/deals?image_type=all&ids=" + inAddress(params, "dealId"), Flag::dealDetail);
}

void KestoService::getAdvertisement()
{
    get(UrlBase() + "/api/kesto/app.json", Flag::advertisement);
}

// Uses the cache policy in get. Its reply takes a path of its own: requestFinished gives the
// delegate the response text under "dataStr" instead of converted records.
void KestoService::getCategory()
{
    get(UrlBase() + "/kesto/category.json", Flag::category, false, true);
}

void KestoService::getTomorrowAdvert()
{
    get(UrlBase() + "/kesto/prdofrecommend.json", Flag::tomorrowAdvert, false, true);
}

// Product and platform are escaped here, while partner() and cityId() come escaped already. The
// reply both describes the available software and changes settings in the shared model, see
// convertJsonToSoftVo.
void KestoService::getCheckConfig()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    get(UrlBase()
            + platform::stringWithFormat("/api/checkconfig/v3?product=%@&platform=%@&trackid=%@&cityid=%@",
                kestoQueryComponent(text(model.product())), kestoQueryComponent(text(model.platform())),
                partner(), cityId()),
        Flag::checkConfig, true);
}

void KestoService::getTodayListBanner(const DictionaryPtr& params)
{
    std::string url
        = UrlBase() + "/kesto/banner.json?platform=iphone&cityid=" + cityId() + "&channelid=" + partner();
    if (const auto urlName = inAddress(params, "urlName"); !urlName.empty()) url += "&url_name=" + urlName;
    get(url, Flag::todayListBanner, true);
}

// Differs from the today banner in path and in the page type taken from "bannerkind"; both replies
// go through convertJsonToTodayListBannerVo.
void KestoService::getShowCheapClassifyBanner(const DictionaryPtr& params)
{
    get(UrlBase() + "/kesto/hotbanner.json?platform=iphone&cityid=" + cityId() + "&channelid=" + partner()
            + "&pagetype=" + inAddress(params, "bannerkind"),
        Flag::showCheapClassifyBanner, true);
}

void KestoService::getStartInfo()
{
    std::string url
        = UrlBase() + "/kesto/startinfo.json?platform=iphone&cityid=" + cityId() + "&channelid=" + partner();
    if (QKIsAfterIphone4()) url += "&version=iphone5";
    get(url, Flag::startInfo, true);
}

// Asks for a single page of 100 deals and has no paging parameter, so an id list longer than that
// would need further requests.
void KestoService::getStartSellRemind(const DictionaryPtr& params)
{
    get(UrlBase() + "/v3/deals?image_type=all&page=1&per_page=100&ids=" + inAddress(params, "ids")
            + "&image_model=webp",
        Flag::startSellRemind);
}

// The channel field holds five parts in fixed order: product, device id, platform, version,
// partner. A missing value leaves its place empty, as in "P||I|V|C" without a device id, so the
// later parts keep their position.
void KestoService::checkins(const DictionaryPtr& params)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The form encoder escapes every value: the partner goes in as it stands.
    const std::string channel = platform::stringWithFormat("%@|%@|%@|%@|%@", text(model.product()),
        headerDeviceId(), text(model.platform()), text(model.currentVersion()), text(model.partner()));
    post(UrlBaseNeedLogin() + "/checkins", Flag::checkins,
        platform::makeDictionary(
            {{"checkin", param(params, "checkin")}, {"check_phone", "1"}, {"channel", channel}}));
}

// Asks for the first page of 40 "sign" entries of type "add". The eight arguments fill the
// placeholders by position, so a new query field needs its value inserted at the same place in the
// list.
void KestoService::getCheckinsHistory(const DictionaryPtr& params)
{
    get(UrlBase()
            + platform::stringWithFormat(
                "/integral/bill?user_id=%@&query_type=%@&start_time=%@&end_time=%@&page=%@"
                "&per_page=%@&rule_type=%@&product=%@",
                inAddress(params, "user_id"), "add", inAddress(params, "start_date"),
                inAddress(params, "end_date_date"), "1", "40", "sign", "kesto"),
        Flag::checkinsHistory);
}

// Here device_id is the push token from the shared model, not the header's device id that checkins
// and getRecommendCid send. Deletion sends the same token, so both calls name the same device.
void KestoService::addOpenGroupRemind(const DictionaryPtr& params)
{
    post(UrlBaseNeedLogin() + "/cn/kt/add", Flag::addOpenGroupRemind,
        platform::makeDictionary({{"deal_id", param(params, "dealId")}, {"product", "kesto"},
            {"device_id", text(KestoDataModelSingleton::sharedInstance().apnsDeviceToken())}}));
}

// Takes the deal from "ids", where addOpenGroupRemind reads "dealId"; both reach the server as
// deal_id. A caller that reuses the dictionary of the add call would send an empty deal_id.
void KestoService::deleteOpenGroupRemind(const DictionaryPtr& params)
{
    post(UrlBaseNeedLogin() + "/cn/kt/del", Flag::deleteOpenGroupRemind,
        platform::makeDictionary({{"deal_id", param(params, "ids")}, {"product", "kesto"},
            {"device_id", text(KestoDataModelSingleton::sharedInstance().apnsDeviceToken())}}));
}

// The reply reaches the delegate as plain response text under "status", through a branch in
// requestFinished and not through dispatch.
void KestoService::dealSubscibe(const DictionaryPtr& params)
{
    post(UrlBase() + "/cn/deal_subscibe", Flag::dealSubscibe,
        platform::makeDictionary({{"deal_id", param(params, "dealId")}, {"date", currentDateFormatToStr()}}));
}

// Identifies the device by the header's device id, escaped here because headerDeviceId() returns
// it raw. The parameters are not part of the address; they accompany the request as service data.
void KestoService::getRecommendCid(const DictionaryPtr& params)
{
    get(QKHost(QKHostKey::CheckInApiHost)
            + "/v1/cn/get_cid?device_id=" + kestoQueryComponent(headerDeviceId()),
        Flag::recommendCid, true, false, params);
}

// Built by hand instead of through get: neither a request method nor a compression setting is
// chosen, so the request's own defaults apply.
void KestoService::weixinFollowCheck()
{
    auto request
        = QKASIFormDataRequest::requestWithURL(QKHost(QKHostKey::MobileSiteHost) + "/hd/wx_follow_check");
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(Flag::weixinFollowCheck);
    send(request);
}

// Answers through the two blocks given by the caller. No delegate or flag is set here, and
// dispatch has no case for this call.
void KestoService::getRemotePushes(const DictionaryPtr& params, Completion completion, Failure failue)
{
    auto request = QKASIFormDataRequest::requestWithURL(
        wrapperUrlForRequestMethodGet(UrlBase() + "/push/ios/tpush?", params));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    // A status outside 2xx ends in the failure block too, so the caller never waits for ever.
    sendForJson<KestoService>(request, std::move(completion), std::move(failue));
}

// Shared by all the deal lists. Anything but an array gives an empty vector, and an entry that
// KestoDealVo cannot convert is dropped, so the result may be shorter than the reply.
std::vector<std::shared_ptr<KestoDealVo>> KestoService::convertJsonToDeals(
    const Value& array, std::int32_t flag) const
{
    std::vector<std::shared_ptr<KestoDealVo>> deals;
    if (!array.isArray()) return deals;
    for (const auto& entry : *array.array()) {
        auto deal = std::make_shared<KestoDealVo>();
        if (!KestoDealVo::convertJSONDict(entry, deal)) continue;
        // Set after conversion, since the mark depends on which request was made and not on the
        // entry's JSON.
        deal->isTodayDeal = flag == Flag::todayDeals;
        deals.push_back(std::move(deal));
    }
    return deals;
}

// Returns the list together with two totals, each as decimal text. The totals are the server's
// figures and are not counted from "items", so they can differ from its length, for instance when
// an entry was dropped.
DictionaryPtr KestoService::convertJsonToSellDeals(const Value& json, std::int32_t flag) const
{
    auto deals = convertJsonToDeals(json["deals"], flag);
    // Clears the larger pictures, the share address and the top tip that the conversion may have
    // filled, so deals in these lists carry none of them.
    for (auto& deal : deals) {
        deal->hd3ImageUrl.reset();
        deal->hd4ImageUrl.reset();
        deal->hd5ImageUrl.reset();
        deal->shareUrl.reset();
        deal->dealDescTopTip.reset();
    }
    return platform::makeDictionary(
        {{"sellingCount", platform::stringWithFormat("%d", json["sellingCount"].intValue())},
            {"toSellCount", platform::stringWithFormat("%d", json["toSellCount"].intValue())},
            {"items", dealsValue(deals)}});
}

// Fills the caller's object in place; each listed field is assigned, so values from an earlier use
// do not survive.
void KestoService::convertJsonToAdvertSingle(const Value& json, KestoAdvertVo& advert) const
{
    advert.data = kestoTextField(json, "data");
    advert.advertType = kestoTextField(json, "type");
    advert.message = kestoTextField(json, "message");
    advert.aId = kestoTextField(json, "id");
    advert.title = kestoTextField(json, "title");
    advert.imgUrl = kestoTextField(json, "imgurl");
    advert.show_model = kestoBoolField(json, "show_model");
}

// Keeps the server's order and skips entries that are not dictionaries; a reply that is not an
// array gives an empty vector.
std::vector<std::shared_ptr<KestoCategoryVo>> KestoService::convertJsonToCategory(const Value& array) const
{
    std::vector<std::shared_ptr<KestoCategoryVo>> categories;
    if (!array.isArray()) return categories;
    for (const auto& entry : *array.array()) {
        if (!entry.isDictionary()) continue;
        auto category = std::make_shared<KestoCategoryVo>();
        category->categoryId = entry["id"].intValue();
        category->categoryName = kestoTextField(entry, "category_name");
        category->urlName = kestoTextField(entry, "url_name");
        categories.push_back(std::move(category));
    }
    return categories;
}

// Serves both banner requests. Entries that are not dictionaries are skipped, and each remaining
// one becomes a banner, with nested topics if it has them.
std::vector<std::shared_ptr<KestoBannerVo>> KestoService::convertJsonToTodayListBannerVo(
    const Value& array) const
{
    std::vector<std::shared_ptr<KestoBannerVo>> banners;
    if (!array.isArray()) return banners;
    for (const auto& entry : *array.array()) {
        if (!entry.isDictionary()) continue;
        auto banner = std::make_shared<KestoBannerVo>();
        banner->bannerId = kestoScalarField(entry, "id");
        banner->bannerType = kestoScalarField(entry, "banner_type");
        banner->title = kestoTextField(entry, "title");
        banner->value = kestoTextField(entry, "value");
        banner->dealUrl = kestoTextField(entry, "deal_url");
        banner->wapUrl = kestoTextField(entry, "wap_url");
        banner->bigImageUrl = kestoTextField(entry, "image_largest_ios_url");
        banner->normalImageUrl = kestoTextField(entry, "image_middle_ios_url");
        banner->smallImageUrl = kestoTextField(entry, "image_little_ios_url");
        banner->show_model = kestoBoolField(entry, "show_model");
        banner->detailString = kestoTextField(entry, "detail");
        // A missing or empty child_topics leaves childTopics as the new banner had it; the list is
        // assigned when the array holds at least one entry.
        if (const Value topics = entry["child_topics"]; topics.isArray() && topics.count() > 0) {
            std::vector<std::shared_ptr<KestoActivityVo>> children;
            for (const auto& topic : *topics.array()) {
                if (!topic.isDictionary()) continue;
                auto child = std::make_shared<KestoActivityVo>();
                child->bannerType = kestoScalarField(topic, "banner_type");
                // A child topic has one picture, read from "image_ios_url" and kept in the
                // middle-size field; the banner itself reads three sizes from other keys.
                child->mImageUrl = kestoTextField(topic, "image_ios_url");
                child->title = kestoTextField(topic, "title");
                child->value = kestoTextField(topic, "value");
                child->resetNullProperty();
                children.push_back(std::move(child));
            }
            banner->childTopics = std::move(children);
        }
        // Runs after all fields, child topics included, have been assigned, so that it works on
        // the finished record. A field added later belongs above this call.
        banner->resetNullProperty();
        banners.push_back(std::move(banner));
    }
    return banners;
}

// Reads much the same keys as the banner converter, plus "status" and "ext", into the activity
// type, and without nested topics.
std::vector<std::shared_ptr<KestoActivityVo>> KestoService::convertJsonToActivity(const Value& array) const
{
    std::vector<std::shared_ptr<KestoActivityVo>> activities;
    if (!array.isArray()) return activities;
    for (const auto& entry : *array.array()) {
        if (!entry.isDictionary()) continue;
        auto activity = std::make_shared<KestoActivityVo>();
        activity->bannerType = kestoScalarField(entry, "banner_type");
        activity->dealUrl = kestoTextField(entry, "deal_url");
        activity->activityId = kestoScalarField(entry, "id");
        activity->lImageUrl = kestoTextField(entry, "image_largest_ios_url");
        activity->mImageUrl = kestoTextField(entry, "image_middle_ios_url");
        activity->sImageUrl = kestoTextField(entry, "image_little_ios_url");
        activity->title = kestoTextField(entry, "title");
        activity->value = kestoTextField(entry, "value");
        activity->status = entry["status"].intValue();
        activity->wapUrl = kestoTextField(entry, "wap_url");
        activity->show_model = kestoBoolField(entry, "show_model");
        activity->detailString = kestoTextField(entry, "detail");
        activity->ext = kestoTextField(entry, "ext");
        activity->resetNullProperty();
        activities.push_back(std::move(activity));
    }
    return activities;
}

// Does two jobs: it returns the update record from "soft" and applies the key and content pairs in
// "tips" to the shared model. Although the method is const, it therefore changes state outside
// this object, and does so before the delegate receives the record.
std::shared_ptr<KestoSoftVo> KestoService::convertJsonToSoftVo(const Value& json) const
{
    auto soft = std::make_shared<KestoSoftVo>();
    const Value record = json["soft"];
    soft->url = kestoTextField(record, "url");
    soft->minVersion = kestoTextField(record, "min_version");
    soft->version = kestoTextField(record, "version");
    soft->mustUpdate = kestoBoolField(record, "must-update");
    soft->softDescription = kestoTextField(record, "description");
    soft->resetNullProperty();

    auto& model = KestoDataModelSingleton::sharedInstance();
    const Value tips = json["tips"];
    // Without a tips array the shared settings stay as they are, and the update record is still
    // returned.
    if (!tips.isArray()) return soft;
    for (const auto& tip : *tips.array()) {
        const auto key = kestoTextField(tip, "key");
        const auto content = kestoTextField(tip, "content");
        if (!key) continue;
        // Two tests are used below. Settings guarded by "filled" keep their earlier value when the
        // content is missing or empty, while those set from isTrue are overwritten each time their
        // key appears, with anything but the exact text "true" meaning false.
        const bool filled = content && !content->empty();
        const bool isTrue = content == std::optional<std::string>("true");
        if (*key == "kesto.closelogin.url") {
            if (filled) model.setKestoCloseLoginUrl(content);
        } else if (*key == "kesto.out.protocol") {
            if (!filled) continue;
            // Builds a set out of a dictionary: "a,b" becomes {a: true, b: true}. It replaces the
            // earlier set as a whole, so protocols missing from the new text are gone.
            auto protocols = platform::makeDictionary();
            for (std::string& piece : platform::split(*content, ","))
                protocols->setObject(std::move(piece), true);
            model.setKestoOutProtocol(std::move(protocols));
        } else if (*key == "kesto.out.close") {
            // The sense is inverted compared with the other switches: content "0" stores true, and
            // other or missing content stores false.
            model.setKestoOutClose(content == std::optional<std::string>("0"));
        } else if (*key == "kesto.deals.comingsoon") {
            model.setIsShowPreviewDealButton(isTrue);
        } else if (*key == "kesto.deals.begintime") {
            if (filled) model.setShowPreviewDealTime(content);
        } else if (*key == "kesto.weixin.score") {
            // A score of "0" is treated like no score and leaves the stored one untouched.
            if (filled && *content != "0") model.setWeixinScore(content);
        } else if (*key == "kesto.rechargelottery.switch") {
            if (filled) model.setIsShowPhoneRechargeButton(content);
        } else if (*key == "kesto.clear.cookie") {
            model.setIsClearTaobaoCookie(isTrue);
        }
    }
    return soft;
}

// Chooses converter and delegate method by flag. The local shared pointer keeps the delegate alive
// until its method returns; a delegate that is not a KestoServiceDelegate ends the call here,
// before any conversion or change of settings.
void KestoService::dispatch(std::int32_t flag, const Value& json)
{
    auto delegate = std::dynamic_pointer_cast<KestoServiceDelegate>(this->delegate());
    if (!delegate) return;
    const auto items = [](Value list) { return platform::makeDictionary({{"items", std::move(list)}}); };
    // Passes a reply on unconverted. A dictionary is copied into a new one, and any other value is
    // wrapped, so that [1, 2] arrives as {"result": [1, 2]} and the delegate can rely on a
    // dictionary.
    const auto whole = [](const Value& reply) {
        return reply.isDictionary() ? std::make_shared<platform::Dictionary>(*reply.dictionary())
                                    : platform::makeDictionary({{"result", reply}});
    };
    switch (flag) {
    case Flag::todayDeals:
        return delegate->getTodayDealsFinish(items(dealsValue(convertJsonToDeals(json, flag))));
    case Flag::tomorrowDeals:
        return delegate->getTomorrowDealsFinish(items(dealsValue(convertJsonToDeals(json, flag))));
    case Flag::previewDeals:
        return delegate->getPreviewDealsFinish(items(dealsValue(convertJsonToDeals(json, flag))));
    case Flag::sellingDeals:
        return delegate->getSellingDealsFinish(convertJsonToSellDeals(json, flag));
    case Flag::willSellDeals:
        return delegate->getWillSellDealsFinish(convertJsonToSellDeals(json, flag));
    // The braces are required: without them the later case labels would jump past the
    // initialisation of advert, which C++ does not allow.
    case Flag::topicDetailForPush: {
        auto advert = std::make_shared<KestoAdvertVo>();
        convertJsonToAdvertSingle(json, *advert);
        return delegate->getTopicDetailForPushFinish(platform::makeDictionary({{"item", Value(advert)}}));
    }
    case Flag::topicActivityDeals:
        return delegate->getTopicActivityDealsFinish(items(dealsValue(convertJsonToDeals(json, flag))));
    case Flag::dealDetail:
        // This list and the start reminder list may come bare or inside "objects", so they are
        // unwrapped first; the other deal lists are handed to the converter as they arrive.
        return delegate->getDealDetailFinish(items(dealsValue(convertJsonToDeals(objectsList(json), flag))));
    case Flag::startSellRemind:
        return delegate->getStartSellRemindFinish(
            items(dealsValue(convertJsonToDeals(objectsList(json), flag))));
    case Flag::searchDeals:
        return delegate->searchDealsFinish(items(dealsValue(convertJsonToDeals(json, flag))));
    case Flag::checkConfig:
        // Converting the reply also updates the shared settings, and that is complete before the
        // delegate method starts, so the delegate can read the new values there.
        return delegate->getCheckConfigFinish(
            platform::makeDictionary({{"soft", Value(convertJsonToSoftVo(json))}}));
    case Flag::todayListBanner:
        return delegate->getTodayListBannerFinish(items(objectsValue(convertJsonToTodayListBannerVo(json))));
    case Flag::showCheapClassifyBanner:
        return delegate->getShowCheapClassifyBannerFinish(
            items(objectsValue(convertJsonToTodayListBannerVo(json))));
    case Flag::checkins:
        return delegate->checkinsFinish(whole(json));
    case Flag::checkinsHistory:
        return delegate->checkinsHistoryFinish(whole(json));
    case Flag::addOpenGroupRemind:
        return delegate->addOpenGroupRemindFinish(whole(json));
    case Flag::deleteOpenGroupRemind:
        return delegate->deleteOpenGroupRemindFinish(whole(json));
    case Flag::recommendCid:
        return delegate->getRecommendCidFinish(whole(json));
    case Flag::weixinFollowCheck:
        return delegate->weixinFollowCheckFinish(whole(json));
    case Flag::qqZoneFollowCheck:
        return delegate->qqZoneFollowCheckFinish(whole(json));
    default:
        return; // 108, 110, 114 and unknown flags have no delegate method
    }
}

// Entry point for finished requests. Category and subscription replies leave as response text
// before dispatch is considered, but they too must first give a non-nil parse result, which
// filters out failed statuses.
void KestoService::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    if (delegate()) {
        // nil: the status was outside 2xx and the delegate has been told didNetworkError.
        if (const Value json = getResponseJsonResult(request); !json.isNil()) {
            const std::int32_t flag = request->serviceMethodFlag();
            auto delegate = std::dynamic_pointer_cast<KestoServiceDelegate>(this->delegate());
            if (flag == Flag::category && delegate)
                delegate->getCategoryFinish(
                    platform::makeDictionary({{"dataStr", request->responseString()}}));
            else if (flag == Flag::dealSubscibe && delegate)
                delegate->dealSubscibeFinish(
                    platform::makeDictionary({{"status", request->responseString()}}));
            else
                dispatch(flag, json);
        }
    }
    // Stays outside the delegate check and comes last, so the base class also handles requests
    // whose delegate is gone or whose status was an error, after the delegate has been told.
    QKNetworkWrapper::requestFinished(request);
}
