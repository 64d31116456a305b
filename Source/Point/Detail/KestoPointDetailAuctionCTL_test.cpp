// The auction page against a real HTTP server on the virtual clock: the count-down and the
// 30-second reload, the bid field's steps, the checks before a bid, the server's answers,
// the end of the auction with its winner, and the replies matched to their requests.
#include "Source/Point/Detail/KestoPointDetailAuctionCTL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

#include "Source/Point/Detail/KestoPointDetailAuctionCells.h"
#include "framework/Core/QKCoreString.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionVo.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionerListItem.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/Touch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/TipText.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// A whole-second time this many seconds from now.
std::string at(double secondsFromNow)
{
    // The clock is floored to a whole second because the pattern has no place for fractions. At
    // 100.7, at(600) names second 700, which is 599.3 s away, so a count taken from it may be up
    // to a second short of the number asked for.
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date {std::floor(Date::now().timeIntervalSince1970) + secondsFromNow});
}

// The defaults make a running auction: begun an hour ago, ten minutes to go, last bid 500 by a
// user other than the one logIn() sets. The lowest next bid is therefore max(need 100, top 500) +
// step 10 = 510, the figure many checks below start from.
struct Auction {
    double end = 600;
    double begin = -3600;
    int joinCount = 3;
    int status = 2;
    // Pasted into the JSON as it stands, so the text decides the type: 20001 is sent as a number,
    // while a value with its own quotes is sent as a string.
    std::string lastBider = "20001";
    int top = 500;
    int step = 10;
    int need = 100;
};

// The top bid goes in twice, as a number in the deal and as a string under the last bidder. Begin
// and end become fixed times when this is called, so a body built earlier has less time left by
// the time the page reads it.
std::string detailJson(const Auction& a)
{
    return R"({"deal": {"id": 7, "url_name": "a-1", "title": "蓝牙音箱", "price": 19900, "required_user_rank": 3, "required_jifen": )"
        + std::to_string(a.need) + R"(, "min_added_jifen": )" + std::to_string(a.step)
        + R"(, "max_consume_jifen": )" + std::to_string(a.top) + R"(, "join_count": )"
        + std::to_string(a.joinCount) + R"(, "begun_at": ")" + at(a.begin) + R"(", "auction_end_time": ")"
        + at(a.end) + R"("}, "status": )" + std::to_string(a.status) + R"(, "last_bider": {"user_id": )"
        + a.lastBider + R"(, "consume_jifen": ")" + std::to_string(a.top) + R"("}})";
}

// Passes the JSON through the service's own converter, so a test can call the page's reply method
// directly with a record filled by that converter and no request sent.
Value detailAnswer(const Auction& a)
{
    auto deal = std::make_shared<KestoPointDetailAuctionVo>();
    KestoPointService::convertToAuctionDeal(JSONValue(detailJson(a)), *deal);
    return Value::dictionary({{"deal", Value(std::static_pointer_cast<Object>(deal))}});
}

// Notes each forward in order and opens no screen, so the auction page stays in front and the next
// tap in the test still reaches it.
class Router : public KestoForwardController {
public:
    std::vector<std::string> opened;
    Value exchange;
    void openLoginPage(const Value&) override { opened.push_back("login"); }
    void openAwakeAcountPage(const Value&) override { opened.push_back("awake"); }
    void openPointRulePage(const Value&) override { opened.push_back("rules"); }
    void openPublishPostsPage(const Value&) override { opened.push_back("post"); }
    void openExchangePage(const Value& params) override
    {
        opened.push_back("exchange");
        exchange = params;
    }
};

class AuctionPageTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoPointDetailAuctionCTL::registerClass();
        // From here the login, activation, rules, post and exchange forwards end in the recording
        // router. Address and web screens go through the storyboard factories below and are noted
        // in forwarded instead.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        // The wildcard takes both forms of the path, a-1_7 when the deal id is known and a-1 when
        // only the url name is. The body is read at each request, so a later serve() changes what
        // the next reload gets.
        server.handle("/UrlBaseNeedLogin/auction/*", [this](const LoopbackRequest&) {
            std::lock_guard lock(mutex);
            return LoopbackReply::json(detail);
        });
        server.handle("/UrlBaseNeedLogin/cn/kes_record_deals/auction", [this](const LoopbackRequest&) {
            std::lock_guard lock(mutex);
            return LoopbackReply::json(bids);
        });
        // Plain view controllers stand in for the address screens; making one is what records that
        // the page went there.
        for (const char* id : {"KestoAddressListCTL", "KestoAddressDetailCTL"}) {
            const std::string name = id;
            Storyboard::registerFactory("KestoAddress", name, [this, name] {
                forwarded.push_back(name);
                return ViewController::make();
            });
        }
        Storyboard::registerInitialViewController("KestoAddress", "KestoAddressListCTL");
        Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [this] {
            forwarded.push_back("web");
            return ViewController::make();
        });
    }
    void TearDown() override
    {
        page.reset();
        LoopbackScreenTest::TearDown();
    }
    // The default list holds two bids although the default join count is 3. The title takes its
    // number from the detail reply and the rows come from this list, so the two can be told apart.
    void serve(
        const Auction& a, std::string bidList = R"({"item": [{"user_name": "小鹿", "consume_jifen": 500,
        "create_time": "2026-01-01 08:00:00.000"}, {"user_name": "晴天", "consume_jifen": 490}], "total": 2})")
    {
        std::lock_guard lock(mutex);
        detail = detailJson(a);
        bids = std::move(bidList);
    }
    // The parameters are set before the page is shown, because showing it starts its first
    // requests. A failed ASSERT in a helper leaves only the helper, so the calling test would
    // still run on.
    void open(Value params)
    {
        page = KestoPointDetailAuctionCTL::make();
        page->setParameters(params);
        nav = showNavigation<QKUINavigationController>(page);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        ASSERT_TRUE(waitForClientQuiet());
    }
    // The url name and id given here form the request path a-1_7; the times and scores come only
    // with the served reply.
    void openAuction(const Auction& a)
    {
        serve(a);
        auto deal = std::make_shared<KestoPointDetailAuctionVo>();
        deal->urlName = "a-1";
        deal->dealId = 7;
        deal->status = 2;
        open(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
    }
    // The defaults pass the login, activation and phone checks. Status 1 stops a bid at activation
    // and an empty phone stops it at the phone alert. Id 10001 differs from the default last
    // bidder, so this user does not hold the top bid unless a test says so.
    static void logIn(int status = 2, std::optional<std::string> phone = std::string("13800000000"))
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        user->userStatus = status;
        user->phone = phone;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The detail replies held until the gate opens.
    std::shared_ptr<ReplyGate> holdDetails(const std::string& path)
    {
        auto gate = std::make_shared<ReplyGate>();
        server.handle(path, gate->hold([this] {
            std::lock_guard lock(mutex);
            return LoopbackReply::json(detail);
        }));
        // The test must release the gate before it waits for the client to go quiet, or the held
        // reply keeps that request open.
        return gate;
    }
    std::string confirmTitle() const
    {
        return page->comfirmAuctionBtn()->titleForState(ControlStateNormal).value_or("");
    }
    std::string field() const { return page->goodsAuctionPrice()->text().value_or(""); }
    // Taps on the bid's controls where they are drawn.
    void plus() { EXPECT_TRUE(touch::tap(page->addBtn())); }
    void minus() { EXPECT_TRUE(touch::tap(page->subBtn())); }
    void bid() { EXPECT_TRUE(touch::tap(page->comfirmAuctionBtn())); }
    // A tap on a button of the page's alert, then the wait for the alert to close.
    void answer(int index)
    {
        // The tests press 1 to follow the alert's action and 0 to dismiss it. The ASSERT comes
        // first because the next line dereferences the alert.
        ASSERT_TRUE(page->tips());
        EXPECT_TRUE(touch::tapCardButton(*page->tips(), index));
        clock.advance(0.5);
    }
    std::string countText() const { return page->countDownLabel()->text().value_or(""); }
    std::size_t count(const std::string& path) const { return server.requestCount(path); }

    // Guards detail and bids, which the server's handlers read while the test may be replacing
    // them. It must not be held across a wait for a reply, as the handler would block on it.
    std::mutex mutex;
    std::string detail = "{}";
    std::string bids = R"({"item": [], "total": 0})";
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::vector<std::string> forwarded;
    std::shared_ptr<KestoPointDetailAuctionCTL> page;
    std::shared_ptr<QKUINavigationController> nav;
};

// The url name, an underscore and the deal id. A page that knows only the url name asks for the
// path without the last two.
constexpr const char* kDetail = "/UrlBaseNeedLogin/auction/a-1_7";
constexpr const char* kBids = "/UrlBaseNeedLogin/cn/kes_record_deals/auction";
constexpr const char* kBid = "/UrlBaseNeedLogin/v2/auction/chujia";
constexpr const char* kAddress = "/AddressApiHost/address";

TEST(AuctionCountDown, DaysHoursMinutesSecondsOrDashes)
{
    // 90061 is 86400 + 3600 + 60 + 1, so each unit shows 1. 59.6 shows 59, since fractions are cut
    // off rather than rounded up to a 60th second. Zero and the noStart value -999 both give
    // dashes.
    for (const auto& [seconds, shown] : std::vector<std::pair<double, std::string>> {
             {90061, "剩余  1 天 1 时 1 分 1 秒 "}, {59.6, "剩余  0 天 0 时 0 分 59 秒 "},
             {0, "剩余  -- 天 -- 时 -- 分 -- 秒 "}, {-999, "剩余  -- 天 -- 时 -- 分 -- 秒 "}}) {
        // The method returns markup, so it is parsed first and only the visible text is compared.
        const auto text = RichTextLabel::parse(
            KestoPointDetailAuctionCTL::countDownMarkup(seconds), Font::systemFont(14), Color::black());
        EXPECT_EQ(text.string(), shown) << seconds;
    }
}

TEST_F(AuctionPageTest, RunningAuctionCountsReloadsAndDraws)
{
    openAuction(Auction {});
    EXPECT_EQ(server.lastRequest() ? count(kDetail) : 0u, 1u);
    const auto bidsAsked = server.requests();
    // Checked before the loop, which would pass without testing anything if no bid request had
    // been sent.
    EXPECT_EQ(count(kBids), 1u);
    for (const auto& r : bidsAsked)
        if (r.path == kBids) {
            // The page size sent is loadMorePageSize().
            EXPECT_EQ(r.queryValue("per_page"), "10");
            EXPECT_EQ(r.queryValue("page"), "1");
            EXPECT_EQ(r.queryValue("deal_id"), "7");
        }
    EXPECT_EQ(loggedUsageEvents("dscore").size(), 1u);
    EXPECT_EQ(confirmTitle(), "确认出价");
    // max(100, 500) + 10: the field opens at the lowest bid that can be made.
    EXPECT_EQ(field(), "510");
    EXPECT_EQ(page->subBtn()->titleForState(ControlStateNormal), std::optional<std::string>("-10"));
    EXPECT_EQ(page->addBtn()->titleForState(ControlStateNormal), std::optional<std::string>("+10"));
    EXPECT_EQ(page->auctionTitle()->text(), std::optional<std::string>("竞拍记录(3)"));
    EXPECT_TRUE(page->counting());
    EXPECT_TRUE(page->reloading());
    // Read before the clock moves, because a tick writes the count as it stood before that tick.
    // Reading totalSeconds() after the advance would give a different second from the one on the
    // label.
    const double left = page->totalSeconds();
    clock.advance(1);
    EXPECT_EQ(countText(),
        RichTextLabel::parse(
            KestoPointDetailAuctionCTL::countDownMarkup(left), Font::systemFont(14), Color::black())
            .string());
    // The list's total equals its two bids, so there is no load-more row and the footer closes the
    // table instead.
    ASSERT_EQ(page->auctionModel()->items().size(), 2u);
    EXPECT_TRUE(page->tableView()->tableFooterView()) << "the end-of-list footer";

    // Frames are read and pixels sampled below, so the layout has to be settled first.
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    keepRender("auction-detail-running-375x667", picture);
    for (const auto& button : {page->comfirmAuctionBtn(), page->ruleBtn()}) {
        // A null target gives window coordinates in points. The picture is drawn at scale 2, hence
        // the doubling, and the 4 extra pixels move the sample two points inside the button's
        // corner onto its fill.
        const Rect r = button->convertRectToView(button->bounds(), nullptr);
        const auto p = picture->pixel(int(r.origin.x * 2 + 4), int(r.origin.y * 2 + 4));
        EXPECT_EQ((std::array<int, 3> {p.r, p.g, p.b}), (std::array<int, 3> {0xE6, 0x39, 0x55}));
    }
    // The goods row's views, the grade badge and the price among them, lie inside its 90 points.
    auto head = page->upCellView();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->frame().size.height, 90);
    EXPECT_FALSE(head->gradeImageView()->isHidden());
    // The reply's price of 19900 is shown divided by 100.
    EXPECT_EQ(head->valueLabel()->text(), std::optional<std::string>("￥199.00"));
    for (const auto& shown : std::vector<std::shared_ptr<View>> {head->dealImageView(), head->titleLabel(),
             head->scoreLabel(), head->gradeImageView(), head->valueLabel()}) {
        // Measured in the row's own coordinates, so the bounds hold whichever subview the badge or
        // price sits in.
        const Rect r = shown->convertRectToView(shown->bounds(), head.get());
        EXPECT_GE(r.origin.y, 0);
        EXPECT_LE(r.origin.y + r.size.height, 90) << r.origin.x << ", " << r.origin.y;
        EXPECT_LE(r.origin.x + r.size.width, head->bounds().size.width);
    }
    const auto bidRows = page->tableView()->visibleCells();
    ASSERT_FALSE(bidRows.empty());
    auto first = std::dynamic_pointer_cast<KestoPointDetailAuctionerListCell>(bidRows.front());
    ASSERT_TRUE(first);
    // The served time ends in .000, and the cell drops the fraction.
    EXPECT_EQ(first->dateLabel()->text(), std::optional<std::string>("2026-01-01 08:00:00"));
    EXPECT_TRUE(first->winnerTagImgView()->isHidden());

    // A rival's bid shows at the next 30-second reload, which resets the chosen bid.
    plus();
    EXPECT_EQ(field(), "520");
    Auction raised;
    raised.top = 530;
    raised.joinCount = 4;
    serve(raised);
    // One second has already passed, so 29 more reach the 30-second mark and exactly one reload is
    // due.
    clock.advance(29);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(count(kDetail), 2u);
    // max(100, 530) + 10. The chosen 520 is dropped, as it would now lie below the rival's bid.
    EXPECT_EQ(field(), "540");
    EXPECT_EQ(page->auctionTitle()->text(), std::optional<std::string>("竞拍记录(4)"));
    // The flag is set while a timer reload is on its way and must be cleared by its reply.
    EXPECT_FALSE(page->refreshPage());

    // Leaving stops both timers.
    page->viewWillDisappear(false);
    EXPECT_FALSE(page->counting());
    EXPECT_FALSE(page->reloading());
    // Long enough for two more reloads, so an unchanged request count shows that the timer is
    // really gone.
    clock.advance(60);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(count(kDetail), 2u);
}

TEST_F(AuctionPageTest, OpenedFromAPushWithItsUrlNameOnly)
{
    serve(Auction {});
    // Holding the reply lets the test look at the page while it has no record yet.
    auto gate = holdDetails("/UrlBaseNeedLogin/auction/a-1");
    page = KestoPointDetailAuctionCTL::make();
    page->setParameters(Value::dictionary({{"urlName", Value("a-1")}}));
    nav = showNavigation<QKUINavigationController>(page);
    ASSERT_TRUE(gate->waitForArrivals(1));
    EXPECT_EQ(countText(), "剩余  -- 天 -- 时 -- 分 -- 秒 ");
    // Without a record the page counts as ended, so the bid button cannot be used before the first
    // reply.
    EXPECT_EQ(confirmTitle(), "已结束");
    clock.advance(1);
    EXPECT_FALSE(page->counting()) << "a tick without a record stops the count-down";
    gate->release();
    ASSERT_TRUE(waitForClientQuiet());
    // The first tick stopped the count-down, so it is the arriving reply that must start it again,
    // along with the reload timer.
    EXPECT_TRUE(page->counting());
    EXPECT_TRUE(page->reloading());
    // The id was not among the parameters; it is taken over from the reply.
    EXPECT_EQ(page->dealVo()->dealId, 7);
}

TEST_F(AuctionPageTest, EdgesOfTheAuctionsTimes)
{
    struct Case {
        const char* name;
        Auction auction;
        const char* title;
        bool counting;
        bool reloading;
    };
    Auction ended;
    ended.end = -30;
    Auction notYet;
    notYet.begin = 600;
    notYet.end = 3600;
    Auction badTimes;
    const std::string bad = detailJson(badTimes);
    // Both cases are served with status 2. Once the end has passed, the count-down stops but the
    // reload goes on, since the server has not yet reported the auction as over. Before the
    // beginning neither timer runs.
    for (const Case& c : {Case {"ended", ended, "已结束", false, true},
             Case {"not started", notYet, "未开始", false, false}}) {
        openAuction(c.auction);
        // The state is worked out anew on a tick, so the checks wait for one.
        clock.advance(1);
        EXPECT_EQ(confirmTitle(), c.title) << c.name;
        EXPECT_EQ(page->counting(), c.counting) << c.name;
        EXPECT_EQ(countText(), "剩余  -- 天 -- 时 -- 分 -- 秒 ") << c.name;
        // The navigation controller still holds this page until the next one is opened, so its
        // timers are stopped here rather than left to the release of the fixture's own reference.
        page->viewWillDisappear(false);
        page.reset();
    }
    // Times that do not parse: the end has passed.
    {
        // The inner block releases the lock before the page is opened; held any longer, it would
        // block the handler that has to answer the page's request.
        std::lock_guard lock(mutex);
        detail
            = R"({"deal": {"id": 7, "url_name": "a-1", "begun_at": "x", "auction_end_time": "--"}, "status": 2})";
    }
    auto deal = std::make_shared<KestoPointDetailAuctionVo>();
    deal->urlName = "a-1";
    deal->dealId = 7;
    open(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
    clock.advance(1);
    EXPECT_EQ(confirmTitle(), "已结束");
    EXPECT_FALSE(page->counting());
}

TEST_F(AuctionPageTest, TheExtensionTip)
{
    struct Case {
        double moved;
        bool tip;
    };
    openAuction(Auction {});
    // The tip belongs to moves strictly between 100 and 130 seconds: 101 and 129 show it, while
    // 100 and 130 themselves do not.
    for (const Case& c : {Case {101, true}, Case {129, true}, Case {100, false}, Case {130, false}}) {
        // Both replies at one whole second, so the times left differ by exactly the move.
        clock.advance(std::ceil(clock.now()) - clock.now());
        // Each case starts again from 600 seconds left, so its move is measured against the plain
        // auction and not against the previous case's later end.
        page->getAuctionDealDetailFinish(detailAnswer(Auction {}), true);
        // Empties the tip, so that the text read below can only come from the second reply.
        takeTipText(*window);
        const double before = page->totalSeconds();
        page->getAuctionDealDetailFinish(detailAnswer(Auction {.end = 600 + c.moved}), true);
        EXPECT_EQ(takeTipText(*window), c.tip ? "竞拍时间顺延2分钟" : "") << c.moved;
        // The tip does not decide the time: the new end is taken over in every case, including
        // those that show nothing.
        EXPECT_EQ(page->totalSeconds() - before, c.moved);
    }
    page->viewWillDisappear(false);
    page.reset();
    // From 0 left, no tip.
    Auction ended;
    ended.end = -5;
    openAuction(ended);
    clock.advance(1);
    // The end lies five seconds back, yet the count stays at 0 and does not go negative.
    EXPECT_EQ(page->totalSeconds(), 0);
    takeTipText(*window);
    Auction later;
    // A move from 0 to 110 lies inside the range that shows the tip, so the missing tip must come
    // from the earlier count of 0.
    later.end = 110;
    page->getAuctionDealDetailFinish(detailAnswer(later), true);
    EXPECT_EQ(takeTipText(*window), "");
    EXPECT_TRUE(page->counting()) << "the reply starts the timers again";
}

TEST_F(AuctionPageTest, BidStepping)
{
    openAuction(Auction {});
    takeTipText(*window);
    minus();
    // 510 is already the lowest bid, so minus shows the tip and leaves the field as it is.
    EXPECT_EQ(takeTipText(*window), "当前已是最低价格");
    EXPECT_EQ(field(), "510");
    // Fifty steps of 10 from 510 lead to 1010, far above the top bid of 500.
    for (int i = 0; i < 50; ++i)
        plus();
    EXPECT_EQ(field(), "1010") << "no upper bound";
    minus();
    EXPECT_EQ(field(), "1000");
    // Below the lowest bid, plus does nothing.
    page->goodsAuctionPrice()->setText(std::string("abc")); // a label no one types into: an odd value
    plus();
    EXPECT_EQ(field(), "abc");
    // The larger of the needed points and the top bid, plus the step.
    Auction expensive;
    // 900 needed points outweigh the top bid of 500, so the field becomes 900 + 10. A reply that
    // is not the timer's sets the field as well, replacing the odd text.
    expensive.need = 900;
    page->getAuctionDealDetailFinish(detailAnswer(expensive), false);
    EXPECT_EQ(field(), "910");
}

TEST_F(AuctionPageTest, ChecksBeforeABid)
{
    openAuction(Auction {});
    // No user is set yet, so the first check already ends the bid at the login page.
    bid();
    logIn(1);
    bid();
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login", "awake"}));
    // A bid stopped by a check must not leave the flag set, or the guard against a second bid
    // would swallow the next tap.
    EXPECT_FALSE(page->auctioning());
    logIn(2, std::nullopt);
    bid();
    ASSERT_TRUE(page->tips());
    EXPECT_EQ(page->tips()->tag(), KestoPointDetailAuctionCTL::tipNoPhone);
    answer(1);
    EXPECT_EQ(router->opened.back(), "awake");

    logIn();
    struct Address {
        const char* body;
        int tip; // 0: the bid goes
    };
    // Status 13 only shows a tip and does not mark the user as the highest bidder, so the bid
    // controls stay usable after it.
    server.reply(kBid, LoopbackReply::json(R"({"status": 13})"));
    // No address at all, an address marked far and an ordinary address, in that order. Only the
    // last lets the bid go out at once; the first two stop at an alert.
    for (const Address& a : {Address {R"({"ret": 0, "data": []})", KestoPointDetailAuctionCTL::tipNoAddress},
             Address {R"({"ret": 0, "data": [{"id": 5, "isFar": true}]})",
                 KestoPointDetailAuctionCTL::tipRemoteAddress},
             Address {R"({"ret": 0, "data": [{"id": 6, "isFar": false}]})", 0}}) {
        server.reply(kAddress, LoopbackReply::json(a.body));
        // Counted anew for each address, so the difference tells whether this tap alone sent a
        // bid.
        const auto before = count(kBid);
        bid();
        ASSERT_TRUE(waitForClientQuiet());
        EXPECT_FALSE(page->auctioning()) << a.body;
        if (a.tip) {
            EXPECT_EQ(page->tips()->tag(), a.tip) << a.body;
            EXPECT_EQ(count(kBid), before) << a.body;
            // Closes the alert, which would otherwise cover the button that the next case taps.
            answer(0);
        } else {
            ASSERT_EQ(count(kBid), before + 1);
            // The bid is the last request because a status 13 reply sets off no reload. Its
            // addr_id is the id of the address just served.
            const auto sent = *server.lastRequest();
            EXPECT_EQ(sent.formValue("bid"), "510");
            EXPECT_EQ(sent.formValue("deal_id"), "7");
            EXPECT_EQ(sent.formValue("channel"), "quilla-mobile");
            EXPECT_EQ(sent.formValue("addr_id"), "6");
            EXPECT_EQ(takeTipText(*window), "抱歉您的出价已低于当前最高价");
        }
    }
    // The alert follow-ups.
    const auto follow = [&](int status) {
        // Calls the reply method directly, so each alert is reached without going through the
        // checks and requests before a bid.
        page->startAuctionPriceFinish(Value::dictionary({{"status", Value(status)}}));
        answer(1);
        clock.advance(1);
    };
    follow(5);
    follow(7);
    follow(8);
    page->getAddressFinish(JSONValue(R"({"items": []})"));
    // The second awake comes from the missing-phone alert. Status 5 then leads to the rules and 7
    // to the post page, both through the router, while 8 opens the address screen through its
    // storyboard and so appears in forwarded.
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login", "awake", "awake", "rules", "post"}));
    EXPECT_EQ(forwarded, (std::vector<std::string> {"KestoAddressDetailCTL"}));

    answer(0); // the empty list's alert
    // The address screen was pushed over the auction page, and the page must be in front again
    // before its button can be tapped.
    nav->popViewControllerAnimated(true); // back from the address screen
    clock.advance(0.5);
    // A second bid while the address is asked is ignored.
    auto gate = std::make_shared<ReplyGate>();
    server.handle(
        kAddress, gate->hold([] { return LoopbackReply::json(R"({"ret": 0, "data": [{"id": 6}]})"); }));
    const auto addressBefore = count(kAddress);
    bid();
    // The address request has reached the server but is unanswered, which is the moment when
    // auctioning() must hold off another bid.
    ASSERT_TRUE(gate->waitForArrivals(1));
    EXPECT_TRUE(page->auctioning());
    EXPECT_FALSE(touch::tap(page->comfirmAuctionBtn())) << "the loading view covers the page";
    page->confirmAuctionScore(); // no finger reaches the button now: the guard itself
    gate->release();
    ASSERT_TRUE(waitForClientQuiet());
    // Two confirmations, one address request: the second returned without asking.
    EXPECT_EQ(count(kAddress), addressBefore + 1);
}

TEST_F(AuctionPageTest, BidResults)
{
    openAuction(Auction {});
    logIn();
    struct Case {
        Value reply;
        const char* tip;
        // 0 stands for a reply that shows only a tip.
        int alert;
    };
    const auto status = [](int s) { return Value::dictionary({{"status", Value(s)}}); };
    // A reply without a status, or one that is not a dictionary, gets the general failure text,
    // while an unknown number such as 42 gets a different one. The last case sends the status as a
    // string, which must be read like the number 13.
    const std::vector<Case> cases {{JSONValue("{}"), "抱歉竞拍失败", 0},
        {JSONValue("[1]"), "抱歉竞拍失败", 0}, {status(4), "出价失败，请下拉刷新", 0},
        {status(5), "", KestoPointDetailAuctionCTL::tipNoScore},
        {status(7), "", KestoPointDetailAuctionCTL::tipShowOrder},
        {status(8), "", KestoPointDetailAuctionCTL::tipNoAddress},
        {status(10), "真遗憾！你的账号存在异常", 0}, {status(11), "竞拍还没开始呢", 0},
        {status(12), "竞拍已经结束", 0}, {status(13), "抱歉您的出价已低于当前最高价", 0},
        {status(14), "你的等级未达到要求", 0}, {status(20), "你本月竞拍数量已达上限", 0},
        {status(21), "", KestoPointDetailAuctionCTL::tipNoPhone}, {status(42), "抱歉您的出价失败", 0},
        {JSONValue(R"({"status": "13"})"), "抱歉您的出价已低于当前最高价", 0}};
    for (const Case& c : cases) {
        takeTipText(*window);
        page->startAuctionPriceFinish(c.reply);
        EXPECT_EQ(takeTipText(*window), c.tip) << jsonEncode(c.reply).value_or("");
        // The four alert cases carry four different tags, so an alert left over from an earlier
        // case cannot pass for the expected one.
        if (c.alert) {
            ASSERT_TRUE(page->tips());
            EXPECT_EQ(page->tips()->tag(), c.alert) << jsonEncode(c.reply).value_or("");
        }
    }
    // Status 0 leads to the login page even though a user is set here: the server's word counts
    // over the local login.
    page->startAuctionPriceFinish(status(0));
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login"}));

    // Accepted: the user holds the highest bid until the next reply.
    page->startAuctionPriceFinish(status(1));
    EXPECT_EQ(takeTipText(*window), "出价成功");
    EXPECT_EQ(page->auctionStatue(), KestoPointDetailAuctionCTL::highest);
    EXPECT_EQ(page->comfirmAuctionBtn()->tag(), KestoPointDetailAuctionCTL::acceptedTag);
    EXPECT_EQ(confirmTitle(), "已出价");
    EXPECT_FALSE(page->comfirmAuctionBtn()->isUserInteractionEnabled());
    // The page writes the user into its record itself, before any reload could bring the name back
    // from the server.
    EXPECT_EQ(page->dealVo()->lastBider->userId, std::optional<std::string>("10001"));
    // Five ticks pass, and none of them may turn the button back to one that can be pressed.
    clock.advance(5);
    EXPECT_EQ(confirmTitle(), "已出价");
    // A rival's bid at the next reload gives the button back.
    serve(Auction {.top = 600});
    // Asks for the reload directly instead of waiting for the 30-second mark. The served last
    // bidder is 20001 again, so the user no longer holds the top bid.
    page->refreshPageView();
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(page->comfirmAuctionBtn()->tag(), 0);
    EXPECT_EQ(confirmTitle(), "确认出价");
    EXPECT_EQ(page->auctionStatue(), KestoPointDetailAuctionCTL::running);

    // Accepted when the count-down already reached 0.
    page->getAuctionDealDetailFinish(detailAnswer(Auction {.end = -2}), false);
    ASSERT_TRUE(waitForClientQuiet());
    // The state turns to ended on a tick, not with the reply itself.
    clock.advance(1);
    EXPECT_EQ(page->auctionStatue(), KestoPointDetailAuctionCTL::ended);
    takeTipText(*window);
    page->startAuctionPriceFinish(status(1));
    // With no time left an accepted bid can no longer be outbid, so it is announced as a win and
    // both timers stop.
    EXPECT_EQ(takeTipText(*window), "恭喜你，竞拍成功！");
    EXPECT_FALSE(page->counting());
    EXPECT_FALSE(page->reloading());
}

TEST_F(AuctionPageTest, NoBidsSendNoBidList)
{
    Auction none;
    // The server still has the default two bids to give, so empty rows show that the page did not
    // ask, going by the join count alone.
    none.joinCount = 0;
    openAuction(none);
    EXPECT_EQ(count(kBids), 0u);
    EXPECT_EQ(page->auctionTitle()->text(), std::optional<std::string>("竞拍记录"));
    EXPECT_TRUE(page->auctionModel()->items().empty());
}

TEST_F(AuctionPageTest, ABidListOfAHundredThousandFillsOnePage)
{
    // A reply listing 100,000 bids where a page of 10 was asked for: the page takes those 10,
    // the rest being the next pages'.
    std::string many = R"({"item": [)";
    for (int i = 1; i <= 100000; ++i)
        many += std::string(i > 1 ? "," : "") + R"({"user_name": "用户)" + std::to_string(i) + R"(", "consume_jifen": )"
            + std::to_string(200000 - i) + "}";
    many += R"(], "total": 100000})";
    Auction a;
    serve(a);
    // The same list is returned whatever page is asked for, so the second request also brings far
    // more than ten bids and must again be cut to ten.
    server.handle(kBids, [many](const LoopbackRequest&) {
        auto reply = LoopbackReply::json(many);
        reply.gzip = true; // the server compresses this much JSON its own way only slowly
        return reply;
    });
    auto deal = std::make_shared<KestoPointDetailAuctionVo>();
    deal->urlName = "a-1";
    deal->dealId = 7;
    deal->status = 2;
    open(Value::dictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}}));
    clock.advance(0.5);
    // The rows also hold the load-more row, which is not a bid; the cast leaves it out of the
    // count.
    const auto bidRows = [&] {
        std::vector<std::shared_ptr<KestoPointDetailAuctionerListItem>> found;
        for (const auto& row : page->auctionModel()->items())
            if (auto bid = std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(row)) found.push_back(bid);
        return found;
    };
    ASSERT_EQ(bidRows().size(), 10u);
    EXPECT_EQ(bidRows()[0]->name, std::optional<std::string>("用户1"));
    // Ten of a total of 100000 are shown, so a further page remains.
    EXPECT_TRUE(page->auctionModel()->hasNext());
    const auto& rows = page->auctionModel()->items();
    ASSERT_TRUE(std::dynamic_pointer_cast<KestoLoadMoreItem>(rows.back()));
    // Its load-more row, tapped where it is drawn, asks for the next page.
    const std::size_t before = count(kBids);
    // The load-more row is the last one, at row 10 after ten bids. make() takes the row first and
    // then the section.
    EXPECT_TRUE(touch::tapRow(*page->tableView(), IndexPath::make(int(rows.size()) - 1, 0)));
    ASSERT_TRUE(waitFor([&] { return bidRows().size() == 20u; }));
    EXPECT_EQ(count(kBids), before + 1);
    EXPECT_EQ(server.lastRequest(kBids)->queryValue("page"), "2");
}

TEST_F(AuctionPageTest, TheAuctionOverWithItsWinner)
{
    Auction over;
    over.status = 3;
    over.end = -60;
    // With its own quotes the id goes out as a string, and it equals the id that logIn() sets, so
    // the user becomes the winner further down.
    over.lastBider = "\"10001\"";
    // 490 is the score of the second bid in the default list. The winner's row is thus found by
    // the winning score and not by its place at the top.
    over.top = 490;
    openAuction(over);
    EXPECT_FALSE(page->counting());
    // Status 3 stops the reload too, whereas an auction merely past its end with status 2 keeps
    // reloading.
    EXPECT_FALSE(page->reloading());
    const auto& rows = page->auctionModel()->items();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(rows[0])->getOrNot);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoPointDetailAuctionerListItem>(rows[1])->getOrNot);
    window->layoutIfNeeded();
    auto second = std::dynamic_pointer_cast<KestoPointDetailAuctionerListCell>(
        page->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->winnerTagImgView()->isHidden());

    // The winner learns it when a timer reload first shows the end; the page reloads whole.
    logIn();
    takeTipText(*window);
    const auto before = count(kDetail);
    // Passed as a timer's reply, since that is how the end first shows on an open page. The
    // congratulation also needs the logged-in user to be the last bidder.
    page->getAuctionDealDetailFinish(detailAnswer(over), true);
    EXPECT_EQ(takeTipText(*window), "恭喜你，竞拍成功！商品会尽快发送到你的手中");
    ASSERT_TRUE(waitForClientQuiet());
    // The one extra request is the whole reload. It must not set off another, or the page would go
    // on asking without end.
    EXPECT_EQ(count(kDetail), before + 1);
    EXPECT_FALSE(page->headBar()->isUserInteractionEnabled());

    // The won auction's exchange goes to the exchange page with the record.
    page->exchangeButtonClicked(); // no control of the page is wired to it: no finger reaches it
    EXPECT_EQ(router->opened, (std::vector<std::string> {"exchange"}));
    // Compares pointers: the exchange page gets the very record the page holds.
    EXPECT_EQ(router->exchange["dealVo"].objectAs<KestoPointDetailAuctionVo>(), page->dealVo());
}

TEST_F(AuctionPageTest, APullDuringATimerReloadKeepsTheReloadsGoing)
{
    openAuction(Auction {});
    auto gate = holdDetails("/UrlBaseNeedLogin/auction/*");
    clock.advance(30);
    ASSERT_TRUE(gate->waitForArrivals(1));
    // The timer's request is on its way and held at the gate, so the pull below overlaps it.
    EXPECT_TRUE(page->refreshPage());
    page->refreshItems();
    EXPECT_TRUE(page->allRefresh());
    // The pull sends its own request instead of relying on the one already under way, so two
    // replies arrive.
    ASSERT_TRUE(gate->waitForArrivals(2));
    gate->release();
    ASSERT_TRUE(waitForClientQuiet());
    // Each reply must clear the flag of its own request. If the pull's reply were mistaken for the
    // timer's, or the other way round, one flag could stay set.
    EXPECT_FALSE(page->refreshPage());
    EXPECT_FALSE(page->allRefresh());
    const auto before = count("/UrlBaseNeedLogin/auction/a-1_7");
    clock.advance(30);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(count("/UrlBaseNeedLogin/auction/a-1_7"), before + 1) << "the next 30-second reload is sent";
}

TEST_F(AuctionPageTest, LeavingCancelsRequests)
{
    openAuction(Auction {});
    auto gate = holdDetails("/UrlBaseNeedLogin/auction/*");
    clock.advance(30);
    ASSERT_TRUE(gate->waitForArrivals(1));
    page->viewWillDisappear(false);
    EXPECT_TRUE(page->auctionModel()->pointService->requestArray().empty());
    // A cancelled request brings no reply to clear the flag, so leaving has to do it.
    EXPECT_FALSE(page->refreshPage());
    // The answer is let go only after the page was left. A detail reply normally starts the
    // timers, so a count-down running at the end would show that the cancelled one still got
    // through.
    gate->release();
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_FALSE(page->counting());
}

TEST_F(AuctionPageTest, ThePageGoesWhenLeft)
{
    openAuction(Auction {});
    // Only a weak reference is kept, so the test does not itself hold the page it expects to go.
    std::weak_ptr<KestoPointDetailAuctionCTL> gone = page;
    EXPECT_EQ(page->auctionModel()->sourceCTL.lock(), page);
    nav->popViewControllerAnimated(false);
    nav.reset();
    page.reset();
    // The window holds the navigation controller as its root, so it must let go as well before the
    // page can be released.
    window->setRootViewController(nullptr);
    // Gives pending clock work the chance to run, so that nothing waiting there still holds the
    // page.
    clock.advance(1);
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_FALSE(gone.lock()) << "the model does not keep its page";
}

TEST_F(AuctionPageTest, RulesPage)
{
    openAuction(Auction {});
    EXPECT_TRUE(touch::tap(page->ruleBtn()));
    clock.advance(1);
    // The rules button opens the web screen through its storyboard factory; the router's
    // openPointRulePage is the path taken by the alert for too few points.
    EXPECT_EQ(forwarded, (std::vector<std::string> {"web"}));
}

} // namespace
