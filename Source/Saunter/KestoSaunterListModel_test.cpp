// The strolling models against a real HTTP server: the deal request on the wire, a deal
// repeated on a later page, the tag's banners, a failed next page asked again, and the
// hot-banner request's keys, overlap and failure.
#include "Source/Saunter/KestoSaunterListModel.h"

#include <gtest/gtest.h>

#include "Source/Saunter/KestoSaunterCategoryModel.h"
#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

constexpr const char* kDeals = "/UrlBase/v2/guang/deals";
constexpr const char* kHotBanners = "/UrlBase/kesto/hotbanner.json";

// Sets only the id and the tag, the two things the banner test looks at.
std::shared_ptr<KestoActivityVo> hotBanner(int id, const char* tag)
{
    auto banner = std::make_shared<KestoActivityVo>();
    banner->activityId = Value(id);
    banner->urlName = std::string(tag);
    return banner;
}

class KestoSaunterListModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        server.handle(kDeals, [this](const LoopbackRequest& request) {
            const int page = std::stoi(request.queryValue("page").value_or("1"));
            // failPage starts at 0, which no request carries as its page, so nothing fails until a
            // test names a page.
            if (failPage == page) return LoopbackReply::json("{}", 500);
            // Page 2 repeats deal 1 of page 1 and brings deal 205 twice.
            std::string objects = page == 1 ? dealpages::deal(1, "卫衣") + "," + dealpages::deal(2, "唇膏")
                                            : dealpages::deal(1, "卫衣") + "," + dealpages::deal(205, "围巾")
                    + "," + dealpages::deal(205, "围巾");
            // The server's "objects" and "has_next" reach the model as "items" and "hasNext", so
            // these tests cover that translation as well. Every page claims a further one.
            return LoopbackReply::json(R"({"meta":{"has_next":1},"objects":[)" + objects + "]}");
        });
        tag = std::make_shared<KestoSaunterVo>();
        tag->name = std::string("女装");
        tag->urlName = std::string("nvzhuang");
        model = std::make_shared<KestoSaunterListModel>();
        model->setSaunterCategoryVo(tag);
    }
    // One page; true when it was stored.
    bool load()
    {
        bool done = false, failed = false;
        // loadSaunterListItems does not set the loading flag itself, it only clears it when the
        // answer comes.
        model->setLoading(true);
        model->loadSaunterListItems(
            Dictionary({{"urlName", Value(std::string("nvzhuang"))}}),
            [&](std::shared_ptr<Object>) { done = true; },
            [&](std::shared_ptr<QKErrorDescription>) { failed = true; });
        EXPECT_TRUE(waitUntil([&] { return done || failed; }));
        return done;
    }
    // Keeps the stored order and any repeats, so one comparison checks both.
    std::vector<int> ids() const
    {
        std::vector<int> all;
        for (const auto& deal : model->deals())
            all.push_back(deal->dealId);
        return all;
    }

    int failPage = 0;
    std::shared_ptr<KestoSaunterVo> tag;
    std::shared_ptr<KestoSaunterListModel> model;
};

TEST_F(KestoSaunterListModelTest, TheRequestOnTheWire)
{
    // The user is stored before the load, as the id is expected back as a request header.
    auto user = std::make_shared<QKUserVo>();
    user->userId = "4321";
    KestoDataModelSingleton::sharedInstance().setUser(user);
    ASSERT_TRUE(load());
    const auto request = server.requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kDeals);
    // The test sets neither the page nor the page size, so 1 and 20 are the model's defaults.
    // "image_model" is not among the parameters the model builds; it is added further down, on the
    // way to the wire.
    for (const auto& [key, value] : {std::pair {"tag_url", "nvzhuang"}, {"page", "1"}, {"per_page", "20"},
             {"image_type", "all"}, {"image_model", "webp"}})
        EXPECT_EQ(request.queryValue(key), value) << key;
    // Only the header's presence is checked, not its value.
    EXPECT_TRUE(request.header("X-Quillafilter"));
    EXPECT_EQ(request.header("X-Quillauserid"), "4321");
}

TEST_F(KestoSaunterListModelTest, ADealOfAnEarlierPageIsDroppedAndRepeatsWithinAReplyKept)
{
    ASSERT_TRUE(load());
    // A load does not move the page number on, so the test does it.
    model->setPageNumber(2);
    ASSERT_TRUE(load());
    // Page 1 stored 1 and 2. Of page 2's 1, 205, 205 the first is known from the earlier reply and
    // dropped, while the two 205 came together and both stay.
    EXPECT_EQ(ids(), (std::vector<int> {1, 2, 205, 205}));
    // The name comes from the request's "urlName", not from the server's deals.
    for (const auto& deal : model->deals())
        EXPECT_EQ(deal->urlName, "nvzhuang");
    EXPECT_TRUE(model->hasNext());
    EXPECT_FALSE(model->loading());
}

TEST_F(KestoSaunterListModelTest, PageOnePicksTheTagsBannersAndKeepsThemWithoutAny)
{
    auto& data = KestoDataModelSingleton::sharedInstance();
    // Banner 1 belongs to another tag, so the model should pick 2 and 3, in that order.
    data.setSaunterBanners(Value(makeArray(
        {Value(hotBanner(1, "jujia")), Value(hotBanner(2, "nvzhuang")), Value(hotBanner(3, "nvzhuang"))})));
    ASSERT_TRUE(load());
    ASSERT_EQ(model->banners().size(), 2u);
    EXPECT_EQ(model->banners().front()->activityId.intValue(), 2);
    // An empty list makes reloadBanners return before it clears anything, so the two banners from
    // the first load remain.
    data.setSaunterBanners(Value(makeArray()));
    // Banners are looked up again only for page 1.
    model->setPageNumber(1);
    ASSERT_TRUE(load());
    EXPECT_EQ(model->banners().size(), 2u);
}

TEST_F(KestoSaunterListModelTest, AFailedNextPageIsAskedAgainNotSkipped)
{
    ASSERT_TRUE(load());
    std::shared_ptr<KestoSaunterListModel> named;
    // The key only identifies the observer. It is removed at the end of the test because the block
    // refers to the local named.
    auto key = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(key, KestoSaunterListDidErrorNotification, nullptr,
        [&](const Notification& note) { named = note.userInfo["model"].objectAs<KestoSaunterListModel>(); });
    failPage = 2;
    model->setPageNumber(2);
    // The failed load has to name its model in the notification, since pages hear the errors of
    // all models and act on their own.
    EXPECT_FALSE(load());
    EXPECT_EQ(named, model);
    EXPECT_EQ(model->failedPage(), 2);
    // The next step forward (a scroll to the end) asks for page 2 again.
    EXPECT_EQ(model->pageNumber(), 1);
    failPage = 0;
    // The failure put the page number back from 2 to 1, so this step gives 2 again and not 3.
    model->setPageNumber(model->pageNumber() + 1);
    ASSERT_TRUE(load());
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    EXPECT_EQ(model->failedPage(), 0);
    // The same rows as without the failure: nothing was skipped and nothing stored twice.
    EXPECT_EQ(ids(), (std::vector<int> {1, 2, 205, 205}));
    NotificationCenter::defaultCenter().removeObserver(key.get());
}

class KestoSaunterCategoryModelTest : public LoopbackServiceTest { };

TEST_F(KestoSaunterCategoryModelTest, TheHotBannerKeysByCity)
{
    struct Case {
        const char* name;
        std::shared_ptr<QKCityVo> city;
        const char* cityid;
    };
    auto shanghai = std::make_shared<QKCityVo>();
    shanghai->cityId = std::string("21");
    auto empty = std::make_shared<QKCityVo>();
    empty->cityId = std::string("");
    // The first two cases differ in where the id is missing: no city at all, or a city whose id is
    // empty. Both must send "0".
    for (const Case& c :
        {Case {"no city", nullptr, "0"}, Case {"empty id", empty, "0"}, Case {"a city", shanghai, "21"}}) {
        SCOPED_TRACE(c.name);
        // An empty Value takes out the city left by the case before.
        KestoDataModelSingleton::sharedInstance().setCity(c.city ? Value(c.city) : Value());
        auto params = KestoSaunterCategoryModel::bannerParameters();
        EXPECT_EQ(params->objectForKey("cityid").stringValue(), c.cityid);
        EXPECT_EQ(params->objectForKey("pagetype").stringValue(), "2");
        EXPECT_EQ(params->objectForKey("platform").stringValue(), "iphone");
        // No identity is stored, so the role is sent as an empty text and not left out.
        EXPECT_EQ(params->objectForKey("userRole").stringValue(), "");
    }
}

TEST_F(KestoSaunterCategoryModelTest, ASecondLoadIsDroppedAndAFailureKeepsTheBanners)
{
    bool fail = false;
    // Reads fail at each request, so the test can turn the same address from answering to failing
    // later on.
    server.handle(kHotBanners, [&](const LoopbackRequest&) {
        if (fail) return LoopbackReply::json("[]", 503);
        return LoopbackReply::json(R"([{"id":7,"title":"专题","banner_type":10,"url_name":"nvzhuang"}])");
    });
    auto model = std::make_shared<KestoSaunterCategoryModel>();
    int answers = 0;
    model->loadBannerItems(
        Dictionary(), [&](const Value&) { ++answers; }, nullptr);
    // The first request is still unanswered, so this call returns before it reaches the service
    // and its block never runs.
    model->loadBannerItems(
        Dictionary(), [&](const Value&) { ++answers; }, nullptr);
    // The flag is cleared and the completion called within one callback, so answers is already
    // counted when the wait ends.
    ASSERT_TRUE(waitUntil([&] { return !model->bannersLoading(); }));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(server.requestCount(kHotBanners), 1u);
    const auto* stored = KestoDataModelSingleton::sharedInstance().saunterBanners().array();
    ASSERT_TRUE(stored && stored->count() == 1);
    fail = true;
    bool failed = false;
    // Either callback may be left empty; the model checks each before calling it. That this load
    // fails at all also shows that the first one released the loading flag.
    model->loadBannerItems(
        Dictionary(), nullptr, [&](std::shared_ptr<QKErrorDescription>) { failed = true; });
    ASSERT_TRUE(waitUntil([&] { return failed; }));
    // Read again from the data model, so the check sees what is stored after the failure: still
    // the one banner of the first reply.
    stored = KestoDataModelSingleton::sharedInstance().saunterBanners().array();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 1u);
}

} // namespace
