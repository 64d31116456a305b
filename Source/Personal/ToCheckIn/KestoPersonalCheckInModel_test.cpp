// The earn-points rows and the invitation code and texts.
#include "Source/Personal/ToCheckIn/KestoPersonalCheckInModel.h"

#include <gtest/gtest.h>

#include "Source/Personal/ToCheckIn/KestoPersonalCheckInCells.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/Calendar.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// Adds a login helper to the common fixture. The model's static texts and the reward cells read
// the user and the configuration from KestoDataModelSingleton, so the tests set their input there
// and not on the model.
class KestoPersonalCheckInModelTest : public KestoTest {
protected:
    // The id must not be null, since it is made into a string. A test of the logged-out state
    // calls setUser(nullptr) instead.
    void logIn(const char* id)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
};

// The first pass checks the rows the constructor made, the second those after an explicit reload.
// A reload that appended would give eight rows and stop at the size check, before any row is read
// by index.
TEST_F(KestoPersonalCheckInModelTest, FourRowsInOneSectionRebuiltTheSame)
{
    KestoPersonalCheckInModel model;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass) model.loadEarnScoreItems();
        auto& rows = model.earnScoreItemsArray();
        ASSERT_EQ(rows.size(), 4u);
        auto more = std::dynamic_pointer_cast<KestoEarnScoreItemWithSubtitle>(rows[0]);
        ASSERT_TRUE(more);
        EXPECT_EQ(more->itemTitle, "赚更多积分");
        EXPECT_EQ(more->itemSubtitle, "积分说明");
        auto weixin = std::dynamic_pointer_cast<KestoFollowingUsItem>(rows[1]);
        auto zone = std::dynamic_pointer_cast<KestoFollowingUsItem>(rows[2]);
        ASSERT_TRUE(weixin && zone);
        EXPECT_EQ(weixin->itemTitle, "关注微信");
        EXPECT_EQ(weixin->FollowMethod, 0);
        EXPECT_EQ(zone->itemTitle, "关注QQ空间");
        EXPECT_EQ(zone->FollowMethod, 1);
        auto invite = std::dynamic_pointer_cast<KestoPersonalInviteFriendsItem>(rows[3]);
        ASSERT_TRUE(invite);
        EXPECT_EQ(invite->itemTitle, "邀请好友");
        EXPECT_EQ(invite->itemAddScoreString, "+10");
        // The single empty title must survive the reload without being doubled.
        EXPECT_EQ(model.earnScoreSectionArray(), std::vector<std::string>({""}));
    }
}

TEST_F(KestoPersonalCheckInModelTest, TheInvitationCodeIsTheUserAndMonthInBase36)
{
    // 35 is the last value with one digit and 36 the first with two, so the pair checks the carry.
    // 0 and -5 stand for the inputs that give no code.
    const std::pair<std::int64_t, const char*> scale[]
        = {{35, "Z"}, {36, "10"}, {101, "2T"}, {0, ""}, {-5, ""}, {12345603, "7CLXF"}};
    for (const auto& [number, text] : scale)
        EXPECT_EQ(KestoPersonalCheckInModel::convactScale(number, 36), text) << number;

    // Each case sets the user and the clock, because invitationCode() takes the month from
    // Date::now().
    struct Case {
        const char* user;
        double at; // the clock
        const char* code;
    };
    // User 123456 gives 12345603 in March and 12345612 in December. The nine between them move
    // only the last digit, from 'F' (15) to 'O' (24). The one-digit month shows the padding zero,
    // the two-digit month its absence.
    const Case cases[] = {
        {"1", virtualClockDefaultStart, "2T"}, // January: 101
        {"123456", virtualClockDefaultStart + 59 * 86400, "7CLXF"}, // March: 12345603
        {"123456", virtualClockDefaultStart + 340 * 86400, "7CLXO"}, // December: 12345612
        {nullptr, virtualClockDefaultStart, ""},
    };
    for (const auto& c : cases) {
        VirtualClockScope clock(c.at);
        if (c.user)
            logIn(c.user);
        else
            KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        EXPECT_EQ(KestoPersonalCheckInModel::invitationCode(), c.code) << (c.user ? c.user : "logged out");
    }
    // The December number once more, without user or clock: if this holds while the case above
    // fails, the fault lies in how the number is put together.
    EXPECT_EQ(KestoPersonalCheckInModel::convactScale(12345612, 36), "7CLXO");
    // Logged out, the texts hold nothing between the code's label and its full stop.
    EXPECT_EQ(KestoPersonalCheckInModel::sharedMsgForWeiXin().rfind("注册邀请码：。", 0), 0u);
    EXPECT_EQ(KestoPersonalCheckInModel::sharedMsg(true).rfind("注册邀请码：。", 0), 0u);
    const std::string withDownload = KestoPersonalCheckInModel::sharedMsg(false);
    EXPECT_NE(withDownload.find("赶紧来注册吧。," + KestoPersonalCheckInModel::invitationDownloadAddress()),
        std::string::npos);
}

TEST_F(KestoPersonalCheckInModelTest, TheInviteRowShowsAConfiguredReward)
{
    // Has to run before the configuration below is set, since a configured reward replaces the
    // item's text.
    EXPECT_EQ(KestoPersonalInviteFriendsCell::rewardMarkup(std::string("+10")),
        "<font size=14 color='#E63955'>+10</font>");
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    config->configTipBVO->inviteFriendsScoreReward = "20";
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    // The configured 20 wins over the item's "+10" and brings its own plus sign and a smaller
    // unit.
    EXPECT_EQ(KestoPersonalInviteFriendsCell::rewardMarkup(std::string("+10")),
        "<font size=14 color='#E63955'>+20</font><font size=9 color='#E63955'>分</font>");
}

// The points of both reward rows show whole, however long: the label takes its text's size
// and 15 more, its right edge 25 from the row's, centred.
TEST_F(KestoPersonalCheckInModelTest, RewardLabelsTakeTheirTextsWidth)
{
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    for (const char* reward : {"5", "1000", "100000"}) {
        // The loop changes the configuration object already handed to the singleton, and counts on
        // the new cells reading that same object. Both rewards get one value, so the two rows
        // share their expectations.
        config->configTipBVO->inviteFriendsScoreReward = reward;
        config->configTipBVO->weixinScore = reward;
        auto invite = platform::makeShared<KestoPersonalInviteFriendsCell>();
        auto invited = std::make_shared<KestoPersonalInviteFriendsItem>();
        invited->itemTitle = "邀请好友";
        auto follow = platform::makeShared<KestoFollowingUsCell>();
        auto followed = std::make_shared<KestoFollowingUsItem>();
        followed->itemTitle = "关注微信";
        followed->FollowMethod = 0;
        const std::pair<platform::TableViewCell*, platform::RichTextLabel*> rows[]
            = {{invite.get(), invite->addScoreLabel().get()}, {follow.get(), follow->scoreLabel().get()}};
        invite->setObject(invited);
        follow->setObject(followed);
        for (const auto& [cell, label] : rows) {
            cell->setFrame(platform::Rect {0, 0, 375, 46});
            cell->layoutIfNeeded();
            // Measured without bounds, this is the width the whole text needs, so a label cut to a
            // fixed width would fail for "100000".
            const platform::Size text = label->sizeThatFits({platform::kUnbounded, platform::kUnbounded});
            EXPECT_EQ(label->text(), std::optional<std::string>(std::string("+") + reward + "分"));
            // In a row of 375 by 46 the right edge belongs at 350 and the centre at 23, whatever
            // the length of the reward.
            EXPECT_DOUBLE_EQ(label->frame().size.width, text.width + 15) << reward;
            EXPECT_DOUBLE_EQ(label->frame().maxX(), 375 - 25) << reward;
            EXPECT_DOUBLE_EQ(label->frame().midY(), 23) << reward;
        }
    }
}

// The "赚更多积分" row's subtitle label holds the item's subtitle; where the button says the
// same at the same place, only the button shows.
TEST_F(KestoPersonalCheckInModelTest, TheSubtitleRowShowsItsItemsSubtitle)
{
    // The first subtitle equals the button's title and must be hidden; the second differs and must
    // show.
    for (const auto& [subtitle, hidden] : {std::pair {"积分说明", true}, std::pair {"每日更新", false}}) {
        SCOPED_TRACE(subtitle);
        auto cell = platform::makeShared<KestoEarnScoreWithSubtitleCell>();
        auto item = std::make_shared<KestoEarnScoreItemWithSubtitle>();
        item->itemTitle = "赚更多积分";
        item->itemSubtitle = subtitle;
        cell->setObject(item);
        cell->setFrame(platform::Rect {0, 0, 375, 45});
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->titleLabel()->text(), std::optional<std::string>("赚更多积分"));
        // The label gets its text even when hidden, so text and visibility are checked apart.
        EXPECT_EQ(cell->subTitleLabel()->text(), std::optional<std::string>(subtitle));
        EXPECT_EQ(cell->subTitleLabel()->isHidden(), hidden);
        EXPECT_EQ(cell->pointsIntroductionButton()->titleForState(platform::ControlStateNormal),
            std::optional<std::string>("积分说明"));
    }
}

} // namespace
