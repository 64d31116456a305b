#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

TEST(KestoSaunterVo, TagKeys)
{
    for (const char* id : {R"("12")", "12"}) {
        const auto tag = KestoSaunterVo::wrapperSaunterVo(
            platform::jsonDecode(std::string(R"({"category_name": "女装", "id": )") + id
                + R"(, "category_desc": "d", "url_name": "nvzhuang"})"));
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->name, "女装");
        EXPECT_EQ(tag->tagId, platform::jsonDecode(id)); // text or number, unchanged
        EXPECT_EQ(tag->tagId.type(), platform::jsonDecode(id).type());
        EXPECT_EQ(tag->desc, "d");
        EXPECT_EQ(tag->urlName, "nvzhuang");
        EXPECT_EQ(tag->dealDetailFrom, 0);
    }
}

TEST(KestoSaunterVo, ArchiveRoundTripWithoutTheOrigin)
{
    for (const Value& tagId : {Value("7"), Value(7), Value()}) {
        auto tag = std::make_shared<KestoSaunterVo>();
        tag->name = "鞋包";
        tag->desc = "desc";
        tag->tagId = tagId;
        tag->urlName = "xiebao";
        tag->dealDetailFrom = 16;
        const auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(tag));
        ASSERT_TRUE(data);
        const auto back
            = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoSaunterVo>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->name, tag->name);
        EXPECT_EQ(back->desc, tag->desc);
        EXPECT_EQ(back->tagId, tagId);
        EXPECT_EQ(back->urlName, tag->urlName);
        EXPECT_EQ(back->dealDetailFrom, 0);
    }
}

TEST(KestoSaunterVo, BadInputNeverCrashes)
{
    const std::vector<std::string_view> keys = {"category_name", "id", "category_desc", "url_name"};
    for (const auto& field : badreplies::fieldValues()) {
        const auto tag = KestoSaunterVo::wrapperSaunterVo(
            platform::jsonDecode(badreplies::objectWithEveryKey(keys, field.text)));
        ASSERT_TRUE(tag) << field.name;
        EXPECT_FALSE(tag->tagId.isNull() || tag->tagId.isArray() || tag->tagId.isDictionary()) << field.name;
    }
    for (const auto& body : badreplies::bodies()) {
        const Value reply = platform::jsonDecode(body.text);
        EXPECT_EQ(bool(KestoSaunterVo::wrapperSaunterVo(reply)), reply.isDictionary()) << body.name;
    }
}

} // namespace
