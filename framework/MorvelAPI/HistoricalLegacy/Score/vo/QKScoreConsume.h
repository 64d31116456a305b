#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One movement of the user's points, as the points account or history lists it.
class QKScoreConsume : public platform::Object {
public:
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
    // The text before the first blank; empty for a missing or null value.
    static std::string datePart(const platform::Value& value);
};
