/*
 * Checks how the tip configuration survives a keyed archive, from both sides. One test inspects
 * the raw archive to see which kind of entry each field becomes; the other unarchives the data and
 * compares field values. Both start from the same fully filled record, so a field lost on the way
 * shows up as a default value.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Gives the checked fields values that differ from false, 0 and empty, including the two switches
// that the archive leaves out. A new archived field needs a value here too, or the round trip
// cannot tell a kept value from a default.
std::shared_ptr<KestoConfigTipBVO> everythingOn()
{
    auto tips = std::make_shared<KestoConfigTipBVO>();
    tips->kestoCloseLoginUrl = "http://login";
    tips->kestoOutProtocol = platform::makeDictionary({{"taobao", true}});
    tips->kestoOutClose = tips->isShowPreviewDealButton = tips->showFirstOrderEntry = true;
    tips->showPreviewDealTime = "10:00";
    tips->weixinScore = "20";
    tips->isShowPhoneRechargeButton = "1";
    tips->firstOrderUrl = "http://first";
    tips->qqScore = "5";
    tips->checkInRules = "rules";
    tips->weixinConcernSwitch = tips->baoguangSwitch = tips->isUserDefineUrl = true;
    tips->inviteFriendsScoreReward = "100";
    tips->pushToShareSwitchIsOnOrOff = true;
    tips->pushToShareUrl = "http://push";
    tips->isClearTaobaoCookie = tips->kestoSwitchTaobaoLogin = tips->isDisplayIMSwitch = true;
    tips->enableDisplayTaobaoSaleCount = tips->displayGiftEntry = true;
    tips->cpaOutNumber = 7;
    return tips;
}

// Finds the record's own entry among the archive's objects by a key that it writes,
// "cpaOutNumber", because its position in the list is not fixed here. The pointer refers to data
// held by the archive, so the archive must stay alive while it is used; nullptr means that no
// entry has the key.
const Value* archivedFields(const Value& archive)
{
    for (const auto& object : *archive["$objects"].array())
        if (object.isDictionary() && object.dictionary()->contains("cpaOutNumber")) return &object;
    return nullptr;
}

TEST(KestoConfigTipBVO, ArchiveKindsPerField)
{
    platform::KeyedArchiver archiver;
    archiver.encodeObject(Value(everythingOn()), "root");
    const Value archive = archiver.archiveValue();
    const Value* fields = archivedFields(archive);
    // Stops the test here, since the checks below dereference the pointer.
    ASSERT_TRUE(fields);
    // Plain booleans are stored inline; boolean numbers and texts are references.
    for (const char* key :
        {"pushToShareSwitchIsOnOrOff", "kestoSwitchTaobaoLogin", "enableDisplayTaobaoSaleCount"})
        EXPECT_TRUE((*fields)[key].isBool()) << key;
    for (const char* key :
        {"kestoOutClose", "isShowPreviewDealButton", "showFirstOrderEntry", "weixinConcernSwitch",
            "baoguangSwitch", "isUserDefineUrl", "isDisplayIMSwitch", "cpaOutNumber", "kestoCloseLoginUrl"})
        EXPECT_FALSE((*fields)[key].isBool()) << key;
    // Both switches are true in the source record, so a missing key cannot be explained by a false
    // value being skipped.
    for (const char* key : {"isClearTaobaoCookie", "displayGiftEntry"})
        EXPECT_FALSE(fields->dictionary()->contains(key)) << key;
}

TEST(KestoConfigTipBVO, RoundTripWithoutTheTwoLocalSwitches)
{
    const auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(everythingOn()));
    ASSERT_TRUE(data);
    const auto back = platform::KeyedUnarchiver::unarchiveObjectWithData(*data).objectAs<KestoConfigTipBVO>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kestoCloseLoginUrl, "http://login");
    ASSERT_TRUE(back->kestoOutProtocol);
    EXPECT_EQ(back->kestoOutProtocol->objectForKey("taobao"), Value(true));
    EXPECT_TRUE(back->kestoOutClose && back->isShowPreviewDealButton && back->showFirstOrderEntry);
    EXPECT_EQ(back->showPreviewDealTime, "10:00");
    EXPECT_EQ(back->weixinScore, "20");
    EXPECT_EQ(back->isShowPhoneRechargeButton, "1");
    EXPECT_EQ(back->firstOrderUrl, "http://first");
    EXPECT_EQ(back->qqScore, "5");
    EXPECT_EQ(back->checkInRules, "rules");
    EXPECT_TRUE(back->weixinConcernSwitch && back->baoguangSwitch && back->isUserDefineUrl);
    EXPECT_EQ(back->inviteFriendsScoreReward, "100");
    EXPECT_TRUE(back->pushToShareSwitchIsOnOrOff);
    EXPECT_EQ(back->pushToShareUrl, "http://push");
    EXPECT_TRUE(
        back->kestoSwitchTaobaoLogin && back->isDisplayIMSwitch && back->enableDisplayTaobaoSaleCount);
    EXPECT_EQ(back->cpaOutNumber, 7);
    // Both went in as true; false here shows that the value did not travel through the archive.
    EXPECT_FALSE(back->isClearTaobaoCookie);
    EXPECT_FALSE(back->displayGiftEntry);

    // The opposite case: a default record must come back with its switch off, its number 0 and no
    // dictionary at all, rather than an empty one.
    auto off = std::make_shared<KestoConfigTipBVO>();
    const auto offData = platform::KeyedArchiver::archivedDataWithRootObject(Value(off));
    const auto offBack
        = platform::KeyedUnarchiver::unarchiveObjectWithData(*offData).objectAs<KestoConfigTipBVO>();
    ASSERT_TRUE(offBack);
    EXPECT_FALSE(offBack->baoguangSwitch);
    EXPECT_FALSE(offBack->kestoOutProtocol);
    EXPECT_EQ(offBack->cpaOutNumber, 0);
}

} // namespace
