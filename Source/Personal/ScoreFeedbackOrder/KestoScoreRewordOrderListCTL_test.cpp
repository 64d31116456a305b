// The points-returning orders: the record read from a trade as a table of edge cases, and
// the list against a real HTTP server on the virtual clock (paging, the end footer, the
// row's texts, the show-order button and its forward, a cell given its item twice).
#include "Source/Personal/ScoreFeedbackOrder/KestoScoreRewordOrderListCTL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoScoreFeedbackOrderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Touch.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"

using namespace platform;

namespace {

Value json(const std::string& text)
{
    return jsonDecode(text);
}

// Builds one trade of the reply. The id runs through the order number, title, picture path and
// create_url, so a test can tell rows apart: id 1 gives "K1", "保温杯1" and "/pic/1.png". The price
// fields are in hundredths: the row test expects 1990 to show as "￥19.90".
std::string trade(int id, bool posted = false)
{
    const std::string n = std::to_string(id);
    return "{\"id\": \"K" + n + "\", \"deal\": 77, \"title\": \"保温杯" + n
        + "\", \"price\": 1990, \"list_price\": 3990, \"discount\": \"5.0\", \"score\": \"19\","
          " \"create_time\": \"2026-12-14 10:20\", \"image_url\": {\"big\": \"/pic/" + n
        + ".png\"}, \"topics\": {\"has_posted\": " + (posted ? "true" : "false")
        + ", \"create_url\": \"http://127.0.0.1/topics/new?o=" + n + "\"}}";
}

// A reply of count trades with consecutive ids from first: trades(7, 21) holds K21 to K27, which
// suits a second page. Only the second trade is marked as posted, so trades(2) gives one row with
// the show-order button and one without.
std::string trades(int count, int first = 1)
{
    std::string text = "{\"trades\": [";
    // The comma goes before each trade but the first, so a count of 0 still gives a valid empty
    // array.
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + trade(first + i, i == 1);
    return text + "]}";
}

} // namespace

TEST(ScoreFeedbackOrderConverter, TradesAsATable)
{
    // The rows below fill this by position, so the order of the fields matters. The optional texts
    // tell an absent value from an empty one, while an absent price is plain 0.
    struct Case {
        const char* name;
        const char* trade;
        std::optional<std::string> orderId, title, earnScore, imgUrl, discount;
        std::int64_t price, originPrice;
        bool topic, hasPosted;
    };
    // Each row is one trade's text followed by what the converter must read from it. A number
    // becomes text (12 gives "12", 4.5 gives "4.5") and a price sent as text becomes a number
    // ("990" gives 990). A topics object makes a topic even without has_posted, but an array in
    // its place makes none. A trade that isn't an object still counts as one order, with nothing
    // filled in.
    const Case cases[] = {
        {"whole", R"({"id": "K1", "title": "杯", "price": 1990, "list_price": 3990, "discount": "5.0",
            "score": "19", "image_url": {"big": "b", "small": "s"}, "topics": {"has_posted": true}})",
            "K1", "杯", "19", "b", "5.0", 1990, 3990, true, true},
        {"numbers become texts", R"({"id": 12, "score": 30, "discount": 4.5, "price": "990"})", "12", {}, "30",
            {}, "4.5", 990, 0, false, false},
        {"nulls read as absent", R"({"id": null, "title": null, "image_url": null, "topics": null})", {}, {}, {},
            {}, {}, 0, 0, false, false},
        {"topics without has_posted", R"({"topics": {"create_url": "c"}})", {}, {}, {}, {}, {}, 0, 0, true, false},
        {"topics of the wrong kind", R"({"topics": [true], "image_url": "x"})", {}, {}, {}, {}, {}, 0, 0, false,
            false},
        {"not an object", R"("trade")", {}, {}, {}, {}, {}, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The trade is wrapped in a whole reply so that each case goes through the public list
        // converter.
        auto list = KestoPointService::convertToScoreFeedbackOrderList(
            json(std::string("{\"trades\": [") + c.trade + "]}"));
        // An assertion rather than an expectation: the next line reads index 0, which an empty
        // list doesn't have. The case's name is added to each message to tell which row of the
        // table failed.
        ASSERT_EQ(list->count(), 1u) << c.name;
        auto order = list->objectAtIndex(0).objectAs<KestoScoreFeedbackOrderVo>();
        ASSERT_TRUE(order) << c.name;
        EXPECT_EQ(order->orderId, c.orderId) << c.name;
        EXPECT_EQ(order->title, c.title) << c.name;
        EXPECT_EQ(order->earnScore, c.earnScore) << c.name;
        EXPECT_EQ(order->imgUrl, c.imgUrl) << c.name;
        EXPECT_EQ(order->discount, c.discount) << c.name;
        EXPECT_EQ(order->price, c.price) << c.name;
        EXPECT_EQ(order->originPrice, c.originPrice) << c.name;
        // Only the presence of the topic is compared, not what it holds.
        EXPECT_EQ(order->topic != nullptr, c.topic) << c.name;
        EXPECT_EQ(order->hasPosted, c.hasPosted) << c.name;
    }
    // In reply order; no "trades" array gives none.
    auto two = KestoPointService::convertToScoreFeedbackOrderList(json(trades(2)));
    ASSERT_EQ(two->count(), 2u);
    EXPECT_EQ(two->objectAtIndex(1).objectAs<KestoScoreFeedbackOrderVo>()->orderId, "K2");
    // The replies with no usable array: the key absent, an object in its place, the rows under
    // another key, and an array at the top level.
    for (const char* reply : {R"({})", R"({"trades": {}})", R"({"items": [{}]})", R"([])"})
        EXPECT_EQ(KestoPointService::convertToScoreFeedbackOrderList(json(reply))->count(), 0u) << reply;
}

namespace {

// Takes the place of the app's forward controller and keeps the parameters instead of opening a
// page, so a test can read what the button sent.
class PostRouter : public KestoForwardController {
public:
    std::vector<Value> posts;
    void openPublishPostsPage(const Value& params) override { posts.push_back(params); }
};

// Runs the screen against the loopback server. A test first sets the reply for the list's path,
// then calls open(), because opening the screen sends the first request.
class ScoreFeedbackListTest : public LoopbackScreenTest {
protected:
    // The router becomes the forward delegate before any screen exists, so a tap on the show-order
    // button ends up in router->posts.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    // The navigation controller and the screen are let go before the base class's own teardown, so
    // that the fixture no longer holds them when it runs.
    void TearDown() override
    {
        nav.reset();
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Each call builds a new screen and replaces the one held before, which lets one test open the
    // list several times. It returns after the first page has been handled.
    void open()
    {
        screen = KestoScoreRewordOrderListCTL::make();
        nav = showNavigation<QKUINavigationController>(screen);
        // The screen draws its title in its own navigator view, which the first list test checks,
        // so the controller's bar is hidden.
        nav->setNavigationBarHidden(true);
        settle();
    }
    // Waits for the requests to end, moves the virtual clock on and then lays out the window, so
    // that the rows of a new reply are in place before a test looks at them.
    void settle()
    {
        // In a helper this assertion leaves only settle(); the test that called it goes on with
        // its next line.
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
        window->layoutIfNeeded();
    }
    // The list requests so far, in the order the server recorded them. Other paths, such as
    // pictures, are left out so that they can't disturb the counts. The result is a copy, so a
    // test calls this again after each load.
    std::vector<LoopbackRequest> sent() const
    {
        std::vector<LoopbackRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/UrlBaseNeedLogin/trade/list") found.push_back(r);
        return found;
    }
    std::shared_ptr<PostRouter> router = std::make_shared<PostRouter>();
    std::shared_ptr<KestoScoreRewordOrderListCTL> screen;
    std::shared_ptr<QKUINavigationController> nav;
};

} // namespace

TEST_F(ScoreFeedbackListTest, PagesOfTwentyThenAShortPageEndsTheList)
{
    server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json(trades(20)));
    open();
    auto model = screen->orderModel();
    ASSERT_TRUE(model);
    // Twenty trades and the load-more row make 21. This is an assertion because back() needs a
    // list that isn't empty.
    ASSERT_EQ(model->items().size(), 21u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreItem>(model->items().back()));
    EXPECT_TRUE(model->hasNext());
    EXPECT_FALSE(model->isNoMoreData);
    EXPECT_FALSE(screen->tableView()->tableFooterView());
    // The offset is the number of trades before the page: 0 for page 1 and 20 for page 2 at 20 a
    // page.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].queryValue("limit"), "20");
    EXPECT_EQ(sent()[0].queryValue("offset"), "0");
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoScoreFeedbackDataSource>(screen->dataSource()));
    // The title label is the navigation item's title view, drawn in the screen's bar.
    ASSERT_TRUE(screen->titleView());
    EXPECT_EQ(screen->navigationItem().titleView, screen->titleView());
    ASSERT_TRUE(screen->qkNavigatorView() && screen->qkNavigatorView()->navigatorItem());
    EXPECT_EQ(screen->qkNavigatorView()->navigatorItem()->titleView(), screen->titleView());
    // A label that belongs to a window is really in the view tree, not just held by the navigation
    // item.
    EXPECT_TRUE(screen->titleView()->window());
    EXPECT_EQ(screen->titleView()->text(), std::optional<std::string>("返积分订单"));

    // The next page, as scrolling near the end asks for it.
    server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json(trades(7, 21)));
    // The page number has to be set before loadItems(), since the offset sent comes from it: page
    // 2 asks for offset 20.
    model->setPageNumber(2);
    screen->loadItems();
    settle();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].queryValue("offset"), "20");
    // 20 and 7 trades make 27. The load-more row is gone, which the loop below confirms by
    // checking the type of every item.
    ASSERT_EQ(model->items().size(), 27u);
    for (const auto& item : model->items())
        EXPECT_TRUE(std::dynamic_pointer_cast<KestoScoreFeedbackOrderListItem>(item));
    // Seven trades are fewer than the 20 asked for, so the list counts as ended and the finish
    // footer appears.
    EXPECT_FALSE(model->hasNext());
    EXPECT_TRUE(model->isNoMoreData);
    auto footer = std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(screen->tableView()->tableFooterView());
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->frame().size.height, 60);

    // Scrolling to the end asks for nothing more.
    auto table = screen->tableView();
    // The furthest offset is the content's height less the visible height, held at 0 for content
    // shorter than the table.
    table->setContentOffset(Point {0, std::max(0.0, table->contentSize().height - table->bounds().size.height)}, false);
    screen->scrollViewDidScroll(*table);
    settle();
    EXPECT_EQ(sent().size(), 2u);
    keepRender("score-feedback-orders-end", renderWindow(*window, 2));
}

TEST_F(ScoreFeedbackListTest, NoOrdersOrNoItemsShowTheEmptyTipAndNoFooter)
{
    // An empty array and a reply with no trades key must look the same to the user. Each pass
    // opens a new screen, so nothing from the first reply can satisfy the checks of the second.
    for (const char* reply : {R"({"trades": []})", R"({"status": 0})"}) {
        server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json(reply));
        open();
        EXPECT_TRUE(screen->orderModel()->items().empty()) << reply;
        EXPECT_TRUE(screen->view()->viewWithTag(kKestoPageTipTag)) << reply;
        EXPECT_FALSE(screen->tableView()->tableFooterView()) << reply;
    }
}

TEST_F(ScoreFeedbackListTest, AFailedPageKeepsTheRows)
{
    server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json(trades(20)));
    open();
    // The failing reply replaces the good one only after the first page is in, so just the second
    // request meets the 500.
    server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json("{}", 500));
    // A finger scrolls to the last row, where the next page is asked for.
    auto table = screen->tableView();
    // With 21 rows the last index is 20, the load-more row. Here the scrolling itself has to cause
    // the request; the test doesn't call loadItems().
    table->scrollToRowAtIndexPath(
        IndexPath {0, table->numberOfRowsInSection(0) - 1}, TableViewScrollPosition::Bottom, false);
    window->layoutIfNeeded();
    settle();
    // Exactly one request more: the failure must not send another by itself.
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent().back().queryValue("offset"), "20");
    // The 20 trades and the load-more row are all still there.
    EXPECT_EQ(screen->orderModel()->items().size(), 21u);
}

TEST_F(ScoreFeedbackListTest, RowTextsButtonAndPost)
{
    server.reply("/UrlBaseNeedLogin/trade/list", LoopbackReply::json(trades(2)));
    open();
    auto table = screen->tableView();
    EXPECT_EQ(table->backgroundColor(), Color::fromRGB(0xF0F0F0));
    const auto& items = screen->orderModel()->items();
    ASSERT_EQ(items.size(), 2u);
    // These cells are made by hand, outside the table, so their labels can be read whatever the
    // table has on show.
    auto first = makeShared<KestoScoreFeedbackOrderListCell>();
    auto second = makeShared<KestoScoreFeedbackOrderListCell>();
    first->setObject(items[0]);
    second->setObject(items[1]);
    // The height comes from a static method, so no cell is needed to measure a row.
    EXPECT_DOUBLE_EQ(KestoScoreFeedbackOrderListCell::tableView(*table, items[0]), 142);
    EXPECT_EQ(first->price()->text(), "￥19.90");
    EXPECT_EQ(first->originPrice()->text(), "原价39.90");
    EXPECT_EQ(first->discount()->text(), "5.0折");
    EXPECT_EQ(first->orderId()->text(), "K1");
    EXPECT_EQ(first->earnScore()->text(), "19");
    EXPECT_EQ(first->dayTime()->text(), "2026-12-14 10:20");
    EXPECT_EQ(first->title()->text(), "保温杯1");
    EXPECT_FALSE(first->showOrder()->isHidden());
    EXPECT_TRUE(second->showOrder()->isHidden()) << "posted already";
    keepRender("score-feedback-orders", renderWindow(*window, 2));

    // The first row's 晒单 as the list draws it, touched there.
    auto shown = std::dynamic_pointer_cast<KestoScoreFeedbackOrderListCell>(
        table->cellForRowAtIndexPath(IndexPath {0, 0}));
    // The cast gives null for a missing cell or one of another class, and the tap below needs a
    // real one.
    ASSERT_TRUE(shown);
    // A real touch rather than a call to the handler, so the button's target and the way through
    // the forward singleton to the router are tested as well.
    EXPECT_TRUE(touch::tap(shown->showOrder()));
    ASSERT_EQ(router->posts.size(), 1u);
    EXPECT_EQ(router->posts[0]["create_url"].stringValue(), "http://127.0.0.1/topics/new?o=1");
    EXPECT_EQ(router->posts[0]["dealName"].stringValue(), "保温杯1");
    EXPECT_EQ(router->posts[0]["no"].stringValue(), "K1");

    // The same item again changes nothing, the picture included.
    auto item = first->item();
    // The marker is a path the item would never give. If setting the same item again redid the
    // row, the item's own picture path would replace it.
    first->orderImageView()->setUrlPath(std::string("marker"));
    first->setObject(item);
    EXPECT_EQ(first->orderImageView()->urlPath(), std::optional<std::string>("marker"));
}

TEST(ScoreFeedbackDataSource, RowsByItem)
{
    // Choosing a cell class needs neither a screen nor a server; the sources hold no items, and
    // the object passed in decides.
    auto table = TableView::make(Rect::make(0, 0, 320, 480));
    KestoScoreFeedbackDataSource source(QKItems {});
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoLoadMoreItem>()).name, "KestoLoadMoreCell");
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoScoreFeedbackOrderListItem>()).name,
        "KestoScoreFeedbackOrderListCell");
    KestoPersonalScoreDataSource base(QKItems {});
    // The personal score data source must give the same cell for an order item as the feedback
    // list's own source.
    EXPECT_EQ(base.cellClassForObject(*table, std::make_shared<KestoScoreFeedbackOrderListItem>()).name,
        "KestoScoreFeedbackOrderListCell");
}
