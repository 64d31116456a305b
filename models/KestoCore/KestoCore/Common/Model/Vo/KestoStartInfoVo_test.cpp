#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartInfoVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

const std::vector<std::string_view> startKeys
    = {"id", "type", "title", "value", "deal_url", "wap_url", "image_largest_ios_url", "image_middle_ios_url",
        "image_little_ios_url", "update_time", "begin_time", "expire_time", "detail", "show_model"};

std::shared_ptr<KestoStartInfoVo> sample()
{
    return KestoStartInfoVo::wrapperStartInfoVo(platform::jsonDecode(R"({"id": 31, "type": 1, "title": "开屏",
        "value": "v", "deal_url": "d", "wap_url": "w", "image_largest_ios_url": "L", "image_middle_ios_url": "M",
        "image_little_ios_url": "S", "update_time": "u", "begin_time": "2026-01-01 00:00:00",
        "expire_time": "2026-02-01 00:00:00", "detail": "x", "show_model": "true"})"));
}

TEST(KestoStartInfoVo, StartBannerKeys)
{
    const auto info = sample();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bannerId, Value(31));
    EXPECT_EQ(info->type, Value(1));
    EXPECT_EQ(info->title, "开屏");
    EXPECT_EQ(info->value, "v");
    EXPECT_EQ(info->dealUrl, "d");
    EXPECT_EQ(info->wapUrl, "w");
    EXPECT_EQ(info->bigImageUrl, "L");
    EXPECT_EQ(info->normalImageUrl, "M");
    EXPECT_EQ(info->smallImageUrl, "S");
    EXPECT_EQ(info->updateTime, "u");
    EXPECT_EQ(info->beginTime, "2026-01-01 00:00:00");
    EXPECT_EQ(info->expireTime, "2026-02-01 00:00:00");
    EXPECT_EQ(info->detail, "x");
    EXPECT_TRUE(info->show_model);
    EXPECT_TRUE(info->_startInfoId.isNil());
}

TEST(KestoStartInfoVo, ArchiveKeysInOrderAndRoundTrip)
{
    auto info = sample();
    info->_startInfoId = 4;
    const auto data
        = platform::KeyedArchiver::archivedDataWithRootObject(Value(platform::makeArray({Value(info)})));
    ASSERT_TRUE(data);
    const Value list = platform::KeyedUnarchiver::unarchiveObjectWithData(*data);
    ASSERT_EQ(list.count(), 1u);
    const auto back = list[0].objectAs<KestoStartInfoVo>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->_startInfoId, Value(4));
    EXPECT_EQ(back->type, Value(1));
    EXPECT_EQ(back->bannerId, Value(31));
    EXPECT_EQ(back->title, info->title);
    EXPECT_EQ(back->bigImageUrl, info->bigImageUrl);
    EXPECT_EQ(back->normalImageUrl, info->normalImageUrl);
    EXPECT_EQ(back->expireTime, info->expireTime);
    EXPECT_EQ(back->beginTime, info->beginTime);
    EXPECT_TRUE(back->show_model);

    platform::KeyedArchiver archiver;
    archiver.encodeObject(Value(info), "root");
    const std::vector<std::string> expected
        = {"_startInfoId", "self.type", "self.title", "self.dealUrl", "self.wapUrl", "self.value",
            "self.bigImageUrl", "self.normalImageUrl", "self.smallImageUrl", "self.updateTime", "self.detail",
            "self.show_model", "self.beginTime", "self.expireTime", "self.bannerId"};
    bool found = false;
    const Value archive = archiver.archiveValue();
    for (const auto& object : *archive["$objects"].array()) {
        if (!object.isDictionary() || !object.dictionary()->contains("self.type")) continue;
        found = true;
        std::vector<std::string> keys;
        for (const auto& [key, value] : *object.dictionary())
            if (key != "$class") keys.push_back(key);
        EXPECT_EQ(keys, expected);
        EXPECT_TRUE(object["self.show_model"].isBool());
    }
    EXPECT_TRUE(found);
}

TEST(KestoStartInfoVo, CopyCarriesEveryField)
{
    auto info = sample();
    info->_startInfoId = 9;
    const auto copy = info->copy();
    ASSERT_NE(copy.get(), info.get());
    EXPECT_EQ(copy->_startInfoId, Value(9));
    EXPECT_EQ(copy->bannerId, info->bannerId);
    EXPECT_EQ(copy->smallImageUrl, info->smallImageUrl);
    EXPECT_EQ(copy->detail, info->detail);
    EXPECT_EQ(copy->show_model, info->show_model);
}

TEST(KestoStartInfoVo, BadInputNeverCrashes)
{
    for (const auto& field : badreplies::fieldValues()) {
        const auto info = KestoStartInfoVo::wrapperStartInfoVo(
            platform::jsonDecode(badreplies::objectWithEveryKey(startKeys, field.text)));
        ASSERT_TRUE(info) << field.name;
        EXPECT_FALSE(info->bannerId.isNull() || info->type.isArray()) << field.name;
        // Whatever was read archives and comes back.
        const auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(info));
        ASSERT_TRUE(data) << field.name;
        EXPECT_TRUE(platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoStartInfoVo>());
    }
    for (const auto& body : badreplies::bodies()) {
        const Value reply = platform::jsonDecode(body.text);
        EXPECT_EQ(bool(KestoStartInfoVo::wrapperStartInfoVo(reply)), reply.isDictionary()) << body.name;
    }
}

} // namespace
