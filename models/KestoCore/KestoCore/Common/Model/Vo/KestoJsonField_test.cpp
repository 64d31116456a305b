/*
 * Checks that the record parsers give the same result from decoded values as from views into the
 * parsed text. Lists of JSON objects, some handwritten and some generated from odd values, are
 * joined into one array text, which is then read by both paths. The fieldsOf overloads turn each
 * resulting record into text, so that one string comparison covers the listed fields. Deals, shops
 * and banners go through expectSamePaths element by element; categories are compared as whole
 * lists, because their parser takes the array itself.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoJsonField.h"

#include <gtest/gtest.h>

#include <sstream>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

namespace {

using platform::Value;

// Every field of a record as one line per field, so two records compare whole and a
// difference names its field.
class Fields {
public:
    // The quotes tell an empty text (title="") from an absent one (title=none), and also from a
    // text that reads none.
    Fields& operator()(const char* name, const std::optional<std::string>& text)
    {
        out_ << name << '=' << (text ? "\"" + *text + "\"" : std::string("none")) << '\n';
        return *this;
    }
    // The type number stands before the description, so a number 12 and a text "12" compare
    // unequal even if both are described as 12.
    Fields& operator()(const char* name, const Value& value)
    {
        out_ << name << '=' << kind(value) << ':' << value.description() << '\n';
        return *this;
    }
    // Goes through the Value overload, so a null pointer is written as an empty Value instead of
    // being dereferenced.
    Fields& operator()(const char* name, const platform::DictionaryPtr& dictionary)
    {
        return (*this)(name, dictionary ? Value(dictionary) : Value());
    }
    // Integer and boolean arguments arrive here by a standard conversion, which wins over building
    // a Value; true is written as 1.
    Fields& operator()(const char* name, long long number)
    {
        out_ << name << '=' << number << '\n';
        return *this;
    }
    std::string text() const { return out_.str(); }

private:
    static int kind(const Value& value) { return static_cast<int>(value.type()); }
    std::ostringstream out_;
};

// The chain runs on a temporary Fields, which is fine because text() returns a copy that outlives
// it.
std::string fieldsOf(const KestoShopVo& s)
{
    return Fields()("clickUrl", s.clickUrl)("shopCreditName", s.shopCreditName)(
        "shopCreditOffset", s.shopCreditOffset)("itemsCount", s.itemsCount)("name", s.name)(
        "picUrl", s.picUrl)("rate", s.rate)("shopId", s.shopId)
        .text();
}

// Only the fields listed here are compared: a field added to KestoDealVo goes unchecked until it
// gets an entry. The same holds for the other overloads.
std::string fieldsOf(const KestoDealVo& d)
{
    Fields f;
    f("dealId", d.dealId)("title", d.title)("beginTime", d.beginTime)("expireTime", d.expireTime)(
        "dealUrl", d.dealUrl)("listPrice", d.listPrice)("price", d.price)("oos", d.oos)("recommendedById",
        d.recommendedById)("recommendReason", d.recommendReason)("normalImageUrl", d.normalImageUrl)(
        "bigImageUrl", d.bigImageUrl)("smallImageUrl", d.smallImageUrl)("hd1ImageUrl", d.hd1ImageUrl)(
        "hd2ImageUrl", d.hd2ImageUrl)("hd3ImageUrl", d.hd3ImageUrl)("hd4ImageUrl", d.hd4ImageUrl)(
        "hd5ImageUrl", d.hd5ImageUrl)("hotLabel", d.hotLabel)("wapUrl", d.wapUrl)("urlName", d.urlName)(
        "productType", d.productType)("vip", d.vip)("isTodayDeal", d.isTodayDeal)(
        "isZhiDeGuangDeal", d.isZhiDeGuangDeal)("isBaoyou", d.isBaoyou)("isFanjifen", d.isFanjifen)(
        "isHuiyuangou", d.isHuiyuangou)("isZhuanxiang", d.isZhuanxiang)("dealDescTopTip", d.dealDescTopTip)(
        "isMoreDeal", d.isMoreDeal)("moreDealImageUrl", d.moreDealImageUrl)("shareUrl", d.shareUrl)(
        "pictureWidth", d.pictureWidth)("pictureHeight", d.pictureHeight)("tagID", d.tagID)("today", d.today)(
        "mobilePriviliege", d.mobilePriviliege)("image_share", d.image_share)("detail_url", d.detail_url)(
        "scores", d.scores)("promotion", d.promotion)("shortTitle", d.shortTitle)("detailUrl", d.detailUrl)(
        "shopType", d.shopType)("imageShareUrl", d.imageShareUrl)("zId", d.zId)("sourceType", d.sourceType)(
        "soldCount", d.soldCount);
    // The shop follows under its own heading. A deal without a shop gives a single none line,
    // while a shop whose fields are all absent still gives one line per field, so the two cases
    // differ.
    return f.text() + "shop:\n" + (d.shopVo ? fieldsOf(*d.shopVo) : std::string("none\n"));
}

std::string fieldsOf(const KestoCategoryVo& c)
{
    return Fields()("categoryId", c.categoryId)("categoryName", c.categoryName)("urlName", c.urlName)(
        "catId", c.catId)("parentId", c.parentId)("isHaveNextLevel", c.isHaveNextLevel)("another", c.another)(
        "pic", c.pic)("parentUrlName", c.parentUrlName)("buttonTag", c.buttonTag)("imagePath", c.imagePath)(
        "imagePathWhite", c.imagePathWhite)("remoteUrl", c.remoteUrl)("queryUrl", c.queryUrl)("tag", c.tag)(
        "dealDetailFrom", c.dealDetailFrom)
        .text();
}

// The banner's own fields come first, then the number of child topics, then four lines for each
// topic in list order. A topic that is lost, added or moved on one path therefore shows up in the
// comparison.
std::string fieldsOf(const KestoBannerVo& b)
{
    Fields f;
    f("bannerId", b.bannerId)("title", b.title)("bannerType", b.bannerType)("value", b.value)(
        "dealUrl", b.dealUrl)("wapUrl", b.wapUrl)("bigImageUrl", b.bigImageUrl)(
        "normalImageUrl", b.normalImageUrl)("smallImageUrl", b.smallImageUrl)("show_model", b.show_model)(
        "detailString", b.detailString)("imageBigUrl", b.imageBigUrl)("dealDetailFrom", b.dealDetailFrom)(
        "dealParams", b.dealParams)("pushId", b.pushId)("parentUrlName", b.parentUrlName);
    // An absent list is written as -1 and an empty one as 0, so the two stay distinct.
    f("childTopics", static_cast<long long>(b.childTopics ? b.childTopics->size() : -1));
    if (b.childTopics)
        for (const auto& topic : *b.childTopics)
            f("topic.bannerType", topic->bannerType)("topic.mImageUrl", topic->mImageUrl)(
                "topic.title", topic->title)("topic.value", topic->value);
    return f.text();
}

// The odd values the service sends, each tried in every field of a record: nulls, numbers
// as texts and texts as numbers, booleans as texts, containers where scalars belong, big
// and negative numbers, fractions, empty texts.
const char* oddValues[] = {"null", R"("12")", R"("-7x")", "12", "-3", "0.5", "1e30", "99999999999999999999",
    "18446744073709551615", "true", "false", R"("YES")", R"("")", "[]", "[1]", "{}", R"({"k": "v"})",
    R"("\u51ac\/\n")"};

// One object of each field set to each odd value in turn, then the rich objects of a
// reply as the service sends them.
std::vector<std::string> objectsOf(const std::vector<std::string>& keys, const std::vector<std::string>& rich)
{
    std::vector<std::string> objects = rich;
    // The odd value comes last in the object. For the keys title and id it therefore repeats a key
    // already present, as in {"title": "t", "id": 5, "id": null}, which also tests that both paths
    // settle a repeated key alike.
    for (const std::string& key : keys)
        for (const char* odd : oddValues)
            objects.push_back("{\"title\": \"t\", \"id\": 5, \"" + key + "\": " + odd + "}");
    objects.push_back("{}");
    // Five elements that are not objects, the last being an array that holds one. The category
    // test subtracts exactly this number, so a change here must be made there too.
    for (const char* notObject : {"null", "1", R"("x")", "[]", "[{}]"})
        objects.push_back(notObject);
    return objects;
}

std::string arrayOf(const std::vector<std::string>& objects)
{
    std::string text = "[";
    // The text is longer than "[" once an element has been added, so the comma is left out only
    // before the first: "a" and "b" give "[a,b]".
    for (const std::string& object : objects)
        text += (text.size() > 1 ? "," : "") + object;
    return text + "]";
}

// Reads each element of the array text by both paths and compares what they give.
template <class Read> void expectSamePaths(const std::vector<std::string>& objects, Read read)
{
    const std::string text = arrayOf(objects);
    const Value values = platform::jsonDecode(text);
    // Kept in a named local so that the document outlives the views the loop takes from it.
    const platform::JsonDocument document(text);
    // The counts must match before the loop, which uses one index for both objects and values. A
    // failed ASSERT returns from this helper, so no index runs past the end.
    ASSERT_EQ(values.count(), objects.size());
    ASSERT_EQ(document.root().count(), objects.size());
    std::size_t i = 0;
    for (const platform::JsonView element : document.root().items()) {
        // Prints the element's JSON with a failure, since the index alone would not tell which key
        // and odd value were involved.
        SCOPED_TRACE(objects[i]);
        // read is called with a JsonView and with a Value, so callers pass generic lambdas that
        // pick the matching parser overload.
        EXPECT_EQ(read(element), read(values[i]));
        ++i;
    }
}

TEST(KestoRecordsFromTheParser, DealsAndShopsReadAsFromValues)
{
    const std::vector<std::string> dealKeys = {"id", "title", "image_url", "recommender_id",
        "recommend_reason", "begin_time", "scores", "detail_url", "image_share", "short_title", "expire_time",
        "deal_url", "wap_url", "url_name", "hot_label", "list_price", "price", "oos", "product_type", "vip",
        "baoyou", "fanjifen", "huiyuangou", "zhuanxiang", "promotion", "today", "dealDescTopTip", "share_url",
        "pic_width", "pic_height", "kes_tag_id", "sales_count", "shop_type", "shop", "source_type", "zid"};
    // These cover what single odd values cannot: image_url as text, array and object, keys
    // repeated at the top level and inside image_url, and a shop given as null, text, array or an
    // object with odd credibility.
    const std::vector<std::string> rich = {
        R"({"id": "3180200", "title": "冬季加厚羊绒围巾", "price": "1990", "list_price": 5990.7, "oos": "1",
            "source_type": 0, "sales_count": "35", "baoyou": "true", "fanjifen": 1, "vip": {"level": 2},
            "scores": {"z0": 20, "z1": "30"}, "image_url": {"hd1": "a", "hd2": "b", "big": 7, "small": null},
            "shop": {"id": "880000", "name": "示例店", "items_count": "1280", "rate": 99.2,
                "credibility": {"area_name": "crown", "offset": "3"}}, "unknown": [1, 2, {"x": null}]})",
        R"({"id": 1, "image_url": "http://one", "shop": null, "vip": "vip", "title": "first", "title": "last"})",
        R"({"id": 2, "image_url": {"hd1": "a", "hd2": "b", "hd4": "d", "hd5": "e", "hd1": "again"},
            "shop": {"credibility": null, "id": 0.5, "click_url": 12}})",
        R"({"id": 3, "shop": {"credibility": [1], "name": null}, "image_url": [1, 2], "scores": [1]})",
        R"({"id": 4, "shop": {"credibility": {"area_name": "blue"}, "id": null}, "zid": 77})",
        R"({"id": 5, "shop": {"credibility": "cap", "pic_path": {"big": "x"}}, "today": "0", "promotion": "Y"})",
        R"({"id": 6, "shop": "not a shop"})",
        R"({"id": 7, "shop": [1]})",
    };
    // The deal's own fields: also whether the object reads at all.
    expectSamePaths(objectsOf(dealKeys, rich), [](const auto& element) {
        // Each read fills a fresh deal, so nothing carries over between elements or paths.
        auto deal = std::make_shared<KestoDealVo>();
        deal->dealId = -1; // an absent id leaves it as it was
        // The result is compared along with the fields, and the fields are compared even when it
        // is false, so both paths must also leave a refused deal in the same state.
        const bool read = KestoDealVo::convertJSONDict(element, deal);
        return std::to_string(read) + "\n" + fieldsOf(*deal);
    });
    // The shop alone, as the favourite-shop list reads each element.
    const std::vector<std::string> shopKeys
        = {"id", "click_url", "items_count", "name", "pic_path", "rate", "credibility"};
    // Seven keys with 18 odd values make 126 objects; the empty object and five non-objects bring
    // them to 132, and the eight deals added below to 140.
    std::vector<std::string> shops = objectsOf(shopKeys, {});
    for (const std::string& deal : rich)
        shops.push_back(deal);
    // The result is dereferenced unchecked, so the test relies on convertJSONShop returning a shop
    // for every element, including null, numbers and arrays.
    expectSamePaths(
        shops, [](const auto& element) { return fieldsOf(*KestoShopVo::convertJSONShop(element)); });
}

TEST(KestoRecordsFromTheParser, CategoriesReadAsFromValues)
{
    const std::vector<std::string> keys
        = {"category_name", "tag_id", "id", "url_name", "parent_url_name", "pic", "query"};
    const std::vector<std::string> rich = {
        R"({"tag_id": 12, "id": 7, "parent_url_name": "", "url_name": "kesmuying", "category_name": "母婴"})",
        R"({"id": "7", "parent_url_name": "kesmuying", "pic": "p", "query": "a=1&b=2"})",
        R"({"tag_id": null, "id": null, "url_name": null, "category_name": 3})",
        R"({"tag_id": "x", "id": 9, "url_name": "one", "url_name": "two"})",
    };
    // Seven keys with 18 odd values, four rich objects, the empty one and five non-objects make
    // 136 elements, of which 131 should become categories.
    const std::vector<std::string> objects = objectsOf(keys, rich);
    const std::string text = arrayOf(objects);
    const platform::JsonDocument document(text);
    // Joins the categories in list order; the "--" line marks where each one ends, so fields
    // cannot shift unnoticed from one category to the next.
    const auto all = [](const platform::ArrayPtr& tags) {
        std::string out;
        for (const Value& tag : *tags)
            out += fieldsOf(*tag.objectAs<KestoCategoryVo>()) + "--\n";
        return out;
    };
    // Both settings of the flag are run, and the trace names the one that failed.
    for (bool rename : {true, false}) {
        SCOPED_TRACE(rename);
        const auto fromValues = KestoCategoryVo::wrapperTags(platform::jsonDecode(text), rename);
        const auto fromParser = KestoCategoryVo::wrapperTags(document.root(), rename);
        // Non-objects are skipped on both paths.
        EXPECT_EQ(fromParser->count(), objects.size() - 5);
        // The count is checked separately above because equal texts alone would also pass if both
        // paths dropped the same objects.
        EXPECT_EQ(all(fromParser), all(fromValues));
    }
    // The root is an array, so looking up a key in it finds nothing; the parser must still return
    // an empty list, not null.
    EXPECT_EQ(KestoCategoryVo::wrapperTags(document.root()["x"])->count(), 0u);
    // A lone object is not treated as a list of one. The temporary document lives until the end of
    // the full expression, which covers the wrapperTags call.
    EXPECT_EQ(KestoCategoryVo::wrapperTags(platform::JsonDocument(R"({"id": 1})").root())->count(), 0u);
}

TEST(KestoRecordsFromTheParser, BannersReadAsFromValues)
{
    const std::vector<std::string> keys = {"id", "title", "value", "detail", "wap_url", "deal_url",
        "show_model", "banner_type", "deal_params", "child_topics", "parent_url_name", "image_big_ios_url",
        "image_middle_ios_url", "image_little_ios_url", "image_largest_ios_url"};
    // The child topic lists mix objects with a number and a text, are empty, hold no object at
    // all, or come under a repeated key, so the topic count shows which elements each path kept.
    const std::vector<std::string> rich = {
        R"({"id": 7, "banner_type": "10", "title": "母婴", "value": 123, "show_model": "1",
            "deal_params": {"sort": "hot", "page": {"n": 1}}, "child_topics": [{"banner_type": 11,
            "image_ios_url": "c.png", "title": null, "value": 5}, 1, {"title": "second"}, "x"]})",
        R"({"id": null, "banner_type": null, "child_topics": [], "title": "a", "title": "b"})",
        R"({"child_topics": [null, 1], "deal_params": [1], "show_model": {}})",
        R"({"child_topics": [{"banner_type": [1]}], "child_topics": [{"banner_type": 2}]})",
    };
    expectSamePaths(objectsOf(keys, rich), [](const auto& element) {
        const auto banner = KestoBannerVo::wrapperBannerVo(element);
        // wrapperBannerVo may return null; writing that as "none" makes both paths agree on which
        // elements give no banner.
        return banner ? fieldsOf(*banner) : std::string("none");
    });
}

} // namespace
