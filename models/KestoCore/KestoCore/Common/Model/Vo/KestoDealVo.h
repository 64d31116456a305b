#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One deal of a list: prices, pictures, addresses, marks and its shop.
class KestoDealVo : public platform::Object {
public:
    KestoDealVo() = default;

    std::int32_t dealId = 0;
    std::int32_t recommendedById = 0;
    std::int32_t listPrice = 0;
    std::int32_t price = 0;
    std::int32_t oos = 0;
    std::int32_t productType = 0;
    bool isTodayDeal = false;
    bool isZhiDeGuangDeal = false;
    bool isBaoyou = false;
    bool isFanjifen = false;
    bool isHuiyuangou = false;
    bool isZhuanxiang = false;
    std::optional<std::string> title;
    std::optional<std::string> bigImageUrl;
    std::optional<std::string> normalImageUrl;
    std::optional<std::string> smallImageUrl;
    std::optional<std::string> hd1ImageUrl;
    std::optional<std::string> hd2ImageUrl;
    std::optional<std::string> hd3ImageUrl;
    std::optional<std::string> hd4ImageUrl;
    std::optional<std::string> hd5ImageUrl;
    std::optional<std::string> recommendReason;
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> dealUrl;
    std::optional<std::string> wapUrl;
    std::optional<std::string> shareUrl;
    std::optional<std::string> urlName;
    std::optional<std::string> hotLabel;
    std::optional<std::string> dealDescTopTip;
    // As the reply gives it.
    platform::Value vip;
    std::shared_ptr<KestoShopVo> shopVo;

    // Clears the fields kept as the reply gives them that hold the JSON null.
    void resetNullProperty();
};
