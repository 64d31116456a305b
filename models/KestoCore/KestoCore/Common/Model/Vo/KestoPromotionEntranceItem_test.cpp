/*
 * Checks the entrance item together with the entrance parser beneath it. One test follows a
 * complete element field by field; the other feeds in damaged fields and damaged replies, and
 * tells apart the two outcomes: a bad field costs only itself, while a reply that is no dictionary
 * gives no item.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

// These are the keys the parser reads. A key added there must be added here too, or the loop over
// bad values won't reach it.
const std::vector<std::string_view> entranceKeys = {"banner_type", "detail", "id", "image_ios_url",
    "image_middle_url", "show_model", "title", "value", "wap_url", "deal_params"};

TEST(KestoPromotionEntranceItem, WrapsOneEntranceKeptAsGiven)
{
    const auto item = KestoPromotionEntranceItem::wrapperPromotionEntranceItem(platform::jsonDecode(
        R"({"banner_type": 15, "detail": "d", "id": 3, "image_ios_url": "i.png", "image_middle_url": "g.gif",
            "show_model": "1", "title": "双十一", "value": "2015-11-11 00:00:00,x", "wap_url": "w",
            "deal_params": {"a": "b"}})"));
    ASSERT_TRUE(item && item->dealVo);
    EXPECT_EQ(item->promotionTag, 0);
    const auto& entrance = *item->dealVo;
    EXPECT_EQ(entrance.bannerType, Value(15));
    // Checks the kind as well as the value: the number must not become a text on the way.
    EXPECT_TRUE(entrance.bannerType.isInteger());
    EXPECT_EQ(entrance.detail, Value("d"));
    EXPECT_EQ(entrance.idString, Value(3)); // a number stays a number
    EXPECT_EQ(entrance.imgUrl, Value("i.png"));
    EXPECT_EQ(entrance.imgGifUrl, Value("g.gif"));
    EXPECT_EQ(entrance.showModel, Value("1"));
    EXPECT_EQ(entrance.title, Value("双十一"));
    EXPECT_EQ(entrance.value, Value("2015-11-11 00:00:00,x"));
    EXPECT_EQ(entrance.wapUrl, Value("w"));
    ASSERT_TRUE(entrance.dealParams);
    EXPECT_EQ(entrance.dealParams->objectForKey("a"), Value("b"));
}

TEST(KestoPromotionEntranceItem, BadInputNeverCrashes)
{
    for (const auto& field : badreplies::fieldValues()) {
        const auto item = KestoPromotionEntranceItem::wrapperPromotionEntranceItem(
            platform::jsonDecode(badreplies::objectWithEveryKey(entranceKeys, field.text)));
        // However bad the fields are, the element is still a dictionary, so an item must come
        // back.
        ASSERT_TRUE(item && item->dealVo) << field.name;
        const auto& entrance = *item->dealVo;
        // Each scalar field may be missing or hold a scalar, but never a null or a container.
        // dealParams is left out because it is meant to hold a dictionary.
        for (const Value* v :
            {&entrance.bannerType, &entrance.detail, &entrance.idString, &entrance.imgUrl,
                &entrance.imgGifUrl, &entrance.showModel, &entrance.title, &entrance.value, &entrance.wapUrl})
            EXPECT_FALSE(v->isNull() || v->isArray() || v->isDictionary()) << field.name;
    }
    for (const auto& body : badreplies::bodies()) {
        const Value reply = platform::jsonDecode(body.text);
        // Compares existence with kind, so it checks both directions: each dictionary gives an
        // item and anything else gives nullptr.
        EXPECT_EQ(bool(KestoPromotionEntranceItem::wrapperPromotionEntranceItem(reply)), reply.isDictionary())
            << body.name;
    }
}

} // namespace
