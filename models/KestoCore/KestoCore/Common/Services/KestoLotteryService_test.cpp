// The lottery requests against a real HTTP server: the wire of the three requests, the
// draw parameters with the receiver's parts escaped whole, the entrance record, bad
// replies; the lottery records from one full reply and the lucky-draw record's archive.
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoLotteryDetailHeaderVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyLuckyDrawVo.h"
#include "platform/foundation/Json.h"
#include "platform/net/CookieStorage.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;
using Method = void (KestoLotteryService::*)(
    const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

// Gives each test a new service and turns the block style calls into waiting ones that return the
// completion's value.
class LotteryServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = KestoLotteryService::make();
    }
    void TearDown() override
    {
        // Releases the service before the base class takes down what SetUp of the base built, the
        // reverse of the order in SetUp.
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    // Calls one of the three requests through a member pointer and runs until a block has
    // answered. The return value counts only when error is empty, and error is overwritten by the
    // next call, so check it before calling again. Leaving out params passes a null dictionary,
    // which the requests accept.
    Value call(Method method, platform::DictionaryPtr params = nullptr)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        // One request, one answer: a service that called both blocks, or one of them twice, would
        // fail here.
        EXPECT_EQ(answer.calls(), 1);
        error = answer.error();
        return answer.result();
    }
    std::shared_ptr<KestoLotteryService> service;
    QKErrorDescriptionPtr error;
};

// Sends all three requests against one canned reply and looks only at what reached the server:
// path, query and cookie. The returned values are ignored.
TEST_F(LotteryServiceTest, TheThreeRequestsOnTheWire)
{
    // "*" answers every path, so a wrong path shows up in the path check below and not as a failed
    // request.
    server.reply("*", LoopbackReply::json(R"({"lottery_status": 0})"));
    // Set from a login address but with Path=/, so the cookie also belongs to the lottery paths on
    // the same host.
    ASSERT_TRUE(platform::CookieStorage::shared().setCookieFromHeader(
        "passport=p-9; Path=/", server.url("/UrlBase/login")));
    auto user = std::make_shared<QKUserVo>();
    user->userId = "501";
    user->phone = "13800000000";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    auto address = std::make_shared<KestoAddressListVo>();
    address->receiverName = "张三";
    address->mobile = "13900000000";
    address->postCode = "100000";
    address->provinceName = "北京市";
    address->cityName = "北京市";
    address->countyName = "朝阳区";
    // Holds a space, "&" and "#" on purpose. Unescaped, the "&" would end the value after "A" and
    // the "#" would cut off the rest of the query.
    address->address = "建国路8号 A&B座#12";

    call(&KestoLotteryService::getLotteryDetail, platform::makeDictionary({{"id", Value("1001")}}));
    auto request = server.requests().back();
    EXPECT_EQ(request.path, "/UrlBase/lottery/v2");
    EXPECT_EQ(request.queryValue("id"), "1001");
    EXPECT_EQ(request.header("Cookie"), "passport=p-9");

    call(&KestoLotteryService::getLotteryResult,
        KestoLotteryService::drawParams(std::string("7101"), address));
    request = server.requests().back();
    EXPECT_EQ(request.path, "/UrlBase/lottery/draw/v2");
    // The order counts: the loop below compares by position, so this list follows the order in
    // which drawParams sets its keys, user part first.
    const LoopbackRequest::Pairs expected {{"deal_id", "7101"}, {"mobile", "13800000000"}, {"device_id", ""},
        {"linkman", "张三"}, {"tel", "13900000000"}, {"postcode", "100000"}, {"area", "北京市北京市朝阳区"},
        {"address", "建国路8号 A&B座#12"}};
    // An extra or a missing parameter stops the test here, which also keeps the index in the loop
    // within both lists.
    ASSERT_EQ(request.query.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(request.query[i].first, expected[i].first);
        // The device id comes from the model's header record, which this test does not set, so
        // just its key and position are compared.
        if (expected[i].first != "device_id") EXPECT_EQ(request.query[i].second, expected[i].second);
    }
    EXPECT_EQ(request.header("Cookie"), "passport=p-9");

    call(&KestoLotteryService::getLotteryEntrance, platform::makeDictionary({{"city", Value("1")}}));
    request = server.requests().back();
    EXPECT_EQ(request.path, "/UrlBase/lottery/zero");
    // The entrance takes whatever the caller passes; "city" has no meaning to the service and must
    // arrive unchanged.
    EXPECT_EQ(request.queryValue("city"), "1");
}

// Uses the overload that takes the stored receiver, with no deal id. The empty "mobile" also needs
// a data model without a user phone, which the test does not arrange itself.
TEST_F(LotteryServiceTest, TheStoredReceiverAndMissingValuesGoAsEmptyTexts)
{
    // One entry of each kind: a text, a number and a null. "postcode" and "address" are absent,
    // and must end up the same as the null "area".
    const auto params = KestoLotteryService::drawParams(std::nullopt,
        platform::makeDictionary(
            {{"linkman", Value("李四")}, {"tel", Value(13700000000LL)}, {"area", Value()}}));
    for (const char* key : {"deal_id", "mobile", "postcode", "area", "address"})
        EXPECT_EQ(params->objectForKey(key).stringValue(), "") << key;
    EXPECT_EQ(params->objectForKey("linkman").stringValue(), "李四");
    EXPECT_EQ(params->objectForKey("tel").stringValue(), "13700000000");
}

// Checks both halves of the entrance answer: the banner built from the reply and the untouched
// reply under "dic".
TEST_F(LotteryServiceTest, TheEntranceRecord)
{
    server.reply("/UrlBase/lottery/zero",
        LoopbackReply::json(R"({"id": 12, "value": "1001", "image_ios_url": "http://p/e.png"})"));
    const Value answer = call(&KestoLotteryService::getLotteryEntrance);
    auto banner = answer["items"].array()->objectAtIndex(0).objectAs<KestoBannerVo>();
    // A null record ends the test here, before the lines below dereference it.
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->bannerId.integerValue(), 12);
    EXPECT_EQ(banner->value, "1001");
    EXPECT_EQ(banner->imageBigUrl, "http://p/e.png");
    EXPECT_EQ(answer["dic"]["value"].stringValue(), "1001");
}

// Two different failures: a page that is no JSON still counts as an answer, while an error status
// goes to the failure block.
TEST_F(LotteryServiceTest, BadRepliesReachTheBlocksWithoutACrash)
{
    server.reply("/UrlBase/lottery/v2", LoopbackReply::text("<html>busy</html>"));
    const Value detail = call(&KestoLotteryService::getLotteryDetail);
    // The detail request has no decode step, so the page arrives as an empty dictionary with no
    // error; the draw request would give nil for the same body.
    EXPECT_FALSE(error);
    ASSERT_TRUE(detail.isDictionary());
    // Shows that the confirm record can be built from that empty dictionary: the status falls back
    // to 0 and the orders stay unset.
    EXPECT_EQ(KestoLotteryDetailConfirmVo::fromReply(detail)->lotteryStatus, 0);
    EXPECT_FALSE(KestoLotteryDetailConfirmVo::fromReply(detail)->orders);

    // The body is a proper JSON object, so it is the 503 alone that sends this reply to the
    // failure block.
    server.reply("/UrlBase/lottery/draw/v2", LoopbackReply::json(R"({"error": 1})", 503));
    call(&KestoLotteryService::getLotteryResult);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorCode(), 503);
}

// One reply feeds both records, with numbers and texts mixed on purpose: "deal_id" 7101 is read as
// the text "7101", and "list_price" "12900" as the number 12900.
TEST(LotteryRecords, HeaderAndConfirmFromOneFullReply)
{
    const Value reply
        = platform::jsonDecode(R"({"deal_id": 7101, "title": "耳机", "price": 990, "list_price": "12900",
        "begin_time": "2015-03-01 10:00:00", "expire_time": "2015-03-02 10:00:00", "stock": 5, "draw_num": 1288,
        "price_num": "3", "price_time": "2015-03-03 10:00:00", "lottery_info": "规则", "thumbnail": "http://p/t.png",
        "server_time": "2015-03-01 12:00:00", "orders": [{"lottery_code": "80231", "status": 0}],
        "lottery_status": -1, "content": "<p>x</p>"})");
    const auto header = KestoLotteryDetailHeaderVo::fromReply(reply);
    EXPECT_EQ(header->dealId, "7101");
    EXPECT_EQ(header->price, 990);
    EXPECT_EQ(header->listPrice, 12900);
    EXPECT_EQ(header->stock, "5");
    EXPECT_EQ(header->drawNum, "1288");
    EXPECT_EQ(header->priceNum, "3");
    EXPECT_EQ(header->serverTimeString, "2015-03-01 12:00:00");
    // The reply does carry "content", yet the header record leaves it unset. The short title and
    // the isBaoyou value are unset because the reply has no such keys.
    EXPECT_FALSE(header->content);
    EXPECT_FALSE(header->shortTitle);
    EXPECT_FALSE(header->isBaoyou);
    ASSERT_TRUE(header->orders);
    EXPECT_EQ(header->orders->count(), 1u);
    const auto confirm = KestoLotteryDetailConfirmVo::fromReply(reply);
    // Both records read "draw_num": the header keeps it as the text "1288", this one as the number
    // 1288.
    EXPECT_EQ(confirm->sellerNumber, 1288);
    EXPECT_EQ(confirm->lotteryStatus, -1);
    // The end time is "expire_time", March 2; "price_time", March 3, must not be taken for it.
    EXPECT_EQ(confirm->endTimeString, "2015-03-02 10:00:00");

    // "orders" that are texts and a "pic" that is no array read as nothing.
    const Value odd = platform::jsonDecode(R"({"orders": "80231", "draw_num": "12", "stock": null})");
    EXPECT_FALSE(KestoLotteryDetailHeaderVo::fromReply(odd)->orders);
    // A null stock reads as unset, not as the text "null" or an empty one.
    EXPECT_FALSE(KestoLotteryDetailHeaderVo::fromReply(odd)->stock);
    EXPECT_EQ(KestoLotteryDetailConfirmVo::fromReply(odd)->sellerNumber, 12);
}

// Fills the record, sends it through an archive and back, and compares. A field added to the
// archive needs a value here that differs from its default, or its loss would go unseen.
TEST(LotteryRecords, TheLuckyDrawArchivesUnderItsKeys)
{
    auto draw = std::make_shared<KestoMyLuckyDrawVo>();
    draw->dealId = Value(7101);
    draw->title = "耳机";
    draw->shortTitle = "短";
    draw->thumbnailUrl = "http://p/t.png";
    draw->price = 990;
    draw->listPrice = 12900;
    draw->prizeTime = "2015-03-08 10:00:00";
    draw->drawNum = 12;
    draw->prizeNum = 3;
    draw->status = 1;
    draw->lotteryStatus = 2;
    draw->userStatus = -1;
    draw->isBaoyou = true;
    draw->deliveryId = "SF1";
    draw->express = "顺丰";
    draw->orders = platform::makeArray({Value::dictionary({{"lottery_code", Value("80231")}})});
    draw->lotteryAddress = platform::makeDictionary({{"linkman", Value("张三")}});

    // Archives once on its own, so a record that cannot be encoded fails here and not inside the
    // round trip helper.
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(Value(draw));
    ASSERT_TRUE(data);
    const auto back = archiveRoundTrip(draw);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dealId.stringValue(), "7101");
    EXPECT_EQ(back->title, "耳机");
    // Set above but not expected back: the short title is not kept in the archive, unlike the
    // title.
    EXPECT_FALSE(back->shortTitle);
    EXPECT_EQ(back->price, 990);
    EXPECT_EQ(back->listPrice, 12900);
    EXPECT_EQ(back->prizeTime, "2015-03-08 10:00:00");
    EXPECT_EQ(back->drawNum, 12);
    EXPECT_EQ(back->prizeNum, 3);
    EXPECT_EQ(back->status, 1);
    EXPECT_EQ(back->lotteryStatus, 2);
    EXPECT_EQ(back->userStatus, -1);
    EXPECT_TRUE(back->isBaoyou);
    EXPECT_EQ(back->express, "顺丰");
    ASSERT_TRUE(back->orders);
    // The arrays and dictionaries inside the record must survive with their contents, not just as
    // non-null containers.
    EXPECT_EQ(back->orders->objectAtIndex(0)["lottery_code"].stringValue(), "80231");
    ASSERT_TRUE(back->lotteryAddress);
    EXPECT_EQ(back->lotteryAddress->objectForKey("linkman").stringValue(), "张三");
}

// User and password are both set first; without that the two checks at the end would pass even if
// the logout cleared nothing.
TEST_F(LotteryServiceTest, LoggingOutLocallyLeavesNoPassword)
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = "501";
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUser(user);
    model.setUserPassword(std::string("secret"));
    KestoLotteryService::logOutLocally();
    EXPECT_FALSE(model.user());
    EXPECT_FALSE(model.userPassword());
}

} // namespace
