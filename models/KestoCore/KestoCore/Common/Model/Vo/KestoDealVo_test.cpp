#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

#include <gtest/gtest.h>

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

// Uses EXPECT because the ASSERT macros return without a value and so do not compile in a function
// that returns one. On failure the JSON is printed and the partly filled or empty deal is still
// returned.
std::shared_ptr<KestoDealVo> parsed(const std::string& json)
{
    auto deal = std::make_shared<KestoDealVo>();
    EXPECT_TRUE(KestoDealVo::convertJSONDict(platform::jsonDecode(json), deal)) << json;
    return deal;
}

// Mixes the forms a field may arrive in: the price and sales count are digits in a text, and the
// flags come as 1, true, "1" and 0. hd4 and hd5 are left out, and vip is an explicit null. The
// archive case below reuses this object, so changing a value here affects both.
const char* fullDeal = R"({"id": 101, "title": "纯棉短袖T恤", "begin_time": "2026-12-15 10:00:00",
    "expire_time": "2026-12-20 10:00:00", "deal_url": "http://out/1", "list_price": 5990, "price": "1990",
    "oos": 1, "recommender_id": 7, "recommend_reason": "好看", "hot_label": "热", "wap_url": "http://m/1",
    "url_name": "nvzhuang", "product_type": 2, "vip": null, "baoyou": 1, "fanjifen": true, "huiyuangou": "1",
    "zhuanxiang": 0, "dealDescTopTip": "tip", "share_url": "http://share/1", "pic_width": 300,
    "pic_height": 400, "kes_tag_id": 12, "today": 1, "scores": {"v1": 10}, "promotion": 1,
    "short_title": "T恤", "detail_url": "http://detail/1", "shop_type": 1, "image_share": "http://img/s",
    "zid": "z1", "source_type": 0, "sales_count": "35",
    "image_url": {"big": "b", "normal": "n", "small": "s", "hd1": "h1", "hd2": "h2", "hd3": "h3"},
    "shop": {"id": 9, "name": "小店", "click_url": "http://shop/9", "items_count": "3", "pic_path": "p",
        "rate": "99%", "credibility": {"area_name": "blue", "offset": 2}}})";

TEST(KestoDealVo, ParsesEveryKey)
{
    const auto d = parsed(fullDeal);
    EXPECT_EQ(d->dealId, 101);
    EXPECT_EQ(d->title, "纯棉短袖T恤");
    EXPECT_EQ(d->beginTime, "2026-12-15 10:00:00");
    EXPECT_EQ(d->expireTime, "2026-12-20 10:00:00");
    EXPECT_EQ(d->dealUrl, "http://out/1");
    EXPECT_EQ(d->listPrice, 5990);
    EXPECT_EQ(d->price, 1990); // digits in a text read as the number would
    EXPECT_EQ(d->oos, 1);
    EXPECT_EQ(d->recommendedById, 7);
    EXPECT_EQ(d->recommendReason, "好看");
    EXPECT_EQ(d->hotLabel, "热");
    EXPECT_EQ(d->wapUrl, "http://m/1");
    EXPECT_EQ(d->urlName, "nvzhuang");
    EXPECT_EQ(d->productType, 2);
    EXPECT_TRUE(d->vip.isNull()); // the null marker, not absent
    EXPECT_TRUE(d->isBaoyou);
    EXPECT_TRUE(d->isFanjifen);
    EXPECT_TRUE(d->isHuiyuangou);
    EXPECT_FALSE(d->isZhuanxiang);
    EXPECT_FALSE(d->isZhiDeGuangDeal);
    // The "today" key fills the today member checked below, not this one, which parsing leaves
    // alone.
    EXPECT_FALSE(d->isTodayDeal);
    EXPECT_EQ(d->dealDescTopTip, "tip");
    EXPECT_EQ(d->shareUrl, "http://share/1");
    EXPECT_EQ(d->pictureWidth, 300);
    EXPECT_EQ(d->pictureHeight, 400);
    EXPECT_EQ(d->tagID, 12);
    EXPECT_TRUE(d->today);
    EXPECT_TRUE(d->promotion);
    ASSERT_TRUE(d->scores);
    EXPECT_EQ(d->scores->objectForKey("v1").intValue(), 10);
    EXPECT_EQ(d->shortTitle, "T恤");
    EXPECT_EQ(d->detailUrl, "http://detail/1");
    // The reply's "detail_url" went to detailUrl; the member with the underscore stays absent.
    // image_share and imageShareUrl below are split in the same way.
    EXPECT_FALSE(d->detail_url);
    EXPECT_EQ(d->shopType, 1);
    EXPECT_EQ(d->imageShareUrl, "http://img/s");
    EXPECT_FALSE(d->image_share);
    EXPECT_EQ(d->zId, "z1");
    EXPECT_EQ(d->sourceType, 0); // an explicit 0 stays 0
    EXPECT_EQ(d->soldCount, 35);
    ASSERT_TRUE(d->shopVo);
    EXPECT_EQ(d->shopVo->name, "小店");
    // The shop's credibility area "blue" is stored as the number 1, and its offset is kept as
    // given.
    EXPECT_EQ(d->shopVo->shopCreditName, 1);
    EXPECT_EQ(d->shopVo->shopCreditOffset, 2);
    EXPECT_EQ(d->shopVo->itemsCount, 3);
}

TEST(KestoDealVo, PictureForms)
{
    // One form of the "image_url" value and the eight addresses expected from it, in the order
    // big, normal, small, then hd1 to hd5.
    struct Case {
        const char* imageUrl;
        std::optional<std::string> big, normal, small, hd1, hd2, hd3, hd4, hd5;
    };
    const std::nullopt_t none = std::nullopt;
    // In turn: one text shared by all sizes; hd4 and hd5 borrowed from hd2 and hd1; the same two
    // given explicitly, so nothing is borrowed; nulls, which count as absent and leave nothing to
    // borrow; and two forms that are neither a text nor an object.
    const Case cases[] = {
        {R"("http://one")", "http://one", "http://one", "http://one", "http://one", "http://one",
            "http://one", "http://one", "http://one"},
        {R"({"hd1": "a", "hd2": "b"})", none, none, none, "a", "b", none, "b", "a"},
        {R"({"hd1": "a", "hd2": "b", "hd4": "d", "hd5": "e"})", none, none, none, "a", "b", none, "d", "e"},
        {R"({"big": null, "hd1": null})", none, none, none, none, none, none, none, none},
        {"[1, 2]", none, none, none, none, none, none, none, none},
        {"12", none, none, none, none, none, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageUrl);
        // The form is pasted in as raw JSON, which is why the plain text in the table carries its
        // own quotes.
        const auto d = parsed(std::string(R"({"image_url": )") + c.imageUrl + "}");
        EXPECT_EQ(d->bigImageUrl, c.big);
        EXPECT_EQ(d->normalImageUrl, c.normal);
        EXPECT_EQ(d->smallImageUrl, c.small);
        EXPECT_EQ(d->hd1ImageUrl, c.hd1);
        EXPECT_EQ(d->hd2ImageUrl, c.hd2);
        EXPECT_EQ(d->hd3ImageUrl, c.hd3);
        EXPECT_EQ(d->hd4ImageUrl, c.hd4);
        EXPECT_EQ(d->hd5ImageUrl, c.hd5);
    }
}

TEST(KestoDealVo, DefaultsOfAbsentKeys)
{
    auto d = std::make_shared<KestoDealVo>();
    // Set before parsing to show that a null id does not reset it.
    d->dealId = 5;
    ASSERT_TRUE(KestoDealVo::convertJSONDict(platform::jsonDecode(R"({"baoyou": null, "id": null})"), d));
    EXPECT_EQ(d->dealId, 5); // an absent id leaves the field as it was
    EXPECT_EQ(d->sourceType, 1);
    EXPECT_EQ(d->soldCount, 0);
    EXPECT_FALSE(d->isBaoyou);
    // The key is missing here, so the value is nil. An explicit null would give the null marker
    // instead.
    EXPECT_TRUE(d->vip.isNil());
    ASSERT_TRUE(d->shopVo); // an empty shop rather than none
    EXPECT_TRUE(d->shopVo->shopId.isNil());
    EXPECT_FALSE(d->shopVo->name);
    EXPECT_EQ(d->shopVo->shopCreditName, 0);
}

TEST(KestoDealVo, UnreadableObjects)
{
    // The first three are not dictionaries. The last two are, but their shop is a text or a list,
    // which refuses the whole deal.
    for (const char* json : {R"("text")", "[]", "null", R"({"shop": "x"})", R"({"shop": [1]})"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(
            KestoDealVo::convertJSONDict(platform::jsonDecode(json), std::make_shared<KestoDealVo>()));
    }
    // With no record to fill, the call reports success.
    EXPECT_TRUE(KestoDealVo::convertJSONDict(platform::jsonDecode("{}"), nullptr));
}

TEST(KestoDealVo, BadFieldValuesNeverCrash)
{
    // Each round puts one value under all of these keys at once, so a value that suits one member
    // is the wrong type for others.
    const std::vector<std::string_view> keys = {"id", "title", "image_url", "price", "list_price", "vip",
        "baoyou", "scores", "shop", "source_type", "sales_count", "zid", "share_url", "detail_url", "oos"};
    for (const auto& value : badreplies::fieldValues()) {
        SCOPED_TRACE(value.name);
        auto deal = std::make_shared<KestoDealVo>();
        const Value json = platform::jsonDecode(badreplies::objectWithEveryKey(keys, value.text));
        const bool read = KestoDealVo::convertJSONDict(json, deal);
        // Only a "shop" that is present and not a dictionary makes the object unreadable.
        const Value shop = objectForKey(json, "shop");
        // The expected result is worked out from the decoded JSON itself, so new values can be
        // added to the shared list without a table of outcomes here.
        EXPECT_EQ(read, shop.isNil() || shop.isDictionary());
        if (read) {
            // Whenever reading succeeds there is a shop, even if the value was null.
            EXPECT_TRUE(deal->shopVo);
            if (value.text == "null") {
                EXPECT_TRUE(deal->vip.isNull());
            }
        }
    }
}

TEST(KestoDealVo, ArchiveKeepsEveryArchivedField)
{
    auto d = parsed(fullDeal);
    // Parsing does not set this flag, so it is turned on by hand to give the archive something
    // other than the default to keep.
    d->isTodayDeal = true;
    d->image_share = "kept aside";
    d->detail_url = "http://old";
    // The full object has a null vip; a plain number gives the comparison below a real value to
    // carry.
    d->vip = Value(1);
    const auto back = archiveRoundTrip(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dealId, 101);
    EXPECT_EQ(back->title, d->title);
    EXPECT_EQ(back->beginTime, d->beginTime);
    EXPECT_EQ(back->expireTime, d->expireTime);
    EXPECT_EQ(back->dealUrl, d->dealUrl);
    EXPECT_EQ(back->listPrice, 5990);
    EXPECT_EQ(back->price, 1990);
    EXPECT_EQ(back->oos, 1);
    EXPECT_EQ(back->recommendedById, 7);
    EXPECT_EQ(back->recommendReason, d->recommendReason);
    // Pointers to members let one check cover the optional texts. A new archived text belongs in
    // this list.
    for (auto field : {&KestoDealVo::normalImageUrl, &KestoDealVo::bigImageUrl, &KestoDealVo::smallImageUrl,
             &KestoDealVo::hd1ImageUrl, &KestoDealVo::hd2ImageUrl, &KestoDealVo::hd3ImageUrl,
             &KestoDealVo::hd4ImageUrl, &KestoDealVo::hd5ImageUrl, &KestoDealVo::hotLabel,
             &KestoDealVo::wapUrl, &KestoDealVo::urlName, &KestoDealVo::dealDescTopTip,
             &KestoDealVo::shortTitle, &KestoDealVo::detailUrl, &KestoDealVo::imageShareUrl,
             &KestoDealVo::zId, &KestoDealVo::detail_url})
        EXPECT_EQ((*back).*field, (*d).*field);
    EXPECT_EQ(back->productType, 2);
    EXPECT_EQ(back->vip, Value(1));
    EXPECT_TRUE(back->isTodayDeal);
    EXPECT_TRUE(back->isBaoyou);
    EXPECT_TRUE(back->isFanjifen);
    EXPECT_TRUE(back->isHuiyuangou);
    EXPECT_TRUE(back->today);
    EXPECT_TRUE(back->promotion);
    EXPECT_EQ(back->pictureWidth, 300);
    EXPECT_EQ(back->pictureHeight, 400);
    EXPECT_EQ(back->tagID, 12);
    // The 0 given by the reply must survive; the default of 1 for a missing source belongs to
    // parsing, not to decoding.
    EXPECT_EQ(back->sourceType, 0);
    ASSERT_TRUE(back->scores);
    EXPECT_EQ(back->scores->objectForKey("v1").intValue(), 10);
    ASSERT_TRUE(back->shopVo);
    EXPECT_EQ(back->shopVo->name, "小店");
    EXPECT_EQ(back->shopVo->shopId, Value(9));
    // The share address survives the cache; the fields that are never stored do not.
    EXPECT_EQ(back->shareUrl, "http://share/1");
    EXPECT_FALSE(back->image_share);
    // These were 1 and 35 before archiving. They are not part of the archive, so the copy has the
    // member defaults.
    EXPECT_EQ(back->shopType, 0);
    EXPECT_EQ(back->soldCount, 0);
}

TEST(KestoDealVo, ArchiveWithoutShareAddressReadsBack)
{
    // An archive written before the share address was stored: every other key still reads.
    class OldDeal : public platform::Object, public platform::Coding {
    public:
        // Gives the real class's name, so the archive is decoded as a KestoDealVo although another
        // class wrote it.
        std::string className() const override { return "KestoDealVo"; }
        void encodeWithCoder(platform::KeyedArchiver& coder) const override
        {
            coder.encodeInt32(42, "dealId");
            coder.encodeString("旧标题", "title");
            coder.encodeString("http://img/s", "image_share");
        }
    };
    // The round trip goes through a general value because the type written and the type read
    // differ; objectAs then yields the deal, or null if another class was decoded.
    const auto back = archiveRoundTrip(Value(std::make_shared<OldDeal>())).objectAs<KestoDealVo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dealId, 42);
    EXPECT_EQ(back->title, "旧标题");
    EXPECT_FALSE(back->shareUrl);
    // Decoding leaves a missing shop null, whereas parsing would have made an empty one.
    EXPECT_FALSE(back->shopVo);
}

} // namespace
