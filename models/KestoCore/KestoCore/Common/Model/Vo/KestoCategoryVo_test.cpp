/*
 * Checks that four kinds of small records survive being archived and read back: categories,
 * daily-ten deals, mobile records and heart wishes. Each case builds a record by hand or through
 * its JSON wrapper, sends it through archiveRoundTrip and compares the copy field by field. The
 * daily-ten and heart-wish cases also pin what the wrappers give for null, missing or wrongly
 * shaped input. The cases share no state, so they can run in any order.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"

namespace {

TEST(KestoCategoryVo, ArchiveAndCopyCarryTheTwelveFields)
{
    // All sixteen fields get a value other than their default, so a field that is dropped shows up
    // as a default in the copy.
    auto c = std::make_shared<KestoCategoryVo>();
    c->categoryId = 2;
    c->categoryName = "女装";
    c->urlName = "kesfushi";
    c->pic = "p";
    c->catId = "c";
    c->parentId = "1";
    c->parentUrlName = "all";
    c->isHaveNextLevel = true;
    c->another = "女装";
    c->tag = 4;
    c->remoteUrl = "r";
    c->queryUrl = "q=1";
    c->buttonTag = 3;
    c->imagePath = "i";
    c->imagePathWhite = "w";
    c->dealDetailFrom = 9;
    // The archive and mutableCopy must carry the same twelve fields, so one set of expectations
    // runs over both results. A field added to only one of the two paths fails here.
    for (const auto& back : {archiveRoundTrip(c), c->mutableCopy()}) {
        ASSERT_TRUE(back);
        EXPECT_EQ(back->categoryId, 2);
        EXPECT_EQ(back->categoryName, "女装");
        EXPECT_EQ(back->urlName, "kesfushi");
        EXPECT_EQ(back->pic, "p");
        EXPECT_EQ(back->catId, "c");
        EXPECT_EQ(back->parentId, "1");
        EXPECT_EQ(back->parentUrlName, "all");
        EXPECT_TRUE(back->isHaveNextLevel);
        EXPECT_EQ(back->another, "女装");
        EXPECT_EQ(back->tag, 4);
        EXPECT_EQ(back->remoteUrl, "r");
        EXPECT_EQ(back->queryUrl, "q=1");
        // The four fields left out of the copy: buttonTag was 3 and dealDetailFrom was 9, yet both
        // come back as 0, and the two image paths come back absent.
        EXPECT_EQ(back->buttonTag, 0);
        EXPECT_FALSE(back->imagePath);
        EXPECT_FALSE(back->imagePathWhite);
        EXPECT_EQ(back->dealDetailFrom, 0);
    }
}

TEST(KestoDailyTenVo, ArchiveRoundTripAndDefaults)
{
    auto ten = KestoDailyTenVo::wrapperTenDeal(platform::jsonDecode(
        R"({"id": 3, "title": "t", "oos": 1, "price": 990, "begin_time": "b", "expire_time": "e", "wap_url": "w",
            "baoyou": 1, "image_url": "i", "recommend_reason": "r", "related_recommend": [{"type": 0, "value": "a,b"}]})"));
    const auto back = archiveRoundTrip(ten);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dealId, 3);
    EXPECT_EQ(back->title, "t");
    EXPECT_EQ(back->oos, 1);
    EXPECT_EQ(back->price, 990);
    EXPECT_EQ(back->beginTime, "b");
    EXPECT_EQ(back->expireTime, "e");
    EXPECT_EQ(back->wapUrl, "w");
    EXPECT_TRUE(back->isBaoyou);
    EXPECT_EQ(back->imageUrl, "i");
    EXPECT_EQ(back->recommendReason, "r");
    // The single text "a,b" was split into two words by the wrapper, and the archive keeps them as
    // a list.
    EXPECT_EQ(back->relatedRecommend, (std::vector<std::string> {"a", "b"}));
    EXPECT_EQ(back->type, 0);
    // A null title reads as absent, not as an empty text, and missing numbers and flags keep their
    // defaults.
    const auto bare = KestoDailyTenVo::wrapperTenDeal(platform::jsonDecode(R"({"title": null})"));
    EXPECT_EQ(bare->price, 0);
    EXPECT_FALSE(bare->isBaoyou);
    EXPECT_FALSE(bare->title);
    EXPECT_FALSE(KestoDailyTenVo::wrapperTenDeal(platform::jsonDecode("[]")));
}

TEST(KestoMobileRecordVo, ArchiveRoundTrip)
{
    auto record = std::make_shared<KestoMobileRecordVo>();
    record->status = "成功";
    record->number = "13800000000";
    record->time = "2026-12-15 10:00:00";
    record->price = "49.8";
    const auto back = archiveRoundTrip(record);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, "成功");
    EXPECT_EQ(back->number, "13800000000");
    EXPECT_EQ(back->time, "2026-12-15 10:00:00");
    EXPECT_EQ(back->price, "49.8");
}

TEST(KestoHeartWishBVO, ListSummaryAndArchives)
{
    const auto wishes = KestoHeartWishBVO::wrapperHeartWishBVOList(platform::jsonDecode(
        R"({"response": [{"id": 1, "key_word": "裙子", "count": 3}, {"id": null, "key_word": null}]})"));
    // The entry whose fields are null still yields a wish, so the list keeps its length and order.
    ASSERT_EQ(wishes.size(), 2u);
    EXPECT_EQ(wishes[0]->keyword, "裙子");
    EXPECT_TRUE(wishes[1]->wishId.isNil());
    EXPECT_TRUE(KestoHeartWishBVO::wrapperHeartWishBVOList(platform::jsonDecode("{}")).empty());
    // The reply has no key for this flag, so it is set by hand before archiving.
    wishes[0]->selectFlag = true;
    const auto wish = archiveRoundTrip(wishes[0]);
    EXPECT_EQ(wish->wishId, platform::Value(1));
    EXPECT_EQ(wish->count, platform::Value(3));
    EXPECT_TRUE(wish->selectFlag);

    const auto summary = KestoHeartWishReachedBVO::wrapperHeartWishReachedBVO(
        platform::jsonDecode(R"({"response": {"reached": "2", "count": 5}})"));
    // The reply gives "reached" as the text "2", and both accessors report it as the number 2.
    EXPECT_EQ(summary->heartWishStatus(), 2);
    EXPECT_EQ(summary->reached(), platform::Value(2));
    const auto back = archiveRoundTrip(summary);
    EXPECT_EQ(back->heartWishStatus(), 2);
    EXPECT_EQ(back->count, platform::Value(5));
    // A reply without a response still gives a summary, with status 0. A summary that was never
    // filled from a reply reads back as -1 below, so the two states stay distinct through the
    // archive.
    const auto none = KestoHeartWishReachedBVO::wrapperHeartWishReachedBVO(platform::jsonDecode("{}"));
    EXPECT_EQ(none->heartWishStatus(), 0);
    auto absent = std::make_shared<KestoHeartWishReachedBVO>();
    EXPECT_EQ(archiveRoundTrip(absent)->heartWishStatus(), -1);
}

} // namespace
