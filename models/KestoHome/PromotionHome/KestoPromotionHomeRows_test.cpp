// The promotion home's head rows as cells: the eight entries with the check-in award, the
// tile rows' geometry and tags, and the data source's cell for each row.
#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionHomeOperationVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeButtons.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryCell.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeCategoryModel.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeDataSource.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationCells.h"
#include "models/KestoHome/PromotionHome/KestoPromotionHomeOperationModel.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/KestoTest.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

// Builds cells directly, with no table or screen around them, and reads their buttons after a
// forced layout. The signed-in user and the score live in a shared singleton, so tests here affect
// each other unless that state is put back.
class KestoPromotionHomeRowsTest : public KestoTest {
protected:
    void TearDown() override
    {
        // Without this, a user set by one test would still be signed in for the next.
        KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        KestoTest::TearDown();
    }
    // The cell is filled from the real category model, so whatever promotion info, user and score
    // a test needs must be stored before this call. The frame is set before the layout because
    // button positions depend on the width.
    std::shared_ptr<KestoPromotionHomeCategoryCell> categoryCell(double width = 375)
    {
        auto cell = makeShared<KestoPromotionHomeCategoryCell>();
        cell->setFrame(Rect::make(0, 0, width, KestoPromotionHomeCategoryCell::rowHeight));
        cell->setObject(KestoPromotionHomeCategoryModel().getCategoryItems().front());
        cell->layoutIfNeeded();
        return cell;
    }
    // Records numbered from 1 and without a picture, enough to check order, tags and identity.
    static std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>> tiles(int n)
    {
        std::vector<std::shared_ptr<KestoPromotionHomePromotionVo>> out;
        for (int i = 0; i < n; ++i) {
            auto tile = std::make_shared<KestoPromotionHomePromotionVo>();
            tile->bannerId = Value(i + 1);
            out.push_back(tile);
        }
        return out;
    }
};

TEST_F(KestoPromotionHomeRowsTest, EightEntriesInTwoRowsOfFourWithEqualGaps)
{
    auto cell = categoryCell(320);
    const auto& buttons = cell->buttons();
    ASSERT_EQ(buttons.size(), 8u);
    const double w = KestoPromotionHomeCategoryCell::buttonWidth;
    // Four buttons leave five equal gaps, counting both edges. If a button is 64 points wide, that
    // is (320 - 256) / 5 = 12.8.
    const double gap = (320 - 4 * w) / 5;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(buttons[i]->isHidden());
        EXPECT_EQ(buttons[i]->tag(), i + 5);
        EXPECT_EQ(buttons[i]->categoryType(), i + 1);
        // Entry i = 5 is in column 1 of the second row: x is one width plus two gaps, y is one
        // button height.
        EXPECT_DOUBLE_EQ(buttons[i]->frame().origin.x, w * (i % 4) + (i % 4 + 1) * gap);
        EXPECT_DOUBLE_EQ(buttons[i]->frame().origin.y, (i / 4) * KestoPromotionHomeCategoryCell::buttonHeight);
    }
    EXPECT_EQ(buttons[2]->titleForState(ControlStateNormal), std::optional<std::string>("每日十件"));
    // The picture and badge are placed by the button's own layout, so it is forced before their
    // frames are read.
    buttons[3]->layoutIfNeeded();
    EXPECT_EQ(buttons[3]->imageView()->frame(), Rect::make(12, 8, 40, 40));
    // The badge is 22 points wide and ends 10 points before the right edge of a 64-point button,
    // which puts x at 32.
    EXPECT_EQ(buttons[3]->customBadge()->frame(), Rect::make(64 - 22 - 10, 5, 22, 22));
    EXPECT_EQ(KestoPromotionHomeCategoryCell::tableView(*TableView::make(Rect()), nullptr), 144);
}

TEST_F(KestoPromotionHomeRowsTest, TheCheckInEntryShowsTodaysAwardOrTomorrowsInItsTitle)
{
    struct Case {
        const char* name;
        bool loggedIn;
        bool checkedIn;
        int today, tomorrow;
        const char* title;
        bool badgeShown;
        const char* badge;
    };
    // A badge needs a signed-in user who has not checked in and an award that fits: 5 shows, 200
    // falls back to the plain title. Once checked in, the title carries tomorrow's award, unless
    // it is 0. The badge text is compared even where the badge is hidden.
    const Case cases[] = {
        {"logged out", false, false, 5, 5, "签到赚积分", false, "+0"},
        {"checked in, tomorrow 5", true, true, 0, 5, "明日+5", false, "+5"},
        {"not checked in, today 5", true, false, 5, 9, "签到", true, "+5"},
        {"not checked in, today 200", true, false, 200, 9, "签到赚积分", false, "+0"},
        {"checked in, tomorrow 0", true, true, 0, 0, "签到赚积分", false, "+0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& model = KestoDataModelSingleton::sharedInstance();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "u9";
        model.setUser(c.loggedIn ? user : nullptr);
        auto record = std::make_shared<KestoScoreVo>();
        record->todayScore = c.today;
        record->tomorrowScore = c.tomorrow;
        // Today's date string is what marks the record as checked in; the other cases leave it
        // unset.
        if (c.checkedIn) record->checkInDateString = KestoWirelessService::getShortDateString();
        model.setUserScoreInfoVo(Value(record));
        // The cell is made last, after the user and score are stored, because its title and badge
        // are read straight away with no notification in between.
        auto cell = categoryCell();
        const auto& entry = cell->buttons()[0];
        EXPECT_EQ(entry->titleForState(ControlStateNormal), std::optional<std::string>(c.title));
        EXPECT_EQ(entry->customBadge()->isHidden(), !c.badgeShown);
        EXPECT_EQ(entry->customBadge()->badgeText(), c.badge);
    }
}

TEST_F(KestoPromotionHomeRowsTest, ALoginAsksForTodaysCheckInOnceADay)
{
    LoopbackServer server;
    ASSERT_TRUE(server.start());
    // Requests for every host now go to the local server, which has to be running first because
    // its address is used here.
    QKHostSettings::sharedInstance().pointAllHostsAt(server.url(""));
    server.reply("/UrlBaseNeedLogin/checkins", LoopbackReply::json(R"({"status":0})"));
    // The cell must be alive when the notification is posted, since it is what answers a login by
    // sending the request. The user is also set before the post.
    auto cell = categoryCell();
    auto user = std::make_shared<QKUserVo>();
    user->userId = "u9";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    // The request arrives some time after the post, so the test waits for it before reading the
    // form.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount("/UrlBaseNeedLogin/checkins") == 1; }));
    EXPECT_EQ(server.requests().back().formValue("checkin"), std::optional<std::string>("0"));
    // The cell gone, a login asks nothing of it.
    cell.reset();
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation, nullptr);
    // Running the pending work gives a late request the chance to show up; the count alone, read
    // at once, could miss it.
    RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount("/UrlBaseNeedLogin/checkins"), 1u);
}

TEST_F(KestoPromotionHomeRowsTest, TileRowsPlaceTheirTilesScaledAndTagThePairs)
{
    struct Case {
        int width, height;
        double scale;
    };
    // The scale is the screen width over 320, giving 1, 1.171875 and 1.29375. Heights in this
    // table only set up the screen.
    const Case screens[] = {{320, 568, 1.0}, {375, 667, 375.0 / 320}, {414, 736, 414.0 / 320}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.width);
        // The screen is changed before any cell is measured, as the scaled lengths follow it and
        // not the table's frame.
        screen().width = s.width;
        screen().height = s.height;
        auto table = TableView::make(Rect::make(0, 0, s.width, s.height));
        auto four = makeShared<KestoPromotionHomeOperation2Cell>();
        const double fourHeight = KestoPromotionHomeOperation2Cell::tableView(*table, nullptr);
        // On the 375-point screen this is 161 * 1.171875, about 188.67.
        EXPECT_DOUBLE_EQ(fourHeight, 161 * s.scale);
        four->setFrame(Rect::make(0, 0, s.width, fourHeight));
        auto row = std::make_shared<KestoPromotionHomeOperation2Item>();
        row->items = tiles(4);
        four->setObject(row);
        four->layoutIfNeeded();
        // The rectangles are written out again here, so a change to the cell's geometry fails this
        // test until both are updated.
        const Rect design[] = {Rect::make(10, 0, 117, 160), Rect::make(133, 0, 177, 77), Rect::make(133, 83, 85, 77),
            Rect::make(225, 83, 85, 77)};
        for (int k = 0; k < 4; ++k) {
            const auto& tile = four->buttons()[k];
            const Rect f = tile->frame();
            EXPECT_DOUBLE_EQ(f.origin.x, design[k].origin.x * s.scale);
            EXPECT_DOUBLE_EQ(f.origin.y, design[k].origin.y * s.scale);
            EXPECT_DOUBLE_EQ(f.size.width, design[k].size.width * s.scale);
            EXPECT_EQ(tile->tag(), k + 1);
            // Compares pointers: the tile holds the row's own record, not an equal copy.
            EXPECT_EQ(tile->promotionVo(), row->items[k]);
        }
        auto pair = makeShared<KestoPromotionHomeOperation1Cell>();
        EXPECT_DOUBLE_EQ(KestoPromotionHomeOperation1Cell::tableView(*table, nullptr), 70 * s.scale);
        auto two = std::make_shared<KestoPromotionHomeOperation1Item>();
        two->items = tiles(2);
        // A sort of 7 is what the second pair row gets, and it differs from the constructor's tags
        // 1 and 2, so the check below proves that the row's sort was applied.
        two->sort = 7;
        pair->setFrame(Rect::make(0, 0, s.width, 70 * s.scale));
        pair->setObject(two);
        pair->layoutIfNeeded();
        EXPECT_EQ(pair->button1()->tag(), 7);
        EXPECT_EQ(pair->button2()->tag(), 8);
        // On the 414-point screen the second tile starts at 163 * 1.29375, about 210.9.
        EXPECT_DOUBLE_EQ(pair->button2()->frame().origin.x, 163 * s.scale);
        EXPECT_EQ(pair->backgroundColor(), Color::fromRGB(0xF0F0F0));
        EXPECT_EQ(pair->button1()->backgroundColor(), Color::white());
    }
}

TEST_F(KestoPromotionHomeRowsTest, EachRowHasItsCell)
{
    // One empty row of each kind the page can hold. Only the row's type matters here, since no
    // cell is built or filled.
    std::vector<std::shared_ptr<Object>> rows = {std::make_shared<KestoBannerItem>(),
        std::make_shared<KestoPromotionHomeCategoryItem>(), std::make_shared<KestoBlankItem>(),
        std::make_shared<KestoPromotionHomeOperation2Item>(), std::make_shared<KestoPromotionHomeOperation1Item>(),
        std::make_shared<KestoDealListItem>(), std::make_shared<KestoLoadMoreItem>()};
    auto source = std::make_shared<KestoPromotionHomeDataSource>(rows);
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    std::string names;
    for (const auto& row : rows)
        names += source->cellClassForObject(*table, row).name + " ";
    // The names are joined in row order, each followed by a space, so the expected text ends with
    // one too.
    EXPECT_EQ(names,
        "KestoBannerCell KestoPromotionHomeCategoryCell KestoBlankCell KestoPromotionHomeOperation2Cell "
        "KestoPromotionHomeOperation1Cell KestoDealListCell KestoLoadMoreCell ");
    EXPECT_EQ(KestoPromotionHomeOperation1Cell::qkIdentifier(), std::optional<std::string>("KestoPromotionHomeOperation1Cell"));
}

} // namespace
