// The topic model against a real HTTP server: the id request of each kind of topic on
// the wire, client paging by the id count (also when one page is answered twice), the
// sections cut from child topics, and the requests past the end of the list.
#include "models/KestoTopic/Model/KestoTopicModel.h"

#include <gtest/gtest.h>

#include <map>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoTopic/Model/KestoTopicDealListGridItem.h"
#include "platform/foundation/Value.h"
#include "tests/support/Await.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackServiceTest.h"

using namespace platform;

namespace {

// The two id endpoints. A model after setIsCPC(true) asks the second one and a plain model the
// first, so a test has to look up its request under the matching path.
constexpr const char* kIds = "/UrlBase/v4/deals/ids";
constexpr const char* kGuangIds = "/UrlBase/v3/guang/ids";

// Joins an inclusive range with commas, the form the ids take in the query: 1 to 3 gives "1,2,3".
// A range that ends below its start gives empty text, as the loop never runs.
std::string idsText(int from, int to)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += (text.empty() ? "" : ",") + std::to_string(i);
    return text;
}

// The same inclusive range as separate strings, which is what setIdsArray takes. The tests build
// both forms from one range so that the model's list and the request's parameters agree.
std::vector<std::string> idList(int from, int to)
{
    std::vector<std::string> ids;
    for (int i = from; i <= to; ++i)
        ids.push_back(std::to_string(i));
    return ids;
}

// Serves both id endpoints from one handler and gives each test a fresh model. The handler reads
// unanswered when a request comes in, so a test may fill it after SetUp, but must do so before the
// load it should affect.
class KestoTopicModelTest : public LoopbackServiceTest {
protected:
    void SetUp() override
    {
        LoopbackServiceTest::SetUp();
        // Both id requests answer the deals their "ids" name, but never the unanswered ones.
        for (const char* path : {kIds, kGuangIds})
            server.handle(path, [this](const LoopbackRequest& request) {
                std::string objects;
                std::stringstream list(request.queryValue("ids").value_or(""));
                for (std::string id; std::getline(list, id, ',');) {
                    if (unanswered.count(id)) continue;
                    objects += (objects.empty() ? "" : ",") + dealpages::deal(std::stoi(id), "好物" + id);
                }
                // has_next is 1 in every reply, the last page's too. A test that sees hasNext()
                // turn false therefore proves that the model goes by its own id count and not by
                // the server's flag.
                return LoopbackReply::json(R"({"meta":{"has_next":1},"objects":[)" + objects + "]}");
            });
        model = std::make_shared<KestoTopicModel>();
    }
    // One page; true when the completion ran.
    bool load(const Dictionary& params)
    {
        bool done = false, failed = false;
        model->loadItems(
            params, [&](std::shared_ptr<Object>) { done = true; },
            [&](std::shared_ptr<QKErrorDescription>) { failed = true; });
        // Either callback ends the wait. A failed load is handed back as false, so that callers
        // can expect it; only a load that never finishes is reported here.
        EXPECT_TRUE(waitUntil([&] { return done || failed; }));
        return done;
    }
    // Searches both shapes of items(): rows lying directly in the list, as for a plain id list,
    // and rows inside a KestoTableRows section, as for child topics. Checking the outer list alone
    // would miss the row in a sectioned topic.
    bool hasLoadMoreRow() const
    {
        for (const auto& row : model->items()) {
            if (std::dynamic_pointer_cast<KestoLoadMoreItem>(row)) return true;
            if (auto section = std::dynamic_pointer_cast<KestoTableRows>(row))
                for (const auto& inner : section->rows)
                    if (std::dynamic_pointer_cast<KestoLoadMoreItem>(inner)) return true;
        }
        return false;
    }
    LoopbackRequest last(const char* path) const
    {
        // Each match overwrites the one before, so the latest request to the path is returned, or
        // a default-constructed one when there was none.
        LoopbackRequest found;
        for (const auto& request : server.requests())
            if (request.path == path) found = request;
        return found;
    }

    std::set<std::string> unanswered;
    std::shared_ptr<KestoTopicModel> model;
};

TEST_F(KestoTopicModelTest, AnIdListIsPagedByItsIdCount)
{
    struct Case {
        int ids;
        std::vector<int> pageSizes; // ids sent per request
        std::vector<bool> moreAfter; // the load-more row after each reply
    };
    // 20 ids are exactly one page and must not promise a second, 45 need two full pages and a rest
    // of 5, and 7 do not fill one page.
    for (const Case& c :
        {Case {20, {20}, {false}}, Case {45, {20, 20, 5}, {true, true, false}}, Case {7, {7}, {false}}}) {
        SCOPED_TRACE(c.ids);
        // A new model for each case, so that no page or loaded id of the previous one carries
        // over.
        model = std::make_shared<KestoTopicModel>();
        model->setIdsArray(idList(1, c.ids));
        // The parameters hold the whole id list for each page; cutting out the current page's
        // slice is the model's work.
        const Dictionary params({{"ids", Value(idsText(1, c.ids))}, {"source", Value("banner")}});
        for (size_t page = 0; page < c.pageSizes.size(); ++page) {
            model->setPageNumber(int(page) + 1);
            ASSERT_TRUE(load(params));
            const auto request = last(kIds);
            const auto sent = request.queryValue("ids").value_or("");
            // The index starts at 0 here: for 45 ids, index 1 must send 21 to 40 and index 2 must
            // send 41 to 45.
            EXPECT_EQ(sent, idsText(int(page) * 20 + 1, int(page) * 20 + c.pageSizes[page]));
            // The banner's own parameters go along; the paging keys do not.
            EXPECT_EQ(request.queryValue("source"), "banner");
            EXPECT_FALSE(request.queryValue("page"));
            EXPECT_FALSE(request.queryValue("per_page"));
            EXPECT_FALSE(request.queryValue("image_type"));
            EXPECT_EQ(model->hasNext(), c.moreAfter[page]);
            EXPECT_EQ(hasLoadMoreRow(), c.moreAfter[page]);
        }
    }
}

TEST_F(KestoTopicModelTest, APageAnsweredTwiceCountsItsIdsOnce)
{
    model->setIdsArray(idList(1, 45));
    const Dictionary params({{"ids", Value(idsText(1, 45))}});
    ASSERT_TRUE(load(params));
    model->setPageNumber(2);
    ASSERT_TRUE(load(params));
    ASSERT_TRUE(load(params)); // the load-more row came into view twice for page 2
    // Counting replies instead of ids would reach 60 after these three loads, more than the 45 in
    // the list, and paging would stop with 41 to 45 missing.
    EXPECT_TRUE(model->hasNext()) << "the last 5 ids were never asked for";
    EXPECT_EQ(model->loadedIdsCount(), 40u);
    EXPECT_EQ(model->deals().size(), 40u) << "a deal is appended once";
    model->setPageNumber(3);
    ASSERT_TRUE(load(params));
    EXPECT_FALSE(model->hasNext());
    EXPECT_EQ(model->deals().size(), 45u);
}

TEST_F(KestoTopicModelTest, UnansweredIdsLeaveFewerDealsAndPagingFollowsTheIds)
{
    // 3 and 4 fall in page 1 and 25 in page 2, so the pages bring 18 and 9 deals, 27 in all.
    unanswered = {"3", "4", "25"};
    model->setIdsArray(idList(1, 30));
    const Dictionary params({{"ids", Value(idsText(1, 30))}});
    ASSERT_TRUE(load(params));
    EXPECT_EQ(model->deals().size(), 18u);
    // 18 deals are less than a page, yet only 20 of the 30 ids have been asked for, so another
    // page is due.
    EXPECT_TRUE(model->hasNext());
    model->setPageNumber(2);
    ASSERT_TRUE(load(params));
    EXPECT_EQ(model->deals().size(), 27u);
    EXPECT_FALSE(model->hasNext());
    // A page past the end fails without an error record and asks nothing.
    const size_t before = server.requestCount(kIds);
    // 30 ids fill pages 1 and 2; page 4 would begin at the 61st id.
    model->setPageNumber(4);
    EXPECT_FALSE(load(params));
    EXPECT_EQ(server.requestCount(kIds), before);
}

TEST_F(KestoTopicModelTest, TheStrollingIdRequestSendsThePagingKeysAndUsesTheTopicRow)
{
    model->setIsCPC(true);
    model->setIdsArray(idList(1, 3));
    ASSERT_TRUE(load(Dictionary({{"ids", Value(idsText(1, 3))}})));
    const auto request = last(kGuangIds);
    EXPECT_EQ(request.queryValue("ids"), "1,2,3");
    EXPECT_EQ(request.queryValue("page"), "1");
    EXPECT_EQ(request.queryValue("per_page"), "20");
    EXPECT_EQ(request.queryValue("image_type"), "all");
    // Fatal on purpose, because front() on an empty list is undefined.
    ASSERT_FALSE(model->items().empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoTopicDealListGridItem>(model->items().front()));
}

TEST_F(KestoTopicModelTest, ChildTopicsBecomeSectionsThatStartOnANewRow)
{
    // 8, 15 and 6 ids; a child topic without a value adds no section and no title.
    std::vector<std::shared_ptr<KestoActivityVo>> topics;
    for (const auto& [title, from, to] :
        {std::tuple {"坚果", 1, 8}, {"无值", 0, -1}, {"饼干", 9, 23}, {"饮品", 24, 29}}) {
        auto topic = std::make_shared<KestoActivityVo>();
        topic->title = std::string(title);
        // The range 0 to -1 stands for the child without a value: the field stays unset instead of
        // holding empty text.
        if (from > 0) topic->value = idsText(from, to);
        topics.push_back(topic);
    }
    unanswered = {"10"}; // the second section's odd count ends in a one-deal row
    // The ids come from the children in order, 1 to 8, 9 to 23 and 24 to 29, so a page of 20 ends
    // in the middle of the second section.
    model->setIdsArrayWithKestoActivityVos(topics);
    EXPECT_EQ(model->sectionTitles(), (std::vector<std::string> {"坚果", "饼干", "饮品"}));
    const Dictionary params({{"ids", Value(idsText(1, 29))}});
    ASSERT_TRUE(load(params));
    EXPECT_EQ(last(kIds).queryValue("ids"), idsText(1, 20));
    // Counts the deals in each grid row of a section; rows of another type, such as the load-more
    // row, fail the cast and are left out.
    auto rowsOf = [&](size_t section) {
        auto rows = std::dynamic_pointer_cast<KestoTableRows>(model->items().at(section));
        std::vector<size_t> sizes;
        for (const auto& row : rows->rows)
            if (auto grid = std::dynamic_pointer_cast<KestoDealListGridItem>(row))
                sizes.push_back(grid->items.size());
        return sizes;
    };
    // Page 1 stops at id 20 and the third section begins at 24, so that section is not there yet.
    ASSERT_EQ(model->items().size(), 2u);
    EXPECT_EQ(rowsOf(0), (std::vector<size_t> {2, 2, 2, 2}));
    EXPECT_EQ(rowsOf(1), (std::vector<size_t> {2, 2, 2, 2, 2, 1})); // 11 of its 12 ids on page 1
    EXPECT_TRUE(hasLoadMoreRow());
    model->setPageNumber(2);
    ASSERT_TRUE(load(params));
    EXPECT_EQ(last(kIds).queryValue("ids"), idsText(21, 29));
    ASSERT_EQ(model->items().size(), 3u);
    // Ids 21 to 23 join this section. The one-deal row left by page 1 is filled up first, so 11 +
    // 3 deals make seven full rows with no gap in the middle.
    EXPECT_EQ(rowsOf(1), (std::vector<size_t> {2, 2, 2, 2, 2, 2, 2})); // 14 deals of 15
    EXPECT_EQ(rowsOf(2), (std::vector<size_t> {2, 2, 2}));
    EXPECT_FALSE(hasLoadMoreRow());
}

TEST_F(KestoTopicModelTest, ASectionWhoseIdsAllGoUnansweredKeepsOnlyItsTitle)
{
    auto first = std::make_shared<KestoActivityVo>();
    first->title = std::string("全无");
    first->value = std::string("1,2");
    auto second = std::make_shared<KestoActivityVo>();
    second->title = std::string("有货");
    second->value = std::string("3,4,5");
    unanswered = {"1", "2"};
    model->setIdsArrayWithKestoActivityVos({first, second});
    ASSERT_TRUE(load(Dictionary({{"ids", Value(std::string("1,2,3,4,5"))}})));
    // The empty section keeps its place, so the second topic's deals stay at index 1, three of
    // them in a row of two and a row of one.
    ASSERT_EQ(model->items().size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoTableRows>(model->items()[0])->rows.empty());
    EXPECT_EQ(std::dynamic_pointer_cast<KestoTableRows>(model->items()[1])->rows.size(), 2u);
}

} // namespace
