#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The one product a points-plus-cash exchange order is made for, handed to the create-order
// screen as "productVo". Money in whole fen, points whole, as decimal texts.
class KestoPaymentProductVo : public platform::Object {
public:
    std::optional<std::string> sellerId;
    std::optional<std::string> tradeCode;
    std::optional<std::string> productId;
    // "pId-vId" per chosen value, joined by ":"; none without an SKU.
    std::optional<std::string> skuNum;
    std::optional<std::string> sku1;
    std::optional<std::string> sku2;
    std::optional<std::string> score;
    std::optional<std::string> price;
    std::optional<std::string> title;
    std::optional<std::string> imageUrl;
    std::int32_t maxBuyLimit = 0; // 0 or less: no limit of its own
    std::int32_t stockCount = 0;
    std::int32_t postType = 0; // 0: free delivery everywhere
    std::optional<std::string> noFree; // province ids that pay postage, comma-separated
    std::optional<std::string> firstPostPrice;
    std::optional<std::string> addPostPrice;
};
