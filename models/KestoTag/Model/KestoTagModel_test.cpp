/*
 * Checks the three models against a loopback tag service and the shared category store. The
 * fixture loads a tab model and waits for its one answer, then compares the special row, the lists
 * and the store. One set of expectations serves both the network reply and the saved text, since
 * both must end in the same state. The right and left model tests need no server, as those models
 * compute their rows from the records they are given. Steps within a test build on what earlier
 * ones left in the store.
 */
#include "models/KestoTag/Model/KestoTagModel.h"

#include <gtest/gtest.h>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCatVoSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "tests/support/Await.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/LoopbackServiceTest.h"

namespace {

// One sub-category (shangyi under kesfushi), two plain top categories and both shipping entries,
// with fengding ahead of baoyou so that the list order shows in the special row.
const char* fiveRecords = R"([
 {"tag_id": 20, "category_name": "20元封顶", "url_name": "fengding", "parent_url_name": ""},
 {"tag_id": 2, "category_name": "女装", "url_name": "kesfushi", "parent_url_name": ""},
 {"tag_id": 21, "category_name": "上衣", "url_name": "shangyi", "parent_url_name": "kesfushi"},
 {"tag_id": 1, "category_name": "9.9包邮", "url_name": "baoyou", "parent_url_name": ""},
 {"tag_id": 5, "category_name": "居家", "url_name": "kesjujia", "parent_url_name": ""}])";

// A record without a url name is listed by its category name, or as "?" without either, so each
// record keeps its position in the comparison.
std::vector<std::string> urls(const std::vector<std::shared_ptr<KestoCategoryVo>>& list)
{
    std::vector<std::string> result;
    for (const auto& c : list)
        result.push_back(c->urlName.value_or(c->categoryName.value_or("?")));
    return result;
}

// Leaving the parent out gives a record with no parent name at all, which is not the same value as
// an empty one.
std::shared_ptr<KestoCategoryVo> cat(int id, const char* name, std::optional<std::string> url,
    std::optional<std::string> parent = std::nullopt)
{
    auto vo = std::make_shared<KestoCategoryVo>();
    vo->categoryId = id;
    vo->categoryName = name;
    vo->urlName = std::move(url);
    vo->parentUrlName = std::move(parent);
    return vo;
}

class KestoTagModelTest : public LoopbackServiceTest {
protected:
    // Loads the model once and answers whether it completed (else it failed).
    bool load()
    {
        Awaited<std::shared_ptr<platform::Object>, std::shared_ptr<QKErrorDescription>> answer;
        model->loadItems({}, answer.completion(), answer.failure());
        EXPECT_TRUE(answer.wait());
        // Both callbacks feed the same Awaited, so a count of one rules out a completion followed
        // by a failure as well as a repeated call.
        EXPECT_EQ(answer.calls(), 1);
        return answer.completed();
    }
    std::vector<std::string> specialRow() const
    {
        std::vector<std::string> names;
        // No row gives an empty list, so a comparison fails plainly instead of reading past the
        // end.
        if (model->items().empty()) return names;
        for (const auto& c : std::dynamic_pointer_cast<KestoTagHorizontalItem>(model->items()[0])->items)
            names.push_back(*c->categoryName);
        return names;
    }
    std::vector<std::string> leftList()
    {
        KestoTagLeftModel left;
        // Passes the list on by hand, as the left model does not fetch it. The flag can be checked
        // straight after the call because that load finishes before it returns.
        left.leftCat = model->bigCat();
        bool done = false;
        left.loadItems(
            {}, [&](auto) { done = true; }, nullptr);
        EXPECT_TRUE(done);
        std::vector<std::string> result;
        for (const auto& item : left.items())
            result.push_back(*std::dynamic_pointer_cast<KestoTagLeftItem>(item)->categoryVo->urlName);
        return result;
    }
    void checkTheFiveRecords()
    {
        EXPECT_EQ(specialRow(), (std::vector<std::string> {"充值", "彩票", "20元封顶", "9.9包邮"}));
        // The sub-category shangyi stays in the tab model's list and is dropped only by the left
        // list below.
        EXPECT_EQ(urls(model->bigCat()), (std::vector<std::string> {"kesfushi", "shangyi", "kesjujia"}));
        EXPECT_EQ(leftList(), (std::vector<std::string> {"kesfushi", "kesjujia"}));
        auto& store = KestoCatVoSingleton::sharedInstance();
        // The store keeps the shipping entries that the tab model takes out: the reply's order
        // with 全部 in front.
        EXPECT_EQ(urls(store.netCategory),
            (std::vector<std::string> {"全部", "fengding", "kesfushi", "shangyi", "baoyou", "kesjujia"}));
        // The same list less shangyi, whose parent is kesfushi.
        EXPECT_EQ(urls(store.bigCat),
            (std::vector<std::string> {"全部", "fengding", "kesfushi", "baoyou", "kesjujia"}));
        // Only kesfushi has a record naming it as parent, so it alone may have a next level.
        for (const auto& top : store.bigCat)
            EXPECT_EQ(top->isHaveNextLevel, top->urlName == "kesfushi");
    }

    // Held by a shared_ptr because loadItems calls shared_from_this. Each test gets a new fixture
    // and so a new model.
    std::shared_ptr<KestoTagModel> model = std::make_shared<KestoTagModel>();
};

TEST_F(KestoTagModelTest, FiveRecordsGiveTheSpecialRowTheListsAndTheStore)
{
    // Set before loading, as the model reads the user type when it builds the request.
    KestoDataModelSingleton::sharedInstance().setUserType(1);
    server.reply("/UrlBase/v6/tags", LoopbackReply::json(fiveRecords));
    ASSERT_TRUE(load());
    checkTheFiveRecords();
    const auto request = server.lastRequest();
    EXPECT_EQ(request->queryValue("user_type"), "1");
    // With no identity saved the parameter is left out, not sent empty.
    EXPECT_EQ(request->queryValue("user_role"), std::nullopt);
    // The reply text is saved for the next failure.
    EXPECT_NE(KestoCatVoSingleton::sharedInstance().loadCategoryFromFile().value_or("").find("kesjujia"),
        std::string::npos);
    // Index 2 is the first place after the two fixed entries. It holds the fengding record, so the
    // id 20 must survive the copy under the row's name.
    auto& shipping = std::dynamic_pointer_cast<KestoTagHorizontalItem>(model->items()[0])->items[2];
    EXPECT_EQ(shipping->categoryId, 20);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoTagHorizontalItem>(model->items()[0])->alignToTop);
}

TEST_F(KestoTagModelTest, AFailureServesTheSavedTextWithoutRewritingIt)
{
    // Puts the text in place directly, so the rows can come from nowhere but the saved copy.
    KestoCatVoSingleton::sharedInstance().setCategoryByString(fiveRecords);
    const auto path = KestoCatVoSingleton::categoryFilePath();
    const auto before = KestoCatVoSingleton::sharedInstance().loadCategoryFromFile();
    server.reply("/UrlBase/v6/tags", LoopbackReply::text("down", 503));
    // The load still counts as failed although the fallback fills the rows: the error is handed on
    // after them.
    EXPECT_FALSE(load());
    checkTheFiveRecords();
    EXPECT_EQ(KestoCatVoSingleton::sharedInstance().loadCategoryFromFile(), before);
}

TEST_F(KestoTagModelTest, WithoutASavedTextTheShippedListServes)
{
    server.reply("/UrlBase/v6/tags", LoopbackReply::text("gone", 500));
    EXPECT_FALSE(load());
    // Here 9.9包邮 comes first, the reverse of the five records, because the row follows the order
    // of the shipped list.
    EXPECT_EQ(specialRow(), (std::vector<std::string> {"充值", "彩票", "9.9包邮", "20元封顶"}));
    const auto left = leftList();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.front(), "muying"); // the shipped baby tag, renamed
    // A saved text that is not JSON: the shipped list serves too.
    KestoCatVoSingleton::sharedInstance().setCategoryByString("{broken");
    // A new model starts without rows, so the four entries must come from this second load.
    model = std::make_shared<KestoTagModel>();
    EXPECT_FALSE(load());
    EXPECT_EQ(specialRow().size(), 4u);
}

TEST_F(KestoTagModelTest, ShortRepliesUpdateTheStoreButNotTheTab)
{
    server.reply("/UrlBase/v6/tags", LoopbackReply::json(fiveRecords));
    ASSERT_TRUE(load());
    // The copy shares its records with the model, so the later comparison is by pointer and would
    // notice a list rebuilt with equal contents.
    const auto kept = model->bigCat();
    KestoConfigManage().saveUserIdentity("4");
    // Two records are one short of what the tab needs, but enough to update the store.
    server.reply("/UrlBase/v6/tags",
        LoopbackReply::json(R"([{"tag_id": 7, "category_name": "鞋包", "url_name": "kesxiebao"},
            {"tag_id": 8, "category_name": "女鞋", "url_name": "nvxie", "parent_url_name": "kesxiebao"}])"));
    ASSERT_TRUE(load());
    EXPECT_EQ(server.lastRequest()->queryValue("user_role"), "4");
    // The rows of the first load went when the second began, and the short reply built none.
    EXPECT_TRUE(model->items().empty());
    EXPECT_EQ(model->bigCat(), kept);
    // The store follows the short reply at once; nvxie is missing because its parent is kesxiebao.
    EXPECT_EQ(
        urls(KestoCatVoSingleton::sharedInstance().bigCat), (std::vector<std::string> {"全部", "kesxiebao"}));
    // An empty list changes nothing at all.
    server.reply("/UrlBase/v6/tags", LoopbackReply::json("[]"));
    ASSERT_TRUE(load());
    EXPECT_EQ(
        urls(KestoCatVoSingleton::sharedInstance().bigCat), (std::vector<std::string> {"全部", "kesxiebao"}));
}

TEST(KestoTagRightModel, RowsOfThreeAndTheAllOfRecord)
{
    const auto top = cat(9, "女装", "kesfushi");
    KestoCategoryRecords list {top};
    // Six sub-categories, sub1 to sub6, all under the picked category's url name.
    for (int i = 1; i <= 6; ++i)
        list.push_back(cat(90 + i, "子类", "sub" + std::to_string(i), "kesfushi"));
    // Each call uses a new model and returns a copy of its rows, which outlives that model. The
    // null callbacks show that the right model runs without a completion.
    const auto rowsFor = [&](const std::shared_ptr<KestoCategoryVo>& picked) {
        KestoTagRightModel right;
        platform::Dictionary params;
        params.setObject("catVo", platform::Value(std::static_pointer_cast<platform::Object>(picked)));
        auto array = platform::makeArray();
        for (const auto& c : list)
            array->addObject(platform::Value(std::static_pointer_cast<platform::Object>(c)));
        params.setObject("catArray", platform::Value(array));
        right.loadItems(params, nullptr, nullptr);
        return right.items();
    };
    // Seven records (the all-of record and six) make three rows, the last with one.
    const auto rows = rowsFor(top);
    ASSERT_EQ(rows.size(), 3u);
    auto last = std::dynamic_pointer_cast<KestoTagRightItem>(rows[2]);
    // The order is the all-of record, sub1, sub2, then sub3 to sub5, which leaves sub6 to open the
    // third row.
    EXPECT_EQ(last->leftCatVo->urlName, "sub6");
    EXPECT_FALSE(last->middleCatVo || last->rightCatVo);
    // With sub-categories present the model adds nothing itself, so this first record comes from
    // the store.
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTagRightItem>(rows[0])->leftCatVo->categoryName, "全部女装");
    // A category without sub-categories: one row holding its all-of record.
    const auto lonely = cat(4, "数码", "kesdianqi");
    lonely->remoteUrl = "http://pictures/shuma.png";
    const auto single = rowsFor(lonely);
    ASSERT_EQ(single.size(), 1u);
    auto all = std::dynamic_pointer_cast<KestoTagRightItem>(single[0])->leftCatVo;
    EXPECT_EQ(all->categoryName, "全部数码");
    EXPECT_EQ(all->another, "数码");
    // The parent id is the category's own id 4, written as text.
    EXPECT_EQ(all->parentId, "4");
    EXPECT_EQ(all->remoteUrl, "http://pictures/shuma.png");
    EXPECT_FALSE(all->parentUrlName);
    // A category the reply gave no name: its all-of record reads 全部 alone.
    auto nameless = cat(6, "", "kesnone");
    // The helper needs a name, so it is taken away afterwards.
    nameless->categoryName = std::nullopt;
    const auto unnamed = rowsFor(nameless);
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTagRightItem>(unnamed[0])->leftCatVo->categoryName, "全部");
    // A one-character parent and no sub-categories: no rows.
    EXPECT_TRUE(rowsFor(cat(5, "x", "odd", "a")).empty());
}

TEST(KestoTagLeftModel, OneCharacterParentsShowAsTopCategories)
{
    KestoTagLeftModel left;
    // The parents are none, a real one, one character and empty. Only shangyi drops out, which
    // moves guai to index 1.
    left.leftCat = {cat(1, "女装", "kesfushi"), cat(2, "上衣", "shangyi", "kesfushi"),
        cat(3, "怪", "guai", "a"), cat(4, "空", "kong", "")};
    left.loadItems({}, nullptr, nullptr);
    ASSERT_EQ(left.items().size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTagLeftItem>(left.items()[1])->categoryVo->urlName, "guai");
}

} // namespace
