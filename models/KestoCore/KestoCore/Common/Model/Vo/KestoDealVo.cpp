#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoDealVo>();
    return true;
}();

std::int32_t intField(const platform::Value& json, std::string_view key)
{
    return objectForKey(json, key).intValue();
}

} // namespace

bool KestoDealVo::convertJSONDict(const platform::Value& json, const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return true;
    if (!json.isDictionary()) return false;
    const platform::Value shop = objectForKey(json, "shop");
    if (!shop.isNil() && !shop.isDictionary()) return false;

    KestoDealVo& d = *deal;
    const platform::Value dealId = objectForKey(json, "id");
    if (!dealId.isNil()) d.dealId = dealId.intValue();
    d.isZhiDeGuangDeal = false;
    d.title = kestoTextField(json, "title");

    const platform::Value images = objectForKey(json, "image_url");
    if (images.isDictionary()) {
        d.bigImageUrl = kestoTextField(images, "big");
        d.normalImageUrl = kestoTextField(images, "normal");
        d.smallImageUrl = kestoTextField(images, "small");
        d.hd1ImageUrl = kestoTextField(images, "hd1");
        d.hd2ImageUrl = kestoTextField(images, "hd2");
        d.hd3ImageUrl = kestoTextField(images, "hd3");
        d.hd4ImageUrl = kestoTextField(images, "hd4");
        d.hd5ImageUrl = kestoTextField(images, "hd5");
        if (!d.hd4ImageUrl) d.hd4ImageUrl = d.hd2ImageUrl;
        if (!d.hd5ImageUrl) d.hd5ImageUrl = d.hd1ImageUrl;
    } else if (images.isString()) {
        for (auto* field : {&d.bigImageUrl, &d.normalImageUrl, &d.smallImageUrl, &d.hd1ImageUrl,
                 &d.hd2ImageUrl, &d.hd3ImageUrl, &d.hd4ImageUrl, &d.hd5ImageUrl})
            *field = *images.string();
    }

    d.recommendedById = intField(json, "recommender_id");
    d.recommendReason = kestoTextField(json, "recommend_reason");
    d.beginTime = kestoTextField(json, "begin_time");
    d.scores = kestoDictionaryField(json, "scores");
    d.detailUrl = kestoTextField(json, "detail_url");
    d.imageShareUrl = kestoTextField(json, "image_share");
    d.shortTitle = kestoTextField(json, "short_title");
    d.expireTime = kestoTextField(json, "expire_time");
    d.dealUrl = kestoTextField(json, "deal_url");
    d.wapUrl = kestoTextField(json, "wap_url");
    d.urlName = kestoTextField(json, "url_name");
    d.hotLabel = kestoTextField(json, "hot_label");
    d.listPrice = intField(json, "list_price");
    d.price = intField(json, "price");
    d.oos = intField(json, "oos");
    d.productType = intField(json, "product_type");
    d.vip = json.dictionary()->objectForKey("vip");
    d.isBaoyou = kestoBoolField(json, "baoyou");
    d.isFanjifen = kestoBoolField(json, "fanjifen");
    d.isHuiyuangou = kestoBoolField(json, "huiyuangou");
    d.isZhuanxiang = kestoBoolField(json, "zhuanxiang");
    d.promotion = kestoBoolField(json, "promotion");
    d.today = kestoBoolField(json, "today");
    d.dealDescTopTip = kestoTextField(json, "dealDescTopTip");
    d.shareUrl = kestoTextField(json, "share_url");
    d.pictureWidth = intField(json, "pic_width");
    d.pictureHeight = intField(json, "pic_height");
    d.tagID = intField(json, "kes_tag_id");
    d.soldCount = 0;
    const platform::Value sold = objectForKey(json, "sales_count");
    if (!sold.isNil()) d.soldCount = sold.intValue();
    d.shopType = intField(json, "shop_type");
    d.shopVo = KestoShopVo::convertJSONShop(shop);
    d.sourceType = 1;
    const platform::Value source = objectForKey(json, "source_type");
    if (!source.isNil()) d.sourceType = source.intValue();
    d.zId = kestoTextField(json, "zid");
    return true;
}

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
    d.scores = kestoDictionary(coder.decodeObjectForKey("scores"));
    d.sourceType = coder.decodeInt32ForKey("sourceType");
    d.zId = coder.decodeStringForKey("zId");
    d.shareUrl = coder.decodeStringForKey("shareUrl");
    return deal;
}
