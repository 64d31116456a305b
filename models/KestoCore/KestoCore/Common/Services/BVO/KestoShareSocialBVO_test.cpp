/*
 * Checks how a share configuration is read from a reply and how it survives an archive round trip.
 * The parsing tests decode JSON text and inspect the resulting fields, while the archive test
 * fills an object by hand, writes it and compares what is read back. Building a share record from
 * goods is not exercised here.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchive.h"
#include "tests/support/VirtualClock.h"

using platform::Value;

namespace {

// Besides plain copying, this covers two conversions: the share type sent as the text "2" becomes
// the number 2, and the null small picture becomes an absent field.
TEST(KestoShareSocialBVOTest, ReplyFieldsAreReadWithNullAsAbsent)
{
    // The virtual clock must live until the lastUpdated check, which compares the stamp with
    // clock.now() exactly.
    VirtualClockScope clock;
    auto bvo = KestoShareSocialBVO::wrapperShareSocialBVO(platform::jsonDecode(R"({
        "id": 55, "share_type": "2", "share_method": "1,2", "share_title": "标题",
        "share_small_pic": null, "share_link": "http://x/y", "recommend_pic": "rp",
        "recommend_link": "rl", "infos": ["a %price%"], "images": ["i1", "i2"]})"));
    EXPECT_EQ(bvo->contentId, Value(55));
    EXPECT_EQ(bvo->socialType, 2);
    EXPECT_EQ(bvo->shareMethod, "1,2");
    EXPECT_EQ(bvo->shareTitle, "标题");
    EXPECT_FALSE(bvo->shareSmallPic);
    EXPECT_EQ(bvo->shareLink, "http://x/y");
    EXPECT_EQ(bvo->recommendPic, "rp");
    EXPECT_EQ(bvo->recommendLink, "rl");
    EXPECT_EQ(bvo->infos, Value::array({"a %price%"}));
    EXPECT_EQ(bvo->images.count(), 2u);
    EXPECT_EQ(bvo->lastUpdated, platform::Date {clock.now()});
    EXPECT_FALSE(bvo->dealId);
    EXPECT_EQ(bvo->shareMethodArray(), (std::vector<std::string> {"1", "2"}));
}

TEST(KestoShareSocialBVOTest, AnEmptyOrForeignReplyGivesAnEmptyConfiguration)
{
    // The four inputs are an empty dictionary, explicit nulls, an array and a bare string. The
    // last two are not dictionaries, yet must give an object and not a null pointer.
    for (const char* json : {"{}", R"({"share_type": null, "share_method": null})", "[]", "\"text\""}) {
        auto bvo = KestoShareSocialBVO::wrapperShareSocialBVO(platform::jsonDecode(json));
        ASSERT_TRUE(bvo) << json;
        EXPECT_EQ(bvo->socialType, 0) << json;
        EXPECT_FALSE(bvo->shareMethodArray()) << json;
        EXPECT_TRUE(bvo->contentId.isNil()) << json;
        EXPECT_TRUE(bvo->lastUpdated);
    }
    EXPECT_EQ(KestoShareSocialBVO::defaultShareMethod(), "1,2");
}

// The fields get values that differ from one another, so two keys swapped between writing and
// reading would fail a comparison.
TEST(KestoShareSocialBVOTest, ArchiveKeepsEveryFieldButTheShareRecord)
{
    auto bvo = std::make_shared<KestoShareSocialBVO>();
    bvo->contentId = Value(9);
    bvo->socialType = 40;
    bvo->shareMethod = "1";
    bvo->shareTitle = "t";
    bvo->shareSmallPic = "sp";
    bvo->shareLink = "l";
    bvo->recommendPic = "rp";
    bvo->recommendLink = "rl";
    bvo->dealId = "777";
    bvo->infos = Value::array({"m"});
    bvo->images = Value::array({"p"});
    // A fixed date, unlike the current time, shows that the stored value is restored and not
    // stamped anew on reading.
    bvo->lastUpdated = platform::Date {1600000000};
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(bvo));
    ASSERT_TRUE(data);
    auto read = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoShareSocialBVO>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->contentId, Value(9));
    EXPECT_EQ(read->socialType, 40);
    EXPECT_EQ(read->shareMethod, "1");
    EXPECT_EQ(read->shareTitle, "t");
    EXPECT_EQ(read->shareSmallPic, "sp");
    EXPECT_EQ(read->shareLink, "l");
    EXPECT_EQ(read->recommendPic, "rp");
    EXPECT_EQ(read->recommendLink, "rl");
    EXPECT_EQ(read->dealId, "777");
    EXPECT_EQ(read->infos, Value::array({"m"}));
    EXPECT_EQ(read->images, Value::array({"p"}));
    EXPECT_EQ(read->lastUpdated, platform::Date {1600000000});
    EXPECT_FALSE(read->shareVo);
}

} // namespace
