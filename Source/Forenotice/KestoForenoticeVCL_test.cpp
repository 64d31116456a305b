// The coming-soon list: deals grouped by start minute across pages, the load-more section,
// the tiles' reminder panel and the toggle against a real HTTP server, the bar and the
// exit notification.
#include "Source/Forenotice/KestoForenoticeVCL.h"

#include <gtest/gtest.h>

#include "Source/Forenotice/KestoForenoticeCell.h"
#include "Source/Forenotice/KestoForenoticeItem.h"
#include "Source/Forenotice/KestoForenoticeItemView.h"
#include "Source/Forenotice/KestoForenoticeModel.h"
#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// The server counts requests by path, so the list load and the reminder report are told apart by
// these two names.
constexpr const char* listPath = "/UrlBase/v2/forecast/deals";
constexpr const char* subscribePath = "/MainSiteHost/cn/deal_subscibe";

// A start time relative to the current clock, in the text form the service sends. The format has
// no fraction, so a start lands on a whole second.
std::string at(double seconds)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
}

// A deal with the same prices whatever its id, so in the grouping test two deals differ only by id
// and start time.
std::shared_ptr<KestoDealVo> deal(int id, std::string begin)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    d->beginTime = std::move(begin);
    d->price = 1990;
    d->listPrice = 3980;
    return d;
}

// One page in already parsed form, with the deals as objects under "items". An empty hasNext
// leaves "meta" an empty dictionary, which makes "has_next" absent rather than 0; the model treats
// these two cases differently.
Value reply(std::initializer_list<std::shared_ptr<KestoDealVo>> deals, std::optional<int> hasNext)
{
    auto items = makeArray();
    for (const auto& d : deals)
        items->addObject(Value(d));
    return Value::dictionary({{"items", Value(items)},
        {"meta", hasNext ? Value::dictionary({{"has_next", Value(*hasNext)}}) : Value::dictionary({})}});
}

// Each section's rows as lists of deal ids; the load-more section as {-1}.
// Whether some pixel inside the rectangle (points, at scale 2) has the colour.
bool hasColour(const Image& image, const Rect& rect, unsigned rgb)
{
    // The colour is split into bytes, so 0xED818D becomes ED, 81, 8D with full alpha. The match is
    // exact: a blended or half-transparent pixel does not count.
    const Image::Pixel want {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
        static_cast<std::uint8_t>(rgb), 0xFF};
    // Points become pixels by doubling: a strip from y 64 to 105 scans pixel rows 128 to 209. The
    // rectangle is not clipped here, so it has to lie inside the picture.
    for (int y = static_cast<int>(rect.origin.y * 2); y < static_cast<int>(rect.maxY() * 2); ++y)
        for (int x = static_cast<int>(rect.origin.x * 2); x < static_cast<int>(rect.maxX() * 2); ++x)
            if (image.pixel(x, y) == want) return true;
    return false;
}

// The model's list as plain numbers: sections, then rows, then the deal ids of a row. A row of
// neither known kind comes out as an empty list, so it still breaks a comparison. Each element
// must be a KestoTableRows, as the cast is not checked.
std::vector<std::vector<std::vector<int>>> shape(KestoForenoticeModel& model)
{
    std::vector<std::vector<std::vector<int>>> out;
    for (const auto& element : model.items()) {
        auto& section = out.emplace_back();
        for (const auto& row : std::dynamic_pointer_cast<KestoTableRows>(element)->rows) {
            auto& ids = section.emplace_back();
            if (auto pair = std::dynamic_pointer_cast<KestoForenoticeItem>(row))
                for (const auto& d : pair->items)
                    ids.push_back(d->dealId);
            else if (std::dynamic_pointer_cast<KestoLoadMoreItem>(row))
                ids.push_back(-1);
        }
    }
    return out;
}

using Shape = std::vector<std::vector<std::vector<int>>>;

TEST(KestoForenoticeModel, GroupsByStartMinuteAcrossPages)
{
    VirtualClockScope clock;
    KestoForenoticeModel model;
    model.wrapperItems(reply(
        {deal(1, "2026-01-02 10:00:00"), deal(2, "2026-01-02 12:00:00"), deal(3, "2026-01-02 10:00:30"),
            deal(4, "2026-01-02 10:00:59"), deal(5, "2026-01"), deal(6, "2026-01-02 10:0x:00"), deal(7, "")},
        1));
    // Seconds do not count: 10:00:00, 10:00:30 and 10:00:59 share a section, and its three deals
    // make one full row and one half row. Deals 5, 6 and 7 have a start that is cut short,
    // malformed or empty and are left out. The load-more section comes last because has_next is 1.
    EXPECT_EQ(shape(model), (Shape {{{1, 3}, {4}}, {{2}}, {{-1}}}));
    // The titles run parallel to the sections, so the load-more section needs an entry too, an
    // empty one.
    EXPECT_EQ(model.sections(),
        (std::vector<std::string> {"2026年01月02日 10:00 开抢", "2026年01月02日 12:00 开抢", ""}));

    // A fourth deal of a shown minute re-pairs its rows in place; an earlier minute goes last.
    model.wrapperItems(reply({deal(8, "2026-01-02 10:00:05"), deal(9, "2026-01-02 09:00:00")}, 0));
    // Deal 8 fills the free place beside deal 4. Deal 9 starts before all the others yet follows
    // them, because new sections are appended as they arrive and not sorted by time. The load-more
    // section of the first page is gone, as has_next is now 0.
    EXPECT_EQ(shape(model), (Shape {{{1, 3}, {4, 8}}, {{2}}, {{9}}}));
    EXPECT_EQ(model.sections().back(), "2026年01月02日 09:00 开抢");
    EXPECT_FALSE(model.hasNext());
    // Row numbers run on through the sections instead of starting again in each. The unchecked
    // cast below works only while there is no load-more row, which is why this comes after the
    // page with has_next 0.
    std::vector<int> sortIds;
    for (const auto& element : model.items())
        for (const auto& row : std::dynamic_pointer_cast<KestoTableRows>(element)->rows)
            sortIds.push_back(std::dynamic_pointer_cast<KestoForenoticeItem>(row)->sortId);
    EXPECT_EQ(sortIds, (std::vector<int> {0, 1, 2, 3}));

    // No "has_next" but an items array: the load-more section stays.
    model.wrapperItems(reply({}, std::nullopt));
    EXPECT_TRUE(model.hasNext());
    EXPECT_EQ(shape(model).back(), (std::vector<std::vector<int>> {{-1}}));
    // Without an items array the missing "has_next" means the end, and the load-more section goes.
    // The three sections of deals already shown stay.
    model.wrapperItems(Value::dictionary({{"meta", Value::dictionary({})}}));
    EXPECT_FALSE(model.hasNext());
    EXPECT_EQ(shape(model).size(), 3u);
}

// Runs the real screen in a window against a local server, with time moved by hand through the
// clock. A test sets listBody, calls open(), then works on the screen and its table.
class KestoForenoticeVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The flags are static, so a bar left hidden by one test would still count as hidden in
        // the next.
        KestoForenoticeVCL::resetBarFlags();
        // A tall 320-point screen: every section of the toggle test in view at once.
        platform::screen().width = 320;
        platform::screen().height = 1000;
        // With this switch off the tiles show no panel and ignore taps. The toggle test ends with
        // it off, so it is set anew for every test.
        KestoDataModelSingleton::sharedInstance().setAcceptAlertWhenSaleBeginNotification(true);
        // The handler reads listBody when a request arrives, so a test may fill it at any time
        // before open().
        server.handle(listPath, [this](const LoopbackRequest&) { return LoopbackReply::json(listBody); });
        server.reply(subscribePath, LoopbackReply::json(R"({"status":201})"));
    }
    void TearDown() override
    {
        // Notifications belong to the shared application, so dropping the screen would not take
        // them away.
        Application::sharedApplication().cancelAllLocalNotifications();
        // These are owning references; kept any longer, they would hold the screen alive while the
        // base class tears down its surroundings.
        table.reset();
        screen.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // One deal as the service writes it. The expiry lies two days ahead, so even a deal with a
    // negative startsIn, already on sale, has not expired.
    std::string dealJson(int id, double startsIn)
    {
        return R"({"id":)" + std::to_string(id) + R"(,"short_title":"预告)" + std::to_string(id)
            + R"(","price":1990,"list_price":3980,"begin_time":")" + at(startsIn) + R"(","expire_time":")"
            + at(86400 * 2) + "\"}";
    }
    // Shows the screen and waits for the table's data source, taken here as the sign that the list
    // has arrived. A failed ASSERT leaves only this function, not the test that called it.
    void open()
    {
        screen = KestoForenoticeVCL::make();
        nav = showNavigation<QKUINavigationController>(screen);
        table = screen->tableView();
        ASSERT_TRUE(waitUntil([&] {
            window->layoutIfNeeded();
            return table->dataSource() != nullptr;
        }));
    }
    // The cell of a row, or null when the table gives none.
    std::shared_ptr<KestoForenoticeCell> cell(int row, int section)
    {
        auto c = std::dynamic_pointer_cast<KestoForenoticeCell>(
            table->cellForRowAtIndexPath(IndexPath::make(row, section)));
        if (c) {
            // The display callback is made by hand and followed by a layout, so that the tiles'
            // state and frames can be read straight away.
            table->delegate()->willDisplayCell(*table, *c, IndexPath::make(row, section));
            c->layoutIfNeeded();
        }
        return c;
    }
    // The text of the toast on show, or nothing if there is none. The text is taken before the
    // clock moves, since the toast is gone afterwards. Every call costs 2.5 seconds of test time,
    // which also brings the deals' starts nearer.
    std::optional<std::string> toast()
    {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
        auto text = hud ? hud->labelText() : std::nullopt;
        clock.advance(2.5); // the toast goes
        return text;
    }
    // Only the usage log lines that begin with "clock|", so other logged events do not disturb the
    // counts.
    std::vector<std::string> clockEvents() const
    {
        std::vector<std::string> out;
        for (const auto& line : loggedUsageLines())
            if (line.starts_with("clock|")) out.push_back(line);
        return out;
    }

    std::string listBody;
    std::shared_ptr<KestoForenoticeVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<TableView> table;
};

TEST_F(KestoForenoticeVCLTest, TheReminderToggleAsATable)
{
    // 4 minutes ahead, 10 minutes ahead, started a minute ago: three sections.
    listBody = "{\"objects\":[" + dealJson(41, 240) + "," + dealJson(42, 600) + "," + dealJson(43, -60)
        + "],\"meta\":{\"has_next\":0}}";
    open();
    // The three starts fall in different minutes, so each deal has a section to itself.
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->delegate()->heightForHeaderInSection(*table, 0), 41);
    auto header = table->delegate()->viewForHeaderInSection(*table, 0);
    ASSERT_TRUE(header);
    auto label = std::dynamic_pointer_cast<Label>(header->subviews().at(0));
    EXPECT_EQ(label->textColor(), Color::fromRGB(0xED818D));
    EXPECT_EQ(KestoForenoticeCell::tableView(*table, nullptr), 223);

    auto& store = KestoStartSellSingleton::sharedInstance();
    // The tiles of each deal, wherever its minute put it (found again after a reload).
    std::map<int, std::shared_ptr<KestoForenoticeItemView>> tiles;
    // Each row here holds a single deal, so its second tile is hidden and must be skipped. The map
    // is emptied first, or it would keep tiles from before a reload.
    const auto findTiles = [&] {
        tiles.clear();
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r)
                if (auto c = cell(r, s))
                    for (const auto& t : c->itemViews())
                        if (!t->isHidden()) tiles[t->dealVo->dealId] = t;
    };
    findTiles();
    ASSERT_EQ(tiles.size(), 3u);

    // 4 minutes ahead: no panel, and a tap is refused at once.
    EXPECT_TRUE(tiles[41]->remindBackgroundView()->isHidden());
    // 240 seconds is under the five-minute limit of 300, so the tap is handled but only brings up
    // the refusal; no slide has to be waited for.
    EXPECT_TRUE(touch::tap(tiles[41]));
    EXPECT_EQ(toast(), "此宝贝将要开卖");
    EXPECT_FALSE(store.getStartSellByDealId(41));

    // 10 minutes ahead: the panel slides in (0.5 s) and back to the clock (0.2 s), then
    // the reminder is stored, logged once and subscribed.
    auto tile = tiles[42];
    // P is the picture's right edge within the tile. An unset panel starts at x = P, just beyond
    // the picture.
    const double P = tile->centerImageView()->frame().size.width;
    EXPECT_FALSE(tile->remindBackgroundView()->isHidden());
    EXPECT_EQ(tile->remindBackgroundView()->frame().origin.x, P);
    EXPECT_EQ(tile->remindLabel()->text(), "设置提醒");
    EXPECT_TRUE(touch::tap(tile));
    // The tile takes no touches while it slides, so a second tap cannot start another toggle
    // halfway.
    EXPECT_FALSE(tile->isUserInteractionEnabled());
    clock.advance(0.25); // the whole panel slides in over the picture
    // At 0.25 s, still within the first 0.5 s leg, the frame already reads as the end position of
    // that leg.
    EXPECT_EQ(
        tile->remindBackgroundView()->frame().origin.x, P - tile->remindBackgroundView()->frame().size.width);
    clock.advance(0.3); // then back to the clock
    // At 0.55 s the second leg is running and nothing is stored yet; the reminder is written when
    // the slide ends at 0.5 + 0.2 = 0.7 s.
    EXPECT_FALSE(store.getStartSellByDealId(42));
    clock.advance(0.15);
    // At rest only the clock's width of the panel lies over the picture.
    EXPECT_EQ(
        tile->remindBackgroundView()->frame().origin.x, P - tile->remindImageView()->frame().size.width);
    EXPECT_TRUE(tile->isAlarmAppeared());
    EXPECT_TRUE(tile->isUserInteractionEnabled());
    EXPECT_TRUE(store.getStartSellByDealId(42));
    EXPECT_EQ(toast(), "设置成功，开抢前5分钟提醒你");

    // The list with one reminder set, as a picture: the headers' pink text, the red strip
    // beside the clock of the set tile.
    table->reloadData();
    // The layout has to follow the reload so that the picture shows the rebuilt tiles. The toast
    // is no longer in the way, because reading it moved the clock past its end.
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("coming-soon-one-reminder", picture);
    // The picture is of the whole window, so the header's rectangle is converted from the table to
    // window coordinates before the search.
    const Rect headerRect = table->rectForHeaderInSection(0);
    EXPECT_TRUE(hasColour(*picture, table->convertRectToView(headerRect, nullptr), 0xED818D));
    // A reload may put the deal in another tile, so the earlier pointer is not relied on.
    findTiles();
    tile = tiles[42];
    EXPECT_TRUE(tile->isAlarmAppeared()) << "the reloaded tile reads the store";
    const auto& panel = *tile->remindBackgroundView();
    EXPECT_TRUE(hasColour(*picture, panel.convertRectToView(panel.bounds(), nullptr), 0xE63955));
    EXPECT_EQ(clockEvents().size(), 1u);
    // The report travels over a real connection and arrives some time after the tap. The wait also
    // ensures that there is a last request to read below.
    ASSERT_TRUE(waitUntil([&] { return server.requestCount(subscribePath) == 1; }));
    const auto subscribe = *server.lastRequest();
    // The value may come in the form or in the query; either is accepted, and a missing one
    // becomes an empty string that fails the comparison.
    EXPECT_EQ(subscribe.formValue("deal_id").value_or(subscribe.queryValue("deal_id").value_or("")), "42");
    EXPECT_EQ(subscribe.queryValue("date").value_or(subscribe.formValue("date").value_or("")),
        DateFormatter("yyyyMMdd").stringFromDate(Date::now()));

    // A second tap slides the panel out and cancels; nothing is sent.
    EXPECT_TRUE(touch::tap(tile));
    clock.advance(0.5);
    EXPECT_FALSE(tile->isAlarmAppeared());
    EXPECT_FALSE(store.getStartSellByDealId(42));
    EXPECT_EQ(toast(), "取消提醒成功");
    // An unchanged count proves nothing while a request may still be on its way, so the client has
    // to fall quiet first.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(subscribePath), 1u);
    EXPECT_EQ(clockEvents().size(), 1u);

    // Started: no panel and the tile gives nothing; the screen's toggle says it is on sale.
    EXPECT_TRUE(tiles[43]->remindBackgroundView()->isHidden());
    // The toggle is called directly because this tile does not pass a tap on; the answer comes
    // from the screen's own check of the start time.
    screen->resetRemindState(*tiles[43]);
    EXPECT_EQ(toast(), "此宝贝已经开卖");

    // With the alert switch off no panel shows and taps do nothing.
    KestoDataModelSingleton::sharedInstance().setAcceptAlertWhenSaleBeginNotification(false);
    // The tiles were not reloaded after the switch changed, so it is the tap itself that makes the
    // tile read the switch and hide its panel.
    EXPECT_TRUE(touch::tap(tile));
    EXPECT_TRUE(tile->remindBackgroundView()->isHidden());
    // Longer than the 0.7 s of a full slide, so a reminder set by mistake would be stored by now.
    clock.advance(1);
    EXPECT_FALSE(store.getStartSellByDealId(42));
}

TEST_F(KestoForenoticeVCLTest, TheBarHidesOncePerDirectionAndTheScreenSaysWhenItGoes)
{
    // The start moves on by a minute for every two deals: 1 and 2 start 3600 s ahead, 3 and 4 3660
    // s ahead. Each section thus has one full row, and the list is long enough to scroll.
    listBody = dealpages::page(20, false, [&](int i) { return dealJson(99 + i, 3600 + 60 * ((i - 1) / 2)); });
    open();
    auto bar = screen->qkNavigatorView();
    const Rect barFrame = bar->frame();
    const Rect tableFrame = table->frame();
    // The title across the top, the navigator along the bottom, the list between them.
    const double height = screen->view()->bounds().size.height;
    auto title = screen->titleBar();
    ASSERT_TRUE(title);
    const Rect titleFrame = title->frame();
    EXPECT_EQ(title->navigatorItem()->title(), std::optional<std::string>("精选预告"));
    const double width = screen->view()->bounds().size.width;
    EXPECT_EQ(titleFrame, Rect::make(0, 20, width, 44));
    EXPECT_EQ(barFrame, Rect::make(0, height - 44, width, 44));
    // In a view 1000 points high the title ends at 20 + 44 = 64, the bar starts at 956 and the
    // list takes the 892 points between.
    EXPECT_EQ(tableFrame, Rect::make(0, 64, width, height - 64 - 44));
    // Announces a drag and sets the offset it starts from. The offset set after it then gives the
    // direction: from 0 to 60 is down and hides the bar, from 200 to 150 is up and brings it back.
    auto drag = [&](double y) {
        table->delegate()->scrollViewWillBeginDragging(*table);
        table->setContentOffset({0, y});
    };
    drag(0);
    table->setContentOffset({0, 60});
    // The flag and the list's height change at once, before the clock moves: 892 + 44 = 936
    // points. The bar's own position is checked after the animation's 0.3 s.
    EXPECT_FALSE(KestoForenoticeVCL::tabBarAppeared());
    EXPECT_EQ(table->frame().size.height, tableFrame.size.height + barFrame.size.height);
    table->setContentOffset({0, 200}); // further down: nothing new
    clock.advance(0.3);
    EXPECT_EQ(bar->frame().origin.y, barFrame.origin.y + barFrame.size.height);
    EXPECT_EQ(bar->frame().origin.y, height) << "off the screen";
    EXPECT_EQ(table->frame().maxY(), height) << "the list to the foot, no gap";
    EXPECT_EQ(title->frame(), titleFrame) << "the title stays";
    EXPECT_FALSE(KestoForenoticeVCL::hidAnimation());
    drag(200);
    table->setContentOffset({0, 150});
    clock.advance(0.3);
    EXPECT_TRUE(KestoForenoticeVCL::tabBarAppeared());
    EXPECT_EQ(bar->frame(), barFrame);
    EXPECT_EQ(table->frame(), tableFrame);

    int exits = 0;
    // The block holds a reference to the local counter, so the observer must be removed before the
    // test returns.
    auto token = NotificationCenter::defaultCenter().addObserver(
        nullptr, KestoForenoticeVCLDidExitNotification, nullptr, [&](const Notification&) { ++exits; });
    nav->popToRootViewControllerAnimated(false);
    // The navigation controller, the window and the fixture's own pointers can each keep the
    // screen alive, so all are let go before the exit is counted.
    nav.reset();
    window.reset();
    table.reset();
    screen.reset();
    clock.advance(0.1);
    // Exactly one: leaving by the pop and then being released must not announce the exit twice.
    EXPECT_EQ(exits, 1);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(KestoForenoticeVCLTest, AStartThatComesWithinFiveMinutesDuringTheSlideIsRefused)
{
    // 301 s ahead when the list loads; the slide starts 300.4 s ahead and ends 299.7 s ahead.
    listBody = "{\"objects\":[" + dealJson(51, 301) + "],\"meta\":{\"has_next\":0}}";
    open();
    auto c = cell(0, 0);
    ASSERT_TRUE(c);
    auto tile = c->itemViews().at(0);
    // 301 - 0.6 leaves 300.4 s, just over the limit of 300, so the tap is accepted and the slide
    // begins.
    clock.advance(0.6);
    EXPECT_TRUE(touch::tap(tile));
    EXPECT_FALSE(tile->onSaleSoon());
    // The full slide takes 0.7 s and leaves 299.7 s. The start is checked again at the end of the
    // slide, so the reminder is refused there although the tap was allowed.
    clock.advance(0.7);
    EXPECT_EQ(toast(), "此宝贝将要开卖");
    EXPECT_FALSE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(51));
    // The panel stays at the set position until the next tap or layout recomputes it.
    EXPECT_TRUE(tile->isAlarmAppeared());
    // Reading the toast took another 2.5 s, so the start is now 297.2 s away. The recomputed
    // layout hides the panel and marks the deal as about to go on sale.
    tile->resetRemindTimeLayout();
    EXPECT_TRUE(tile->remindBackgroundView()->isHidden());
    EXPECT_TRUE(tile->onSaleSoon());
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(subscribePath), 0u);
}

} // namespace
