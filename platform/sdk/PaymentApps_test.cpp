#include <gtest/gtest.h>

#include "platform/foundation/Json.h"
#include "platform/sdk/BankCardPay.h"
#include "platform/sdk/ChatApp.h"
#include "platform/sdk/WalletPay.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class PaymentAppsTest : public KestoTest { };

struct Screen : Object { };

// Keeps the results in order, so one comparison checks both their number and their text.
struct Delegate : BankCardPayDelegate {
    std::vector<std::string> results;
    void UPPayPluginResult(const std::string& result) override { results.push_back(result); }
};

} // namespace

TEST_F(PaymentAppsTest, WalletRecordsEachPayAndAnswersItsCallbackOnce)
{
    auto& wallet = WalletPay::defaultService();
    std::vector<std::string> heard;
    wallet.payOrder("partner=\"1\"", "kestoalipay",
        [&](const Value& r) { heard.push_back(r["resultStatus"].stringValue()); });
    ASSERT_EQ(wallet.requests().size(), 1u);
    EXPECT_EQ(wallet.requests()[0].orderString, "partner=\"1\"");
    EXPECT_EQ(wallet.requests()[0].scheme, "kestoalipay");
    EXPECT_TRUE(wallet.answer(WalletPay::resultFor(PaymentAppSettings::Outcome::Success)));
    // The first answer used up the waiting callback, so this one finds none and "4000" is never
    // heard.
    EXPECT_FALSE(wallet.answer(WalletPay::resultFor(PaymentAppSettings::Outcome::Failure)));
    EXPECT_EQ(heard, std::vector<std::string> {"9000"});
}

TEST_F(PaymentAppsTest, WalletReturnAddressCarriesTheResultOnlyOnItsOwnHost)
{
    auto& wallet = WalletPay::defaultService();
    // The memo holds a space, non-ASCII text and the characters & = ?, which would break the
    // address if they were not encoded.
    const Value result
        = Value::dictionary({{"resultStatus", Value("4000")}, {"memo", Value("余额 不足&=?")}});
    const std::string url = WalletPay::returnURL("kestoalipay", result);
    EXPECT_EQ(url.rfind("kestoalipay://safepay/?", 0), 0u);
    Value heard;
    // The callback given here hears the result directly; no pay call has to be waiting.
    EXPECT_TRUE(wallet.processOrderWithPaymentResult(url, [&](const Value& r) { heard = r; }));
    EXPECT_EQ(heard["memo"].stringValue(), "余额 不足&=?");
    EXPECT_EQ(heard["resultStatus"].stringValue(), "4000");

    int calls = 0;
    const auto count = [&](const Value&) { ++calls; };
    // Each address fails a different check: the right query on another host, no query at all, a
    // query that decodes to "{not json", and a text without "://".
    for (const std::string& other :
        {std::string("kestoalipay://platformapi/?") + url.substr(url.find('?') + 1),
            std::string("kestoalipay://safepay/"), std::string("kestoalipay://safepay/?%7Bnot json"),
            std::string("not an address")})
        EXPECT_FALSE(wallet.processOrderWithPaymentResult(other, count)) << other;
    EXPECT_EQ(calls, 0);
}

TEST_F(PaymentAppsTest, ChatAppPayRequestsNeedTheAppAndAnswerThroughTheHandler)
{
    auto& chat = ChatApp::shared();
    ChatApp::PayRequest request {"p1", "prepay", "nonce", 1700000000, "Sign=WXPay", "sig"};
    // Without the app the request is refused and also not recorded.
    EXPECT_FALSE(chat.sendPayRequest(request));
    EXPECT_TRUE(chat.payRequests().empty());
    chat.setInstalled(true);
    EXPECT_TRUE(chat.sendPayRequest(request));
    ASSERT_EQ(chat.payRequests().size(), 1u);
    EXPECT_EQ(chat.payRequests()[0].timeStamp, 1700000000u);

    std::vector<int> codes;
    chat.setResponseHandler([&](const std::shared_ptr<ChatApp::Response>& r) {
        // The handler receives the base type, so the cast checks that a pay response arrived and
        // not another kind.
        EXPECT_TRUE(std::dynamic_pointer_cast<ChatApp::PayResponse>(r));
        codes.push_back(r->errCode);
    });
    chat.respond(ChatApp::payResponseFor(PaymentAppSettings::Outcome::Cancel));
    EXPECT_EQ(codes, std::vector<int> {-2});
}

TEST_F(PaymentAppsTest, BankCardPluginNeedsANumberAndAScreenAndAnswersOnce)
{
    auto delegate = std::make_shared<Delegate>();
    auto screen = std::make_shared<Screen>();
    // An empty first argument and a null screen are each refused, and neither leaves a request
    // behind.
    EXPECT_FALSE(BankCardPay::startPay("", "00", screen, delegate));
    EXPECT_FALSE(BankCardPay::startPay("tn1", "00", nullptr, delegate));
    EXPECT_TRUE(BankCardPay::requests().empty());
    EXPECT_TRUE(BankCardPay::startPay("tn1", "00", screen, delegate));
    ASSERT_EQ(BankCardPay::requests().size(), 1u);
    EXPECT_EQ(BankCardPay::requests()[0].mode, "00");
    EXPECT_TRUE(BankCardPay::answer("CANCEL"));
    // The request was already answered with "CANCEL", so the later result must not reach the
    // delegate.
    EXPECT_FALSE(BankCardPay::answer("success"));
    EXPECT_EQ(delegate->results, std::vector<std::string> {"CANCEL"});
}

TEST_F(PaymentAppsTest, AutomaticAnswersComeAfterTheDelayWithTheChosenOutcome)
{
    VirtualClockScope clock;
    auto& settings = PaymentAppSettings::shared();
    // Set before the requests, because payOrder() reads the switch, the delay and the outcome at
    // the time of the call.
    settings.answerAutomatically = true;
    settings.delay = 1.5;
    settings.outcome = PaymentAppSettings::Outcome::Cancel;

    Value wallet;
    WalletPay::defaultService().payOrder("o", "s", [&](const Value& r) { wallet = r; });
    auto& chat = ChatApp::shared();
    chat.setInstalled(true);
    std::vector<int> codes;
    chat.setResponseHandler(
        [&](const std::shared_ptr<ChatApp::Response>& r) { codes.push_back(r->errCode); });
    chat.sendPayRequest({});
    auto delegate = std::make_shared<Delegate>();
    auto screen = std::make_shared<Screen>();
    BankCardPay::startPay("tn", "00", screen, delegate);

    // At 1.4 of the 1.5 seconds nothing may have been answered yet.
    clock.advance(1.4);
    EXPECT_TRUE(wallet.isNil());
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(delegate->results.empty());
    // 1.4 + 0.2 = 1.6 seconds, just past the delay, so all three answers are due.
    clock.advance(0.2);
    EXPECT_EQ(wallet["resultStatus"].stringValue(), "6001");
    EXPECT_EQ(codes, std::vector<int> {-2});
    EXPECT_EQ(delegate->results, std::vector<std::string> {"cancel"});
}

TEST_F(PaymentAppsTest, OutcomeSettingReadsTheThreeWords)
{
    EXPECT_EQ(PaymentAppSettings::parseOutcome("success"), PaymentAppSettings::Outcome::Success);
    EXPECT_EQ(PaymentAppSettings::parseOutcome("fail"), PaymentAppSettings::Outcome::Failure);
    EXPECT_EQ(PaymentAppSettings::parseOutcome("cancel"), PaymentAppSettings::Outcome::Cancel);
    // The words are case-sensitive, so a capital letter names no outcome.
    EXPECT_EQ(PaymentAppSettings::parseOutcome("Success"), std::nullopt);
}
