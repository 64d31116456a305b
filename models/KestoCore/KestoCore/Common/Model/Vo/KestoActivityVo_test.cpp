/*
 * Checks the mapping from JSON to activity objects with a complete banner, with nulls under each
 * key, and with lists of awkward values and whole replies. The last two build their objects from
 * hotKeys, so a new banner key has to be added there to be covered.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "tests/support/BadReplies.h"

namespace {

using platform::Value;

// The keys wrapperHotActivity reads; the picture key it uses twice is listed once.
const std::vector<std::string_view> hotKeys
    = {"banner_type", "deal_url", "id", "image_little_ios_url", "image_middle_ios_url2", "title", "value",
        "status", "wap_url", "show_model", "detail", "ext", "url_name", "deal_params"};

TEST(KestoActivityVo, HotBannerKeys)
{
    // The status is given as text and show_model as a number, so the checks below cover their
    // conversion too.
    const auto activity = KestoActivityVo::wrapperHotActivity(platform::jsonDecode(R"({"banner_type": 10,
        "deal_url": "d", "id": 5, "image_little_ios_url": "a.png", "image_middle_ios_url2": "m.png",
        "title": "t", "value": "1,2", "status": "3", "wap_url": "w", "show_model": 1, "detail": "x",
        "ext": "e", "url_name": "nvzhuang", "deal_params": {"k": 1}})"));
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->bannerType, Value(10));
    EXPECT_EQ(activity->activityId, Value(5));
    EXPECT_EQ(activity->dealUrl, "d");
    // Large and small picture share one key.
    EXPECT_EQ(activity->lImageUrl, "a.png");
    EXPECT_EQ(activity->sImageUrl, "a.png");
    EXPECT_EQ(activity->mImageUrl, "m.png");
    EXPECT_EQ(activity->title, "t");
    EXPECT_EQ(activity->value, "1,2");
    EXPECT_EQ(activity->status, 3);
    EXPECT_EQ(activity->wapUrl, "w");
    EXPECT_TRUE(activity->show_model);
    EXPECT_EQ(activity->detailString, "x");
    EXPECT_EQ(activity->ext, "e");
    EXPECT_EQ(activity->urlName, "nvzhuang");
    ASSERT_TRUE(activity->dealParams);
    EXPECT_EQ(activity->dealParams->objectForKey("k"), Value(1));
}

TEST(KestoActivityVo, MissingStatusIsZeroAndNullsAreAbsent)
{
    const auto activity = KestoActivityVo::wrapperHotActivity(
        platform::jsonDecode(badreplies::objectWithEveryKey(hotKeys, "null")));
    // Null fields do not make the record fail: the object is still made, with its fields empty.
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->status, 0);
    EXPECT_TRUE(activity->bannerType.isNil());
    EXPECT_TRUE(activity->activityId.isNil());
    EXPECT_FALSE(activity->title || activity->lImageUrl || activity->dealParams);
    EXPECT_FALSE(activity->show_model);
}

TEST(KestoActivityVo, BadInputNeverCrashes)
{
    // Each round puts one value under all the keys at once, so each field meets kinds it does not
    // expect.
    for (const auto& field : badreplies::fieldValues()) {
        const Value json = platform::jsonDecode(badreplies::objectWithEveryKey(hotKeys, field.text));
        const auto hot = KestoActivityVo::wrapperHotActivity(json);
        const auto child = KestoActivityVo::wrapperChildTopic(json);
        // The input is a dictionary whatever its values, so both calls must return an object.
        ASSERT_TRUE(hot && child) << field.name;
        // The id may be a scalar or nil, but a container must not get through.
        EXPECT_FALSE(hot->activityId.isArray() || hot->activityId.isDictionary()) << field.name;
        // The expected number comes from converting the same value directly, so the check holds
        // for each kind of input.
        EXPECT_EQ(hot->status, platform::jsonDecode(field.text).intValue()) << field.name;
    }
    // Here the whole reply varies: an object comes back exactly when the decoded reply is a
    // dictionary, and nullptr otherwise.
    for (const auto& body : badreplies::bodies()) {
        const Value reply = platform::jsonDecode(body.text);
        EXPECT_EQ(bool(KestoActivityVo::wrapperHotActivity(reply)), reply.isDictionary()) << body.name;
        EXPECT_EQ(bool(KestoActivityVo::wrapperChildTopic(reply)), reply.isDictionary()) << body.name;
    }
}

} // namespace
