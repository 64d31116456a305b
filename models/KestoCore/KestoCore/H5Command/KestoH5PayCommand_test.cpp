/*
 * Drives the pay handlers from a real page and plays the payment apps' part by answering their
 * recorded requests. Each test pushes a page, calls a handler by name, feeds back an app result,
 * and compares the page's collected replies, which build up as "name=json" entries joined by "|".
 * The payment services and the data model are shared singletons, so a test sets the state it
 * depends on before it calls.
 */
#include "framework/MorvelAPI/Log/QKLogAnalysisBaseHeader.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CommandPageTest.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5PayCommand.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentCreateOrderModel.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Web/KestoInteractionWapWebVCL.h"
#include "models/KestoCore/KestoCore/Web/KestoWebScreenTest.h"
#include "platform/foundation/Json.h"
#include "platform/sdk/BankCardPay.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/WalletPay.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScriptBridge.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// In the raw literal the backslashes are JSON escapes, so the decoded order text is
// partner="1"&sign="x", which is what the wallet must receive.
const char* alipayArgument = R"({"successful":true,"payment_info":{"orderStr":"partner=\"1\"&sign=\"x\""}})";
const char* weixinArgument
    = R"({"successful":true,"payment_info":{"partnerid":"p","prepayid":"pp","noncestr":"n","timestamp":"1700000000","package":"Sign=WXPay","sign":"s"}})";
const char* unionArgument = R"({"successful":true,"payment_info":{"tn":"201512150001"}})";

class KestoH5PayCommandTest : public KestoH5CommandPageTest { };

} // namespace

// Runs three channels with three outcomes each, nine cases, through one page. Since the replies
// are never cleared, each case also proves that the earlier answers were neither repeated nor
// changed.
TEST_F(KestoH5PayCommandTest, EachRoadAnswersThePageOnceWithTheAppsOutcome)
{
    ChatApp::shared().setInstalled(true);
    // Chat app responses reach the payment model through this listener, so it is set up before the
    // first respond().
    KestoPaymentReturns::listenToWeixinResponses();
    using Outcome = PaymentAppSettings::Outcome;
    struct Case {
        const char* handler;
        const char* argument;
        Outcome outcome;
    } cases[] = {
        {"ali_pay", alipayArgument, Outcome::Success},
        {"ali_pay", alipayArgument, Outcome::Failure},
        {"ali_pay", alipayArgument, Outcome::Cancel},
        {"weixin_pay", weixinArgument, Outcome::Success},
        {"weixin_pay", weixinArgument, Outcome::Failure},
        {"weixin_pay", weixinArgument, Outcome::Cancel},
        {"union_pay", unionArgument, Outcome::Success},
        {"union_pay", unionArgument, Outcome::Failure},
        {"union_pay", unionArgument, Outcome::Cancel},
    };
    auto page = pushPage();
    // What the page should have heard so far; it grows by one entry per case, in step with count.
    std::string expected;
    std::size_t count = 0;
    for (const auto& c : cases) {
        call(*page, c.handler, c.argument);
        // Nothing until the app answers.
        EXPECT_EQ(replies(*page, count), expected) << c.handler;
        const std::string name = c.handler;
        if (name == "ali_pay") {
            // Checks that the order text arrived unescaped before answering. ASSERT stops the test
            // here, since answering a wrong or stale request would make the later results
            // meaningless.
            ASSERT_EQ(WalletPay::defaultService().requests().back().orderString, "partner=\"1\"&sign=\"x\"");
            WalletPay::defaultService().answer(WalletPay::resultFor(c.outcome));
        } else if (name == "weixin_pay") {
            ASSERT_EQ(ChatApp::shared().payRequests().back().prepayId, "pp");
            ChatApp::shared().respond(ChatApp::payResponseFor(c.outcome));
        } else {
            ASSERT_EQ(BankCardPay::requests().back().tn, "201512150001");
            BankCardPay::answer(BankCardPay::resultFor(c.outcome));
        }
        // A later return of the same kind answers nothing more.
        KestoPaymentReturns::handleAlipayReturnURL(
            WalletPay::returnURL("alipaykesto", WalletPay::resultFor(Outcome::Success)));
        // The wallet return above and this chat response are both successes, so a callback still
        // waiting after a failed case would show up as an extra "success" entry.
        ChatApp::shared().respond(ChatApp::payResponseFor(Outcome::Success));
        if (!expected.empty()) expected += "|";
        // The reply is itself a JSON text, so encoding it again escapes its quotes: a paid wallet
        // case adds ali_pay="{\"status\":\"success\"}". Cancel and Failure both expect "fail".
        expected += name + "="
            + jsonEncode(
                Value(c.outcome == Outcome::Success ? "{\"status\":\"success\"}" : "{\"status\":\"fail\"}"))
                  .value_or("");
        ++count;
        EXPECT_EQ(replies(*page, count), expected) << c.handler;
    }
}

// Separates the two ways to fail early: an argument that cannot be used, and a usable one when the
// chat app is not installed.
TEST_F(KestoH5PayCommandTest, BadArgumentsFailAtOnceAndTheMissingChatAppAsksFirst)
{
    auto page = pushPage();
    // Five unusable arguments: no JSON, no members, an explicit refusal, payment_info of the wrong
    // type, and payment_info missing although successful is true.
    for (const char* argument : {"not json", "{}", R"({"successful":false,"error_msg":"订单已关闭"})",
             R"({"successful":true,"payment_info":"x"})", R"({"successful":true})"})
        call(*page, "weixin_pay", argument);
    const std::string fail = R"(weixin_pay="{\"status\":\"fail\"}")";
    EXPECT_EQ(replies(*page, 5), fail + "|" + fail + "|" + fail + "|" + fail + "|" + fail);
    // The bad arguments must fail before the installation check, so no download question may have
    // appeared yet.
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    // With a complete argument the call gets as far as that check, and the user is asked instead.
    call(*page, "weixin_pay", weixinArgument);
    quiet(*page);
    const auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "您还没有安装微信，是否立即下载？");
    // Tapping button 0 still ends the pay: the page holds a sixth "fail" afterwards, so it is not
    // left waiting while the user goes to download.
    EXPECT_TRUE(touch::tapButton(*alerts[0], 0));
    EXPECT_EQ(replies(*page, 6), fail + "|" + fail + "|" + fail + "|" + fail + "|" + fail + "|" + fail);
}

TEST_F(KestoH5PayCommandTest, PayMessageAndInstalledChecks)
{
    auto header = KestoDataModelSingleton::sharedInstance().getHeaderVo();
    ASSERT_TRUE(header);
    // The header belongs to the shared data model, so setting the version here is what the handler
    // reads when it builds "ver".
    header->appVersion = "5.4.0";
    ChatApp::shared().setInstalled(false);
    auto page = pushPage();
    call(*page, "get_pay_message", "ignored");
    // Two decodes are needed: the inner one turns the recorded entry, cut after
    // "get_pay_message=", back into the reply text, and the outer one parses the dictionary inside
    // that text.
    const Value message = jsonDecode(
        jsonDecode(replies(*page, 1).substr(std::string("get_pay_message=").size())).stringValue());
    EXPECT_EQ(message["platform_type"].stringValue(), "iphone");
    EXPECT_EQ(message["product_type"].stringValue(), "quilla");
    EXPECT_EQ(message["ver"].stringValue(), "5.4.0");
    EXPECT_EQ(message["pay_type"].stringValue(), "alipayapp,weixinapp12,unionpayapp");

    // Only the chat channel depends on the installed flag: the other two answer "true" with it
    // off, while an unknown type, a missing one and plain non-JSON answer "false" with it on.
    struct Case {
        const char* argument;
        bool chatInstalled;
        const char* isok;
    } cases[] = {{R"({"pay_type":"alipayapp"})", false, "true"},
        {R"({"pay_type":"unionpayapp"})", false, "true"}, {R"({"pay_type":"weixinapp12"})", false, "false"},
        {R"({"pay_type":"weixinapp12"})", true, "true"}, {R"({"pay_type":"weixinapp"})", true, "false"},
        {"{}", true, "false"}, {"x", true, "false"}};
    for (const auto& c : cases) {
        ChatApp::shared().setInstalled(c.chatInstalled);
        std::string heard;
        // Called directly, without a page. Capturing the local by reference works because the
        // reply runs before the call returns.
        KestoH5PayCommand::isPayClientInstalled(
            std::string(c.argument), [&](const Value& r) { heard = r.stringValue(); });
        EXPECT_EQ(heard, std::string("{\"pay_isok\":\"") + c.isok + "\"}") << c.argument;
    }
}

// Both screens start a wallet pay, yet the app returns once; the answer must go to the later
// caller alone.
TEST_F(KestoH5PayCommandTest, TwoScreensEachWithAPayModelAndOneReturn)
{
    auto first = pushPage();
    auto second = pushPage();
    // Each screen's command has its own order model, so the waiting pays are not mixed through
    // shared command state.
    EXPECT_NE(std::static_pointer_cast<KestoH5PayCommand>(first->payCommand())->orderModel(),
        std::static_pointer_cast<KestoH5PayCommand>(second->payCommand())->orderModel());
    // A return with no pay waiting answers nothing.
    const Value paid = WalletPay::resultFor(PaymentAppSettings::Outcome::Success);
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    call(*first, "ali_pay", alipayArgument);
    call(*second, "ali_pay", alipayArgument);
    replies(*second, 0);
    // The first return answers the second screen. The repeat finds nothing waiting, so the second
    // screen still has one reply and the first has none.
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    KestoPaymentReturns::handleAlipayReturnURL(WalletPay::returnURL("alipaykesto", paid));
    EXPECT_EQ(replies(*second, 1), R"(ali_pay="{\"status\":\"success\"}")");
    EXPECT_EQ(replies(*first, 0), "");
}

// Keeps payment data out of the log while the handler names and statuses stay visible.
TEST_F(KestoH5PayCommandTest, TheBridgeLogShowsNamesAndStatusesNeverKeysOrBodies)
{
    auto page = pushPage();
    // With logging off, the search for forbidden words would pass without proving anything.
    ASSERT_TRUE(ScriptBridge::loggingEnabled());
    testing::internal::CaptureStderr();
    call(*page, "ali_pay",
        R"({"successful":true,"md5_key":"k3y-5ecret-md5","payment_info":{"orderStr":"partner=\"1\"&sign=\"s1gnature\""}})");
    replies(*page, 0);
    WalletPay::defaultService().answer(WalletPay::resultFor(PaymentAppSettings::Outcome::Success));
    EXPECT_EQ(replies(*page, 1), R"(ali_pay="{\"status\":\"success\"}")");
    // The reply to this call has no status member, which covers the "status none" form of the log
    // line.
    call(*page, "get_nativeinfo", "");
    replies(*page, 2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("script bridge received: ali_pay"), std::string::npos) << log;
    EXPECT_NE(log.find("script bridge replied: ali_pay, status success"), std::string::npos) << log;
    EXPECT_NE(log.find("script bridge replied: get_nativeinfo, status none"), std::string::npos) << log;
    // The first three words were all part of the pay argument above, as values or as a member
    // name, so a log that printed the body would contain them. The whole log is shown on a
    // mismatch.
    for (const char* secret : {"k3y-5ecret-md5", "s1gnature", "orderStr", "deviceId", "kesto_app"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in " << log;
}
