// The create-order screen against a real HTTP server and the wallet stand-in, on the virtual
// clock: the purchase limit, the count, the totals line, submit without a receiver, a refused
// order and both ends of a payment.
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderVCL.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRightArrowButton.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoAddressScreens.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoPaymentCreateOrderCells.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Keeps the parameters it was opened with, so a test can read what the checkout passed on, such as
// the "url" of the order pages.
class Screen : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
    void setParameters(const Value& params) override { given = params; }
    Value given;
};
// Holds the callback instead of showing addresses; a test plays the person's choice by calling
// handBack, with nullptr for closing the list without one.
class AddressList : public Screen, public KestoAddressListCallBackTaker {
public:
    using Screen::Screen;
    void setAddressListCallBack(AddressListCallBack back) override { handBack = std::move(back); }
    AddressListCallBack handBack;
};
// Holds the save callback, which a test calls to act as if an address had just been stored.
class AddressEditor : public Screen, public KestoAddressDetailCallBackTaker {
public:
    using Screen::Screen;
    void setAddAddressallBack(AddAddressCallBack back) override { saved = std::move(back); }
    AddAddressCallBack saved;
};

// Adds nothing of its own, so the forwards under test run the base class's code.
class Router : public KestoForwardController { };

// One default receiver in province 330000, the same id that product() puts into noFree; the totals
// expected for this receiver include postage.
const char* kAddress
    = R"({"ret": 0, "data": [{"id": "7", "receiverName": "王芳", "mobile": "139", "provinceId": "330000",
    "provinceName": "浙江", "cityName": "杭州市", "countyName": "西湖区", "address": "文三路1号", "isDefault": 1}]})";

// Each test calls open() with a product and an address reply, then works the screen by touches and
// looks at the model, the server's requests, the wallet's requests or the screens the factories
// made.
class CreateOrderScreenTest : public LoopbackScreenTest {
protected:
    // Everything here has to stand before open(): the screen's storyboard entry, the forward
    // delegate, the factories for the screens it can lead to and the signed-in user.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoPaymentCreateOrderVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The address factories append to opened, so comparing the whole vector shows which screen
        // came and that it came once.
        Storyboard::registerFactory("KestoAddress", "KestoAddressListVCL", [this] {
            opened.push_back("list");
            list = makeShared<AddressList>();
            return list;
        });
        Storyboard::registerInitialViewController("KestoAddress", "KestoAddressListVCL");
        Storyboard::registerFactory("KestoAddress", "KestoAddressDetailCTL", [this] {
            opened.push_back("editor");
            editor = makeShared<AddressEditor>();
            return editor;
        });
        // The order list and the order detail page both arrive here and are told apart by their
        // url. This factory leaves opened alone.
        Storyboard::registerFactory("QKVWebViewCTL", "KestoInteractionWapWebVCL", [this] {
            web = makeShared<Screen>();
            return web;
        });
        // open() waits for an address request carrying this user id, so the two values have to
        // stay equal.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The fixture's own reference to the screen goes before the base tears down; nav, web, list
    // and editor are released later, with the fixture object.
    void TearDown() override
    {
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Prices are in hundredths: 990 is 9.9元. Postage is 1000 for the first piece and 500 for a
    // further one, so two pieces cost 1500 to send.
    static std::shared_ptr<KestoPaymentProductVo> product(int limit, int stock)
    {
        auto p = std::make_shared<KestoPaymentProductVo>();
        p->title = "蓝牙音箱";
        p->productId = "501";
        p->score = "150";
        p->price = "990";
        p->postType = 1;
        p->noFree = "330000";
        p->firstPostPrice = "1000";
        p->addPostPrice = "500";
        p->maxBuyLimit = limit;
        p->stockCount = stock;
        return p;
    }
    // Shows a fresh screen and returns once its receivers have loaded. A test may call it again,
    // which replaces screen and nav. The reply is set before the screen is shown, since showing it
    // starts the load. A failed wait leaves open() but not the calling test, which then runs on.
    void open(std::shared_ptr<KestoPaymentProductVo> p, const std::string& addresses = kAddress)
    {
        server.reply("/AddressApiHost/address", LoopbackReply::json(addresses));
        screen = KestoPaymentCreateOrderVCL::make();
        screen->setParameters(Value::dictionary({{"productVo", Value(std::static_pointer_cast<Object>(p))}}));
        nav = showNavigation<QKUINavigationController>(screen);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        // The address reply is in once the server has the request and the loader has gone.
        const auto asked = [&] {
            for (const auto& r : server.requests())
                if (r.path == "/AddressApiHost/address" && r.queryValue("user_id") == "10001") return true;
            return false;
        };
        // The server answers in real time while the screen lives on the virtual clock, so each
        // pass moves the clock by 0.1 s. Both conditions count: a request alone may still be
        // unanswered, and a missing loader alone may mean that the load has not begun.
        ASSERT_TRUE(waitFor([&] {
            clock.advance(0.1);
            return asked() && !screen->view()->viewWithTag(kKestoPopupLoadingViewTag);
        })) << addresses;
        // Tests that look at server.requests() afterwards see just what their own actions sent.
        server.clearRequests();
        clock.advance(0.5);
    }
    std::string price() const { return screen->bottomPriceLabel()->text().value_or(""); }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::vector<std::string> opened;
    // Scrolls the view into sight and taps it where it is drawn, as a finger would.
    void tap(const View& view)
    {
        // Layout comes first, because scrolling and tapping both go by the view's current frame.
        // The 0.6 s afterwards give the screen time to react before the next check.
        window->layoutIfNeeded();
        touch::scrollIntoView(view);
        ASSERT_TRUE(touch::tap(view));
        clock.advance(0.6);
    }
    // Taps the alert's button where it is drawn.
    void answer(int index)
    {
        // The index counts the alert's buttons from 0; in the set-address alert 0 is "确定" and 1 is
        // "取消".
        ASSERT_TRUE(screen->alert());
        ASSERT_TRUE(touch::tapButton(*screen->alert(), index));
        clock.advance(0.6);
    }
    // Finds the first cell of the type among the rows now on screen. Null means the row is absent
    // or scrolled out of sight, and tests use it both ways: to reach a button and to show that a
    // row has gone.
    template <typename Cell> std::shared_ptr<Cell> visibleCell()
    {
        window->layoutIfNeeded();
        for (const auto& cell : screen->tableView()->visibleCells())
            if (auto found = std::dynamic_pointer_cast<Cell>(cell)) return found;
        return nullptr;
    }

    std::shared_ptr<Screen> web;
    std::shared_ptr<AddressList> list;
    std::shared_ptr<AddressEditor> editor;
    std::shared_ptr<KestoPaymentCreateOrderVCL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST_F(CreateOrderScreenTest, LimitCountAndTotals)
{
    // The smaller of limit and stock wins, as 5 and 3 give 3 and 2 and 9 give 2. A limit of zero
    // or below counts as none, so -2 with 4 in stock gives 4.
    const struct {
        int limit, stock, expected;
    } cases[] = {{5, 3, 3}, {0, 7, 7}, {0, 0, 0}, {-2, 4, 4}, {2, 9, 2}};
    for (const auto& c : cases) {
        // No view is needed: setParameters() settles the limit and writes it into the very product
        // object that the test still holds.
        auto s = KestoPaymentCreateOrderVCL::make();
        auto p = product(c.limit, c.stock);
        s->setParameters(Value::dictionary({{"productVo", Value(std::static_pointer_cast<Object>(p))}}));
        EXPECT_EQ(p->maxBuyLimit, c.expected) << c.limit << " " << c.stock;
    }
    open(product(5, 3));
    ASSERT_TRUE(screen->createOrderModel()->receiver());
    EXPECT_EQ(price(), "150积分+19.9元"); // 990 + postage 1000
    // At one the minus button is off; the plus button counts up.
    auto count = visibleCell<KestoPaymentCreateOrderDealCountCell>();
    ASSERT_TRUE(count && count->minusButton() && count->plusButton());
    tap(*count->minusButton());
    EXPECT_EQ(screen->createOrderModel()->productCount(), 1);
    // The cell is looked up again, as a change of count may have rebuilt the rows and left the
    // earlier pointer with a cell no longer shown.
    tap(*visibleCell<KestoPaymentCreateOrderDealCountCell>()->plusButton());
    EXPECT_EQ(screen->createOrderModel()->productCount(), 2);
    EXPECT_EQ(price(), "300积分+34.8元"); // 990 × 2 + 1000 + 500
    window->layoutIfNeeded();
    // Drawn at scale 2, which is why rgbAt doubles its coordinates: a point 4 in from the button's
    // corner is read 8 pixels in.
    auto picture = renderWindow(*window, 2);
    keepRender("create-order-375x667", picture);
    ASSERT_TRUE(picture);
    const auto rgbAt = [&](const View& view, double dx, double dy) {
        // A null target converts to window coordinates, the ones the picture is drawn in.
        const Rect at = view.convertRectToView(view.bounds(), nullptr);
        const auto p = picture->pixel(int((at.origin.x + dx) * 2), int((at.origin.y + dy) * 2));
        return std::array<int, 3> {p.r, p.g, p.b};
    };
    EXPECT_EQ(rgbAt(*screen->submitButton(), 4, 4), (std::array<int, 3> {0xE6, 0x39, 0x55}));
    // The title sits in the navigator at the bottom, the system bar being hidden.
    auto navigator = screen->qkNavigatorView();
    ASSERT_TRUE(navigator);
    auto title = std::dynamic_pointer_cast<Label>(navigator->viewWithTag(kQKNavigatorTitleLabelTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), std::optional<std::string>("确认订单"));
    EXPECT_FALSE(title->isHidden());
}

TEST_F(CreateOrderScreenTest, SubmitWithoutAReceiverAsksForOne)
{
    open(product(5, 9), R"({"ret": 0, "data": []})");
    tap(*screen->submitButton());
    ASSERT_TRUE(screen->alert());
    EXPECT_EQ(screen->alert()->tag(), KestoPaymentCreateOrderVCL::setAddressAlertTag);
    // Taken with the first alert already up, so the later comparison covers both answers and the
    // second tap on submit.
    const std::size_t sent = server.requests().size();
    answer(1); // "取消"
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(ModalButtonView::topmost());
    tap(*screen->submitButton());
    answer(0); // "确定": the list loaded empty
    EXPECT_EQ(opened, (std::vector<std::string> {"editor"}));
    EXPECT_EQ(server.requests().size(), sent); // nothing sent

    // The next check compares the whole vector, so the editor opened above must not remain in it.
    opened.clear();
    // A failed load is unlike an empty one: whether addresses exist is unknown, so the alert leads
    // to the list and not to the editor.
    open(product(5, 9), R"({"ret": 9, "msg": "x"})");
    EXPECT_TRUE(screen->createOrderModel()->getAddressError());
    tap(*screen->submitButton());
    answer(0);
    EXPECT_EQ(opened, (std::vector<std::string> {"list"}));
}

TEST_F(CreateOrderScreenTest, TheReceiversReloadAfterTheFirstAddressAndTheListsAnswerIsTheReceiver)
{
    // No address yet: the set-address row opens the editor; after its save the list loads again
    // under the loader, and a failed load shows the error row, not the stale set-address row.
    open(product(5, 9), R"({"ret": 0, "data": []})");
    auto set = visibleCell<KestoPaymentCreateOrderReceiverSetCell>();
    ASSERT_TRUE(set && set->setButton());
    tap(*set->setButton());
    ASSERT_EQ(opened, (std::vector<std::string> {"editor"}));
    ASSERT_TRUE(editor && editor->saved);
    // The failing reply has to be in place before saved() is called, because that call starts the
    // reload at once.
    server.reply("/AddressApiHost/address", LoopbackReply::json(R"({"ret": 9, "msg": "x"})"));
    nav->popViewControllerAnimated(false);
    // The reload does not depend on what the editor hands over; an empty value is enough to start
    // it.
    editor->saved(Value());
    const auto loader = [&] { return screen->view()->viewWithTag(kKestoPopupLoadingViewTag); };
    // Checked without moving the clock: the loader must be up by the time saved() returns.
    ASSERT_TRUE(loader());
    auto shown = std::dynamic_pointer_cast<KestoLoadingView>(loader());
    ASSERT_TRUE(shown && shown->activityLabel());
    EXPECT_EQ(shown->activityLabel()->label()->text(), std::optional<std::string>("正在加载"));
    // open() emptied the request log, so any entry here comes from the reload.
    ASSERT_TRUE(waitFor([&] {
        clock.advance(0.1);
        return !server.requests().empty() && !loader();
    }));
    EXPECT_TRUE(screen->createOrderModel()->getAddressError());
    EXPECT_TRUE(visibleCell<KestoPaymentCreateOrderReceiverErrorCell>());
    EXPECT_FALSE(visibleCell<KestoPaymentCreateOrderReceiverSetCell>());

    // With a receiver the edit button opens the list; closing it without an address leaves none.
    opened.clear();
    open(product(5, 9));
    ASSERT_TRUE(screen->createOrderModel()->receiver());
    auto title = visibleCell<KestoPaymentCreateOrderReceiverTitleCell>();
    ASSERT_TRUE(title && title->editButton());
    tap(*title->editButton());
    ASSERT_EQ(opened, (std::vector<std::string> {"list"}));
    ASSERT_TRUE(list && list->handBack);
    // The receiver that had loaded is dropped as well, and the row asking for an address takes its
    // place.
    list->handBack(nullptr);
    EXPECT_FALSE(screen->createOrderModel()->receiver());
    EXPECT_TRUE(visibleCell<KestoPaymentCreateOrderReceiverSetCell>());
}

TEST_F(CreateOrderScreenTest, ARefusedOrderShowsItsMessageAndStays)
{
    server.reply(
        "/OrderServiceHost/orders/credits/create", LoopbackReply::json(R"({"ret": "2", "msg": "库存不足"})"));
    open(product(5, 9));
    tap(*screen->submitButton());
    // The alert is null until the refusal has come back from the server.
    ASSERT_TRUE(waitFor([&] { return screen->alert() != nullptr; }));
    EXPECT_EQ(screen->alert()->message(), std::optional<std::string>("库存不足"));
    answer(0);
    EXPECT_FALSE(ModalButtonView::topmost());
    // A refused order must never reach the wallet, and the screen stays on top so the person can
    // try again.
    EXPECT_TRUE(WalletPay::defaultService().requests().empty());
    EXPECT_EQ(nav->viewControllers().back(), screen);
}

TEST_F(CreateOrderScreenTest, PaidGoesToTheOrderListAndUnpaidToTheNewOrder)
{
    // The order number holds a space and an ampersand on purpose: it must reach the wallet
    // unchanged but be escaped in the detail page's url, "N 7&8" becoming N%207%268.
    const char* pay = R"({"successful": true, "payment_info": {"partner": "p", "out_trade_no": "N 7&8",
        "sign": "s", "sign_type": "RSA", "notify_url": "http://n/"}})";
    for (const bool paid : {true, false}) {
        server.reply("/OrderServiceHost/orders/credits/create",
            LoopbackReply::json(R"({"ret": "0", "data": "N 7&8"})"));
        server.reply("/OrderServiceHost/orders/credits/pay", LoopbackReply::json(pay));
        // Cleared so that a web screen found later belongs to this pass and not to the one before.
        web.reset();
        open(product(5, 9));
        // The wallet service is shared and keeps its requests, so the second pass waits for one
        // more than it already holds instead of for the first.
        const std::size_t asked = WalletPay::defaultService().requests().size();
        tap(*screen->submitButton());
        ASSERT_TRUE(waitFor([&] { return WalletPay::defaultService().requests().size() > asked; })) << paid;
        EXPECT_NE(WalletPay::defaultService().requests().back().orderString.find("out_trade_no=\"N 7&8\""),
            std::string::npos);
        WalletPay::defaultService().answer(WalletPay::resultFor(
            paid ? PaymentAppSettings::Outcome::Success : PaymentAppSettings::Outcome::Cancel));
        clock.advance(1);
        ASSERT_TRUE(web) << paid;
        const std::string url = web->given["url"].stringValue();
        if (paid) {
            EXPECT_TRUE(url.ends_with("/H5Host/orders/h5/get_order_list")) << url;
            // The screen has left the stack by now, but the fixture's pointer keeps it alive and
            // its alert can still be read.
            EXPECT_EQ(screen->alert()->message(), std::optional<std::string>("付款成功"));
            // The person answers it over the order list.
            ASSERT_TRUE(touch::tapButton("确定"));
            clock.advance(0.6);
            EXPECT_FALSE(ModalButtonView::topmost());
        } else {
            EXPECT_TRUE(url.ends_with("/H5Host/orders/h5/get_order_detail?order_id=N%207%268")) << url;
            // An unpaid order is reported by a passing tip, where a paid one gets an alert to
            // answer.
            EXPECT_EQ(takeTipText(*window), "支付失败");
        }
        // In both outcomes the checkout is replaced, not covered, so going back cannot return to
        // its submit button.
        const auto& stack = nav->viewControllers();
        EXPECT_EQ(std::find(stack.begin(), stack.end(), screen), stack.end()) << paid;
    }
}

} // namespace
