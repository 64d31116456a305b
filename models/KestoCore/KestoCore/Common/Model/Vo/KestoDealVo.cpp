/*
 * Fills a deal record from a service reply and moves it into and out of a keyed archive. Both
 * public convertJSONDict overloads lead to one template, fillDeal, so decoded values and the
 * undecoded JSON view follow the same rules. The template looks up its keys through tables indexed
 * by enums, checks the shape of the object, and then writes the members one by one. The archive
 * has its own keys, named after the members, and encodeWithCoder and initWithCoder must agree on
 * them. Some members are not archived and come back with their defaults.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

// Runs during static initialisation of this file, so archives that name this class can be decoded
// without a setup call.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoDealVo>();
    return true;
}();

// The keys a deal object is read by, in the order of DealKey.
enum DealKey : std::size_t {
    // Each enumerator is an index into dealKeyNames, starting at 0: Price is 16 and "price" is the
    // name at position 16. A new key has to go at the same place in both lists.
    Id,
    Title,
    ImageUrl,
    RecommenderId,
    RecommendReason,
    BeginTime,
    Scores,
    DetailUrl,
    ImageShare,
    ShortTitle,
    ExpireTime,
    DealUrl,
    WapUrl,
    UrlName,
    HotLabel,
    ListPrice,
    Price,
    Oos,
    ProductType,
    Vip,
    Baoyou,
    Fanjifen,
    Huiyuangou,
    Zhuanxiang,
    Promotion,
    Today,
    DealDescTopTip,
    ShareUrl,
    PicWidth,
    PicHeight,
    KesTagId,
    SalesCount,
    ShopType,
    Shop,
    SourceType,
    Zid,
    // Stays last, so that its value is the number of keys above it. It sizes the field table and
    // the check below.
    DealKeyCount
};
// Spelled exactly as the service sends them, including the one camel-case key among the snake-case
// ones.
constexpr std::string_view dealKeyNames[] = {"id", "title", "image_url", "recommender_id", "recommend_reason",
    "begin_time", "scores", "detail_url", "image_share", "short_title", "expire_time", "deal_url", "wap_url",
    "url_name", "hot_label", "list_price", "price", "oos", "product_type", "vip", "baoyou", "fanjifen",
    "huiyuangou", "zhuanxiang", "promotion", "today", "dealDescTopTip", "share_url", "pic_width",
    "pic_height", "kes_tag_id", "sales_count", "shop_type", "shop", "source_type", "zid"};
// Catches a name added to only one of the lists. It compares counts, not order: two swapped names
// still compile and would send values to the wrong members.
static_assert(std::size(dealKeyNames) == DealKeyCount);

// The same pairing for the object inside "image_url": the order here must match imageKeyNames.
enum ImageKey : std::size_t { Big, Normal, Small, Hd1, Hd2, Hd3, Hd4, Hd5, ImageKeyCount };
constexpr std::string_view imageKeyNames[] = {"big", "normal", "small", "hd1", "hd2", "hd3", "hd4", "hd5"};
static_assert(std::size(imageKeyNames) == ImageKeyCount);

// Returns false only before the first write, so a rejected object leaves the record as it was.
// Once past the two checks it succeeds whatever the other fields hold. Most members are
// overwritten even when their key is absent, so refilling a used record does not keep its old
// texts or prices.
template <class Json> bool fillDeal(const Json& json, KestoDealVo& d)
{
    if (!json.isDictionary()) return false;
    const KestoFieldTable<Json, DealKeyCount> f(kestoKeys<dealKeyNames>(), json);
    const Json shop = f[Shop];
    // A missing or null shop is accepted and becomes an empty shop further down. A text or a list
    // in its place rejects the whole deal.
    if (!shop.isNil() && !shop.isDictionary()) return false;

    const Json dealId = f[Id];
    // Unlike most members, the id keeps its earlier value when the reply has none: a record
    // holding 5 still holds 5 after reading {"id": null}.
    if (!dealId.isNil()) d.dealId = dealId.intValue();
    d.isZhiDeGuangDeal = false;
    d.title = kestoText(f[Title]);

    const Json images = f[ImageUrl];
    // An object gives each size its own address. A plain text is used for all eight sizes. Any
    // other form, such as a list or a number, leaves the eight members untouched.
    if (images.isDictionary()) {
        const KestoFieldTable<Json, ImageKeyCount> i(kestoKeys<imageKeyNames>(), images);
        d.bigImageUrl = kestoText(i[Big]);
        d.normalImageUrl = kestoText(i[Normal]);
        d.smallImageUrl = kestoText(i[Small]);
        d.hd1ImageUrl = kestoText(i[Hd1]);
        d.hd2ImageUrl = kestoText(i[Hd2]);
        d.hd3ImageUrl = kestoText(i[Hd3]);
        d.hd4ImageUrl = kestoText(i[Hd4]);
        d.hd5ImageUrl = kestoText(i[Hd5]);
        // The two highest sizes borrow from lower ones: hd4 from hd2 and hd5 from hd1. With only
        // hd1 "a" and hd2 "b", hd4 becomes "b" and hd5 becomes "a". If the lender is absent too,
        // the member stays absent. This has to follow the eight reads above.
        if (!d.hd4ImageUrl) d.hd4ImageUrl = d.hd2ImageUrl;
        if (!d.hd5ImageUrl) d.hd5ImageUrl = d.hd1ImageUrl;
    } else if (const auto picture = images.string()) {
        for (auto* field : {&d.bigImageUrl, &d.normalImageUrl, &d.smallImageUrl, &d.hd1ImageUrl,
                 &d.hd2ImageUrl, &d.hd3ImageUrl, &d.hd4ImageUrl, &d.hd5ImageUrl})
            *field = std::string(*picture);
    }

    d.recommendedById = f[RecommenderId].intValue();
    d.recommendReason = kestoText(f[RecommendReason]);
    d.beginTime = kestoText(f[BeginTime]);
    d.scores = kestoDictionary(f[Scores]);
    // The "detail_url" and "image_share" keys fill detailUrl and imageShareUrl. The members
    // spelled detail_url and image_share are separate and are not touched by parsing.
    d.detailUrl = kestoText(f[DetailUrl]);
    d.imageShareUrl = kestoText(f[ImageShare]);
    d.shortTitle = kestoText(f[ShortTitle]);
    d.expireTime = kestoText(f[ExpireTime]);
    d.dealUrl = kestoText(f[DealUrl]);
    d.wapUrl = kestoText(f[WapUrl]);
    d.urlName = kestoText(f[UrlName]);
    d.hotLabel = kestoText(f[HotLabel]);
    d.listPrice = f[ListPrice].intValue();
    d.price = f[Price].intValue();
    d.oos = f[Oos].intValue();
    d.productType = f[ProductType].intValue();
    // Read through raw because the ordinary lookup turns a JSON null into nil, and this member has
    // to keep the two apart.
    d.vip = kestoValue(f.raw(Vip));
    d.isBaoyou = f[Baoyou].boolValue();
    d.isFanjifen = f[Fanjifen].boolValue();
    d.isHuiyuangou = f[Huiyuangou].boolValue();
    d.isZhuanxiang = f[Zhuanxiang].boolValue();
    d.promotion = f[Promotion].boolValue();
    d.today = f[Today].boolValue();
    d.dealDescTopTip = kestoText(f[DealDescTopTip]);
    d.shareUrl = kestoText(f[ShareUrl]);
    d.pictureWidth = f[PicWidth].intValue();
    d.pictureHeight = f[PicHeight].intValue();
    d.tagID = f[KesTagId].intValue();
    // Reset first, so a record that is filled again does not keep the count of an earlier reply.
    d.soldCount = 0;
    const Json sold = f[SalesCount];
    if (!sold.isNil()) d.soldCount = sold.intValue();
    d.shopType = f[ShopType].intValue();
    // Called for a missing shop as well, so readers of a parsed deal find a shop object with empty
    // fields rather than a null pointer.
    d.shopVo = KestoShopVo::convertJSONShop(shop);
    // A reply without a source counts as 1, although the member itself starts at 0. An explicit 0
    // in the reply stays 0, so absence has to be tested and cannot be inferred from the number.
    d.sourceType = 1;
    const Json source = f[SourceType];
    if (!source.isNil()) d.sourceType = source.intValue();
    d.zId = kestoText(f[Zid]);
    return true;
}

} // namespace

// A null record is reported as success without looking at the JSON, so callers cannot take true to
// mean that something was filled.
bool KestoDealVo::convertJSONDict(const platform::Value& json, const std::shared_ptr<KestoDealVo>& deal)
{
    return !deal || fillDeal(json, *deal);
}

bool KestoDealVo::convertJSONDict(const platform::JsonView& json, const std::shared_ptr<KestoDealVo>& deal)
{
    return !deal || fillDeal(json, *deal);
}

// Writes members, not reply keys, so a key here is part of the stored format: renaming one makes
// existing archives lose that value. shopType, soldCount, isMoreDeal, moreDealImageUrl, activityVo
// and mobilePriviliege are not written.
void KestoDealVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeBool(isTodayDeal, "isTodayDeal");
    coder.encodeBool(isZhiDeGuangDeal, "isZhiDeGuangDeal");
    coder.encodeBool(isBaoyou, "isBaoyou");
    coder.encodeBool(isFanjifen, "isFanjifen");
    coder.encodeBool(isHuiyuangou, "isHuiyuangou");
    coder.encodeBool(isZhuanxiang, "isZhuanxiang");
    coder.encodeBool(today, "today");
    coder.encodeBool(promotion, "promotion");
    coder.encodeString(title, "title");
    coder.encodeString(beginTime, "beginTime");
    coder.encodeString(expireTime, "expireTime");
    coder.encodeString(normalImageUrl, "normalImageUrl");
    coder.encodeString(dealUrl, "dealUrl");
    coder.encodeString(recommendReason, "recommendReason");
    coder.encodeString(bigImageUrl, "bigImageUrl");
    coder.encodeString(smallImageUrl, "smallImageUrl");
    coder.encodeString(hd1ImageUrl, "hd1ImageUrl");
    coder.encodeString(hd2ImageUrl, "hd2ImageUrl");
    coder.encodeString(hotLabel, "hotLabel");
    coder.encodeString(wapUrl, "wapUrl");
    coder.encodeString(urlName, "urlName");
    coder.encodeObject(vip, "vip");
    // A missing shop is written as an empty value instead of a value wrapping a null pointer;
    // scores below is treated the same way.
    coder.encodeObject(shopVo ? platform::Value(shopVo) : platform::Value(), "shopVo");
    coder.encodeString(shortTitle, "shortTitle");
    coder.encodeString(hd3ImageUrl, "hd3ImageUrl");
    coder.encodeString(hd4ImageUrl, "hd4ImageUrl");
    coder.encodeString(hd5ImageUrl, "hd5ImageUrl");
    coder.encodeString(imageShareUrl, "imageShareUrl");
    coder.encodeString(detailUrl, "detailUrl");
    coder.encodeInt32(dealId, "dealId");
    coder.encodeInt32(listPrice, "listPrice");
    coder.encodeInt32(price, "price");
    coder.encodeInt32(recommendedById, "recommendedById");
    coder.encodeInt32(oos, "oos");
    coder.encodeInt32(productType, "productType");
    coder.encodeString(dealDescTopTip, "dealDescTopTip");
    coder.encodeInt32(pictureWidth, "pictureWidth");
    coder.encodeInt32(pictureHeight, "pictureHeight");
    coder.encodeInt32(tagID, "tagID");
    coder.encodeString(image_share, "image_share");
    coder.encodeString(detail_url, "detail_url");
    coder.encodeObject(scores ? platform::Value(scores) : platform::Value(), "scores");
    coder.encodeInt32(sourceType, "sourceType");
    coder.encodeString(zId, "zId");
    // The share address is kept under the key it is read from, so a cached deal can still
    // be shared; archives written without it read back with none.
    coder.encodeString(shareUrl, "shareUrl");
}

// Reads by key, so the order of the calls need not follow the encoder. The defaults that parsing
// supplies are not applied here: a deal archived without a shop comes back with a null shopVo, and
// one without a source type does not become 1.
std::shared_ptr<KestoDealVo> KestoDealVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto deal = std::make_shared<KestoDealVo>();
    KestoDealVo& d = *deal;
    d.isTodayDeal = coder.decodeBoolForKey("isTodayDeal");
    d.isZhiDeGuangDeal = coder.decodeBoolForKey("isZhiDeGuangDeal");
    d.isBaoyou = coder.decodeBoolForKey("isBaoyou");
    d.isFanjifen = coder.decodeBoolForKey("isFanjifen");
    d.isHuiyuangou = coder.decodeBoolForKey("isHuiyuangou");
    d.isZhuanxiang = coder.decodeBoolForKey("isZhuanxiang");
    d.today = coder.decodeBoolForKey("today");
    d.promotion = coder.decodeBoolForKey("promotion");
    d.title = coder.decodeStringForKey("title");
    d.beginTime = coder.decodeStringForKey("beginTime");
    d.expireTime = coder.decodeStringForKey("expireTime");
    d.normalImageUrl = coder.decodeStringForKey("normalImageUrl");
    d.dealUrl = coder.decodeStringForKey("dealUrl");
    d.recommendReason = coder.decodeStringForKey("recommendReason");
    d.bigImageUrl = coder.decodeStringForKey("bigImageUrl");
    d.smallImageUrl = coder.decodeStringForKey("smallImageUrl");
    d.hd1ImageUrl = coder.decodeStringForKey("hd1ImageUrl");
    d.hd2ImageUrl = coder.decodeStringForKey("hd2ImageUrl");
    d.hotLabel = coder.decodeStringForKey("hotLabel");
    d.wapUrl = coder.decodeStringForKey("wapUrl");
    d.urlName = coder.decodeStringForKey("urlName");
    d.vip = coder.decodeObjectForKey("vip");
    d.shopVo = coder.decodeObjectOfClass<KestoShopVo>("shopVo");
    d.shortTitle = coder.decodeStringForKey("shortTitle");
    d.hd3ImageUrl = coder.decodeStringForKey("hd3ImageUrl");
    d.hd4ImageUrl = coder.decodeStringForKey("hd4ImageUrl");
    d.hd5ImageUrl = coder.decodeStringForKey("hd5ImageUrl");
    d.imageShareUrl = coder.decodeStringForKey("imageShareUrl");
    d.detailUrl = coder.decodeStringForKey("detailUrl");
    d.dealId = coder.decodeInt32ForKey("dealId");
    d.listPrice = coder.decodeInt32ForKey("listPrice");
    d.price = coder.decodeInt32ForKey("price");
    d.recommendedById = coder.decodeInt32ForKey("recommendedById");
    d.oos = coder.decodeInt32ForKey("oos");
    d.productType = coder.decodeInt32ForKey("productType");
    d.dealDescTopTip = coder.decodeStringForKey("dealDescTopTip");
    d.pictureWidth = coder.decodeInt32ForKey("pictureWidth");
    d.pictureHeight = coder.decodeInt32ForKey("pictureHeight");
    d.tagID = coder.decodeInt32ForKey("tagID");
    d.detail_url = coder.decodeStringForKey("detail_url");
    // The archive returns a general value, so it goes through the same dictionary conversion that
    // parsing uses.
    d.scores = kestoDictionary(coder.decodeObjectForKey("scores"));
    d.sourceType = coder.decodeInt32ForKey("sourceType");
    d.zId = coder.decodeStringForKey("zId");
    d.shareUrl = coder.decodeStringForKey("shareUrl");
    return deal;
}
