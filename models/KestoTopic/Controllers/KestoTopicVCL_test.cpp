// The topic pages against a real HTTP server: each kind of topic on the wire, the topic
// fetched by id from a push, the origin and category code by the way in (the sectioned
// page's banner without an id included), the header heights and the section headers.
#include "models/KestoTopic/Controllers/KestoTopicVCL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "models/KestoTopic/Controllers/KestoTopicSectionVCL.h"
#include "models/KestoTopic/Model/KestoTopicModel.h"
#include "models/KestoTopic/Views/KestoTopicDealListGridCell.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/DealPages.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RecordingRouter.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* kIds = "/UrlBase/v4/deals/ids";
constexpr const char* kGuangIds = "/UrlBase/v3/guang/ids"; // the strolling id request, page sources 16 and 17
constexpr const char* kSearch = "/UrlBase/v4/search";
constexpr const char* kPushTopic = "/WirelessBaseUrl/pushv3/topic";

// A banner with id 1102 that tests alter as needed. Passing nullopt leaves the value unset, as the
// sectioned topics do, whose ids come from their child topics.
std::shared_ptr<KestoBannerVo> topic(int type, std::optional<std::string> value, int from = 2)
{
    auto banner = std::make_shared<KestoBannerVo>();
    banner->bannerId = Value(1102);
    banner->bannerType = Value(type);
    banner->value = std::move(value);
    banner->dealDetailFrom = from;
    return banner;
}

// Gives the tests a loopback server with replies for the deal requests and the topic fetch, and
// helpers that open a page and scroll it. A test can put its own handler on a path when the shared
// reply doesn't fit.
class KestoTopicVCLTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // All three deal paths give the same six deals, so the tests tell the requests apart by
        // path and query, not by what comes back.
        for (const char* path : {kIds, kGuangIds, kSearch})
            server.handle(path, [](const LoopbackRequest&) {
                return LoopbackReply::json(dealpages::page(
                    6, false, [](int i) { return dealpages::deal(100 + i, "好物" + std::to_string(i)); }));
            });
        // The reply's data comes back as the ids of the request that follows the fetch, and its
        // image address becomes the header picture's.
        server.handle(kPushTopic, [](const LoopbackRequest&) {
            return LoopbackReply::json(
                R"({"id":"9001","data":"101,102,103","imgurl":"http://127.0.0.1:1/h.png"})");
        });
    }
    // Sets the parameters before the page is shown, because viewDidLoad reads the banner and the
    // topic id. Pass false for a page that is expected to ask nothing; waiting would then fail the
    // test.
    template <class Page> std::shared_ptr<Page> open(const Value& params, bool expectRequest = true)
    {
        auto page = Page::make();
        page->setParameters(params);
        // Counted before the page is shown, since showing it is what sends the request.
        const size_t before = server.requestCount();
        showNavigation(page);
        // The request count rises before the reply has been handled, so the wait also needs a data
        // source, which the page sets in reloadTableData.
        if (expectRequest)
            EXPECT_TRUE(waitFor([&] { return server.requestCount() > before && page->dataSource(); }));
        clock.advance(0.1);
        // Lays the rows out so that tests can read cells and sizes right after opening.
        window->layoutIfNeeded();
        return page;
    }
    // Needs at least one recorded request, as back() on an empty list is undefined.
    LoopbackRequest last() const { return server.requests().back(); }
    // A topic of 45 ids where every id asked for is answered: pages of 20 deals (10 rows).
    std::shared_ptr<KestoTopicVCL> openFortyFiveIds()
    {
        // Answers with a deal for each id in the query. has_next stays 1 in every reply, so the
        // end of the list has to come from the number of ids.
        server.handle(kIds, [](const LoopbackRequest& request) {
            std::string objects;
            for (const auto& id : split(request.queryValue("ids").value_or(""), ","))
                objects += (objects.empty() ? "" : ",") + dealpages::deal(std::stoi(id), "好物" + id);
            return LoopbackReply::json(R"({"meta":{"has_next":1},"objects":[)" + objects + "]}");
        });
        // Ids 1001 to 1045, so the three pages start at 1001, 1021 and 1041 and a request's first
        // id tells its page.
        std::string ids;
        for (int i = 1; i <= 45; ++i)
            ids += (i > 1 ? "," : "") + std::to_string(1000 + i);
        return open<KestoTopicVCL>(Value::dictionary({{"bannerVo", Value(topic(10, ids))}}));
    }
    // Shows the list with its end `bottomGap` below the visible part.
    void scrollToEnd(KestoTopicVCL& page, double bottomGap)
    {
        auto table = page.tableView();
        const double height = table->frame().size.height;
        // With content 2000 high, a table of 603 and a gap of 100, the offset is 1297. The floor
        // of 0 covers a list shorter than the table.
        table->setContentOffset({0, std::max(0.0, table->contentSize().height - height - bottomGap)});
        window->layoutIfNeeded();
        clock.advance(0.1);
    }
};

TEST_F(KestoTopicVCLTest, EachKindOfTopicOnTheWire)
{
    // One topic with the path and query expected for it. A key paired with nullopt must be absent
    // from the request, not merely empty.
    struct Case {
        int type;
        std::optional<std::string> value;
        const char* path;
        std::vector<std::pair<const char*, std::optional<std::string>>> keys;
    };
    // The type 13 case also checks the conversion of text to epoch seconds: the expected numbers
    // are midnights eight hours ahead of UTC, 86400 seconds apart. The keys are the names on the
    // wire, so the page's priceFrom is looked for as from_price.
    const std::vector<Case> cases {
        {10, "101,102,103", kIds,
            {{"ids", "101,102,103"}, {"source", "home"}, {"page", std::nullopt}, {"per_page", std::nullopt},
                {"image_type", std::nullopt}}},
        {11, "保温杯", kSearch, {{"q", "保温杯"}}},
        {12, "1000|5000", kSearch, {{"from_price", "1000"}, {"to_price", "5000"}}},
        // A value of one part sends that part; the missing one is left out.
        {12, "1000", kSearch, {{"from_price", "1000"}, {"to_price", std::nullopt}}},
        {13, "2026-12-17 00:00:00|2026-12-18 00:00:00", kSearch,
            {{"from_time", "1797436800"}, {"to_time", "1797523200"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.value.value_or(""));
        auto banner = topic(c.type, c.value);
        // A parameter of the banner's own, expected in the id request next to the ids that
        // getDealDetails adds.
        banner->dealParams = makeDictionary({{"source", Value("home")}});
        auto page = open<KestoTopicVCL>(Value::dictionary({{"bannerVo", Value(banner)}}));
        const auto request = last();
        EXPECT_EQ(request.path, c.path);
        for (const auto& [key, value] : c.keys)
            EXPECT_EQ(request.queryValue(key), value) << key;
        // Six deals in the model show that the reply was taken in, not just that the request went
        // out.
        EXPECT_EQ(page->topicModel()->deals().size(), 6u);
    }
    // Any other type asks nothing and shows only the header.
    const size_t before = server.requestCount();
    auto other = topic(14, std::string("x"));
    // Without a picture address createtableHeadView returns early, and the header check below
    // would have nothing to find.
    other->smallImageUrl = std::string("http://127.0.0.1:1/h.png");
    auto page = open<KestoTopicVCL>(Value::dictionary({{"bannerVo", Value(other)}}), false);
    EXPECT_EQ(server.requestCount(), before);
    ASSERT_TRUE(page->tableView()->tableHeaderView());
}

TEST_F(KestoTopicVCLTest, APushedTopicIsFetchedAndKeepsThePushsCode)
{
    // Type 100 starts no request in loadTopicData, so the deals can load just through the topic
    // fetched by id. The banner's own id is removed so that the code can't come from it.
    auto pushed = topic(100, std::string("9001"), 4);
    pushed->bannerId = Value();
    pushed->pushId = std::string("p-77");
    auto page = open<KestoTopicVCL>(
        Value::dictionary({{"bannerVo", Value(pushed)}, {"topicId", Value(std::string("9001"))}}));
    // The fetch has to be the first request, because the ids of the second come from its reply.
    EXPECT_EQ(server.requests().front().path, kPushTopic);
    EXPECT_EQ(server.requests().front().queryValue("topicid"), "9001");
    EXPECT_EQ(last().queryValue("ids"), "101,102,103");
    // Origin and code were set from the pushed banner in setParameters. The fetched banner
    // replaces that banner later but does not run configureModel again, so both values remain.
    EXPECT_EQ(page->topicModel()->dealDetailFrom(), 4);
    EXPECT_EQ(page->topicModel()->cId(), "p-77");
    // Type 10 instead of 100 shows that the page now holds the fetched banner.
    EXPECT_EQ(page->bannerVo()->bannerType.intValue(), 10);
}

TEST_F(KestoTopicVCLTest, TheCategoryCodeByTheWayIn)
{
    // hasId false clears the banner's id; pageFrom and cId are passed on just when set. The
    // expected code is compared with the model's, and from with the page's origin.
    struct Case {
        const char* name;
        bool sectioned;
        bool hasId;
        std::optional<int> pageFrom;
        const char* cId;
        int from;
        const char* expected;
    };
    // The banners carry origin 2, so the rows expecting 25 show pageFrom taking precedence and the
    // code coming from the cId parameter. The last row expects an empty text where there is
    // neither a banner id nor a cId.
    for (const Case& c : {Case {"banner", false, true, std::nullopt, nullptr, 2, "1102"},
             Case {"promotion home", false, false, 25, "cat-9", 25, "cat-9"},
             Case {"sectioned banner", true, true, std::nullopt, nullptr, 2, "1102"},
             Case {"sectioned promotion home", true, false, 25, "cat-9", 25, "cat-9"},
             Case {"sectioned without id", true, false, std::nullopt, nullptr, 2, ""}}) {
        SCOPED_TRACE(c.name);
        auto banner = topic(10, std::string("101,102"));
        if (!c.hasId) banner->bannerId = Value();
        auto params = makeDictionary({{"bannerVo", Value(banner)}});
        if (c.pageFrom) params->setObject("pageFrom", Value(*c.pageFrom));
        if (c.cId) params->setObject("cId", Value(std::string(c.cId)));
        std::shared_ptr<KestoTopicVCL> page = c.sectioned
            ? std::static_pointer_cast<KestoTopicVCL>(KestoTopicSectionVCL::make())
            : KestoTopicVCL::make();
        // The page is not shown here: setParameters alone must settle the code and the origin,
        // before a view or a request exists.
        page->setParameters(Value(params));
        EXPECT_EQ(page->topicModel()->cId(), c.expected);
        EXPECT_EQ(page->dealDetailFrom(), c.from);
        // The sectioned page keeps the list base's code for the deals it opens (below).
        if (!c.sectioned) EXPECT_EQ(page->getCID(), c.expected);
    }
}

TEST_F(KestoTopicVCLTest, ASectionedTopicsDealsCarryTheRoleOrTheBannersId)
{
    auto router = RecordingRouter::install();
    // The role that the cases of origin 9 and 4 expect as the opened deal's code; it differs from
    // both the push id and the banner id, so a mix-up would show.
    KestoConfigManage().saveUserIdentity(std::string("7"));
    struct Case {
        int from;
        const char* cId;
    };
    // A push's code and the banner id of other sources stay in the model; a tapped deal
    // carries the user's role, or the banner's id for the banner sources (16 and 17 ask
    // through the strolling id request and show the topic's own rows).
    for (const Case& c : {Case {9, "7"}, Case {4, "7"}, Case {2, "1102"}, Case {15, "1102"}, Case {16, "1102"},
             Case {17, "1102"}}) {
        SCOPED_TRACE(c.from);
        // Emptied for each case so that the count of one below covers this case's tap alone.
        router->dealPages.clear();
        // No value on the banner itself: the ids come from the child topic added below.
        auto banner = topic(10, std::nullopt, c.from);
        banner->pushId = std::string("p-77");
        banner->childTopics.emplace();
        auto child = std::make_shared<KestoActivityVo>();
        child->title = std::string("坚果");
        child->value = std::string("101,102,103");
        banner->childTopics->push_back(child);
        const bool strolling = c.from == 16 || c.from == 17;
        // The server counts across all cases, so the strolling request is judged by growth since
        // this point rather than by the total.
        const size_t strollingAsked = server.requestCount(kGuangIds);
        auto page = open<KestoTopicSectionVCL>(Value::dictionary({{"bannerVo", Value(banner)}}));
        EXPECT_EQ(server.requestCount(kGuangIds) > strollingAsked, strolling);
        auto cell = std::dynamic_pointer_cast<KestoDealListGridCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath::make(0, 0)));
        ASSERT_TRUE(cell);
        // Origins 16 and 17 must also show the topic's own cell class; the other origins get the
        // plain grid cell.
        EXPECT_EQ(bool(std::dynamic_pointer_cast<KestoTopicDealListGridCell>(cell)), strolling);
        // The second tile of the first row, hence the expected sortId of "2": places count from 1.
        auto mask = cell->itemViews()[1]->maskButton();
        ASSERT_TRUE(mask);
        EXPECT_TRUE(touch::tap(*mask));
        ASSERT_EQ(router->dealPages.size(), 1u);
        const Value opened = router->dealPages.back();
        EXPECT_EQ(opened["cId"].stringValue(), c.cId);
        EXPECT_EQ(opened["sortId"].stringValue(), "2");
        EXPECT_EQ(opened["pageFrom"].intValue(), c.from);
    }
}

TEST_F(KestoTopicVCLTest, LaterPagesComeFromTheLoadMoreRowOnly)
{
    auto page = openFortyFiveIds();
    ASSERT_EQ(page->topicModel()->deals().size(), 20u);
    // The baseline for both halves of the test: the first scroll must leave it unchanged and the
    // second must raise it by exactly one.
    const size_t asked = server.requestCount(kIds);
    // Near the end, the load-more row still out of sight: the page steps, nothing is asked.
    const double moreRow = page->tableView()->rectForRowAtIndexPath(IndexPath::make(10, 0)).size.height;
    // Twenty deals at two to a row fill rows 0 to 9, so row 10 is the load-more row. A gap of its
    // height plus 100 keeps it 100 points below the visible part.
    scrollToEnd(*page, moreRow + 100);
    EXPECT_EQ(page->topicModel()->pageNumber(), 2);
    // Waits for the client to settle first, so that a request sent late would still be counted.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(kIds), asked);
    // The row comes into view: the second page's ids.
    scrollToEnd(*page, 0);
    ASSERT_TRUE(waitFor([&] { return page->topicModel()->deals().size() == 40u; }));
    EXPECT_EQ(server.requestCount(kIds), asked + 1);
    // Starting at 1021 shows that the second page asks for new ids instead of repeating the first
    // twenty.
    EXPECT_EQ(split(server.lastRequest(kIds)->queryValue("ids").value_or(""), ",").front(), "1021");
}

TEST_F(KestoTopicVCLTest, AShortReplyLeavesTheRowInViewAndTheNextPagesAreStillAskedOnceEach)
{
    // The service answers one deal, the first id, of each request.
    server.handle(kIds, [](const LoopbackRequest& request) {
        // One deal for up to twenty ids keeps the list so short that the load-more row stays in
        // view, and no scrolling can bring it in again.
        const auto id = split(request.queryValue("ids").value_or(""), ",").front();
        return LoopbackReply::json(
            R"({"meta":{"has_next":1},"objects":[)" + dealpages::deal(std::stoi(id), "好物" + id) + "]}");
    });
    std::string ids;
    for (int i = 1; i <= 45; ++i)
        ids += (i > 1 ? "," : "") + std::to_string(1000 + i);
    // Opened without a scroll afterwards: pages 2 and 3 must come from askNextPageFromTheRow
    // alone.
    auto page = open<KestoTopicVCL>(Value::dictionary({{"bannerVo", Value(topic(10, ids))}}));
    // The id count decides: 20, 20 and 5 ids, and then the list ends.
    ASSERT_TRUE(waitFor([&] { return page->topicModel()->deals().size() == 3u && !page->topicModel()->hasNext(); }));
    // Gives a surplus request time to go out before the requests are compared; stopping at the
    // third deal could miss one.
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(0.5);
    window->layoutIfNeeded();
    // One first id per request, in order of arrival. A page asked for twice would appear twice,
    // and a skipped page would be missing.
    std::vector<std::string> firsts;
    for (const auto& request : server.requests())
        if (request.path == kIds) firsts.push_back(split(request.queryValue("ids").value_or(""), ",").front());
    EXPECT_EQ(firsts, (std::vector<std::string> {"1001", "1021", "1041"}));
    // With no page left, the last item must no longer be a load-more item.
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoLoadMoreItem>(page->topicModel()->items().back()));
}

TEST_F(KestoTopicVCLTest, ADealTappedAfterTheSecondPageOpensWithItsPlaceInTheWholeList)
{
    auto router = RecordingRouter::install();
    auto page = openFortyFiveIds();
    // The page steps near the end; the load-more row then asks for the second page.
    scrollToEnd(*page, page->tableView()->rectForRowAtIndexPath(IndexPath::make(10, 0)).size.height + 100);
    // The first scroll only stepped the model's page; this one shows the row, which finds page 2
    // not yet requested and asks for it.
    scrollToEnd(*page, 0);
    ASSERT_TRUE(waitFor([&] { return page->topicModel()->deals().size() == 40u; }));
    clock.advance(0.1);
    window->layoutIfNeeded();
    // The second deal of the row of deals 21 and 22: its tag counts from the list's start.
    auto table = page->tableView();
    // Rows 0 to 9 hold the first twenty deals, so after the second page row 10 is a deal row, no
    // longer the load-more row.
    table->scrollToRowAtIndexPath(IndexPath::make(10, 0), TableViewScrollPosition::Middle, false);
    window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<KestoDealListGridCell>(table->cellForRowAtIndexPath(IndexPath::make(10, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(touch::tap(cell->itemViews()[1]->maskButton()));
    ASSERT_EQ(router->dealPages.size(), 1u);
    const Value opened = router->dealPages.back();
    // Tile 1 of row 10 is deal 22 of the list, and ids start at 1001, so its id is 1022. The place
    // is the tag 21 plus 1; adding a page shift as well would count the first page twice.
    EXPECT_EQ(opened["deal"].objectAs<KestoDealVo>()->dealId, 1022);
    EXPECT_EQ(opened["sortId"].stringValue(), "22") << "a plain grid tile's tag already counts the first page";
}

TEST_F(KestoTopicVCLTest, HeaderHeightsAndSectionHeaders)
{
    struct Case {
        double width, height, header;
    };
    // The third height follows from the second: 146 * 414 / 375 = 161.184, hence the comparison
    // with a tolerance.
    for (const Case& c : {Case {320, 568, 122}, Case {375, 667, 146}, Case {414, 736, 161.184}}) {
        screen().width = c.width;
        screen().height = c.height;
        EXPECT_NEAR(KestoTopicHeaderHeight(), c.header, 1e-9) << c.width;
    }
    // The loop leaves the screen 414 wide; the page below is built for 375, where the header
    // picture is 146 high.
    screen().width = 375;
    screen().height = 667;
    auto banner = topic(10, std::nullopt);
    banner->smallImageUrl = std::string("http://127.0.0.1:1/h.png");
    banner->childTopics.emplace();
    // Two children with different numbers of ids, so that titles and sections have an order that
    // can be checked.
    for (const auto& [title, ids] : {std::pair {"坚果", "101,102,103"}, {"饼干", "104,105"}}) {
        auto child = std::make_shared<KestoActivityVo>();
        child->title = std::string(title);
        child->value = std::string(ids);
        banner->childTopics->push_back(child);
    }
    auto page = open<KestoTopicSectionVCL>(Value::dictionary({{"bannerVo", Value(banner)}}));
    EXPECT_EQ(page->allSections(), (std::vector<std::string> {"坚果", "饼干"}));
    // Section 1 is asked for directly, so the header's size and colour are checked apart from what
    // the table happens to display.
    auto header = page->viewForHeaderInSection(*page->tableView(), 1);
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->frame().size.height, 25);
    EXPECT_EQ(header->backgroundColor(), Color::fromRGB(0xF2F2F2));
    EXPECT_DOUBLE_EQ(page->tableView()->tableHeaderView()->frame().size.height, 146);
    const auto image = renderWindow(*window);
    keepRender("topic-section", image);
    ASSERT_TRUE(image);
    // Behind the header the page is 0xE63955; the section header band is 0xF2F2F2.
    const double s = image->scale();
    // The point lies in the first section's band: 64 above the table, 146 of header picture, then
    // 3 into the 25-point band. At x 300 it is right of the label, which ends at 10 + 280 = 290,
    // so no text can colour the pixel. Multiplying by the scale turns points into pixels.
    const auto band = image->pixel(int(300 * s), int((64 + 146 + 3) * s));
    // Red and green are enough to tell the band from the page behind it, whose values there are
    // 0xE6 and 0x39.
    EXPECT_EQ(band.r, 0xF2);
    EXPECT_EQ(band.g, 0xF2);
}

} // namespace
