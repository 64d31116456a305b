// The daily-ten list against a real HTTP server: the one page with its banner header, the
// rows' positions and list type, opening deals, the rows' heights, state pictures and
// keyword buttons that open the search page.
#include "Source/DailyTen/KestoDailyTenVCL.h"

#include <gtest/gtest.h>

#include "Source/DailyTen/KestoDailyRecommandButton.h"
#include "Source/DailyTen/KestoDailyTenCell.h"
#include "Source/DailyTen/KestoDailyTenHeaderView.h"
#include "Source/DailyTen/KestoDailyTenItem.h"
#include "Source/DailyTen/KestoDailyTenModel.h"
#include "framework/Core/Dao/QKLogDao.h"
#include "framework/Core/QKFileUtil.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDailyTenVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/ListScreenTest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

constexpr const char* tenPath = "/UrlBase/v3/tendeals";
constexpr const char* bannerPath = "/UrlBase/kesto/bannerv2.json";

// Takes the place of the app's forwarding: it records the parameters of each deal page and returns
// true, so a test can check how many pages were opened and with what.
class Router : public KestoForwardDelegate {
public:
    std::vector<Value> dealPages;
    bool openDealDetailPage(const Value& params) override
    {
        dealPages.push_back(params);
        return true;
    }
};

// An empty page that SetUp registers under the search page's storyboard names, so a keyword tap
// has something to push and the test can recognise it by its type.
class SearchPage : public QKBaseViewCTL {
public:
    using QKBaseViewCTL::QKBaseViewCTL;
};

// A time relative to now, in the text format the records use for their begin and expire times;
// negative seconds lie in the past.
std::string at(double seconds)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
}

// One record of the list reply. The deal is running: it began an hour ago and ends in a day. The
// arguments go into the JSON unescaped, so they mustn't contain quotes or backslashes. The words
// are one comma-separated string, which the row splits into keywords.
std::string tenJson(int id, const std::string& wap, const std::string& words, const std::string& reason = "")
{
    return R"({"id":)" + std::to_string(id) + R"(,"title":"好物)" + std::to_string(id)
        + R"(","price":1990,"list_price":3980,"baoyou":1,"wap_url":")" + wap + R"(","recommend_reason":")"
        + reason + R"(","begin_time":")" + at(-3600) + R"(","expire_time":")" + at(86400)
        + R"(","related_recommend":[{"type":0,"value":")" + words + R"("}]})";
}

class KestoDailyTenVCLTest : public ListScreenTest<KestoDailyTenVCL> {
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        // The handlers read tenBody and bannerBody when a request arrives, so a test can change a
        // reply at any moment before its request.
        server.handle(tenPath, [this](const LoopbackRequest&) { return LoopbackReply::json(tenBody); });
        server.handle(bannerPath, [this](const LoopbackRequest&) { return LoopbackReply::json(bannerBody); });
        router = std::make_shared<Router>();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        Storyboard::registerFactory(
            "KestoSearchHomeVCL", "KestoSearchHomeVCLID", [] { return makeShared<SearchPage>(); });
    }
    void TearDown() override
    {
        // Dropped before the base class tears down, so the fixture's pointer doesn't keep the
        // table alive past its screen.
        table.reset();
        ListScreenTest::TearDown();
    }
    // The parameters go in before the screen is shown, so viewDidLoad finds a model and doesn't
    // build the default one.
    void open(Value params = Value::dictionary({}))
    {
        auto made = KestoDailyTenVCL::make();
        made->setParameters(params);
        showList(made);
        table = screen->tableView();
    }
    // Also 0 while the table has no data source, so a count of 0 alone doesn't show that the list
    // has arrived.
    int rows() { return table && table->dataSource() ? table->numberOfRowsInSection(0) : 0; }
    // A position past the end throws from at(); an item of another type gives null.
    std::shared_ptr<KestoDailyTenItem> item(std::size_t i)
    {
        return std::dynamic_pointer_cast<KestoDailyTenItem>(screen->dailyTenModel()->items().at(i));
    }
    // The banner that arrives 0.1 s after the list.
    void awaitBanner()
    {
        // Moving the test clock by the delay runs the posted banner load. The wait then ends when
        // the server has seen one banner request and the service holds none, so the reply has been
        // dealt with. The count is exact, which makes this helper fit only the first banner load
        // of a test.
        clock.advance(KestoDailyTenVCL::bannerDelay);
        const auto& banners = *screen->dailyTenModel()->bannerService();
        ASSERT_TRUE(
            waitFor([&] { return server.requestCount(bannerPath) == 1 && banners.requestArray().empty(); }));
    }
    static std::vector<std::string> events() { return loggedUsageLines(); }

    // Three deals that differ where the tests look: 11 has an address, a reason and six words, one
    // of them empty; 12 has no address; 13 has an address but no words. has_next is 1, yet the
    // screen must not show a load-more row.
    std::string tenBody = "{\"objects\":[" + tenJson(11, "http://m/11", "裙子,,凉鞋,包,帽子,围巾", "一句话")
        + "," + tenJson(12, "", "") + "," + tenJson(13, "http://m/13", "") + "],\"meta\":{\"has_next\":1}}";
    // The empty detail gives the header without text, which is as high as the picture alone.
    std::string bannerBody
        = R"([{"id":1,"title":"每日十件","image_big_ios_url":"http://p/b.png","detail":""}])";
    std::shared_ptr<Router> router;
    std::shared_ptr<TableView> table;
};

// One screen goes through all the steps: held list reply, rows, first banner, a second banner with
// text, then taps. Later steps build on the state the earlier ones left, so their order counts.
TEST_F(KestoDailyTenVCLTest, OnePageWithItsBannerHeaderPositionsAndListType)
{
    // A screen of this width gets the 300-point text width that the label's frame is checked
    // against below.
    platform::screen().width = 320;
    platform::screen().height = 568;
    // The list is held while the window settles: an answer within that moment of the clock
    // would let the delayed banner load before the header is looked at.
    auto gate = std::make_shared<ReplyGate>();
    server.handle(tenPath, gate->hold([this] { return LoopbackReply::json(tenBody); }));
    auto made = KestoDailyTenVCL::make();
    made->setParameters(Value::dictionary({{"pageFrom", Value(4)}, {"cId", Value("31")}}));
    screen = made;
    nav = showNavigation<QKUINavigationController>(screen);
    // The request has to be waiting at the gate before the release, so the reply can't come before
    // the window is shown.
    ASSERT_TRUE(gate->waitForArrivals(1));
    gate->release();
    table = screen->tableView();
    ASSERT_TRUE(waitFor([&] { return rows() == 3; })) << "one page, no load-more row";
    const auto request = server.requests().front();
    EXPECT_EQ(request.path, tenPath);
    EXPECT_TRUE(request.queryValue("user_type"));
    EXPECT_EQ(request.queryValue("page"), "1");
    EXPECT_EQ(request.queryValue("per_page"), "20");
    EXPECT_TRUE(request.queryValue("user_role"));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(item(i)->sortId, static_cast<int>(i));
        EXPECT_EQ(item(i)->dealDetailFrom, 4);
        EXPECT_EQ(item(i)->cId, "31");
    }
    EXPECT_EQ(item(0)->price, "19.9");
    EXPECT_FALSE(table->tableHeaderView()) << "no header before the banner";

    awaitBanner();
    const auto& banner = *server.lastRequest();
    EXPECT_EQ(banner.queryValue("url_name"), "dailyten");
    EXPECT_EQ(banner.queryValue("cityid"), "1");
    EXPECT_FALSE(banner.queryValue("student"));
    // This is the very object viewDidLoad built, attached to the table only now that a banner has
    // come.
    ASSERT_EQ(table->tableHeaderView(), screen->headerDailyTenView());
    EXPECT_EQ(table->tableHeaderView()->frame().size.height, 122);
    EXPECT_TRUE(screen->headerDailyTenView()->primaryLabel()->isHidden());

    // With a one-line text the header grows by the text's line (at least 21) + 139 on a
    // 300-point width: 160 with the phone's 15-point line, the pinned font's line here.
    bannerBody = R"([{"id":1,"image_big_ios_url":"http://p/b.png","detail":"十件好物"}])";
    // Called directly, so no delay has to pass, and the handler answers with the bannerBody just
    // changed. The wait watches the height because it leaves 122 only when the new text has been
    // applied.
    screen->loadBannerItems();
    ASSERT_TRUE(waitFor([&] { return screen->headerDailyTenView()->frame().size.height != 122; }));
    // Measured with the font at hand, under the same minimum of 21 that dynamicHeight applies, so
    // the check doesn't depend on one font's line height.
    const double line
        = std::max(21.0, sizeWithFont("十件好物", Font::systemFont(15), {300, kUnbounded}).height);
    EXPECT_EQ(screen->headerDailyTenView()->frame().size.height, line + 139);
    EXPECT_GE(line + 139, 160);
    EXPECT_FALSE(screen->headerDailyTenView()->primaryLabel()->isHidden());
    EXPECT_EQ(screen->headerDailyTenView()->primaryLabel()->frame(), Rect::make(10, 128, 300, line));
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    ASSERT_TRUE(picture);
    keepRender("daily-ten-list", picture);

    // A tap opens the deal record of the row with "pageFrom" 14; an empty address nothing.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(0, 0)));
    // Row 1 is deal 12, whose address is empty: the tap lands on the row, but the count of opened
    // pages stays at 1.
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(1, 0)));
    ASSERT_EQ(router->dealPages.size(), 1u);
    EXPECT_EQ(router->dealPages[0]["pageFrom"], Value(14));
    EXPECT_EQ(router->dealPages[0]["sortId"], Value("0"));
    EXPECT_EQ(router->dealPages[0]["_standard_identifier"], Value("KestoDealDetail@KestoDealDetailWebVCL"));
    ASSERT_TRUE(router->dealPages[0]["deal"].objectAs<KestoDealVo>());
    EXPECT_EQ(router->dealPages[0]["deal"].objectAs<KestoDealVo>()->dealId, 11);

    // A row the reply gave no deal record for opens nothing.
    screen->dailyTenModel()->items2().resize(2);
    EXPECT_TRUE(touch::tapRow(*table, IndexPath::make(2, 0)));
    EXPECT_EQ(router->dealPages.size(), 1u);
}

TEST_F(KestoDailyTenVCLTest, AnEmptyListShowsTheNoDataTipAndStillAsksForTheBanner)
{
    tenBody = R"({"objects":[],"meta":{"has_next":0}})";
    bannerBody = "[]";
    open();
    // rows() is 0 both before and after an empty reply, so the wait looks for the data source,
    // which reloadTableData sets for an empty list too.
    ASSERT_TRUE(waitFor([&] { return server.requestCount(tenPath) == 1 && table->dataSource(); }));
    EXPECT_EQ(rows(), 0);
    // open() passed no pageFrom, so the model holds the defaults.
    EXPECT_EQ(screen->dailyTenModel()->dealDetailFrom(), 14);
    EXPECT_EQ(screen->dailyTenModel()->cId(), "");
    awaitBanner();
    // The banner is asked for after the list's reply (the window's first turn of the clock
    // may already have run its delay).
    EXPECT_EQ(server.requests().back().path, bannerPath);
    EXPECT_FALSE(table->tableHeaderView()) << "an empty banner reply shows no header";
}

TEST_F(KestoDailyTenVCLTest, RowsTheirHeightsStatePicturesAndKeywordButtons)
{
    platform::screen().width = 320;
    platform::screen().height = 568;
    open();
    ASSERT_TRUE(waitFor([&] { return rows() == 3; }));
    // An empty reason still takes one line.
    EXPECT_EQ(KestoDailyTenCell::tableView(*table, item(1)), 336);

    auto cell
        = std::dynamic_pointer_cast<KestoDailyTenCell>(table->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    ASSERT_TRUE(cell);
    // The prefix comes from the record's baoyou of 1; the title itself is just "好物11".
    EXPECT_EQ(cell->primaryLabel()->text(), "【包邮】好物11");
    EXPECT_EQ(cell->priceLabel()->text(), "¥ 19.9");
    EXPECT_EQ(cell->recommandLabel()->text(), "相关推荐");
    // Six words, one empty: three buttons, left to right from the caption, 12 apart.
    ASSERT_EQ(cell->buttonArray().size(), 3u);
    cell->layoutIfNeeded();
    // Each start is rounded down before the width and the gap are added. A caption ending at 70.6
    // would put the first button at 70 and, with a width of 50, the second at 70 + 50 + 12 = 132.
    // The first button has no gap before it.
    double x = cell->recommandLabel()->frame().maxX();
    for (int i = 0; i < 3; ++i) {
        const auto& button = cell->buttonArray()[i];
        EXPECT_EQ(button->tag(), i);
        EXPECT_EQ(button->frame().origin.x, std::floor(x));
        EXPECT_EQ(button->frame().size.width, button->buttonSizeWithRecommandText().width + 22);
        EXPECT_EQ(button->frame().size.height, 16);
        x = std::floor(x) + button->frame().size.width + 12;
    }
    EXPECT_EQ(cell->buttonArray()[1]->recommandString(), "凉鞋");

    // The second keyword opens the search page with it and logs "dsearch".
    EXPECT_TRUE(touch::tap(cell->buttonArray()[1]));
    // Gives timed work started by the tap a second of the test clock before the top page is read.
    clock.advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<SearchPage>(nav->topViewController()));
    EXPECT_EQ(std::dynamic_pointer_cast<SearchPage>(nav->topViewController())->paramDict()["keyword"],
        Value("凉鞋"));
    const auto lines = events();
    // Only the event's name at the start and the keyword at the end are checked; the fields
    // between them are left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("dsearch|") && line.ends_with("|d:凉鞋");
    })) << testing::PrintToString(lines);

    // A reused row shows the next item's buttons only: none.
    cell->prepareForReuse();
    EXPECT_TRUE(cell->buttonArray().empty());
    // Item 2 was made with an empty word string, so it yields no button, while the caption stays.
    cell->setObject(item(2));
    EXPECT_TRUE(cell->buttonArray().empty());
    EXPECT_EQ(cell->recommandLabel()->text(), "相关推荐");

    // The state picture: sold out, then not started, then ended.
    struct Case {
        int oos;
        std::string begin, expire;
        // nullptr marks the running deal, for which the picture view must be hidden.
        const char* picture;
    };
    // The rows fix the order of precedence. Sold out wins over not started (first row) and over
    // ended (fifth); not started wins over ended when both would hold (third). An empty begin time
    // counts as already started (fourth). The times lie at least 60 seconds from now, so the time
    // the test itself takes doesn't tip a case over.
    const Case cases[] = {
        {1, at(600), at(86400), KestoDailyTenCell::soldOutPicture},
        {0, at(600), at(86400), KestoDailyTenCell::noStartPicture},
        {0, at(600), at(-60), KestoDailyTenCell::noStartPicture},
        {0, "", at(-60), KestoDailyTenCell::expirePicture},
        {1, "", at(-60), KestoDailyTenCell::soldOutPicture},
        {0, at(-600), at(86400), nullptr},
    };
    for (const Case& c : cases) {
        // The item shares this record, so changing it in place gives item(2) the case's values
        // without another reply.
        auto record = item(2)->dealVo;
        record->oos = c.oos;
        record->beginTime = c.begin;
        record->expireTime = c.expire;
        // The item is the same object in each round; clearing the cell first makes the next
        // setObject a change of object, so the new values are taken up.
        cell->setObject(nullptr);
        cell->setObject(item(2));
        EXPECT_EQ(cell->soldOutImageView()->isHidden(), c.picture == nullptr) << c.begin << " " << c.expire;
        if (c.picture) {
            EXPECT_EQ(
                cell->soldOutImageView()->defaultImage(), QKURLCache::sharedCache()->imageForURL(c.picture));
        }
    }
}

} // namespace
