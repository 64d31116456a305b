// My points against a real server: what opening sends, the tabs and their requests, the
// expiring batches, paging by the load-more row, the hint and the record colours.
#include "Source/Personal/ScoreHistory/KestoMyScoreViewCTL.h"

#include <gtest/gtest.h>

#include "platform/foundation/Json.h"

#include "Source/Personal/ScoreHistory/KestoMyScoreCells.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Builds one page of records with ids counting up from first. Scores alternate by position: -200
// at even positions, 10 at odd ones. has_next is true whatever the count, so a list that stops
// after a page of 3 stops because the page is short and not because of that flag.
std::string history(int first, int count)
{
    std::string json = "{\"score\": 1280, \"has_next\": true, \"score_histories\": [";
    for (int i = 0; i < count; ++i)
        json += std::string(i ? "," : "") + "{\"id\": " + std::to_string(first + i)
            + ", \"description\": \"签到\", \"create_time\": \"2026-12-01 08:00:00\", \"score\": "
            + std::to_string(i % 2 ? 10 : -200) + "}";
    return json + "]}";
}

// Replaces the app's page routing for the test, so opening the rules page only raises a counter.
class Router : public KestoForwardController {
public:
    int rules = 0;
    void openPointRulePage(const Value&) override { ++rules; }
};

class MyScoreTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the replies below are registered on its server.
        LoopbackScreenTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // Three batches: one partly spent (3 left of 5) with an expiry time, one with no
        // expire_time key and one where it is null. Together with the title row they make the four
        // rows expected on the expiring tab.
        server.reply("/UrlSSO/m/jump_to",
            LoopbackReply::json(
                R"({"score": 120, "expiring_score": 30, "expiring_time": "2015-06-30 23:59:59",
                "score_accounts": [{"description": "签到", "score": 3, "income": 5, "expire_time": "2027-01-31 23:59:59"},
                {"description": "兑换退回", "score": 100, "income": 100},
                {"description": "邀请好友", "score": 20, "income": 20, "expire_time": null}]})"));
        // Page 1 is a full page of 20 with ids 1 to 20. Any other page gets three records, ids 21
        // to 23, which is shorter than per_page and so marks the end of the list.
        server.handle("/CheckInApiHost/cn/score_histories", [](const LoopbackRequest& request) {
            const std::string page = request.queryValue("page").value_or("");
            return LoopbackReply::json(page == "1" ? history(1, 20) : history(21, 3));
        });
    }
    void TearDown() override
    {
        // The screen is released before the base fixture tears down what the screen was using.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Shows the screen inside a navigation controller and returns once the opening requests are
    // answered and the layout is done. The ASSERT leaves only this helper when it fails, so the
    // calling test would still go on.
    void open()
    {
        screen = KestoMyScoreViewCTL::make();
        screen->initWithParams(Value());
        auto nav = showNavigation<QKUINavigationController>(screen);
        nav->setNavigationBarHidden(true);
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
        window->layoutIfNeeded();
    }
    // Gives copies of the history requests received so far, in the server's order. A result taken
    // earlier does not grow, so a test calls this again after each action.
    std::vector<LoopbackRequest> histories() const
    {
        std::vector<LoopbackRequest> found;
        for (const auto& r : server.requests())
            if (r.path == "/CheckInApiHost/cn/score_histories") found.push_back(r);
        return found;
    }
    // Records, expiring batches and the load-more row share one list, so rows are told apart by
    // their dynamic type.
    template <typename Item> std::size_t count() const
    {
        std::size_t n = 0;
        for (const auto& row : screen->sectionRecordItems())
            if (std::dynamic_pointer_cast<Item>(row)) ++n;
        return n;
    }
    // Goes through a real touch on the segment, so the control's own change callback has to start
    // the request; the wait then lets the reply reach the list.
    void selectTab(int index)
    {
        ASSERT_TRUE(screen->segmentedControl());
        EXPECT_TRUE(touch::tapSegment(*screen->segmentedControl(), index));
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoMyScoreViewCTL> screen;
};

TEST_F(MyScoreTest, OpeningAsksOnceForEachAndTheTabsAskByType)
{
    open();
    EXPECT_EQ(server.requestCount("/UrlSSO/m/jump_to"), 1u);
    auto sent = histories();
    ASSERT_EQ(sent.size(), 1u) << "the initial selection sends no second request";
    EXPECT_EQ(sent[0].queryValue("type"), "0");
    EXPECT_EQ(sent[0].queryValue("page"), "1");
    EXPECT_EQ(sent[0].queryValue("per_page"), "20");
    // The balance comes from the accounts reply (120), not from the score of 1280 that every
    // history page carries.
    EXPECT_EQ(screen->scoreValue(), "120");
    EXPECT_FALSE(screen->isFirst());
    // A full page: 20 records and the load-more row.
    EXPECT_EQ(count<KestoMyScoreListItem>(), 20u);
    ASSERT_EQ(count<KestoLoadMoreItem>(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<KestoLoadMoreItem>(screen->sectionRecordItems().back())->text,
        std::optional<std::string>("加载中..."));

    selectTab(1);
    selectTab(2);
    sent = histories();
    ASSERT_GE(sent.size(), 3u);
    // The two taps are read from the end of the list: the last request but one belongs to tab 1,
    // the last to tab 2. Each tab index is also the type sent.
    EXPECT_EQ(sent[sent.size() - 2].queryValue("type"), "1");
    EXPECT_EQ(sent.back().queryValue("type"), "2");
    EXPECT_EQ(sent.back().queryValue("page"), "1");

    // The expiring tab: the stored batches under the title row, no request, no load-more row.
    const std::size_t before = histories().size();
    selectTab(3);
    EXPECT_EQ(histories().size(), before);
    // One title row and the three batches from the accounts reply.
    ASSERT_EQ(screen->sectionRecordItems().size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoMyScoreExpiredItem>(screen->sectionRecordItems()[0])->isTitle);
    EXPECT_EQ(count<KestoLoadMoreItem>(), 0u);
    EXPECT_TRUE(screen->isNoMoreData());
    EXPECT_EQ(server.requestCount("/UrlSSO/m/jump_to"), 1u);
}

TEST_F(MyScoreTest, TheLoadMoreRowAsksForTheNextPageAndAShortPageEndsTheList)
{
    open();
    // Sets the page and asks directly, without scrolling to the load-more row. The 3 new records
    // join the 20 already shown, giving 23, and the load-more row goes.
    screen->setPageNum(2);
    screen->getScoreHistory();
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(histories().back().queryValue("page"), "2");
    EXPECT_EQ(count<KestoMyScoreListItem>(), 23u);
    EXPECT_EQ(count<KestoLoadMoreItem>(), 0u);
    EXPECT_TRUE(screen->isNoMoreData());
    ASSERT_TRUE(screen->tableView());
    EXPECT_TRUE(screen->tableView()->tableFooterView());
}

// A reply for a tab the user has left is dropped; the new tab's own reply fills the list.
TEST_F(MyScoreTest, AReplyForATabLeftIsDropped)
{
    open();
    // Replaces the handler only after opening, so the first request is still answered with the
    // ordinary page. From here the income reply takes half a second longer than the spending reply
    // and arrives last, although it was asked for first.
    server.handle("/CheckInApiHost/cn/score_histories", [](const LoopbackRequest& request) {
        const bool income = request.queryValue("type") == "1";
        auto reply = LoopbackReply::json(std::string(R"({"score_histories": [{"id": 1, "description": ")")
            + (income ? "收入" : "支出") + R"(", "score": 1}]})");
        if (income) reply.delaySeconds = 0.5;
        return reply;
    });
    // Two taps with no wait between them, so the income request is still out when the spending tab
    // is chosen.
    EXPECT_TRUE(touch::tapSegment(*screen->segmentedControl(), 1));
    EXPECT_TRUE(touch::tapSegment(*screen->segmentedControl(), 2));
    ASSERT_TRUE(waitForClientQuiet());
    clock.advance(1);
    // The opening request and one for each tap: the income request did reach the server, so it is
    // its reply that is ignored.
    ASSERT_EQ(histories().size(), 3u);
    ASSERT_EQ(count<KestoMyScoreListItem>(), 1u);
    auto row = std::dynamic_pointer_cast<KestoMyScoreListItem>(screen->sectionRecordItems()[0]);
    ASSERT_TRUE(row->QKConsume);
    // If the late income reply were accepted, this row would read 收入.
    EXPECT_EQ(row->QKConsume->spendDescription, std::optional<std::string>("支出"));
}

// The drawn page: the bar's guide button in the bar red, the selected tab in its tint.
TEST_F(MyScoreTest, TheRenderedPageShowsTheButtonAndTheTabs)
{
    open();
    clock.advance(2);
    window->layoutIfNeeded();
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("my-points.png", image);
    // Reads one pixel of the rendered window at a point given in a view's own coordinates. The
    // image has 2 pixels a point and 4 bytes a pixel: a view at (300, 30) sampled at {3, 3} gives
    // window point (303, 33), so row 66 and byte 606 * 4 = 2424. The fourth byte is ignored.
    const auto colourAt = [&](const View& view, Point inside) {
        const Point at = view.convertPointToView(inside, nullptr);
        const std::uint8_t* px = image->row(int(at.y * 2)) + int(at.x * 2) * 4;
        return Color::fromRGB((std::uint32_t(px[0]) << 16) | (std::uint32_t(px[1]) << 8) | px[2]);
    };
    ASSERT_TRUE(screen->pointRuleButton());
    EXPECT_EQ(colourAt(*screen->pointRuleButton(), {3, 3}), Color::fromRGB(0xE63955));
    // The control must be in the window, since colourAt converts its point to window coordinates.
    ASSERT_TRUE(screen->segmentedControl() && screen->segmentedControl()->window());
    EXPECT_EQ(colourAt(*screen->segmentedControl(), {8, 5}), Color::fromRGB(0xAC3C26));
}

TEST_F(MyScoreTest, RepliesWithoutItemsOrRecordsGiveTheirMessages)
{
    open();
    // Removes the records loaded at opening, so that the message row can be the only one left.
    screen->sectionRecordItems().clear();
    screen->getScoreHistoryFinish(Value::dictionary({{"items", Value::array({})}}));
    ASSERT_EQ(screen->sectionRecordItems().size(), 1u);
    EXPECT_EQ(
        std::dynamic_pointer_cast<KestoMyScoreListItem>(screen->sectionRecordItems()[0])->noConsumeItemDes,
        std::optional<std::string>("暂无奎拉积分记录！"));
    // The list is not cleared this time: the new message has to take the place of the earlier one
    // at row 0.
    screen->getScoreHistoryFinish(Value::dictionary({}));
    EXPECT_EQ(
        std::dynamic_pointer_cast<KestoMyScoreListItem>(screen->sectionRecordItems()[0])->noConsumeItemDes,
        std::optional<std::string>("暂未取到奎拉积分记录！"));
}

TEST_F(MyScoreTest, TheHintAndTheRecordColours)
{
    KestoMyScoreItem item;
    item.score = Value("120");
    item.expiringScore = Value("30");
    item.expiringTime = Value("2015-06-30 23:59:59");
    const std::string hint = KestoMyScoreCell::hintMarkup(item);
    EXPECT_NE(hint.find("您有30分将于"), std::string::npos);
    EXPECT_NE(hint.find(">2015-06-30 23:59:59<"), std::string::npos);
    // A balance of zero gives no hint at all, even though the expiring score of 30 and its time
    // are still set.
    item.score = Value("0");
    EXPECT_EQ(KestoMyScoreCell::hintMarkup(item), "");
    item.score = Value("5");
    // With a balance but no expiring score the hint stays and shows -- in place of the number.
    item.expiringScore = Value();
    EXPECT_NE(KestoMyScoreCell::hintMarkup(item).find("您有--分"), std::string::npos);

    // A field of another kind (an object, a list, a boolean) reads as absent: never the
    // value's description on screen.
    for (const char* wrong : {R"({"v": 1280})", R"({"s": "2026-12-31 23:59:59"})", "[1280]", "true"}) {
        // The same wrong value goes into all three fields. An unreadable balance does not count as
        // zero here: the hint still appears, with -- for both the points and the time, while the
        // score label stays empty.
        const Value odd = jsonDecode(wrong);
        KestoMyScoreItem kinds;
        kinds.score = odd;
        kinds.expiringScore = odd;
        kinds.expiringTime = odd;
        const std::string markup = KestoMyScoreCell::hintMarkup(kinds);
        EXPECT_NE(markup.find("您有--分将于"), std::string::npos) << wrong << markup;
        EXPECT_NE(markup.find(">--<"), std::string::npos) << wrong << markup;
        EXPECT_EQ(markup.find("v ="), std::string::npos) << wrong << markup;
        auto cell = makeShared<KestoMyScoreCell>();
        cell->setObject(std::make_shared<KestoMyScoreItem>(kinds));
        EXPECT_EQ(cell->scoreLabel()->text().value_or(""), "") << wrong;
    }

    struct Case {
        Value score;
        const char* text;
        std::uint32_t colour;
    };
    // Only a score above zero gets a plus sign and the orange; zero and negative scores are grey.
    // The last case gives the score as text and must come out like the number.
    for (const Case& c : {Case {Value(10), "+10", 0xFF3600}, Case {Value(-200), "-200", 0x686868},
             Case {Value(0), "0", 0x686868}, Case {Value("-200"), "-200", 0x686868}}) {
        auto cell = makeShared<KestoMyScoreListCell>();
        auto row = std::make_shared<KestoMyScoreListItem>();
        row->QKConsume = std::make_shared<QKScoreConsume>();
        row->QKConsume->score = c.score;
        cell->setObject(row);
        EXPECT_EQ(cell->scoreValue()->text(), std::optional<std::string>(c.text));
        EXPECT_EQ(cell->scoreValue()->textColor(), Color::fromRGB(c.colour)) << c.text;
    }
    // The label starts at 7/16 of the width: 320 * 0.4375 = 140 and 375 * 0.4375 = 164.0625. These
    // values are exact in binary.
    EXPECT_DOUBLE_EQ(KestoMyScoreExpiredCell::scoreLabelX(320), 140);
    EXPECT_DOUBLE_EQ(KestoMyScoreExpiredCell::scoreLabelX(375), 164.0625);
    EXPECT_DOUBLE_EQ(KestoMyScoreExpiredCell::scoreLabelX(414), 181.125);
}

} // namespace
