#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoShopVo>();
    return true;
}();

std::int32_t creditKind(const std::optional<std::string>& areaName)
{
    if (!areaName) return 0;
    if (*areaName == "cap") return 2;
    if (*areaName == "blue") return 1;
    if (*areaName == "crown") return 3;
    return 0;
}

} // namespace

std::shared_ptr<KestoShopVo> KestoShopVo::convertJSONShop(const platform::Value& json)
{
    auto shop = std::make_shared<KestoShopVo>();
    if (!json.isDictionary()) return shop;
    shop->shopId = kestoScalarField(json, "id");
    shop->clickUrl = kestoTextField(json, "click_url");
    shop->itemsCount = objectForKey(json, "items_count").intValue();
    shop->name = kestoTextField(json, "name");
    shop->picUrl = kestoTextField(json, "pic_path");
    shop->rate = kestoTextField(json, "rate");
    const platform::Value credibility = objectForKey(json, "credibility");
    if (!credibility.isNil()) {
        shop->shopCreditName = creditKind(kestoTextField(credibility, "area_name"));
        shop->shopCreditOffset = objectForKey(credibility, "offset").intValue();
    }
    return shop;
}

std::string KestoShopVo::shopIdText() const
{
    return shopId.isNil() ? std::string() : shopId.stringValue();
}

void KestoShopVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(clickUrl, "clickUrl");
    coder.encodeString(picUrl, "picUrl");
    coder.encodeString(name, "name");
    coder.encodeString(rate, "rate");
    coder.encodeInt32(shopCreditName, "shopCreditName");
    coder.encodeInt32(shopCreditOffset, "shopCreditOffset");
    coder.encodeInt32(itemsCount, "itemsCount");
    coder.encodeObject(shopId, "shopId");
}

std::shared_ptr<KestoShopVo> KestoShopVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto shop = std::make_shared<KestoShopVo>();
    shop->clickUrl = coder.decodeStringForKey("clickUrl");
    shop->picUrl = coder.decodeStringForKey("picUrl");
    shop->name = coder.decodeStringForKey("name");
    shop->rate = coder.decodeStringForKey("rate");
    shop->shopCreditName = coder.decodeInt32ForKey("shopCreditName");
    shop->shopCreditOffset = coder.decodeInt32ForKey("shopCreditOffset");
    shop->itemsCount = coder.decodeInt32ForKey("itemsCount");
    shop->shopId = kestoScalar(coder.decodeObjectForKey("shopId"));
    return shop;
}
