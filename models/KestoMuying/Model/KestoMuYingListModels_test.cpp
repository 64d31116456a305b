// The channel's list models against a real server: rows and their positions page by
// page, the other-ages pages, the tabs, the load-more row, the request chosen by the tab
// and the baby parameters read from the stored settings.
#include "models/KestoMuying/Model/KestoMuYingListModels.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/Quiet.h"

namespace {

using platform::Value;

constexpr const char* kDeals = "/UrlBase/v1/muying/wbrand/deal/default";
constexpr const char* kBrandDeals = "/UrlBase/v1/muying/brand/deal/default";
constexpr const char* kBrands = "/UrlBase/v1/muying/brand/default";
constexpr const char* kTags = "/UrlBase/v1/muying/tags";

std::string deals(int count, int first, bool hasNext, bool otherAges = false)
{
    std::string objects;
    for (int i = 0; i < count; ++i)
        objects += (i ? "," : "") + std::string("{\"id\":") + std::to_string(first + i)
            + ",\"title\":\"奶瓶\",\"price\":990,\"list_price\":1990,\"today\":1}";
    return std::string("{\"meta\":{\"has_next\":") + (hasNext ? "1" : "0")
        + ",\"has_none_accurate\":" + (otherAges ? "1" : "0") + "},\"objects\":[" + objects + "]}";
}

class KestoMuYingListModelsTest : public LoopbackServiceTest {
protected:
    template <class Model> bool load(const std::shared_ptr<Model>& model, const platform::Dictionary& params)
    {
        Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> answer;
        model->loadItems(params, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        EXPECT_EQ(answer.calls(), 1);
        return answer.completed();
    }
    static platform::Dictionary urlName(const char* name)
    {
        platform::Dictionary params;
        params.setObject("url_name", Value(name));
        return params;
    }
    template <class Row> std::vector<int> sortIds(const QKModel& model)
    {
        std::vector<int> ids;
        for (const auto& row : model.items())
            if (auto r = std::dynamic_pointer_cast<Row>(row)) ids.push_back(r->sortId);
        return ids;
    }
    static int loadMoreRows(const QKModel& model)
    {
        int n = 0;
        for (const auto& row : model.items())
            n += std::dynamic_pointer_cast<KestoLoadMoreItem>(row) ? 1 : 0;
        return n;
    }
};

TEST_F(KestoMuYingListModelsTest, SingleDealRowsCountOverTheWholeList)
{
    server.reply(kDeals, LoopbackReply::json(deals(5, 1, true)));
    auto model = std::make_shared<KestoMuYingSingleDeaListModel>();
    ASSERT_TRUE(load(model, urlName("naifen")));
    EXPECT_EQ(sortIds<KestoMuYingDealListItem>(*model), (std::vector<int> {0, 2, 4}));
    auto last = std::dynamic_pointer_cast<KestoMuYingDealListItem>(model->items()[2]);
    ASSERT_TRUE(last);
    ASSERT_EQ(last->items.size(), 2u);
    EXPECT_EQ(last->items[0]->dealId, 5);
    EXPECT_EQ(last->items[1]->dealId, 0);
    EXPECT_EQ(loadMoreRows(*model), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreItem>(model->items().back()));
    EXPECT_EQ(model->itemCountInResponse(), 5);

    server.reply(kDeals, LoopbackReply::json(deals(5, 21, false)));
    model->setPageNumber(2);
    ASSERT_TRUE(load(model, urlName("naifen")));
    EXPECT_EQ(sortIds<KestoMuYingDealListItem>(*model), (std::vector<int> {0, 2, 4, 20, 22, 24}));
    EXPECT_EQ(loadMoreRows(*model), 0);
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    EXPECT_EQ(server.requests().back().queryValue("per_page"), "20");
}

TEST_F(KestoMuYingListModelsTest, BrandDealRowsCountWithinTheirPageAndClearToday)
{
    server.reply(kBrandDeals, LoopbackReply::json(deals(5, 1, true)));
    auto model = std::make_shared<KestoMuYingBrandDeaListModel>();
    model->setPageNumber(2);
    platform::Dictionary params;
    params.setObject("brand_id", Value("6001"));
    params.setObject("order", Value("price"));
    ASSERT_TRUE(load(model, params));
    EXPECT_EQ(sortIds<KestoMuYingBrandDealListItem>(*model), (std::vector<int> {0, 2, 4}));
    for (const auto& row : model->items())
        if (auto r = std::dynamic_pointer_cast<KestoMuYingBrandDealListItem>(row)) {
            EXPECT_EQ(r->pageNumber, 2);
            for (const auto& deal : r->items)
                EXPECT_FALSE(deal->today);
        }
    const auto request = server.requests().back();
    EXPECT_EQ(request.queryValue("brand_id"), "6001");
    EXPECT_EQ(request.queryValue("order"), "price");
    EXPECT_FALSE(request.queryValue("url_name"));
}

TEST_F(KestoMuYingListModelsTest, BrandsWithoutPicturesAreLeftOut)
{
    server.reply(kBrands,
        LoopbackReply::json(
            R"({"objects": [{"id": 1, "deals": [{"image_url": {"hd2": "a", "normal": "b"}}]},)"
            R"({"id": 2}, {"id": 3, "deals": [{"image_url": {"hd2": "c"}}]}], "meta": {}})"));
    auto model = std::make_shared<KestoMuYingBrandModel>();
    auto tab = std::make_shared<KestoCategoryVo>();
    tab->urlName = "all";
    platform::Dictionary params;
    params.setObject("categoryVo", Value(tab));
    ASSERT_TRUE(load(model, params));
    ASSERT_EQ(model->items().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoMuYingBrandItem>(model->items()[0])->brandID, "1");
    EXPECT_EQ(std::dynamic_pointer_cast<KestoMuYingBrandItem>(model->items()[1])->brandID, "3");
    EXPECT_EQ(model->itemCountInResponse(), 3);
    const auto request = server.requests().back();
    EXPECT_EQ(request.queryValue("counts"), "3");
    EXPECT_EQ(request.queryValue("url_name"), "all");
}

TEST_F(KestoMuYingListModelsTest, OtherAgesPagesAppendAndAgeMatchedPagesReplace)
{
    auto model = std::make_shared<KestoMuYingSingleDeaListModel>();
    server.reply(kDeals, LoopbackReply::json(deals(4, 1, false, true)));
    ASSERT_TRUE(load(model, urlName("all")));
    EXPECT_TRUE(model->hasRecommend());
    EXPECT_EQ(model->items().size(), 2u);
    // The user asks for other ages: page 1 again, appended.
    model->setIsAccurate(false);
    model->setPageNumber(1);
    server.reply(kDeals, LoopbackReply::json(deals(2, 50, false, false)));
    ASSERT_TRUE(load(model, urlName("all")));
    EXPECT_EQ(model->items().size(), 3u);
    EXPECT_EQ(server.requests().back().queryValue("accurate"), std::nullopt); // no birthday stored
    // Back to age matching: page 1 replaces.
    model->setIsAccurate(true);
    ASSERT_TRUE(load(model, urlName("all")));
    EXPECT_EQ(model->items().size(), 1u);
}

TEST_F(KestoMuYingListModelsTest, TheTabChoosesTheRequest)
{
    server.reply("/UrlBase/v1/muying/wbrand/deal/today/default", LoopbackReply::json(deals(1, 1, false)));
    server.reply(kDeals, LoopbackReply::json(deals(1, 1, false)));
    auto model = std::make_shared<KestoMuYingSingleDeaListModel>();
    ASSERT_TRUE(load(model, urlName("today")));
    EXPECT_EQ(server.requests().back().path, "/UrlBase/v1/muying/wbrand/deal/today/default");
    EXPECT_FALSE(server.requests().back().queryValue("url_name"));
    ASSERT_TRUE(load(model, urlName("all")));
    EXPECT_EQ(server.requests().back().queryValue("url_name"), "all");

    // No url name: nothing is sent and neither block runs.
    int calls = 0;
    const std::size_t before = server.requestCount();
    model->loadItems(
        urlName(""), [&](auto) { ++calls; }, [&](auto) { ++calls; });
    model->loadItems(
        platform::Dictionary(), [&](auto) { ++calls; }, [&](auto) { ++calls; });
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(), before);
    EXPECT_EQ(calls, 0);
}

TEST_F(KestoMuYingListModelsTest, TheBabyParametersFollowTheStoredSettings)
{
    server.reply(kDeals, LoopbackReply::json(deals(1, 1, false)));
    server.reply("/CustomizedApiHost/muying/wbrand/deal/custom/v2", LoopbackReply::json(deals(1, 1, false)));
    struct Case {
        const char* name;
        std::optional<std::string> sex, birthday;
        bool accurate;
        std::optional<std::string> wantSex, year, month, wantAccurate;
        bool customised;
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, true, {}, {}, {}, {}, false},
        {"sex 0, empty birthday", "0", "", true, {}, {}, {}, {}, false},
        {"a girl", "2", "", true, "2", {}, {}, {}, true},
        {"a birthday in March", "1", "2014-03-05", true, "1", "2014", "3", "0", true},
        {"other ages", "1", "2014-03-05", false, "1", "2014", "3", "1", true},
        {"a birthday too short", std::nullopt, "2014-3", true, {}, {}, {}, {}, false},
        {"letters", std::nullopt, "abcd-ef-gh", true, {}, {}, {}, {}, false},
        {"month 13", std::nullopt, "2014-13-01", true, {}, {}, {}, {}, false},
    };
    for (const auto& c : cases) {
        KestoConfigManage config;
        config.saveBabySex(c.sex);
        config.saveBabyBirthday(c.birthday);
        auto model = std::make_shared<KestoMuYingSingleDeaListModel>();
        model->setIsAccurate(c.accurate);
        ASSERT_TRUE(load(model, urlName("all"))) << c.name;
        const auto request = server.requests().back();
        EXPECT_EQ(request.queryValue("sex"), c.wantSex) << c.name;
        EXPECT_EQ(request.queryValue("year"), c.year) << c.name;
        EXPECT_EQ(request.queryValue("month"), c.month) << c.name;
        EXPECT_EQ(request.queryValue("accurate"), c.wantAccurate) << c.name;
        EXPECT_EQ(request.path.rfind("/CustomizedApiHost", 0) == 0, c.customised) << c.name;
    }
}

TEST_F(KestoMuYingListModelsTest, TabsAroundTheServersTags)
{
    auto names = [](const QKModel& model) {
        std::vector<std::string> out;
        for (const auto& row : model.items())
            if (auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(row))
                out.push_back(tab->categoryName.value_or("") + "/" + tab->urlName.value_or(""));
        return out;
    };
    auto model = std::make_shared<KestoMuYingMainModel>();
    server.reply(kTags,
        LoopbackReply::json(R"([{"id": 1, "category_name": "奶粉", "url_name": "naifen"},)"
                            R"({"id": 2, "category_name": "童装", "url_name": "tongzhuang"}])"));
    ASSERT_TRUE(load(model, platform::Dictionary()));
    EXPECT_EQ(names(*model),
        (std::vector<std::string> {
            "上新/today", "最后疯抢/last", "奶粉/naifen", "童装/tongzhuang", "全部/all"}));
    for (const char* body : {"[]", R"({"a": 1})"}) {
        server.reply(kTags, LoopbackReply::json(body));
        ASSERT_TRUE(load(model, platform::Dictionary())) << body;
        EXPECT_EQ(names(*model), (std::vector<std::string> {"上新/today", "最后疯抢/last", "全部/all"}))
            << body;
    }
    server.reply(kTags, LoopbackReply::json("{}", 500));
    EXPECT_FALSE(load(model, platform::Dictionary()));
    EXPECT_EQ(names(*model).size(), 3u);
}

TEST_F(KestoMuYingListModelsTest, AReplyAfterTheModelIsGoneCallsNothing)
{
    server.reply(kBrandDeals, LoopbackReply::json(deals(2, 1, false)));
    int calls = 0;
    {
        auto model = std::make_shared<KestoMuYingBrandDeaListModel>();
        platform::Dictionary params;
        params.setObject("brand_id", Value("1"));
        params.setObject("order", Value("default"));
        model->loadItems(
            params, [&](auto) { ++calls; }, [&](auto) { ++calls; });
    }
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(calls, 0);
}

} // namespace
