// The block-style payment client against the loopback server: the three calls, the
// "client_info" it builds, the coupons it reads, and failures through the failure block.
#include "framework/MorvelAPI/Service/PaymentPlatform/QKPaymentService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

class PaymentServiceTest : public LoopbackServiceTest {
protected:
    struct Outcome {
        int completions = 0, failures = 0;
        Value result;
        QKErrorDescriptionPtr error;
    };
    template <class Call> Outcome run(Call call)
    {
        Outcome out;
        call([&](const Value& v) { ++out.completions, out.result = v; },
            [&](const QKErrorDescriptionPtr& e) { ++out.failures, out.error = e; });
        EXPECT_TRUE(waitUntil([&] { return out.completions + out.failures > 0; }));
        return out;
    }
    std::shared_ptr<QKPaymentService> service = QKPaymentService::make();
};

TEST_F(PaymentServiceTest, CallsAddressesAndValues)
{
    service->setBaseUrlString(server.url("/Elsewhere"));
    server.reply("/WirelessBaseUrl/create.json", LoopbackReply::json(R"({"successful": "1"})"));
    const auto created = run([&](auto done, auto failed) {
        service->createOrder(makeDictionary({{"deal_id", Value("9")},
                                 {"clientInfo",
                                     Value::dictionary({{"partner", Value("p")}, {"currVer", Value("3.6")},
                                         {"zeroPay", Value(0)}})}}),
            done, failed);
    });
    EXPECT_EQ(created.result["successful"], Value("1"));
    auto sent = server.requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.form,
        (LoopbackRequest::Pairs {{"deal_id", "9"}, {"client_info", "p|_|2|_|3.6|_|0|_||_||_||_||_||_|1"}}));

    server.reply("/WirelessBaseUrl/pay.json", LoopbackReply::json(R"({"successful": "0"})"));
    const auto paid = run([&](auto done, auto failed) {
        service->orderPay(makeDictionary({{"order_no", Value("N")}}), done, failed);
    });
    EXPECT_EQ(paid.result["successful"], Value("0"));
    EXPECT_EQ(server.requests().back().form, (LoopbackRequest::Pairs {{"order_no", "N"}}));

    server.reply("/WirelessBaseUrl/coupons-api/get-valid-coupons.json",
        LoopbackReply::json(R"({"coupons": [{"couponNo": "C", "start_time": "2015-01-02 10:00:00"}], "select_type": 1})"));
    const auto coupons = run([&](auto done, auto failed) {
        service->getCouponsOfDeal(makeDictionary({{"product_id", Value("a&b")}}), done, failed);
    });
    sent = server.requests().back();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.query, (LoopbackRequest::Pairs {{"product_id", "a&b"}}));
    ASSERT_EQ(coupons.result["items"].count(), 1u);
    const auto coupon = coupons.result["items"][0].objectAs<QKPaymentCashCouponVo>();
    EXPECT_EQ(coupon->couponNumber, "C");
    EXPECT_FALSE(coupon->startDate);
    EXPECT_EQ(coupons.result["select_type"], Value(1));

    server.reply("/WirelessBaseUrl/coupons-api/get-valid-coupons.json", LoopbackReply::json(R"({"coupons": {}})"));
    EXPECT_EQ(run([&](auto done, auto failed) { service->getCouponsOfDeal(nullptr, done, failed); })
                  .result["items"]
                  .count(),
        0u);
}

TEST_F(PaymentServiceTest, StatusOutsideTheRangeGoesToTheFailureBlock)
{
    server.reply("/WirelessBaseUrl/coupons-api/get-valid-coupons.json", LoopbackReply::json("{}", 500));
    server.reply("/WirelessBaseUrl/create.json", LoopbackReply::json("{}", 500));
    const auto coupons = run([&](auto done, auto failed) { service->getCouponsOfDeal(nullptr, done, failed); });
    const auto created = run([&](auto done, auto failed) { service->createOrder(nullptr, done, failed); });
    for (const auto& out : {coupons, created}) {
        EXPECT_EQ(out.completions, 0);
        ASSERT_EQ(out.failures, 1);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->errorCode(), 500);
    }
}

} // namespace
