// The top-up model against the loopback server: face values and offers, the create form,
// the refusals and failures of each step, the wallet road, and the stored history.
#include "Source/Mobile/KestoMobileRechargeModel.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Base/QKErrorDescription.h"
#include "framework/MorvelAPI/HistoricalLegacy/Payment/vo/QKOrderV6Vo.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/sdk/WalletPay.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// The default nick is not empty, so a test can see that the update cleared it. A null phone makes
// a record without one.
std::shared_ptr<KestoMobileRechargeHistoryVo> entry(const char* phone, const char* times, const char* nick = "n")
{
    auto vo = std::make_shared<KestoMobileRechargeHistoryVo>();
    vo->rechargPhone = phone ? std::optional<std::string>(phone) : std::nullopt;
    vo->rechargeTimes = times;
    vo->rechargeNick = nick;
    return vo;
}

// Flattens each record to "phone:times", with "-" for an absent part, so that a whole list can be
// compared, order included.
std::vector<std::string> phones(const KestoRechargeHistory& list)
{
    std::vector<std::string> out;
    for (const auto& e : list)
        out.push_back(e->rechargPhone.value_or("-") + ":" + e->rechargeTimes.value_or("-"));
    return out;
}

// Gives each test a signed-in user, a device address, a city and a model with a chosen phone. The
// first three go into the shared singleton, from which the model builds its forms, so the expected
// values "7", "tok" and "3" further down come from here.
class RechargeModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        auto user = std::make_shared<QKUserVo>();
        user->userId = "7";
        user->token = "tok";
        auto& data = KestoDataModelSingleton::sharedInstance();
        data.setUser(user);
        data.setMacAddress(std::string("02:00:00:00:00:01"));
        // The city as the app keeps it: the chosen city's record.
        auto city = std::make_shared<QKCityVo>();
        city->cityId = "3";
        city->name = "上海";
        data.setCity(Value(city));
        // make() is needed rather than a plain make_shared: it sets the delegate through which the
        // payment replies arrive.
        model = KestoMobileRechargeModel::make();
        model->rechargeVo->phone = "13800000000";
    }
    // Goes through the same parsing as a server reply, so the cases can use the server's key
    // names.
    void setOffer(const char* json) { model->rechargeVo->detailVo = KestoFaceValueDetailVo::fromJson(jsonDecode(json)); }
    // Records what the blocks of one step were told. Each failure adds one entry to both lists, so
    // equal indexes belong together.
    struct Heard {
        int done = 0;
        std::vector<std::optional<std::string>> failures;
        std::vector<int> codes;
    };
    // The block refers to the Heard object, which therefore has to live until the answer has come;
    // the tests wait for the answer before leaving the scope.
    KestoMobileRechargeModel::Done done(Heard& h) { return [&h] { ++h.done; }; }
    KestoMobileRechargeModel::Fail fail(Heard& h)
    {
        return [&h](const QKErrorDescriptionPtr& e) {
            // A null error is recorded as no message with code -1, which keeps it apart from a
            // refusal, whose code is 0.
            h.failures.push_back(e ? e->errorMessage() : std::nullopt);
            h.codes.push_back(e ? e->errorCode() : -1);
        };
    }
    std::shared_ptr<KestoMobileRechargeModel> model;
};

TEST_F(RechargeModelTest, FaceValuesAndOffers)
{
    // Of the four elements, 5 is no object and 1e300 is out of range for a price, which leaves
    // "30" and 50. The missing title of the last one does not matter.
    server.reply("/UrlBase/recharge",
        LoopbackReply::json(R"([{"price": "30", "title": "30元"}, 5, {"price": "1e300", "title": "x"}, {"price": 50}])"));
    bool loaded = false;
    model->loadItems({}, [&](auto) { loaded = true; }, nullptr);
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    ASSERT_EQ(model->faceValues().size(), 2u);
    // The price was sent as a number and is read as text.
    EXPECT_EQ(model->faceValues()[1]->price, "50");
    // An object, an empty list or a list whose prices read as absent keeps the earlier values.
    for (const char* bad : {R"({"items": []})", "[]", R"([{"price": -1e300, "title": "x"}, {"price": {"v": 30}}, {"title": "30元"}])"}) {
        // Handed over directly, without a request, since only the treatment of the reply matters
        // here. The last list fails in three ways: a price out of range, a price that is an
        // object, and no price.
        model->wrapperItems(jsonDecode(bad));
        EXPECT_EQ(model->faceValues().size(), 2u) << bad;
    }

    // wrapperDetail takes the key to erase from this choice, so it must be set before the empty
    // replies below.
    model->rechargeVo->faceVo = model->faceValues()[1];
    server.reply("/UrlBase/recharge/50",
        LoopbackReply::json(R"({"price": "50", "cur_price": "49.8", "operator": "中国移动", "id": "8050"})"));
    Value heard;
    model->loadDealDetail(makeDictionary({{"faceValue", Value("50")}, {"mobile", Value("13800000000")}}),
        [&](const Value& r) { heard = r; }, nullptr);
    // The completion runs after the offer is stored, so detialDic can be checked as soon as the
    // reply is heard.
    ASSERT_TRUE(waitUntil([&] { return !heard.isNil(); }));
    // count() does not insert. Using the index operator first would create the entry that is being
    // looked for.
    ASSERT_TRUE(model->detialDic.count("50"));
    EXPECT_EQ(model->detialDic["50"]->operatorr, "中国移动");
    // The face value has become part of the path, which leaves only the mobile number in the
    // query.
    EXPECT_EQ(server.requests().back().query, (LoopbackRequest::Pairs {{"mobile", "13800000000"}}));
    for (const char* empty : {"{}", "[1]"}) {
        // The entry is put back in each round; otherwise the second round would find it already
        // erased and prove nothing.
        model->detialDic["50"] = std::make_shared<KestoFaceValueDetailVo>();
        model->wrapperDetail(jsonDecode(empty));
        EXPECT_FALSE(model->detialDic.count("50")) << empty;
    }

    // A failed offer clears the choice's offer before the failure is told.
    server.reply("/UrlBase/recharge/50", LoopbackReply::json("{}", 500));
    Heard h;
    bool clearedFirst = false;
    model->loadDealDetail(makeDictionary({{"faceValue", Value("50")}, {"mobile", Value("1")}}), nullptr,
        [&](const QKErrorDescriptionPtr& e) {
            clearedFirst = !model->rechargeVo->detailVo;
            fail(h)(e);
        });
    ASSERT_TRUE(waitUntil([&] { return !h.failures.empty(); }));
    EXPECT_TRUE(clearedFirst);
    // The HTTP status is passed on as the error code.
    EXPECT_EQ(h.codes.front(), 500);
}

TEST_F(RechargeModelTest, CreateFormByOffer)
{
    struct Case {
        const char* offer;
        int count;
        const char* total;
        bool sku;
    };
    // In fen, 9.9 gives 990 and two of them 1980. 9.995 gives 999.5, of which the half is dropped,
    // and a price that is no number counts as 0.
    for (const Case& c : {Case {R"({"cur_price": "9.9", "id": "8"})", 1, "990", false},
             Case {R"({"cur_price": "9.9", "id": "8", "sku_num": "s2"})", 2, "1980", true},
             Case {R"({"cur_price": "9.995", "id": "8"})", 1, "999", false},
             Case {R"({"cur_price": "abc", "id": "8"})", 1, "0", false}}) {
        setOffer(c.offer);
        const auto form = model->createOrderParams(
            makeDictionary({{"buyCount", Value(c.count)}, {"mobile", Value("13800000000")}}));
        EXPECT_EQ(form->objectForKey("total_price"), Value(c.total)) << c.offer;
        // The key itself must be missing without a sku, not just empty.
        EXPECT_EQ(form->contains("skuNum"), c.sku) << c.offer;
        EXPECT_EQ(form->objectForKey("count"), Value(std::to_string(c.count)));
    }
    // The order sits under "order_info" on the wire, while the model reads it from "item2"; the
    // payment API translates between the two.
    server.reply("/OrderServiceHost/orders/create", LoopbackReply::json(R"({"successful": "1", "order_info": {"order_no": "N1"}})"));
    Heard h;
    // The offer is still the one from the last case, with the price "abc", which is why the form
    // below expects product 8 and a total of 0.
    model->createOrder(makeDictionary({{"buyCount", Value(1)}, {"mobile", Value("13800000000")}}), done(h), fail(h));
    // Waits for either outcome, so an unexpected failure shows up in the next check and not as a
    // timeout.
    ASSERT_TRUE(waitUntil([&] { return h.done + h.failures.size() > 0; }));
    EXPECT_EQ(h.done, 1);
    EXPECT_EQ(model->orderVo->orderNo, Value("N1"));
    const auto sent = server.requests().back();
    EXPECT_EQ(sent.path, "/OrderServiceHost/orders/create");
    // This is the form as sent, not as built by createOrderParams: partner, version, orderFrom and
    // city are joined into client_info, and the service address is gone.
    EXPECT_EQ(sent.form,
        (LoopbackRequest::Pairs {{"user_id", "7"}, {"access_token", "tok"}, {"product_id", "8"}, {"count", "1"},
            {"total_price", "0"}, {"mobile", "13800000000"}, {"device_id", "02:00:00:00:00:01"},
            {"mac", "02:00:00:00:00:01"},
            {"client_info", KestoDataModelSingleton::sharedInstance().partner().value_or("") + "|_|2|_|"
                    + KestoDataModelSingleton::sharedInstance().currentVersion().value_or("") + "|_|5|_|3|_||_||_||_||_|0"},
            {"support_type", ""}, {"select_type", ""}, {"pay_method", "1"}, {"shopId", ""},
            {"client_pay_type", "1"}}));
}

TEST_F(RechargeModelTest, RefusalsAndFailuresOfEachStep)
{
    // One offer and one set of parameters serve all create cases, so only the server's answer
    // varies.
    setOffer(R"({"cur_price": "9.9", "id": "8"})");
    const auto params = makeDictionary({{"buyCount", Value(1)}, {"mobile", Value("13800000000")}});
    // create picks the step to run. A code of 0 stands for a refusal inside a delivered reply, and
    // any other code for an HTTP failure, which is expected to have no message.
    struct Case {
        const char* name;
        const char* path;
        LoopbackReply reply;
        bool create;
        std::optional<std::string> message;
        int code;
    };
    // The cases cover both routes to a failure block: delivered replies go through the finish
    // methods, which supply a default text when the server gives none, and HTTP errors go through
    // didNetworkError. A body that is not JSON takes the first route and ends with the default
    // text.
    const std::vector<Case> cases {
        {"create refused with text", "/OrderServiceHost/orders/create",
            LoopbackReply::json(R"({"successful": "0", "error_msg": "库存不足"})"), true, "库存不足", 0},
        {"create refused bare", "/OrderServiceHost/orders/create", LoopbackReply::json(R"({"successful": "0"})"), true,
            "系统内部错误", 0},
        {"create without successful", "/OrderServiceHost/orders/create", LoopbackReply::json("{}"), true,
            "系统内部错误", 0},
        {"create 500", "/OrderServiceHost/orders/create", LoopbackReply::json("{}", 500), true, std::nullopt, 500},
        {"pay refused", "/OrderServiceHost/orders/pay", LoopbackReply::json(R"({"successful": "0"})"), false,
            "下单失败", 0},
        {"pay not JSON", "/OrderServiceHost/orders/pay", LoopbackReply::text("-1"), false, "下单失败", 0},
        {"pay refused with text", "/OrderServiceHost/orders/pay",
            LoopbackReply::json(R"({"successful": "0", "error_msg": "订单已关闭"})"), false, "订单已关闭", 0},
        {"pay 404", "/OrderServiceHost/orders/pay", LoopbackReply::json("{}", 404), false, std::nullopt, 404},
    };
    for (const Case& c : cases) {
        server.reply(c.path, c.reply);
        // A new record per case, while the model is reused. The blocks of one case must therefore
        // replace those of the case before.
        Heard h;
        if (c.create)
            model->createOrder(params, done(h), fail(h));
        else
            model->orderPay(done(h), fail(h));
        ASSERT_TRUE(waitUntil([&] { return h.done + h.failures.size() > 0; })) << c.name;
        EXPECT_EQ(h.done, 0) << c.name;
        // Exactly one failure: an answer must not reach the blocks of both steps or be told twice.
        ASSERT_EQ(h.failures.size(), 1u) << c.name;
        EXPECT_EQ(h.failures[0], c.message) << c.name;
        EXPECT_EQ(h.codes[0], c.code) << c.name;
        // createOrderFinish stores the order before it looks at the outcome, so a refused order
        // leaves a record too.
        if (c.create && c.code == 0) EXPECT_TRUE(model->orderVo) << c.name;
    }
}

TEST_F(RechargeModelTest, WalletRoad)
{
    auto& wallet = WalletPay::defaultService();
    Heard none;
    // No parameters have been fetched yet, so the call returns without starting a payment or
    // calling a block.
    model->simpleAlixPay(done(none), fail(none));
    EXPECT_FALSE(model->isWaitingForReturn());
    // The wallet service is shared and may already hold requests, so the later check compares with
    // this number instead of zero.
    const std::size_t before = wallet.requests().size();

    server.reply("/OrderServiceHost/orders/pay",
        LoopbackReply::json(R"({"successful": "1", "payment_info": {"partner": "2088", "out_trade_no": "N1", "sign": "s"}})"));
    // The order is set by hand, which lets the pay step run without a create request.
    model->orderVo = std::make_shared<QKOrderV6Vo>();
    model->orderVo->orderNo = Value("N1");
    Heard params;
    model->orderPay(done(params), fail(params));
    ASSERT_TRUE(waitUntil([&] { return params.done > 0; }));
    EXPECT_EQ(server.requests().back().form,
        (LoopbackRequest::Pairs {{"order_no", "N1"}, {"pay_method", "1"}, {"user_id", "7"}, {"access_token", "tok"},
            {"client_pay_type", "1"}}));
    // Fetching the parameters alone must not open the wallet; that takes a call of simpleAlixPay.
    EXPECT_EQ(wallet.requests().size(), before);

    struct Case {
        Value result;
        int done;
        std::optional<std::string> message;
    };
    // The status may be text or a number. A memo of blanks gives an error without a message, and "
    // 余额不足 " loses the blanks around it.
    for (const Case& c : {Case {Value::dictionary({{"resultStatus", Value("9000")}}), 1, std::nullopt},
             Case {Value::dictionary({{"resultStatus", Value(6001)}, {"memo", Value("   ")}}), 0, std::nullopt},
             Case {Value::dictionary({{"resultStatus", Value(4000)}, {"memo", Value(" 余额不足 ")}}), 0, "余额不足"}}) {
        Heard h;
        // The parameters fetched once above serve every payment in this test; paying does not use
        // them up.
        model->simpleAlixPay(done(h), fail(h));
        EXPECT_TRUE(model->isWaitingForReturn());
        // Shows that the order string was built from the fetched parameters.
        EXPECT_NE(wallet.requests().back().orderString.find("out_trade_no=\"N1\""), std::string::npos);
        EXPECT_TRUE(wallet.answer(c.result));
        EXPECT_EQ(h.done, c.done);
        EXPECT_EQ(h.failures.size(), c.done ? 0u : 1u);
        if (!c.done) EXPECT_EQ(h.failures[0], c.message);
        // The payment no longer waits: a return address after the callback is not taken.
        EXPECT_FALSE(model->takeWalletReturn());
    }
    // Now the other order of events: the return address comes first and ends the waiting, so a
    // second take fails and the late callback is ignored although it reports success.
    Heard h;
    model->simpleAlixPay(done(h), fail(h));
    EXPECT_TRUE(model->takeWalletReturn());
    EXPECT_FALSE(model->takeWalletReturn());
    wallet.answer(Value::dictionary({{"resultStatus", Value(9000)}}));
    EXPECT_EQ(h.done, 0) << "a result already taken through the return address is not told twice";
}

TEST_F(RechargeModelTest, HistoryUpdates)
{
    // The operator comes from the offer, so the choice needs one for the check of the added entry.
    KestoMobileRechargeVo choice;
    choice.phone = "13800000003";
    choice.nick = "王五";
    choice.detailVo = KestoFaceValueDetailVo::fromJson(jsonDecode(R"({"operator": "中国联通"})"));
    struct Case {
        const char* name;
        KestoRechargeHistory before;
        std::vector<std::string> after;
    };
    // Twenty entries with different phones, told apart by the letters a and b, and all with a
    // count of 2. The list is exactly at its limit.
    KestoRechargeHistory full;
    for (int i = 0; i < 20; ++i)
        full.push_back(entry(("1390000000" + std::to_string(i % 10) + (i < 10 ? "a" : "b")).c_str(), "2"));
    // The copy shares the records, but putting new ones in slots 18 and 19 leaves full unchanged.
    KestoRechargeHistory someOnes = full;
    someOnes[18] = entry("13911111111", "1");
    someOnes[19] = entry("13922222222", "1");
    // Taken as text before any case runs, because updatedHistory changes the records themselves.
    std::vector<std::string> fullAfter = phones(full);
    std::vector<std::string> someAfter = phones(someOnes);
    // The new entry lands behind the eighteen with a count of 2 and ahead of the older ones with
    // 1. That makes 21, so the last, 13922222222, falls off.
    someAfter.insert(someAfter.begin() + 18, "13800000003:1");
    someAfter.pop_back();
    // An unreadable count is taken as 0: the matching entry rises to 1, while the other keeps its
    // text "x" and sorts behind it. With a full list of higher counts the new entry does not
    // survive, so the list stays as it was.
    const std::vector<Case> cases {
        {"empty", {}, {"13800000003:1"}},
        {"third order moves ahead",
            {entry("13800000001", "2"), entry("13800000002", "2"), entry("13800000003", "2")},
            {"13800000003:3", "13800000001:2", "13800000002:2"}},
        {"equal counts keep their order", {entry("13800000001", "1"), entry("13800000002", "1")},
            {"13800000003:1", "13800000001:1", "13800000002:1"}},
        {"bad counts read as 0", {entry(nullptr, "x"), entry("13800000003", "x")},
            {"13800000003:1", "-:x"}},
        {"cap drops the new entry at once", full, fullAfter},
        {"cap drops the oldest count-1 entry", someOnes, someAfter},
    };
    for (const Case& c : cases) {
        const auto after = KestoMobileRechargeModel::updatedHistory(c.before, choice);
        EXPECT_EQ(phones(after), c.after) << c.name;
        // An entry with the chosen phone and a count of 1 is left out of the check, since a newly
        // added one keeps its nick.
        for (const auto& e : after)
            if (e->rechargPhone != choice.phone || e->rechargeTimes != "1") EXPECT_EQ(e->rechargeNick, "") << c.name;
    }
    // Starts from an empty list, so the entry can only be the added one, with nick and operator
    // taken from the choice.
    const auto added = KestoMobileRechargeModel::updatedHistory({}, choice);
    EXPECT_EQ(added[0]->rechargeNick, "王五");
    EXPECT_EQ(added[0]->rechargeOpertor, "中国联通");

    // Stored with the data model, under "rechargePhones" and "rechargePhone".
    model->rechargeVo->phone = "13800000009";
    // Two orders for one phone: the first adds the entry, and the second finds it in the stored
    // list and raises it to 2.
    model->updateHistory();
    model->updateHistory();
    auto data = KeyedArchiver::archivedDataWithRootObject(KestoDataModelSingleton::sharedInstance().rechargePhones());
    ASSERT_TRUE(data);
    const std::string bytes = stringFromData(*data);
    EXPECT_NE(bytes.find("rechargePhone"), std::string::npos);
    // updateHistory archives at the end of each call, so the single entry and its count are
    // expected after the restart as well.
    restart();
    const auto stored = KestoMobileRechargeModel::history();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->rechargPhone, "13800000009");
    EXPECT_EQ(stored[0]->rechargeTimes, "2");
}

} // namespace
