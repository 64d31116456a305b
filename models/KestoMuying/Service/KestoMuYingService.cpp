#include "models/KestoMuying/Service/KestoMuYingService.h"

#include "framework/Core/QKAdditions.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingDealVo.h"

using platform::Value;

namespace {

bool filled(const platform::DictionaryPtr& params, const char* key)
{
    const Value value = objectForKey(*params, key);
    return !value.isNil() && !value.stringValue().empty();
}

Value defaultMeta()
{
    return Value::dictionary({{"has_next", Value(0)}, {"has_none_accurate", Value(0)}});
}

} // namespace

bool KestoMuYingService::hasCustomizedInfo(const platform::DictionaryPtr& params)
{
    if (!params) return false;
    return filled(params, "sex") || (filled(params, "year") && filled(params, "month"));
}

void KestoMuYingService::request(const char* customPath, const char* defaultPath, Reply reply,
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    auto query
        = params ? std::make_shared<platform::Dictionary>(*params) : std::make_shared<platform::Dictionary>();
    const std::string url = customPath && hasCustomizedInfo(query)
        ? QKHost(QKHostKey::CustomizedApiHost) + customPath
        : UrlBase() + defaultPath;
    auto request = QKASIFormDataRequest::requestWithURL(wrapperUrlForRequestMethodGet(url, query));
    request->setDelegate(requestDelegate());
    request->setAllowCompressedResponse(true);
    request->setRequestMethod("GET");
    sendForJson<KestoMuYingService>(request, std::move(completion), std::move(failure),
        [reply](KestoMuYingService& self, const Value& json, const QKASIFormDataRequestPtr&) -> Value {
            switch (reply) {
            case Reply::tags:
                return Value::dictionary(
                    {{"items", Value(self.wrapperTags(json.isArray() ? json : Value()))}});
            case Reply::counts:
                return Value::dictionary({{"items", json.isArray() ? json : Value(platform::makeArray())}});
            case Reply::brands:
            case Reply::deals:
                break;
            }
            const Value objects = json.isDictionary() ? objectForKey(json, "objects") : Value();
            Value meta = json.isDictionary() ? objectForKey(json, "meta") : Value();
            if (meta.isNil()) meta = defaultMeta();
            auto records
                = reply == Reply::brands ? self.wrapperMuYingBrand(objects) : self.wrapperDeals(objects);
            return Value::dictionary({{"items", Value(records)}, {"meta", meta}});
        });
}

void KestoMuYingService::getMuYingBrandList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/brand/custom/v2", "/v1/muying/brand/default", Reply::brands, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingBrandDailyNewList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/brand/today/custom/v2", "/v1/muying/brand/today/default", Reply::brands, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingBrandLastTimeList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/brand/last/custom/v2", "/v1/muying/brand/last/default", Reply::brands, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingBrandDetailList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/brand/deal/custom/v2", "/v1/muying/brand/deal/default", Reply::deals, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingDanpingList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/wbrand/deal/custom/v2", "/v1/muying/wbrand/deal/default", Reply::deals, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingDanpingDailyNewList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/wbrand/deal/today/custom/v2", "/v1/muying/wbrand/deal/today/default", Reply::deals,
        params, std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingDanpingLastTimeList(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request("/muying/wbrand/deal/last/custom/v2", "/v1/muying/wbrand/deal/last/default", Reply::deals, params,
        std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingTags(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request(
        "/muying/tags", "/v1/muying/tags", Reply::tags, params, std::move(completion), std::move(failure));
}

void KestoMuYingService::getMuYingUpdateInfo(
    const platform::DictionaryPtr& params, KestoServiceCompletion completion, KestoServiceFailure failure)
{
    request(nullptr, "/v1/muying/count", Reply::counts, params, std::move(completion), std::move(failure));
}

platform::ArrayPtr KestoMuYingService::wrapperMuYingBrand(const Value& objects) const
{
    auto brands = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto brand = KestoMuYingBrandVo::fromJson(element);
            if (!brand) break;
            brands->addObject(Value(std::move(brand)));
        }
    return brands;
}

platform::ArrayPtr KestoMuYingService::wrapperDeals(const Value& objects) const
{
    auto deals = platform::makeArray();
    if (const platform::Array* elements = objects.array())
        for (const Value& element : *elements) {
            auto deal = KestoMuYingDealVo::fromJson(element);
            if (!deal) break;
            deals->addObject(Value(std::move(deal)));
        }
    return deals;
}
