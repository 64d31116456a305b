#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One deal: a good offered at a discount for a limited time, with its prices (in fen),
// pictures, addresses, marks and shop. Lists, cells, detail pages, the favourite cache and
// share texts all read it; it has no behaviour beyond parsing and archiving.
class KestoDealVo : public platform::Object, public platform::Coding {
public:
    KestoDealVo() = default;

    std::int32_t dealId = 0;
    std::optional<std::string> title;
    // "yyyy-MM-dd HH:mm:ss" as the server sends it.
    std::optional<std::string> beginTime;
    std::optional<std::string> expireTime;
    std::optional<std::string> dealUrl;
    std::int32_t listPrice = 0;
    std::int32_t price = 0;
    // 1: sold out.
    std::int32_t oos = 0;
    std::int32_t recommendedById = 0;
    std::optional<std::string> recommendReason;
    std::optional<std::string> normalImageUrl;
    std::optional<std::string> bigImageUrl;
    std::optional<std::string> smallImageUrl;
    std::optional<std::string> hd1ImageUrl;
    std::optional<std::string> hd2ImageUrl;
    std::optional<std::string> hotLabel;
    std::optional<std::string> wapUrl;
    std::optional<std::string> urlName;
    std::int32_t productType = 0;
    // As the reply gives it: a JSON null stays the null marker.
    platform::Value vip;
    bool isTodayDeal = false;
    bool isZhiDeGuangDeal = false;
    bool isBaoyou = false;
    bool isFanjifen = false;
    bool isHuiyuangou = false;
    bool isZhuanxiang = false;
    // Never nullptr after parsing.
    std::shared_ptr<KestoShopVo> shopVo;
    std::optional<std::string> dealDescTopTip;
    bool isMoreDeal = false;
    std::optional<std::string> moreDealImageUrl;
    std::shared_ptr<KestoActivityVo> activityVo;
    std::optional<std::string> shareUrl;
    std::int32_t pictureWidth = 0;
    std::int32_t pictureHeight = 0;
    std::int32_t tagID = 0;
    bool today = false;
    bool mobilePriviliege = false;
    std::optional<std::string> image_share;
    std::optional<std::string> detail_url;
    // Points per member grade key.
    platform::DictionaryPtr scores;
    bool promotion = false;
    std::optional<std::string> hd3ImageUrl;
    std::optional<std::string> hd4ImageUrl;
    std::optional<std::string> hd5ImageUrl;
    std::optional<std::string> shortTitle;
    std::optional<std::string> detailUrl;
    // 1: the list cell shows the mall badge.
    std::int32_t shopType = 0;
    std::optional<std::string> imageShareUrl;
    std::optional<std::string> zId;
    // 1: the service's own shop; other values outside shops.
    std::int32_t sourceType = 0;
    std::int32_t soldCount = 0;

    // Fills the record from one deal object. False when the object cannot be read (not a
    // dictionary, or a "shop" that is not one): list conversions stop there.
    static bool convertJSONDict(const platform::Value& json, const std::shared_ptr<KestoDealVo>& deal);
    // The same from the parsed reply, without decoding it into values first.
    static bool convertJSONDict(const platform::JsonView& json, const std::shared_ptr<KestoDealVo>& deal);

    static constexpr const char* codingClassName() { return "KestoDealVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoDealVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
