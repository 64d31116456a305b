#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

const char* const saleReply = R"({
  "meta": {"is_promotion": true},
  "layout": {
    "background": {"1242x192": "p.png", "750x128": "6.png", "640x128": "5.png", "640x88": "4.png",
                   "color": "E63955"},
    "promotion": [
      {"homekey": 1, "content": "c", "pic_ios": "t1.png", "value": "http://h5/x", "point": 3, "id": 71},
      {"homekey": 6, "pic_ios": "t6.png", "value": [{"title": "a", "value": "1"}], "id": 72},
      {"homekey": 2, "value": {"category_name": "女装", "url_name": "nvzhuang"}},
      {"homekey": 2},
      "not an object"
    ],
    "homesetting": [{"homekey": 8, "title": "抽奖", "pic_ios": "s.png", "value": "55", "point": 1}],
    "icons": [{"icon_before_ios": "a.png", "icon_after_ios": "b.png", "icon_type": 1}],
    "tip": {"tmall": 1, "shop": false, "taobao": true, "tip": "双11"}
  }
})";

TEST(KestoPromotionHomeOperationVo, ReadsTheWholeSaleReply)
{
    const auto o = KestoPromotionHomeOperationVo::wrapperOperationVo(platform::jsonDecode(saleReply));
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->showPromotionHomePage);
    ASSERT_TRUE(o->promotionHomePictureVo);
    const auto& picture = *o->promotionHomePictureVo;
    EXPECT_EQ(picture.iphone6plusImage, "p.png");
    EXPECT_EQ(picture.iphone6Image, "6.png");
    EXPECT_EQ(picture.iphone5Image, "5.png");
    EXPECT_EQ(picture.iphone4Image, "4.png");
    EXPECT_EQ(picture.colorNumber(), 0xE63955u);

    ASSERT_EQ(o->promotionArray.size(), 4u); // the text element makes no tile
    const auto& link = *o->promotionArray[0];
    EXPECT_EQ(link.homekey, Value(1));
    EXPECT_EQ(link.content, "c");
    EXPECT_EQ(link.image, "t1.png");
    EXPECT_EQ(link.value, Value("http://h5/x"));
    EXPECT_EQ(link.point, Value(3));
    EXPECT_EQ(link.bannerId, Value(71));
    EXPECT_FALSE(link.promotionTopicArray);
    EXPECT_FALSE(link.promotionTagArray);
    // A topic section's topics are the value array itself; the array stays in value too.
    const auto& section = *o->promotionArray[1];
    ASSERT_TRUE(section.promotionTopicArray);
    EXPECT_EQ(section.promotionTopicArray, section.value.arrayPtr());
    EXPECT_FALSE(section.promotionTagArray);
    // A category tile holds its tag object in a one-element list, an empty one without.
    ASSERT_TRUE(o->promotionArray[2]->promotionTagArray);
    ASSERT_EQ(o->promotionArray[2]->promotionTagArray->count(), 1u);
    EXPECT_EQ(o->promotionArray[2]->promotionTagArray->objectAtIndex(0)["url_name"], Value("nvzhuang"));
    ASSERT_TRUE(o->promotionArray[3]->promotionTagArray);
    EXPECT_EQ(o->promotionArray[3]->promotionTagArray->count(), 0u);

    ASSERT_EQ(o->settingArray.size(), 1u);
    EXPECT_EQ(o->settingArray[0]->homekey, Value(8));
    EXPECT_EQ(o->settingArray[0]->title, "抽奖");
    EXPECT_EQ(o->settingArray[0]->image, "s.png");
    EXPECT_EQ(o->settingArray[0]->value, "55");
    ASSERT_EQ(o->iconsArray.size(), 1u);
    EXPECT_EQ(o->iconsArray[0]->normalImage, "a.png");
    EXPECT_EQ(o->iconsArray[0]->highLightImage, "b.png");
    EXPECT_EQ(o->iconsArray[0]->iconType, Value(1));
    EXPECT_TRUE(o->showTianmaoTip);
    EXPECT_FALSE(o->showShopTip);
    EXPECT_TRUE(o->showTaobaoTip);
    EXPECT_EQ(o->tip, "双11");
}

TEST(KestoPromotionHomeOperationVo, OutsideASaleOnlyTheFlagIsSet)
{
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"nothing stored", "null"},
        {"no meta", R"({"layout": {"tip": {"tip": "x"}}})"},
        {"flag false", R"({"meta": {"is_promotion": false}, "layout": {"icons": [{}]}})"},
        {"flag null", R"({"meta": {"is_promotion": null}, "layout": {"icons": [{}]}})"},
        {"flag zero", R"({"meta": {"is_promotion": 0}, "layout": {"icons": [{}]}})"},
        {"meta not an object", R"({"meta": [true]})"},
        {"not an object", R"([{"meta": {"is_promotion": true}}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto o = KestoPromotionHomeOperationVo::wrapperOperationVo(platform::jsonDecode(c.json));
        ASSERT_TRUE(o);
        EXPECT_FALSE(o->showPromotionHomePage);
        EXPECT_FALSE(o->promotionHomePictureVo);
        EXPECT_TRUE(o->promotionArray.empty() && o->settingArray.empty() && o->iconsArray.empty());
        EXPECT_FALSE(o->tip);
    }
    // A sale without its layout: the flag and empty lists.
    const auto bare = KestoPromotionHomeOperationVo::wrapperOperationVo(
        platform::jsonDecode(R"({"meta": {"is_promotion": 1}})"));
    EXPECT_TRUE(bare->showPromotionHomePage);
    EXPECT_FALSE(bare->promotionHomePictureVo);
    EXPECT_TRUE(bare->promotionArray.empty() && bare->iconsArray.empty());
}

TEST(KestoPromotionHomePictureVo, ColourIsBareHexadecimalDigits)
{
    struct Case {
        std::optional<std::string> color;
        std::uint32_t number;
    };
    const Case cases[] = {
        {"E63955", 0xE63955},
        {"e63955", 0xE63955},
        {"  ff0000", 0xFF0000},
        {"0x00ff00", 0x00FF00},
        {"#FF0000", 0}, // the key carries bare digits: the shell reads a "#" as black
        {"12zz", 0x12},
        {"", 0},
        {std::nullopt, 0},
        {"FFFFFFFFFF", 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.value_or("(none)"));
        KestoPromotionHomePictureVo picture;
        picture.color = c.color;
        EXPECT_EQ(picture.colorNumber(), c.number);
    }
}

TEST(KestoPromotionHomeOperationVo, ArchivesTheKeysItKeeps)
{
    const auto o = KestoPromotionHomeOperationVo::wrapperOperationVo(platform::jsonDecode(saleReply));
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(o));
    ASSERT_TRUE(data);
    const auto back
        = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoPromotionHomeOperationVo>();
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->showPromotionHomePage);
    EXPECT_TRUE(back->showTianmaoTip);
    EXPECT_FALSE(back->showShopTip);
    EXPECT_TRUE(back->showTaobaoTip);
    EXPECT_EQ(back->tip, "双11");
    EXPECT_FALSE(back->promotionHomePictureVo); // not archived
    ASSERT_EQ(back->promotionArray.size(), 4u);
    const auto& tile = *back->promotionArray[1];
    EXPECT_EQ(tile.homekey, Value(6));
    EXPECT_EQ(tile.image, "t6.png");
    ASSERT_TRUE(tile.promotionTopicArray);
    EXPECT_EQ(tile.promotionTopicArray->count(), 1u);
    EXPECT_TRUE(tile.bannerId.isNil()); // the id is not archived
    EXPECT_EQ(back->promotionArray[0]->value, Value("http://h5/x"));
    ASSERT_EQ(back->settingArray.size(), 1u);
    EXPECT_EQ(back->settingArray[0]->title, "抽奖");
    EXPECT_EQ(back->settingArray[0]->homekey, Value(8));
    ASSERT_EQ(back->iconsArray.size(), 1u);
    EXPECT_EQ(back->iconsArray[0]->highLightImage, "b.png");

    KestoPromotionHomePictureVo picture = *o->promotionHomePictureVo;
    const auto pictureData = platform::KeyedArchiver::archivedDataWithRootObject(
        Value(std::make_shared<KestoPromotionHomePictureVo>(picture)));
    ASSERT_TRUE(pictureData);
    const auto pictureBack = platform::KeyedUnarchiver::unarchiveObjectWithData(*pictureData)
                                 .objectAs<KestoPromotionHomePictureVo>();
    ASSERT_TRUE(pictureBack);
    EXPECT_EQ(pictureBack->iphone5Image, "5.png");
    EXPECT_EQ(pictureBack->color, "E63955");
}

TEST(KestoPromotionHomeOperationVo, BadInputNeverCrashes)
{
    const std::vector<std::string_view> tileKeys = {"homekey", "content", "pic_ios", "value", "point", "id"};
    const std::vector<std::string_view> layoutKeys
        = {"background", "promotion", "homesetting", "icons", "tip"};
    for (const auto& field : badreplies::fieldValues()) {
        SCOPED_TRACE(field.name);
        const std::string layout = badreplies::objectWithEveryKey(layoutKeys, field.text);
        const std::string tiles = "[" + badreplies::objectWithEveryKey(tileKeys, field.text) + "]";
        for (const std::string& reply : {
                 R"({"meta": {"is_promotion": true}, "layout": )" + layout + "}",
                 R"({"meta": {"is_promotion": true}, "layout": {"promotion": )" + tiles
                     + R"(, "homesetting": )" + tiles + R"(, "icons": )" + tiles + "}}",
                 R"({"meta": {"is_promotion": )" + field.text + "}}",
             }) {
            const auto o = KestoPromotionHomeOperationVo::wrapperOperationVo(platform::jsonDecode(reply));
            ASSERT_TRUE(o);
            EXPECT_TRUE(platform::KeyedArchiver::archivedDataWithRootObject(Value(o)));
        }
    }
}

} // namespace
