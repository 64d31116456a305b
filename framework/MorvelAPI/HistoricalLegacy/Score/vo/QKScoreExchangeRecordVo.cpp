#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreExchangeRecordVo.h"

namespace {

// JSON null, containers and absence read as absent.
std::optional<std::string> textOf(const platform::Value& json, const char* key)
{
    const platform::Value value = json[key];
    if (value.isNilOrNull() || value.isArray() || value.isDictionary()) return std::nullopt;
    return value.stringValue();
}

void fillCommon(const platform::Value& json, QKScoreExchangeRecordVo& record)
{
    record.recordId = textOf(json, "id");
    record.name = textOf(json, "name");
    record.smalllistimage = textOf(json, "smalllistimage");
    record.exchange_time = textOf(json, "exchange_time");
    record.send_type = textOf(json, "send_type");
    if (!json["use_status"].isNilOrNull()) record.use_status = json["use_status"].intValue();
    record.draw_time = textOf(json, "draw_time");
    record.consumer_points = textOf(json, "consumer_points");
}

} // namespace

platform::ArrayPtr QKScoreExchangeRecordVo::listRecords(const platform::Value& list)
{
    auto items = platform::makeArray();
    if (const auto* elements = list.array())
        for (const auto& json : *elements) {
            if (!json.isDictionary()) continue;
            auto record = std::make_shared<QKScoreExchangeRecordVo>();
            fillCommon(json, *record);
            record->source = textOf(json, "source");
            record->createTime = textOf(json, "create_time");
            record->resource_uri = textOf(json, "resource_uri");
            items->addObject(platform::Value(record));
        }
    return items;
}

std::shared_ptr<QKScoreExchangeRecordVo> QKScoreExchangeRecordVo::detailRecord(const platform::Value& json)
{
    if (!json.isDictionary()) return nullptr;
    auto record = std::make_shared<QKScoreExchangeRecordVo>();
    fillCommon(json, *record);
    record->card_number = textOf(json, "card_number");
    record->description = textOf(json, "description");
    record->instructions = textOf(json, "instructions");
    const platform::Value receiver = json["receiver_info"];
    if (receiver.isDictionary()) {
        record->receiver_info = platform::Value(receiver).copy().dictionaryPtr();
        if (receiver.dictionary()->count() > 0) {
            record->receiver_name = textOf(receiver, "receiver_name");
            record->receiver_address = textOf(receiver, "receiver_address");
            record->receiver_postcode = textOf(receiver, "receiver_postcode");
            record->delivery_notes = textOf(receiver, "delivery_notes");
            record->receiver_mobile = textOf(receiver, "mobile");
        }
    }
    record->mobile = textOf(json, "mobile");
    record->voucher_code = textOf(json, "voucher_code");
    record->voucher_expiration_time = textOf(json, "voucher_expiration_time");
    return record;
}
