#include "framework/MorvelAPI/Service/WirelessPlatform/QKWirelessPointService.h"

#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKPointRuleVo.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

using platform::Value;

namespace {

std::optional<std::string> textOf(const Value& json, const char* key)
{
    const Value value = json[key];
    if (value.isNilOrNull() || value.isArray() || value.isDictionary()) return std::nullopt;
    return value.stringValue();
}

std::string entry(const platform::DictionaryPtr& params, const char* key)
{
    const Value value = params ? params->objectForKey(key) : Value();
    return value.isNilOrNull() ? std::string() : value.stringValue();
}

platform::Dictionary queryOf(const platform::DictionaryPtr& params)
{
    return params ? *params : platform::Dictionary();
}

} // namespace

Value QKWirelessPointService::wrapperPoint(const Value& reply)
{
    auto items = platform::makeArray();
    if (const auto* list = reply.array())
        for (const auto& json : *list) {
            if (!json.isDictionary()) continue;
            auto rule = std::make_shared<QKPointRuleVo>();
            rule->pointRuleDescription = textOf(json, "description");
            rule->pointRuleScore = json["score"].isNull() ? Value() : json["score"];
            rule->pointRuleId = json["id"].isNull() ? Value() : json["id"];
            rule->title = textOf(json, "title");
            rule->pointRuleKey = textOf(json, "key");
            items->addObject(Value(rule));
        }
    return Value::dictionary({{"items", Value(items)}});
}

std::string QKWirelessPointService::sign(const std::string& apiKey, const std::string& pointKey,
    const std::string& userId, const std::string& timestamp)
{
    return platform::asciiUppercase(
        platform::md5Hex(encoded(apiKey + "point_key" + pointKey + "user_id" + userId + timestamp)));
}

void QKWirelessPointService::get(const std::string& path, const platform::Dictionary& query,
    Completion completion, Failure failure, bool rules)
{
    std::string base = baseUrlString().value_or("");
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    auto request
        = QKASIFormDataRequest::requestWithURL(stringByAddingURLEncodedQueryDictionary(base + path, query));
    request->setRequestMethod(QKRequestMethodGet);
    request->setAllowCompressedResponse(true);
    request->setDelegate(requestDelegate());
    // The one send path: a status outside 200...299 reaches the failure block.
    sendForJson<QKWirelessPointService>(
        request,
        [completion, rules](const Value& json) {
            if (completion) completion(rules ? wrapperPoint(json) : json);
        },
        std::move(failure));
}

void QKWirelessPointService::getPointRules(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    get("/integral/rule", queryOf(params), std::move(completion), std::move(failure), true);
}

void QKWirelessPointService::addPoint(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    // The sign covers all three: a request without one of them would be signed over nothing.
    for (const char* key : {"user_id", "point_key", "api_key"})
        if (entry(params, key).empty()) {
            auto error = std::make_shared<QKErrorDescription>();
            error->setErrorMessage(std::string("missing ") + key);
            if (failure) failure(error);
            return;
        }
    const std::string timestamp
        = platform::stringWithFormat("%.2f", platform::Date::now().timeIntervalSince1970);
    platform::Dictionary query = queryOf(params);
    query.setObject("sign",
        Value(
            sign(entry(params, "api_key"), entry(params, "point_key"), entry(params, "user_id"), timestamp)));
    query.setObject("timestamp", Value(timestamp));
    get("/integral/pointv2", query, std::move(completion), std::move(failure));
}

void QKWirelessPointService::getUserPoint(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    get("/integral/user", queryOf(params), std::move(completion), std::move(failure));
}

void QKWirelessPointService::getTodayTasks(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    get("/integral/today", queryOf(params), std::move(completion), std::move(failure));
}

void QKWirelessPointService::getPointsByInviter(
    const platform::DictionaryPtr& params, Completion completion, Failure failure)
{
    platform::Dictionary query = queryOf(params);
    query.setObject("format", Value("json"));
    get("/integral/invite_award", query, std::move(completion), std::move(failure));
}
