/*
 * Checks what a share record keeps when it is archived or copied, which goods a share item
 * reports, and how a link gains its tracking parameters. The record tests start from one filled
 * record and compare the shared fields through one helper, then check the fields that must not
 * carry over themselves. The link test runs a table of cases against the user held by the data
 * model singleton.
 */
#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/KestoTest.h"

using platform::Value;

namespace {

// Gives the fields values that differ from their defaults, so one lost on the way shows up. The
// download request is left at its default, which is on.
std::shared_ptr<KestoShareVo> filledRecord()
{
    auto record = std::make_shared<KestoShareVo>();
    record->title = "标题";
    record->appTitle = "奎拉";
    record->message = "正文";
    record->data = platform::makeDictionary({{"k", "v"}});
    record->order = Value(3);
    record->imageNormal = "http://p/n.png";
    record->imageSmall = "http://p/s.png";
    record->shareUrl = "http://s/1";
    record->previewText = "预览";
    record->shareToTag = KestoShareToMoments;
    record->messageSuffix = "后缀";
    return record;
}

// Leaves out the download request, the channel and the suffix, which the callers check themselves.
// The assertion on the payload returns from this helper only, so the caller goes on after it
// fails.
void expectSameFields(const QKShareVo& a, const QKShareVo& b)
{
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.appTitle, b.appTitle);
    EXPECT_EQ(a.message, b.message);
    ASSERT_TRUE(b.data);
    // Wrapped in Value, the dictionaries are compared by contents; the bare pointers would differ,
    // as the copy has a dictionary of its own.
    EXPECT_EQ(Value(a.data), Value(b.data));
    EXPECT_EQ(a.order, b.order);
    EXPECT_EQ(a.imageNormal, b.imageNormal);
    EXPECT_EQ(a.imageSmall, b.imageSmall);
    EXPECT_EQ(a.shareUrl, b.shareUrl);
    EXPECT_EQ(a.previewText, b.previewText);
}

class KestoShareRecordTest : public KestoTest { };

} // namespace

TEST_F(KestoShareRecordTest, ArchivedRecordsComeBackWithoutTheDownloadRequest)
{
    auto record = filledRecord();
    EXPECT_TRUE(record->needAppendMorvelDownload);
    auto back = archiveRoundTrip(record);
    ASSERT_TRUE(back);
    expectSameFields(*record, *back);
    EXPECT_FALSE(back->needAppendMorvelDownload);
    // The channel and the suffix are not archived.
    EXPECT_EQ(back->shareToTag, 0);
    EXPECT_FALSE(back->messageSuffix);

    // A record of the base class must come back under its own class name, not as the app's
    // subclass.
    QKShareVo plain;
    plain.title = "t";
    auto plainBack = archiveRoundTrip(std::make_shared<QKShareVo>(plain));
    ASSERT_TRUE(plainBack);
    EXPECT_EQ(plainBack->className(), "QKShareVo");
    EXPECT_EQ(plainBack->title, "t");
}

TEST_F(KestoShareRecordTest, CopiesAreNewRecordsOfTheSameClass)
{
    auto record = filledRecord();
    // Turned off first, so that finding it on in the copy proves a copy starts from the default
    // and does not take the source's value.
    record->needAppendMorvelDownload = false;
    auto copy = std::dynamic_pointer_cast<KestoShareVo>(record->copy());
    ASSERT_TRUE(copy);
    expectSameFields(*record, *copy);
    EXPECT_TRUE(copy->needAppendMorvelDownload);
    EXPECT_EQ(copy->shareToTag, 0);
    EXPECT_FALSE(copy->messageSuffix);
    // The payload is a copy of its own.
    copy->data->setObject("k", Value("changed"));
    EXPECT_EQ(record->data->objectForKey("k").stringValue(), "v");
}

TEST_F(KestoShareRecordTest, AShareItemIsReadDealFirst)
{
    KestoShareDealItem item;
    EXPECT_EQ(item.goods(), KestoShareDealItem::Goods::None);
    item.myLuckyDrawVo = std::make_shared<KestoMyLuckyDrawVo>();
    EXPECT_EQ(item.goods(), KestoShareDealItem::Goods::LuckyDraw);
    // The lucky draw is still set here, so the result shows that the deal wins when both are
    // present.
    item.dealVo = std::make_shared<KestoDealVo>();
    EXPECT_EQ(item.goods(), KestoShareDealItem::Goods::Deal);
}

TEST_F(KestoShareRecordTest, TrackingParametersByChannelAndInviteCode)
{
    struct Case {
        // Each link already ends in "?" or "&", as the parameters are appended with no separator
        // before them.
        const char* link;
        int tag;
        std::optional<std::string> invite;
        const char* expected;
    };
    // The rows give share_Type 10 for Moments, 0 for chat and 5 for SMS, while the unknown tag 7
    // gets none. An empty invite code adds no mId, and "a&b=c" is escaped so that it cannot split
    // into further parameters.
    const Case cases[] = {
        {"http://s/1?", KestoShareToMoments, std::nullopt, "http://s/1?source=kesto_app&share_Type=10"},
        {"http://s/1?x=1&", KestoShareToChat, std::nullopt, "http://s/1?x=1&source=kesto_app&share_Type=0"},
        {"http://s/1?", KestoShareToSMS, std::nullopt, "http://s/1?source=kesto_app&share_Type=5"},
        {"http://s/1?", 7, std::nullopt, "http://s/1?source=kesto_app"},
        {"http://s/1?", KestoShareToChat, "AB12", "http://s/1?source=kesto_app&share_Type=0&mId=AB12"},
        {"http://s/1?", KestoShareToChat, "", "http://s/1?source=kesto_app&share_Type=0"},
        {"http://s/1?", KestoShareToChat, "a&b=c", "http://s/1?source=kesto_app&share_Type=0&mId=a%26b%3Dc"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        std::shared_ptr<QKUserVo> user;
        if (row.invite) {
            user = std::make_shared<QKUserVo>();
            user->inviteCode = row.invite;
        }
        // Set for every row, also to null, so that an invite code from an earlier row does not
        // reach the next.
        KestoDataModelSingleton::sharedInstance().setUser(user);
        EXPECT_EQ(KestoShareModel::outUrlString(row.link, row.tag), row.expected);
    }
}
