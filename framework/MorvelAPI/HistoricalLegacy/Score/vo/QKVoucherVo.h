#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A voucher that points can buy. Numbers as the reply gives them.
class QKVoucherVo : public platform::Object {
public:
    std::optional<std::string> voucher_value;
    std::optional<std::string> voucher_expiration_time;
    std::optional<std::string> description;
    std::optional<std::string> title;
    std::optional<std::string> image;
    platform::Value max_count;
    platform::Value vid; // "id"
    std::optional<std::string> voucher_effective_time;
    platform::Value point_count;

    // One voucher per object of the list; a list of another kind gives none.
    static platform::ArrayPtr vouchers(const platform::Value& list);
};
