#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One brand sale of the mother-and-baby channel: logo, texts, sale window, lowest price,
// discount, promotion rules, three deal pictures and the baby age it suits. Lives only in
// memory, in the brand rows.
class KestoMuYingBrandVo : public platform::Object {
public:
    std::int32_t brandID = 0;
    std::optional<std::string> iconImageURL;
    std::optional<std::string> title;
    std::optional<std::string> simpleDesc;
    std::string discountLeft = "0.0";
    std::int32_t price = 0;
    std::optional<std::string> beginTime;
    std::optional<std::string> deadline;
    std::string discountDesc;
    // Empty texts when the brand has no deals; absent when a deal has no such address.
    std::optional<std::string> dealImageURL1;
    std::optional<std::string> dealImageURL2;
    std::optional<std::string> dealImageURL3;
    std::string age;

    // Null when the object cannot be read (not an object, or "deals", "discount_rule" or a
    // used "image_url" of the wrong type).
    static std::shared_ptr<KestoMuYingBrandVo> fromJson(const platform::Value& json);
};
