#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A points rule, movement or account line, as the points service lists it.
class QKScoreConsume : public platform::Object {
public:
    platform::Value userId;
    std::optional<std::string> title;
    std::int32_t sendChannel = 0;
    std::optional<std::string> todayTaskKey;
    bool taskStatus = false;
    std::optional<std::string> spendDescription;
    std::optional<std::string> createAt;
    std::optional<std::string> ruleId;
    // Numbers as the reply gives them.
    platform::Value score;
    platform::Value income;
    platform::Value spendId;
    std::optional<std::string> expireDate;

    // The points-account reply as {"items", "score", "expiringTime", "expiringWholeInfo",
    // "expiringScore"}: missing or null texts read empty, a missing list gives no items.
    static platform::Value scoreAccountResult(const platform::Value& reply);
    // The history reply as {"items", "score", "hasNext"}.
    static platform::Value scoreHistoryResult(const platform::Value& reply);
    // Rules: "user_id", "description", "create_at", "rule_id", "score", "id", "title",
    // "key"; elements that are no objects are skipped, a list of another kind gives none.
    static platform::ArrayPtr rules(const platform::Value& list);
    // The text before the first blank; empty for a missing or null value.
    static std::string datePart(const platform::Value& value);
};
