/*
 * Drives the model against a loopback server and compares the queries that arrive there with the
 * expected ones. A test sets fields or calls an action, send() loads one page and waits for the
 * reply, and the recorded request or the model's state is then checked. No screen is attached, so
 * handlers change the state but start no load of their own. On the wire the category keys are
 * named url_name and parent_tag, not tag_url and parent_url_name as in the model's parameters.
 */
#include "models/KestoTag/Model/KestoTagListModel.h"

#include <gtest/gtest.h>

#include <limits>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// categoryId keeps its default, which SortBarOrders relies on for the "all" order.
std::shared_ptr<KestoCategoryVo> cat(
    const char* name, std::optional<std::string> url, std::optional<std::string> parent = {})
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryName = name;
    vo->urlName = std::move(url);
    vo->parentUrlName = std::move(parent);
    return vo;
}

// Gives each test a fresh model with an ordinary category, and canned one-deal replies for the
// normal and the today path.
class KestoTagListModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the server used below belongs to it.
        LoopbackServiceTest::SetUp();
        server.reply("/UrlBase/v4/deals",
            LoopbackReply::json(R"({"meta": {"has_next": 0}, "objects": [{"id": 1, "title": "一"}]})"));
        server.reply("/UrlBase/v3/deals/today",
            LoopbackReply::json(R"({"meta": {"has_next": 0}, "objects": [{"id": 2, "title": "二"}]})"));
        model->categoryVo = cat("女装", "kesfushi");
    }
    // One page on the wire: its query.
    std::shared_ptr<const LoopbackRequest> send()
    {
        Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> answer;
        // Earlier requests are dropped so that lastRequest can only be the one sent by this load.
        server.clearRequests();
        model->loadItems({}, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        // Completion and failure share one Awaited, so the end of the wait alone does not tell
        // which of them was called.
        EXPECT_TRUE(answer.completed());
        return server.lastRequest();
    }

    // Has to be a shared_ptr, because loadItems calls shared_from_this.
    std::shared_ptr<KestoTagListModel> model = std::make_shared<KestoTagListModel>();
};

TEST(KestoPriceInFen, CutsAndHoldsTheRange)
{
    // 21474836.47 yuan is exactly the largest 32-bit value in fen; 21474836.48 is one fen more and
    // is held there. 9.999 and -1.17 cover the cut and the sign.
    const struct {
        double yuan;
        std::int32_t fen;
    } cases[] = {{50, 5000}, {20, 2000}, {9.999, 999}, {0, 0}, {30, 3000}, {21474836.47, 2147483647},
        // The typed digits, not a single-precision product that lies a fen below them.
        {2.1, 210}, {0.53, 53}, {1.05, 105}, {-1.17, -117}, {21474836.48, 2147483647},
        {1e12, std::numeric_limits<std::int32_t>::max()}, {-1e12, std::numeric_limits<std::int32_t>::min()}};
    for (const auto& c : cases)
        EXPECT_EQ(KestoPriceInFen(c.yuan), c.fen) << c.yuan;
}

TEST_F(KestoTagListModelTest, RequestsOnTheWire)
{
    // Set before the cases run: the first one expects both values in its query.
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    KestoConfigManage().saveUserIdentity("4");
    struct Case {
        const char* name;
        std::function<void(KestoTagListModel&)> set;
        // An expected nullopt means the key must be absent. Keys that a case does not list are not
        // checked.
        std::vector<std::pair<std::string, std::optional<std::string>>> expect;
    };
    const std::vector<Case> cases {
        {"category", [](auto&) {},
            {{"url_name", "kesfushi"}, {"user_type", "1"}, {"user_role", "4"}, {"order", std::nullopt}}},
        {"reversed range",
            [](auto& m) {
                // Low is above high on purpose; the model has to swap them.
                m.lowPrice = 50;
                m.highPrice = 20;
            },
            {{"min_price", "2000"}, {"max_price", "5000"}}},
        {"low bound", [](auto& m) { m.lowPrice = 9.999; },
            {{"min_price", "999"}, {"max_price", std::nullopt}}},
        {"high bound", [](auto& m) { m.highPrice = 30; }, {{"min_price", "0"}, {"max_price", "3000"}}},
        {"huge price", [](auto& m) { m.highPrice = 1e15; }, {{"max_price", "2147483647"}}},
        {"placeholder", [](auto& m) { m.categoryVo = cat("全部", std::nullopt); }, {{"url_name", "all"}}},
        {"coupon",
            [](auto& m) {
                // Box 2 alone would send "0", so the expected "4" shows that coupon mode wins. The
                // category has no url name, which would give "all" outside coupon mode.
                m.categoryVo = cat("全部", std::nullopt);
                m.coupon = true;
                m.boxSelected = 2;
            },
            {{"url_name", std::nullopt}, {"shop_type", "4"}}},
        {"shop kinds", [](auto& m) { m.boxSelected = 2; }, {{"shop_type", "0"}}},
        {"mall only", [](auto& m) { m.boxSelected = 4; }, {{"shop_type", "4"}}},
        {"sub-category", [](auto& m) { m.categoryVo = cat("上衣", "shangyi", "kesfushi"); },
            {{"url_name", "shangyi"}, {"parent_tag", "kesfushi"}}},
        {"query string",
            [](auto& m) {
                // A category with a parent is set as well, to show that the query string displaces
                // both of its keys while brand=1 arrives as a parameter of its own.
                m.queryString = "brand=1";
                m.categoryVo = cat("上衣", "shangyi", "kesfushi");
            },
            {{"brand", "1"}, {"url_name", std::nullopt}, {"parent_tag", std::nullopt}}},
        {"order", [](auto& m) { m.orderBy = "saled"; }, {{"order", "saled"}}},
    };
    for (const auto& c : cases) {
        // A new model for each case keeps the fields of one from leaking into the next. The
        // category is set before c.set so that a case can replace it.
        model = std::make_shared<KestoTagListModel>();
        model->categoryVo = cat("女装", "kesfushi");
        c.set(*model);
        const auto request = send();
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->path, "/UrlBase/v4/deals") << c.name;
        for (const auto& [key, value] : c.expect)
            EXPECT_EQ(request->queryValue(key), value) << c.name << " " << key;
    }
    // Today mode: its own path, no user keys, rows from page 7 and no list id.
    model = std::make_shared<KestoTagListModel>();
    // This model has no category, so its list id is unset until the today branch of wrapperItems
    // makes it empty. That happens on the reply, which send() waits for.
    model->today = true;
    const auto today = send();
    EXPECT_EQ(today->path, "/UrlBase/v3/deals/today");
    EXPECT_EQ(today->queryValue("user_type"), std::nullopt);
    EXPECT_EQ(today->queryValue("user_role"), std::nullopt);
    EXPECT_EQ(model->dealDetailFrom(), 7);
    EXPECT_EQ(model->cId(), "");
}

TEST_F(KestoTagListModelTest, TheBabysAgeTunesTheRequest)
{
    // 10 March 2026, 20:00 in Shanghai.
    VirtualClockScope clock(1773144000);
    // Either the name or the parent's url name would do; here the name makes it a baby category.
    model->categoryVo = cat("母婴", "muying");
    // Seen from 10 March 2026: the day itself and the 28th give 1, earlier days 2, later months 0.
    // The last four texts are no usable dates and must send no baby keys; "2015-13-45" has the
    // right shape but no such month.
    const struct {
        std::string birthday;
        std::optional<std::string> status;
    } cases[] = {{"2026-03-10", "1"}, {"2026-03-09", "2"}, {"2025-12-31", "2"}, {"2026-03-28", "1"},
        {"2026-04-01", "0"}, {"2027-03-10", "0"}, {"2015-03", std::nullopt}, {"abcd-ef-gh", std::nullopt},
        {"2015-13-45", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases) {
        // Saved before send(), because the birthday is read while the request is built.
        KestoConfigManage().saveBabyBirthday(c.birthday);
        const auto request = send();
        EXPECT_EQ(request->queryValue("baby_status"), c.status) << c.birthday;
        if (c.status) {
            // Going through stoi drops the leading zero, so "03" is expected as "3", the way the
            // model sends it.
            EXPECT_EQ(request->queryValue("year"), std::to_string(std::stoi(c.birthday.substr(0, 4))));
            EXPECT_EQ(request->queryValue("month"), std::to_string(std::stoi(c.birthday.substr(5, 2))));
        } else {
            EXPECT_EQ(request->queryValue("year"), std::nullopt) << c.birthday;
        }
    }
    // The day turns at midnight in Shanghai: four hours on, the 10th is yesterday.
    clock.advance(4 * 3600);
    // 20:00 plus four hours is 00:00 on the 11th, so the 10th has passed, while the 31st is still
    // ahead in the same month.
    EXPECT_EQ(KestoTagListModel::babayStatue("2026-03-10"), 2);
    EXPECT_EQ(KestoTagListModel::babayStatue("2026-03-31"), 1);
    KestoConfigManage().saveBabyBirthday("2015-03-09");
    send();
    // The field is filled when the reply is handled, so it can be checked only after send()
    // returns.
    EXPECT_EQ(model->babyBirthday, "2015-03-09");
}

TEST_F(KestoTagListModelTest, SortBarOrders)
{
    // A non-zero id makes actionDefault drop the order; the category created near the end has id 0
    // and gets "all" instead.
    model->categoryVo->categoryId = 2;
    std::vector<std::optional<std::string>> sent;
    const auto press = [&](void (KestoTagListModel::*action)()) {
        server.clearRequests();
        ((*model).*action)();
    };
    // Without a screen the actions only change the order; the request shows it.
    for (int i = 0; i < 3; ++i) {
        // Three presses show that the direction flips each time and starts with ascending.
        press(&KestoTagListModel::actionPrice);
        sent.push_back(send()->queryValue("order"));
    }
    EXPECT_EQ(sent, (std::vector<std::optional<std::string>> {"price", "priced", "price"}));
    press(&KestoTagListModel::actionSoldCount);
    EXPECT_EQ(send()->queryValue("order"), "publishTime");
    press(&KestoTagListModel::actionDefault);
    EXPECT_EQ(send()->queryValue("order"), std::nullopt);
    model->categoryVo = cat("全部", std::nullopt);
    press(&KestoTagListModel::actionDefault);
    EXPECT_EQ(send()->queryValue("order"), "all");
}

TEST_F(KestoTagListModelTest, FilterItemsAndCommits)
{
    auto items = model->topFilterDataMaker();
    ASSERT_EQ(items.size(), 3u);
    // The category has no another text, so its name is the title.
    EXPECT_EQ(items[1]->title, "女装");
    EXPECT_EQ(items[2]->title, "筛选");
    EXPECT_EQ(items[2]->buttonType, 5);
    model->categoryVo = cat("9.9包邮", "baoyou");
    EXPECT_EQ(model->topFilterDataMaker()[1]->title, "9.9包邮");
    // The category still has the url name "baoyou", so the title expected next shows that coupon
    // mode overrides it.
    model->coupon = true;
    items = model->topFilterDataMaker();
    EXPECT_EQ(items[1]->title, "优惠券使用专区");
    EXPECT_EQ(items[2]->buttonType, 0);

    // Starting from page 3 makes the reset visible; with no screen to load, the page number is the
    // trace of a reload.
    model->setPageNumber(3);
    model->didTouchCommit(4, 10, 20);
    EXPECT_EQ(model->pageNumber(), 1);
    model->setPageNumber(3);
    model->didTouchCommit(4, 10, 20); // the same values: nothing reloads
    EXPECT_EQ(model->pageNumber(), 3);
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().isSlip());
}

} // namespace
