/*
 * Follows a payment from the server's reply to the answer a page hears: the reply becomes a
 * record, the record starts a road, and the road's result reaches a success or failure block. The
 * wallet, chat-app and bank-card services keep the requests they were sent and take their answers
 * from the test, so both ends of a road can be checked. Those services are shared by the models
 * under test, which is what makes it matter whose road is waiting. The second half covers the
 * order itself: postage, totals and rows are computed locally, while the create, pay and address
 * requests run against a loopback server.
 */
#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "platform/foundation/Json.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/Application.h"
#include "tests/support/WindowTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

Value reply(const std::string& json)
{
    return jsonDecode(json);
}

// The signature holds +, /, = and a line break so that its escaping shows, and orderStr is two
// blanks, so the order string has to be built from the other fields. The three replies spell
// success as true, 1 and "true", and the converter must accept each form.
const char* alipayReply = R"({"successful": true, "payment_info": {"partner": "2088", "seller": "s@x",
    "out_trade_no": "T1", "subject": "礼品", "body": "b", "total_fee": "9.90", "notify_url": "http://n/",
    "sign": "ab+c/d=\r\nef", "sign_type": "RSA", "orderStr": "  "}})";
const char* weixinReply
    = R"({"successful": 1, "payment_info": {"appid": "wx1", "appkey": "k", "noncestr": "n",
    "package": "Sign=WXPay", "partnerid": "p", "prepayid": "pp", "sign": "s", "timestamp": "1700000000"}})";
const char* unionReply
    = R"({"successful": "true", "payment_info": {"tn": "201512150001", "respCode": "00"}})";

// Fixture for the three pay roads. It extends the window fixture because some roads show an alert
// or present on a navigation controller.
class KestoPaymentCreateOrderModelTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        KestoDataModelSingleton::sharedInstance().loadCurrentVer();
    }
    // A model holding the record of the reply, and what its road reported.
    struct Payer {
        std::shared_ptr<KestoPaymentCreateOrderModel> model = KestoPaymentCreateOrderModel::make();
        std::vector<std::string> heard; // "success" or the failure's message
        KestoPaymentCreateOrderModel::SuccessBlock success()
        {
            // Both blocks capture this Payer by address and the model keeps them until the road is
            // answered, so a Payer must not be copied, moved or destroyed while an answer can
            // still arrive.
            return [this] { heard.push_back("success"); };
        }
        KestoPaymentCreateOrderModel::FailureBlock failure()
        {
            return [this](const std::shared_ptr<QKErrorDescription>& e) {
                // An error without a message is noted as an empty string, so it still counts as an
                // answer and differs from hearing nothing.
                heard.push_back(e->errorMessage().value_or(""));
            };
        }
        // The method selects which record the converter fills: 1 the wallet's, 10 the chat app's,
        // 3 the bank card's. A later call replaces the record, so one Payer can start several
        // roads in turn.
        void hold(const char* json, int method)
        {
            model->setPayFinishBVO(
                KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(json), method));
        }
    };
};

} // namespace

TEST_F(KestoPaymentCreateOrderModelTest, ConverterReadsTheRefusalAndEachChannelsRecord)
{
    // The numeric code 12 must come out as the text "12", and a null error_msg must turn into the
    // general server message, so a page has something to show for a refusal.
    auto refused = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
        reply(R"({"successful": false, "error_code": 12, "error_msg": null, "call_back_url": "c"})"), 1);
    EXPECT_FALSE(refused->successful);
    EXPECT_EQ(refused->errorCode, "12");
    EXPECT_EQ(refused->errorMessage, "服务器错误");
    EXPECT_EQ(refused->callBackUrl, "c");
    EXPECT_FALSE(refused->alixPayBVO);
    // A reply that is not a dictionary, or one without the successful key, is read as a refusal;
    // success has to be stated by the server.
    EXPECT_FALSE(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(Value("text"), 1)->successful);
    EXPECT_FALSE(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(R"({"payment_info": {}})"), 1)
                     ->successful);

    auto alix = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(alipayReply), 1);
    ASSERT_TRUE(alix->alixPayBVO);
    // Only the record of the requested method is filled, so a road can tell from a null record
    // that the reply was not meant for it.
    EXPECT_FALSE(alix->weixinBVO);
    EXPECT_EQ(alix->alixPayBVO->totalFee, "9.90");
    EXPECT_EQ(alix->alixPayBVO->outTradeNo, "T1");
    auto weixin = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(weixinReply), 10);
    ASSERT_TRUE(weixin->weixinBVO);
    EXPECT_EQ(weixin->weixinBVO->prepayid, "pp");
    EXPECT_EQ(weixin->weixinBVO->appkey, "k");
    auto bank = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(unionReply), 3);
    ASSERT_TRUE(bank->unipayBVO);
    EXPECT_EQ(bank->unipayBVO->tn, "201512150001");
    // A successful reply without usable parameters still carries its channel's record, empty;
    // a method outside the three carries none.
    for (const char* json : {R"({"successful": true})", R"({"successful": true, "payment_info": [1]})"}) {
        auto empty = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(json), 1);
        EXPECT_TRUE(empty->successful) << json;
        ASSERT_TRUE(empty->alixPayBVO) << json;
        // The record exists but its fields stay unset rather than becoming empty strings.
        EXPECT_FALSE(empty->alixPayBVO->partner) << json;
        EXPECT_FALSE(empty->alixPayBVO->orderStr) << json;
        auto chat = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(json), 10);
        ASSERT_TRUE(chat->weixinBVO) << json;
        EXPECT_FALSE(chat->weixinBVO->prepayid) << json;
        auto bank = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(json), 3);
        ASSERT_TRUE(bank->unipayBVO) << json;
        EXPECT_FALSE(bank->unipayBVO->tn) << json;
        auto other = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(json), 2);
        EXPECT_FALSE(other->alixPayBVO || other->weixinBVO || other->unipayBVO) << json;
    }
}

TEST_F(KestoPaymentCreateOrderModelTest, WalletOrderStringIsBuiltWhenTheGivenOneIsBlank)
{
    // The signature "ab+c/d=\r\nef" loses its line break and is then escaped: + gives %2B, / gives
    // %2F and = gives %3D, hence "ab%2Bc%2Fd%3Def". The other values go in unescaped, as the "://"
    // of notify_url shows.
    auto record = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(alipayReply), 1)->alixPayBVO;
    EXPECT_EQ(record->alixStr(),
        "partner=\"2088\"&seller=\"s@x\"&out_trade_no=\"T1\"&subject=\"礼品\"&body=\"b\"&total_fee=\"9.90\""
        "&notify_url=\"http://n/\"&sign=\"ab%2Bc%2Fd%3Def\"&sign_type=\"RSA\"");
    // A space must become %20 and not +, and the reserved characters and the double quote are
    // escaped too.
    EXPECT_EQ(KestoPaymentPayFinishAlixPayBVO::encodeString("a b!*'();:@&=+$,/?%#[]\""),
        "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%22");

    Payer payer;
    payer.hold(alipayReply, 1);
    payer.model->simpleAlixPay(payer.success(), payer.failure());
    auto& wallet = WalletPay::defaultService();
    ASSERT_EQ(wallet.requests().size(), 1u);
    EXPECT_EQ(wallet.requests()[0].orderString, record->alixStr());
    // The same scheme appears in the return addresses built by the tests below; it is how the
    // wallet's answer finds its way back to the app.
    EXPECT_EQ(wallet.requests()[0].scheme, "alipaykesto");

    // A given order string is passed on untouched, its & and = included. The first road is still
    // unanswered here, so this also shows that a new road may start over a waiting one.
    payer.hold(R"({"successful": true, "payment_info": {"orderStr": "given&x=1"}})", 1);
    payer.model->simpleAlixPay(payer.success(), payer.failure());
    EXPECT_EQ(wallet.requests().back().orderString, "given&x=1");
}

// The wallet can answer twice, through its callback and through the return address. Each case
// sends the result by both routes, in one order or the other, and expects a single answer.
TEST_F(KestoPaymentCreateOrderModelTest, WalletResultsAnswerOnceThroughTheCallbackOrTheReturn)
{
    // The status comes both as text and as a number. 6001 gives the fixed message even though a
    // memo is present, 4000 gives the memo, and a memo made of blanks counts as none.
    struct Case {
        Value status;
        const char* memo;
        bool byReturn;
        const char* heard;
    } cases[] = {
        {Value("9000"), "", false, "success"},
        {Value(9000), "", true, "success"},
        {Value("6001"), "用户取消", false, "支付失败"},
        {Value(4000), "余额不足", true, "余额不足"},
        {Value("4000"), "   ", false, "支付失败"},
    };
    for (const auto& c : cases) {
        Payer payer;
        payer.hold(alipayReply, 1);
        payer.model->simpleAlixPay(payer.success(), payer.failure());
        const Value result = Value::dictionary({{"resultStatus", c.status}, {"memo", Value(c.memo)}});
        if (c.byReturn) {
            EXPECT_TRUE(
                KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", result)));
            EXPECT_TRUE(
                WalletPay::defaultService().answer(result)); // the callback comes too: no second answer
        } else {
            EXPECT_TRUE(WalletPay::defaultService().answer(result));
            KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", result));
        }
        // Comparing the whole list, not just its last entry, is what proves that the second route
        // added nothing.
        EXPECT_EQ(payer.heard, std::vector<std::string> {c.heard}) << c.status.stringValue();
        // Both blocks are emptied whichever one was called; that is how the model refuses a second
        // result, and it also releases whatever the blocks captured.
        EXPECT_FALSE(payer.model->paySuccessBlock());
        EXPECT_FALSE(payer.model->payFailBlock());
    }
}

TEST_F(KestoPaymentCreateOrderModelTest, AReturnIsTakenOnlyByTheModelWhoseRoadWaits)
{
    const Value paid = WalletPay::resultFor(PaymentAppSettings::Outcome::Success);
    // No road waits: nothing is answered.
    Payer idle;
    // Holding a usable record is not enough to take a return; a road must have been started.
    idle.hold(alipayReply, 1);
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    EXPECT_TRUE(idle.heard.empty());

    Payer first, second;
    first.hold(alipayReply, 1);
    second.hold(alipayReply, 1);
    first.model->simpleAlixPay(first.success(), first.failure());
    first.model->checkAlipayResult(paid); // answered through its own callback
    second.model->simpleAlixPay(second.success(), second.failure());
    // The same return is delivered twice. The second model takes the first delivery and nobody
    // takes the repeat, while the first model, already answered, stays at its single success.
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    EXPECT_EQ(first.heard, std::vector<std::string> {"success"});
    EXPECT_EQ(second.heard, std::vector<std::string> {"success"});
    EXPECT_FALSE(second.model->isWaitingForReturn());

    // A later road of another model takes the return; the earlier waits on.
    auto& chat = ChatApp::shared();
    // With the app marked as installed, weixinPay sends a request; otherwise it would show the
    // install alert and no road would wait for the chat app's answer.
    chat.setInstalled(true);
    Payer wx1, wx2;
    wx1.hold(weixinReply, 10);
    wx2.hold(weixinReply, 10);
    wx1.model->weixinPay(wx1.success(), wx1.failure());
    wx2.model->weixinPay(wx2.success(), wx2.failure());
    // One answer arrives while two roads are unanswered. It goes to the road started last, so the
    // first model hears nothing instead of a success that belongs to another order.
    chat.respond(ChatApp::payResponseFor(PaymentAppSettings::Outcome::Success));
    EXPECT_TRUE(wx1.heard.empty());
    EXPECT_EQ(wx2.heard, std::vector<std::string> {"success"});
}

TEST_F(KestoPaymentCreateOrderModelTest, ChatAppRoadSendsTheRequestAndReadsOnlyPayAnswers)
{
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    Payer payer;
    payer.hold(weixinReply, 10);
    payer.model->weixinPay(payer.success(), payer.failure());
    ASSERT_EQ(chat.payRequests().size(), 1u);
    const auto& sent = chat.payRequests()[0];
    EXPECT_EQ(sent.partnerId, "p");
    EXPECT_EQ(sent.prepayId, "pp");
    EXPECT_EQ(sent.nonceStr, "n");
    // The reply carries the timestamp as text, while the request needs a number.
    EXPECT_EQ(sent.timeStamp, 1700000000u);
    EXPECT_EQ(sent.package, "Sign=WXPay");
    EXPECT_EQ(sent.sign, "s");

    chat.respond(std::make_shared<ChatApp::Response>()); // a share answer: not this road's
    EXPECT_TRUE(payer.heard.empty());
    auto refused = std::make_shared<ChatApp::PayResponse>();
    // No errStr is set, so the road falls back to its own message. The success sent right after
    // must be ignored, because the refusal has already answered this road.
    refused->errCode = -1;
    chat.respond(refused);
    chat.respond(ChatApp::payResponseFor(PaymentAppSettings::Outcome::Success));
    EXPECT_EQ(payer.heard, std::vector<std::string> {"微信支付失败"});

    // An answered road can be started again with the same record, and it then waits for a new
    // answer.
    payer.model->weixinPay(payer.success(), payer.failure());
    auto withText = std::make_shared<ChatApp::PayResponse>();
    withText->errCode = -1;
    // Text supplied by the chat app takes precedence over the fallback message.
    withText->errStr = "签名错误";
    chat.respond(withText);
    EXPECT_EQ(payer.heard.back(), "签名错误");
}

TEST_F(KestoPaymentCreateOrderModelTest, MissingChatAppOffersTheInstallAndFailsOnEitherButton)
{
    std::vector<std::string> opened;
    // Takes the place of really opening an address: the handler notes each one and reports it as
    // opened.
    Application::sharedApplication().setOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (int button : {0, 1}) {
        Payer payer;
        payer.hold(weixinReply, 10);
        payer.model->weixinPay(payer.success(), payer.failure());
        EXPECT_TRUE(ChatApp::shared().payRequests().empty());
        const auto alerts = AlertView::visibleAlerts();
        // Exactly one alert per round also shows that the alert of the previous round is gone.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), "您还没有安装微信，是否立即下载？");
        EXPECT_EQ(alerts[0]->tag(), KestoPaymentWeixinInstallAlertTag);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "立即下载");
        EXPECT_TRUE(touch::tapButton(*alerts[0], button));
        // Moves the test clock on, so that work timed to follow the tap has run before the result
        // is read.
        clock.advance(1);
        // Going off to install the app cannot finish this payment, so the road fails with either
        // button and the page is not left waiting.
        EXPECT_EQ(payer.heard, std::vector<std::string> {"支付失败"});
    }
    // Two rounds leave one opened address: button 1 opens the install page and button 0 opens
    // nothing.
    EXPECT_EQ(opened, std::vector<std::string> {ChatApp::shared().installURL()});
}

TEST_F(KestoPaymentCreateOrderModelTest, BankCardResultsInAnyCaseAndRoadsWithoutARecord)
{
    auto navigation = showNavigation(makeShared<ViewController>());
    // The bank-card road presents on the router's navigation controller, so one has to be set
    // before upPay runs.
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
    // The result words are matched without regard to case. The failure text is compared exactly,
    // with the blank at each end, and a word outside the known three gives the general message.
    struct Case {
        const char* result;
        const char* heard;
    } cases[] = {{"SUCCESS", "success"}, {"fail", " 支付失败! "}, {"Cancel", "你已取消了本次订单的支付!"},
        {"other", "支付失败"}};
    for (const auto& c : cases) {
        Payer payer;
        payer.hold(unionReply, 3);
        payer.model->upPay(payer.success(), payer.failure());
        ASSERT_FALSE(BankCardPay::requests().empty());
        EXPECT_EQ(BankCardPay::requests().back().tn, "201512150001");
        EXPECT_EQ(BankCardPay::requests().back().mode, "00");
        EXPECT_EQ(BankCardPay::requests().back().presenter.lock(), navigation);
        EXPECT_TRUE(BankCardPay::answer(c.result));
        payer.model->UPPayPluginResult("success"); // a second result finds no blocks
        EXPECT_EQ(payer.heard, std::vector<std::string> {c.heard}) << c.result;
    }

    // Every road reports "支付失败" at once without a record it can use.
    for (const char* json : {R"({"successful": false})", R"({"successful": true, "payment_info": "x"})",
             R"({"successful": true})"}) {
        Payer payer;
        payer.hold(json, 1);
        // The wallet service may already hold requests from earlier rounds, so the check compares
        // its count before and after rather than expecting zero.
        const std::size_t walletRequests = WalletPay::defaultService().requests().size();
        payer.model->simpleAlixPay(payer.success(), payer.failure());
        payer.hold(json, 10);
        payer.model->weixinPay(payer.success(), payer.failure());
        payer.hold(json, 3);
        payer.model->upPay(payer.success(), payer.failure());
        // One entry per road, with no answer sent in between: the failure block runs inside the
        // call that starts the road.
        EXPECT_EQ(payer.heard, (std::vector<std::string> {"支付失败", "支付失败", "支付失败"})) << json;
        EXPECT_FALSE(payer.model->isWaitingForReturn());
        EXPECT_EQ(WalletPay::defaultService().requests().size(), walletRequests) << json;
    }
}

// --- the order: postage, totals, the form and the two requests

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderFinishBVO.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentCreateOrderItems.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "platform/device/Device.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

// Prices are in fen: 500 for the first piece and 200 for each further one. The leading zero in
// "099" is deliberate, since the totals and the form must show 99. noFree lists the provinces that
// pay postage.
std::shared_ptr<KestoPaymentProductVo> product(int postType, std::optional<std::string> noFree)
{
    auto p = std::make_shared<KestoPaymentProductVo>();
    p->price = "099";
    p->score = "300";
    p->postType = postType;
    p->noFree = std::move(noFree);
    p->firstPostPrice = "500";
    p->addPostPrice = "200";
    p->title = "帆布袋";
    p->productId = "P1";
    p->maxBuyLimit = 5;
    return p;
}

// The province id decides the postage; the names and the street are what the address row joins
// together.
std::shared_ptr<KestoAddressListVo> address(const char* province, int isDefault = 0, const char* id = "A1")
{
    auto a = std::make_shared<KestoAddressListVo>();
    a->idStr = id;
    a->provinceId = province;
    a->receiverName = "陈晓雯";
    a->provinceName = "浙江";
    a->cityName = "杭州市";
    a->countyName = "西湖区";
    a->address = "文三路259号";
    a->mobile = "13812345678";
    a->isDefault = isDefault;
    return a;
}

TEST(KestoPaymentCreateOrderModelOrder, PostageAndTotals)
{
    // Postage is the first price plus the further price for each piece after the first, and the
    // total adds it to price times count. Three pieces to a listed province: 500 + 2 * 200 = 900,
    // and 3 * 99 + 900 = 1197. A missing or empty list makes every province pay, while " 330000"
    // with its blank does not match "330000".
    const struct {
        const char* name;
        int postType;
        std::optional<std::string> noFree;
        const char* province; // nullptr: no receiver
        int count;
        std::optional<std::string> postage;
        const char* total;
    } cases[] = {
        {"no post type", 0, "330000", "330000", 1, std::nullopt, "99"},
        {"listed province", 1, "110000,330000", "330000", 1, "500", "599"},
        {"listed province, three", 1, "110000,330000", "330000", 3, "900", "1197"},
        {"other province", 1, "110000,330000", "650000", 1, std::nullopt, "99"},
        {"blank pieces compared exactly", 1, " 330000,,", "330000", 1, std::nullopt, "99"},
        {"empty list: every province pays", 1, "", "650000", 1, "500", "599"},
        {"no list: every province pays", 1, std::nullopt, "650000", 3, "900", "1197"},
        {"listed, no receiver", 1, "330000", nullptr, 1, std::nullopt, "99"},
    };
    for (const auto& c : cases) {
        auto model = KestoPaymentCreateOrderModel::make();
        model->setProductVo(product(c.postType, c.noFree));
        model->setProductCount(c.count);
        if (c.province) model->setReceiver(address(c.province));
        // Free delivery is nullopt, not "0", so a caller can tell it from a postage that comes to
        // zero.
        EXPECT_EQ(model->getPostage(), c.postage) << c.name;
        EXPECT_EQ(model->totalPrice(), c.total) << c.name;
    }
    auto model = KestoPaymentCreateOrderModel::make();
    auto p = product(1, std::nullopt);
    p->price = "99";
    p->firstPostPrice = "10";
    model->setProductVo(p);
    model->setReceiver(address("1"));
    model->setProductCount(2);
    // The product is changed after it was handed over; the model shares the object and works the
    // totals out on each call, so the change counts. 2 * 99 + 10 + 0 = 208 fen, and 2 * 300 = 600
    // points.
    p->addPostPrice = "0";
    EXPECT_EQ(model->totalPrice(), "208");
    EXPECT_EQ(model->totalScore(), "600");
    // Text that is not a number counts as zero, so both the goods and the postage drop out of the
    // total.
    p->price = "not a price";
    p->firstPostPrice = "oops";
    EXPECT_EQ(model->totalPrice(), "0");
}

TEST(KestoPaymentCreateOrderModelOrder, RowsFollowTheReceiver)
{
    auto model = KestoPaymentCreateOrderModel::make();
    model->setProductVo(product(1, std::nullopt));
    // Without a receiver there are eight rows, with the set-address row at index 3. The index
    // matters, because the error row later takes the same place.
    model->wrapperItems();
    ASSERT_EQ(model->items().size(), 8u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverSetItem>(model->items()[3]));
    auto note = std::dynamic_pointer_cast<KestoPaymentCreateOrderCarriageDescriptionItem>(model->items()[5]);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->top, 5);

    model->setReceiver(address("330000"));
    model->setProductCount(2);
    // The setters only store their values; the rows change when wrapperItems runs again. The
    // receiver's details bring the list from eight rows to twelve.
    model->wrapperItems();
    ASSERT_EQ(model->items().size(), 12u);
    auto title = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverTitleItem>(model->items()[2]);
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->editButtonEnabled);
    auto street = std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverItem>(model->items()[4]);
    ASSERT_TRUE(street);
    // Province, city, county and street are joined in that order with nothing between them.
    EXPECT_EQ(street->text, std::optional<std::string>("浙江杭州市西湖区文三路259号"));
    auto carriage = std::dynamic_pointer_cast<KestoPaymentCreateOrderCarriageItem>(model->items()[8]);
    ASSERT_TRUE(carriage);
    EXPECT_FALSE(carriage->postFree);
    // Two pieces cost 500 + 200 = 700 fen, shown as 7 yuan.
    EXPECT_EQ(carriage->text, std::optional<std::string>("7元"));
    auto count = std::dynamic_pointer_cast<KestoPaymentCreateOrderDealCountItem>(model->items()[1]);
    ASSERT_TRUE(count);
    // The limit comes from the product's maxBuyLimit, the count text from the model.
    EXPECT_EQ(count->limitCount, 5);
    EXPECT_EQ(count->text, std::optional<std::string>("2"));
}

// Fixture for the requests: the loopback server answers by path and keeps what was sent, in order.
// A signed-in user is set up first, because the create form carries the user's id in client_info.
class KestoPaymentCreateOrderModelServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "8801";
        user->token = "tok";
        KestoDataModelSingleton::sharedInstance().setUser(user);
        platform::device().ipv4Address = "192.168.1.20";
    }
    std::map<std::string, std::string> fields(const LoopbackRequest& sent)
    {
        // A map allows lookup by field name. Reading an absent name with [] adds it as an empty
        // string, so absence has to be checked with count().
        return {sent.form.begin(), sent.form.end()};
    }
};

TEST_F(KestoPaymentCreateOrderModelServiceTest, CreateSendsTheFormThenAsksToPay)
{
    // The order number N7 in data is what the second request must send back as its order_id.
    server.reply(
        "/OrderServiceHost/orders/credits/create", LoopbackReply::json(R"({"ret": "0", "data": "N7"})"));
    server.reply("/OrderServiceHost/orders/credits/pay", LoopbackReply::json(alipayReply));
    auto model = KestoPaymentCreateOrderModel::make();
    model->setProductVo(product(1, std::nullopt));
    model->setReceiver(address("330000"));
    bool done = false;
    // Starts as a value that is not nil, since nil means success. If the failure block ran
    // instead, the value would stay "unset" and the check below would fail.
    Value heard = Value("unset");
    model->createOrder(
        Value(),
        [&](const Value& v) {
            heard = v;
            done = true;
        },
        [&](const auto&) { done = true; });
    waitUntil([&] { return done; });
    EXPECT_TRUE(heard.isNil());
    ASSERT_EQ(server.requests().size(), 2u);
    auto form = fields(server.requests()[0]);
    // The price is sent as the number it stands for, so "099" becomes 99; the amount is 99 + 500
    // postage = 599.
    EXPECT_EQ(form["cur_price"], "99");
    EXPECT_EQ(form["amount"], "599");
    EXPECT_EQ(form["postage"], "500");
    EXPECT_EQ(form["count"], "1");
    EXPECT_EQ(form["score"], "300");
    EXPECT_EQ(form["address_id"], "A1");
    EXPECT_EQ(form["receiver_address"], "文三路259号");
    EXPECT_EQ(form.count("seller_id"), 0u); // nil values stay out
    const Value info = jsonDecode(form["client_info"]);
    ASSERT_TRUE(info.isDictionary());
    EXPECT_EQ(info.dictionary()->count(), 6u);
    EXPECT_EQ(info["userId"].stringValue(), "8801");
    auto pay = fields(server.requests()[1]);
    EXPECT_EQ(pay["order_id"], "N7");
    EXPECT_EQ(pay["pay_platform"], "app");
    // The channel was never set here, so this is the model's default.
    EXPECT_EQ(pay["pay_channel"], "alipay");
    ASSERT_TRUE(model->payFinishBVO());
    EXPECT_TRUE(model->payFinishBVO()->successful);
}

TEST_F(KestoPaymentCreateOrderModelServiceTest, RefusalsAnswerWithTheirMessage)
{
    server.reply(
        "/OrderServiceHost/orders/credits/create", LoopbackReply::json(R"({"ret": "3", "msg": "库存不足"})"));
    auto model = KestoPaymentCreateOrderModel::make();
    model->setProductVo(product(0, std::nullopt));
    Value heard;
    // The failure block is left empty on purpose: a refusal by the server is a completed request
    // and is told through the completion block.
    model->createOrder(Value(), [&](const Value& v) { heard = v; }, {});
    waitUntil([&] { return !heard.isNil(); });
    EXPECT_EQ(heard["errorMessage"].stringValue(), "库存不足");
    EXPECT_EQ(server.requests().size(), 1u); // no pay request

    server.reply("/OrderServiceHost/orders/credits/pay",
        LoopbackReply::json(R"({"successful": false, "error_code": "9", "error_msg": "订单已关闭"})"));
    // Must be cleared first; otherwise the wait would end at once on the message left from the
    // refused create.
    heard = Value();
    model->pay(Value::dictionary({{"order_id", Value("N1")}}), [&](const Value& v) { heard = v; }, {});
    waitUntil([&] { return !heard.isNil(); });
    EXPECT_EQ(heard["errorMessage"].stringValue(), "订单已关闭");
    // A refused record is kept as well, so the page can still look at it after the message.
    ASSERT_TRUE(model->payFinishBVO());
    EXPECT_FALSE(model->payFinishBVO()->successful);
}

TEST_F(KestoPaymentCreateOrderModelServiceTest, AddressesPickTheDefaultOrTurnTheRowIntoAnError)
{
    // The default stands second in the list, so picking simply the first address would fail the
    // check.
    server.reply("/AddressApiHost/address",
        LoopbackReply::json(
            R"({"ret": 0, "data": [{"id": "1", "isDefault": 0}, {"id": "2", "isDefault": 1}]})"));
    auto model = KestoPaymentCreateOrderModel::make();
    model->setProductVo(product(0, std::nullopt));
    bool done = false;
    // Both blocks end the wait, so a failed load shows up in the checks below and not as a wait
    // that never finishes.
    model->getReceivers(
        Value(), [&](const Value&) { done = true; }, [&](const auto&) { done = true; });
    waitUntil([&] { return done; });
    ASSERT_TRUE(model->receiver());
    EXPECT_EQ(model->receiver()->idStr, std::optional<std::string>("2"));

    auto failing = KestoPaymentCreateOrderModel::make();
    failing->setProductVo(product(0, std::nullopt));
    // The rows must be built before the load, because a failure replaces the set-address row
    // already in the list.
    failing->wrapperItems();
    server.reply("/AddressApiHost/address", LoopbackReply::json(R"({"ret": 5, "msg": "x"})"));
    done = false;
    failing->getReceivers(
        Value(), [&](const Value&) { done = true; }, [&](const auto&) { done = true; });
    waitUntil([&] { return done; });
    EXPECT_TRUE(failing->getAddressError());
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPaymentCreateOrderReceiverErrorItem>(failing->items()[3]));
}

} // namespace
