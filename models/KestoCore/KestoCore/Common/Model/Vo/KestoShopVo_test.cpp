#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

TEST(KestoShopVo, CreditKinds)
{
    struct Case {
        const char* credibility;
        int kind;
        int offset;
    };
    const Case cases[] = {
        {R"({"area_name": "crown", "offset": 4})", 3, 4},
        {R"({"area_name": "cap", "offset": "2"})", 2, 2},
        {R"({"area_name": "blue"})", 1, 0},
        {R"({"area_name": "red", "offset": 5})", 0, 5},
        {R"({"area_name": "gold", "offset": 4})", 0, 4},
        {R"({"area_name": null, "offset": 4})", 0, 4},
        {"null", 0, 0},
        {R"("crown")", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credibility);
        const auto shop = KestoShopVo::convertJSONShop(
            platform::jsonDecode(std::string(R"({"credibility": )") + c.credibility + "}"));
        EXPECT_EQ(shop->shopCreditName, c.kind);
        EXPECT_EQ(shop->shopCreditOffset, c.offset);
    }
    const auto none = KestoShopVo::convertJSONShop(platform::jsonDecode("{}"));
    EXPECT_EQ(none->shopCreditName, 0);
    EXPECT_EQ(none->shopCreditOffset, 0);
}

TEST(KestoShopVo, FieldsAndEmptyRecord)
{
    const auto shop = KestoShopVo::convertJSONShop(platform::jsonDecode(
        R"({"id": 88, "click_url": "http://shop/88", "items_count": 12, "name": "小铺", "pic_path": "http://p",
            "rate": "98.5%"})"));
    EXPECT_EQ(shop->shopId, Value(88));
    EXPECT_EQ(shop->shopIdText(), "88");
    EXPECT_EQ(shop->clickUrl, "http://shop/88");
    EXPECT_EQ(shop->itemsCount, 12);
    EXPECT_EQ(shop->name, "小铺");
    EXPECT_EQ(shop->picUrl, "http://p");
    EXPECT_EQ(shop->rate, "98.5%");

    for (const Value& json : {Value(), Value::null(), platform::jsonDecode("[1]")}) {
        const auto empty = KestoShopVo::convertJSONShop(json);
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->shopId.isNil());
        EXPECT_FALSE(empty->name);
        EXPECT_EQ(empty->itemsCount, 0);
    }
    const std::vector<std::string_view> keys
        = {"id", "click_url", "items_count", "name", "pic_path", "rate", "credibility"};
    for (const auto& value : badreplies::fieldValues())
        EXPECT_TRUE(KestoShopVo::convertJSONShop(
            platform::jsonDecode(badreplies::objectWithEveryKey(keys, value.text))))
            << value.name;
}

TEST(KestoShopVo, ArchiveRoundTrip)
{
    auto shop = KestoShopVo::convertJSONShop(platform::jsonDecode(
        R"({"id": "77", "click_url": "c", "items_count": 3, "name": "n", "pic_path": "p", "rate": "r",
            "credibility": {"area_name": "cap", "offset": 6}})"));
    const auto back = archiveRoundTrip(shop);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shopId, Value("77"));
    EXPECT_EQ(back->clickUrl, "c");
    EXPECT_EQ(back->picUrl, "p");
    EXPECT_EQ(back->name, "n");
    EXPECT_EQ(back->rate, "r");
    EXPECT_EQ(back->itemsCount, 3);
    EXPECT_EQ(back->shopCreditName, 2);
    EXPECT_EQ(back->shopCreditOffset, 6);
}

} // namespace
