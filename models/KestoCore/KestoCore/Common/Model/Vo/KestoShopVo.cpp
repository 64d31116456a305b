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

namespace {

enum ShopKey : std::size_t { Id, ClickUrl, ItemsCount, Name, PicPath, Rate, Credibility, ShopKeyCount };
constexpr std::string_view shopKeyNames[]
    = {"id", "click_url", "items_count", "name", "pic_path", "rate", "credibility"};
static_assert(std::size(shopKeyNames) == ShopKeyCount);

enum CreditKey : std::size_t { AreaName, Offset, CreditKeyCount };
constexpr std::string_view creditKeyNames[] = {"area_name", "offset"};
static_assert(std::size(creditKeyNames) == CreditKeyCount);

template <class Json> std::shared_ptr<KestoShopVo> shopOf(const Json& json)
{
    auto shop = std::make_shared<KestoShopVo>();
    if (!json.isDictionary()) return shop;
    const KestoFieldTable<Json, ShopKeyCount> f(kestoKeys<shopKeyNames>(), json);
    shop->shopId = kestoScalar(f[Id]);
    shop->clickUrl = kestoText(f[ClickUrl]);
    shop->itemsCount = f[ItemsCount].intValue();
    shop->name = kestoText(f[Name]);
    shop->picUrl = kestoText(f[PicPath]);
    shop->rate = kestoText(f[Rate]);
    const Json credibility = f[Credibility];
    if (!credibility.isNil()) {
        const KestoFieldTable<Json, CreditKeyCount> credit(kestoKeys<creditKeyNames>(), credibility);
        shop->shopCreditName = creditKind(kestoText(credit[AreaName]));
        shop->shopCreditOffset = credit[Offset].intValue();
    }
    return shop;
}

} // namespace

std::shared_ptr<KestoShopVo> KestoShopVo::convertJSONShop(const platform::Value& json)
{
    return shopOf(json);
}

std::shared_ptr<KestoShopVo> KestoShopVo::convertJSONShop(const platform::JsonView& json)
{
    return shopOf(json);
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
