/*
 * Drives the reminder screen as a user would, on a navigation stack, with a loopback server and a
 * virtual clock. Reminders go into the shared start-sell store first; open() then pushes the
 * screen, which asks the server for the stored ids, and settle() waits for the model before a test
 * looks at rows, cells or the edit bar. beginOf() feeds both the stored records and the server's
 * answers, so the two agree on when a deal starts. The last case needs no screen and checks the
 * begin-time text under a moved clock.
 */
#include "Source/Personal/Remind/KestoPersonalRemindVCL.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Source/Personal/Remind/KestoPersonalRemindCell.h"
#include "Source/Personal/Remind/KestoPersonalRemindEditBar.h"
#include "Source/Personal/Remind/KestoPersonalRemindModel.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/NoData/KestoNoDataView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using platform::Value;

namespace {

// The clock starts at 2026-01-01 08:00:00 on the device.
std::string beginOf(int id)
{
    // Odd ids start this evening and even ids tomorrow morning, so rows 1 to 4 alternate between
    // the two wordings and a filter on one time keeps the odd ids.
    return id % 2 ? "2026-01-01 20:00:00" : "2026-01-02 09:30:00";
}

std::shared_ptr<KestoDealVo> deal(int id)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    d->shortTitle = "预告" + std::to_string(id);
    d->beginTime = beginOf(id);
    return d;
}

class RemindersTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The service answers the deals of the ids asked for, as records of now.
        server.handle("/UrlBase/v4/deals/ids", [](const LoopbackRequest& request) {
            // A request without ids reads as an empty text; the loop then never runs and the reply
            // carries an empty list.
            std::stringstream ids(request.queryValue("ids").value_or(""));
            std::string objects;
            for (std::string id; std::getline(ids, id, ',');) {
                if (!objects.empty()) objects += ",";
                const int n = std::stoi(id);
                // Id 3 alone is out of stock, which the sold-out checks on the third row depend
                // on.
                objects += "{\"id\":" + id + ",\"title\":\"商品" + id + "\",\"short_title\":\"预告" + id
                    + "\",\"price\":990,\"list_price\":2990,\"oos\":" + (n == 3 ? "1" : "0")
                    + ",\"begin_time\":\"" + beginOf(n) + "\",\"expire_time\":\"2026-02-01 00:00:00\"}";
            }
            return LoopbackReply::json("{\"meta\":{},\"objects\":[" + objects + "]}");
        });
    }
    void TearDown() override
    {
        // Lets go of the fixture's hold on the screens before the base fixture takes down what
        // they run on.
        navigation.reset();
        LoopbackScreenTest::TearDown();
    }
    static void store(int count)
    {
        // Saves from the highest id down: the store lists the newest first, so id 1, saved last,
        // becomes row 0.
        for (int id = count; id >= 1; --id)
            KestoStartSellSingleton::sharedInstance().saveStartSell(deal(id));
    }
    std::shared_ptr<KestoPersonalRemindVCL> open(Value params = Value::dictionary({}))
    {
        auto screen = platform::makeShared<KestoPersonalRemindVCL>();
        screen->setParameters(params);
        // The plain root below the reminder screen gives the back arrow somewhere to go, so a test
        // can tell staying from leaving.
        navigation = KestoNavigationVCL::makeWithRoot(platform::makeShared<QKBaseViewCTL>());
        show(navigation);
        navigation->pushViewController(screen, false);
        clock.advance(0.1);
        settle(*screen);
        return screen;
    }
    void settle(KestoPersonalRemindVCL& screen)
    {
        // Waits for the loading flag rather than for a request, so it also returns for an empty
        // store, which sends none.
        waitUntil([&] { return !screen.remindModel()->loading(); });
        clock.advance(0.1);
    }
    static std::vector<std::shared_ptr<KestoPersonalRemindItem>> rows(const KestoPersonalRemindModel& model)
    {
        // The model's items mix reminders with the load-more row; the cast drops that row, so
        // sizes count reminders alone.
        std::vector<std::shared_ptr<KestoPersonalRemindItem>> found;
        for (const auto& object : model.items())
            if (auto row = std::dynamic_pointer_cast<KestoPersonalRemindItem>(object)) found.push_back(row);
        return found;
    }
    static bool hasLoadMore(const KestoPersonalRemindModel& model)
    {
        for (const auto& object : model.items())
            if (std::dynamic_pointer_cast<KestoLoadMoreItem>(object)) return true;
        return false;
    }

    std::shared_ptr<KestoNavigationVCL> navigation;
};

} // namespace

TEST_F(RemindersTest, PagesOfTwentyFromTheStoreWithTheLoadMoreRowUntilTheLast)
{
    store(25);
    auto screen = open();
    auto& model = *screen->remindModel();
    auto page = rows(model);
    ASSERT_EQ(page.size(), 20u);
    EXPECT_TRUE(hasLoadMore(model));
    EXPECT_EQ(page.front()->dealVo->dealId, 1);
    EXPECT_EQ(page.front()->sortId, 0);
    EXPECT_EQ(page.back()->sortId, 19);
    EXPECT_EQ(page.front()->dealDetailFrom, 9);
    EXPECT_FALSE(screen->editButton()->isHidden());

    // Asks for the second page by hand instead of scrolling. The number has to be set before
    // loadItems(), and sortId runs on across pages, from 19 to 24.
    model.setPageNumber(2);
    screen->loadItems();
    settle(*screen);
    page = rows(model);
    ASSERT_EQ(page.size(), 25u);
    EXPECT_FALSE(hasLoadMore(model));
    EXPECT_EQ(page.back()->sortId, 24);
    EXPECT_TRUE(screen->tableView()->tableFooterView());
    // One request per page, each for the ids of its page.
    EXPECT_EQ(server.requestCount("/UrlBase/v4/deals/ids"), 2u);
    EXPECT_EQ(server.lastRequest()->queryValue("ids"), "21,22,23,24,25");
}

TEST_F(RemindersTest, OneBeginTimeListsAllOfItsRemindersWithoutEditing)
{
    // Of the ids 1 to 45 the odd ones begin at 20:00, which makes (45 + 1) / 2 = 23 rows.
    store(45);
    auto screen = open(Value::dictionary({{"remindTime", Value("2026-01-01 20:00:00")}}));
    auto& model = *screen->remindModel();
    EXPECT_EQ(rows(model).size(), 23u); // every odd id, beyond twenty
    EXPECT_FALSE(hasLoadMore(model));
    EXPECT_TRUE(screen->editButton()->isHidden());
}

TEST_F(RemindersTest, RowsShowTheirStateAndTheEditModeDeletesTickedReminders)
{
    store(4);
    auto screen = open();
    keepRender("reminders.png", platform::renderWindow(*window));
    auto table = screen->tableView();
    const auto cellAt = [&](int row) {
        return std::dynamic_pointer_cast<KestoPersonalRemindCell>(table->cellForRowAtIndexPath({0, row}));
    };
    auto first = cellAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->titleLabel()->text(), "预告1");
    EXPECT_EQ(first->priceLabel()->text(), "¥9.9");
    // It is 08:00 on 1 January, so 20:00 the same day reads 今日 and 09:30 on the 2nd reads 明日.
    EXPECT_EQ(first->soldCountLabel()->text(), "今日20:00开抢");
    EXPECT_EQ(cellAt(1)->soldCountLabel()->text(), "明日09:30开抢");
    EXPECT_EQ(cellAt(2)->maskView2()->titleLabel()->text(), "已抢光");

    // A sold-out row opens nothing.
    EXPECT_TRUE(touch::tapRow(*table, {0, 2}));
    clock.advance(0.5);
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(screen));
    clock.advance(2.5); // a tip that came up meanwhile takes touches until it goes

    // 编辑 on the bar, where it is drawn.
    const auto edit = [&] {
        EXPECT_TRUE(touch::tap(screen->editButton()));
        clock.advance(0.5);
    };
    edit();
    auto bar = screen->editBar();
    ASSERT_TRUE(bar && !bar->isHidden());
    EXPECT_EQ(rows(*screen->remindModel()).front()->leftMargin, 40);
    // Ticking rows: the delete title turns red at the first, "全不选" only with all.
    EXPECT_TRUE(touch::tapRow(*table, {0, 0}));
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), platform::Color::fromRGB(0xE63955));
    EXPECT_EQ(bar->allButton()->currentTitle(), "全选");
    // The checkbox toggles the same tick as a tap on the row: row 0 is unticked again, and with no
    // tick left the title goes back to grey.
    EXPECT_TRUE(touch::tap(cellAt(0)->checkboxButton()));
    EXPECT_EQ(bar->deleteButton()->currentTitleColor(), platform::Color::fromRGB(0x848484));
    EXPECT_TRUE(touch::tap(bar->allButton()));
    EXPECT_EQ(bar->allButton()->currentTitle(), "全不选");

    // The back arrow while editing leaves the edit mode and stays.
    EXPECT_TRUE(touch::tap(*screen->qkNavigatorView(), platform::Point {23, 22}));
    clock.advance(0.5);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(navigation->topViewController(), std::static_pointer_cast<platform::ViewController>(screen));

    // 删除 asks first: 取消 keeps every reminder, 确定 deletes the ticked ones.
    edit();
    // The ticks of the first round must be gone by now: had all four stayed, this tap would untick
    // them and 确定 would delete nothing.
    EXPECT_TRUE(touch::tap(bar->allButton()));
    // A failed ASSERT leaves this lambda but not the test, which goes on to the counts below.
    // Button 0 is 取消 and button 1 is 确定.
    const auto answer = [&](int index) {
        EXPECT_TRUE(touch::tap(bar->deleteButton()));
        clock.advance(0.5);
        auto card = touch::topCard();
        ASSERT_TRUE(card);
        EXPECT_TRUE(touch::tapCardButton(*card, index));
        clock.advance(0.5);
    };
    answer(0);
    EXPECT_EQ(KestoStartSellSingleton::sharedInstance().getStartSellArray()->count(), 4u);
    answer(1);
    EXPECT_EQ(KestoStartSellSingleton::sharedInstance().getStartSellArray()->count(), 0u);
    EXPECT_TRUE(rows(*screen->remindModel()).empty());
    EXPECT_TRUE(bar->isHidden());
    // Deleting the last reminder has to end in the same state as opening with an empty store: no
    // rows, the empty view attached and no edit button.
    ASSERT_TRUE(screen->dataView());
    EXPECT_TRUE(screen->dataView()->superview());
    EXPECT_TRUE(screen->editButton()->isHidden());
}

TEST_F(RemindersTest, AnEmptyStoreShowsTheEmptyStateWithoutARequest)
{
    auto screen = open();
    ASSERT_TRUE(screen->dataView());
    EXPECT_EQ(screen->dataView()->titleLabel()->text(), "还没有开卖提醒的商品哦");
    // The picture is shipped as its @2x file only and is asked for by its plain name.
    const auto picture = screen->dataView()->centerImageView()->defaultImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->scale(), 2);
    EXPECT_TRUE(screen->editButton()->isHidden());
    EXPECT_EQ(server.requestCount("/UrlBase/v4/deals/ids"), 0u);
    keepRender("reminders-empty.png", platform::renderWindow(*window));
}

TEST(RemindCellTest, BeginTimesReadAsTodayTomorrowOrTheirDate)
{
    // Thirty days of 86400 seconds move the start to the last day of January. The next day then
    // lies in another month, and its expected text is the date 02/01 rather than 明日.
    VirtualClockScope clock(virtualClockDefaultStart + 30 * 86400); // 2026-01-31 08:00
    EXPECT_EQ(KestoPersonalRemindCell::beginTimeText("2026-01-31 21:05:00"), "今日21:05开抢");
    EXPECT_EQ(KestoPersonalRemindCell::beginTimeText("2026-02-01 09:00:00"), "02/01 09:00开抢");
    EXPECT_EQ(KestoPersonalRemindCell::beginTimeText("2026-03-02 09:00:00"), "03/02 09:00开抢");
    // Text that is no time gives an empty result, so a caller has to check before using it.
    EXPECT_FALSE(KestoPersonalRemindCell::beginTimeText("soon"));
}
