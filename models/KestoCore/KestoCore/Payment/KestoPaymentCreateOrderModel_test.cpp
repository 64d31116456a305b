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

using namespace platform;

namespace {

Value reply(const std::string& json)
{
    return jsonDecode(json);
}

const char* alipayReply = R"({"successful": true, "payment_info": {"partner": "2088", "seller": "s@x",
    "out_trade_no": "T1", "subject": "礼品", "body": "b", "total_fee": "9.90", "notify_url": "http://n/",
    "sign": "ab+c/d=\r\nef", "sign_type": "RSA", "orderStr": "  "}})";
const char* weixinReply
    = R"({"successful": 1, "payment_info": {"appid": "wx1", "appkey": "k", "noncestr": "n",
    "package": "Sign=WXPay", "partnerid": "p", "prepayid": "pp", "sign": "s", "timestamp": "1700000000"}})";
const char* unionReply
    = R"({"successful": "true", "payment_info": {"tn": "201512150001", "respCode": "00"}})";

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
            return [this] { heard.push_back("success"); };
        }
        KestoPaymentCreateOrderModel::FailureBlock failure()
        {
            return [this](const std::shared_ptr<QKErrorDescription>& e) {
                heard.push_back(e->errorMessage().value_or(""));
            };
        }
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
    auto refused = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
        reply(R"({"successful": false, "error_code": 12, "error_msg": null, "call_back_url": "c"})"), 1);
    EXPECT_FALSE(refused->successful);
    EXPECT_EQ(refused->errorCode, "12");
    EXPECT_EQ(refused->errorMessage, "服务器错误");
    EXPECT_EQ(refused->callBackUrl, "c");
    EXPECT_FALSE(refused->alixPayBVO);
    EXPECT_FALSE(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(Value("text"), 1)->successful);
    EXPECT_FALSE(KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(R"({"payment_info": {}})"), 1)
                     ->successful);

    auto alix = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(alipayReply), 1);
    ASSERT_TRUE(alix->alixPayBVO);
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
    // "payment_info" of the wrong shape leaves no channel record.
    auto wrong = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(
        reply(R"({"successful": true, "payment_info": [1]})"), 1);
    EXPECT_TRUE(wrong->successful);
    EXPECT_FALSE(wrong->alixPayBVO);
}

TEST_F(KestoPaymentCreateOrderModelTest, WalletOrderStringIsBuiltWhenTheGivenOneIsBlank)
{
    auto record = KestoPaymentPayFinishBVO::convertPaymentPayFinishBVOWith(reply(alipayReply), 1)->alixPayBVO;
    EXPECT_EQ(record->alixStr(),
        "partner=\"2088\"&seller=\"s@x\"&out_trade_no=\"T1\"&subject=\"礼品\"&body=\"b\"&total_fee=\"9.90\""
        "&notify_url=\"http://n/\"&sign=\"ab%2Bc%2Fd%3Def\"&sign_type=\"RSA\"");
    EXPECT_EQ(KestoPaymentPayFinishAlixPayBVO::encodeString("a b!*'();:@&=+$,/?%#[]\""),
        "a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%22");

    Payer payer;
    payer.hold(alipayReply, 1);
    payer.model->simpleAlixPay(payer.success(), payer.failure());
    auto& wallet = WalletPay::defaultService();
    ASSERT_EQ(wallet.requests().size(), 1u);
    EXPECT_EQ(wallet.requests()[0].orderString, record->alixStr());
    EXPECT_EQ(wallet.requests()[0].scheme, "alipaykesto");

    payer.hold(R"({"successful": true, "payment_info": {"orderStr": "given&x=1"}})", 1);
    payer.model->simpleAlixPay(payer.success(), payer.failure());
    EXPECT_EQ(wallet.requests().back().orderString, "given&x=1");
}

TEST_F(KestoPaymentCreateOrderModelTest, WalletResultsAnswerOnceThroughTheCallbackOrTheReturn)
{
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
        EXPECT_EQ(payer.heard, std::vector<std::string> {c.heard}) << c.status.stringValue();
        EXPECT_FALSE(payer.model->paySuccessBlock());
        EXPECT_FALSE(payer.model->payFailBlock());
    }
}

TEST_F(KestoPaymentCreateOrderModelTest, AReturnIsTakenOnlyByTheModelWhoseRoadWaits)
{
    const Value paid = WalletPay::resultFor(PaymentAppSettings::Outcome::Success);
    // No road waits: nothing is answered.
    Payer idle;
    idle.hold(alipayReply, 1);
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    EXPECT_TRUE(idle.heard.empty());

    Payer first, second;
    first.hold(alipayReply, 1);
    second.hold(alipayReply, 1);
    first.model->simpleAlixPay(first.success(), first.failure());
    first.model->checkAlipayResult(paid); // answered through its own callback
    second.model->simpleAlixPay(second.success(), second.failure());
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    EXPECT_EQ(first.heard, std::vector<std::string> {"success"});
    EXPECT_EQ(second.heard, std::vector<std::string> {"success"});
    EXPECT_FALSE(second.model->isWaitingForReturn());

    // A later road of another model takes the return; the earlier waits on.
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    Payer wx1, wx2;
    wx1.hold(weixinReply, 10);
    wx2.hold(weixinReply, 10);
    wx1.model->weixinPay(wx1.success(), wx1.failure());
    wx2.model->weixinPay(wx2.success(), wx2.failure());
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
    EXPECT_EQ(sent.timeStamp, 1700000000u);
    EXPECT_EQ(sent.package, "Sign=WXPay");
    EXPECT_EQ(sent.sign, "s");

    chat.respond(std::make_shared<ChatApp::Response>()); // a share answer: not this road's
    EXPECT_TRUE(payer.heard.empty());
    auto refused = std::make_shared<ChatApp::PayResponse>();
    refused->errCode = -1;
    chat.respond(refused);
    chat.respond(ChatApp::payResponseFor(PaymentAppSettings::Outcome::Success));
    EXPECT_EQ(payer.heard, std::vector<std::string> {"微信支付失败"});

    payer.model->weixinPay(payer.success(), payer.failure());
    auto withText = std::make_shared<ChatApp::PayResponse>();
    withText->errCode = -1;
    withText->errStr = "签名错误";
    chat.respond(withText);
    EXPECT_EQ(payer.heard.back(), "签名错误");
}

TEST_F(KestoPaymentCreateOrderModelTest, MissingChatAppOffersTheInstallAndFailsOnEitherButton)
{
    std::vector<std::string> opened;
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
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), "您还没有安装微信，是否立即下载？");
        EXPECT_EQ(alerts[0]->tag(), KestoPaymentWeixinInstallAlertTag);
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "取消");
        EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "立即下载");
        alerts[0]->tapButtonAtIndex(button);
        clock.advance(1);
        EXPECT_EQ(payer.heard, std::vector<std::string> {"支付失败"});
    }
    EXPECT_EQ(opened, std::vector<std::string> {ChatApp::shared().installURL()});
}

TEST_F(KestoPaymentCreateOrderModelTest, BankCardResultsInAnyCaseAndRoadsWithoutARecord)
{
    auto navigation = showNavigation(makeShared<ViewController>());
    KestoForwardSingleton::sharedInstance().setNavigationController(navigation);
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
    for (const char* json : {R"({"successful": false})", R"({"successful": true, "payment_info": "x"})"}) {
        Payer payer;
        payer.hold(json, 1);
        payer.model->simpleAlixPay(payer.success(), payer.failure());
        payer.model->weixinPay(payer.success(), payer.failure());
        payer.model->upPay(payer.success(), payer.failure());
        EXPECT_EQ(payer.heard, (std::vector<std::string> {"支付失败", "支付失败", "支付失败"})) << json;
        EXPECT_FALSE(payer.model->isWaitingForReturn());
    }
}
