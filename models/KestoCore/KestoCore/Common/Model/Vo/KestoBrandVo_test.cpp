#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandVo.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

std::shared_ptr<KestoBrandItem> brand(const std::string& json)
{
    return KestoBrandItem::fromJson(platform::jsonDecode(json));
}

TEST(KestoBrandVo, ReadsABrandObjectWhateverKindEachValueComesAs)
{
    using Text = std::optional<std::string>;
    struct Case {
        const char* json;
        Text KestoBrandVo::*field;
        Text expected;
    };
    const Case cases[] = {
        {R"({"low_price":1999.9})", &KestoBrandVo::price1, "19.99"},
        {R"({"low_price":"500"})", &KestoBrandVo::price1, "5"},
        {R"({"low_price":-250})", &KestoBrandVo::price1, "-2.5"},
        {R"({"low_price":"abc"})", &KestoBrandVo::price1, "0"},
        {R"({})", &KestoBrandVo::price1, "0"},
        {R"({"low_price":1e30})", &KestoBrandVo::price1, "2.14748e+07"},
        {R"({"low_price":-1e30})", &KestoBrandVo::price1, "-2.14748e+07"},
        {R"({"deal_counts":"12"})", &KestoBrandVo::limit, "12"},
        {R"({"deal_counts":null})", &KestoBrandVo::limit, "0"},
        {R"({"discount_rule":["满199减20","","满299减50"]})", &KestoBrandVo::descriString,
            "满199减20 满299减50"},
        {R"({"discount_rule":[3,null,{},"包邮"]})", &KestoBrandVo::descriString, "包邮"},
        {R"({"discount_rule":[]})", &KestoBrandVo::descriString, std::nullopt},
        {R"({"discount_rule":["",""]})", &KestoBrandVo::descriString, std::nullopt},
        {R"({"discount_rule":"满100减10"})", &KestoBrandVo::descriString, std::nullopt},
        {R"({"brand_image_url":{"big":"http://p/b.jpg"}})", &KestoBrandVo::dealImageURL1, "http://p/b.jpg"},
        {R"({"brand_image_url":"http://p/b.jpg"})", &KestoBrandVo::dealImageURL1, std::nullopt},
        {R"({"brand_image_url":["http://p/b.jpg"]})", &KestoBrandVo::dealImageURL1, std::nullopt},
        {R"({"discount":3.5})", &KestoBrandVo::discount1, "3.5"},
        {R"({"discount":"0.0"})", &KestoBrandVo::discount1, "0.0"},
        {R"({"end_time":null,"begin_time":"2026-12-16 09:00:00"})", &KestoBrandVo::deadline, std::nullopt},
        {R"({"end_time":"2026-12-18 10:00:00"})", &KestoBrandVo::deadline, "2026-12-18 10:00:00"},
        {R"({"logo_image":"http://p/l.png","name":"木森"})", &KestoBrandVo::iconImageURL, "http://p/l.png"},
        {R"({"title":null,"name":"木森"})", &KestoBrandVo::title, std::nullopt},
    };
    for (const auto& c : cases) {
        auto item = brand(c.json);
        EXPECT_EQ((*item->brandVo).*c.field, c.expected) << c.json;
    }
    EXPECT_TRUE(brand(R"({"today":1})")->brandVo->isNewDeal);
    EXPECT_FALSE(brand(R"({"today":"0"})")->brandVo->isNewDeal);
}

TEST(KestoBrandItem, IdsCompareAsTextAndItemsWithoutOneNeverMatch)
{
    auto number = brand(R"({"id":12345})");
    auto text = brand(R"({"id":"12345"})");
    EXPECT_EQ(number->brandID, "12345");
    EXPECT_TRUE(number->isEqual(*text));
    EXPECT_FALSE(number->isEqual(*brand(R"({"id":12346})")));
    auto none = brand(R"({"name":"无号"})");
    EXPECT_FALSE(none->brandID);
    EXPECT_FALSE(none->isEqual(*brand(R"({"name":"无号"})")));
    EXPECT_FALSE(none->isEqual(*none)) << "without an id not even itself: each is listed";
    EXPECT_FALSE(brand(R"({"id":[1]})")->brandID);
}

TEST(KestoBrandVo, ArchiveAndCopyCarryTheThirteenFieldsButNotTheEndOrTheNewMark)
{
    auto vo = std::make_shared<KestoBrandVo>();
    int n = 0;
    for (auto* field : {&vo->dealImageURL1, &vo->dealImageURL2, &vo->price1, &vo->price2, &vo->discount1,
             &vo->discount2, &vo->iconImageURL, &vo->title, &vo->discountLeft, &vo->limit, &vo->descriString,
             &vo->beginTime, &vo->name})
        *field = "v" + std::to_string(++n);
    vo->deadline = "2026-12-18 10:00:00";
    vo->isNewDeal = true;
    for (const auto& back : {archiveRoundTrip(vo), vo->copy()}) {
        ASSERT_TRUE(back);
        n = 0;
        for (auto* field : {&back->dealImageURL1, &back->dealImageURL2, &back->price1, &back->price2,
                 &back->discount1, &back->discount2, &back->iconImageURL, &back->title, &back->discountLeft,
                 &back->limit, &back->descriString, &back->beginTime, &back->name})
            EXPECT_EQ(*field, "v" + std::to_string(++n));
        EXPECT_FALSE(back->deadline);
        EXPECT_FALSE(back->isNewDeal);
    }
}

} // namespace
