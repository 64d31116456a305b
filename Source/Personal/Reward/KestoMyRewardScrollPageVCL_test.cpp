// My rewards against a real HTTP server on the virtual clock: the four tabs and their
// requests, the empty tips, the cache of a tab's rows and place, the rows' badges, the
// oversold alert and the detail page with its order lines and show-order button.
#include "Source/Personal/Reward/KestoMyRewardScrollPageVCL.h"

#include <gtest/gtest.h>

#include <array>

#include "Source/Personal/Reward/KestoMyRewardCells.h"
#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "Source/Personal/Reward/KestoPresentViewCTL.h"
#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoAuctionOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Looks the tip up by its tag under the page's view. A page without a tip gives nullopt, which a
// test can tell apart from a tip with empty text.
std::optional<std::string> tipText(QKBaseViewCTL& page, bool detail)
{
    auto tip = std::dynamic_pointer_cast<KestoScreenTipView>(page.view()->viewWithTag(kKestoPageTipTag));
    if (!tip) return std::nullopt;
    return detail ? tip->subtitleLabel()->text() : tip->titleLabel()->text();
}

// One order as the server sends it. The null sku_attr, the time after the date and the space and
// line break in the address are there for the rows and the detail to deal with. order(70, 0) gives
// number K70, the title 保温杯70, 300 points and shipped_status 0.
std::string order(int id, int shipped, bool oversold = false, int score = 300)
{
    return "{\"id\": " + std::to_string(id) + ", \"no\": \"K" + std::to_string(id)
        + "\", \"score\": " + std::to_string(score) + ", \"shipped_status\": " + std::to_string(shipped)
        + ", \"oversold\": " + (oversold ? "true" : "false")
        + ", \"created_at\": \"2026-12-14 10:20:00\", \"sku_attr\": null, \"deal\": {\"title\": \"保温杯"
        + std::to_string(id)
        + "\", \"price\": 1990, \"list_price\": 2990}, \"addr\": {\"consignee_name\": \"小折\", \"info\": "
          "\"北京市 海淀区\\n学院路\"}}";
}

// A whole reply with ids counting up from first. The shipped status runs 0, 1, 2, 3 and starts
// over, so the first four rows show four different statuses; the badge test relies on row n having
// status n there.
std::string orders(int count, int first = 1)
{
    std::string json = "{\"status\": 1, \"count\": " + std::to_string(count) + ", \"orders\": [";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + order(first + i, i % 4, false);
    return json + "]}";
}

// Stands in for the app's page router and records the parameters of each call, so a test can count
// the pages asked for and read what they were given without opening them.
class Router : public KestoForwardController {
public:
    std::vector<Value> details;
    std::vector<Value> posts;
    void openMyPresentDetailPage(const Value& params) override { details.push_back(params); }
    void openPublishPostsPage(const Value& params) override { posts.push_back(params); }
};

// Serves the tabs from three addresses. The first two tabs share the welfare address and so get
// the same twelve orders; the raffle is empty; the auction has one plain and one oversold order.
class MyRewardTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // open() instantiates the page by its storyboard name, which works only after this
        // registration.
        KestoMyRewardScrollPageVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        server.reply("/UrlBaseNeedLogin/profile/orders/welfare", LoopbackReply::json(orders(12)));
        server.reply(
            "/UrlBaseNeedLogin/profile/orders/raffle", LoopbackReply::json(R"({"status": 1, "orders": []})"));
        // Here count is text, in the welfare reply it is a number and in the raffle reply it is
        // absent; the rows have to come out in each case. Order 70 has 0 points and status 0;
        // order 71 has 900 points, status 2 and is oversold.
        server.reply("/UrlBaseNeedLogin/profile/orders/auction",
            LoopbackReply::json("{\"status\": 1, \"count\": \"2\", \"orders\": [" + order(70, 0, false, 0)
                + "," + order(71, 2, true, 900) + "]}"));
    }
    void TearDown() override
    {
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Shows the page and waits until its first tab has loaded, then moves the virtual clock on a
    // second. A failed ASSERT in here leaves only this helper, not the test that called it, so the
    // tests check what they got from shown() before using it.
    void open()
    {
        screen = std::dynamic_pointer_cast<KestoMyRewardScrollPageVCL>(
            Storyboard::storyboardWithName("KestoMyReward")
                ->instantiateViewControllerWithIdentifier("KestoMyRewardScrollPageVCL"));
        ASSERT_TRUE(screen);
        nav = showNavigation<QKUINavigationController>(screen);
        nav->setNavigationBarHidden(true);
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
    }
    // Switches the tab and waits for its request, if it makes one. The layout at the end gives the
    // rows their frames before a test looks at cells or taps them.
    void toTab(int index)
    {
        screen->toPage(index);
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
        window->layoutIfNeeded();
    }
    // The pager can hold more than one visible page, and pages are reused between tabs, so the
    // list is recognised by its current index and not by identity. Null when no visible list
    // belongs to the selected tab.
    std::shared_ptr<KestoMyRewardSubListVCL> shown() const
    {
        for (const auto& page : screen->visiblePages())
            if (auto list = std::dynamic_pointer_cast<KestoMyRewardSubListVCL>(page);
                list && list->index() == screen->selectedPage())
                return list;
        return nullptr;
    }
    // The requests for one path in the order the server keeps them, counted from the start of the
    // test. A count that stays the same after a tab switch therefore means that no new request
    // went out.
    std::vector<LoopbackRequest> to(const std::string& path) const
    {
        std::vector<LoopbackRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoMyRewardScrollPageVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

// Checks the link from tab to request and from tab to empty tip. The tips are tried on a separate
// page, because the server here fills three of the four tabs.
TEST_F(MyRewardTest, FourTabsTheirRequestsAndEmptyTips)
{
    open();
    ASSERT_EQ(screen->items().size(), 4u);
    std::vector<std::string> titles;
    for (const auto& item : screen->items())
        titles.push_back(std::dynamic_pointer_cast<KestoMyRewardScrollPageTopBarItem>(item)->text);
    EXPECT_EQ(titles, (std::vector<std::string> {"0元兑", "现金购", "抽奖", "拍卖"}));
    EXPECT_EQ(screen->view()->backgroundColor(), Color::fromRGB(0xF0F0F0));
    toTab(1);
    toTab(2);
    toTab(3);
    const auto welfare = to("/UrlBaseNeedLogin/profile/orders/welfare");
    // One request from the tab shown on opening and one from tab 1. Kind 0 is sent as cash_order 3
    // and kind 3 as cash_order 2, so the first pair of numbers is not a mix-up.
    ASSERT_EQ(welfare.size(), 2u);
    EXPECT_EQ(welfare[0].queryValue("cash_order"), "3");
    EXPECT_EQ(welfare[1].queryValue("cash_order"), "2");
    for (const auto& r : welfare) {
        // The limit is five page sizes, so 100 stands for a page size of 20; page 1 starts at
        // offset 20 * (1 - 1) = 0.
        EXPECT_EQ(r.queryValue("limit"), "100");
        EXPECT_EQ(r.queryValue("offset"), "0");
    }
    EXPECT_EQ(to("/UrlBaseNeedLogin/profile/orders/raffle").size(), 1u);
    EXPECT_EQ(to("/UrlBaseNeedLogin/profile/orders/auction").size(), 1u);

    // The empty raffle tab's tip, as every tab gives it.
    struct Tip {
        int index;
        const char* title;
        const char* detail;
    };
    // This page belongs to no pager and gets no tab item, so it sends no request. Asking for its
    // view loads the table that reloadsTableData works on.
    auto page = KestoMyRewardSubListVCL::make();
    page->view();
    for (const Tip& t : {Tip {0, "还没有兑换记录哦~", "特卖商城购物返积分，会员等级越高越翻倍"},
             Tip {1, "还没有兑换记录哦~", "小小积分，享受商品超低折扣"},
             Tip {2, "还没有抽奖记录哦~", "小积分抽大奖，赶紧去试试手气吧"},
             Tip {3, "还没有竞拍记录哦~", "亮出你的积分，来一场积分与积分的较量吧"}}) {
        page->setIndex(t.index);
        // A fresh model has no rows, which leads reloadsTableData to the tip; the index set just
        // before chooses which one.
        page->setModel(std::make_shared<KestoMyRewardModel>());
        page->reloadsTableData();
        EXPECT_EQ(tipText(*page, false), std::optional<std::string>(t.title)) << t.index;
        EXPECT_EQ(tipText(*page, true), std::optional<std::string>(t.detail)) << t.index;
    }
}

// Follows a tab's model through the cache: stored on the first showing, given its scroll place
// when the page is released for reuse, and read back when the tab returns.
TEST_F(MyRewardTest, ATabComesBackFromTheCacheWhereItWas)
{
    open();
    auto first = shown();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->rewardModel()->items().size(), 12u);
    // Twelve rows of 86 points make 1032 points of content, so there is room to scroll down by
    // 300.
    first->tableView()->setContentOffset(Point {0, 300}, false);
    toTab(3);
    toTab(0);
    auto again = shown();
    ASSERT_TRUE(again);
    // The cached model has rows, so setObject restores them and skips loadItems; the only request
    // is still the one made on opening.
    EXPECT_EQ(to("/UrlBaseNeedLogin/profile/orders/welfare").size(), 1u) << "no new request";
    EXPECT_EQ(again->rewardModel()->items().size(), 12u);
    EXPECT_DOUBLE_EQ(again->tableView()->contentOffset().y, 300);
    EXPECT_TRUE(KestoDataModelSingleton::sharedInstance()
                    .myRewardDealsCacheDict()
                    ->objectForKey("key0元兑")
                    .objectAs<KestoMyRewardModel>());

    // Leaving the page empties the cache; opening it again asks afresh.
    nav.reset();
    // The cache is emptied by the page's destructor, so its owners have to let go first: the
    // navigation controller, this fixture and the window's root. The two list pages are dropped
    // along with them.
    screen.reset();
    first.reset();
    again.reset();
    window->setRootViewController(nullptr);
    clock.advance(1);
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().myRewardDealsCacheDict()->count(), 0u);
    open();
    // One request from before the page was closed and one from after, since the new page found an
    // empty cache.
    EXPECT_EQ(to("/UrlBaseNeedLogin/profile/orders/welfare").size(), 2u);
}

// Uses the auction tab for the texts, the oversold alert and orderType 3, then the first tab for
// the four shipping badges and orderType 1.
TEST_F(MyRewardTest, RowsBadgesTheOversoldAlertAndTheDetail)
{
    open();
    toTab(3);
    auto page = shown();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->rewardModel()->items().size(), 2u);
    auto first = std::dynamic_pointer_cast<KestoMyAuctionListCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
    auto second = std::dynamic_pointer_cast<KestoMyAuctionListCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
    ASSERT_TRUE(first && second);
    // A score of 0 leaves the number out and keeps the unit alone; 900 gives both.
    EXPECT_EQ(first->goodsScorePrice()->text(), std::optional<std::string>("分"));
    EXPECT_EQ(second->goodsScorePrice()->text(), std::optional<std::string>("900分"));
    // The time of day is cut off but the space before it stays, so the expected text ends in a
    // space.
    EXPECT_EQ(first->goodsGetDate()->text(), std::optional<std::string>("2026-12-14 "));
    const auto bundle = [](const char* name) {
        return QKURLCache::sharedCache()->imageForURL(std::string("bundle://") + name);
    };
    EXPECT_EQ(first->statusImageView()->image(), bundle("weifahuo@2x.png"));
    // Order 71 has shipped_status 2 as well, yet shows the oversold picture: oversold takes
    // precedence over the shipping status.
    EXPECT_EQ(second->statusImageView()->image(), bundle("chaomai@2x.png"));
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    keepRender("my-rewards-auction-375x667", picture);
    // At 2 pixels to the point the sample lies 5 points from the left edge and 100 above the
    // bottom, well clear of the two rows, which take 172 points. It has to show the page's grey.
    const auto p = picture->pixel(10, int(picture->height() - 200));
    EXPECT_EQ((std::array<int, 3> {p.r, p.g, p.b}), (std::array<int, 3> {0xF0, 0xF0, 0xF0}))
        << "below the rows";

    // The oversold order shows the alert only.
    EXPECT_TRUE(touch::tapRow(*page->tableView(), IndexPath {0, 1}));
    ASSERT_TRUE(page->tipsView());
    clock.advance(0.5); // the card has faded in
    // Button 0 is the alert's only one. The tap goes through EFAlertViewClickedButtonAtIndex,
    // which closes the alert and empties tipsView.
    EXPECT_TRUE(touch::tapCardButton(*page->tipsView(), 0));
    clock.advance(0.5);
    EXPECT_FALSE(page->tipsView());
    EXPECT_TRUE(router->details.empty());
    EXPECT_TRUE(touch::tapRow(*page->tableView(), IndexPath {0, 0}));
    // Exactly one entry after both rows were tapped: the oversold row sent nothing to the router.
    ASSERT_EQ(router->details.size(), 1u);
    EXPECT_EQ(router->details[0]["orderType"].intValue(), 3);
    // The row hands on the auction order itself, still with its own type, and not a plain reward
    // order.
    EXPECT_TRUE(router->details[0]["orderVo"].objectAs<KestoAuctionOrderVo>());

    toTab(0);
    page = shown();
    std::vector<std::shared_ptr<Image>> badges;
    // Rows 0 to 3 carry status 0 to 3 from orders(), and the picture's name ends in that same
    // number.
    for (int row = 0; row < 4; ++row) {
        auto cell = std::dynamic_pointer_cast<KestoMyGiftListCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->statusImageView()->image(),
            bundle(("personal_present" + std::to_string(row) + "@2x.png").c_str()));
        // sku_attr is null in the reply, so the label shows its caption with nothing behind it.
        EXPECT_EQ(cell->goodsAttribute()->text(), std::optional<std::string>("商品属性："));
    }
    EXPECT_TRUE(touch::tapRow(*page->tableView(), IndexPath {0, 0}));
    ASSERT_EQ(router->details.size(), 2u);
    EXPECT_EQ(router->details[1]["orderType"].intValue(), 1);
}

// linesFor is static and builds the texts from an order alone, so no page, window or server is
// needed here.
TEST(PresentDetailLines, OrderLinesAndTheirRules)
{
    KestoRewardOrderVo order;
    order.no = "K1";
    order.price = "1990";
    order.score = 300;
    order.info = "北京市 海淀区\n学院路 10号";
    struct Courier {
        std::optional<std::string> name, number;
        const char* line;
    };
    // The courier line needs both a name and a number. If either is absent or the number is empty,
    // the line says that there is no shipping information, and never shows half of the pair.
    for (const Courier& c : {Courier {"顺达快递", "SD1", "物流单号：顺达快递 SD1"},
             Courier {"顺达快递", "", "物流单号：暂无物流信息"},
             Courier {std::nullopt, "SD1", "物流单号：暂无物流信息"},
             Courier {"顺达快递", std::nullopt, "物流单号：暂无物流信息"}}) {
        order.courier_name = c.name;
        order.courier_no = c.number;
        EXPECT_EQ(KestoPresentDetailCell::linesFor(order, 1).courier, c.line);
    }
    const auto lines = KestoPresentDetailCell::linesFor(order, 1);
    EXPECT_EQ(lines.number, "订  单  号：K1");
    EXPECT_EQ(lines.date, "成交日期： ") << "an absent field reads empty, never (null)";
    EXPECT_EQ(lines.receiver, "收  货  人：");
    EXPECT_EQ(lines.type, "订单类型：奖品兑换");
    // Type 3 is what an auction row passes on and type 1 what the other rows pass; the order
    // itself is the same in both calls.
    EXPECT_EQ(KestoPresentDetailCell::linesFor(order, 3).type, "订单类型：积分兑换");
    // Spaces and the line break are removed, inside the text as well as between its parts.
    EXPECT_EQ(lines.address, "北京市海淀区学院路10号");
    // The price is text in hundredths: "1990" reads as 19.9, without a trailing zero. Only the two
    // amounts are looked for, so the wording around them is free to change.
    EXPECT_NE(lines.score.find("价值￥19.9"), std::string::npos) << lines.score;
    EXPECT_NE(lines.score.find("300分"), std::string::npos) << lines.score;
}

// Opens the detail page directly, without the list or a server reply, so each test sets just the
// order fields it needs.
class PresentDetailTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoPresentViewCTL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void TearDown() override
    {
        page.reset();
        LoopbackScreenTest::TearDown();
    }
    void open(std::shared_ptr<KestoRewardOrderVo> order, int type)
    {
        page = KestoPresentViewCTL::make();
        // The same two keys that didSelectRowAtIndexPath in the list page sends to the router; a
        // renamed key has to change in both places.
        page->setParameters(Value::dictionary(
            {{"orderVo", Value(std::static_pointer_cast<Object>(order))}, {"orderType", Value(type)}}));
        showNavigation<QKUINavigationController>(page)->setNavigationBarHidden(true);
        clock.advance(1);
        window->layoutIfNeeded();
    }
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoPresentViewCTL> page;
};

// First tries the rule for the show-order button on five orders, then opens a filled order and
// checks what the button sends and how the row is laid out.
TEST_F(PresentDetailTest, TheShowOrderButtonAndTheRow)
{
    // The strip sizes checked further down depend on the screen, so it is fixed before a page is
    // opened.
    screen().width = 375;
    screen().height = 667;
    struct Case {
        int shipped;
        bool showed;
        bool button;
    };
    // The button appears for shipped_status 1 and 3 as long as the order has not been shown yet.
    // Status 0 and 2 have none, and the last case shows that showed_status takes it away from
    // status 1.
    for (const Case& c : {Case {1, false, true}, Case {3, false, true}, Case {2, false, false},
             Case {0, false, false}, Case {1, true, false}}) {
        auto order = std::make_shared<KestoRewardOrderVo>();
        order->shipped_status = c.shipped;
        order->showed_status = c.showed;
        open(order, 1);
        EXPECT_EQ(page->rightButton() != nullptr, c.button) << c.shipped << c.showed;
    }
    auto order = std::make_shared<KestoRewardOrderVo>();
    order->orderId = 42;
    order->shipped_status = 1;
    order->title = "帆布双肩包 大容量 通勤旅行都合适";
    order->create_url = "http://t/new";
    order->info = "上海市 徐汇区 漕溪北路 88号";
    order->courier_name = "中通速运";
    order->courier_no = "ZT7";
    order->sku_attr = "颜色:白色";
    order->score = 500;
    order->price = "12900";
    open(order, 3);
    ASSERT_TRUE(page->rightButton());
    page->gotopublishPosts();
    ASSERT_EQ(router->posts.size(), 1u);
    // "no" carries orderId as text. The order's own no field is left unset here, so a mix-up of
    // the two would show.
    EXPECT_EQ(router->posts[0]["no"].stringValue(), "42");
    EXPECT_EQ(router->posts[0]["create_url"].stringValue(), "http://t/new");
    EXPECT_EQ(router->posts[0]["dealName"].stringValue(), "帆布双肩包 大容量 通勤旅行都合适");

    auto cell = std::dynamic_pointer_cast<KestoPresentDetailCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(cell);
    const double title = sizeWithFont(*order->title, Font::systemFont(14), Size {300, kUnbounded}).height;
    // The row's height is measured from the address as the order holds it, spaces included,
    // although the label shows it without them. The title is measured at 300 points wide, the
    // address at 320, and 540 points are added for the rest of the row.
    const double address = sizeWithFont(*order->info, Font::systemFont(14), Size {320, kUnbounded}).height;
    EXPECT_DOUBLE_EQ(cell->bounds().size.height, title + address + 540);
    EXPECT_EQ(cell->orderType()->text(), std::optional<std::string>("订单类型：积分兑换"));
    EXPECT_EQ(cell->orderAddress()->text(), "上海市徐汇区漕溪北路88号");
    // The strip's size on the 375-point screen the test opened the page on.
    ASSERT_EQ(screenBounds().size, (Size {375, 667}));
    // Each figure grows with the screen: 328.125 is 280 * 375 / 320, and the two heights follow
    // the same ratio from 167 and 163. The content is lower than the frame, so the strip has
    // nothing to scroll vertically.
    EXPECT_DOUBLE_EQ(cell->tsv()->frame().size.width, 328.125);
    EXPECT_DOUBLE_EQ(cell->tsv()->frame().size.height, 195.703125);
    EXPECT_DOUBLE_EQ(cell->tsv()->contentSize().height, 191.015625);
    keepRender("mall-order-detail-375x667", renderWindow(*window, 2));

    // The page's bar carries the title; the table runs from the bar's foot to the bottom,
    // so the goods heading is not under the bar and no strip is left below.
    auto bar = page->qkNavigatorView();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->navigatorItem());
    auto heading = std::dynamic_pointer_cast<Label>(bar->navigatorItem()->titleView());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), std::optional<std::string>("我的礼品-详情"));
    EXPECT_TRUE(heading->window());
    // The table and the bar are compared in window coordinates, because their own frames are
    // relative to their parents.
    const Rect table = page->tableView()->convertRectToView(page->tableView()->bounds(), window.get());
    const Rect barFrame = bar->convertRectToView(bar->bounds(), window.get());
    EXPECT_EQ(table.origin.y, barFrame.maxY());
    EXPECT_EQ(table.maxY(), window->bounds().size.height);
    // The points line: 50 points high, its text from its top, clear of the order heading.
    auto score = cell->scoreLabel();
    EXPECT_EQ(score->frame().size.height, 50);
    EXPECT_TRUE(score->drawsFromTop());
    const Rect text = score->textRectForBounds(score->bounds(), 0);
    // The check allows the text to reach at most 10 points into the heading's frame.
    EXPECT_LE(score->frame().origin.y + text.maxY(), cell->orderAlert()->frame().origin.y + 10);
}

// The tiled picture the view is given first gives way to the status strip's red from
// system 7 on and to a clear view before it. The title and the address are text views
// that take no touches.
TEST_F(PresentDetailTest, TheBackgroundAndTheTextViews)
{
    auto order = std::make_shared<KestoRewardOrderVo>();
    order->title = "保温杯";
    order->info = "北京市 海淀区";
    struct Case {
        const char* system;
        Color background;
    };
    // Puts the system version back when the test ends, also when an ASSERT leaves it early;
    // otherwise later tests in the process would run under a changed version. The old value is
    // read when restore is created, before the loop sets its own.
    struct Restore {
        std::string system = platform::device().systemVersion;
        ~Restore() { platform::device().systemVersion = system; }
    } restore;
    for (const Case& c : {Case {"6.1", Color::clear()}, Case {"8.1", Color::fromRGB(0xE63955)}}) {
        SCOPED_TRACE(c.system);
        // Set before open(), since the page chooses its background while it loads.
        platform::device().systemVersion = c.system;
        open(order, 1);
        EXPECT_EQ(page->view()->backgroundColor(), std::optional(c.background));
        auto cell = std::dynamic_pointer_cast<KestoPresentDetailCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath {0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->goodsDescrible()->text(), "保温杯");
        EXPECT_EQ(cell->goodsDescrible()->font(), Font::boldSystemFont(14));
        EXPECT_EQ(cell->orderAddress()->text(), "北京市海淀区");
        for (const auto& text : {cell->goodsDescrible(), cell->orderAddress()})
            EXPECT_FALSE(text->isUserInteractionEnabled());
        EXPECT_EQ(cell->orderAddress()->backgroundColor(), std::optional(Color::clear()));
    }
}

// Parameters without an order must neither crash the page nor give it rows: it has no data source
// and offers no show-order button.
TEST_F(PresentDetailTest, WithoutAnOrderTheTableStaysEmpty)
{
    page = KestoPresentViewCTL::make();
    page->setParameters(Value::dictionary({}));
    showNavigation<QKUINavigationController>(page);
    clock.advance(1);
    EXPECT_FALSE(page->dataSource());
    EXPECT_FALSE(page->rightButton());
}

} // namespace
