#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A user of the IM service: the agent of an allocation, the sender or receiver of a history
// message.
class QKIMUserVO : public platform::Object {
public:
    std::optional<std::string> comments;
    std::optional<std::string> nickname;
    std::optional<std::string> tigasehost;
    std::optional<std::string> uid;
    std::optional<std::string> userjid;
    platform::Value userstatus;
    std::optional<std::string> username;
    std::optional<std::string> userpass;
    std::optional<std::string> signature;
    std::optional<std::string> uniqueKey;
    platform::Value idtype;
    platform::Value online;
    platform::Value onlinestatus;
    std::int64_t queueIndex = 0;
    // Set by the message model, never read from JSON.
    bool isDisplayRecentlyButton = false;

    // Anything but a dictionary gives an empty record.
    static std::shared_ptr<QKIMUserVO> converJSON(const platform::Value& json);
};

// The text of a JSON field: a text as it stands, a number as the platform prints it, nothing
// for null, absent or any other kind.
std::optional<std::string> QKIMJSONText(const platform::Value& json, std::string_view key);
// A number field, nil when it is absent, null or not a number.
platform::Value QKIMJSONNumber(const platform::Value& json, std::string_view key);
