// The top-up screen against the loopback server with the wallet stand-in: the initial
// number, the number rules, the default face value and the grid, the offer, the purchase
// end to end, the error sink, the wallet-return mend, and the picture.
#include "Source/Mobile/KestoMobileRechargeVCL.h"

#include <gtest/gtest.h>

#include "Source/Mobile/KestoMobileRechargeFaceValue.h"
#include "Source/Mobile/KestoMobileRechargeModel.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The order matters to the tests: 50 stands at index 1 and 100 at index 2 of the grid's buttons,
// and neither comes first, so a default choice of 50 can't be mistaken for a choice of the first
// entry.
const char* faces = R"([{"price": "30", "title": "30元"}, {"price": "50", "title": "50元"}, {"price": "100", "title": "100元"},
    {"price": "10", "title": "10元"}, {"price": "20", "title": "20元"}, {"price": "200", "title": "200元"},
    {"price": "500", "title": "500元"}])";

// Shared ground of the screen tests: SetUp gives the server its replies, login prepares the user,
// open shows a screen and waits for it, and settle waits out the requests that a later touch or
// notification starts.
class RechargeScreenTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.reply("/UrlBase/recharge", LoopbackReply::json(faces));
        // The last path segment is the face value and comes back as the price, so
        // /UrlBase/recharge/50 answers with price "50". A number starting with 111 gets an empty
        // object, an offer without a price, which the screen takes as a refusal.
        server.handle("/UrlBase/recharge/*", [](const LoopbackRequest& r) {
            if (r.queryValue("mobile").value_or("").starts_with("111")) return LoopbackReply::json("{}");
            const std::string face = r.path.substr(r.path.rfind('/') + 1);
            return LoopbackReply::json(R"({"price": ")" + face + R"(", "cur_price": "49.8", "operator": "中国移动", "id": "8050"})");
        });
    }
    // Call it before open, since the screen picks its first number while it loads. Without an
    // argument the user is logged in but has no phone to fall back on.
    void login(const char* phone = nullptr)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "7";
        user->token = "tok";
        if (phone) user->phone = phone;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    std::shared_ptr<KestoMobileRechargeVCL> open()
    {
        screen = KestoMobileRechargeVCL::make();
        screen->setParameters(Value(makeDictionary()));
        showNavigation<QKUINavigationController>(screen);
        // The face values come first and the offer may be asked only after them, so waiting for
        // loadReady alone could leave the offer still on its way; settle then waits for that too.
        EXPECT_TRUE(waitFor([&] { return screen->loadReady(); }));
        settle();
        return screen;
    }
    // Until no request of the screen's model is out.
    void settle()
    {
        const auto& model = screen->rechargeModel();
        // Offers and orders go out through two services, so both lists must be empty. It returns
        // at once when nothing is out, so call it after the action whose request is awaited.
        EXPECT_TRUE(waitFor([&] { return model->dealService->requestArray().empty() && model->paymentApi->requestArray().empty(); }));
    }
    // The button's title is the displayed text: the grouped number, or the prompt when there is
    // none.
    std::string number() { return screen->editPhoneNumBtn()->titleForState(ControlStateNormal).value_or(""); }
    // Written by the pay handler while the purchase runs and read once the wallet has been asked.
    bool historyBeforePay = false;
    std::shared_ptr<KestoMobileRechargeVCL> screen;
};

TEST(RechargeScreenRules, NumbersNamesAndGrouping)
{
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::string("13800000000")), "138 0000 0000");
    // The space comes only once a fourth character exists, so a number still being typed is
    // grouped as far as it goes.
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::string("1380")), "138 0");
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::string("138 00")), "138 00");
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::nullopt), "");
    // Blanks go after characters, not bytes: a multi-byte text stays whole.
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::string("奎拉的粉丝")), "奎拉的 粉丝");
    // Nine characters split 3, 4 and 2; the last group may be short.
    EXPECT_EQ(KestoMobileRechargeVCL::stringFormatter(std::string("奎拉的粉丝朋友们好")), "奎拉的 粉丝朋友 们好");
    // The plus sign and country code stay; dropping +86 is left to manageAndcheckPhone.
    EXPECT_EQ(KestoMobileRechargeVCL::reStringFormatter(std::string("+86 138-0000-0000")), "+8613800000000");
    EXPECT_TRUE(KestoMobileRechargeVCL::checkPhoneFormat("13800000000"));
    // One digit short, a wrong first digit, a letter in the last place, and one digit too many.
    for (const char* bad : {"1380000000", "23800000000", "1380000000a", "138000000000"})
        EXPECT_FALSE(KestoMobileRechargeVCL::checkPhoneFormat(bad)) << bad;
    EXPECT_EQ(KestoMobileRechargeVCL::shownName(std::string("张三")), "张三");
    // Both sides of the limit: ten characters stay whole, while eleven become nine and the dots.
    EXPECT_EQ(KestoMobileRechargeVCL::shownName(std::string("一二三四五六七八九十")), "一二三四五六七八九十");
    EXPECT_EQ(KestoMobileRechargeVCL::shownName(std::string("一二三四五六七八九十壹")), "一二三四五六七八九...");
}

TEST_F(RechargeScreenTest, InitialNumberGridAndOffer)
{
    // No history, no phone: the prompt, and no offer asked.
    open();
    EXPECT_EQ(number(), "请输入或选择手机号");
    EXPECT_EQ(server.requestCount("/UrlBase/recharge/50"), 0u);
    // The 50 button is chosen; seven values make rows of 3, 3 and 1 under the number.
    const auto grid = screen->faceValueView();
    EXPECT_EQ(grid->frame().size.height, 145);
    EXPECT_EQ(grid->frame().origin.y, screen->editPhoneNumBtn()->frame().maxY() + 10);
    // The choice is made even without a number, so an offer can be asked as soon as one is
    // entered.
    EXPECT_EQ(screen->rechargeModel()->rechargeVo->faceVo->price, "50");
    window.reset();

    // The user's own phone.
    login("13900000000");
    open();
    EXPECT_EQ(number(), "139 0000 0000");
    EXPECT_EQ(screen->serviceSource()->text(), "中国移动");
    EXPECT_EQ(screen->payPriceLabel()->text(), "49.8元");
    EXPECT_FALSE(screen->descLabel()->isHidden());
    EXPECT_EQ(screen->rechargeBtn()->tag(), KestoMobileRechargeVCL::readyTag);
    window.reset();

    // The history's first number wins over the phone.
    auto first = std::make_shared<KestoMobileRechargeHistoryVo>();
    first->rechargPhone = "13700000000";
    first->rechargeTimes = "2";
    // The history is static in the model, so it has to be set before open for the new screen to
    // start from it.
    KestoMobileRechargeModel::setHistory({first});
    open();
    EXPECT_EQ(number(), "137 0000 0000");
    // The offer is asked with the bare digits, not with the spaced text on the button.
    EXPECT_EQ(server.requests().back().queryValue("mobile"), "13700000000");

    // A tap on 100 asks its offer; an unknown number shows the refusal and empties the labels.
    EXPECT_TRUE(touch::tap(screen->faceValueView()->btnArray[2]));
    settle();
    EXPECT_EQ(server.requests().back().path, "/UrlBase/recharge/100");
    auto other = std::make_shared<KestoMobileRechargeHistoryVo>();
    other->rechargPhone = "11100000000";
    // Takes any tip already up, so the text read after the notification can only be the refusal.
    takeTipText(*window);
    NotificationCenter::defaultCenter().postNotificationName(KestoSelectRechargeHistoryCellNotification, other);
    settle();
    EXPECT_EQ(takeTipText(*window), "暂不支持此号码充值");
    EXPECT_EQ(screen->payPriceLabel()->text(), "");
    EXPECT_TRUE(screen->descLabel()->isHidden());
    // The same number again asks nothing.
    const std::size_t before = server.requestCount();
    NotificationCenter::defaultCenter().postNotificationName(KestoSelectRechargeHistoryCellNotification, other);
    settle();
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(RechargeScreenTest, NumberRules)
{
    login("13900000000");
    open();
    struct Case {
        const char* typed;
        bool accepted;
    };
    // Only a leading +86 is dropped: "+8613800000000" leaves 13800000000, while 86 without the
    // plus leaves 13 digits and fails. The spaced and dashed form fails too, because this check
    // does not strip them; a caller runs reStringFormatter first.
    for (const Case& c : {Case {"+8613800000000", true}, Case {"8613800000000", false}, Case {"13800000000123", false},
             Case {"+86 138-0000-0000", false}, Case {"", false}}) {
        takeTipText(*window);
        EXPECT_EQ(screen->manageAndcheckPhone(std::string(c.typed), std::nullopt), c.accepted) << c.typed;
        settle();
        if (c.accepted) EXPECT_EQ(screen->rechargeModel()->rechargeVo->phone, "13800000000") << c.typed;
        // An empty text is refused as well, but its tip is not checked.
        if (!c.accepted && *c.typed) EXPECT_EQ(takeTipText(*window), "手机号码不正确") << c.typed;
    }
}

TEST_F(RechargeScreenTest, AnOffersPriceOrOperatorOutOfRangeIsAbsentAndBuysNothing)
{
    // The offer of a mangled reply: its price and operator are not shown, and 立即充值
    // refuses it rather than make an order of that price.
    login("13800000000");
    // Each case spoils one field. The values are raw JSON, so -5 arrives as a number, "NaN" with
    // its quotes as a text, and the braces as an object, which covers wrong ranges as well as
    // wrong kinds.
    const struct {
        const char* field;
        const char* value; // JSON
    } cases[] = {
        {"cur_price", "-1e300"},
        {"cur_price", "1e300"},
        {"cur_price", R"("99999999999999999999")"},
        {"cur_price", "-5"},
        {"cur_price", R"("NaN")"},
        {"cur_price", R"({"v": 49.8})"},
        {"operator", "-1e300"},
        {"operator", "10086"},
        {"operator", R"({"name": "中国联通"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // The field not under test gets a good value, so the spoiled one alone decides the result.
        // For cur_price and -5 the reply is {"price": "50", "id": "8050", "operator": "中国移动",
        // "cur_price": -5}.
        const std::string offer = std::string(R"({"price": "50", "id": "8050", )")
            + (std::string(c.field) == "cur_price" ? R"("operator": "中国移动")" : R"("cur_price": "49.8")") + ", \""
            + c.field + "\": " + c.value + "}";
        // Captured by value, since the server keeps the handler after this pass's string is gone.
        server.handle("/UrlBase/recharge/*", [offer](const LoopbackRequest&) { return LoopbackReply::json(offer); });
        open();
        // The offer is shown whole or not at all: a bad operator hides a good price, and a bad
        // price hides a good operator.
        EXPECT_EQ(screen->payPriceLabel()->text().value_or(""), "");
        EXPECT_EQ(screen->serviceSource()->text().value_or(""), "");
        EXPECT_TRUE(screen->descLabel()->isHidden());
        takeTipText(*window);
        EXPECT_TRUE(touch::tap(screen->rechargeBtn()));
        settle();
        // Only a bad price must stop the order; nothing is asserted about the tap after a bad
        // operator. The create count covers the whole test, so the cur_price cases stand first in
        // the table, before a tap with a good price could add to it.
        if (std::string(c.field) == "cur_price") {
            EXPECT_EQ(takeTipText(*window), "暂不支持此号码充值");
            EXPECT_EQ(server.requestCount("/OrderServiceHost/orders/create"), 0u);
        }
        window.reset();
    }
}

TEST_F(RechargeScreenTest, PurchaseEndToEndAndTheReturnMend)
{
    login("13800000000");
    // N9 is the thread to follow: it comes from this reply, goes out in the pay request's form and
    // ends up in the wallet's order string.
    server.reply("/OrderServiceHost/orders/create",
        LoopbackReply::json(R"({"successful": "1", "order_info": {"order_no": "N9"}})"));
    // The history is read inside the handler because only there can the order of events be seen;
    // after the purchase it would look the same either way.
    server.handle("/OrderServiceHost/orders/pay", [&](const LoopbackRequest&) {
        // The history counts the order before the pay parameters are asked.
        const auto history = KestoMobileRechargeModel::history();
        historyBeforePay = !history.empty() && history[0]->rechargPhone == "13800000000";
        return LoopbackReply::json(R"({"successful": "1", "payment_info": {"partner": "2088", "out_trade_no": "N9"}})");
    });
    open();
    // A wallet return with no top-up waiting shows nothing.
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", WalletPay::resultFor(PaymentAppSettings::Outcome::Success)));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoAlipayDidFinishNotification, nullptr, Value::dictionary({{"resultStatus", Value(9000)}}));
    EXPECT_EQ(screen->successAlerts(), 0);

    auto& wallet = WalletPay::defaultService();
    // Earlier requests may already be in the shared wallet service, so the wait below is for one
    // more than this count.
    const std::size_t asked = wallet.requests().size();
    EXPECT_TRUE(touch::tap(screen->rechargeBtn()));
    ASSERT_TRUE(waitFor([&] { return wallet.requests().size() > asked; }));
    EXPECT_TRUE(historyBeforePay);
    EXPECT_EQ(server.requests().back().formValue("order_no"), "N9");
    EXPECT_NE(wallet.requests().back().orderString.find("out_trade_no=\"N9\""), std::string::npos);
    // The return address and the callback both come: one alert.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoAlipayDidFinishNotification, nullptr, Value::dictionary({{"resultStatus", Value(9000)}}));
    // The second success for the same payment: the notification above has already ended the wait,
    // so this one must not raise another alert.
    wallet.answer(Value::dictionary({{"resultStatus", Value(9000)}}));
    settle();
    EXPECT_EQ(screen->successAlerts(), 1);
    ASSERT_TRUE(screen->tip());
    // The alert's delegate method serves more than one alert, so the tag tells which was answered.
    EXPECT_EQ(screen->tip()->tag(), KestoMobileRechargeVCL::successAlertTag);
    EXPECT_EQ(screen->tip()->titleLabel()->text(), "付款成功");
    EXPECT_EQ(screen->tip()->detailLabel()->text(), "我们将在一分钟内为您完成充值\n请注意查收短信！");
}

TEST_F(RechargeScreenTest, ErrorSink)
{
    login("13800000000");
    open();
    struct Case {
        const char* name;
        int status;
        int network;
        std::string tip;
    };
    // A refusal with status 200 gets the network tip, while a 500 or 404 gets the repair tip.
    // Without a network the same 500 shows no tip, yet the error is still kept.
    for (const Case& c : {Case {"500", 500, 2, "工程师们正在抢修，请稍后再试"}, Case {"404", 404, 2, "工程师们正在抢修，请稍后再试"},
             Case {"refusal", 200, 2, "网络不稳定，请检查网络配置"}, Case {"no network", 500, 0, ""}}) {
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(c.network);
        server.reply("/OrderServiceHost/orders/create",
            c.status == 200 ? LoopbackReply::json(R"({"successful": "0"})") : LoopbackReply::json("{}", c.status));
        takeTipText(*window);
        // From the second case on, the tap only works because the failure before it ended the
        // purchase under way and freed the button.
        EXPECT_TRUE(touch::tap(screen->rechargeBtn())) << c.name;
        settle();
        EXPECT_EQ(takeTipText(*window), c.tip) << c.name;
        ASSERT_TRUE(screen->netErrorDescription()) << c.name;
    }
    // The adapter is shared by the whole process, so a status left at 0 would reach later tests.
    QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
}

TEST_F(RechargeScreenTest, Picture)
{
    login("13800000000");
    open();
    window->layoutIfNeeded();
    // Rendered at two pixels to the point, hence the factor 2 in the pixel positions below.
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("mobile-recharge-375x667.png", picture);
    // Takes a point inside the view, moves it to window coordinates and reads its pixel: (10, 17)
    // in a view at (x, y) is pixel ((x + 10) * 2, (y + 17) * 2).
    const auto at = [&](const std::shared_ptr<View>& v, double dx, double dy) {
        const Rect r = v->convertRectToView(v->bounds(), nullptr);
        return picture->pixel(int((r.origin.x + dx) * 2), int((r.origin.y + dy) * 2));
    };
    // Each channel may differ by up to 5, so 0xE8 accepts 0xE3 to 0xED, leaving room for blending.
    const auto near = [](auto p, std::uint32_t rgb) {
        return std::abs(p.r - int(rgb >> 16 & 0xFF)) < 6 && std::abs(p.g - int(rgb >> 8 & 0xFF)) < 6
            && std::abs(p.b - int(rgb & 0xFF)) < 6;
    };
    const auto& buttons = screen->faceValueView()->btnArray;
    EXPECT_TRUE(near(at(buttons[1], 10, 17), KestoMobileRechargeFaceValue::selectedColor)) << "the chosen 50";
    EXPECT_TRUE(near(at(buttons[0], 0.5, 17), KestoMobileRechargeFaceValue::borderColor)) << "a normal border";
    // The 20-point status strip and the 44-point title end at point 64, so pixel row 127 is the
    // last one of the title.
    EXPECT_TRUE(near(picture->pixel(10, int((20 + 44) * 2 - 1)), 0xE8E8E8)) << "the title's hairline";
    // The recharge button on its bar picture: lighter at the top than at the bottom, with a
    // darker edge along the bottom, not one flat fill.
    const auto button = screen->rechargeBtn();
    const double h = button->bounds().size.height;
    // A quarter point above the bottom falls in the last pixel row, where the dark edge lies;
    // three points in, the samples are clear of it.
    const auto top = at(button, 40, 3), bottom = at(button, 40, h - 3), edge = at(button, 40, h - 0.25);
    EXPECT_GT(top.g, bottom.g + 15) << "the bar's light top";
    EXPECT_GT(bottom.r, edge.r + 15) << "the bar's bottom edge";
}

} // namespace
