#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

namespace {

constexpr const char* platformHeaderName = "X-Morvel-Platform";

platform::DictionaryPtr withIdsMode(const platform::DictionaryPtr& params)
{
    auto all
        = params ? std::make_shared<platform::Dictionary>(*params) : std::make_shared<platform::Dictionary>();
    all->setObject("resultMode", "ids");
    return all;
}

// {"items": the array under key, or an empty array when the reply has none}
platform::Value itemsOf(const platform::Value& json, std::string_view key)
{
    const platform::Value items = objectForKey(json, key);
    return platform::Value::dictionary(
        {{"items", items.isArray() ? items : platform::Value(platform::makeArray())}});
}

} // namespace

void KestoDealService::start(const Call& call, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto request = QKASIFormDataRequest::requestWithURL(call.url);
    request->setDelegate(requestDelegate());
    request->setRequestMethod(call.method);
    if (call.form) wrapperPostRequest(call.form, request);
    if (call.platformHeader)
        request->addRequestHeader(
            platformHeaderName, KestoDataModelSingleton::sharedInstance().platform().value_or(""));

    std::weak_ptr<KestoDealService> weakSelf = std::static_pointer_cast<KestoDealService>(shared_from_this());
    std::weak_ptr<QKASIFormDataRequest> weakRequest = request;
    const auto fail = [failure](const QKErrorDescriptionPtr& error) {
        if (failure) failure(error);
    };
    request->setCompletionBlock([weakSelf, weakRequest, parse = call.parse, completion, fail] {
        auto self = weakSelf.lock();
        auto request = weakRequest.lock();
        if (!self || !request) return fail(nullptr);
        self->removeRequestFromArray(request);
        const platform::Value json = self->getResponseJsonResult(request);
        if (json.isNil()) return fail(self->getErrorDescription(request));
        if (completion) completion(parse ? parse(json) : json);
    });
    request->setFailedBlock([weakSelf, weakRequest, fail] {
        auto self = weakSelf.lock();
        auto request = weakRequest.lock();
        if (!self || !request) return fail(nullptr);
        self->removeRequestFromArray(request);
        fail(self->getErrorDescription(request));
    });
    send(request);
}

void KestoDealService::getUserIds(const char* path, const char* key, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(QKHost(QKHostKey::CheckInApiHost) + path, withIdsMode(params));
    call.platformHeader = true;
    call.parse = [key](const platform::Value& json) { return itemsOf(json, key); };
    start(call, std::move(completion), std::move(failure));
}

void KestoDealService::postUserData(const char* path, const platform::DictionaryPtr& params,
    KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = QKHost(QKHostKey::CheckInApiHost) + path;
    call.method = QKRequestMethodPost;
    call.form = params;
    call.platformHeader = true;
    start(call, std::move(completion), std::move(failure));
}

void KestoDealService::getFavoriteDealIds(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getUserIds("/cn/favorites", "deals", params, std::move(completion), std::move(failure));
}

void KestoDealService::getFavoriteShopIds(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    getUserIds("/cn/shop_concerns", "shops", params, std::move(completion), std::move(failure));
}

void KestoDealService::getTagsOfRecommend(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/v3/tags/recommend", params);
    call.parse = [](const platform::Value& json) {
        auto tags = platform::makeArray();
        if (const platform::Array* elements = json.array())
            for (const platform::Value& element : *elements)
                if (element.isDictionary()) tags->addObject(element);
        return platform::Value::dictionary({{"items", platform::Value(tags)}});
    };
    start(call, std::move(completion), std::move(failure));
}

void KestoDealService::getCid(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/v1/cn/get_cid", params);
    start(call, std::move(completion), std::move(failure));
}

void KestoDealService::addFavoriteDeal(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/cn/favorites", params, std::move(completion), std::move(failure));
}

void KestoDealService::addFavoriteShop(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    postUserData("/cn/shop_concerns", params, std::move(completion), std::move(failure));
}

void KestoDealService::getHomePageOperationInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/v4/homesetting", params);
    start(call, std::move(completion), std::move(failure));
}

void KestoDealService::getPromotionHomePageOperationInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    Call call;
    call.url = wrapperUrlForRequestMethodGet(UrlBase() + "/homepromotion/v1", params);
    start(call, std::move(completion), std::move(failure));
}
