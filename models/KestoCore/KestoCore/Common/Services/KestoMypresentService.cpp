#include "models/KestoCore/KestoCore/Common/Services/KestoMypresentService.h"

#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Format.h"

using platform::Value;

namespace {

int integerParam(const platform::DictionaryPtr& params, const char* key)
{
    return params ? params->objectForKey(key).intValue() : 0;
}

} // namespace

void KestoMypresentService::get(const std::string& url, int flag)
{
    auto request = QKASIFormDataRequest::requestWithURL(url);
    request->setRequestMethod(QKRequestMethodGet);
    request->setDelegate(requestDelegate());
    request->setServiceMethodFlag(flag);
    send(request);
}

void KestoMypresentService::getMyPresentList(const platform::DictionaryPtr& params)
{
    get(platform::stringWithFormat("%@/profile/orders/raffle?limit=%d&offset=%d&cash_order=1",
            Value(UrlBaseNeedLogin()), integerParam(params, "limit"), integerParam(params, "offset")),
        KestoMypresentFlag::rewardOrders);
}

void KestoMypresentService::getExchangeDealList(const platform::DictionaryPtr& params)
{
    get(platform::stringWithFormat("%@/profile/orders/welfare?limit=%d&offset=%d&cash_order=1",
            Value(UrlBaseNeedLogin()), integerParam(params, "limit"), integerParam(params, "offset")),
        KestoMypresentFlag::exchangeOrders);
}

void KestoMypresentService::getMyPresentAuctinList(const platform::DictionaryPtr&)
{
    get(UrlBaseNeedLogin() + "/profile/orders/auction", KestoMypresentFlag::auctionOrders);
}

platform::ArrayPtr KestoMypresentService::convertJsonToPresent(const Value& reply, int serviceTag)
{
    auto records = KestoPointService::convertJsonToPresent(reply, serviceTag);
    const platform::Array* orders = reply.isDictionary() ? reply["orders"].array() : nullptr;
    if (!orders || orders->count() != records->count()) return records;
    // This service reads the deal's own price where the points service reads its list price.
    for (std::size_t i = 0; i < records->count(); ++i) {
        auto order = records->objectAtIndex(i).objectAs<KestoRewardOrderVo>();
        const Value price = orders->objectAtIndex(i)["deal"]["price"];
        if (order)
            order->price
                = price.isString() || price.isNumber() ? std::optional(price.stringValue()) : std::nullopt;
    }
    return records;
}

platform::ArrayPtr KestoMypresentService::convertJsonToAuction(const Value& reply, int serviceTag)
{
    return KestoPointService::convertJsonToAuction(reply, serviceTag);
}

void KestoMypresentService::requestFinished(const QKASIFormDataRequestPtr& request)
{
    if (!request) return;
    // A finished request always leaves the pending list, also one that gives no callback.
    auto self = shared_from_this();
    struct Finish {
        KestoMypresentService& service;
        const QKASIFormDataRequestPtr& request;
        ~Finish() { service.KestoBaseService::requestFinished(request); }
    } finish {*this, request};
    auto listener = std::dynamic_pointer_cast<KestoMypresentServiceDelegate>(delegate());
    if (!delegate()) return;
    const Value result = getResponseJsonResult(request);
    if (result.isNil() || !listener) return;
    const int flag = request->serviceMethodFlag();
    if (flag == KestoMypresentFlag::auctionOrders)
        listener->getMyPresentListAuctionFinish(
            Value::dictionary({{"items", Value(convertJsonToAuction(result, flag))}}));
    else if (flag == KestoMypresentFlag::exchangeOrders)
        listener->getMyPresentListScoreFinish(
            Value::dictionary({{"items", Value(convertJsonToPresent(result, flag))}}));
    else if (flag == KestoMypresentFlag::rewardOrders)
        listener->getMyPresentListRewardFinish(
            Value::dictionary({{"items", Value(convertJsonToPresent(result, flag))}}));
}
