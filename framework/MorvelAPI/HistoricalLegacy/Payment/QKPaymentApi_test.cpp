// The framework order and payment client against the loopback server: the records and
// their archives, every operation's address and values, the signatures, the cached first
// pages, the reply shapes by flag, and the two-step web payment.
#include "framework/MorvelAPI/HistoricalLegacy/Payment/QKPaymentApi.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/Core/QKURLCache.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderVo.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKPaymentParamResultVo.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// Decodes a literal reply. The text need not be an object: "-1" gives a scalar and "[1]" a list,
// which is how the tests below feed replies of the wrong shape.
Value json(std::string_view text) { return jsonDecode(text); }

// Covers the older order record from three sides: list elements, the reply to a create, and the
// archive. The two kinds of reply use different key names for the same fields, so a change to one
// reader does not show in the other.
TEST(QKOrderVo, ListElementsAndCreateReply)
{
    // The first element mixes types on purpose: a null price, a numeric dealId, a productNum sent
    // as text and refund lines padded with blanks. The second leaves most keys out, so the
    // defaults show.
    const Value reply = json(R"({"data": [{"orderNo": "N1", "payment": null, "img": "http://i/1.png",
        "refundDescription": ["  a  ", "", " "], "dealId": 123, "productNum": "2", "total": 9.5},
        {"refundDescription": ["", " "], "dealId": "d7", "refund": 1, "clientMarkUsed": true}]})");
    const auto orders = QKOrderVo::ordersFromJson(reply);
    // Fatal on a wrong count, because the lines below index both elements.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]->orderNo, "N1");
    // A null in the reply reads as zero, just like a missing number.
    EXPECT_EQ(orders[0]->payment, 0);
    // isRefund is filled from the reply key "refund". The first element has no such key and stays
    // false; the second has 1 and becomes true.
    EXPECT_FALSE(orders[0]->isRefund);
    EXPECT_EQ(orders[0]->imageUrl, "http://i/1.png");
    // Refund lines are trimmed and blank ones dropped: "  a  ", "" and " " leave the single entry
    // "a".
    EXPECT_EQ(orders[0]->refundDescription, std::vector<std::string> {"a"});
    // A numeric id is turned into text, so 123 becomes "123" and compares like the "d7" of the
    // other element.
    EXPECT_EQ(orders[0]->dealId, "123");
    EXPECT_EQ(orders[0]->productNum, 2);
    // A list holding nothing but blank lines ends up empty and not as a list of empty strings, so
    // empty() is enough to tell that there is nothing to show.
    EXPECT_TRUE(orders[1]->refundDescription.empty());
    EXPECT_EQ(orders[1]->dealId, "d7");
    EXPECT_TRUE(orders[1]->isRefund && orders[1]->clientMarkUsed);
    // Null data, no data, a top-level list and an empty list give the same empty result. A caller
    // therefore cannot tell a malformed reply from a list without orders by looking at the vector.
    for (const char* bad : {R"({"data": null})", R"({})", R"([1])", R"({"data": []})"})
        EXPECT_TRUE(QKOrderVo::ordersFromJson(json(bad)).empty()) << bad;

    // A create reply without "order_info" still yields a record, with empty text and a zero total,
    // so the caller can read its fields without a null check.
    const auto none = QKOrderVo::fromCreateJson(json("{}"));
    EXPECT_EQ(none->orderNo, "");
    EXPECT_EQ(none->total, 0);
    // The create reply has its own names: subject fills productName, out_trade_no fills
    // siteOrderNO and total_fee fills total. The amount arrives as the text "9.9" and is parsed to
    // a number.
    const auto made = QKOrderVo::fromCreateJson(json(
        R"({"order_info": {"subject": "s", "out_trade_no": "o", "order_no": "n", "url": "u", "total_fee": "9.9"}})"));
    EXPECT_EQ(made->productName, "s");
    EXPECT_EQ(made->siteOrderNO, "o");
    EXPECT_EQ(made->orderNo, "n");
    EXPECT_EQ(made->total, 9.9);

    // Archived under "imageUrl"; every field comes back.
    auto order = orders[0];
    // This is the same record as orders[0], not a copy. msg and ret do not occur in the list reply
    // above, so they are set by hand to show that they survive archiving as well.
    order->msg = "m";
    order->ret = 3;
    auto back = archiveRoundTrip(order);
    // Fatal, since a failed round trip would otherwise be dereferenced below.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->imageUrl, "http://i/1.png");
    EXPECT_EQ(back->msg, "m");
    EXPECT_EQ(back->ret, 3);
    EXPECT_EQ(back->productNum, 2);
    EXPECT_EQ(back->total, 9.5);
    EXPECT_EQ(back->refundDescription, std::vector<std::string> {"a"});
    // The archive keys another reader of the archive relies on.
    EXPECT_EQ(archivedKeys(Value(order)),
        (std::vector<std::string> {"clientMarkUsed", "code", "couponPrice", "createTime", "cue", "daiGouType",
            "dealId", "expireTime", "imageUrl", "isRefund", "mobile", "msg", "orderNo", "orderProcess",
            "orderProcessDesc", "orderStatus", "orderType", "payMethod", "payTime", "payment", "productName",
            "productNum", "productPackageId", "productPackageName", "productPackagePrice", "productPrice",
            "refundDescription", "refundUrl", "ret", "shopId", "siteOrderNO", "supplier", "tel", "total",
            "url", "wpUrl"}));
}

// The version-6 record keeps its fields as Values in the form they arrived and converts them in
// accessors, unlike the older record with its typed members. That is why the comparisons here are
// against Value.
TEST(QKOrderV6Vo, FilledByNameArchivedAndCopied)
{
    // A key without a matching field, noSuchField here, is skipped and does not make the whole
    // reply fail.
    const auto order = QKOrderV6Vo::fromJson(
        json(R"({"orderNo": "N", "noSuchField": 1, "clientOrderStatus": 3, "payMethod": "7", "cue": null})"));
    EXPECT_EQ(order->orderNo, Value("N"));
    EXPECT_EQ(order->clientOrderStatusV6(), 3);
    // payMethod stays the text "7" in the record; the accessor turns it into the number 7.
    EXPECT_EQ(order->payMethodFlag(), 7);
    // Null becomes nil here, where the older record would turn it into a zero.
    EXPECT_TRUE(order->cue.isNil());
    // On a fresh record the field is nil, and the accessor answers 0 for it.
    EXPECT_EQ(QKOrderV6Vo().clientOrderStatusV6(), 0);

    // Every field, filled from the reply key of its name, archived under that name.
    const std::vector<std::string> fields {"appointment", "clientMarkUsed", "clientOrderStatus",
        "clientOrderStatusDesc", "code", "content", "couponNo", "couponPrice", "createTime", "cue",
        "daiGouType", "dealId", "expireTime", "img", "lotteriesUrl", "mobile", "orderNo", "orderProcess",
        "orderProcessDesc", "orderStatus", "orderStatusDesc", "orderStatusTime", "orderType", "passBookUrls",
        "payMethod", "payTime", "payment", "productName", "productNum", "productPackageId",
        "productPackageName", "productPackagePrice", "productPrice", "readFlag", "refund",
        "refundDescription", "refundUrl", "shopId", "siteOrderNO", "subOrders", "supplier", "tel", "total",
        "url", "voucherType", "wapCpsPayUrl", "wapCpsViewUrl", "wpUrl"};
    // Pins the size of the list. The position of a name is part of its test value below, so adding
    // a field also shifts the values of the names after it.
    ASSERT_EQ(fields.size(), 48u);
    auto reply = makeDictionary();
    // Gives each field a value of its own, such as "appointment0" and "clientMarkUsed1". With one
    // shared value, two fields filled from each other's key would go unnoticed.
    for (std::size_t i = 0; i < fields.size(); ++i)
        reply->setObject(fields[i], Value(fields[i] + std::to_string(i)));
    auto full = QKOrderV6Vo::fromJson(Value(reply));
    // Vectors compare by position, so the names above must stay in byte order, capitals before
    // small letters: "payTime" comes before "payment".
    EXPECT_EQ(archivedKeys(Value(full)), fields);
    // Runs the same check on the archived record and on the copy, so a field left out of either
    // one fails under its own name.
    for (const auto& record : {archiveRoundTrip(full), full->copy()}) {
        ASSERT_TRUE(record);
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(record->field(fields[i]), Value(fields[i] + std::to_string(i))) << fields[i];
    }
    // Reads the member itself and not through field(), which ties the lookup by name to the real
    // member. "lotteriesUrl" stands at index 14 of the list, counted from zero.
    EXPECT_EQ(archiveRoundTrip(full)->lotteriesUrl, Value("lotteriesUrl14"));
}

// Covers what is built from a pay reply: the order string for the wallet app, the notify address
// and the address of the web gateway.
TEST(QKPaymentRecords, PayParametersOrderStringAndGateways)
{
    // The sign holds the characters that matter for escaping: a plus, a slash, an equals sign and
    // a line break, which JSON decodes from \r\n into two real characters.
    const Value reply = json(R"({"md5_key": "K", "call_back_url": "http://cb/x?y=1", "pub_key": "P",
        "seller_account_name": "acc", "payment_info": {"partner": "208", "seller": "s@x", "out_trade_no": "T1",
        "subject": "话费", "body": "b", "total_fee": "9.90", "notify_url": "http://n", "sign": "a+b/\r\nc=",
        "sign_type": "RSA", "token_id": "tok"}})");
    // The second argument lists address schemes. One of them may become the start of the notify
    // address, which the second record below shows.
    const auto vo = QKPaymentParamResultVo::fromJson(reply, std::vector<std::string> {"tenpay1"});
    EXPECT_EQ(vo->callBackUrl, "http://cb/x");
    EXPECT_EQ(vo->md5Key, "K");
    EXPECT_EQ(vo->pubKey, "P");
    EXPECT_EQ(vo->notifyUrl, "http://n"); // a token without the bargainor keeps the server's
    // Values are quoted and joined in a fixed order. The sign alone is percent-escaped: plus,
    // slash and equals become %2B, %2F and %3D, and the line break is dropped. The notify address
    // goes in with its colon and slashes unescaped, and token_id is left out.
    EXPECT_EQ(vo->alixStr(),
        "partner=\"208\"&seller=\"s@x\"&out_trade_no=\"T1\"&subject=\"话费\"&body=\"b\"&total_fee=\"9.90\""
        "&notify_url=\"http://n\"&sign=\"a%2Bb%2Fc%3D\"&sign_type=\"RSA\"");
    EXPECT_EQ(QKPaymentParamResultVo::fromJson(json(R"({"call_back_url": "http://cb"})"))->callBackUrl, "http://cb");

    const auto ten = QKPaymentParamResultVo::fromJson(
        json(R"({"payment_info": {"token_id": "t9", "bargainor_id": "b", "notify_url": "http://n"}})"),
        std::vector<std::string> {"other", "tenpayA", "tenpayB"});
    // The ${...} parts are literal text that must reach the other side unexpanded.
    EXPECT_EQ(ten->notifyUrl,
        "tenpayB://payresult?result=${result}&retcode=${retcode}&retmsg=${retmsg}&sp_data=${sp_data}");
    // The web address needs nothing but the token. The host is looked up and not spelled out, so
    // the check holds whatever the configured host is.
    EXPECT_EQ(ten->tenPayWapUrl(),
        QKHost(QKHostKey::TenpayWebGatewayHost) + "/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=t9");
    // A scalar reply still gives a record, with partner unset. Callers have to test the field and
    // not the record.
    EXPECT_FALSE(QKPaymentParamResultVo::fromJson(json("-1"))->partner);
}

// Covers the bank-card request document and the lists of coupons and packages, including list
// elements that are not objects.
TEST(QKPaymentRecords, BankCardRequestCouponsAndPackages)
{
    // The reply is flat and its keys spell out the place in the document: a dot steps into a child
    // element and a colon names an attribute. So "order:id" is the attribute and "order" the text
    // of one and the same element.
    const Value reply = json(R"({"payment_info": {"cupMobile:version": "1.0", "cupMobile.transaction:type": "Purchase",
        "cupMobile.transaction.submitTime": "20150101", "cupMobile.transaction.order:id": "O\"1",
        "cupMobile.transaction.order": "A & <B>", "cupMobile.transaction.transAmount": "990",
        "cupMobile.transaction.terminal:id": "T", "cupMobile.transaction.merchant:name": "M&Co",
        "cupMobile.transaction.merchant:country": "156", "cupMobile.transaction.merchant:id": "9",
        "cupMobile.senderSignature": "sig"}})");
    const auto card = QKUnionPayVo::fromJson(reply);
    // Text and attributes are both escaped: the quote in the id becomes &quot; and the ampersand
    // in the merchant name &amp;. Elements with attributes but no text close themselves, and
    // application="All" is fixed, as the reply has no key for it.
    EXPECT_EQ(card->toXmlString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><cupMobile version=\"1.0\" application=\"All\">"
        "<transaction type=\"Purchase\"><submitTime>20150101</submitTime><order id=\"O&quot;1\">A &amp; &lt;B&gt;"
        "</order><transAmount>990</transAmount><terminal id=\"T\"/><merchant name=\"M&amp;Co\" country=\"156\" "
        "id=\"9\"/></transaction><senderSignature>sig</senderSignature></cupMobile>");
    // Once xmlData is set it is returned as it stands: no escaping is applied and the separate
    // fields no longer count.
    card->xmlData = "<given & unchanged>";
    EXPECT_EQ(card->toXmlString(), "<given & unchanged>");
    // With null payment information the record exists but its version is unset.
    EXPECT_FALSE(QKUnionPayVo::fromJson(json(R"({"payment_info": null})"))->version);

    // Three elements give two coupons, because the bare 7 is skipped and does not void the list.
    // Where both spellings of the number are present, "coupon_no" wins over "couponNo".
    const auto coupons = QKPaymentCashCouponVo::listFromJson(json(R"([{"start_time": "2015-01-02 10:00:00",
        "coupon_no": "C1", "couponNo": "C2", "save_on": "5.5", "status": 1, "limit_des": "L"}, {"couponNo": "C3"}, 7])"));
    ASSERT_EQ(coupons.size(), 2u);
    // The start is cut to its date part, and "save_on" arrives as text but becomes the number 5.5.
    EXPECT_EQ(coupons[0]->startDate, "2015-01-02");
    EXPECT_EQ(coupons[0]->couponNumber, "C1");
    EXPECT_EQ(coupons[0]->price, 5.5);
    EXPECT_EQ(coupons[0]->limitDes, "L");
    // In a list, a missing start time becomes an empty text and not an unset field.
    EXPECT_EQ(coupons[1]->startDate, "");
    EXPECT_EQ(coupons[1]->couponNumber, "C3");
    // With false as the second argument the start date is left unset although the reply has a
    // start_time. The number is still read from "couponNo".
    const auto plain = QKPaymentCashCouponVo::fromJson(json(R"({"couponNo": "C", "start_time": "2015-01-02 1"})"), false);
    EXPECT_EQ(plain->couponNumber, "C");
    EXPECT_FALSE(plain->startDate);
    // A single element that is not an object gives a null result, which must be tested before use.
    EXPECT_FALSE(QKPaymentCashCouponVo::fromJson(Value("x")));

    // The package id is turned into text, while the price is kept as a Value.
    const auto suits = QKPaymentSuitsVo::listFromJson(json(R"([{"name": "A", "price": 9.9, "mis_suit_id": 7}])"));
    ASSERT_EQ(suits.size(), 1u);
    EXPECT_EQ(suits[0]->misSuitId, "7");
    auto back = archiveRoundTrip(suits[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "A");
    // Comparing with a Value shows that the price comes back from the archive as a number and not
    // as text.
    EXPECT_EQ(back->price, Value(9.9));
    EXPECT_EQ(back->misSuitId, "7");
    // A lone object is not taken for a list of one package; the result is empty.
    EXPECT_TRUE(QKPaymentSuitsVo::listFromJson(json(R"({"name": "A"})")).empty());
}

// A delegate that overrides every finish method and stores a short tag with the value, in order of
// arrival. The tags are what the tests compare, so a reply sent to the wrong finish method shows
// up as the wrong tag.
class Recorder : public QKPaymentApiDelegate {
public:
    // Holds the "loading" and "preload" notices as well as the finish calls, so a single list
    // request can add two entries.
    std::vector<std::pair<std::string, Value>> heard;
    // Failures are counted apart from the finish calls. A test can thus prove that a failed
    // request raised the count and left heard empty.
    int errors = 0;
    void note(const char* what, const Value& v) { heard.emplace_back(what, v); }
    void createOrderFinish(const Value& v) override { note("create", v); }
    void getOrdersFinish(const Value& v) override { note("orders", v); }
    void getCouponCodeFinish(const Value& v) override { note("couponCode", v); }
    void getPaymentParamsFinish(const Value& v) override { note("pay", v); }
    void deleteOrderFinish(const Value& v) override { note("delete", v); }
    void getPayResultFinish(const Value& v) override { note("payResult", v); }
    void getCouponIntroFinish(const Value& v) override { note("couponIntro", v); }
    void refundOrderFinish(const Value& v) override { note("refund", v); }
    void getPaymentSuitsFinish(const Value& v) override { note("suits", v); }
    void getValidCouponsFinish(const Value& v) override { note("coupons", v); }
    void setOrderUsedFinish(const Value& v) override { note("used", v); }
    void deleteOrderV55Finish(const Value& v) override { note("deleteV55", v); }
    void getOrderDetailFinish(const Value& v) override { note("detail", v); }
    void getPayMethodByDealIdFinish(const Value& v) override { note("payMethods", v); }
    // This notice carries no value, so nil is stored to keep the entries uniform.
    void showOrderLoading() override { note("loading", Value()); }
    void preLoadItems(const Value& v) override { note("preload", v); }
    void uploadPayResultFinish(const Value& v) override { note("upload", v); }
    void didNetworkError(const DictionaryPtr&) override { ++errors; }
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Gives each test a client and a recorder of its own, on top of the loopback server of the base
// fixture.
class PaymentApiTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // The prefix and the device id are static settings, shared by all clients in the process.
        // Fixed values make the signatures predictable; the constant sign below repeats both and
        // has to change with them.
        QKPaymentApi::setSigningPrefix("TESTPRFX");
        QKPaymentApi::setDeviceIdForTesting("aa:bb");
        api = QKPaymentApi::make();
        api->setDelegate(recorder);
    }
    void TearDown() override
    {
        // Removes the device id override so that it does not carry over into later tests.
        QKPaymentApi::setDeviceIdForTesting(std::nullopt);
        LoopbackServiceTest::TearDown();
    }
    // Waits for the number of finish calls and errors to grow by `calls`.
    void await(const std::function<void()>& call, std::size_t calls = 1)
    {
        // The count is taken before the call, because a list request may notify from inside the
        // call itself. Taken afterwards, such a notice would be missed and the wait would run out.
        const std::size_t before = recorder->heard.size() + recorder->errors;
        call();
        // Errors count towards the total, so a failing request ends the wait too and the checks
        // that follow can tell what went wrong. The comparison is "at least", which tolerates
        // extra notices.
        EXPECT_TRUE(waitUntil([&] { return recorder->heard.size() + recorder->errors >= before + calls; }));
    }
    // Called with empty braces this gives an empty dictionary, not a null one.
    DictionaryPtr p(std::initializer_list<Dictionary::Entry> entries) { return makeDictionary(entries); }
    std::shared_ptr<QKPaymentApi> api;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// The expected device sign, built from the base64 form of the id, "YWE6YmI=", after the prefix,
// with the pair written twice before hashing.
const std::string sign = md5Hex(std::string("TESTPRFX") + base64Encode(std::string_view("aa:bb")) + "TESTPRFX"
    + base64Encode(std::string_view("aa:bb")));

// Table test of the outgoing side: for each operation the method, the path and the exact values
// sent. The replies are of no interest here.
TEST_F(PaymentApiTest, OperationsByAddressMethodAndValues)
{
    // Passed as "_quilla_mobile_url" it moves a call from the framework host to this service,
    // where the path becomes "/create" or "/pay" in place of the "/orders/v2/...json" form.
    const std::string service = server.url("/OrderServiceHost/orders");
    const DictionaryPtr info = p({{"partner", Value("p")}, {"currVer", Value("3.6")}});
    // One operation with the request it should produce. query and form are ordered lists of pairs,
    // so the order of the values is checked along with their content.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string method, path;
        Pairs query, form;
    };
    // The calls are stored and run later in the loop, so what they capture by reference has to
    // outlive the table.
    const std::vector<Case> cases {
        {"create v2 to the order service",
            [&] {
                // In client_info, orderFrom 5 and cityId 1 fill the fourth and fifth fields, four
                // empty fields follow, and the closing 0 says that zeroPay was not given. Empty
                // fields keep their separators, so the positions stay fixed.
                api->createOrderV2(p({{"user_id", Value("7")}, {"access_token", Value("t")},
                    {"product_id", Value("9")}, {"count", Value(1)}, {"total_price", Value("990")},
                    {"mobile", Value("13800000000")}, {"device_id", Value("d")}, {"mac", Value("m")},
                    {"partner", Value("p")}, {"currVer", Value("3.6")}, {"cityId", Value("1")},
                    {"orderFrom", Value("5")}, {"support_type", Value("")}, {"select_type", Value("")},
                    {"pay_method", Value("1")}, {"shopId", Value("")}, {"skuNum", Value("s1")},
                    {"_quilla_mobile_url", Value(service)}}));
            },
            "POST", "/OrderServiceHost/orders/create", {},
            {{"user_id", "7"}, {"access_token", "t"}, {"product_id", "9"}, {"count", "1"}, {"total_price", "990"},
                {"mobile", "13800000000"}, {"device_id", "d"}, {"mac", "m"},
                {"client_info", "p|_|2|_|3.6|_|5|_|1|_||_||_||_||_|0"}, {"support_type", ""}, {"select_type", ""},
                {"pay_method", "1"}, {"shopId", ""}, {"skuNum", "s1"}, {"client_pay_type", "1"}}},
        {"create v2 web, zero pay, on the framework host",
            [&] {
                // zeroPay 0 turns the last client_info field into 1, and the missing orderFrom
                // becomes 0. Pay method 5 is sent as "1" with client_pay_type "2". Missing values
                // such as mobile go out empty, but shopId and skuNum are left out altogether.
                api->createOrderV2(p({{"partner", Value("p")}, {"currVer", Value("3.6")}, {"zeroPay", Value(0)},
                    {"pay_method", Value(5)}}));
            },
            "POST", "/WirelessBaseUrl/orders/v2/create.json", {},
            {{"user_id", ""}, {"access_token", ""}, {"product_id", ""}, {"count", ""}, {"total_price", ""},
                {"mobile", ""}, {"device_id", ""}, {"mac", ""}, {"client_info", "p|_|2|_|3.6|_|0|_||_||_||_||_||_|1"},
                {"support_type", ""}, {"select_type", ""}, {"pay_method", "1"}, {"client_pay_type", "2"}}},
        // Only the two web codes are translated; any other code goes as the wallet's "1".
        {"create v2 with the chat app's pay method",
            [&] { api->createOrderV2(p({{"pay_method", Value(10)}})); }, "POST",
            "/WirelessBaseUrl/orders/v2/create.json", {},
            {{"user_id", ""}, {"access_token", ""}, {"product_id", ""}, {"count", ""}, {"total_price", ""},
                {"mobile", ""}, {"device_id", ""}, {"mac", ""}, {"client_info", "|_|2|_||_|0|_||_||_||_||_||_|0"},
                {"support_type", ""}, {"select_type", ""}, {"pay_method", "1"}, {"client_pay_type", "1"}}},
        {"create v2 with the web Tenpay code",
            [&] { api->createOrderV2(p({{"pay_method", Value(1232331)}})); }, "POST",
            "/WirelessBaseUrl/orders/v2/create.json", {},
            {{"user_id", ""}, {"access_token", ""}, {"product_id", ""}, {"count", ""}, {"total_price", ""},
                {"mobile", ""}, {"device_id", ""}, {"mac", ""}, {"client_info", "|_|2|_||_|0|_||_||_||_||_||_|0"},
                {"support_type", ""}, {"select_type", ""}, {"pay_method", "7"}, {"client_pay_type", "2"}}},
        {"create v2 without a pay method",
            [&] { api->createOrderV2(p({})); }, "POST", "/WirelessBaseUrl/orders/v2/create.json", {},
            {{"user_id", ""}, {"access_token", ""}, {"product_id", ""}, {"count", ""}, {"total_price", ""},
                {"mobile", ""}, {"device_id", ""}, {"mac", ""}, {"client_info", "|_|2|_||_|0|_||_||_||_||_||_|0"},
                {"support_type", ""}, {"select_type", ""}, {"client_pay_type", "1"}}},
        {"create with the order sign",
            [&] {
                // The signed text joins its fields with a bar and keeps the bars of missing ones,
                // so dropping an empty field changes the sign. There is no user_id among the
                // values, which is why device_id_sign is sent too. This client_info is the shorter
                // form, with five fields.
                api->createOrder(p({{"deal_id", Value("9")}, {"count", Value(2)}, {"total_price", Value("1980")},
                    {"address_phone_num", Value("138")}, {"partner", Value("p")}, {"currVer", Value("3.6")}}));
            },
            "POST", "/WirelessBaseUrl/orders/create", {},
            {{"deal_id", "9"}, {"count", "2"}, {"total_price", "1980"}, {"mac", "aa:bb"}, {"device_id_sign", sign},
                {"device_id", "aa:bb"}, {"address_phone_num", "138"}, {"coupon_code", ""},
                {"sign", md5Hex("|9|2|1980|||138|||||")}, {"additional_info", ""},
                {"client_info", "p|_|2|_|3.6|_|0|_|"}}},
        {"pay v2, wallet app",
            [&] {
                // Pay method 1 is sent unchanged and client_pay_type is "1". Compare the next
                // case, where the web code 1232331 becomes "7" with client_pay_type "2".
                api->getPaymentParamsV2(p({{"order_no", Value("N")}, {"pay_method", Value(1)},
                    {"user_id", Value("7")}, {"access_token", Value("t")}, {"_quilla_mobile_url", Value(service)}}));
            },
            "POST", "/OrderServiceHost/orders/pay", {},
            {{"order_no", "N"}, {"pay_method", "1"}, {"user_id", "7"}, {"access_token", "t"},
                {"client_pay_type", "1"}}},
        {"pay v2, second wallet web",
            [&] { api->getPaymentParamsV2(p({{"order_no", Value("N")}, {"pay_method", Value(1232331)}})); },
            "POST", "/WirelessBaseUrl/orders/v2/pay.json", {},
            {{"order_no", "N"}, {"pay_method", "7"}, {"user_id", ""}, {"access_token", ""},
                {"client_pay_type", "2"}}},
        {"pay with the pay sign",
            [&] {
                // The sign covers the pay method as it is sent: 5 becomes "1" first and then
                // "N|1|L|7" is hashed. Hashing the caller's 5 would not match the form. As a user
                // is given, the device id goes along without its sign.
                api->getPaymentParams(p({{"order_no", Value("N")}, {"pay_method", Value(5)},
                    {"login_token", Value("L")}, {"user_id", Value("7")}, {"source", Value("app")}}));
            },
            "POST", "/WirelessBaseUrl/orders/pay", {},
            {{"order_no", "N"}, {"pay_method", "1"}, {"login_token", "L"}, {"source", "app"},
                {"sign", md5Hex("N|1|L|7")}, {"user_id", "7"}, {"device_id", "aa:bb"}, {"mac", "aa:bb"},
                {"client_pay_type", "2"}}},
        {"orders list, token preferred",
            [&] {
                // With both tokens given, "token" supplies the value and access_token is not sent.
                // pageNum goes out as "page", and a status of 0 is sent as "0" and not treated as
                // missing.
                api->getOrders(p({{"pageNum", Value(2)}, {"pageSize", Value(10)}, {"status", Value(0)},
                    {"client_sign", Value("c")}, {"userId", Value("7")}, {"token", Value("T")},
                    {"access_token", Value("A")}}));
            },
            "GET", "/WirelessBaseUrl/orders/detail",
            {{"page", "2"}, {"pageSize", "10"}, {"status", "0"}, {"client_sign", "c"}, {"userId", "7"},
                {"token", "T"}},
            {}},
        {"history by number",
            [&] {
                // The caller's key "coder" is sent as "code". The space in its value shows the
                // escaping, since the server has to read back "1 2".
                api->getHistoryDealOrder(p({{"phone_number", Value("138")}, {"coder", Value("1 2")},
                    {"page_size", Value(5)}, {"page_no", Value(2)}}));
            },
            "GET", "/WirelessBaseUrl/morvel/getordersbynum.json",
            {{"phone_number", "138"}, {"code", "1 2"}, {"page_size", "5"}, {"page_no", "2"}}, {}},
        {"v6 list", [&] { api->getOrdersV6(p({{"page", Value(2)}, {"needClear", Value(1)}, {"a", Value("b")}})); },
            "GET", "/WirelessBaseUrl/orders/v6/get_order_list", {{"page", "2"}, {"a", "b"}}, {}},
        {"detail", [&] { api->getOrderDetail(p({{"order_no", Value("N")}})); }, "GET",
            "/WirelessBaseUrl/orders/detail", {{"order_no", "N"}}, {}},
        {"delete, escaped",
            [&] {
                // Without escaping, the ampersand in "A&B" would end the value and start a new
                // one. The server reading back the full text proves that it was escaped.
                api->deleteOrder(p({{"order_no", Value("A&B")}, {"user_id", Value("7")}, {"token", Value("t=1")}}));
            },
            "GET", "/WirelessBaseUrl/movies/inquire", {{"order_no", "A&B"}, {"user_id", "7"}, {"token", "t=1"}}, {}},
        {"delete v55",
            [&] { api->deleteOrderV55(p({{"orderNo", Value("A&B")}, {"userId", Value("7")}})); }, "GET",
            "/WirelessBaseUrl/orders/delete.json", {{"order_no", "A&B"}, {"user_id", "7"}, {"access_token", ""}}, {}},
        {"set used", [&] { api->setOrderUsed(p({{"orderNo", Value("A&B")}})); }, "GET",
            "/WirelessBaseUrl/orders/set_used.json", {{"order_no", "A&B"}, {"user_id", ""}, {"access_token", ""}},
            {}},
        {"refund",
            [&] { api->refundOrder(p({{"user_id", Value("7")}, {"order_no", Value("N")}, {"reason", Value("r")}})); },
            "POST", "/WirelessBaseUrl/refund_request/receive.json", {},
            {{"user_id", "7"}, {"device_id", "aa:bb"}, {"mac", "aa:bb"}, {"order_no", "N"}, {"reason", "r"}}},
        {"pay result", [&] { api->getPayResult(p({{"value", Value("9000")}, {"order_no", Value("A&B")}})); },
            "GET", "/WirelessBaseUrl/orders/get_client_pay_result_desc", {{"value", "9000"}, {"order_no", "A&B"}},
            {}},
        {"upload", [&] { api->uploadPayResult(p({{"k", Value("v")}, {"n", Value(3)}})); }, "POST",
            "/WirelessBaseUrl/orders/receive_pay_info.json", {}, {{"k", "v"}, {"n", "3"}}},
        {"pay methods", [&] { api->getPayMethodByDealId(p({{"deal_id", Value("9")}})); }, "POST",
            "/WirelessBaseUrl/orders/v6/get_paymethod_by_dealid", {{"deal_id", "9"}}, {}},
        {"packages by deal only",
            [&] { api->getPaymentSuits(p({{"deal_id", Value("9&x=1")}, {"product_id", Value("3")}})); }, "GET",
            "/WirelessBaseUrl/channel-zhigou-api/get-packages.json", {{"deal_id", "9&x=1"}}, {}},
        {"packages by product",
            [&] {
                // The product id goes out here because select_type is given. In the case before,
                // the same product id without select_type is dropped and the deal id is sent
                // alone.
                api->getPaymentSuits(
                    p({{"deal_id", Value("9")}, {"product_id", Value("3")}, {"select_type", Value("1")}}));
            },
            "GET", "/WirelessBaseUrl/channel-zhigou-api/get-packages.json",
            {{"deal_id", "9"}, {"product_id", "3"}, {"select_type", "1"}}, {}},
        {"valid coupons",
            [&] {
                // The caller's userId and productId become user_id and product_id. Missing values
                // are sent empty, mac among them: the device id is not filled in for this
                // operation.
                api->getValidCoupons(p({{"userId", Value("7")}, {"productId", Value("a&b")}, {"mobile", Value("1")}}));
            },
            "GET", "/WirelessBaseUrl/coupons-api/get-valid-coupons.json",
            {{"user_id", "7"}, {"product_id", "a&b"}, {"mac", ""}, {"client_sign", ""}, {"page_no", ""},
                {"page_size", ""}, {"select_type", ""}, {"mobile", "1"}},
            {}},
        {"coupon code",
            [&] { api->getCouponCode(p({{"user_id", Value("7")}, {"qcode", Value("Q=1")}, {"hasZhi", Value(1)}})); },
            "GET", "/WirelessBaseUrl/activity/check",
            {{"user_id", "7"}, {"device_id", ""}, {"qcode", "Q=1"}, {"product_id", ""}, {"has_zhi", "1"}}, {}},
        {"coupon intro", [&] { api->getCouponIntro(p({{"qcode", Value("Q")}})); }, "GET",
            "/WirelessBaseUrl/activity/check", {{"user_id", ""}, {"device_id", ""}, {"qcode", "Q"}, {"product_id", ""}},
            {}},
    };
    // One empty reply for all paths lets the requests complete.
    server.handle("/*", [](const LoopbackRequest&) { return LoopbackReply::json("{}"); });
    for (const Case& c : cases) {
        // Clears earlier traffic, so that the last request seen below belongs to this case.
        server.clearRequests();
        c.call();
        // Fatal, because taking the last element of an empty list is undefined.
        ASSERT_TRUE(server.waitForRequests(1)) << c.name;
        const auto sent = server.requests().back();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.path, c.path) << c.name;
        EXPECT_EQ(sent.query, c.query) << c.name;
        EXPECT_EQ(sent.form, c.form) << c.name;
    }
    // The loop waits for requests to arrive, not for replies to be handled. This lets the client
    // finish them before the fixture is torn down.
    EXPECT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));
}

// Checks the device values that are added to a request, with and without a user.
TEST_F(PaymentApiTest, NoLoginValuesAndSign)
{
    // A mac already given by the caller is replaced by the device id, so "old" does not survive.
    const auto withUser = api->addNoLoginParams(p({{"user_id", Value("7")}, {"mac", Value("old")}}));
    EXPECT_EQ(withUser->objectForKey("device_id"), Value("aa:bb"));
    EXPECT_EQ(withUser->objectForKey("mac"), Value("aa:bb"));
    EXPECT_FALSE(withUser->contains("device_id_sign"));
    // Null is accepted as input and gives a dictionary with the device values.
    const auto without = api->addNoLoginParams(nullptr);
    EXPECT_EQ(without->objectForKey("device_id_sign"), Value(sign));
    // The exact text signed: prefix + base64 twice.
    EXPECT_EQ(QKPaymentApi::deviceIdSign("aa:bb"), md5Hex("TESTPRFXYWE6YmI=TESTPRFXYWE6YmI="));
}

// Table test of the incoming side: which finish method a reply reaches, and in what shape.
// Refusals and malformed bodies matter most here, because they arrive as ordinary finish calls and
// not as errors.
TEST_F(PaymentApiTest, RepliesByFlag)
{
    // path and reply set up the server, heard is the tag the recorder should end on, and check
    // looks into the value delivered.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string path, reply;
        std::string heard;
        std::function<void(const Value&)> check;
    };
    const auto text = [](const Value& v, const char* key) { return v[key].stringValue(); };
    const std::vector<Case> cases {
        {"create refused", [&] { api->createOrderV2(p({})); }, "/WirelessBaseUrl/orders/v2/create.json",
            R"({"successful": "0", "error_msg": "无货"})", "create",
            [&](const Value& v) {
                // A refused create passes the server's "0" through. The message appears twice, as
                // errorMessage in the result and as msg in the order record.
                EXPECT_EQ(text(v, "successful"), "0");
                EXPECT_EQ(text(v, "errorMessage"), "无货");
                EXPECT_EQ(v["item"].objectAs<QKOrderVo>()->msg, "无货");
            }},
        {"create made", [&] { api->createOrderV2(p({})); }, "/WirelessBaseUrl/orders/v2/create.json",
            R"({"successful": "1", "order_info": {"order_no": "N1", "total_fee": 9.9, "url": "u"}})", "create",
            [&](const Value& v) {
                // On success errorMessage is absent and not merely empty, so its presence can be
                // tested. The same order is delivered in both record types, the older one under
                // "item" and the version-6 one under "item2".
                EXPECT_FALSE(v.dictionary()->contains("errorMessage"));
                const auto two = v["item2"].objectAs<QKOrderV6Vo>();
                // Inside a lambda a fatal check leaves just the lambda; the loop then goes on to
                // its next case.
                ASSERT_TRUE(two);
                EXPECT_EQ(two->orderNo, Value("N1"));
                EXPECT_EQ(two->total.doubleValue(), 9.9);
                // ret takes its value from "successful", here the text "1".
                EXPECT_EQ(v["item"].objectAs<QKOrderVo>()->ret, 1);
            }},
        {"create without successful", [&] { api->createOrderV2(p({})); }, "/WirelessBaseUrl/orders/v2/create.json",
            "{}", "create", [&](const Value& v) { EXPECT_FALSE(v.dictionary()->contains("successful")); }},
        {"wallet pay made", [&] { api->getPaymentParamsV2(p({{"pay_method", Value(1)}})); },
            "/WirelessBaseUrl/orders/v2/pay.json", R"({"successful": "1", "payment_info": {"partner": "P"}})", "pay",
            [&](const Value& v) {
                // All pay methods end in the same finish call, so methodFlag tells them apart.
                // 10023 is walletParams, chosen by pay method 1, and it decides which type "item"
                // holds.
                EXPECT_EQ(v["methodFlag"], Value(10023));
                EXPECT_EQ(v["item"].objectAs<QKPaymentParamResultVo>()->partner, "P");
            }},
        {"wallet pay refused", [&] { api->getPaymentParamsV2(p({{"pay_method", Value(1)}})); },
            "/WirelessBaseUrl/orders/v2/pay.json", "-1", "pay",
            [&](const Value& v) {
                // The bare scalar -1 counts as a refusal. "item" is then a dictionary and not a
                // pay record, so successful must be checked before item is cast.
                EXPECT_EQ(text(v, "successful"), "-1");
                EXPECT_TRUE(v["item"].isDictionary());
            }},
        {"bank card", [&] { api->getPaymentParamsV2(p({{"pay_method", Value(3)}})); },
            "/WirelessBaseUrl/orders/v2/pay.json", R"({"successful": "1", "payment_info": {"xmlData": "<x/>"}})", "pay",
            [&](const Value& v) { EXPECT_EQ(v["item"].objectAs<QKUnionPayVo>()->toXmlString(), "<x/>"); }},
        {"chat pay", [&] { api->getPaymentParamsV2(p({{"pay_method", Value(10)}})); },
            "/WirelessBaseUrl/orders/v2/pay.json", R"({"successful": "0"})", "pay",
            [&](const Value& v) {
                // For pay calls the server's "0" is turned into "-1", whereas a refused create
                // keeps its "0".
                EXPECT_EQ(v["methodFlag"], Value(10028));
                EXPECT_EQ(text(v, "successful"), "-1");
            }},
        {"web pay without key", [&] { api->getPaymentParamsV2(p({{"pay_method", Value(5)}})); },
            "/WirelessBaseUrl/orders/v2/pay.json", R"({"successful": "1"})", "pay",
            [&](const Value& v) {
                // The reply says "1" but has no md5_key, which the gateway step needs for its
                // signature. The payment is reported as refused under the flag of the first step,
                // 10025.
                EXPECT_EQ(text(v, "successful"), "-1");
                EXPECT_EQ(v["methodFlag"], Value(10025));
            }},
        {"delete made", [&] { api->deleteOrder(p({})); }, "/WirelessBaseUrl/movies/inquire",
            R"({"successful": "1", "x": 1})", "delete",
            [&](const Value& v) { EXPECT_EQ(v, json(R"({"successful": "yes"})")); }},
        {"delete refused", [&] { api->deleteOrder(p({})); }, "/WirelessBaseUrl/movies/inquire",
            R"({"successful": "0", "error_msg": "m"})", "delete",
            [&](const Value& v) { EXPECT_EQ(v, json(R"({"successful": "no"})")); }},
        {"used, empty", [&] { api->setOrderUsed(p({})); }, "/WirelessBaseUrl/orders/set_used.json", "", "used",
            [&](const Value& v) { EXPECT_TRUE(v.isNil()); }},
        {"packages as object", [&] { api->getPaymentSuits(p({})); },
            "/WirelessBaseUrl/channel-zhigou-api/get-packages.json", R"({"name": "x"})", "suits",
            [&](const Value& v) { EXPECT_EQ(v["suits"].count(), 0u); }},
        {"coupons not a list", [&] { api->getValidCoupons(p({})); },
            "/WirelessBaseUrl/coupons-api/get-valid-coupons.json", R"({"coupons": {}, "select_type": 2})", "coupons",
            [&](const Value& v) {
                // An object where a list is expected gives an empty list, while select_type is
                // still passed on.
                EXPECT_EQ(v["items"].count(), 0u);
                EXPECT_EQ(v["select_type"], Value(2));
            }},
        {"coupon intro", [&] { api->getCouponIntro(p({})); }, "/WirelessBaseUrl/activity/check",
            R"({"result": "ok"})", "couponIntro", [&](const Value& v) { EXPECT_EQ(text(v, "result"), "ok"); }},
        {"v6 list", [&] { api->getOrdersV6(p({{"page", Value(2)}})); }, "/WirelessBaseUrl/orders/v6/get_order_list",
            R"({"data": [{"orderNo": "N", "shopId": 12}]})", "orders",
            [&](const Value& v) {
                // A reply without hasNext gives 0, and the numeric shopId 12 is held as text.
                EXPECT_EQ(v["hasNext"], Value(0));
                EXPECT_EQ(v["items"][0].objectAs<QKOrderV6Vo>()->shopId, Value("12"));
            }},
        {"history empty page", [&] { api->getHistoryDealOrder(p({{"page_no", Value(2)}})); },
            "/WirelessBaseUrl/morvel/getordersbynum.json", R"({"data": []})", "orders",
            [&](const Value& v) { EXPECT_TRUE(v["error"].isDictionary()); }},
    };
    for (const Case& c : cases) {
        // Several cases share a path, so the reply has to be set anew just before each call.
        server.reply(c.path, LoopbackReply::json(c.reply));
        recorder->heard.clear();
        c.call();
        // The list reads of the history say "loading" first.
        ASSERT_TRUE(waitUntil([&] { return api->requestArray().empty(); })) << c.name;
        // Fatal, as the lines below take the last entry.
        ASSERT_FALSE(recorder->heard.empty()) << c.name;
        EXPECT_EQ(recorder->heard.back().first, c.heard) << c.name;
        c.check(recorder->heard.back().second);
    }
}

// Follows the cache through its stages: nothing kept after a failure, filled by a good reply, read
// by the next call, and cleared on request. The steps build on one another, so their order
// matters.
TEST_F(PaymentApiTest, FailuresAndCachedFirstPages)
{
    // A 500 tells only the error and keeps no cached page.
    server.reply("/WirelessBaseUrl/orders/detail", LoopbackReply::json(R"({"data": [{"orderNo": "N"}]})", 500));
    // The body is a perfectly good order. The status alone makes this a failure.
    await([&] { api->getOrderDetail(p({{"order_no", Value("A")}})); });
    EXPECT_EQ(recorder->errors, 1);
    EXPECT_TRUE(recorder->heard.empty());
    // Cached replies are found by the full address with its query, so order A and order B have
    // separate entries.
    const std::string detailUrl = server.url("/WirelessBaseUrl/orders/detail?order_no=A");
    EXPECT_FALSE(QKURLCache::sharedCache()->hasDataForURL(detailUrl));

    // A detail with data is cached, and the next call returns it before sending.
    server.reply("/WirelessBaseUrl/orders/detail", LoopbackReply::json(R"({"data": [{"orderNo": "N"}]})"));
    await([&] { api->getOrderDetail(p({{"order_no", Value("A")}})); });
    // The return value comes from the cache at once, while the call still sends a new request. The
    // single order is delivered under "item".
    EXPECT_EQ(api->getOrderDetail(p({{"order_no", Value("A")}}))["item"].objectAs<QKOrderV6Vo>()->orderNo, Value("N"));
    // Waits for that second request, whose finish call would otherwise land among the entries of
    // the next step.
    EXPECT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));

    // The first page of the order list: loading on an empty cache, then the cached page.
    recorder->heard.clear();
    // The order list and the detail share this path, so the new reply serves both. Their queries
    // differ, and so do their cache entries.
    server.reply("/WirelessBaseUrl/orders/detail", LoopbackReply::json(R"({"data": []})"));
    // Two notices are expected: "loading", as nothing is cached for this address, and then the
    // finish call.
    await([&] { api->getOrders(p({{"pageNum", Value(1)}, {"userId", Value("7")}})); }, 2);
    EXPECT_EQ(recorder->heard.front().first, "loading");
    recorder->heard.clear();
    // Again two, but now the cached page comes first, as "preload".
    await([&] { api->getOrders(p({{"pageNum", Value(1)}, {"userId", Value("7")}})); }, 2);
    EXPECT_EQ(recorder->heard.front().first, "preload");
    // An empty page is cached as well. It is delivered with an "error" dictionary, as the empty
    // history page is in the table above.
    EXPECT_TRUE(recorder->heard.front().second["error"].isDictionary());

    // v6: a fresh first page is cached and returned; needClear removes it.
    server.reply("/WirelessBaseUrl/orders/v6/get_order_list",
        LoopbackReply::json(R"({"data": [{"orderNo": "V"}], "hasNext": true})"));
    // Waits for the reply so that the page is in the cache before the next line reads it.
    await([&] { api->getOrdersV6(p({{"page", Value(1)}})); });
    const Value cached = api->getOrdersV6(p({{"page", Value(1)}}));
    EXPECT_EQ(cached["items"][0].objectAs<QKOrderV6Vo>()->orderNo, Value("V"));
    EXPECT_EQ(cached["hasNext"], Value(true));
    // needClear is not part of the address sent, so this call concerns the same entry as the ones
    // before. The entry is dropped before it is read, which gives nil.
    EXPECT_TRUE(api->getOrdersV6(p({{"page", Value(1)}, {"needClear", Value(1)}})).isNil());
    // Still nil, because no wait stands between these calls and no reply has filled the cache
    // again. A wait inserted here would change the outcome.
    EXPECT_TRUE(api->getOrdersV6(p({{"page", Value(1)}})).isNil());
    EXPECT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));

    // Without a delegate nothing is cached.
    api->setDelegate(nullptr);
    server.reply("/WirelessBaseUrl/orders/detail", LoopbackReply::json(R"({"data": [{"orderNo": "Z"}]})"));
    // await() would run out here, as the recorder no longer hears anything. The list of open
    // requests is watched instead.
    api->getOrderDetail(p({{"order_no", Value("B")}}));
    EXPECT_TRUE(waitUntil([&] { return api->requestArray().empty(); }));
    // Order B is used because order A is already in the cache from the steps above.
    EXPECT_FALSE(QKURLCache::sharedCache()->hasDataForURL(server.url("/WirelessBaseUrl/orders/detail?order_no=B")));
}

// A web payment takes two requests: the pay reply supplies the key and partner, the gateway then
// returns a token, and the signed address is built from that token. With two payments under way,
// key and callback have to travel with their own request and not sit in the client.
TEST_F(PaymentApiTest, WebPaymentTwoStepsEachWithItsOwnKey)
{
    // Two payments whose gateway replies come after both have started.
    int payReplies = 0;
    server.handle("/WirelessBaseUrl/orders/v2/pay.json", [&](const LoopbackRequest& r) {
        const std::string n = r.formValue("order_no").value_or("");
        ++payReplies;
        return LoopbackReply::json(R"({"successful": "1", "md5_key": "KEY)" + n + R"(", "call_back_url": "http://cb/)"
            + n + R"(?q", "seller_account_name": "s", "payment_info": {"partner": "P)" + n
            + R"(", "subject": "A&B <c>", "out_trade_no": "T", "total_fee": "1"}})");
    });
    std::vector<LoopbackRequest> gateway;
    // Plays the gateway and keeps the requests for inspection. It answers in form encoding, with a
    // small escaped XML text inside res_data.
    server.handle("/WalletWebGatewayHost/service/rest.htm", [&](const LoopbackRequest& r) {
        gateway.push_back(r);
        const std::string partner = r.formValue("partner").value_or("");
        // Partner P3 gets a token and an error detail in one reply, to settle which of them
        // counts.
        if (partner == "P3")
            return LoopbackReply::text("partner=P3&res_data=%3Crequest_token%3Etk%3C%2Frequest_token%3E"
                                       "&res_error=%3Cdetail%3E%E5%A4%B1%E8%B4%A5%3C%2Fdetail%3E");
        return LoopbackReply::text("partner=" + partner + "&sign=x&res_data=%3Crequest_token%3Etok" + partner
            + "%3C%2Frequest_token%3E");
    });
    // Both payments start inside one await, so neither has finished when the other begins.
    await([&] {
        api->getPaymentParamsV2(p({{"order_no", Value("1")}, {"pay_method", Value(5)}}));
        api->getPaymentParamsV2(p({{"order_no", Value("2")}, {"pay_method", Value(5)}}));
    }, 2);
    ASSERT_EQ(gateway.size(), 2u);
    for (const auto& sent : gateway) {
        // The requests may arrive in either order, so the number is read from the partner: "P1"
        // gives "1".
        const std::string n = sent.formValue("partner")->substr(1);
        const std::string data = sent.formValue("req_data").value_or("");
        // Markup characters in the subject are escaped, the callback has lost its query, and
        // elements without a value are still written out as empty pairs.
        EXPECT_EQ(data,
            "<direct_trade_create_req><subject>A&amp;B &lt;c&gt;</subject><out_trade_no>T</out_trade_no>"
            "<total_fee>1</total_fee><seller_account_name>s</seller_account_name><cashier_cade></cashier_cade>"
            "<call_back_url>http://cb/"
                + n + "</call_back_url><notify_url></notify_url></direct_trade_create_req>");
        // The names are in alphabetical order, the values unescaped, and the key follows the last
        // value with no separator: "v=2.0KEY1". req_id is read back from the request because the
        // test cannot know it in advance.
        EXPECT_EQ(sent.formValue("sign"),
            md5Hex("format=xml&partner=P" + n + "&req_data=" + data + "&req_id=" + *sent.formValue("req_id")
                + "&sec_id=MD5&service=alipay.wap.trade.create.direct&v=2.0KEY" + n));
    }
    ASSERT_EQ(recorder->heard.size(), 2u);
    for (const auto& [what, result] : recorder->heard) {
        // The result is reported under the flag of the first step, 10025, although it is the
        // gateway's reply that completes it.
        EXPECT_EQ(result["methodFlag"], Value(10025));
        // On success "item" is the finished address as text, and not a record.
        const std::string address = result["item"].stringValue();
        const std::string n = address.find("tokP1") != std::string::npos ? "1" : "2";
        // The second signature covers the unescaped XML, while the address below carries the
        // escaped form. Signing the escaped text would give a different hash. Unlike the first
        // step, there is no req_id.
        const std::string sig = md5Hex("format=xml&partner=P" + n
            + "&req_data=<auth_and_execute_req><request_token>tokP" + n
            + "</request_token></auth_and_execute_req>&sec_id=MD5&service=alipay.wap.auth.authAndExecute&v=2.0KEY" + n);
        // The order of values in the address is not the alphabetical one used for signing. The
        // slash of the closing tags stays as it is, while the angle brackets become %3C and %3E.
        EXPECT_EQ(address,
            QKHost(QKHostKey::WalletWebGatewayHost)
                + "/service/rest.htm?req_data=%3Cauth_and_execute_req%3E%3Crequest_token%3EtokP" + n
                + "%3C/request_token%3E%3C/auth_and_execute_req%3E&service=alipay.wap.auth.authAndExecute&sec_id=MD5"
                  "&partner=P"
                + n + "&sign=" + sig + "&format=xml&v=2.0");
        // The callback comes from the first reply and has to survive the gateway step, still
        // paired with its own payment.
        EXPECT_EQ(result["callBackUrl"], Value("http://cb/" + n));
        EXPECT_EQ(result["location"], Value(""));
    }
    // An error detail wins over a token beside it.
    recorder->heard.clear();
    await([&] { api->getPaymentParamsV2(p({{"order_no", Value("3")}, {"pay_method", Value(5)}})); });
    // The token in the same reply is ignored: the payment is reported as refused.
    EXPECT_EQ(recorder->heard.back().second["successful"], Value("-1"));
    // The detail arrives percent-escaped inside an XML tag and is delivered as plain text, under
    // the key the server uses for its own messages.
    EXPECT_EQ(recorder->heard.back().second["item"]["error_msg"], Value("失败"));
    // One pay reply for each of the three payments, so the gateway step, failed or not, does not
    // ask for the parameters again.
    EXPECT_EQ(payReplies, 3);
}

} // namespace
