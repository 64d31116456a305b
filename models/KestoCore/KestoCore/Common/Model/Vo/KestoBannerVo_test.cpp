#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

const std::vector<std::string_view> bannerKeys = {"id", "banner_type", "title", "value", "deal_url",
    "wap_url", "image_largest_ios_url", "image_big_ios_url", "image_middle_ios_url", "image_little_ios_url",
    "show_model", "detail", "deal_params", "parent_url_name", "child_topics"};

std::shared_ptr<KestoBannerVo> parse(std::string_view json)
{
    return KestoBannerVo::wrapperBannerVo(platform::jsonDecode(json));
}

TEST(KestoBannerVo, NewRecordComesFromABanner)
{
    KestoBannerVo banner;
    EXPECT_EQ(banner.dealDetailFrom, 2);
    EXPECT_TRUE(banner.bannerId.isNil());
    EXPECT_FALSE(banner.childTopics);
    EXPECT_FALSE(banner.show_model);
}

TEST(KestoBannerVo, EveryKeyOfTheBannerReply)
{
    const auto banner = parse(R"({"id": 7, "banner_type": 10, "title": "母婴", "value": "1,2,3",
        "deal_url": "d", "wap_url": "w", "image_largest_ios_url": "L", "image_big_ios_url": "B",
        "image_middle_ios_url": "M", "image_little_ios_url": "S", "show_model": "1", "detail": "x",
        "deal_params": {"sort": "hot"}, "parent_url_name": "muying",
        "child_topics": [{"banner_type": 11, "image_ios_url": "c.png", "title": "t", "value": "v",
                          "deal_url": "ignored", "id": 99}, {"title": "second"}]})");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->bannerId, Value(7));
    EXPECT_TRUE(banner->bannerId.isInteger());
    EXPECT_EQ(banner->bannerType, Value(10));
    EXPECT_EQ(banner->title, "母婴");
    EXPECT_EQ(banner->value, "1,2,3");
    EXPECT_EQ(banner->dealUrl, "d");
    EXPECT_EQ(banner->wapUrl, "w");
    EXPECT_EQ(banner->bigImageUrl, "L");
    EXPECT_EQ(banner->imageBigUrl, "B");
    EXPECT_EQ(banner->normalImageUrl, "M");
    EXPECT_EQ(banner->smallImageUrl, "S");
    EXPECT_TRUE(banner->show_model);
    EXPECT_EQ(banner->detailString, "x");
    ASSERT_TRUE(banner->dealParams);
    EXPECT_EQ(banner->dealParams->objectForKey("sort"), Value("hot"));
    EXPECT_EQ(banner->parentUrlName, "muying");
    EXPECT_EQ(banner->dealDetailFrom, 2);
    EXPECT_FALSE(banner->pushId);
    ASSERT_TRUE(banner->childTopics);
    ASSERT_EQ(banner->childTopics->size(), 2u);
    const auto& topic = *banner->childTopics->front();
    EXPECT_EQ(topic.bannerType, Value(11));
    EXPECT_EQ(topic.mImageUrl, "c.png");
    EXPECT_EQ(topic.title, "t");
    EXPECT_EQ(topic.value, "v");
    // A child topic carries type, picture, title and value only.
    EXPECT_FALSE(topic.dealUrl);
    EXPECT_TRUE(topic.activityId.isNil());
    EXPECT_EQ(banner->childTopics->back()->title, "second");
}

TEST(KestoBannerVo, ChildTopicsOnlyFromANonEmptyList)
{
    for (const char* topics : {R"([])", R"(null)", R"({"title": "t"})", R"("a")", R"([1, "x", null])"}) {
        const auto banner = parse(std::string(R"({"id": 1, "child_topics": )") + topics + "}");
        ASSERT_TRUE(banner) << topics;
        EXPECT_FALSE(banner->childTopics) << topics;
    }
    const auto mixed = parse(R"({"child_topics": [1, {"title": "kept"}, "x"]})");
    ASSERT_TRUE(mixed && mixed->childTopics);
    ASSERT_EQ(mixed->childTopics->size(), 1u);
    EXPECT_EQ(mixed->childTopics->front()->title, "kept");
}

TEST(KestoBannerVo, ShowModelIsABooleanReading)
{
    const std::vector<std::pair<const char*, bool>> cases = {{R"("1")", true}, {"1", true},
        {R"("true")", true}, {R"("YES")", true}, {R"(" +007")", true}, {R"("0")", false}, {"0", false},
        {R"("false")", false}, {R"("")", false}, {"null", false}, {"[]", false}, {"{}", false}};
    for (const auto& [json, expected] : cases) {
        const auto banner = parse(std::string(R"({"show_model": )") + json + "}");
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->show_model, expected) << json;
    }
    EXPECT_FALSE(parse("{}")->show_model);
}

TEST(KestoBannerVo, NumbersKeptAsGivenTextsReadNumbers)
{
    const auto banner = parse(R"({"id": "12", "banner_type": "2", "value": 123456, "title": 1.5})");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->bannerId, Value("12"));
    EXPECT_EQ(banner->bannerId.intValue(), 12);
    EXPECT_EQ(banner->bannerType.intValue(), 2);
    EXPECT_EQ(banner->value, "123456");
    EXPECT_EQ(banner->title, "1.5");
}

TEST(KestoBannerVo, BadFieldValuesLeaveFieldsAbsentOrRead)
{
    for (const auto& field : badreplies::fieldValues()) {
        const auto banner = parse(badreplies::objectWithEveryKey(bannerKeys, field.text));
        ASSERT_TRUE(banner) << field.name;
        const Value decoded = platform::jsonDecode(field.text);
        const bool scalar = decoded.isString() || decoded.isNumber();
        EXPECT_EQ(banner->bannerId.isNil(), !scalar) << field.name;
        EXPECT_FALSE(banner->bannerId.isNull()) << field.name;
        EXPECT_FALSE(banner->childTopics) << field.name;
        EXPECT_EQ(bool(banner->dealParams), decoded.isDictionary()) << field.name;
        if (!decoded.isString() && !decoded.isInteger() && !decoded.isDouble()) {
            EXPECT_FALSE(banner->title) << field.name;
        }
        EXPECT_EQ(banner->dealDetailFrom, 2);
    }
}

TEST(KestoBannerVo, BadBodiesGiveNoRecordOrAnEmptyOne)
{
    for (const auto& body : badreplies::bodies()) {
        const Value reply = platform::jsonDecode(body.text);
        const auto banner = KestoBannerVo::wrapperBannerVo(reply);
        EXPECT_EQ(bool(banner), reply.isDictionary()) << body.name;
        if (!reply.isArray()) continue;
        for (const Value& element : *reply.array()) {
            const auto record = KestoBannerVo::wrapperBannerVo(element);
            EXPECT_EQ(bool(record), element.isDictionary()) << body.name;
        }
    }
}

} // namespace
