/*
 * Sends the lottery's three GET requests and builds the parameters that a draw needs. The public
 * getters put their parameters into the URL and hand it to the private get, which sets up one
 * request and passes it to sendForJson with the two blocks and an optional decode step. A draw
 * takes two calls: drawParams gathers the user and the receiver, and getLotteryResult sends that
 * dictionary. The user, the device header and the local logout go through the shared data model,
 * not through the service.
 */
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"

#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "platform/foundation/Json.h"

using platform::Value;

// Detail and entrance both pass detailFlag, so the flag alone does not tell those two apart; their
// blocks do. An empty decode hands the reply on without a step of its own.
void KestoLotteryService::get(const std::string& url, std::int32_t flag, KestoServiceCompletion complation,
    KestoServiceFailure failure, JsonDecode<KestoLotteryService> decode)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setDelegate(requestDelegate());
    request->setRequestMethod(QKRequestMethodGet);
    request->setServiceMethodFlag(flag);
    request->setUseCookiePersistence(true);
    sendForJson<KestoLotteryService>(request, std::move(complation), std::move(failure), std::move(decode));
}

void KestoLotteryService::getLotteryDetail(
    const platform::DictionaryPtr& params, KestoServiceCompletion complation, KestoServiceFailure failure)
{
    get(wrapperUrlForRequestMethodGet(UrlBase() + "/lottery/v2", params), detailFlag, std::move(complation),
        std::move(failure));
}

void KestoLotteryService::getLotteryResult(
    const platform::DictionaryPtr& params, KestoServiceCompletion complation, KestoServiceFailure failure)
{
    // A body that is no JSON object (an error page) reaches the draw as nil, never as a
    // draw that gave a code.
    get(wrapperUrlForRequestMethodGet(UrlBase() + "/lottery/draw/v2", params), drawFlag,
        std::move(complation), std::move(failure),
        [](KestoLotteryService&, const Value& json, const QKASIFormDataRequestPtr& request) {
            // The raw body is decoded again because json is already an empty dictionary for a body
            // that is no JSON. "<html>" and "{}" would look the same in it; here the first becomes
            // nil and the second stays an empty dictionary. A JSON array gives nil too.
            const bool object = request
                && platform::jsonDecode(platform::stringFromData(request->responseData())).isDictionary();
            return object ? json : Value();
        });
}

void KestoLotteryService::getLotteryEntrance(
    const platform::DictionaryPtr& params, KestoServiceCompletion complation, KestoServiceFailure failure)
{
    get(wrapperUrlForRequestMethodGet(UrlBase() + "/lottery/zero", params), detailFlag, std::move(complation),
        std::move(failure), [](KestoLotteryService&, const Value& json, const QKASIFormDataRequestPtr&) {
            return Value::dictionary({{"items", Value(wrapperLotteryEntrance(json))}, {"dic", json}});
        });
}

// Gives an array of exactly one banner whatever the reply holds, so a caller can read index 0 even
// after an empty reply and then has to check the fields.
platform::ArrayPtr KestoLotteryService::wrapperLotteryEntrance(const Value& reply)
{
    auto banner = std::make_shared<KestoBannerVo>();
    const Value id = objectForKey(reply, "id");
    // The id may come as a number or as text and is stored as a number either way. A missing or
    // null id leaves the field as the new record has it.
    if (id.isNumber() || id.isString()) banner->bannerId = Value(static_cast<long long>(id.integerValue()));
    banner->value = kestoTextField(reply, "value");
    banner->imageBigUrl = kestoTextField(reply, "image_ios_url");
    return platform::makeArray({Value(banner)});
}

namespace {

// The three parameters both drawParams overloads begin with. Without a user, a phone or a device
// id the key is still set, with an empty text.
platform::DictionaryPtr userPart(const std::optional<std::string>& dealId)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    const auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    return platform::makeDictionary({{"deal_id", Value(dealId.value_or(""))},
        {"mobile", Value(user && user->phone ? *user->phone : std::string())},
        {"device_id", Value(header && header->deviceId ? *header->deviceId : std::string())}});
}

} // namespace

platform::DictionaryPtr KestoLotteryService::drawParams(
    const std::optional<std::string>& dealId, const std::shared_ptr<KestoAddressListVo>& address)
{
    auto params = userPart(dealId);
    const auto part = [](const std::optional<std::string>& text) { return text.value_or(""); };
    // Stands in for a null address, so that the five parts below need no null check of their own.
    const KestoAddressListVo empty;
    const KestoAddressListVo& a = address ? *address : empty;
    params->setObject("linkman", Value(part(a.receiverName)));
    params->setObject("tel", Value(part(a.mobile)));
    params->setObject("postcode", Value(part(a.postCode)));
    // Joined without a separator: "北京市", "北京市" and "朝阳区" give "北京市北京市朝阳区". A missing part simply
    // drops out.
    params->setObject("area", Value(part(a.provinceName) + part(a.cityName) + part(a.countyName)));
    params->setObject("address", Value(part(a.address)));
    return params;
}

platform::DictionaryPtr KestoLotteryService::drawParams(
    const std::optional<std::string>& dealId, const platform::DictionaryPtr& lotteryAddress)
{
    auto params = userPart(dealId);
    const Value stored = lotteryAddress ? Value(lotteryAddress) : Value();
    // A number is turned into text, so a "tel" of 13700000000 goes out as "13700000000"; null, a
    // missing key or a null dictionary gives "".
    for (const char* key : {"linkman", "tel", "postcode", "area", "address"})
        params->setObject(key, Value(kestoTextField(stored, key).value_or("")));
    return params;
}

void KestoLotteryService::logOutLocally()
{
    // The clearing step archives, so the empty grade is set before it; set afterwards, it would be
    // in memory only until the next archive.
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setMyGradeVo(Value(std::make_shared<KestoMyGradeVo>()));
    model.removeIdleFavoriteModels();
    KestoClearLocalLoginState();
}
