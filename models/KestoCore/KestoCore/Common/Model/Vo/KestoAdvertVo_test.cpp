#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAdvertVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

TEST(KestoAdvertVo, PushedTopicKeys)
{
    const auto advert = KestoAdvertVo::wrapperAdvertVo(platform::jsonDecode(
        R"({"data": "1,2,3", "type": 10, "message": "m", "id": 77, "title": "t", "imgurl": "p.png",
            "show_model": "1"})"));
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->data, "1,2,3");
    EXPECT_EQ(advert->advertType, "10");
    EXPECT_EQ(advert->message, "m");
    EXPECT_EQ(advert->aId, "77");
    EXPECT_EQ(advert->title, "t");
    EXPECT_EQ(advert->imgUrl, "p.png");
    EXPECT_TRUE(advert->show_model);
}

TEST(KestoAdvertVo, BadInputNeverCrashes)
{
    const std::vector<std::string_view> keys
        = {"data", "type", "message", "id", "title", "imgurl", "show_model"};
    for (const auto& field : badreplies::fieldValues()) {
        const platform::Value value = platform::jsonDecode(field.text);
        const auto advert = KestoAdvertVo::wrapperAdvertVo(
            platform::jsonDecode(badreplies::objectWithEveryKey(keys, field.text)));
        ASSERT_TRUE(advert) << field.name;
        EXPECT_EQ(bool(advert->data), value.isString() || value.isInteger() || value.isDouble())
            << field.name;
    }
    for (const auto& body : badreplies::bodies()) {
        const platform::Value reply = platform::jsonDecode(body.text);
        EXPECT_EQ(bool(KestoAdvertVo::wrapperAdvertVo(reply)), reply.isDictionary()) << body.name;
    }
}

} // namespace
