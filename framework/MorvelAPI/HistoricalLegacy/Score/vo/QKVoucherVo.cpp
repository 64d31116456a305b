#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKVoucherVo.h"

namespace {

std::optional<std::string> textOf(const platform::Value& json, const char* key)
{
    const platform::Value value = json[key];
    if (value.isNilOrNull() || value.isArray() || value.isDictionary()) return std::nullopt;
    return value.stringValue();
}

} // namespace

platform::ArrayPtr QKVoucherVo::vouchers(const platform::Value& list)
{
    auto items = platform::makeArray();
    if (const auto* elements = list.array())
        for (const auto& json : *elements) {
            if (!json.isDictionary()) continue;
            auto voucher = std::make_shared<QKVoucherVo>();
            voucher->voucher_value = textOf(json, "voucher_value");
            voucher->voucher_expiration_time = textOf(json, "voucher_expiration_time");
            voucher->description = textOf(json, "description");
            voucher->title = textOf(json, "title");
            voucher->image = textOf(json, "image");
            voucher->max_count = json["max_count"];
            voucher->vid = json["id"];
            voucher->voucher_effective_time = textOf(json, "voucher_effective_time");
            voucher->point_count = json["point_count"];
            items->addObject(platform::Value(voucher));
        }
    return items;
}
