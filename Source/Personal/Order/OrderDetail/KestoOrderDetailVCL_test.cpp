// The order detail against a real HTTP server on the virtual clock: opened with a record or
// an order number, the rows and buttons by state, the three confirmations and what their
// replies do, the goods row's points-mall page, the pay time running out, and the render.
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Order/KestoOrderNotifications.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailCells.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailItems.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailModel.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailTotalPriceView.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// One order in the given state. The default cancel time is ten minutes after the virtual clock's
// start, and money is in hundredths of a yuan, so 990 reads as 9.9 and 600 as 6.
std::string orderReply(int state, const std::string& cancel = "2026-01-01 08:10:00")
{
    return R"({"ret": 0, "data": {"orderId": "501", "orderState": ")" + std::to_string(state)
        + R"(", "stateDesc": "服务说明", "cancelTime": ")" + cancel
        + R"(", "createTime": "2026-01-01 07:40:00",
        "amount": "990", "score": "100", "count": "1", "curPrice": "990", "curScore": "100",
        "productName": "保温饭盒", "imagesUrl": "", "receiverName": "王小明", "receiverMobile": "139",
        "receiverAddress": "上海市徐汇区", "postage": "600", "sellerQq": "800012345", "productId": "3005",
        "skuDesc": [{"name": "颜色", "value": "红"}, {"name": "尺码", "value": "L"}]}})";
}

// Takes the app's page requests and notes them instead of opening pages, so a test can count
// logins and look at the parameters of product pages.
class Router : public KestoForwardController {
public:
    std::vector<Value> rewards;
    int logins = 0;
    void openScoreRewardDetailPage(const Value& params) override { rewards.push_back(params); }
    void openLoginPage(const Value&) override { ++logins; }
};

// An empty page beneath the detail screen: without it a pop would have nothing to go back to, and
// the closing after a change could not be seen.
class Root : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

class OrderDetailTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The cancel times are texts without a zone, so the countdown's length depends on the
        // device's zone; fixing it keeps the expected minutes the same on any machine.
        setDeviceTimeZone("Asia/Shanghai");
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        logIn();
        // The two notifications are gathered apart: records takes the order sent after a load or a
        // closing, changes takes the replies to confirm, cancel and delete.
        NotificationCenter::defaultCenter().addObserver(observer,
            KestoOrderDetailOrderBvoDidChangeNotification, nullptr,
            [this](const Notification& note) { records.push_back(note.userInfo); });
        NotificationCenter::defaultCenter().addObserver(observer, KestoOrderDetailStatusDidChangeNotification,
            nullptr, [this](const Notification& note) { changes.push_back(note.userInfo); });
    }
    void TearDown() override
    {
        // The blocks capture the fixture, so they are removed before the screen and the base go
        // down.
        NotificationCenter::defaultCenter().removeObserver(observer.get());
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    static void logIn()
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void open(const Value& params, const std::string& reply)
    {
        // The reply has to be in place before the push, since loading the view sends the request.
        // The parameters too go in before the view exists, because the first load needs the model
        // they build.
        server.reply("/OrderServiceHost/orders/credits/detail", LoopbackReply::json(reply));
        screen = KestoOrderDetailVCL::make();
        screen->setParameters(params);
        nav = showNavigation<QKUINavigationController>(makeShared<Root>());
        nav->setNavigationBarHidden(true);
        nav->pushViewController(screen, false);
        clock.advance(0.1);
        settle();
    }
    void settle()
    {
        // The HTTP traffic is real while time is virtual: first wait for the client to go quiet,
        // then move the clock a little and lay out, so the new rows have cells.
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(0.1);
        window->layoutIfNeeded();
    }
    static Value byNumber() { return Value::dictionary({{"orderNO", Value("501")}}); }
    // Items and rows match one to one in the single section, so an item's index is its row. The
    // first match counts, and -1 says the state has no such row.
    template <typename Item> int rowOf() const
    {
        const auto& items = screen->detailModel()->items();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (std::dynamic_pointer_cast<Item>(items[i])) return static_cast<int>(i);
        return -1;
    }
    template <typename Cell> std::shared_ptr<Cell> cellAt(int row)
    {
        // Layout comes first because cells are made by it. The result is null when there is no
        // cell at that row or it is of another class, so callers that may meet this have to test
        // it.
        window->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath {0, row}));
    }
    std::shared_ptr<KestoOrderDetailOrderStatusCell> status()
    {
        return cellAt<KestoOrderDetailOrderStatusCell>(rowOf<KestoOrderDetailOrderStatusItem>());
    }
    std::shared_ptr<KestoOrderDetailDealContentCell> goods()
    {
        return cellAt<KestoOrderDetailDealContentCell>(rowOf<KestoOrderDetailDealContentItem>());
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoOrderDetailVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
    // Only the object's identity matters, as the key under which the blocks are added and removed;
    // the number is not read.
    std::shared_ptr<int> observer = std::make_shared<int>(0);
    std::vector<Value> records, changes;
};

} // namespace

TEST_F(OrderDetailTest, ARecordCountsDownAtOnceAnOrderNumberAfterItsFirstLoad)
{
    auto order = KestoOrderBVO::wrapperOrderDetail(jsonDecode(orderReply(1))["data"]);
    screen = KestoOrderDetailVCL::make();
    screen->setParameters(Value::dictionary({{"orderBvo", Value(std::static_pointer_cast<Object>(order))}}));
    // No view has been loaded yet, which shows that setParameters alone starts the clock when a
    // record comes with it.
    EXPECT_TRUE(screen->countdownRunning());
    // From 08:00:00 to the cancel time 08:10:00 are 600 seconds, and the text is there before the
    // clock has moved.
    EXPECT_EQ(screen->displayTime(), std::optional<std::string>("等待买家付款（10分0秒）"));
    screen.reset();

    open(byNumber(), orderReply(1));
    ASSERT_TRUE(server.lastRequest());
    // The screen knew only "orderNO", so this value shows that the number stands in for the
    // missing record's id.
    EXPECT_EQ(server.lastRequest()->queryValue("order_id"), std::optional<std::string>("501"));
    EXPECT_EQ(server.lastRequest()->queryValue("user_id"), std::optional<std::string>("10001"));
    EXPECT_TRUE(screen->countdownRunning());
    // The cancel time was not among the parameters; it can only have come with the reply.
    EXPECT_EQ(screen->startTime(), std::optional<std::string>("2026-01-01 08:10:00"));
    clock.advance(1);
    EXPECT_EQ(status()->statusLabel()->text(), screen->displayTime());
    // Only the minutes are compared, since opening and settling have moved the clock by fractions
    // of a second as well.
    EXPECT_NE(screen->displayTime()->find("等待买家付款（9分"), std::string::npos);
    ASSERT_EQ(records.size(), 1u);
    // This compares pointers: the notification carries the model's own record, not a copy.
    EXPECT_EQ(records[0]["orderBvo"].objectAs<KestoOrderBVO>(), screen->detailModel()->orderBvo());
    screen->viewWillDisappear(false);
    EXPECT_FALSE(screen->countdownRunning());
}

TEST_F(OrderDetailTest, RowsAndButtonsFollowTheState)
{
    // The flags name what must be visible: cancel is the goods row's button, remove the status
    // row's, and courier stands for the whole logistics row.
    struct Case {
        int state;
        const char* heading;
        const char* navy; // nullptr: hidden
        bool cancel, remove, courier;
    };
    // State 4 takes its heading from the reply's stateDesc, while the others show fixed texts
    // although the same stateDesc is in their replies.
    for (const Case& c : {Case {2, "等待卖家发货", nullptr, false, false, false},
             Case {3, "已发货", "确认收货", false, false, true},
             Case {5, "交易成功", nullptr, false, true, true},
             Case {7, "交易关闭", nullptr, false, true, false},
             Case {4, "服务说明", nullptr, false, false, false},
             Case {1, "等待买家付款", "付款", true, false, false}}) {
        // Cancel time past: no count-down, so state 1 reads as it stands.
        open(byNumber(), c.state == 1 ? orderReply(1, "2025-01-01 08:00:00") : orderReply(c.state));
        EXPECT_EQ(status()->statusLabel()->text(), std::optional<std::string>(c.heading)) << c.state;
        EXPECT_EQ(!status()->clearButton()->isHidden(), c.remove) << c.state;
        EXPECT_EQ(!goods()->cancelButton()->isHidden(), c.cancel) << c.state;
        EXPECT_EQ(!screen->navyButton()->isHidden(), c.navy != nullptr) << c.state;
        if (c.navy)
            EXPECT_EQ(
                screen->navyButton()->titleForState(ControlStateNormal), std::optional<std::string>(c.navy));
        EXPECT_EQ(rowOf<KestoOrderDetailLogisticsItem>() >= 0, c.courier) << c.state;
        EXPECT_FALSE(screen->totalPriceView()->isHidden());
        // The cases share one fixture, so each screen is taken down before open builds the next.
        nav->popToRootViewControllerAnimated(false);
        screen.reset();
    }
}

TEST_F(OrderDetailTest, TheRowsOfAnOrder)
{
    open(byNumber(), orderReply(3));
    // Held by reference and used again after the second load, which works because the model
    // refills the same list instead of replacing it.
    auto& items = screen->detailModel()->items();
    ASSERT_EQ(items.size(), 10u);
    auto goodsItem = std::dynamic_pointer_cast<KestoOrderDetailDealContentItem>(
        items[rowOf<KestoOrderDetailDealContentItem>()]);
    // Each pair is written as name, colon, value and a space, so the text ends in a space too.
    EXPECT_EQ(goodsItem->styleInfo, "颜色:红 尺码:L ");
    EXPECT_EQ(goodsItem->price, "9.9");
    auto courier = std::dynamic_pointer_cast<KestoOrderDetailLogisticsItem>(
        items[rowOf<KestoOrderDetailLogisticsItem>()]);
    // The reply names no courier, yet the row is there, with empty texts, because the state alone
    // calls for it.
    EXPECT_EQ(courier->deliverCompany, "");
    EXPECT_EQ(courier->trackingNumber, "");
    auto last = std::dynamic_pointer_cast<KestoOrderDetailEmptyItem>(items.back());
    ASSERT_TRUE(last);
    // The closing gap is 80 points high, more than the 32 points of the total bar lying over the
    // table's end.
    EXPECT_EQ(last->emptyCellHeight, 80.0f);
    EXPECT_FALSE(last->needBottomLine);
    // 100 points and 990 hundredths; the total bar below shows the same because one piece was
    // ordered and the reply gives the same figures.
    EXPECT_EQ(goods()->priceHtmlLabel()->text(), std::optional<std::string>("100积分+￥9.9"));
    EXPECT_EQ(goods()->styleInfo()->text(), std::optional<std::string>("颜色:红 尺码:L "));
    EXPECT_EQ(
        screen->totalPriceView()->priceContentLabel()->text(), std::optional<std::string>("100积分+￥9.9"));
    auto info = cellAt<KestoOrderDetailDealInfoCell>(rowOf<KestoOrderDetailDealInfoItem>());
    ASSERT_TRUE(info);
    // Postage of 600 hundredths has no points part, so only the money is shown.
    EXPECT_EQ(info->freightHtmlLabel()->text(), std::optional<std::string>("￥6"));
    EXPECT_EQ(info->dealCountContentLabel()->text(), std::optional<std::string>("x 1"));

    // A reply without a record: rows of nothing, no courier row, the price "0".
    server.reply(
        "/OrderServiceHost/orders/credits/detail", LoopbackReply::json(R"({"ret": 0, "data": [1]})"));
    // The same screen loads again, so what follows also proves that the earlier record is dropped
    // and not kept behind the new rows.
    screen->loadItems();
    settle();
    EXPECT_FALSE(screen->detailModel()->orderBvo());
    EXPECT_EQ(screen->detailModel()->orderStatus(), 0);
    EXPECT_EQ(rowOf<KestoOrderDetailLogisticsItem>(), -1);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoOrderDetailDealContentItem>(
                  items[rowOf<KestoOrderDetailDealContentItem>()])
                  ->price,
        "0");
}

TEST_F(OrderDetailTest, ConfirmationsSendTheirRequestsAndRefusalsChangeNothing)
{
    struct Case {
        int state;
        const char* path;
        const char* question;
    };
    for (const Case& c :
        {Case {3, "/OrderServiceHost/orders/credits/confirm", "亲，确认你已收到该商品了吗？"},
            Case {5, "/OrderServiceHost/orders/credits/delete", "确定删除该订单吗？"},
            Case {
                1, "/OrderServiceHost/orders/credits/cancel", "取消订单后将不能继续支付，确定要取消吗？"}}) {
        // The cancel time is a year past, so no countdown runs and the unpaid case cannot close
        // itself while the cards are being answered.
        open(byNumber(), orderReply(c.state, "2025-01-01 08:00:00"));
        // Touches the control that fits the state and returns the card it opened. A new card is
        // made each time, so the steps below ask again before each answer.
        const auto ask = [&] {
            // The bar's action, the status row's 删除 and the goods row's 取消订单.
            if (c.state == 3) EXPECT_TRUE(touch::tap(screen->navyButton()));
            if (c.state == 5) EXPECT_TRUE(touch::tap(status() ? status()->clearButton() : nullptr));
            if (c.state == 1) EXPECT_TRUE(touch::tap(goods() ? goods()->cancelButton() : nullptr));
            return c.state == 3 ? screen->confirmAlertView()
                : c.state == 5  ? screen->deleteAlertView()
                                : screen->cancelAlertView();
        };
        auto alert = ask();
        ASSERT_TRUE(alert) << c.path;
        EXPECT_EQ(alert->detailLabel()->text(), std::optional<std::string>(c.question));
        // Counts by path, because the server's list also holds the detail requests.
        const auto sent = [&] {
            std::size_t n = 0;
            for (const auto& r : server.requests())
                if (r.path == c.path) ++n;
            return n;
        };
        // 确定 is button 0, 取消 button 1, touched where the card draws them.
        const auto answer = [&](const std::shared_ptr<EFAlertView>& card, int index) {
            ASSERT_TRUE(card);
            clock.advance(0.5); // the card has faded in
            EXPECT_TRUE(touch::tapCardButton(*card, index));
        };
        answer(alert, 1);
        settle();
        EXPECT_EQ(sent(), 0u) << c.path;
        // Refused: nothing posted, the screen stays, the list base shows the error.
        server.reply(c.path, LoopbackReply::json(R"({"ret": 1, "msg": "不可操作"})"));
        // Exactly one request goes out now, after none for 取消, and its order number is the one the
        // loaded record holds.
        answer(ask(), 0);
        settle();
        EXPECT_EQ(sent(), 1u) << c.path;
        EXPECT_EQ(server.lastRequest()->formValue("order_id"), std::optional<std::string>("501"));
        EXPECT_TRUE(changes.empty()) << c.path;
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_EQ(takeTipText(*window), "不可操作") << c.path;
        // Nobody logged in: the login page, no request.
        KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        answer(ask(), 0);
        settle();
        // Still one: the answer given without a user led to the login page and was not sent.
        EXPECT_EQ(sent(), 1u);
        EXPECT_EQ(router->logins, 1);
        // Router and fixture outlive the case, so the count starts from zero for the next one.
        router->logins = 0;
        logIn();
        server.reply(c.path, LoopbackReply::json(R"({"ret": 0, "msg": "操作成功"})"));
        answer(ask(), 0);
        settle();
        // The pop is animated; a second on the virtual clock lets it finish before the top page is
        // looked at.
        clock.advance(1);
        ASSERT_EQ(changes.size(), 1u) << c.path;
        // The service's reply itself is the notification's content, so the list can read its
        // message.
        EXPECT_EQ(changes[0]["msg"], Value("操作成功"));
        EXPECT_NE(nav->topViewController(), screen);
        changes.clear();
        screen.reset();
    }
}

TEST_F(OrderDetailTest, TheGoodsRowOpensThePointsMallProduct)
{
    open(byNumber(), orderReply(2));
    const int row = rowOf<KestoOrderDetailDealContentItem>();
    // The row above the goods is touched first, to show that other rows open nothing.
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath {0, row - 1}));
    EXPECT_TRUE(router->rewards.empty());
    // A row past the list, which no finger can reach, is ignored by the handler itself.
    screen->didSelectRowAtIndexPath(*screen->tableView(), IndexPath {0, 99});
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath {0, row}));
    ASSERT_EQ(router->rewards.size(), 1u);
    auto deal = router->rewards[0]["dealVo"].objectAs<KestoPointDetailExchangeDealVo>();
    ASSERT_TRUE(deal);
    // The product id of the record, not the order number 501, names the page to open.
    EXPECT_EQ(deal->zId, std::optional<std::string>("3005"));
    EXPECT_EQ(deal->dealType, 1);
    EXPECT_EQ(router->rewards[0]["fromOrderDetail"], Value(""));
}

TEST_F(OrderDetailTest, WhenThePayTimeRunsOutTheOrderCloses)
{
    // Only three seconds remain. Opening uses about 0.2 of them, so the countdown is still seen
    // running before it ends.
    open(byNumber(), orderReply(1, "2026-01-01 08:00:03"));
    ASSERT_TRUE(screen->countdownRunning());
    // The first load has posted once already; clearing leaves only what the closing itself posts.
    records.clear();
    clock.advance(5);
    EXPECT_FALSE(screen->countdownRunning());
    // The server would still answer with state 1, so the 7 shows that the screen closed the order
    // by itself, without another load.
    EXPECT_EQ(screen->detailModel()->orderStatus(), 7);
    EXPECT_EQ(status()->statusLabel()->text(), std::optional<std::string>("交易关闭"));
    EXPECT_FALSE(status()->clearButton()->isHidden());
    EXPECT_TRUE(goods()->cancelButton()->isHidden());
    EXPECT_TRUE(screen->navyButton()->isHidden());
    // One post and no more: the ticks before the end do not announce the record.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["orderBvo"].objectAs<KestoOrderBVO>()->orderState, Value("7"));
}

TEST_F(OrderDetailTest, RendersAnUnpaidOrder)
{
    open(byNumber(), orderReply(1));
    // Lets the countdown tick, so the picture has the remaining time in the heading.
    clock.advance(1);
    window->layoutIfNeeded();
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("order_detail", *image);
    // Takes a point in a view's own coordinates to the window and then doubles it, because the
    // window is drawn at scale 2: (4, 4) in the window is pixel (8, 8).
    const auto at = [&](const View& view, double x, double y) {
        const Point p = view.convertPointToView(Point {x, y}, window.get());
        return image->pixel(static_cast<int>(p.x * 2), static_cast<int>(p.y * 2));
    };
    // Measured from the bottom: 44 for the navigation bar, 32 for the total bar and 20 more land
    // on the page's plain background.
    const Size size = screen->view()->bounds().size;
    EXPECT_EQ(at(*screen->view(), size.width / 2, size.height - 44 - 32 - 20),
        (Image::Pixel {0xF9, 0xF9, 0xF9, 255}));
    EXPECT_EQ(at(*screen->totalPriceView(), 300, 16), (Image::Pixel {0xF0, 0xF0, 0xF0, 255}));
    // A point near the corner stays clear of the title in the middle, so the colour read is the
    // button's own.
    EXPECT_EQ(at(*screen->navyButton(), 4, 4), (Image::Pixel {0xE6, 0x39, 0x55, 255}));
}
