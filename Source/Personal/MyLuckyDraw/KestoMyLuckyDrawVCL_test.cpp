// My lucky draws and a lucky draw's page against a real HTTP server on the virtual clock:
// paging, badges, the empty tip and its lottery, the row's detail dictionary, the local
// logout; the page's rows by state, the rows' texts and heights, the share's extra code.
#include <algorithm>

#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawVCL.h"

#include <gtest/gtest.h>

#include "Source/Personal/MyLuckyDraw/KestoLuckyDrawWinVCL.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawCells.h"
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawItems.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoLotteryService.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// A time relative to now in the text form the replies use: at(-60) is a minute ago, at(3600) an
// hour ahead.
std::string at(double secondsFromNow)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date::now().addingTimeInterval(secondsFromNow));
}

// Records the parameters of each request for a detail page instead of opening one, so a test can
// inspect what the row sent.
class Router : public KestoForwardController {
public:
    std::vector<Value> details;
    void openMyLuckyDrawDetailPage(const Value& params) override { details.push_back(params); }
};

// One draw as JSON. Price and list price are inserted as raw JSON text, so "990" becomes a number
// and "null" a JSON null. The status argument fills lottery_status; the plain status field stays
// 1.
std::string draw(int id, int status, const char* price = "990", const char* list = "12900", int drawNum = 12)
{
    return stringWithFormat(R"({"deal_id": %d, "title": "抽奖%d", "thumbnail": "http://p/%d.png", "price": %@,
        "list_price": %@, "draw_num": %d, "prize_num": 3, "status": 1, "lottery_status": %d})",
        id, id, id, Value(price), Value(list), drawNum, status);
}

// A whole list reply. The flag is written as 1 or 0 rather than true or false, and a user status
// of 0 leaves the login alone.
std::string page(const std::vector<std::string>& draws, bool hasNext, int userStatus = 0)
{
    std::string objects;
    for (const auto& one : draws)
        objects += (objects.empty() ? "" : ",") + one;
    return stringWithFormat(R"({"meta": {"has_next": %d, "user_status": %d}, "objects": [%@]})",
        hasNext ? 1 : 0, userStatus, Value(objects));
}

class MyLuckyDrawTest : public LoopbackScreenTest {
protected:
    // The base fixture is set up first. The router then takes the place of the real forwarder, and
    // a logged-in user is stored so that the logout tests have something to clear.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        auto user = std::make_shared<QKUserVo>();
        user->userId = "501";
        user->phone = "13800000000";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void TearDown() override
    {
        screen.reset();
        win.reset();
        nav.reset();
        LoopbackScreenTest::TearDown();
    }
    // placeholder
    void openList()
    {
        // Pushing the screen starts its first load, so the server's reply must be set before this
        // is called. Each call builds a new root and navigation, which lets a test open the list
        // several times.
        root = ViewController::make();
        nav = showNavigation<QKUINavigationController>(root);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        screen = KestoMyLuckyDrawVCL::make();
        nav->pushViewController(screen, false);
        quiet();
    }
    void quiet()
    {
        // Idle means no request left in the service's array and a model that is not loading; a
        // missing screen or model counts as not idle.
        ASSERT_TRUE(waitFor([&] {
            auto m = screen ? screen->drawModel() : nullptr;
            return m && m->kestoDealService()->requestArray().empty() && !m->loading();
        }));
        // Lets short delays run out on the virtual clock. It has to stay below the 0.5 seconds of
        // the logout's step back, since the refused-login test expects the screen to be still on
        // top afterwards.
        clock.advance(0.3);
    }
    // The badge of each draw row from top to bottom, with "none" for a draw without one. Other
    // rows, such as the load-more row, are left out.
    std::vector<std::string> badges()
    {
        std::vector<std::string> out;
        auto table = screen->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell
                = std::dynamic_pointer_cast<KestoMyLuckyDrawCell>(table->cellForRowAtIndexPath({0, row}));
            if (cell) out.push_back(cell->badge().value_or("none"));
        }
        return out;
    }
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<ViewController> root;
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<KestoMyLuckyDrawVCL> screen;
    std::shared_ptr<KestoLuckyDrawWinVCL> win;
};

TEST_F(MyLuckyDrawTest, PagesWithTheLoadMoreRowAndTheFooter)
{
    server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(page({draw(1, -1), draw(2, 0)}, true)));
    openList();
    auto m = screen->drawModel();
    // Two draws plus the load-more row, which is there because has_next is 1.
    ASSERT_EQ(m->items().size(), 3u);
    auto more = std::dynamic_pointer_cast<KestoLoadMoreItem>(m->items().back());
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text, "努力加载中...");
    EXPECT_FALSE(screen->tableView()->tableFooterView());
    EXPECT_EQ(server.requests().back().queryValue("page"), "1");
    EXPECT_EQ(server.requests().back().queryValue("per_page"), "20");

    server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(page({draw(3, 1)}, false)));
    // The page number is set before the load because the request sends it and wrapperItems appends
    // for any page above 1.
    m->setPageNumber(2);
    screen->loadItems();
    quiet();
    EXPECT_EQ(server.requests().back().queryValue("page"), "2");
    // Three again, but now made up of three draws: the load-more row has gone with has_next 0. The
    // count alone would not tell the two lists apart, so the type of the last row is checked as
    // well.
    ASSERT_EQ(m->items().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoMyLuckyDrawItem>(m->items().back()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<KestoLoadMoreFinishTipView>(screen->tableView()->tableFooterView()));
}

TEST_F(MyLuckyDrawTest, BadgesPricesAndParticipants)
{
    // The five draws cover status -1 (taking part), 0 (drawn), 1 and 2 (both the win badge) and 5,
    // which has no badge. The last one also has null prices and no participants.
    server.reply("/UrlBase/lottery/my/v2",
        LoopbackReply::json(
            page({draw(1, -1), draw(2, 0), draw(3, 1), draw(4, 2), draw(5, 5, "null", "null", 0)}, false)));
    openList();
    EXPECT_EQ(badges(),
        (std::vector<std::string> {"bundle://luckyDraw_in@2x.png", "bundle://luckyDraw_lottery@2x.png",
            "bundle://luckyDraw_win@2x.png", "bundle://luckyDraw_win@2x.png", "none"}));
    auto table = screen->tableView();
    auto first = std::dynamic_pointer_cast<KestoMyLuckyDrawCell>(table->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    // Prices arrive in hundredths and lose trailing zeros: 990 shows as 9.9 and 12900 as 129.
    EXPECT_EQ(first->priceLabel()->text(), "￥9.9");
    EXPECT_EQ(first->listPriceLabel()->text(), "￥129");
    EXPECT_DOUBLE_EQ(first->deleteLineImageView()->frame().size.width, 33);
    EXPECT_EQ(first->canyuCountLabel()->text(), "12人参与");
    auto last = std::dynamic_pointer_cast<KestoMyLuckyDrawCell>(table->cellForRowAtIndexPath({0, 4}));
    ASSERT_TRUE(last);
    // With a draw_num of 0 the participants label is hidden instead of reading zero, while a null
    // price is shown as 0.
    EXPECT_TRUE(last->canyuCountLabel()->isHidden());
    EXPECT_EQ(last->priceLabel()->text(), "￥0");

    // A reused row of a state without a badge drops the one it showed.
    auto item = std::make_shared<KestoMyLuckyDrawItem>();
    item->drawVo = std::make_shared<KestoMyLuckyDrawVo>();
    // Status 7 has no badge, whereas this cell has just shown the one for -1.
    item->drawVo->lotteryStatus = 7;
    first->setObject(item);
    EXPECT_FALSE(first->badge());
    EXPECT_TRUE(first->statusImageView()->isHidden());
}

TEST_F(MyLuckyDrawTest, ARowOpensItsLuckyDrawPage)
{
    server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(page({draw(7, 1)}, false)));
    openList();
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), {0, 0}));
    ASSERT_EQ(router->details.size(), 1u);
    const Value& sent = router->details.front();
    // The id was the number 7 in the reply and is read here as text. Prices are passed on
    // unformatted, 990 and not 9.9, although the cell displays them formatted.
    EXPECT_EQ(sent["dealId"].stringValue(), "7");
    EXPECT_EQ(sent["goodImage"].stringValue(), "http://p/7.png");
    EXPECT_EQ(sent["title"].stringValue(), "抽奖7");
    EXPECT_EQ(sent["price"].intValue(), 990);
    EXPECT_EQ(sent["listPrice"].intValue(), 12900);
    EXPECT_EQ(sent["canyuConut"].intValue(), 12);
    EXPECT_EQ(sent["prizeNumber"].intValue(), 3);
}

TEST_F(MyLuckyDrawTest, TheEmptyTipAndItsLottery)
{
    server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(page({}, false)));
    openList();
    // The tip may carry either of two tags, so finding one of them is enough.
    EXPECT_TRUE(
        screen->view()->viewWithTag(kKestoNewPageTipTag) || screen->view()->viewWithTag(kKestoPageTipTag));
    EXPECT_FALSE(touch::findButton(*screen->view(), "去抽奖")) << "no lottery slot: no button";
    EXPECT_EQ(nav->topViewController(), screen);

    // Key 7 is the one the screen looks for, and the url "1001" is expected to come back in the
    // logged event.
    KestoConfigManage().saveOperationModel(
        jsonDecode(R"([{"homekey": 7, "title": "奖品大放送", "url": "1001"}])"));
    std::vector<std::string> opened;
    // Stands in for the lottery's screen and notes that it was created, so the test needs nothing
    // of the real one.
    Storyboard::registerFactory("Lottery", "KestoLotteryDetailVCL", [&] {
        opened.push_back("lottery");
        return ViewController::make();
    });
    // The tip's button is decided when the table reloads, so the newly saved slot shows up only
    // after another load.
    screen->refreshItems();
    quiet();
    EXPECT_TRUE(touch::tapButton(*screen->view(), "去抽奖"));
    // The lottery screen need not exist as soon as the tap returns, hence the wait.
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    const auto events = loggedUsageEvents("ic");
    ASSERT_FALSE(events.empty());
    // The click event carries both the fixed value "11" and the slot's url.
    EXPECT_NE(events.back().find("11"), std::string::npos);
    EXPECT_NE(events.back().find("1001"), std::string::npos);
}

TEST_F(MyLuckyDrawTest, ARefusedLoginLogsOutAndCloses)
{
    KestoDataModelSingleton::sharedInstance().setUserPassword(std::string("secret"));
    server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(page({draw(1, 0)}, false, -1)));
    openList();
    // Opening the list is enough to log out: the callback of the first load sees user status -1
    // and clears user and password at once.
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().user());
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().userPassword());
    EXPECT_EQ(takeTipText(*window), "登录状态错误，请重新登录");
    // The tip is out but the step back waits for its 0.5 seconds, of which openList has used at
    // most 0.3.
    EXPECT_EQ(nav->topViewController(), screen);
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root; }));
}

TEST_F(MyLuckyDrawTest, BadListRepliesDoNotCrash)
{
    // In turn: draws given as a dictionary with null meta, text that is not JSON, an array whose
    // entries are not records, and an array where the outer dictionary belongs. None of them
    // yields a has_next, so the flag has to end up false.
    for (const char* reply :
        {R"({"objects": {"a": 1}, "meta": null})", "not json", R"({"objects": [1, "x", null]})", R"([1])"}) {
        server.reply("/UrlBase/lottery/my/v2", LoopbackReply::json(reply));
        // Also checks that loading comes to an end, since openList waits for the service to go
        // idle.
        openList();
        EXPECT_FALSE(screen->drawModel()->hasNext()) << reply;
    }
}

// The lucky draw's page ----------------------------------------------------------------------

std::vector<std::string> rowNames(const std::vector<std::shared_ptr<Object>>& rows)
{
    // The item classes tested here are siblings, so a row gives at most one name. A row of any
    // class not listed gives none and would show up only as a shorter list.
    std::vector<std::string> out;
    for (const auto& row : rows) {
        const Object* o = row.get();
        if (dynamic_cast<const KestoMyLuckyDrawDetailItem*>(o)) out.push_back("summary");
        if (dynamic_cast<const KestoMyLuckyDrawShareItem*>(o)) out.push_back("share");
        if (dynamic_cast<const KestoMyLuckyDrawNotWinNumberItem*>(o)) out.push_back("codes");
        if (dynamic_cast<const KestoMyLuckyDrawOpenTimeItem*>(o)) out.push_back("date");
        if (dynamic_cast<const KestoMyLuckyDrawInstructionItem*>(o)) out.push_back("instruction");
        if (dynamic_cast<const KestoMyLuckyDrawDeleteTwoInstruItem*>(o)) out.push_back("short");
        if (dynamic_cast<const KestoMyLuckyDrawHeadInstructionItem*>(o)) out.push_back("fixed");
        if (dynamic_cast<const KestoMyLuckyDrawLogisticsItem*>(o)) out.push_back("delivery");
        if (dynamic_cast<const KestoMyLuckyDrawWinListItem*>(o)) out.push_back("winners");
        if (dynamic_cast<const KestoMyLuckyDrawButtonItem*>(o)) out.push_back("button");
    }
    return out;
}

TEST(LuckyDrawRows, ByState)
{
    // A lottery state, the number of codes the user holds and the rows expected from top to
    // bottom.
    struct Case {
        int state;
        int codes;
        std::vector<std::string> rows;
    };
    // The number of codes matters in state -1: with one code the page offers the share row, with
    // two it lists the codes instead. The other states are tried with one code and show the codes
    // row. State 2 adds the delivery row, and -3 ends after the instruction.
    for (const Case& c : std::vector<Case> {{-1, 1, {"summary", "share", "date", "instruction"}},
             {-1, 2, {"summary", "codes", "date", "instruction"}},
             {0, 1, {"summary", "codes", "fixed", "winners", "button"}},
             {1, 1, {"summary", "codes", "instruction", "winners", "button"}},
             {2, 1, {"summary", "codes", "short", "delivery", "winners", "button"}},
             {-3, 1, {"summary", "codes", "instruction"}}}) {
        auto model = std::make_shared<KestoMyLuckyDrawWinModel>();
        auto vo = std::make_shared<KestoMyLuckyDrawVo>();
        vo->lotteryStatus = c.state;
        vo->orders = makeArray();
        // Codes count up from 80231, so two codes are 80231 and 80232.
        for (int i = 0; i < c.codes; ++i)
            vo->orders->addObject(Value::dictionary({{"lottery_code", Value(std::to_string(80231 + i))}}));
        // The record goes straight into the model, so this test needs neither server nor screen.
        model->wrapperLuckyDrawDetailItems(Value::array({Value(vo)}), Value::array({}));
        EXPECT_EQ(rowNames(model->items()), c.rows) << c.state << " " << c.codes;
    }
}

// Shares the list tests' user, router and server but opens the draw's page directly; the list
// screen stays null.
class LuckyDrawPageTest : public MyLuckyDrawTest {
protected:
    void openWin(const std::string& reply)
    {
        server.reply("/UrlBase/lottery/my/detail/v2", LoopbackReply::json(reply));
        root = ViewController::make();
        nav = showNavigation<QKUINavigationController>(root);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        win = KestoLuckyDrawWinVCL::make();
        // The same keys a tapped list row sends, except that the number of participants is text
        // here and a number there.
        win->setParameters(
            Value::dictionary({{"dealId", Value("123")}, {"title", Value("耳机")}, {"price", Value(990)},
                {"listPrice", Value(12900)}, {"canyuConut", Value("12")}, {"prizeNumber", Value(3)}}));
        nav->pushViewController(win, false);
        // Waits for rows as well as for an idle service. The list's quiet() would not do, because
        // it looks at the list screen, which does not exist in these tests.
        ASSERT_TRUE(waitFor([&] {
            auto m = win->winModel();
            return m && m->kestoDealService()->requestArray().empty() && !m->items().empty();
        }));
        clock.advance(0.3);
    }
    // The first row shown by a cell of the given class, or null when the table has none to hand
    // out. Rows outside the visible part may be missed.
    template <class Cell> std::shared_ptr<Cell> cellOf()
    {
        auto table = win->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row)
            if (auto cell = std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath({0, row})))
                return cell;
        return nullptr;
    }
};

TEST_F(LuckyDrawPageTest, AWonDrawWithDeliveryAndWinners)
{
    openWin(
        R"({"lottery_status": 2, "orders": [{"lottery_code": "80231", "status": 1}, {"lottery_code": "80232", "status": 0}],
        "prize_time": "2015-03-08 10:00:00", "delivery_id": "SF1", "express": "顺丰", "show_url": "",
        "lottery_users": [{"name": "甲", "lottery_code": "1", "phone": "138"}, "bad", {"name": "丙"}]})");
    // The page's pictures may be asked after it: the detail is found by its path.
    const auto requests = server.requests();
    // Searching from the end finds the latest detail request.
    const auto detail = std::find_if(requests.rbegin(), requests.rend(),
        [](const LoopbackRequest& r) { return r.path == "/UrlBase/lottery/my/detail/v2"; });
    ASSERT_NE(detail, requests.rend());
    EXPECT_EQ(detail->queryValue("id"), "123");
    auto summary = cellOf<KestoMyLuckyDrawDetailCell>();
    ASSERT_TRUE(summary);
    // The reply holds neither price nor participants, so both texts come from the parameters given
    // to the page: 990 becomes 9.9 and "12" fills the count.
    EXPECT_EQ(summary->priceLabel()->text(), "￥9.9");
    EXPECT_EQ(summary->canyuCountLabel()->text(), "12人参与");
    auto codes = cellOf<KestoMyLuckyDrawNotWinNumberCell>();
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->lotteryStatusLabel()->text(), "中奖啦!");
    // The second code has status 0 and is greyed, yet it stays visible beside the winning one.
    EXPECT_EQ(codes->lotteryCode2()->textColor(), Color::fromRGB(0x999999));
    EXPECT_FALSE(codes->lotteryCode2()->isHidden());
    auto delivery = cellOf<KestoMyLuckyDrawLogisticsCell>();
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->deliveryId()->text(), "运单编号：SF1");
    EXPECT_EQ(delivery->logisticsCompany()->text(), "物流公司：顺丰");
    auto winners = cellOf<KestoMyLuckyDrawWinListCell>();
    ASSERT_TRUE(winners);
    auto inner = winners->winUserTableView();
    // The entry "bad" is not a dictionary but still takes a row, so there are three.
    ASSERT_EQ(inner->numberOfRowsInSection(0), 3);
    auto middle = std::dynamic_pointer_cast<KestoWinUserCell>(winners->cellForRowAtIndexPath(*inner, {0, 1}));
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->backgroundColor(), Color::fromRGB(0xEAEAEA));
    // Row 1 is that malformed entry: it shows an empty name, not one left over from another row.
    EXPECT_EQ(middle->nameLabel()->text(), "");
    // The button row lies below the fold: filled as the table would fill it.
    auto button = makeShared<KestoMyLuckyDrawButtonCell>(TableViewCellStyle::Default, std::string("b"));
    button->setObject(win->winModel()->items().back());
    // The reply's show_url is empty, and the button is expected to be hidden.
    EXPECT_TRUE(button->luckyDrawBtn()->isHidden());
    // Month and day lose their leading zeros, 03-08 becoming 3月8日, and a date written with slashes
    // gives no text at all.
    EXPECT_EQ(KestoMyLuckyDrawOpenTimeCell::dateText(std::string("2015-03-08 10:00:00")), "2015年3月8日");
    EXPECT_FALSE(KestoMyLuckyDrawOpenTimeCell::dateText(std::string("2015/03/08")));
}

TEST_F(LuckyDrawPageTest, InstructionHeightsWithoutText)
{
    auto item = std::make_shared<KestoMyLuckyDrawInstructionItem>();
    item->drawVo = std::make_shared<KestoMyLuckyDrawVo>();
    auto table = TableView::make(Rect::make(0, 0, 320, 400));
    // Heights for a record without any instruction text. Both functions accept the same item, so
    // one serves for the two checks.
    EXPECT_DOUBLE_EQ(KestoMyLuckyDrawInstructionCell::tableView(*table, item), 119);
    EXPECT_DOUBLE_EQ(KestoMyLuckyDrawDeleteTwoInstruCell::tableView(*table, item), 88);
}

TEST_F(LuckyDrawPageTest, TheShareEarnsOneMoreCode)
{
    // Here left is the number of seconds until the draw expires, negative once it has; success is
    // the outcome of the share. A null drawReply means that no request for a code is expected.
    struct Case {
        double left;
        bool success;
        const char* drawReply;
        const char* tip;
        bool json = true; // the draw reply's body is sent as JSON, else as an HTML page
    };
    // While the draw runs, a successful share asks for another code, and only a reply with state 0
    // and a code counts as earned; state 1 or an HTML page gives the error tip. A failed share
    // gives that tip too. Once the draw has expired, the tip just reports whether the share
    // worked.
    for (const Case& c : std::vector<Case> {
             {3600, true, R"({"lottery_status": 0, "lottery_code": "2"})", "分享成功，获赠一个抽奖码"},
             {3600, true, R"({"lottery_status": 1})", "啊O，出错了，再试一下"},
             {3600, true, "<html><body>502 Bad Gateway</body></html>", "啊O，出错了，再试一下", false},
             {3600, false, nullptr, "啊O，出错了，再试一下"}, {-60, true, nullptr, "分享成功"},
             {-60, false, nullptr, "分享失败"}}) {
        // State -1 with a single code is the combination that brings up the share row. Server time
        // and expiry are both sent, an hour or minus one minute apart.
        openWin(stringWithFormat(R"({"lottery_status": -1, "orders": [{"lottery_code": "80231"}],
            "server_time": "%@", "expire_time": "%@", "lottery_address": {"linkman": "张三", "tel": "139", "postcode": "1",
            "area": "北京", "address": "A&B"}})",
            Value(at(0)), Value(at(c.left))));
        ASSERT_TRUE(cellOf<KestoMyLuckyDrawShareCell>());
        win->willDisplayCell(*win->tableView(), *cellOf<KestoMyLuckyDrawShareCell>(), {0, 1});
        if (c.drawReply)
            server.reply("/UrlBase/lottery/draw/v2",
                c.json ? LoopbackReply::json(c.drawReply) : LoopbackReply::text(c.drawReply));
        // Counted after the page has opened, so that its own first load is not taken for a reload.
        const auto loads = server.requestCount("/UrlBase/lottery/my/detail/v2");
        win->shareFinished(c.success);
        ASSERT_TRUE(waitFor([&] { return window->viewWithTag(kQKTipTag) != nullptr; })) << c.tip;
        EXPECT_EQ(takeTipText(*window), c.tip);
        if (c.drawReply) {
            // After an earned code the reload may already have reached the server, which makes the
            // draw request the last but one instead of the last.
            const auto sent = server.requests().back().path == "/UrlBase/lottery/draw/v2"
                ? server.requests().back()
                : *std::prev(server.requests().end(), 2);
            EXPECT_EQ(sent.queryValue("deal_id"), "123");
            // The ampersand must arrive as part of the value; unescaped, it would split the query
            // and leave just "A".
            EXPECT_EQ(sent.queryValue("address"), "A&B");
            EXPECT_EQ(sent.queryValue("linkman"), "张三");
        }
        // A reload starts before the tip shows: without one nothing is out once the tip is there.
        const bool reloads = std::string(c.tip) == "分享成功，获赠一个抽奖码";
        if (reloads)
            ASSERT_TRUE(
                waitFor([&] { return server.requestCount("/UrlBase/lottery/my/detail/v2") == loads + 1; }));
        EXPECT_TRUE(reloads || win->winModel()->kestoDealService()->requestArray().empty()) << c.tip;
        // Exactly one more detail request after an earned code and none in the other cases, where
        // the page keeps its rows.
        EXPECT_EQ(server.requestCount("/UrlBase/lottery/my/detail/v2"), loads + (reloads ? 1 : 0)) << c.tip;
    }
}

TEST_F(LuckyDrawPageTest, ARefusedLoginReturnsToTheRoot)
{
    KestoDataModelSingleton::sharedInstance().setUserPassword(std::string("secret"));
    // Here the refusal comes in the detail reply's meta, next to the draw's own fields.
    openWin(R"({"lottery_status": 0, "meta": {"user_status": -1}})");
    EXPECT_FALSE(KestoDataModelSingleton::sharedInstance().userPassword());
    // The password is gone as soon as the page has loaded; the return to the root follows after
    // the delay.
    clock.advance(0.5);
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root; }));
}

} // namespace
