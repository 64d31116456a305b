// The points-deal detail page against a real HTTP server on the virtual clock: the three
// page types and their requests, the bar and the count-down, the raffle entry's checks and
// answers, the exchange roads and the product record of a points-plus-cash purchase.
#include "Source/Point/Detail/KestoPointDealDetailCTL.h"

#include <gtest/gtest.h>

#include <array>

#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCell.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUManager.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailExchangeDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Payment/Model/KestoPaymentProductVo.h"
#include "framework/Core/QKCoreString.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/AlertCardTouch.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// Gives a time relative to now in the text form the JSON answers carry, so at(-3600) reads one
// hour ago and at(3) three seconds ahead. The pattern stops at whole seconds, so any fraction is
// dropped. The offset counts from the moment the reply is built, which is before the page opens.
std::string at(double secondsFromNow)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(secondsFromNow));
}

// The router's openers, recorded.
class Router : public KestoForwardController {
public:
    // Every opener appends here and ignores its parameters, so a test sees both which pages were
    // asked for and in what order. Nothing clears the list within a test: later checks count on
    // the earlier entries.
    std::vector<std::string> opened;
    void openLoginPage(const Value&) override { opened.push_back("login"); }
    void openAwakeAcountPage(const Value&) override { opened.push_back("awake"); }
    void openPointRulePage(const Value&) override { opened.push_back("rules"); }
    void openPublishPostsPage(const Value&) override { opened.push_back("post"); }
};

// Base for the tests that need the page on screen. The server, clock and window come from
// LoopbackScreenTest; this class adds the recorded exits (router and forwarded) and the helpers
// that open the page and touch it.
class PointDetailTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already use what it sets up, such as the
        // server.
        LoopbackScreenTest::SetUp();
        KestoPointDealDetailCTL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
        server.reply("/UrlBase/kesto/ruledesc.json", LoopbackReply::json(R"({"rule": "每人一次", "notice": "地址写清楚"})"));
        // A blank controller stands in for the real exchange page, and its identifier is noted in
        // forwarded. The factory captures the fixture, so it may run only while this test lives;
        // each SetUp registers it anew.
        for (const char* id : {"KestoMallExchangeCTL"})
            Storyboard::registerFactory("KestoPointDetail", id, [this, id] {
                forwarded.push_back(id);
                return ViewController::make();
            });
        Storyboard::registerFactory("KestoPayment", "KestoPaymentCreateOrderVCL", [this] {
            forwarded.push_back("KestoPaymentCreateOrderVCL");
            return ViewController::make();
        });
    }
    void TearDown() override
    {
        // The fixture lets go of the page while the server and window of the base still exist.
        page.reset();
        LoopbackScreenTest::TearDown();
    }
    // Opens the page with a record, as from a list. The record is cast to Object so that a Value
    // can hold it. Entries in extra are merged into the same dictionary; the default Value is no
    // dictionary and adds nothing.
    void open(const std::shared_ptr<KestoPointDetailCommonDealVo>& deal, Value extra = Value())
    {
        auto params = makeDictionary({{"dealVo", Value(std::static_pointer_cast<Object>(deal))}});
        if (extra.isDictionary()) params->addEntriesFromDictionary(*extra.dictionary());
        openWith(Value(params));
    }
    // As a push or a link opens it: parameters without a record.
    void openWith(const Value& params)
    {
        // The parameters are set before the page is shown, so they are in place when its view
        // loads. The wait covers the point service's requests only, not address lookups. The half
        // second after it counts in later time sums, as in the 3600 - 5 - 0.5 of the not-started
        // test.
        page = KestoPointDealDetailCTL::make();
        page->setParameters(params);
        nav = showNavigation<QKUINavigationController>(page);
        KestoForwardSingleton::sharedInstance().setNavigationController(nav);
        ASSERT_TRUE(waitFor([&] { return page->detailModel()->pointService->requestArray().empty(); }));
        clock.advance(0.5);
    }
    // Puts a user straight into the shared data model. Status 1 is stopped at the activation check
    // and 2 passes it; a missing phone stops a raffle entry at tipNoPhone. No login notification
    // is posted, so a page waiting for one does not move until the test posts it.
    static void logIn(int status, std::optional<std::string> phone)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = "10001";
        user->token = "t";
        user->userStatus = status;
        user->phone = phone;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // A tap on a button of the page's alert, then the wait for the alert to close.
    void answer(int index)
    {
        // The touch goes to whichever dialog the page holds now. A failed ASSERT leaves only this
        // helper, not the calling test.
        ASSERT_TRUE(page->tips());
        EXPECT_TRUE(touch::tapCardButton(*page->tips(), index));
        clock.advance(0.5);
    }
    // A tap on the value of a style row that reads so.
    testing::AssertionResult choose(const std::string& value)
    {
        // Searches the rows on screen from the top and taps the first label with this exact text,
        // so a value used here should be unique across the style rows. The label is scrolled into
        // view first, because a touch needs it within reach.
        for (const auto& cell : page->tableView()->visibleCells())
            if (auto sku = std::dynamic_pointer_cast<KestoSKUCell>(cell))
                for (const auto& label : sku->valueLabels())
                    if (label->text() == value) {
                        touch::scrollIntoView(*label);
                        return touch::tap(*label);
                    }
        return testing::AssertionFailure() << "no style value \"" << value << "\" in sight";
    }
    // Walks the requests backwards, so the newest one to the path wins when several were sent.
    // With no match it returns an empty request, and the caller's comparison of a value then
    // reports the failure.
    LoopbackRequest lastTo(const std::string& path) const
    {
        const auto all = server.requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == path) return *it;
        return {};
    }

    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::vector<std::string> forwarded;
    std::shared_ptr<KestoPointDealDetailCTL> page;
    std::shared_ptr<QKUINavigationController> nav;
};

TEST(PointProduct, YuanToFen)
{
    // The conversion must be decimal: in binary doubles 19.9 * 100 comes out just under 1990.
    // Digits beyond the second place are kept, not rounded, so "1.005" gives "100.5". A text
    // counts as a number only as a whole, which is why "1.2.3" gives nothing.
    for (const auto& [yuan, fen] : std::vector<std::pair<std::string, std::optional<std::string>>> {
             {"12.5", "1250"}, {"19.9", "1990"}, {"0.01", "1"}, {"7", "700"}, {"1.005", "100.5"}, {"abc", std::nullopt},
             {"", std::nullopt}, {"1.2.3", std::nullopt}})
        EXPECT_EQ(KestoPointDealDetailCTL::yuanToFen(yuan), fen) << yuan;
}

TEST(PointProduct, FromTheOfferAndTheChoice)
{
    // The JSON mixes numbers and texts on purpose of the checks below: 500, 990, 800 and 77 arrive
    // as numbers and must come out as text. The product id is the zid "Z1", not the id 3, and the
    // trade code has no counterpart in the JSON.
    KestoPointDetailExchangeDealVo deal;
    KestoPointService::convertToScoreCashDeal(JSONValue(R"({"id": 3, "required_jifen": 500, "cur_price": 990,
        "total_count": 9, "title": "耳机", "image_url": {"small": "s.png"}, "seller_info": {"seller_id": 77},
        "zid": "Z1", "max_buy_limit": 2, "post": {"post_type": 1, "no_free": "110000", "first_post_price": 800, "add_post_price": "200"}})"),
        deal);
    // Without a style manager the price and stock are the offer's own. The 990 passes unchanged,
    // while a style's price goes through yuanToFen, and the style fields stay unset.
    auto plain = KestoPointDealDetailCTL::productVo(deal, nullptr);
    EXPECT_EQ(plain->sellerId, "77");
    EXPECT_EQ(plain->productId, "Z1");
    EXPECT_EQ(plain->tradeCode, "Z0001");
    EXPECT_EQ(plain->price, "990");
    EXPECT_EQ(plain->stockCount, 9);
    EXPECT_EQ(plain->score, "500");
    EXPECT_EQ(plain->maxBuyLimit, 2);
    EXPECT_EQ(plain->imageUrl, "s.png");
    EXPECT_EQ(plain->postType, 1);
    EXPECT_EQ(plain->noFree, "110000");
    EXPECT_EQ(plain->firstPostPrice, "800");
    EXPECT_FALSE(plain->skuNum);
    EXPECT_FALSE(plain->sku1);

    auto sku = KestoSKUManager::initWithSKUInfo(JSONValue(R"({"a": {"prop_1": {"pId": "c", "vId": "1", "vName": "红"},
        "prop_2": [{"pId": "s", "vId": "10", "vName": "M", "property": {"activeProductCount": 3, "curPrice": "12.5"}}]}})"));
    // The first argument is the dimension, the second the id of the value in it. Both dimensions
    // are needed for a complete choice. The combination key then joins property and value ids in
    // dimension order: c with 1 and s with 10 give "c-1:s-10".
    sku->updatePropertySelectState(0, "1");
    sku->updatePropertySelectState(1, "10");
    // The chosen style overrides the offer: its curPrice of "12.5" becomes "1250" in place of 990,
    // and its activeProductCount of 3 replaces the total of 9.
    auto chosen = KestoPointDealDetailCTL::productVo(deal, sku);
    EXPECT_EQ(chosen->skuNum, "c-1:s-10");
    EXPECT_EQ(chosen->sku1, "红");
    EXPECT_EQ(chosen->sku2, "M");
    EXPECT_EQ(chosen->price, "1250");
    EXPECT_EQ(chosen->stockCount, 3);
}

TEST_F(PointDetailTest, ARaffleAndItsEntry)
{
    // The end lies 90061 seconds ahead: 86400 + 3600 + 60 + 1, or one day, one hour, one minute
    // and one second. The odd second keeps the minutes at 1 after a second has been counted off;
    // from a round 90060 they would drop to 0.
    server.reply("/UrlBaseNeedLogin/raffle/r-1",
        LoopbackReply::json(R"({"id": 8, "status": 2, "required_jifen": 50, "join_count": 12, "title": "平板电脑",
            "begun_at": ")" + at(-3600) + R"(", "ended_at": ")" + at(90061) + R"(", "users": [{"user_name": "小王"}, {"user_name": "猫"}]})"));
    auto deal = std::make_shared<KestoPointDetailRewardDealVo>();
    deal->urlName = "r-1";
    open(deal);
    EXPECT_EQ(page->pageType(), 1);
    EXPECT_EQ(lastTo("/UrlBase/kesto/ruledesc.json").queryValue("ruletype"), "1");
    EXPECT_EQ(page->countInfo()->text(), std::optional<std::string>("12人参加了活动"));
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("我要抽奖"));
    // The time left shows with the offer, before the first tick.
    EXPECT_TRUE(page->countDownLabel()->text().value_or("").starts_with("剩余时间:1天1小时1分"))
        << page->countDownLabel()->text().value_or("");
    clock.advance(1);
    EXPECT_TRUE(page->countDownLabel()->text().value_or("").starts_with("剩余时间:1天1小时1分"))
        << page->countDownLabel()->text().value_or("");
    // The winners are expected in the third row. If the row order changes, the cast gives null and
    // the ASSERT stops the test before the pointer is used.
    auto winners = std::dynamic_pointer_cast<KestoPointDetailWinnerListItem>(page->detailModel()->items()[2]);
    ASSERT_TRUE(winners);
    EXPECT_EQ(winners->winners, (std::vector<std::string> {"小王", "猫"}));

    auto picture = renderWindow(*window, 2);
    keepRender("point-detail-raffle-375x667", picture);
    // The picture is drawn at scale 2, so window points are doubled to get pixels. The extra 4
    // pixels step two points in from the corner, to sample the background fill and not the edge.
    const Rect label = page->countDownLabel()->convertRectToView(page->countDownLabel()->bounds(), nullptr);
    const auto grey = picture->pixel(int(label.origin.x * 2 + 4), int(label.origin.y * 2 + 4));
    EXPECT_EQ(grey.r, 0x50);
    const Rect button = page->thebottomButton()->convertRectToView(page->thebottomButton()->bounds(), nullptr);
    const auto red = picture->pixel(int(button.origin.x * 2 + 4), int(button.origin.y * 2 + 4));
    EXPECT_EQ(red.r, 0xE6);
    EXPECT_EQ(red.g, 0x39);

    // The checks in order: no login, not activated, no phone.
    const auto draw = [&] { EXPECT_TRUE(touch::tap(page->thebottomButton())); };
    // One page goes through all the checks, with only the user changing between taps. Logged out
    // leads to the login, status 1 to the activation page, and status 2 without a phone to a
    // dialog instead of a page.
    draw();
    logIn(1, std::nullopt);
    draw();
    EXPECT_EQ(router->opened, (std::vector<std::string> {"login", "awake"}));
    logIn(2, std::nullopt);
    draw();
    ASSERT_TRUE(page->tips());
    EXPECT_EQ(page->tips()->tag(), KestoPointDealDetailCTL::tipNoPhone);
    // Button 0 backs out: the router's list must still have just its two entries further down.
    answer(0);

    // The address decides the dialog.
    logIn(2, std::string("13800000000"));
    struct Address {
        const char* body;
        int tip;
    };
    // An empty list, a far address and a near one lead to three different dialogs. The confirm
    // dialog comes last and is left open, because the next step answers it.
    for (const Address& a : {Address {R"({"ret": 0, "data": []})", KestoPointDealDetailCTL::tipNoAddress},
             Address {R"({"ret": 0, "data": [{"id": 5, "isFar": true}]})", KestoPointDealDetailCTL::tipRemoteAddress},
             Address {R"({"ret": 0, "data": [{"id": 6, "isFar": false}]})", KestoPointDealDetailCTL::tipConfirm}}) {
        server.reply("/AddressApiHost/address", LoopbackReply::json(a.body));
        draw();
        // The address is fetched over HTTP, so the dialog comes later than the tap. The page may
        // still hold the dialog of the previous round, so the wait compares the tag and not just
        // whether a dialog exists.
        ASSERT_TRUE(waitFor([&] { return page->tips() && page->tips()->tag() == a.tip; })) << a.body;
        if (a.tip != KestoPointDealDetailCTL::tipConfirm) answer(0);
    }
    // Confirming sends the entry with the address.
    server.reply("/UrlBaseNeedLogin/v2/raffle/exchange", LoopbackReply::json(R"({"status": 5})"));
    // Kept because the page replaces its held dialog when the answer arrives, and the old one is
    // needed below to send a late click.
    auto confirm = page->tips();
    answer(1);
    ASSERT_TRUE(waitFor([&] { return page->tips() && page->tips()->tag() == KestoPointDealDetailCTL::tipNoScore; }));
    clock.advance(0.5);
    // The address id 6 is that of the last lookup, not the far address 5 seen before it. The id 8
    // comes from the detail answer, not from the url name the page was opened with.
    EXPECT_EQ(lastTo("/UrlBaseNeedLogin/v2/raffle/exchange").formValue("addr_id"), "6");
    EXPECT_EQ(lastTo("/UrlBaseNeedLogin/v2/raffle/exchange").formValue("id"), "8");
    // Only the dialog held answers (the closed one is off screen: no finger reaches it).
    page->EFAlertViewClickedButtonAtIndex(*confirm, 1);
    // Still only the login and activation entries: button 1 of the replaced dialog had no effect,
    // while button 1 of the held one opens the rules next.
    EXPECT_EQ(router->opened.size(), 2u);
    answer(1);
    EXPECT_EQ(router->opened.back(), "rules");
}

TEST_F(PointDetailTest, RaffleAnswers)
{
    auto deal = std::make_shared<KestoPointDetailRewardDealVo>();
    deal->urlName = "r";
    // An empty answer is enough here. The replies are handed to startRewardFinish directly, so
    // only the mapping from status to dialog is under test.
    server.reply("/UrlBaseNeedLogin/raffle/r", LoopbackReply::json("{}"));
    open(deal);
    struct Case {
        const char* reply;
        int tip; // 0: no dialog of the page
    };
    // The status may be a number or a text, as with "7". The accepted entry, status 1, uses the
    // same tag as the question before the entry, so the tag alone does not tell those two apart.
    for (const Case& c : {Case {R"({"status": 1})", KestoPointDealDetailCTL::tipConfirm},
             Case {R"({"status": 5})", KestoPointDealDetailCTL::tipNoScore},
             Case {R"({"status": "7"})", KestoPointDealDetailCTL::tipShowOrder},
             Case {R"({"status": 8})", KestoPointDealDetailCTL::tipRemoteAddress}}) {
        page->startRewardFinish(JSONValue(c.reply));
        ASSERT_TRUE(page->tips()) << c.reply;
        EXPECT_EQ(page->tips()->tag(), c.tip) << c.reply;
    }
    // Holds the dialog of the last case, status 8. Comparing the pointer also catches a new dialog
    // that happens to carry the same tag. A missing status and an unknown one with a message must
    // both leave it in place.
    const auto held = page->tips();
    for (const char* quiet : {"{}", R"({"status": 0})", R"({"status": 3})", R"({"status": 42})",
             R"({"status": 42, "message": "稍后再试"})", R"({"status": 2})", R"({"status": 9})"}) {
        page->startRewardFinish(JSONValue(quiet));
        EXPECT_EQ(page->tips(), held) << quiet;
    }
}

TEST_F(PointDetailTest, ExchangeRoads)
{
    // The stock shown is what remains: a total_count of 9 less a join_count of 2 gives the 7 in
    // the bar text.
    server.reply("/UrlBaseNeedLogin/welfare/z", LoopbackReply::json(R"({"id": 4, "status": 2, "total_count": 9,
        "join_count": 2, "sku": {"items": [{"oos": false}]}, "begun_at": ")" + at(-60) + R"(", "ended_at": ")" + at(3600) + R"("})"));
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    deal->urlName = "z";
    open(deal);
    EXPECT_EQ(page->pageType(), 2);
    EXPECT_EQ(page->countInfo()->text(), std::optional<std::string>("2人已兑换(库存7件)"));
    EXPECT_EQ(lastTo("/UrlBase/kesto/ruledesc.json").queryValue("ruletype"), "0");
    // Logged out: the login, and the tap again once the login is through.
    EXPECT_TRUE(touch::tap(page->thebottomButton()));
    EXPECT_TRUE(page->shouldHandleLogin());
    logIn(2, std::string("138"));
    // The notification, not the stored user, sets off the repeated tap. The flag raised by the
    // logged-out tap is cleared by then, so the second notification below finds nothing to repeat
    // and the exchange page opens once.
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    clock.advance(1);
    EXPECT_FALSE(page->shouldHandleLogin());
    EXPECT_EQ(forwarded, (std::vector<std::string> {"KestoMallExchangeCTL"}));
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    clock.advance(1);
    EXPECT_EQ(forwarded.size(), 1u) << "repeated once";
    // One event for the whole sequence: the logged-out tap and its repeat must not count twice.
    // The search looks for the offer's id, 4, in the event text.
    const auto events = loggedUsageEvents("scorebuy");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("4"), std::string::npos) << events[0];
}

TEST_F(PointDetailTest, PointsPlusCashWithItsChoice)
{
    // Two dimensions: one colour, and two sizes that each carry their own stock and price. The
    // record has a zId and no dealId, so the request asks by zid; the sold-out test covers asking
    // by id.
    server.reply("/UrlBase/v3/jifendeal", LoopbackReply::json(R"({"id": 3, "deal_type": 1, "status": 2, "total_count": 9,
        "required_jifen": 500, "cur_price": 990, "zid": "Z1", "begun_at": ")" + at(-60) + R"(", "ended_at": ")" + at(3600) + R"(",
        "stock_sku": {"a": {"prop_1": {"pId": "c", "pName": "颜色", "vId": "1", "vName": "红"},
          "prop_2": [{"pId": "s", "pName": "尺码", "vId": "10", "vName": "M", "property": {"activeProductCount": 3, "curPrice": "12.5"}},
                     {"pId": "s", "pName": "尺码", "vId": "9", "vName": "L", "property": {"activeProductCount": 2, "curPrice": "13"}}]}}})"));
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    deal->dealType = 1;
    deal->zId = "Z1";
    open(deal, Value::dictionary({{"fromOrderDetail", Value("")}}));
    EXPECT_TRUE(page->fromOrderPage());
    EXPECT_EQ(lastTo("/UrlBase/v3/jifendeal").queryValue("zid"), "Z1");
    ASSERT_TRUE(page->skuMgr());
    // Until the choice is complete the bar shows the offer's total_count of 9, not the 3 + 2 of
    // the styles. Choosing M as well brings it to that style's 3.
    EXPECT_EQ(page->countInfo()->text(), std::optional<std::string>("       库存9件"));
    logIn(2, std::string("138"));
    // An incomplete choice asks for the style and opens nothing.
    EXPECT_TRUE(choose("红"));
    window->layoutIfNeeded();
    auto picture = renderWindow(*window, 2);
    keepRender("point-detail-cash-375x667", picture);
    // The first style row on screen is the colour row, and its first value is the one just tapped.
    // The sampled pixel, 1.5 points in from the corner, must therefore show the fill of a selected
    // value.
    std::shared_ptr<KestoSKUCell> colours;
    for (const auto& cell : page->tableView()->visibleCells())
        if (auto sku = std::dynamic_pointer_cast<KestoSKUCell>(cell); sku && !colours) colours = sku;
    ASSERT_TRUE(colours);
    auto chosen = colours->valueLabels().front();
    // This name hides the at() function for the rest of the test, so no further date texts can be
    // built with it below.
    const Rect at = chosen->convertRectToView(chosen->bounds(), nullptr);
    const auto p = picture->pixel(int(at.origin.x * 2 + 3), int(at.origin.y * 2 + 3));
    EXPECT_EQ((std::array<int, 3> {p.r, p.g, p.b}), (std::array<int, 3> {232, 74, 106}));
    EXPECT_TRUE(touch::tap(page->thebottomButton()));
    EXPECT_TRUE(forwarded.empty());
    clock.advance(0.5);
    // The request for a style is looked up as the top card on screen and not through the page's
    // tips(). It has to be closed before the size can be tapped. The 22 leading spaces are part of
    // the expected text.
    auto ask = touch::topCard();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->detailLabel()->text().value_or(""), std::string(22, ' ') + "请选择商品款式");
    EXPECT_TRUE(touch::tapButton(*ask, "确定"));
    clock.advance(0.5);
    EXPECT_TRUE(choose("M"));
    EXPECT_EQ(page->countInfo()->text(), std::optional<std::string>("       库存3件"));
    // The first row takes up the combination once every dimension has a value; the bar's tap then
    // leads to the create-order screen and not to the exchange page.
    auto dealRow = std::dynamic_pointer_cast<KestoPointDetailDealItem>(page->detailModel()->items()[0]);
    ASSERT_TRUE(dealRow->SKUCombination);
    EXPECT_TRUE(touch::tap(page->thebottomButton()));
    EXPECT_EQ(forwarded, (std::vector<std::string> {"KestoPaymentCreateOrderVCL"}));
}

TEST_F(PointDetailTest, NotStartedCountsToItsStart)
{
    // The start is three seconds ahead and the advance below is five, so the start is crossed
    // while the page is showing. The server's reply keeps status 1 throughout, so the new title
    // and enabled button come from the clock and not from a changed answer.
    server.reply("/UrlBaseNeedLogin/welfare/soon", LoopbackReply::json(R"({"id": 4, "status": 1, "total_count": 9,
        "sku": {"items": [{"oos": false}]}, "begun_at": ")" + at(3) + R"(", "ended_at": ")" + at(3600) + R"("})"));
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    deal->urlName = "soon";
    open(deal);
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("未开始"));
    EXPECT_EQ(page->timeTitle(), "即将开始:");
    clock.advance(5);
    EXPECT_EQ(page->timeTitle(), "剩余时间:");
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("我要兑换"));
    EXPECT_TRUE(page->thebottomButton()->isUserInteractionEnabled());
    // Put away and shown again: counted from the clock.
    page->viewDidDisappear(false);
    EXPECT_FALSE(page->countingDown());
    page->viewWillAppear(false);
    EXPECT_TRUE(page->countingDown());
    // The end was set 3600 seconds ahead, of which the opening used 0.5 and the advance 5. That
    // leaves about 3594.5; the tolerance of 2 takes up whole-second date texts and ticks.
    EXPECT_NEAR(page->totalSeconds(), 3600 - 5 - 0.5, 2);
}

TEST_F(PointDetailTest, EndedAndSoldOut)
{
    // Neither date can be parsed, so the ended state has to come from status 3 alone.
    server.reply("/UrlBaseNeedLogin/welfare/old", LoopbackReply::json(R"({"id": 4, "status": 3, "begun_at": "x", "ended_at": "bad"})"));
    auto deal = std::make_shared<KestoPointDetailExchangeDealVo>();
    deal->urlName = "old";
    open(deal);
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("已结束"));
    EXPECT_FALSE(page->thebottomButton()->isUserInteractionEnabled());

    // No status is given and the dates put the offer within its run, so the total_count of 0 is
    // what turns the button to sold out.
    server.reply("/UrlBase/v3/jifendeal", LoopbackReply::json(R"({"id": 3, "deal_type": 1, "total_count": 0,
        "begun_at": ")" + at(-60) + R"(", "ended_at": ")" + at(3600) + R"("})"));
    auto cash = std::make_shared<KestoPointDetailExchangeDealVo>();
    cash->dealType = 1;
    cash->dealId = 3;
    page.reset();
    open(cash);
    EXPECT_EQ(lastTo("/UrlBase/v3/jifendeal").queryValue("id"), "3");
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("已抢光"));

    // Opened by url name alone, the page still has its bar: the answer marks the ended raffle.
    server.reply("/UrlBaseNeedLogin/raffle/r-old", LoopbackReply::json(R"({"id": 9, "status": 3, "join_count": 32,
        "begun_at": ")" + at(-7200) + R"(", "ended_at": ")" + at(-3600) + R"("})"));
    page.reset();
    // With no record to tell the kind of offer, pageType 1 has to say that this is a raffle, and
    // urlName supplies the request path. The title and the count of 32 can then come only from the
    // answer.
    openWith(Value::dictionary({{"urlName", Value("r-old")}, {"pageType", Value(1)}}));
    ASSERT_TRUE(page->thebottomButton());
    EXPECT_EQ(page->thebottomButton()->titleForState(ControlStateNormal), std::optional<std::string>("已结束"));
    EXPECT_FALSE(page->thebottomButton()->isUserInteractionEnabled());
    EXPECT_EQ(page->countInfo()->text(), std::optional<std::string>("32人参加了活动"));
}

} // namespace
