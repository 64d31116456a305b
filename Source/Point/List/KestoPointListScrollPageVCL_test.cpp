// The points tab against a real HTTP server on the virtual clock: its four tabs and
// pages, the list requests page after page, the model cache kept from tab to tab, the
// end of a list, the points line and the earn-points button, and the tab's picture.
#include "Source/Point/List/KestoPointListScrollPageVCL.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <map>

#include "Source/Point/List/KestoPointDetailScoreDealListCell.h"
#include "Source/Point/List/KestoPointListBaseModel.h"
#include "Source/Point/List/KestoPointListBaseVCL.h"
#include "Source/Point/List/KestoPointListItems.h"
#include "Source/Point/List/KestoPointListScrollTopBarCell.h"
#include "Source/Point/List/KestoPointListScrollTopBarItem.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ImageView.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// count offers from id first on, "status" 2 (running).
std::string offers(int first, int count, const char* extra = "")
{
    // offers(21, 20) gives ids 21 to 40. extra is pasted in raw after the sku object, so its text
    // has to begin with a comma.
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        if (i) json += ",";
        json += "{\"id\": " + std::to_string(first + i) + ", \"title\": \"积分好礼" + std::to_string(first + i)
            + "\", \"required_jifen\": 300, \"price\": 1990, \"status\": 2, \"deal_type\": 0, "
              "\"required_user_rank\": 2, \"sku\": {\"items\": [{\"oos\": false}]}"
            + extra + "}";
    }
    return json + "]";
}

// Opens the tab against the server. The exchange lists come page by page as pageLength and endAt
// say, both read at each request, so a test can change them between two requests. The raffle list
// has one page of three offers and the auction list is empty. Points, user and list cache live in
// a shared singleton, which the screen reads as it runs.
class PointTabTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        server.handle("/UrlBaseNeedLogin/welfare/all", [this](const LoopbackRequest& request) {
            // A request without an offset counts as one for the start of the list.
            const int offset = Value(request.queryValue("offset").value_or("0")).intValue();
            // With endAt 40, offsets 0 and 20 get offers and offset 40 gets an empty list.
            if (offset >= endAt) return LoopbackReply::json("[]");
            // Ids follow the offset, not the number of offers sent so far: with pageLength 7 the
            // first page holds ids 1 to 7 and the second 21 to 27.
            return LoopbackReply::json(offers(offset + 1, pageLength));
        });
        server.handle("/UrlBaseNeedLogin/raffle/all", [](const LoopbackRequest& request) {
            // Any offset other than 0 is past the end, so the second request ends this list.
            return LoopbackReply::json(request.queryValue("offset") == "0" ? offers(500, 3) : "[]");
        });
        server.reply("/UrlBaseNeedLogin/auction", LoopbackReply::json("{\"deals\": []}"));
        // open() creates the screen by name, which needs the factories registered here.
        KestoPointListScrollPageVCL::registerClass();
    }
    void TearDown() override
    {
        // The screen is let go before the base fixture is taken down.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    void open()
    {
        screen = std::dynamic_pointer_cast<KestoPointListScrollPageVCL>(
            Storyboard::storyboardWithName("KestoPoint")->instantiateViewControllerWithIdentifier("KestoPointScrollPageVCL"));
        ASSERT_TRUE(screen);
        // As in the tab container: no bar over the tab's own header.
        showNavigation<QKUINavigationController>(screen)->setNavigationBarHidden(true);
        settle();
    }
    void settle()
    {
        clock.advance(1);
        // Layout comes after the clock has moved, so frames read next include what that step
        // changed.
        window->layoutIfNeeded();
    }
    std::shared_ptr<KestoPointListBaseVCL> shown() const
    {
        // More than one page can be in the pager's visible set, so the one whose index matches the
        // selected tab is taken. Null when there is none yet.
        for (const auto& page : screen->visiblePages())
            if (auto list = std::dynamic_pointer_cast<KestoPointListBaseVCL>(page);
                list && list->index() == screen->selectedPage())
                return list;
        return nullptr;
    }
    bool loaded()
    {
        // The page is looked up afresh on each try, since it may not exist yet. A cleared loading
        // flag alone is not enough; the service must have no request left either.
        return waitFor([&] {
            auto page = shown();
            auto list = page ? page->pointModel() : nullptr;
            return list && !list->loading() && list->pointService()->requestArray().empty();
        });
    }
    std::vector<LoopbackRequest> listRequests(const std::string& path) const
    {
        // Copies the matching requests in the server's order, so index 0 is the first one sent to
        // that path.
        std::vector<LoopbackRequest> found;
        for (const auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    static void logIn(std::optional<int> checkInPoints, int totalScore)
    {
        // A user id that is not empty is what makes the page treat the user as logged in.
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        auto& data = KestoDataModelSingleton::sharedInstance();
        data.setUser(user);
        data.setTotalScore(totalScore);
        // Without check-in points the score record in the singleton stays as it was; a test that
        // needs none has to clear it first.
        if (checkInPoints) {
            auto score = std::make_shared<KestoScoreVo>();
            score->totalScore = *checkInPoints;
            data.setUserScoreInfoVo(Value(std::static_pointer_cast<Object>(score)));
        }
    }

    // Offers per reply, which may be fewer than the 20 the list asks for.
    int pageLength = 20;
    int endAt = 1000;
    std::shared_ptr<KestoPointListScrollPageVCL> screen;
};

TEST_F(PointTabTest, FourTabsAndTheirPages)
{
    open();
    const auto& tabs = screen->items();
    ASSERT_EQ(tabs.size(), 4u);
    // Screen order with each tab's tag. The second tab has tag 3, so its identifier comes from the
    // default branch of getIdentifierByIndex.
    const std::vector<std::pair<std::string, int>> expected = {{"0元兑", 0}, {"现金购", 3}, {"抽奖", 1}, {"拍卖", 2}};
    const std::vector<std::string> identifiers = {"KestoPointZeroVCL", "KestoPointCashVCL", "KestoPointDrawVCL", "KestoPointAuctionVCL"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto tab = std::dynamic_pointer_cast<KestoPointListScrollTopBarItem>(tabs[i]);
        EXPECT_EQ(tab->text, expected[i].first);
        EXPECT_EQ(tab->tag, expected[i].second);
        EXPECT_EQ(screen->getIdentifierByIndex(static_cast<unsigned>(i)), identifiers[i]);
    }
    // Four titles share the width of 375, 93.75 each.
    EXPECT_DOUBLE_EQ(KestoPointListScrollTopBarCell::pageTopBar(*screen->scrollPageTopBar(), tabs[0]), 375.0 / 4);
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPointListZeroVCL>(shown()));
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPointListZeroModel>(shown()->pointModel()));
    // The header strip, the titles under it, the hairline under those.
    const Rect header = screen->topView()->frame();
    EXPECT_DOUBLE_EQ(screen->scrollPageTopBar()->frame().origin.y, header.maxY());
    EXPECT_DOUBLE_EQ(screen->lineLayer()->frame().origin.y, screen->scrollPageTopBar()->frame().maxY());
}

TEST_F(PointTabTest, PagesOfTheListAndItsEnd)
{
    // Each reply is shorter than the 20 asked for, so this list can end only through the empty
    // reply at offset 40.
    pageLength = 7;
    endAt = 40;
    open();
    ASSERT_TRUE(loaded());
    auto page = shown();
    auto list = page->pointModel();
    // 7 offers still leave a next page.
    EXPECT_TRUE(list->hasNext());
    // Moves the page number by hand and calls loadItems, in place of scrolling to the end.
    list->setPageNumber(2);
    page->loadItems();
    ASSERT_TRUE(loaded());
    auto asked = listRequests("/UrlBaseNeedLogin/welfare/all");
    // Two requests, offsets 0 and 20: the offset grows by the limit of 20, not by the 7 offers
    // received.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].queryValue("limit"), "20");
    EXPECT_EQ(asked[0].queryValue("offset"), "0");
    EXPECT_EQ(asked[0].queryValue("score_cash"), "0");
    EXPECT_EQ(asked[1].queryValue("offset"), "20");
    // Two pages of 7 offers and one load-more row.
    ASSERT_EQ(list->items().size(), 15u);
    // Indexes 7 to 13 hold the second page, so index 9 is its third offer, id 23. Its sortId of 22
    // is the page's offset 20 plus its place 2, counted from 0.
    auto third = std::dynamic_pointer_cast<KestoPointListBaseItem>(list->items()[9]);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->dealVo->sortId, 22) << "the 3rd record of page 2";
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(list->items().back());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text, "努力加载中...");
    // The finish tip stays away as long as a next page is expected.
    EXPECT_FALSE(page->tableView()->tableFooterView());
    // The first tab has tag 0, and the cache holds the very model the page shows.
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().categoryDealsCacheDict()->objectForKey("point_0").objectAs<KestoPointListBaseModel>(), list);

    // An empty page ends the list: no load-more row, the footer.
    list->setPageNumber(3);
    page->loadItems();
    ASSERT_TRUE(loaded());
    settle();
    EXPECT_EQ(listRequests("/UrlBaseNeedLogin/welfare/all").back().queryValue("offset"), "40");
    // The 15 rows less the load-more row.
    EXPECT_EQ(list->items().size(), 14u);
    EXPECT_FALSE(list->hasNext());
    EXPECT_EQ(page->tableView()->tableFooterView(), page->loadFinishTipView());

    // Refreshing on page 3 asks for the first page again and replaces the rows.
    pageLength = 2;
    // The first page now has 2 offers and offset 20 is already past the end, so the list closes
    // after two replies.
    endAt = 20;
    const auto before = listRequests("/UrlBaseNeedLogin/welfare/all").size();
    page->refreshItems();
    // Waits for the end of the list, not just for the first reply: after that one there are 2
    // offers and a load-more row, and the empty second page removes the row.
    ASSERT_TRUE(waitFor([&] { return !list->hasNext() && list->items().size() == 2u && !list->loading(); }));
    const auto after = listRequests("/UrlBaseNeedLogin/welfare/all");
    // The load-more row can send a request of its own after the refresh, so the count is not
    // fixed; the first new request is the one that must have offset 0.
    ASSERT_GT(after.size(), before);
    EXPECT_EQ(after[before].queryValue("offset"), "0");
}

TEST_F(PointTabTest, TabsKeepTheirItemsAndPlace)
{
    pageLength = 20;
    open();
    ASSERT_TRUE(loaded());
    auto zero = shown()->pointModel();
    // The place the list must come back to after another tab has been shown.
    shown()->tableView()->setContentOffset(Point {0, 400}, false);
    // The third title, 抽奖, which has tag 1.
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 2}));
    settle();
    ASSERT_TRUE(loaded());
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPointListDrawModel>(shown()->pointModel()));
    // Its load-more row in view asks for the next page, which ends the list.
    ASSERT_TRUE(waitFor([&] { return !shown()->pointModel()->hasNext() && !shown()->pointModel()->loading(); }));
    // Offset 0 brought three offers and the next page was empty.
    EXPECT_EQ(listRequests("/UrlBaseNeedLogin/raffle/all").size(), 2u);
    // Another tab's news does not reach the raffle list.
    const auto rows = shown()->tableView()->numberOfRowsInSection(0);
    // Changes the exchange model while the raffle page is shown, then announces it; the
    // notification names a model the raffle page does not hold.
    zero->items().clear();
    NotificationCenter::defaultCenter().postNotificationName(
        KestoPointDealsDidChangeNotification, nullptr, Value::dictionary({{"model", Value(std::static_pointer_cast<Object>(zero))}}));
    EXPECT_EQ(shown()->tableView()->numberOfRowsInSection(0), rows);
    // Fills the emptied model again with 20 offers as its first page. An empty model would make
    // setObject send a request on the way back, which the check below forbids.
    zero->setPageNumber(1);
    zero->wrapperItems(Value::dictionary({{"items", Value(KestoPointService::convertToExchangeDealList(JSONValue(offers(1, 20))))}}));

    // Taken just before the switch, so any request sent by coming back would show in the count.
    const auto before = server.requests().size();
    EXPECT_TRUE(touch::tapRow(*screen->scrollPageTopBar(), IndexPath {0, 0}));
    settle();
    // The same model object, out of the cache, not an equal new one.
    EXPECT_EQ(shown()->pointModel(), zero);
    EXPECT_EQ(server.requests().size(), before) << "coming back sends nothing";
    // prepareForReuse saved this offset and setObject scrolled back to it.
    EXPECT_DOUBLE_EQ(shown()->tableView()->contentOffset().y, 400);

    // The tab button: one tap scrolls up; a double tap also asks for the first page again.
    screen->scrollsToTop(false);
    EXPECT_DOUBLE_EQ(shown()->tableView()->contentOffset().y, 0);
    screen->refreshItems();
    ASSERT_TRUE(loaded());
    // The refresh adds exactly one request: the first page is full, and the table is at its top,
    // far from the end.
    EXPECT_EQ(server.requests().size(), before + 1);
}

TEST_F(PointTabTest, AReplyOfAHundredThousandOffersFillsOnePage)
{
    // The first page's reply lists 100,000 offers where 20 were asked for: the page takes
    // those 20, the rest being the next pages', which ask for them again.
    std::string many = "[";
    // Ids run from 1 and the records carry no price or points; a comma goes before each one but
    // the first.
    for (int i = 1; i <= 100000; ++i)
        many += std::string(i > 1 ? "," : "") + R"({"id": )" + std::to_string(i) + R"(, "title": "积分好礼)"
            + std::to_string(i) + R"(", "status": 2})";
    many += "]";
    // Takes the place of the fixture's handler for this path and holds its own copy of the text.
    // Later offsets get ids 21 to 40, the offers that would follow a first page of 20.
    server.handle("/UrlBaseNeedLogin/welfare/all", [many](const LoopbackRequest& request) {
        auto reply = LoopbackReply::json(request.queryValue("offset") == "0" ? many : offers(21, 20));
        reply.gzip = true; // the server compresses this much JSON its own way only slowly
        return reply;
    });
    // Stands in for the detail screen and keeps the parameters it was opened with.
    class Detail : public QKBaseViewCTL {
    public:
        using QKBaseViewCTL::QKBaseViewCTL;
        void setParameters(const Value& params) override { given = params; }
        Value given;
    };
    // Held by the factory too, which outlives the test.
    auto opened = std::make_shared<std::shared_ptr<Detail>>();
    // The storyboard and identifier are the two halves of the target that didSelectRowAtIndexPath
    // forwards to for a row that is not an auction.
    Storyboard::registerFactory("KestoPointDetail", "KestoMallDealDetailCTL", [opened] {
        *opened = makeShared<Detail>();
        return *opened;
    });
    open();
    ASSERT_TRUE(loaded());
    settle();
    auto page = shown();
    auto list = page->pointModel();
    ASSERT_EQ(list->items().size(), 21u) << "20 offers and the load-more row";
    auto table = page->tableView();
    EXPECT_EQ(table->numberOfRowsInSection(0), 21);
    auto first = std::dynamic_pointer_cast<KestoPointDetailScoreDealListCell>(table->cellForRowAtIndexPath(IndexPath {0, 0}));
    ASSERT_TRUE(first) << "the first row is drawn";
    EXPECT_EQ(first->titleLabel()->text(), std::optional<std::string>("积分好礼1"));

    // The load-more row asks for the next page, which starts where the first one ended.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath {0, 20}));
    // Twice 20 offers and one load-more row make 41.
    ASSERT_TRUE(waitFor([&] { return list->items().size() == 41u && !list->loading(); }));
    const auto asked = listRequests("/UrlBaseNeedLogin/welfare/all");
    ASSERT_EQ(asked.size(), 2u);
    // The second request starts at 20, however many offers the first reply carried.
    EXPECT_EQ(asked[1].queryValue("offset"), "20");
    // Index 20 was the load-more row before; it now holds offer 21, and the load-more row has
    // moved to the end.
    auto next = std::dynamic_pointer_cast<KestoPointListBaseItem>(list->items()[20]);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->dealVo->dealId, 21);

    // And a row opens its offer.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath {0, 1}));
    settle();
    ASSERT_TRUE(*opened);
    auto offer = (*opened)->given["dealVo"].objectAs<KestoPointDetailCommonDealVo>();
    ASSERT_TRUE(offer);
    // The row at index 1 holds the second offer, and the screen receives that offer itself under
    // "dealVo".
    EXPECT_EQ(offer->dealId, 2);
}

TEST_F(PointTabTest, ThePointsLine)
{
    // A check-in score that is absent means no score record at all, which differs from a record
    // holding 0.
    struct Case {
        bool loggedIn;
        std::optional<int> checkIn;
        int total;
        const char* shown;
    };
    // In order: logged out, a score record that wins over the total, the total alone, and neither.
    for (const Case& c : {Case {false, std::nullopt, 0, nullptr}, Case {true, 120, 50, "120分"},
             Case {true, std::nullopt, 50, "50分"}, Case {true, std::nullopt, 0, "0分"}}) {
        // The singleton outlasts each round, and logIn leaves an old score record in place, so
        // both are cleared here.
        KestoDataModelSingleton::sharedInstance().setUser(nullptr);
        KestoDataModelSingleton::sharedInstance().setUserScoreInfoVo(Value());
        if (c.loggedIn) logIn(c.checkIn, c.total);
        // The previous round's screen is released before the next one opens with the new user.
        screen.reset();
        open();
        auto page = shown();
        ASSERT_TRUE(page);
        auto header = page->tableView()->tableHeaderView();
        ASSERT_TRUE(header);
        if (!c.shown) {
            // Logged out there is still a header view, only without height, and no label.
            EXPECT_EQ(header->frame().size.height, 0);
            EXPECT_FALSE(page->pointsLabel());
            continue;
        }
        // Across the full width and 30 high, as addTableViewHeaderView builds it.
        EXPECT_EQ(header->frame(), Rect::make(0, 0, 375, 30));
        ASSERT_TRUE(page->pointsLabel());
        EXPECT_EQ(page->pointsLabel()->text(), std::optional<std::string>(std::string("   您的当前积分是 ") + c.shown));
    }
}

TEST_F(PointTabTest, TheEarnPointsButtonLogsAndOpensCheckIn)
{
    bool opened = false;
    // The button's target has no @ part, so the screen is registered as the storyboard's initial
    // one below.
    Storyboard::registerFactory("KestoPersonalCheckInVCL", "", [&] {
        opened = true;
        return ViewController::make();
    });
    Storyboard::registerInitialViewController("KestoPersonalCheckInVCL", "");
    open();
    EXPECT_TRUE(touch::tap(screen->scoreButton()));
    settle();
    // One tap logs one event.
    EXPECT_EQ(loggedUsageEvents("earnscore").size(), 1u);
    EXPECT_TRUE(opened);
}

TEST_F(PointTabTest, RowsByKindAndState)
{
    // Each case gives a server record and what its row must show. A badge and a mask exclude each
    // other in these cases: running offers have the badge, the others the mask.
    struct Case {
        const char* json;
        int kind; // 0 exchange, 1 raffle, 2 auction
        bool mask, circle;
        const char* maskTitle;
        const char* badge;
        const char* score;
        const char* value;
    };
    // Prices come in hundredths, so 1990 shows as 19.9元, and a missing field shows as 0. The same
    // status can read differently by kind: 1 is 未开始 for raffles and exchanges but 已结束 for
    // auctions. Auction rows take their points from max_consume_jifen inside "deal" and show the
    // number of bids in place of a price.
    const std::vector<Case> cases = {
        {R"({"status": 2, "required_jifen": 100, "price": 1990})", 1, false, false, "", "抽奖中", "100分", "原价19.9元"},
        {R"({"status": 1})", 1, true, true, "未开始", "", "0分", "原价0元"},
        {R"({"status": 5})", 1, true, false, "已抢光", "", "0分", "原价0元"},
        {R"({"status": 1, "deal_type": 1, "required_jifen": 500, "cur_price": 990})", 0, true, true, "未开始", "", "500分", "原价0元"},
        {R"({"status": 2})", 0, false, false, "", "换购中", "0分", "原价0元"},
        {R"({"status": 3})", 0, true, false, "已抢光", "", "0分", "原价0元"},
        {R"({"status": 2, "deal": {"max_consume_jifen": 880, "join_count": 4}})", 2, false, false, "", "竞拍中", "880分", "出价4次"},
        {R"({"status": 1, "deal": {"join_count": 2}})", 2, true, false, "已结束", "", "0分", "出价2次"},
    };
    showWindow();
    for (const auto& c : cases) {
        std::shared_ptr<KestoPointListBaseItem> item;
        std::shared_ptr<KestoPointDetailScoreDealListCell> cell;
        if (c.kind == 0) {
            // Exchange records are converted one at a time into an object made here.
            auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
            KestoPointService::convertToExchangeDeal(JSONValue(c.json), *deal);
            item = std::make_shared<KestoPointListZeroItem>();
            item->dealVo = deal;
            cell = makeShared<KestoPointListZeroCell>();
        } else if (c.kind == 1) {
            // The raffle converter takes a list, so the record is wrapped in brackets and the
            // first result used.
            auto records = KestoPointService::convertToRewardDealList(JSONValue(std::string("[") + c.json + "]"));
            item = std::make_shared<KestoPointListDrawItem>();
            item->dealVo = records->firstObject().objectAs<KestoPointDetailCommonDealVo>();
            cell = makeShared<KestoPointListDrawCell>();
        } else {
            // The auction converter expects the list under "deals", the shape of that server
            // reply.
            auto records = KestoPointService::convertToAuctionDealList(JSONValue(std::string("{\"deals\": [") + c.json + "]}"));
            item = std::make_shared<KestoPointListAuctionItem>();
            item->dealVo = records->firstObject().objectAs<KestoPointDetailCommonDealVo>();
            cell = makeShared<KestoPointListAuctionCell>();
        }
        // Positions checked below depend on this width of 375.
        cell->setFrame(Rect::make(0, 0, 375, 99));
        cell->setObject(item);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->maskView2()->isHidden(), !c.mask) << c.json;
        // Circle and title are compared only where the mask is shown.
        if (c.mask) EXPECT_EQ(cell->maskView2()->showCircle(), c.circle) << c.json;
        if (c.mask) EXPECT_EQ(cell->maskView2()->titleLabel()->text(), std::optional<std::string>(c.maskTitle)) << c.json;
        EXPECT_EQ(cell->stateLabel()->text().value_or(""), c.badge) << c.json;
        // True when the badge text is not empty: the badge picture must be there exactly when its
        // text is.
        EXPECT_EQ(cell->stateImg()->image() != nullptr, *c.badge != 0) << c.json;
        EXPECT_EQ(cell->scoreLabel()->text(), std::optional<std::string>(c.score)) << c.json;
        EXPECT_EQ(cell->valueLabel()->text(), std::optional<std::string>(c.value)) << c.json;
        // The badge starts 35 points from the right edge, at 340.
        EXPECT_DOUBLE_EQ(cell->stateImg()->frame().origin.x, 375 - 35) << c.json;
        if (c.kind == 2) EXPECT_DOUBLE_EQ(cell->valueLabel()->frame().origin.x, 202) << "moved 30 points right";
    }
}

TEST_F(PointTabTest, RowTextsPicturesAndGrade)
{
    showWindow();
    // Converts one record and returns its row already laid out, so frames can be read at once.
    const auto fill = [](const char* json) {
        auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
        KestoPointService::convertToExchangeDeal(JSONValue(json), *deal);
        auto item = std::make_shared<KestoPointListZeroItem>();
        item->dealVo = deal;
        auto cell = makeShared<KestoPointListZeroCell>();
        cell->setFrame(Rect::make(0, 0, 375, 99));
        cell->setObject(item);
        cell->layoutIfNeeded();
        return cell;
    };
    // Points plus cash: the cash part right after the points, no tag, the grade at the points' x.
    auto cash = fill(R"({"status": 1, "deal_type": 1, "required_jifen": 500, "cur_price": 990, "required_user_rank": 3, "title": "杯"})");
    // 990 hundredths make 9.9.
    EXPECT_EQ(cash->cashLabel()->text(), std::optional<std::string>("+9.9元"));
    EXPECT_FALSE(cash->cashLabel()->isHidden());
    // The cash part starts where the points text ends, so its place moves with the length of that
    // text.
    EXPECT_DOUBLE_EQ(cash->cashLabel()->frame().origin.x, cash->scoreLabel()->frame().maxX());
    EXPECT_TRUE(cash->dealTagImageView()->isHidden());
    EXPECT_FALSE(cash->gradeImageView()->isHidden());
    // Without a tag the grade takes the left edge of the points.
    EXPECT_DOUBLE_EQ(cash->gradeImageView()->frame().origin.x, cash->scoreLabel()->frame().origin.x);
    EXPECT_DOUBLE_EQ(cash->titleLabel()->frame().size.height, 21);
    // Zero-yuan: the tag, the grade 10 points after it; a long title takes two lines.
    auto zero = fill(R"({"status": 3, "deal_type": 0, "required_user_rank": 2,
        "title": "超长的积分兑换商品标题会占用两行的高度才能完整显示出来的内容"})");
    EXPECT_TRUE(zero->cashLabel()->isHidden());
    EXPECT_FALSE(zero->dealTagImageView()->isHidden());
    EXPECT_DOUBLE_EQ(zero->gradeImageView()->frame().origin.x, zero->dealTagImageView()->frame().maxX() + 10);
    // Two lines of 21, against one line for the short title above.
    EXPECT_DOUBLE_EQ(zero->titleLabel()->frame().size.height, 42);
    // Ranks 2 and 3 show a grade above; 1, 0 and a negative rank show none.
    for (const char* grade : {R"({"required_user_rank": 1})", R"({"required_user_rank": 0})", R"({"required_user_rank": -2})"})
        EXPECT_TRUE(fill(grade)->gradeImageView()->isHidden()) << grade;
}

TEST_F(PointTabTest, ThePictureRequestCarriesTheExposureText)
{
    // The picture itself does not matter here, only the headers of the request for it, so a 404
    // will do.
    server.reply("/pic/1.png", LoopbackReply::text("x", 404));
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    deal->dealId = 42;
    deal->sortId = 3;
    deal->smallImgUrl = server.url("/pic/1.png");
    auto item = std::make_shared<KestoPointListZeroItem>();
    item->dealVo = deal;
    showWindow();
    auto cell = makeShared<KestoPointListZeroCell>();
    cell->setFrame(Rect::make(0, 0, 375, 99));
    // The row is in the window before it gets its item, as it would be in a table.
    window->addSubview(cell);
    cell->setObject(item);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/pic/1.png") > 0; }));
    // No screen is opened in this test, so the last request is the one for the picture.
    const auto referer = server.requests().back().header("Referer");
    ASSERT_TRUE(referer);
    // The second field is the offer's dealId, 42.
    EXPECT_TRUE(referer->starts_with("qvw|42|")) << *referer;
    EXPECT_NE(referer->find("|13|"), std::string::npos) << *referer;
}

TEST_F(PointTabTest, EachOffersPictureIsAskedForOnce)
{
    // Every offer with a picture of its own, held until the rows have settled, so each
    // download is still running whenever a row is filled again.
    auto gate = std::make_shared<ReplyGate>();
    // Picture requests arrive and are counted, but get no answer until the gate is released.
    server.handle("/pic/*", gate->hold([] { return LoopbackReply::text("x", 404); }));
    // Like the fixture's handler, but with a picture address built from each offer's id, so two
    // requests for one path mean one offer asked twice.
    server.handle("/UrlBaseNeedLogin/welfare/all", [this](const LoopbackRequest& request) {
        const int offset = Value(request.queryValue("offset").value_or("0")).intValue();
        if (offset >= endAt) return LoopbackReply::json("[]");
        std::string json = "[";
        for (int i = 0; i < pageLength; ++i) {
            const int id = offset + 1 + i;
            json += std::string(i ? "," : "") + R"({"id": )" + std::to_string(id)
                + R"(, "title": "积分好礼", "required_jifen": 300, "price": 1990, "status": 2, "deal_type": 0, )"
                + R"("image_url": {"small": ")" + server.url("/pic/" + std::to_string(id) + ".png") + R"("}})";
        }
        return LoopbackReply::json(json + "]");
    });
    open();
    ASSERT_TRUE(loaded());
    settle();
    // Counted once the rows have settled; the pictures expected below are those of the rows in
    // view.
    const int rows = int(shown()->tableView()->visibleCells().size());
    ASSERT_GT(rows, 2);
    // The rest wait in the client's queue for a connection, running all the same.
    ASSERT_TRUE(gate->waitForArrivals(std::min(rows, platform::HttpClient::shared().maxConcurrentRequests())));
    // Gives the rows another pass while their downloads are still held, the moment at which a
    // second request for the same picture would go out.
    settle();
    gate->release();
    // Waits until the client has nothing left to do, so queued requests are in the count as well.
    ASSERT_TRUE(waitForClientQuiet());
    std::map<std::string, int> asked;
    for (const auto& r : server.requests())
        if (r.path.starts_with("/pic/")) ++asked[r.path];
    // One path for each row in view; the loop then checks that none was asked for twice.
    EXPECT_EQ(int(asked.size()), rows);
    for (const auto& [path, times] : asked)
        EXPECT_EQ(times, 1) << path;
}

TEST_F(PointTabTest, TheTabsPicture)
{
    // The points line is drawn only for a logged-in user.
    logIn(880, 0);
    open();
    ASSERT_TRUE(loaded());
    settle();
    // Drawn at two pixels to the point, so point 10 is pixel 20; the checks below multiply by 2
    // for this.
    auto picture = renderWindow(*window, 2);
    keepRender("point-tab-375x667", picture);
    // Each colour channel may be off by up to 5: for 0xE63955 red may lie between 225 and 235.
    const auto near = [&](double x, double y, std::uint32_t rgb) {
        const auto p = picture->pixel(static_cast<int>(x * 2), static_cast<int>(y * 2));
        return std::abs(p.r - int(rgb >> 16)) < 6 && std::abs(p.g - int((rgb >> 8) & 255)) < 6
            && std::abs(p.b - int(rgb & 255)) < 6;
    };
    const Rect header = screen->topView()->frame();
    EXPECT_TRUE(near(10, header.origin.y + 5, 0xE63955)) << "the header";
    // Converted to window coordinates, since the picture shows the window and the header scrolls
    // inside the table.
    const Rect line = shown()->tableView()->tableHeaderView()->convertRectToView(shown()->tableView()->tableHeaderView()->bounds(), nullptr);
    // At 2 points down the sample lies above the label, which starts at 5, so it meets the strip's
    // own colour.
    EXPECT_TRUE(near(370, line.origin.y + 2, 0xF0F0F0)) << "the points line";
    const double hairline = screen->lineLayer()->frame().origin.y;
    // Here x is already in pixels: 100 is point 50.
    const auto p = picture->pixel(100, static_cast<int>(hairline * 2));
    EXPECT_TRUE(std::abs(p.r - 0xE5) < 6 && std::abs(p.b - 0xE5) < 6) << "the top bar's hairline";
}

} // namespace
