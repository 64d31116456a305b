// The channel's requests on the wire against a real server: each operation's host and
// path in both families, the customised-family rule, the parameters sent unchanged, and
// the replies of every shape (good, odd, broken, failing).
#include "models/KestoMuying/Service/KestoMuYingService.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoMuying/Model/KestoMuYingBrandVo.h"
#include "models/KestoMuying/Model/KestoMuYingDealVo.h"
#include "platform/foundation/Json.h"
#include "tests/support/Await.h"
#include "tests/support/BadReplies.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

using platform::Value;
using Method = void (KestoMuYingService::*)(
    const platform::DictionaryPtr&, KestoServiceCompletion, KestoServiceFailure);

struct Operation {
    const char* name;
    Method method;
    const char* custom; // nullptr: no customised family
    const char* plain;
    enum Kind { list, tags, counts } kind;
};

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> table = {
        {"brands", &KestoMuYingService::getMuYingBrandList, "/CustomizedApiHost/muying/brand/custom/v2",
            "/UrlBase/v1/muying/brand/default", Operation::list},
        {"brands today", &KestoMuYingService::getMuYingBrandDailyNewList,
            "/CustomizedApiHost/muying/brand/today/custom/v2", "/UrlBase/v1/muying/brand/today/default",
            Operation::list},
        {"brands last", &KestoMuYingService::getMuYingBrandLastTimeList,
            "/CustomizedApiHost/muying/brand/last/custom/v2", "/UrlBase/v1/muying/brand/last/default",
            Operation::list},
        {"brand deals", &KestoMuYingService::getMuYingBrandDetailList,
            "/CustomizedApiHost/muying/brand/deal/custom/v2", "/UrlBase/v1/muying/brand/deal/default",
            Operation::list},
        {"deals", &KestoMuYingService::getMuYingDanpingList,
            "/CustomizedApiHost/muying/wbrand/deal/custom/v2", "/UrlBase/v1/muying/wbrand/deal/default",
            Operation::list},
        {"deals today", &KestoMuYingService::getMuYingDanpingDailyNewList,
            "/CustomizedApiHost/muying/wbrand/deal/today/custom/v2",
            "/UrlBase/v1/muying/wbrand/deal/today/default", Operation::list},
        {"deals last", &KestoMuYingService::getMuYingDanpingLastTimeList,
            "/CustomizedApiHost/muying/wbrand/deal/last/custom/v2",
            "/UrlBase/v1/muying/wbrand/deal/last/default", Operation::list},
        {"tags", &KestoMuYingService::getMuYingTags, "/CustomizedApiHost/muying/tags",
            "/UrlBase/v1/muying/tags", Operation::tags},
        {"counts", &KestoMuYingService::getMuYingUpdateInfo, nullptr, "/UrlBase/v1/muying/count",
            Operation::counts},
    };
    return table;
}

class KestoMuYingServiceTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        service = std::make_shared<KestoMuYingService>();
    }
    void TearDown() override
    {
        service.reset();
        LoopbackServiceTest::TearDown();
    }
    struct Outcome {
        bool completed = false;
        Value result;
        QKErrorDescriptionPtr error;
    };
    Outcome call(Method method, platform::DictionaryPtr params)
    {
        Awaited<Value, QKErrorDescriptionPtr> answer;
        ((*service).*method)(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        return {answer.completed(), answer.result(), answer.error()};
    }
    void replyEverywhere(const std::string& body, int status = 200)
    {
        for (const auto& op : operations()) {
            if (op.custom) server.reply(op.custom, LoopbackReply::json(body, status));
            server.reply(op.plain, LoopbackReply::json(body, status));
        }
    }

    std::shared_ptr<KestoMuYingService> service;
};

TEST(KestoMuYingServiceRule, CustomisedInfoTable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> entries;
        bool customised;
    } cases[] = {
        {"a sex of 2 alone", {{"sex", "2"}}, true},
        {"a year without a month", {{"year", "2014"}}, false},
        {"a year and a month", {{"year", "2014"}, {"month", "3"}}, true},
        {"an empty sex without a year", {{"sex", ""}}, false},
        {"an empty month", {{"year", "2014"}, {"month", ""}}, false},
        {"nothing", {}, false},
    };
    for (const auto& c : cases) {
        auto params = std::make_shared<platform::Dictionary>();
        for (const auto& [k, v] : c.entries)
            params->setObject(k, Value(v));
        EXPECT_EQ(KestoMuYingService::hasCustomizedInfo(params), c.customised) << c.name;
    }
    EXPECT_FALSE(KestoMuYingService::hasCustomizedInfo(nullptr));
}

TEST_F(KestoMuYingServiceTest, EveryOperationAsksItsFamilyWithTheKeysUnchanged)
{
    replyEverywhere(R"({"objects": [], "meta": {"has_next": 1, "has_none_accurate": 1}})");
    for (const auto& op : operations()) {
        for (bool customised : {false, true}) {
            auto params = platform::makeDictionary({{"page", Value(2)}, {"url_name", Value("a&b=c 奶粉")}});
            if (customised) params->setObject("sex", Value("1"));
            server.clearRequests();
            call(op.method, params);
            ASSERT_EQ(server.requestCount(), 1u) << op.name;
            const auto request = server.requests().back();
            const char* expected = customised && op.custom ? op.custom : op.plain;
            EXPECT_EQ(request.path, expected) << op.name << " customised " << customised;
            EXPECT_EQ(request.method, "GET");
            EXPECT_EQ(request.queryValue("page"), "2") << op.name;
            EXPECT_EQ(request.queryValue("url_name"), "a&b=c 奶粉") << op.name;
            EXPECT_EQ(request.query.size(), customised ? 3u : 2u) << op.name;
        }
    }
}

TEST_F(KestoMuYingServiceTest, TheCountRequestWithNoParametersHasNoQuery)
{
    replyEverywhere("[]");
    call(&KestoMuYingService::getMuYingUpdateInfo, std::make_shared<platform::Dictionary>());
    const auto request = server.requests().back();
    EXPECT_TRUE(request.query.empty());
}

TEST_F(KestoMuYingServiceTest, RepliesOfOtherShapesComplete)
{
    struct Case {
        const char* body;
        std::size_t items;
        bool hasNext;
    } lists[] = {
        {R"({"objects": []})", 0, false},
        {R"([{"id": 1}])", 0, false},
        {R"({"objects": [{"id": 7, "title": "t"}], "meta": {"has_next": 1}})", 1, true},
    };
    for (const auto& c : lists) {
        replyEverywhere(c.body);
        auto out = call(&KestoMuYingService::getMuYingDanpingList, nullptr);
        ASSERT_TRUE(out.completed) << c.body;
        EXPECT_EQ(out.result["items"].count(), c.items) << c.body;
        EXPECT_EQ(out.result["meta"]["has_next"].boolValue(), c.hasNext) << c.body;
        if (!c.hasNext) EXPECT_EQ(out.result["meta"]["has_none_accurate"].intValue(), 0) << c.body;
    }
    replyEverywhere(R"({"id": 1, "category_name": "奶粉"})");
    auto tags = call(&KestoMuYingService::getMuYingTags, nullptr);
    ASSERT_TRUE(tags.completed);
    ASSERT_TRUE(tags.result["items"].isArray());
    EXPECT_EQ(tags.result["items"].count(), 0u);
    replyEverywhere(R"([{"id": 3, "category_name": "童装", "url_name": "kesmuying"}])");
    tags = call(&KestoMuYingService::getMuYingTags, nullptr);
    auto tab = tags.result["items"][std::size_t(0)].objectAs<KestoCategoryVo>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->urlName, "muying");
}

TEST_F(KestoMuYingServiceTest, FailuresCarryTheStatus)
{
    for (int status : {404, 500}) {
        replyEverywhere("{}", status);
        for (const auto& op : operations()) {
            auto out = call(op.method, nullptr);
            EXPECT_FALSE(out.completed) << op.name;
            ASSERT_TRUE(out.error) << op.name;
            EXPECT_EQ(out.error->errorCode(), status) << op.name;
        }
    }
}

TEST_F(KestoMuYingServiceTest, BadBodiesGiveEmptyItemsAndTheDefaultMeta)
{
    for (const auto& bad : badreplies::bodies()) {
        replyEverywhere(bad.text);
        for (const auto& op : operations()) {
            auto out = call(op.method, nullptr);
            if (!out.completed) continue; // a body that is no JSON at all is a failure of the request layer
            ASSERT_TRUE(out.result["items"].isArray()) << op.name << " / " << bad.name;
            if (op.kind == Operation::list) {
                EXPECT_EQ(out.result["items"].count(), 0u) << op.name << " / " << bad.name;
                EXPECT_TRUE(out.result["meta"].isDictionary()) << op.name << " / " << bad.name;
            }
        }
    }
}

TEST_F(KestoMuYingServiceTest, BadFieldValuesNeverCrashTheDecoders)
{
    const std::vector<std::string_view> brandKeys = {"id", "logo_image", "name", "title", "discount",
        "low_price", "begin_time", "end_time", "discount_rule", "deals", "age"};
    for (const auto& value : badreplies::fieldValues()) {
        const std::string brand = badreplies::objectWithEveryKey(brandKeys, value.text);
        auto brands = service->wrapperMuYingBrand(platform::jsonDecode("[" + brand + "]"));
        EXPECT_LE(brands->count(), 1u) << value.name;
        auto deals = service->wrapperDeals(platform::jsonDecode("[" + brand + "]"));
        EXPECT_LE(deals->count(), 1u) << value.name;
    }
}

// --- records

Value brandJson(const std::string& fields)
{
    return platform::jsonDecode("{\"id\": 5" + (fields.empty() ? std::string() : ", " + fields) + "}");
}

std::shared_ptr<KestoMuYingBrandVo> brandOf(const std::string& fields)
{
    return KestoMuYingBrandVo::fromJson(brandJson(fields));
}

std::string deal(const char* hd2, const char* normal)
{
    return std::string("{\"image_url\": {\"hd2\": \"") + hd2 + "\", \"normal\": \"" + normal + "\"}}";
}

TEST(KestoMuYingRecords, DiscountAndRules)
{
    struct Case {
        const char* fields;
        const char* discount;
        const char* rules;
    } cases[] = {
        {R"("discount": 3.5)", "3.5", ""},
        {R"("discount": 3)", "3.0", ""},
        {"", "0.0", ""},
        {R"("discount_rule": ["满199减20", "满299减50"])", "0.0", "满199减20 满299减50"},
        {R"("discount_rule": [])", "0.0", ""},
    };
    for (const auto& c : cases) {
        auto b = brandOf(c.fields);
        ASSERT_TRUE(b) << c.fields;
        EXPECT_EQ(b->discountLeft, c.discount) << c.fields;
        EXPECT_EQ(b->discountDesc, c.rules) << c.fields;
        EXPECT_EQ(b->age, "") << c.fields;
        EXPECT_EQ(b->brandID, 5);
    }
}

TEST(KestoMuYingRecords, DealPicturesByCount)
{
    const std::string one = deal("L1", "n1"), two = deal("L2", "n2"), three = deal("L3", "n3");
    struct Case {
        std::string deals;
        std::optional<std::string> p1, p2, p3;
    } cases[] = {
        {"[" + one + "]", "L1", "n1", "n1"},
        {"[" + one + "," + two + "]", "L1", "n2", "n2"},
        {"[" + one + "," + two + "," + three + "," + one + "," + two + "]", "L1", "n2", "n3"},
        {"[]", "", "", ""},
        {"[{}]", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto b = brandOf("\"deals\": " + c.deals);
        ASSERT_TRUE(b) << c.deals;
        EXPECT_EQ(b->dealImageURL1, c.p1) << c.deals;
        EXPECT_EQ(b->dealImageURL2, c.p2) << c.deals;
        EXPECT_EQ(b->dealImageURL3, c.p3) << c.deals;
    }
    auto none = brandOf("");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->dealImageURL1, "");
}

TEST(KestoMuYingRecords, AWrongTypeEndsTheDecoding)
{
    KestoMuYingService service;
    const std::string good = R"({"id": 1, "deals": [{"image_url": {"hd2": "a", "normal": "b"}}]})";
    auto brands = service.wrapperMuYingBrand(
        platform::jsonDecode("[" + good + "," + good + R"(, {"id": 3, "deals": {"a": 1}}, )" + good + "]"));
    EXPECT_EQ(brands->count(), 2u);
    for (const char* bad : {R"({"discount_rule": "x"})", R"({"deals": [{"image_url": "x"}]})", "7"})
        EXPECT_EQ(service.wrapperMuYingBrand(platform::jsonDecode(std::string("[") + bad + "," + good + "]"))
                      ->count(),
            0u)
            << bad;
}

TEST(KestoMuYingRecords, DealsKeepTheirAgeButNotInTheArchive)
{
    KestoMuYingService service;
    auto deals = service.wrapperDeals(platform::jsonDecode(
        R"([{"id": 11, "title": "奶瓶", "age": "0-1岁", "price": 990}, {"id": 12, "title": "围兜"}])"));
    ASSERT_EQ(deals->count(), 2u);
    auto first = deals->objectAtIndex(0).objectAs<KestoMuYingDealVo>();
    auto second = deals->objectAtIndex(1).objectAs<KestoMuYingDealVo>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->age, "0-1岁");
    EXPECT_EQ(second->age, "");
    EXPECT_EQ(first->className(), "KestoDealVo");
}

} // namespace
