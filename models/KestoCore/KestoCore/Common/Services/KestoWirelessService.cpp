#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "framework/Core/QKAdditions.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKUIFunctions.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "platform/device/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/DownloadCache.h"
#include "platform/net/HttpRequest.h"

namespace {

constexpr const char* builtInSsoTicket = "ST-kesto-test-ticket";

struct SsoSetting {
    std::mutex mutex;
    std::optional<std::string> ticket;
};

// The caller's parameters with the fixed ones added; a fixed one replaces the caller's.
platform::DictionaryPtr withFixed(
    const platform::DictionaryPtr& params, std::initializer_list<platform::Dictionary::Entry> fixed)
{
    auto all
        = params ? std::make_shared<platform::Dictionary>(*params) : std::make_shared<platform::Dictionary>();
    for (const auto& [key, value] : fixed)
        all->setObject(key, value);
    return all;
}

std::string param(const platform::DictionaryPtr& params, std::string_view key)
{
    if (!params) return {};
    const platform::Value value = objectForKey(*params, key);
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

// The logged-in user's id, "" without one.
std::string currentUserId()
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    return user && user->userId ? *user->userId : std::string();
}

template <typename Json, typename Parse> platform::ArrayPtr eachDictionary(const Json& json, Parse parse)
{
    auto items = platform::makeArray();
    for (const auto& element : kestoItems(json))
        if (auto record = parse(element)) items->addObject(platform::Value(record));
    return items;
}

} // namespace

// How one request goes out and how its end is handed on.
struct KestoWirelessService::Call {
    enum class Failures { ErrorRecord, Nothing, ErrorRecordThenNothing };
    std::string url;
    std::string method = QKRequestMethodGet;
    bool withDelegate = true;
    bool compressed = true;
    std::int32_t flag = 0;
    platform::DictionaryPtr form;
    std::vector<platform::Data> certificates;
    // Plain-text replies skip decoding.
    bool textReply = false;
    // A status outside 200...299 and a transport failure: the error record, nothing, or
    // the record for the status and nothing for the transport.
    Failures failures = Failures::ErrorRecord;
    std::function<platform::Value(
        KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr&)>
        parse;
    // In place of parse, for a reply whose status has to be good: reads the records
    // straight from the parsed reply.
    std::function<platform::Value(
        KestoWirelessService&, const platform::JsonView& json, const QKASIFormDataRequestPtr&)>
        parseView;
};

std::string KestoWirelessService::ssoTicket()
{
    auto& s = platform::Singleton<SsoSetting>::shared();
    std::lock_guard lock(s.mutex);
    if (s.ticket) return *s.ticket;
    const char* fromEnvironment = std::getenv(ssoTicketVariable);
    return fromEnvironment && *fromEnvironment ? fromEnvironment : builtInSsoTicket;
}

void KestoWirelessService::setSsoTicket(std::string ticket)
{
    auto& s = platform::Singleton<SsoSetting>::shared();
    std::lock_guard lock(s.mutex);
    s.ticket = std::move(ticket);
}

void KestoWirelessService::start(
    const Call& call, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(call.url);
    if (call.withDelegate) request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(call.compressed);
    request->setRequestMethod(call.method);
    request->setServiceMethodFlag(call.flag);
    if (call.form) wrapperPostRequest(call.form, request);
    if (!call.certificates.empty()) request->setClientCertificates(call.certificates);

    const auto fail = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    sendWithBlocks<KestoWirelessService>(
        request,
        [call, completion, fail](KestoWirelessService& self, const QKASIFormDataRequestPtr& ended) {
            platform::Value json;
            if (call.parseView) {
                const auto document = self.getResponseJsonDocument(ended);
                if (!document) return fail(self.getErrorDescription(ended));
                const platform::Value result = call.parseView(self, document->root(), ended);
                if (completion) completion(result);
                return;
            }
            if (call.textReply || call.failures == Call::Failures::Nothing) {
                if (self.isResponseDidNetworkError(ended)) return fail(nullptr);
                if (!call.textReply) json = self.getResponseJsonResult(ended);
            } else {
                json = self.getResponseJsonResult(ended);
                if (json.isNil()) return fail(self.getErrorDescription(ended));
            }
            const platform::Value result = call.parse ? call.parse(self, json, ended) : json;
            if (completion) completion(result);
        },
        [errorRecord = call.failures == Call::Failures::ErrorRecord, fail](
            KestoWirelessService& self, const QKASIFormDataRequestPtr& ended) {
            fail(errorRecord ? self.getErrorDescription(ended) : nullptr);
        },
        [fail] { fail(nullptr); });
}

// Remote configuration, start data -----------------------------------------------------

std::shared_ptr<KestoConfigBVO> KestoWirelessService::wrapperConfigBVO(const platform::Value& json)
{
    return KestoConfigBVO::wrapperConfigBVO(json);
}

platform::ArrayPtr KestoWirelessService::wrapperStartInfoVo(const platform::Value& json)
{
    return eachDictionary(json, KestoStartInfoVo::wrapperStartInfoVo);
}

void KestoWirelessService::getConfigs(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(
        UrlBase() + "/api/checkconfig/v3", withFixed(params, {{"imgModel", "webp"}}));
    call.parse
        = [](KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr& request) {
              auto config = wrapperConfigBVO(json);
              if (!config) {
                  // Unreadable: the next request must not be answered from the cache.
                  platform::DownloadCache::shared().removeCachedDataForURL(request->url());
                  config = std::make_shared<KestoConfigBVO>();
              }
              return platform::Value::dictionary({{"item", platform::Value(config)}});
          };
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getBannersOfStart(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto all = withFixed(params, {});
    if (QKIsAfterIphone4()) all->setObject("version", "iphone5");
    all->setObject("image_model", "webp");
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/kesto/startinfo.json", all);
    call.parse = [](KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr&) {
        return platform::Value::dictionary({{"items", platform::Value(wrapperStartInfoVo(json))}});
    };
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getTaoBaoURLFilterStrategy(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/kesto/clientcontrol/iphone/1/client.json", params);
    start(call, std::move(completion), std::move(failure));
}

// Banners, promotions, activities, entrances ------------------------------------------

platform::ArrayPtr KestoWirelessService::wrapperBanners(const platform::Value& json)
{
    return eachDictionary(
        json, [](const platform::Value& element) { return KestoBannerVo::wrapperBannerVo(element); });
}

platform::ArrayPtr KestoWirelessService::wrapperBanners(const platform::JsonView& json)
{
    return eachDictionary(
        json, [](const platform::JsonView& element) { return KestoBannerVo::wrapperBannerVo(element); });
}

platform::ArrayPtr KestoWirelessService::wrapperPromotion(const platform::Value& json)
{
    return eachDictionary(json, KestoPromotionEntranceItem::wrapperPromotionEntranceItem);
}

platform::ArrayPtr KestoWirelessService::wrapperHotActivityList(const platform::Value& json)
{
    auto items = platform::makeArray();
    if (const platform::Array* elements = json.array()) {
        for (const platform::Value& element : *elements) {
            auto activity = KestoActivityVo::wrapperHotActivity(element);
            if (!activity) break;
            items->addObject(platform::Value(activity));
        }
    }
    return items;
}

platform::ArrayPtr KestoWirelessService::wrapperSaunterCategory(const platform::Value& json)
{
    return eachDictionary(json, KestoSaunterVo::wrapperSaunterVo);
}

platform::ArrayPtr KestoWirelessService::wrapperVirtualFittingEntrance(const platform::Value& json)
{
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = static_cast<long long>(objectForKey(json, "id").integerValue());
    banner->title = kestoText(objectForKey(json, "name"));
    banner->imageBigUrl = kestoText(objectForKey(json, "image_ios_url"));
    return platform::makeArray({platform::Value(banner)});
}

namespace {

// A GET on the app API host whose reply goes through one parser into {"items": ...}.
template <typename Parser> auto itemsOf(Parser parser)
{
    return [parser](KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr&) {
        return platform::Value::dictionary({{"items", platform::Value(parser(json))}});
    };
}

} // namespace

void KestoWirelessService::getBanners(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/kesto/bannerv2.json",
        withFixed(params, {{"platform", "iphone"}, {"image_model", "webp"}}));
    call.parseView
        = [](KestoWirelessService&, const platform::JsonView& json, const QKASIFormDataRequestPtr&) {
              return platform::Value::dictionary({{"items", platform::Value(wrapperBanners(json))}});
          };
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getPromotionItem(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(
        UrlBase() + "/kesto/salebanner.json", withFixed(params, {{"platform", "iphone"}}));
    call.parse = itemsOf(wrapperPromotion);
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getHotActivityList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(
        UrlBase() + "/kesto/hotbanner.json", withFixed(params, {{"image_model", "webp"}}));
    call.parse = itemsOf(wrapperHotActivityList);
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getSaunterCategory(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/v2/guang/tags", params);
    call.parse = itemsOf(wrapperSaunterCategory);
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getZaoJiuWanBa(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(
        UrlBase() + "/v3/deals/count/zaojiuwanba", withFixed(params, {{"image_model", "webp"}}));
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getVirtualFittingEntrance(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/dressroom/banner", params);
    call.withDelegate = false;
    call.compressed = false;
    call.failures = Call::Failures::ErrorRecordThenNothing;
    call.parse = [](KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr&) {
        return platform::Value::dictionary(
            {{"items", platform::Value(wrapperVirtualFittingEntrance(json))}, {"dic", json}});
    };
    start(call, std::move(completion), std::move(failure));
}

// Rules, wish words, share content, public address, error reports ---------------------

std::string KestoWirelessService::getShortDateString()
{
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(platform::Date::now());
}

void KestoWirelessService::getCheckInRules(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlBase() + "/kesto/ruledesc.json?ruletype=" + param(params, "ruletype");
    call.flag = 133;
    start(call, std::move(completion), std::move(failure));
}

std::string KestoWirelessService::wishWordUrl(const platform::DictionaryPtr& params) const
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    // The record is one query value, escaped as it stands: what the user typed ("a&b=c#d",
    // "50%25") reaches the server whole, never split at "&" or decoded on the way.
    const std::string wish = platform::stringWithFormat("|%@|%@|%@|%@|%@|%@", getShortDateString(),
        platform::Value(model.macAddress()), currentUserId(), platform::device().model,
        platform::Value(model.currentVersion()), param(params, "wishWord"));
    return urlEncoded(UrlBase() + "/kesto/wishlist") + "?wish=" + platform::formComponentEscaped(wish);
}

void KestoWirelessService::uploadWishWord(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wishWordUrl(params);
    call.flag = 156;
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::testSSOQuilla(
    const platform::DictionaryPtr&, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = UrlSSO() + "/m/login?ticket=" + ssoTicket();
    call.flag = 133;
    for (const char* name : {"go_daddy_1a", "go_daddy_1b", "go_daddy_2a", "go_daddy_2b"}) {
        const auto path = platform::Bundle::main().pathForResource(name, "der");
        if (!path) continue;
        std::ifstream file(*path, std::ios::binary);
        platform::Data data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!data.empty()) call.certificates.push_back(std::move(data));
    }
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getIpAddress(
    const platform::DictionaryPtr&, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = QKHost(QKHostKey::AddressEchoUrl) + "/get_remote_addr";
    call.withDelegate = false;
    call.compressed = false;
    call.textReply = true;
    call.failures = Call::Failures::Nothing;
    call.parse = [](KestoWirelessService&, const platform::Value&, const QKASIFormDataRequestPtr& request) {
        return platform::Value::dictionary({{"ipAddress", trim(request->responseString())}});
    };
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::getSocialShareContent(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/socialshare/content", params);
    call.withDelegate = false;
    call.compressed = false;
    call.failures = Call::Failures::ErrorRecordThenNothing;
    call.parse = [](KestoWirelessService&, const platform::Value& json, const QKASIFormDataRequestPtr&) {
        auto share = KestoShareSocialBVO::wrapperShareSocialBVO(json);
        return platform::Value::dictionary({{"item", share ? platform::Value(share) : platform::Value()}});
    };
    start(call, std::move(completion), std::move(failure));
}

void KestoWirelessService::uploadErrorInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = QKHost(QKHostKey::WirelessBaseUrl) + "/mobilelog/errorlog/ios";
    call.method = QKRequestMethodPost;
    call.withDelegate = false;
    call.form = params;
    call.failures = Call::Failures::Nothing;
    call.parse = [](KestoWirelessService&, const platform::Value&, const QKASIFormDataRequestPtr&) {
        return platform::Value();
    };
    start(call, std::move(completion), std::move(failure));
}
