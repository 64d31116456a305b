#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// An exchange record of the points mall or a prize record of the lottery; JSON null reads
// as absent.
class QKScoreExchangeRecordVo : public platform::Object {
public:
    std::optional<std::string> recordId; // "id" as text
    std::optional<std::string> name;
    std::optional<std::string> exchange_time;
    std::optional<std::string> send_type;
    std::optional<std::string> smalllistimage;
    std::int32_t use_status = 0;
    std::optional<std::string> resource_uri;
    std::optional<std::string> source;
    std::optional<std::string> draw_time;
    std::optional<std::string> consumer_points;
    std::optional<std::string> description;
    std::optional<std::string> instructions;
    std::optional<std::string> receiver_mobile;
    platform::DictionaryPtr receiver_info;
    std::optional<std::string> receiver_name;
    std::optional<std::string> receiver_address;
    std::optional<std::string> receiver_postcode;
    std::optional<std::string> delivery_notes;
    std::optional<std::string> mobile;
    std::optional<std::string> voucher_code;
    std::optional<std::string> voucher_expiration_time;
    std::optional<std::string> card_number;
    std::optional<std::string> createTime; // "create_time"

    // The list records of "objects"; a list of another kind gives none.
    static platform::ArrayPtr listRecords(const platform::Value& list);
    // The detail record of a reply object; null for anything else.
    static std::shared_ptr<QKScoreExchangeRecordVo> detailRecord(const platform::Value& reply);
};
