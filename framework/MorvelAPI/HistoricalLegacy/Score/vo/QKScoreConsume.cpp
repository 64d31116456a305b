/*
 * Turns the decoded replies for points accounts, points history and points rules into dictionaries
 * or lists of records. Each of the three builders starts with an empty array, adds a record for
 * every dictionary in the reply's list and skips other elements, so callers get an array even when
 * the list is missing or of another type. They differ in the keys they read and in how they treat
 * missing values.
 */
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"

namespace {

std::optional<std::string> optionalText(const platform::Value& value)
{
    // Keeps a missing or null text apart from an empty one.
    if (value.isNilOrNull()) return std::nullopt;
    return value.stringValue();
}

// Missing or null is empty text; anything else as it came.
platform::Value textOrEmpty(const platform::Value& value)
{
    return value.isNilOrNull() ? platform::Value(std::string()) : value;
}

} // namespace

std::string QKScoreConsume::datePart(const platform::Value& value)
{
    if (value.isNilOrNull()) return {};
    const std::string text = value.stringValue();
    // Cuts at the first space: "2026-03-01 10:00:00" gives "2026-03-01". Without a space, find
    // returns npos and substr keeps the whole text.
    return text.substr(0, text.find(' '));
}

platform::Value QKScoreConsume::scoreAccountResult(const platform::Value& reply)
{
    auto items = platform::makeArray();
    if (const auto* list = reply["score_accounts"].array()) {
        for (const auto& element : *list) {
            if (!element.isDictionary()) continue;
            auto record = std::make_shared<QKScoreConsume>();
            record->spendDescription = optionalText(element["description"]);
            record->score = element["score"];
            record->income = element["income"];
            // A missing time gives empty text here, where optionalText would give no value.
            record->expireDate = datePart(element["expire_time"]);
            items->addObject(platform::Value(record));
        }
    }
    // Read once and used twice: cut to the day for expiringTime, whole for expiringWholeInfo.
    const platform::Value& expiring = reply["expiring_time"];
    return platform::Value::dictionary({{"items", platform::Value(items)}, {"score", textOrEmpty(reply["score"])},
        {"expiringTime", datePart(expiring)}, {"expiringWholeInfo", textOrEmpty(expiring)},
        {"expiringScore", textOrEmpty(reply["expiring_score"])}});
}

platform::Value QKScoreConsume::scoreHistoryResult(const platform::Value& reply)
{
    auto items = platform::makeArray();
    if (const auto* list = reply["score_histories"].array()) {
        for (const auto& element : *list) {
            if (!element.isDictionary()) continue;
            auto record = std::make_shared<QKScoreConsume>();
            record->spendDescription = optionalText(element["description"]);
            record->createAt = optionalText(element["create_time"]);
            record->ruleId = optionalText(element["rule_id"]);
            record->score = element["score"];
            record->spendId = element["id"];
            items->addObject(platform::Value(record));
        }
    }
    // Unlike the account result, score and has_next pass through unchanged, so a missing one isn't
    // replaced by empty text.
    return platform::Value::dictionary(
        {{"items", platform::Value(items)}, {"score", reply["score"]}, {"hasNext", reply["has_next"]}});
}

platform::ArrayPtr QKScoreConsume::rules(const platform::Value& list)
{
    auto items = platform::makeArray();
    if (const auto* elements = list.array()) {
        for (const auto& element : *elements) {
            // For [{"id": 1}, 3] only the dictionary becomes a record.
            if (!element.isDictionary()) continue;
            auto record = std::make_shared<QKScoreConsume>();
            record->userId = element["user_id"];
            record->spendDescription = optionalText(element["description"]);
            record->createAt = optionalText(element["create_at"]);
            record->ruleId = optionalText(element["rule_id"]);
            record->score = element["score"];
            record->spendId = element["id"];
            record->title = optionalText(element["title"]);
            record->todayTaskKey = optionalText(element["key"]);
            items->addObject(platform::Value(record));
        }
    }
    return items;
}
