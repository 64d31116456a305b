// The exchange-order list against a real HTTP server and the wallet stand-in, on the
// virtual clock: paging and its ends, the rows by state, delete and confirm with their
// alerts and the service's refusals, the pay road, a count-down running out while shown,
// the detail's record changes, and the rendered list.
#include "Source/Personal/Order/OrderList/KestoOrderListVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Order/KestoOrderNotifications.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailModel.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"
#include "Source/Personal/Order/OrderList/KestoNormalOrderListCell.h"
#include "Source/Personal/Order/OrderList/KestoOrderListItem.h"
#include "Source/Personal/Order/OrderList/KestoOrderListModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/sdk/PaymentApps.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// One list record; state 1 ends its payment at `cancel` (Shanghai time).
std::string order(int id, int state, const std::string& cancel = "2026-01-01 08:10:00", int curScore = 0,
    int curPrice = 1990, int count = 1)
{
    // The unit price and points are multiplied by count to give the order's totals, so with the
    // default count of 1 a row's unit and total prices read the same. Prices are in hundredths of
    // a yuan: 1990 shows as ¥19.9 and 500 as ¥5.
    const int score = curScore * count, amount = curPrice * count;
    // The ids, numbers and states go out as quoted strings, which is why the tests compare
    // orderState with Value("3") and not with a number. stateDesc is a made-up text such as 状态5,
    // so a heading like 交易成功 can only have been set on the client's side.
    return "{\"orderId\": \"" + std::to_string(id) + "\", \"orderState\": \"" + std::to_string(state)
        + "\", \"stateDesc\": \"状态" + std::to_string(state) + "\", \"cancelTime\": \"" + cancel
        + "\", \"createTime\": \"2026-01-01 07:50:00\", \"count\": \"" + std::to_string(count)
        + "\", \"curPrice\": \"" + std::to_string(curPrice) + "\", \"curScore\": \""
        + std::to_string(curScore) + "\", \"score\": \"" + std::to_string(score) + "\", \"amount\": \""
        + std::to_string(amount) + "\", \"productName\": \"蓝牙耳机 " + std::to_string(id)
        + "\", \"imagesUrl\": \"\"}";
}

// pageCount is taken as given and not worked out from the orders, so a test can send one full page
// and claim three. An empty list with count 0 gives a valid reply whose data is [].
std::string page(const std::vector<std::string>& orders, int pageCount)
{
    std::string json = "{\"ret\": 0, \"pageCount\": " + std::to_string(pageCount) + ", \"data\": [";
    for (std::size_t i = 0; i < orders.size(); ++i)
        json += (i ? "," : "") + orders[i];
    return json + "]}";
}

// Walks the view tree depth first and adds the alerts in the order it meets them, parents before
// children. alert() relies on that order when it takes the last one as the alert in front.
void collectAlerts(View& view, std::vector<std::shared_ptr<EFAlertView>>& found)
{
    for (const auto& child : view.subviews()) {
        if (auto alert = std::dynamic_pointer_cast<EFAlertView>(child)) found.push_back(alert);
        collectAlerts(*child, found);
    }
}

// Adds nothing to KestoForwardController. It gives the fixture an object of its own to install as
// the forward delegate, which the screen uses to open other pages.
class Router : public KestoForwardController { };

// Each test calls open() with a first page, acts by touch, clock or notification, then calls
// settle() before it looks at the result. Answers travel over a real connection while timers run
// on the virtual clock, so both have to be brought to rest before a check means anything.
class OrderListTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The record times carry no zone, so the device is set to the zone they are written in.
        // The remaining pay time then comes out the same whatever zone the test machine uses.
        setDeviceTimeZone("Asia/Shanghai");
        // The classes are registered before open(), which asks the storyboard for the list by its
        // name. The detail screen is registered as well because tapping a row leads there.
        KestoOrderListVCL::registerClass();
        KestoOrderDetailVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        auto user = std::make_shared<QKUserVo>();
        // This id must come back as user_id in the list query, which the paging test checks.
        user->userId = "10001";
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void TearDown() override
    {
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // The first page is held until the screen is up, so its rows are made at a known point
    // of the clock (an answer could otherwise come in during show()'s clock steps).
    void open(const std::string& reply)
    {
        auto gate = std::make_shared<ReplyGate>();
        // The reply is captured by value because the handler stays on the server after open() has
        // returned, while the parameter is only a reference to the caller's string.
        server.handle("/OrderServiceHost/orders/credits/query",
            gate->hold([reply] { return LoopbackReply::json(reply); }));
        screen = std::dynamic_pointer_cast<KestoOrderListVCL>(
            Storyboard::storyboardWithName("KestoOrderList")
                ->instantiateViewControllerWithIdentifier("KestoOrderListVCL"));
        ASSERT_TRUE(screen);
        nav = showNavigation<QKUINavigationController>(screen);
        nav->setNavigationBarHidden(true);
        gate->release();
        settle();
    }
    void settle()
    {
        // The order matters: first the real answers come in, then the virtual clock moves so that
        // timers and animations started by them can run, then the layout shows the outcome. The
        // half second is shorter than the one-second paid recheck, so a single settle() after an
        // answer does not set one off. It does use up half a second of any count-down.
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(0.5);
        window->layoutIfNeeded();
    }
    // The model's items hold the order rows and, while more pages remain, a load-more row at the
    // end. Only the orders are returned, so 21 items on a first page of three give 20 rows. With
    // the extra row last, an index here is also the table's row number.
    std::vector<std::shared_ptr<KestoOrderListItem>> rows() const
    {
        std::vector<std::shared_ptr<KestoOrderListItem>> found;
        for (const auto& row : screen->orderListModel()->items())
            if (auto item = std::dynamic_pointer_cast<KestoOrderListItem>(row)) found.push_back(item);
        return found;
    }
    bool endsWithLoadMore() const
    {
        const auto& items = screen->orderListModel()->items();
        // The empty check must come first, since back() on an empty vector is undefined.
        return !items.empty() && std::dynamic_pointer_cast<KestoLoadMoreItem>(items.back());
    }
    // The finish footer is the counterpart of the load-more row: the paging test expects the row
    // while pages remain and the footer once the last page is in, not both.
    bool hasFooter() const
    {
        return std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(screen->tableView()->tableFooterView())
            != nullptr;
    }
    bool noDataTip() const { return screen->view()->viewWithTag(kKestoPageTipTag) != nullptr; }
    std::shared_ptr<KestoNormalOrderListCell> cell(int row)
    {
        // The pending layout is done first, so that a reload or scroll just made has its cells in
        // place. The result is null when the table gives no cell or the row is not an order, as
        // with the load-more row.
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<KestoNormalOrderListCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }
    std::shared_ptr<EFAlertView> alert()
    {
        std::vector<std::shared_ptr<EFAlertView>> found;
        collectAlerts(*window, found);
        // The last alert in tree order is taken, so a new alert is found even if an earlier one
        // has not yet left the window.
        return found.empty() ? nullptr : found.back();
    }
    // Gives an empty string when there is no HUD, when it is hidden or when it has no text. The
    // HUD is made once and then reused, so finding its tag is not enough and isShowing() decides.
    std::string hudText()
    {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(screen->view()->viewWithTag(kQKLoadingViewTag));
        return hud && hud->isShowing() ? hud->labelText().value_or("") : std::string();
    }
    // A finger pulls the list down from near its top, past the refresh header's threshold.
    void pullToRefresh()
    {
        auto table = screen->tableView();
        // Touch points are in the table's own coordinates, which move with the scrolling. Adding
        // the content offset puts the finger 60 points below the visible top, wherever the list
        // stands.
        const double x = table->bounds().size.width / 2, y = table->contentOffset().y + 60;
        // The drag is given a way to advance the virtual clock, so time passes between its steps
        // as it would under a real finger.
        EXPECT_TRUE(touch::drag(*table, {x, y}, {x, y + 300}, [this](double s) { clock.advance(s); }, 30));
        settle();
    }
    // A finger scrolls the list to its last row, where the next page is asked for.
    void scrollToEnd()
    {
        auto table = screen->tableView();
        // The row count includes the load-more row: with 20 orders and more pages to come, last is
        // 20, the load-more row itself and not the twentieth order.
        const int last = table->numberOfRowsInSection(0) - 1;
        // The scroll is made without animation, so the layout that follows shows the last row at
        // once and settle() can wait for the request this causes.
        table->scrollToRowAtIndexPath(IndexPath {0, last}, TableViewScrollPosition::Bottom, false);
        window->layoutIfNeeded();
        settle();
    }
    // Counts the requests to exactly this path since the server began; query parameters are not
    // part of the path. Tests that ask whether an action reloads the list take the count
    // beforehand and compare, because opening the screen has already asked once.
    std::size_t asked(const std::string& path) const
    {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            if (r.path == path) ++n;
        return n;
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoOrderListVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

} // namespace

TEST_F(OrderListTest, PagesEndWithTheLoadMoreRowOrTheFooterAndAnEmptyListTips)
{
    open(page({}, 0));
    EXPECT_TRUE(noDataTip());
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(screen->orderListModel()->loading());
    EXPECT_FALSE(screen->view()->viewWithTag(kKestoPageLoadingViewTag));
    const auto first = server.lastRequest();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->queryValue("user_id"), std::optional<std::string>("10001"));
    EXPECT_EQ(first->queryValue("order_state"), std::optional<std::string>("0"));
    EXPECT_EQ(first->queryValue("page"), std::optional<std::string>("1"));
    EXPECT_EQ(first->queryValue("per_page"), std::optional<std::string>("20"));

    // Three pages, opened afresh (the empty tip covers the list: no finger pulls it): the
    // next pages come as the finger reaches the end, a pull brings page 1 back.
    const auto orders = [](int at) {
        // Pages 1 and 2 are full with 20 orders and page 3 has 4, so the list grows from 20 to 40
        // to 44. Ids start at 100, 200 and 300, so no order appears on two pages.
        std::vector<std::string> list;
        for (int i = 0; i < (at < 3 ? 20 : 4); ++i)
            list.push_back(order(at * 100 + i, 5));
        return list;
    };
    open(page(orders(1), 3));
    // Up to here the server gave the same page to any query. Now it answers by the page number
    // asked for, so a wrong number would show in the row count.
    server.handle("/OrderServiceHost/orders/credits/query", [orders](const LoopbackRequest& r) {
        return LoopbackReply::json(page(orders(std::stoi(r.queryValue("page").value_or("1"))), 3));
    });
    EXPECT_EQ(rows().size(), 20u);
    EXPECT_TRUE(endsWithLoadMore());
    EXPECT_FALSE(hasFooter());
    for (int expected : {40, 44}) {
        scrollToEnd();
        EXPECT_EQ(rows().size(), static_cast<std::size_t>(expected));
    }
    EXPECT_EQ(server.lastRequest()->queryValue("page"), std::optional<std::string>("3"));
    EXPECT_FALSE(endsWithLoadMore());
    EXPECT_TRUE(hasFooter());
    EXPECT_FALSE(screen->orderListModel()->hasNext());

    // Back to the top, since a pull can only reach the refresh header from there.
    screen->tableView()->setContentOffset({0, 0});
    pullToRefresh();
    EXPECT_EQ(server.lastRequest()->queryValue("page"), std::optional<std::string>("1"));
    // Page 1 replaces the 44 rows and is not added to them, and the load-more row is back because
    // pages 2 and 3 are open again.
    EXPECT_EQ(rows().size(), 20u);
    EXPECT_TRUE(endsWithLoadMore());
}

TEST_F(OrderListTest, RowsShowPricesHeadingsAndTheButtonsOfTheirState)
{
    // One order for each button layout: 1 can be paid, 3 confirmed, 5 and 0 deleted, and 4 offers
    // no button. The second order costs points as well as money, so its prices join both parts.
    open(page({order(1, 1, "2026-01-01 09:02:05", 0, 1990), order(2, 3, "", 100, 500), order(3, 5),
                  order(4, 4), order(5, 0)},
        1));
    struct Row {
        const char* heading;
        const char* unit;
        const char* total;
        bool pay, remove;
        const char* payTitle;
    };
    // The first heading follows from the clock, which starts at 08:00:00. Payment ends at
    // 09:02:05, 3725 seconds later, but part of a second has gone by when the row is read, so 3724
    // whole seconds are left: 1 hour, 2 minutes and 4 seconds.
    const Row expected[] = {
        {"等待买家付款（1小时2分4秒）", "¥19.9", "¥19.9", true, false, "付款"},
        {"状态3", "100积分+¥5", "100积分+¥5", true, false, "确认收货"},
        {"状态5", "¥19.9", "¥19.9", false, true, nullptr},
        {"状态4", "¥19.9", "¥19.9", false, false, nullptr},
        {"状态0", "¥19.9", "¥19.9", false, true, nullptr},
    };
    for (int i = 0; i < 5; ++i) {
        // Five rows of 167 points make 835, so a row may be off the screen. It is scrolled into
        // view before its cell is asked for.
        screen->tableView()->scrollToRowAtIndexPath(IndexPath {0, i}, TableViewScrollPosition::Middle, false);
        auto row = cell(i);
        ASSERT_TRUE(row) << i;
        const Row& e = expected[i];
        EXPECT_EQ(row->orderListItemTitle()->text(), std::optional<std::string>(e.heading)) << i;
        EXPECT_EQ(row->pricePerProductLabel()->text(), std::optional<std::string>(e.unit)) << i;
        EXPECT_EQ(row->totalPriceLabel()->text(), std::optional<std::string>(e.total)) << i;
        EXPECT_EQ(row->goodsNumberLabel()->text(), std::optional<std::string>("×1")) << i;
        EXPECT_EQ(!row->toPayOrContfirmButton()->isHidden(), e.pay) << i;
        EXPECT_EQ(!row->deletingButton()->isHidden(), e.remove) << i;
        if (e.payTitle)
            EXPECT_EQ(row->toPayOrContfirmButton()->titleForState(ControlStateNormal),
                std::optional<std::string>(e.payTitle));
        // The tap handlers receive only the button, so the button must carry the order of the row
        // it now stands in. A cell reused with an old order on its button would delete the wrong
        // one.
        EXPECT_EQ(row->deletingButton()->orderSelectedByButton, rows()[i]) << i;
    }
    EXPECT_EQ(KestoNormalOrderListCell::rowHeight, 167);
}

TEST_F(OrderListTest, DeletingTheOnlyOrderLeavesTheEmptyTipAndCancelDoesNothing)
{
    open(page({order(7, 5)}, 1));
    ASSERT_TRUE(hasFooter());
    auto row = cell(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(touch::tap(row->deletingButton()));
    auto asking = alert();
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->tag(), KestoOrderListVCL::deleteAlertTag);
    EXPECT_EQ(asking->detailLabel()->text(), std::optional<std::string>("确定删除该订单吗?"));
    EXPECT_TRUE(touch::tapButton(*asking, "取消"));
    settle();
    EXPECT_EQ(asked("/OrderServiceHost/orders/credits/delete"), 0u);
    // Cancelling sends nothing but leaves the order selected. The selection is cleared when a
    // delete or confirm request has been answered, also when the service refuses.
    EXPECT_EQ(screen->itemSelectedToPayOrToDelete(), rows()[0]);

    server.reply("/OrderServiceHost/orders/credits/delete", LoopbackReply::json(R"({"ret": 0})"));
    EXPECT_TRUE(touch::tap(row->deletingButton()));
    EXPECT_TRUE(touch::tapButton(*alert(), "确认"));
    // The HUD text is read before settle(), while the request is still on its way; once the answer
    // is in, the HUD is gone.
    EXPECT_EQ(hudText(), "正在删除订单...");
    settle();
    ASSERT_EQ(asked("/OrderServiceHost/orders/credits/delete"), 1u);
    // The last request is still the delete itself, so the row was removed and the empty tip shown
    // without asking for the list again.
    EXPECT_EQ(server.lastRequest()->formValue("order_id"), std::optional<std::string>("7"));
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(hasFooter());
    EXPECT_TRUE(noDataTip());
    EXPECT_EQ(hudText(), "");
    EXPECT_FALSE(screen->itemSelectedToPayOrToDelete());
}

TEST_F(OrderListTest, AConfirmedOrderIsDoneAtOnceAndARefusalChangesNothing)
{
    open(page({order(8, 3), order(9, 5)}, 1));
    // The service refuses both: the rows stay as they were and the message shows.
    server.reply("/OrderServiceHost/orders/credits/confirm",
        LoopbackReply::json(R"({"ret": 1, "msg": "该订单还不能确认收货"})"));
    server.reply(
        "/OrderServiceHost/orders/credits/delete", LoopbackReply::json(R"({"ret": 1, "msg": "不能删除"})"));
    EXPECT_TRUE(touch::tap(cell(0)->toPayOrContfirmButton()));
    auto asking = alert();
    ASSERT_TRUE(asking);
    EXPECT_EQ(asking->tag(), KestoOrderListVCL::confirmAlertTag);
    EXPECT_EQ(asking->detailLabel()->text(), std::optional<std::string>("亲，确认你已收到该商品了吗?"));
    EXPECT_TRUE(touch::tapButton(*asking, "确认"));
    EXPECT_EQ(hudText(), "正在确认收货...");
    settle();
    // A refusal must leave the record as well as the cell untouched, so both are checked: the
    // state is still 3 and the confirm button is still there to try again.
    EXPECT_EQ(rows()[0]->orderBvo->orderState, Value("3"));
    EXPECT_EQ(cell(0)->orderListItemTitle()->text(), std::optional<std::string>("状态3"));
    EXPECT_FALSE(cell(0)->toPayOrContfirmButton()->isHidden());
    EXPECT_EQ(hudText(), "");
    EXPECT_FALSE(screen->itemSelectedToPayOrToDelete());
    EXPECT_EQ(takeTipText(*window), "该订单还不能确认收货");
    EXPECT_TRUE(touch::tap(cell(1)->deletingButton()));
    EXPECT_TRUE(touch::tapButton(*alert(), "确认"));
    settle();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[1]->orderBvo->orderState, Value("5"));
    EXPECT_EQ(hudText(), "");
    EXPECT_EQ(takeTipText(*window), "不能删除");

    server.reply(
        "/OrderServiceHost/orders/credits/confirm", LoopbackReply::json(R"({"ret": 0, "msg": "ok"})"));
    // Counted before the confirmation, to show below that success changes the row in place. The
    // new heading proves it too: from this server, state 5 would read 状态5, not 交易成功.
    const std::size_t lists = asked("/OrderServiceHost/orders/credits/query");
    EXPECT_TRUE(touch::tap(cell(0)->toPayOrContfirmButton()));
    EXPECT_TRUE(touch::tapButton(*alert(), "确认"));
    settle();
    EXPECT_EQ(rows()[0]->orderBvo->orderState, Value("5"));
    EXPECT_EQ(cell(0)->orderListItemTitle()->text(), std::optional<std::string>("交易成功"));
    EXPECT_FALSE(cell(0)->deletingButton()->isHidden());
    EXPECT_TRUE(cell(0)->toPayOrContfirmButton()->isHidden());
    EXPECT_EQ(asked("/OrderServiceHost/orders/credits/query"), lists);
}

TEST_F(OrderListTest, PayingGoesThroughTheWalletAndShowsPageOneAgain)
{
    // Payment for the first order ends half an hour after the clock's start, so its count-down
    // cannot run out here and add a reload of its own to the counts below.
    open(page({order(11, 1, "2026-01-01 08:30:00"), order(12, 1, "")}, 1));
    // Refused pay parameters: the service's message as an error tip.
    server.reply("/OrderServiceHost/orders/credits/pay",
        LoopbackReply::json(R"({"successful": false, "error_code": "9", "error_msg": "订单已关闭"})"));
    EXPECT_TRUE(touch::tap(cell(0)->toPayOrContfirmButton()));
    // The popup is looked for before settle(), since it covers the wait for the pay parameters. It
    // hangs in the window and not in the screen's view.
    EXPECT_TRUE(screen->view()->window()->viewWithTag(kKestoPopupLoadingViewTag));
    settle();
    EXPECT_EQ(takeTipText(*window), "订单已关闭");
    EXPECT_EQ(server.lastRequest()->formValue("order_id"), std::optional<std::string>("11"));

    server.reply("/OrderServiceHost/orders/credits/pay",
        LoopbackReply::json(R"({"successful": true, "payment_info": {"partner": "p", "out_trade_no": "11",
            "subject": "x", "total_fee": "1990", "sign": "s"}})"));
    // The failed payment comes first because it leaves the order unpaid. The second tap reaching
    // the wallet also shows that a failure gives the buttons back their touch.
    for (const bool paid : {false, true}) {
        const std::size_t before = WalletPay::defaultService().requests().size();
        EXPECT_TRUE(touch::tap(cell(0)->toPayOrContfirmButton()));
        settle();
        ASSERT_EQ(WalletPay::defaultService().requests().size(), before + 1) << paid;
        // Taken after the wallet has been called and before it answers, so only a reload caused by
        // the answer is counted.
        const std::size_t lists = asked("/OrderServiceHost/orders/credits/query");
        WalletPay::defaultService().answer(WalletPay::resultFor(
            paid ? PaymentAppSettings::Outcome::Success : PaymentAppSettings::Outcome::Failure));
        settle();
        if (paid) {
            auto done = alert();
            ASSERT_TRUE(done);
            EXPECT_EQ(done->titleLabel()->text(), std::optional<std::string>("付款成功"));
            // Exactly one more query, although page 1 still lists the order as unpaid: the first
            // recheck is due after a second and settle() moves the clock by only half of one.
            EXPECT_EQ(asked("/OrderServiceHost/orders/credits/query"), lists + 1);
            EXPECT_EQ(server.lastRequest()->queryValue("page"), std::optional<std::string>("1"));
        } else {
            EXPECT_EQ(takeTipText(*window), "订单支付失败");
            EXPECT_EQ(asked("/OrderServiceHost/orders/credits/query"), lists);
        }
    }
}

// The wallet answers before its paid notice reaches the service, so the reload after
// 付款成功 may still list the order unpaid: the list asks again until the service lists it
// paid, and gives up when the notice never comes.
TEST_F(OrderListTest, APaidOrderIsShownPaidOnceTheServiceHasItsNotice)
{
    // With 0 unpaid answers the reload already shows the order paid, 1 query in all. With 2, the
    // reload and the first recheck say unpaid and the second recheck says paid, 3 queries. With
    // 100 the list gives up after the reload and five rechecks, 6 queries.
    struct Case {
        int unpaidAnswers; // list answers after the pay that still say unpaid
        bool shownPaid;
    };
    for (const Case c : {Case {0, true}, Case {2, true}, Case {100, false}}) {
        SCOPED_TRACE(c.unpaidAnswers);
        open(page({order(11, 1, "2026-01-01 08:30:00")}, 1));
        server.reply("/OrderServiceHost/orders/credits/pay",
            LoopbackReply::json(R"({"successful": true, "payment_info": {"partner": "p", "out_trade_no": "11",
                "subject": "x", "total_fee": "1990", "sign": "s"}})"));
        // Shared with the handler, which stays on the server beyond this pass of the loop. It
        // starts at zero after open(), so the first page is not counted.
        auto answers = std::make_shared<int>(0);
        server.handle("/OrderServiceHost/orders/credits/query", [answers, c](const LoopbackRequest&) {
            // The old count is compared before it goes up: with 2 unpaid answers, counts 0 and 1
            // give state 1, and count 2 gives state 2.
            const bool paid = (*answers)++ >= c.unpaidAnswers;
            return LoopbackReply::json(page({order(11, paid ? 2 : 1, "2026-01-01 08:30:00")}, 1));
        });
        ASSERT_TRUE(touch::tap(cell(0)->toPayOrContfirmButton()));
        settle();
        WalletPay::defaultService().answer(WalletPay::resultFor(PaymentAppSettings::Outcome::Success));
        settle();
        auto done = alert();
        ASSERT_TRUE(done);
        ASSERT_TRUE(touch::tapButton(*done, "确定"));
        // Ten rounds, twice the number of rechecks. One second lets the next recheck fire, and
        // settle() takes in its answer before the following round, so there is time to spare for a
        // list that kept on asking.
        for (int second = 0; second < 2 * KestoOrderListVCL::paidNoticeRechecks; ++second) {
            clock.advance(1);
            settle();
        }
        const int asked = *answers;
        EXPECT_EQ(asked, c.shownPaid ? c.unpaidAnswers + 1 : 1 + KestoOrderListVCL::paidNoticeRechecks);
        const std::string heading = cell(0)->orderListItemTitle()->text().value_or("");
        // Only the start of the heading is compared, as the remaining time after it changes with
        // the clock.
        EXPECT_EQ(heading.starts_with("等待买家付款"), !c.shownPaid) << heading;
        EXPECT_EQ(cell(0)->toPayOrContfirmButton()->isHidden(), c.shownPaid);
        // Nothing more is asked once the list is settled.
        clock.advance(5);
        settle();
        EXPECT_EQ(*answers, asked);
        screen.reset();
        nav.reset();
    }
}

TEST_F(OrderListTest, ARowWhosePayTimeRunsOutOffersDeleteAndTheListReloads)
{
    // Ends 3 s after the clock's start: the row counts down, shows nothing new once the time
    // is up, and gives up one tick later.
    open(page({order(21, 1, "2026-01-01 08:00:03")}, 1));
    // The same cell is kept through the clock steps below, so what changes on it is the row's own
    // doing and not the reload's.
    auto row = cell(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->orderListItemTitle()->text(), std::optional<std::string>("等待买家付款（0分2秒）"));
    // The reload's answer is held until the row's last tick has been looked at: an answer
    // arriving within the clock's steps would replace the row first.
    auto gate = std::make_shared<ReplyGate>();
    const std::string reloaded = page({order(21, 7)}, 1);
    server.handle("/OrderServiceHost/orders/credits/query", gate->hold([reloaded] { return LoopbackReply::json(reloaded); }));
    const std::size_t lists = asked("/OrderServiceHost/orders/credits/query");
    clock.advance(2);
    // The count-down is at its end but the list has not been asked yet; that comes only with the
    // later tick, within the next two seconds.
    EXPECT_EQ(asked("/OrderServiceHost/orders/credits/query"), lists);
    clock.advance(2);
    // The row changes by itself, before any answer: a new heading, no pay button, and delete in
    // its place. The held reply would have brought 状态7 instead.
    EXPECT_EQ(row->orderListItemTitle()->text(), std::optional<std::string>("等待用户付款"));
    EXPECT_TRUE(row->toPayOrContfirmButton()->isHidden());
    EXPECT_FALSE(row->deletingButton()->isHidden());
    EXPECT_TRUE(screen->tableHeaderIsRefreshing());
    gate->release();
    settle();
    EXPECT_EQ(asked("/OrderServiceHost/orders/credits/query"), lists + 1);
    EXPECT_FALSE(screen->tableHeaderIsRefreshing());
    EXPECT_EQ(cell(0)->orderListItemTitle()->text(), std::optional<std::string>("状态7"));
}

TEST_F(OrderListTest, TheDetailsRecordChangesItsRowWithoutARequest)
{
    // Both orders begin in state 3, so a change that reached the wrong row or both rows would be
    // seen.
    open(page({order(31, 3), order(32, 3)}, 1));
    // Requests to all paths are counted here, so a query for the detail would show up as well as
    // one for the list.
    const std::size_t lists = server.requestCount();
    const auto post = [](const Value& info) {
        NotificationCenter::defaultCenter().postNotificationName(
            KestoOrderDetailOrderBvoDidChangeNotification, nullptr, info);
    };
    auto changed = std::make_shared<KestoOrderBVO>();
    changed->orderId = Value("32");
    changed->orderState = Value("5");
    changed->stateDesc = Value("交易成功");
    // Three notices that must change nothing: one without any info, one whose orderBvo is a plain
    // value and not a record, and one whose record has a new state but no order id to match a row
    // by.
    post(Value());
    post(Value::dictionary({{"orderBvo", Value("32")}}));
    auto anonymous = std::make_shared<KestoOrderBVO>();
    anonymous->orderState = Value("7");
    post(Value::dictionary({{"orderBvo", Value(std::static_pointer_cast<Object>(anonymous))}}));
    EXPECT_EQ(rows()[0]->orderBvo->orderState, Value("3"));
    EXPECT_EQ(rows()[1]->orderBvo->orderState, Value("3"));
    // The posted record is a different object from the one the row holds, so the row is found by
    // its order id, 32.
    post(Value::dictionary({{"orderBvo", Value(std::static_pointer_cast<Object>(changed))}}));
    window->layoutIfNeeded();
    EXPECT_EQ(cell(1)->orderListItemTitle()->text(), std::optional<std::string>("交易成功"));
    EXPECT_FALSE(cell(1)->deletingButton()->isHidden());
    EXPECT_EQ(cell(0)->orderListItemTitle()->text(), std::optional<std::string>("状态3"));
    EXPECT_EQ(server.requestCount(), lists);
}

TEST_F(OrderListTest, RendersRowsOfThreeStates)
{
    open(page({order(41, 1, "2026-01-01 08:20:00"), order(42, 3, "", 300, 4990), order(43, 5)}, 1));
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("order_list", *image);
    auto row = cell(0);
    ASSERT_TRUE(row);
    // Cell background grey 245, panel border grey 223, pay button #E63955.
    const Rect cellFrame = row->convertRectToView(row->bounds(), window.get());
    // The window is rendered at two pixels to the point, so points are doubled and cut to whole
    // pixels. For a cell at the window's left edge, x = 10.25 gives 20.5 and so column 20, which
    // lies on the panel's thin border.
    const auto at
        = [&](double x, double y) { return image->pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
    EXPECT_EQ(at(cellFrame.minX() + 4, cellFrame.minY() + 4), (Image::Pixel {245, 245, 245, 255}));
    EXPECT_EQ(at(cellFrame.minX() + 10.25, cellFrame.minY() + 60), (Image::Pixel {223, 223, 223, 255}));
    auto pay = row->toPayOrContfirmButton();
    const Rect payFrame = pay->convertRectToView(pay->bounds(), window.get());
    EXPECT_EQ(at(payFrame.minX() + 3, payFrame.minY() + 3), (Image::Pixel {0xE6, 0x39, 0x55, 255}));
}

TEST_F(OrderListTest, ARowOpensItsDetailWithTheSharedRecord)
{
    open(page({order(51, 3)}, 1));
    // The detail's reply is set before the tap, because opening the detail sends its request.
    server.reply("/OrderServiceHost/orders/credits/detail",
        LoopbackReply::json(R"({"ret": 0, "data": {"orderId": "51", "orderState": "3"}})"));
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath {0, 0}));
    clock.advance(1);
    settle();
    auto detail = std::dynamic_pointer_cast<KestoOrderDetailVCL>(nav->topViewController());
    ASSERT_TRUE(detail);
    // The tapped row's id went out with the detail request, and the state sent as the string "3"
    // is read back as the number 3.
    EXPECT_EQ(server.lastRequest()->queryValue("order_id"), std::optional<std::string>("51"));
    EXPECT_EQ(detail->detailModel()->orderStatus(), 3);
}
