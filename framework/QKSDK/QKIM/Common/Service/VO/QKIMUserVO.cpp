/*
 * Reads loosely typed JSON into a user record through two field readers that the other records can
 * share, so a field of the wrong kind becomes absent instead of failing the whole conversion.
 */
#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"

#include "framework/Core/QKAdditions.h"

std::optional<std::string> QKIMJSONText(const platform::Value& json, std::string_view key)
{
    const platform::Value value = objectForKey(json, key);
    if (value.isString()) return value.optionalString();
    // An id sent as 12 and one sent as "12" thus both reach the caller as text.
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

platform::Value QKIMJSONNumber(const platform::Value& json, std::string_view key)
{
    platform::Value value = objectForKey(json, key);
    // The number stays a Value, so a caller can tell a missing field from a real 0.
    return value.isNumber() ? value : platform::Value();
}

std::shared_ptr<QKIMUserVO> QKIMUserVO::converJSON(const platform::Value& json)
{
    auto vo = std::make_shared<QKIMUserVO>();
    if (!json.isDictionary()) return vo;
    vo->comments = QKIMJSONText(json, "comments");
    vo->nickname = QKIMJSONText(json, "nickname");
    vo->tigasehost = QKIMJSONText(json, "tigasehost");
    vo->uid = QKIMJSONText(json, "uid");
    vo->userjid = QKIMJSONText(json, "userjid");
    vo->userstatus = QKIMJSONNumber(json, "userstatus");
    vo->username = QKIMJSONText(json, "username");
    vo->userpass = QKIMJSONText(json, "userpass");
    vo->signature = QKIMJSONText(json, "signature");
    vo->uniqueKey = QKIMJSONText(json, "uniqueKey");
    vo->idtype = QKIMJSONNumber(json, "idtype");
    vo->online = QKIMJSONNumber(json, "online");
    vo->onlinestatus = QKIMJSONNumber(json, "onlinestatus");
    vo->queueIndex = objectForKey(json, "queueIndex").integerValue();
    return vo;
}
