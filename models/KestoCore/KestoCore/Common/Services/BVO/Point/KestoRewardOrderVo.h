#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One mall order of the user: a raffle or exchange order. The auction order has the same
// fields (its price comes from another key).
class KestoRewardOrderVo : public platform::Object {
public:
    std::optional<std::string> consignee_name; // "addr" -> ...
    std::optional<std::string> info;
    std::optional<std::string> phone_number;
    std::optional<std::string> telephone;
    std::optional<std::string> created_at;
    std::optional<std::string> image_big; // "deal" -> "image_url" -> ...
    std::optional<std::string> image_normal;
    std::optional<std::string> image_small;
    std::optional<std::string> url_name; // "deal" -> ...
    std::optional<std::string> title;
    std::optional<std::string> price;
    std::int32_t orderId = 0; // "id"
    std::optional<std::string> memo;
    std::optional<std::string> no;
    bool oversold = false;
    std::int32_t score = 0;
    std::int32_t shipped_status = 0;
    bool showed_status = false;
    std::optional<std::string> sku_attr;
    std::int32_t kes_jifen_deal_id = 0;
    std::int32_t topic_id = 0;
    std::optional<std::string> create_url; // "topics" -> ...
    std::optional<std::string> url;
    std::optional<std::string> updated_at;
    std::int32_t user_id = 0;
    std::optional<std::string> user_name;
    std::optional<std::string> courier_no;
    std::optional<std::string> courier_name;
    std::int32_t count = 0; // the reply's "count", the same in every record of it
};
