// The personal tab against a real server: the header and rows by login state and remote
// switches, row taps with their login-first detour, the points and grade replies, and
// what the screen looks like.
#include "Source/Personal/Home/KestoPersonalViewCTL.h"

#include <gtest/gtest.h>

#include "Source/Personal/Home/KestoPersonalHeaderView.h"
#include "Source/Personal/Home/KestoPersonalNormalCell.h"
#include "Source/Personal/Home/KestoPersonalNormalItem.h"
#include "Source/Personal/Home/KestoStartSellMaskView.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoNavigationVCL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardDelegate.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoAutoLoginManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFirstOrderCheckerModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMyGradeVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoDealService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPersonalCenterService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoPointService.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "framework/Core/QKURLCache.h"
#include "framework/Network/QKHostSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/ForwardedScreen.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;
namespace Tag = KestoPersonalRowTag;

namespace {

// Packs the three channels as 0xRRGGBB, so a pixel can be compared with a hex literal in one step.
unsigned rgbOf(const Image::Pixel& p)
{
    // Red and green are widened before the shift. Example: r 0xE6, g 0x39, b 0x55 give 0xE60000 |
    // 0x3900 | 0x55 = 0xE63955, the red looked for in the identity row.
    return (unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b;
}

// The router's open operations the rows use, as names.
class RecordingForward : public KestoForwardDelegate {
public:
    // Names in call order. Tests clear it before a step and compare the whole list, so an extra
    // call fails as well as a missing one.
    std::vector<std::string> opened;
    // The parameters are dropped in these overrides: the tests learn which page was asked for, not
    // what it was given.
    void openLoginPage(const Value&) override { opened.push_back("login"); }
    void openMyFavoritePage(const Value&) override { opened.push_back("favourites"); }
    void openMyRewardPage(const Value&) override { opened.push_back("presents"); }
    void openMyLuckyDrawPage(const Value&) override { opened.push_back("luckyDraws"); }
    void openMyScorePage(const Value&) override { opened.push_back("points"); }
    void openMyRemindPage(const Value&) override { opened.push_back("reminders"); }
    void openUserFeedbackPage(const Value&) override { opened.push_back("feedback"); }
    void openSettingPage(const Value&) override { opened.push_back("settings"); }
    void openPersonalInfoPage(const Value&) override { opened.push_back("account"); }
};

// Fixture around one tab screen and a loopback server with canned replies. Set the login, the
// switches and the reply members before open(), since the screen sends its requests as it appears.
class PersonalTabTest : public LoopbackScreenTest {
protected:
    // Also called by hand from the tests that loop over cases, so everything here has to bear
    // being run again within one test.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The list is static and outlives a test; screens opened earlier would otherwise be
        // counted again.
        ForwardedScreen::received.clear();
        KestoPersonalViewCTL::registerStoryboard();
        for (const auto& [board, id] : std::vector<std::pair<std::string, std::string>> {
                 {"QKVWebViewCTL", "KestoInteractionWapWebVCL"}, {"KestoDealDetail", "KestoDealDetailOurWebVCL"},
                 {"KestoHeartWish", "KestoHeartWishListVCL"}, {"KestoFirstOrderRewardVCL", "KestoFirstOrderRewardVCL"}})
            Storyboard::registerFactory(board, id, [] { return makeShared<ForwardedScreen>(); });
        Storyboard::registerFactory("CustomerServie", "CustomerServieVCL", [] { return makeShared<ForwardedScreen>(); });
        // Customer service is opened by its board name alone, with no "@" and screen id, so the
        // board needs an initial screen too.
        Storyboard::registerInitialViewController("CustomerServie", "CustomerServieVCL");
        forward = std::make_shared<RecordingForward>();
        // The fixture keeps its own pointer to the recorder, through which the tests read what was
        // opened.
        KestoForwardSingleton::sharedInstance().setForwardDelegate(forward);
        // The service counts coupons for a logged-in user only.
        server.handle("/H5Host/h5/api/coupons/usercoupons", [this](const LoopbackRequest&) {
            // The login is looked up when the request arrives, not here. The handler would send
            // the 3 coupons to user "7" as well, so the count of 0 expected in that case is not
            // the server's doing.
            return KestoDataModelSingleton::sharedInstance().user() ? coupons : LoopbackReply::json("{}");
        });
        // Differs on purpose from the null score of the jump page: a screen that took its points
        // from here would not show "--".
        server.reply("/WirelessBaseUrl/mobile_api/v3/score_accounts", LoopbackReply::json(R"({"score": 1280})"));
        server.reply("/UrlSSO/m/jump_to", LoopbackReply::json(R"({"score": null})"));
        // A handler reads the member at each request, so a test can still change the grade or the
        // orders after SetUp, as long as it does so before the request.
        server.handle("/UrlBaseNeedLogin/profile/grade", [this](const LoopbackRequest&) { return grade; });
        server.handle("/UrlBaseNeedLogin/trade/list", [this](const LoopbackRequest&) { return trades; });
        server.reply("/CheckInApiHost/cn/wish_lists/reached", LoopbackReply::json(R"({"response": {"reached": 0}})"));
    }

    void open()
    {
        // The screen sits in a navigation controller because some rows show their page through it,
        // and the row test goes back to the tab through it.
        screen = KestoPersonalViewCTL::make();
        show(KestoNavigationVCL::makeWithRoot(screen));
        settle();
    }
    // Until every request the screen started has been answered.
    void settle()
    {
        // Each poll moves the test clock on by 0.05 s, so delayed work in the screen can run while
        // the replies arrive over the loopback.
        const bool done = waitFor([&] {
            clock.advance(0.05);
            // The first-order checker has its own service and is asked separately; the case with
            // the late order list must be able to wait for everything but this one.
            return othersAnswered() && screen->firstOrderChecker()->service()->requestArray().empty();
        });
        // A failed assertion leaves only this helper; the calling test goes on and reports its own
        // failures.
        ASSERT_TRUE(done);
        // Half a second more, for what the last reply has set going with a delay.
        clock.advance(0.5);
    }
    // Every request but the first-order checker's has been answered.
    bool othersAnswered() const
    {
        // The null test comes first: until the screen has made its service this reads false, and
        // the poll goes on instead of using a null pointer. Score requests are counted by the
        // screen itself, not by a service list.
        return screen->personalCenterService() && screen->personalCenterService()->requestArray().empty()
            && screen->dealService()->requestArray().empty() && screen->scoreRequestsOut() == 0;
    }
    // Puts the user into the shared data model, where the screen and the coupon handler look. The
    // header shows the phone number as its title.
    static void logIn(const char* id)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        user->phone = "13800001111";
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // Replaces the whole configuration, so both switches are set on each call. The gift switch
    // brings row 23 into the first section, the first-order switch row 10 into the third.
    static void remoteSwitches(bool gifts, bool firstOrder)
    {
        auto config = std::make_shared<KestoConfigBVO>();
        config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
        config->configTipBVO->displayGiftEntry = gifts;
        auto& model = KestoDataModelSingleton::sharedInstance();
        model.setConfigBVO(config);
        model.setShowFirstOrderEntry(firstOrder);
    }
    // "tag:place" of each row, sections split by "|".
    std::string rowLayout() const
    {
        // Two rows 18 and 17 read "18:0 17:2 ". Each row ends in a blank, so a blank also stands
        // before every "|" in the expected texts.
        std::string text;
        for (const auto& section : screen->sectionRows()) {
            if (!text.empty()) text += "|";
            for (const auto& object : section) {
                auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(object);
                // In the expected layouts the place is 0 for the first row of a section, 2 for the
                // last and 1 for those between.
                text += std::to_string(row->personalRowTag) + ":" + std::to_string(row->personalItemRowPlace) + " ";
            }
        }
        return text;
    }
    // Null when no row on the screen carries the tag, which is how a test can ask whether a row is
    // there.
    std::shared_ptr<KestoPersonalNormalItem> rowOf(std::int32_t tag) const
    {
        for (const auto& section : screen->sectionRows())
            for (const auto& object : section)
                if (auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(object); row->personalRowTag == tag)
                    return row;
        return nullptr;
    }

    // The row carrying the tag, touched where the table draws it.
    void tapRowTagged(std::int32_t tag)
    {
        // The position is looked up at each tap because optional rows shift the others: with the
        // gift row shown, row 17 moves from index 1 to 2.
        const auto& sections = screen->sectionRows();
        for (std::size_t s = 0; s < sections.size(); ++s)
            for (std::size_t r = 0; r < sections[s].size(); ++r)
                if (auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(sections[s][r]);
                    row && row->personalRowTag == tag) {
                    // The table runs on below the window: the row is scrolled to the middle.
                    const auto at = IndexPath::make(int(r), int(s));
                    // Not animated, so the row already stands at its final place when the touch is
                    // sent.
                    screen->tableView()->scrollToRowAtIndexPath(at, TableViewScrollPosition::Middle, false);
                    EXPECT_TRUE(touch::tapRow(*screen->tableView(), at)) << tag;
                    return;
                }
        // Reached only when the loops found nothing. It marks the test failed without stopping it.
        ADD_FAILURE() << "no row carries the tag " << tag;
    }

    std::shared_ptr<KestoPersonalViewCTL> screen;
    std::shared_ptr<RecordingForward> forward;
    // Default replies: three coupons, grade 3 and no orders. The empty order list counts as "no
    // points-returning order", so the first-order row may show.
    LoopbackReply coupons = LoopbackReply::json(R"({"CouponInfoListPaginate": {"Total": 3}})");
    LoopbackReply grade = LoopbackReply::json(R"({"status": 1, "grade": {"grade": 3, "price": 100}})");
    LoopbackReply trades = LoopbackReply::json(R"({"trades": []})");
};

// Each case sets login and switches, opens the tab, then compares the header, the whole row layout
// and which addresses were asked. A new row or switch changes the expected texts here.
TEST_F(PersonalTabTest, HeaderAndRowsFollowTheLoginAndTheRemoteSwitches)
{
    struct Case {
        const char* name;
        const char* userId; // nullptr: logged out
        bool gifts;
        bool firstOrder;
        const char* title;
        const char* rows;
        int coupons; // the coupon row's count
        bool askedPoints;
        // Apart from the points because the two part ways: user "7" asks for points and grade but
        // not for reached wishes.
        bool askedWishes;
        // The last two fields have defaults, so they must stay at the end for the shorter cases to
        // leave them out.
        const char* trades = R"({"trades": []})"; // the user's points-returning orders
        bool ordersAnswerLast = false; // the order list is answered after every other reply
    };
    // When row 10 joins the third section it becomes the last one, so row 12 before it changes
    // from place 2 to place 1: "9:0 12:2" turns into "9:0 12:1 10:2".
    const Case cases[] = {
        {"logged out", nullptr, false, false, "未登录", "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:2 |21:0 22:2 ", 0,
            false, false},
        // The first-order entry shows to a guest, after the reminders row.
        {"logged out, gifts and first order on", nullptr, true, true, "未登录",
            "18:0 23:1 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:1 10:2 |21:0 22:2 ", 0, false, false},
        // An id of one character asks points and grade but shows no counts.
        {"one-character id", "7", false, false, "13800001111",
            "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:2 |21:0 22:2 ", 0, true, false},
        {"logged in", "u100", false, false, "13800001111",
            "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:2 |21:0 22:2 ", 3, true, true},
        // With the entry on, a user without a points-returning order is offered the reward.
        {"logged in, first order on, no order yet", "u100", false, true, "13800001111",
            "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:1 10:2 |21:0 22:2 ", 3, true, true},
        // The row comes when the checker's answer is the last reply of the appearance.
        {"logged in, first order on, no order yet, the order list last", "u100", false, true, "13800001111",
            "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:1 10:2 |21:0 22:2 ", 3, true, true, R"({"trades": []})",
            true},
        // With the entry on, a user with an order is not offered the first-order reward.
        {"logged in, first order on, an order made", "u100", false, true, "13800001111",
            "18:0 17:2 |14:0 15:1 16:1 13:1 11:1 19:2 |9:0 12:2 |21:0 22:2 ", 3, true, true,
            R"({"trades": [{"id": 88, "title": "保温杯", "trade_no": "T88"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework sets up once per test, not per case, so each round starts over by hand.
        // The fixture's own SetUp comes last, as it puts in the replies, screens and recorder this
        // case uses.
        KestoTest::TearDown();
        KestoTest::SetUp();
        SetUp();
        if (c.userId) logIn(c.userId);
        // Has to come after SetUp and before the screen opens, when the order list is asked for.
        trades = LoopbackReply::json(c.trades);
        remoteSwitches(c.gifts, c.firstOrder);
        if (c.ordersAnswerLast) {
            // Takes the place of the handler from SetUp and holds the order list back until
            // release(). It must be registered before the screen is made, or the request would be
            // answered at once.
            auto gate = std::make_shared<ReplyGate>();
            server.handle("/UrlBaseNeedLogin/trade/list", gate->hold([this] { return trades; }));
            screen = KestoPersonalViewCTL::make();
            show(KestoNavigationVCL::makeWithRoot(screen));
            // settle() cannot serve here: it also waits for the checker's request, which stays
            // open as long as the gate holds it.
            ASSERT_TRUE(waitFor([&] {
                clock.advance(0.05);
                return gate->arrived() == 1 && othersAnswered();
            }));
            // Lets the screen finish with all the other replies first, so that the row can come
            // only from the checker's late answer.
            clock.advance(0.5);
            gate->release();
            settle();
        } else {
            open();
        }
        const auto& header = *screen->personalHeaderView();
        EXPECT_EQ(header.topNameLabel->text(), c.title);
        // The login button and the welcome text belong to the guest, the score label to the user;
        // the two sides are never shown together.
        EXPECT_EQ(header.loginButton->isHidden(), c.userId != nullptr);
        EXPECT_EQ(header.welcomeLabel->isHidden(), c.userId != nullptr);
        EXPECT_EQ(header.scoreLabel->isHidden(), c.userId == nullptr);
        EXPECT_EQ(rowLayout(), c.rows);
        EXPECT_EQ(rowOf(Tag::coupons)->tiketsNumber, c.coupons);
        // Only whether an address was asked counts, not how often, so a repeated request does not
        // fail the case.
        EXPECT_EQ(server.requestCount("/UrlSSO/m/jump_to") > 0, c.askedPoints);
        EXPECT_EQ(server.requestCount("/UrlBaseNeedLogin/profile/grade") > 0, c.askedPoints);
        EXPECT_EQ(server.requestCount("/CheckInApiHost/cn/wish_lists/reached") > 0, c.askedWishes);
        EXPECT_EQ(rowOf(Tag::identity)->itemMessage, "设置");
        if (!c.userId) EXPECT_EQ(screen->totalCouponsNumber(), 0);
    }
}

// Follows the score and the grade from the request to the label, the data model and the picture.
TEST_F(PersonalTabTest, PointsThroughTheJumpPageAndTheGradePicture)
{
    logIn("u100");
    open();
    // The jump page holds the whole points address, escaped.
    const auto jump = server.requests();
    // If the jump page was asked more than once, the last request is the one kept.
    std::optional<std::string> returnTo;
    for (const auto& request : jump)
        if (request.path == "/UrlSSO/m/jump_to") returnTo = request.queryValue("return_to");
    ASSERT_TRUE(returnTo);
    // Shows the escaping too: with a bare "&" in it the value would end after "page=1", and
    // "per_page" and "type" would be parameters of the jump page itself.
    EXPECT_EQ(*returnTo, server.url("/WirelessBaseUrl/mobile_api/v3/score_accounts?page=1&per_page=15&type=0"));
    // A null score reads "--" and stores no points.
    EXPECT_EQ(screen->personalHeaderView()->scoreLabel->text(), "我的积分: --");
    // The label alone would not tell whether a number had still been stored.
    EXPECT_EQ(KestoDataModelSingleton::sharedInstance().totalScore(), 0);
    // Null if the model holds no grade or an object of another type, hence the assertion before it
    // is used.
    const auto stored = KestoDataModelSingleton::sharedInstance().myGradeVo().objectAs<KestoMyGradeVo>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->grade, 3);
    // Grade 3 shows the picture numbered 2.
    EXPECT_EQ(screen->personalHeaderView()->gradeImageView->image(), QKImage("bundle://z2@2x.png"));

    struct Case {
        const char* reply;
        const char* picture;
    };
    for (const Case c : {Case {R"({"status": 1, "grade": {"grade": 1}})", "bundle://z0@2x.png"},
             Case {R"({"status": 0, "grade": {"grade": 4}})", "bundle://z0@2x.png"}, Case {"not json", "bundle://z0@2x.png"}}) {
        SCOPED_TRACE(c.reply);
        // Clears the grade 3 left by open(), so the picture checked below cannot come from it.
        KestoDataModelSingleton::sharedInstance().setMyGradeVo(Value());
        screen->getMyGradeFinish(makeDictionary({{"items", Value(std::make_shared<KestoMyGradeVo>())}}));
        EXPECT_EQ(screen->personalHeaderView()->gradeImageView->image(), QKImage(c.picture));
    }
}

// First taps each row as a logged-in user, then goes through the login detour as a guest: success
// with its two delays, a second tap, and a cancelled login.
TEST_F(PersonalTabTest, RowTapsOpenTheirPagesAndLoginFirstRowsWaitForTheLogin)
{
    logIn("u100");
    // The default empty order list is needed as well: for a user with an order the first-order row
    // would be missing and its tap would fail.
    remoteSwitches(true, true); // every row shown
    KestoDataModelSingleton::sharedInstance().setFirstOrderUrl(std::string("http://first.example/reward"));
    open();
    // Host and version are read from the settings and the model, so the expected addresses follow
    // them.
    const std::string h5 = QKHost(QKHostKey::H5Host);
    const std::string version = KestoDataModelSingleton::sharedInstance().currentVersion().value_or("");
    struct Case {
        std::int32_t tag;
        const char* opened; // a router operation, or empty for a forward dictionary
        const char* identifier;
        std::string url;
        const char* event;
    };
    // An empty address is not compared, and a null event means that no usage event is counted for
    // the row.
    const Case cases[] = {
        {Tag::orders, "", "QKVWebViewCTL@KestoInteractionWapWebVCL", h5 + "/orders/h5/get_order_list?version=" + version, nullptr},
        {Tag::giftOrders, "", "QKVWebViewCTL@KestoInteractionWapWebVCL", h5 + "/h5/gift/getorderslist", "t_cart"},
        {Tag::cart, "", "QKVWebViewCTL@KestoInteractionWapWebVCL", h5 + "/h5/cart/list/my?version=" + version, "t_cart"},
        {Tag::coupons, "", "KestoDealDetail@KestoDealDetailOurWebVCL", h5 + "/h5/coupons/my", nullptr},
        {Tag::wishList, "", "KestoHeartWish@KestoHeartWishListVCL", "", "wishc"},
        {Tag::firstOrder, "", "KestoFirstOrderRewardVCL@KestoFirstOrderRewardVCL", "http://first.example/reward", "t_freight"},
        {Tag::customerService, "", "CustomerServie", "", nullptr},
        {Tag::favourites, "favourites", nullptr, "", nullptr},
        {Tag::presents, "presents", nullptr, "", nullptr},
        {Tag::luckyDraws, "luckyDraws", nullptr, "", nullptr},
        {Tag::scoreRecords, "points", nullptr, "", nullptr},
        {Tag::startSell, "reminders", nullptr, "", nullptr},
        {Tag::feedback, "feedback", nullptr, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // Cleared for each row, so the checks below see only what this one tap opened.
        forward->opened.clear();
        ForwardedScreen::received.clear();
        // Counted before the tap because events add up over the loop: the gift orders and the cart
        // both log "t_cart", so only the growth by one tells them apart.
        const auto before = c.event ? loggedUsageEvents(c.event).size() : 0;
        settle(); // back on the tab, its checks (the first-order entry's among them) are answered
        tapRowTagged(c.tag);
        clock.advance(1);
        // Reads the first character, so a row without a router operation needs an empty text here,
        // not a null pointer.
        if (*c.opened) {
            EXPECT_EQ(forward->opened, std::vector<std::string> {c.opened});
        } else if (c.identifier) {
            // Guards front() below, and catches a tap that opens its page twice.
            ASSERT_EQ(ForwardedScreen::received.size(), 1u);
            const Value& params = ForwardedScreen::received.front();
            EXPECT_EQ(params["_standard_identifier"].optionalString(), c.identifier);
            if (!c.url.empty()) EXPECT_EQ(params["url"].optionalString(), c.url);
        } else {
            EXPECT_TRUE(forward->opened.empty());
            EXPECT_TRUE(ForwardedScreen::received.empty());
        }
        if (c.event) EXPECT_EQ(loggedUsageEvents(c.event).size(), before + 1);
        // Returns to the tab whichever way the page came: a pushed one is popped, a presented one
        // dismissed. The second that follows lets this finish before the next tap.
        if (auto navigation = screen->navigationController()) navigation->popToRootViewControllerAnimated(false);
        if (screen->navigationController()) screen->navigationController()->dismissViewController(false);
        clock.advance(1);
    }

    // Logged out: the login first, the page 0.7 s after it succeeds, the tag gone after 0.9 s.
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    forward->opened.clear();
    tapRowTagged(Tag::presents);
    clock.advance(1); // the login page is only recorded: the tab stays in front
    tapRowTagged(Tag::favourites); // a second tap replaces the first
    // Both taps led to the login and neither opened its page.
    EXPECT_EQ(forward->opened, (std::vector<std::string> {"login", "login"}));
    // 1 is the pending tag of the favourites row, the one tapped last.
    EXPECT_EQ(screen->pageTag(), 1);
    logIn("u100");
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    // Steps around both limits: 0.69 s is just before the page opens at 0.7 s, 0.71 s just after
    // it, and 0.91 s is past the 0.9 s at which the tag goes.
    clock.advance(0.69);
    EXPECT_EQ(forward->opened.size(), 2u);
    clock.advance(0.02);
    EXPECT_EQ(forward->opened.back(), "favourites");
    // The tag outlives the opening of the page by 0.2 s.
    EXPECT_EQ(screen->pageTag(), 1);
    clock.advance(0.2);
    EXPECT_EQ(screen->pageTag(), 0);

    // A cancelled login leaves nothing pending.
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    forward->opened.clear();
    tapRowTagged(Tag::orders);
    EXPECT_EQ(screen->pageTag(), 5);
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCanceledNotifyCation);
    // Checked without moving the clock: the cancel has to clear the tag at once, not after a
    // delay.
    EXPECT_EQ(screen->pageTag(), 0);
    // A login that succeeds later must not bring back the cancelled page. Two seconds are well
    // past both delays, and the list still holds only the login.
    NotificationCenter::defaultCenter().postNotificationName(KestoSettingLoginCTLDidCheckLoginNotifyCation);
    clock.advance(2);
    EXPECT_EQ(forward->opened, std::vector<std::string> {"login"});
}

TEST_F(PersonalTabTest, TheFirstOrderRowGoesAtOnceWhenTheEntryTurnsOff)
{
    // A guest gets the entry from the switch alone, so no order list has a say in this test.
    remoteSwitches(false, true);
    open();
    ASSERT_TRUE(rowOf(Tag::firstOrder));
    // Rows 9, 12 and 10 of the third section; without the first-order row two are left.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 3);
    // No clock step follows, so the table must have dropped the row by the time the post returns.
    // Asking the table and not the row list shows that it was told.
    NotificationCenter::defaultCenter().postNotificationName(
        KestoFirstOrderStateDidChangeNotifyCation, nullptr, Value::dictionary({{"showEntry", "NO"}, {"showMark", "NO"}}));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 2);
    // User info without its keys reads NO.
    NotificationCenter::defaultCenter().postNotificationName(KestoFirstOrderStateDidChangeNotifyCation);
    EXPECT_FALSE(screen->showEntry());
}

// Draws the tab as guest and as user, keeps both pictures, and checks a few pixels whose colours
// are known.
TEST_F(PersonalTabTest, TheTabLooksAsItShouldLoggedOutAndIn)
{
    // The empty text stands for the guest; the tests on *user below read its first character.
    for (const char* user : {"", "u100"}) {
        SCOPED_TRACE(user);
        KestoTest::TearDown();
        KestoTest::SetUp();
        SetUp();
        if (*user) logIn(user);
        KestoDataModelSingleton::sharedInstance().setUserEverChooseAnIdetity(*user != 0);
        open();
        window->layoutIfNeeded();
        // Drawn at two pixels per point, so lengths in points are doubled below before they are
        // used as pixel positions.
        auto picture = renderWindow(*window, 2);
        ASSERT_TRUE(picture);
        keepRender(*user ? "personal-tab-logged-in.png" : "personal-tab-logged-out.png", picture);
        const auto table = screen->tableView();
        // The first section's header band, just under the header.
        const double headerBottom = screen->personalHeaderView()->frame().size.height;
        // Seven points below the header: with a header 100 points high this is pixel row 214.
        EXPECT_EQ(rgbOf(picture->pixel(20, static_cast<int>((headerBottom + 7) * 2))), 0xF0F0F0u);
        // A first row's inset bottom hairline.
        auto first = table->cellForRowAtIndexPath(IndexPath::make(0, 0));
        ASSERT_TRUE(first);
        // Converted to window coordinates, the ones the picture is drawn in. The line is then read
        // a quarter point above the row's bottom edge: with the edge at 300 that is pixel row 599,
        // the last one of the row.
        const Rect cell = first->convertRectToView(first->bounds(), nullptr);
        // 0xE5E5E5 at 0.9 over the white row.
        const auto line = picture->pixel(
            static_cast<int>(cell.size.width), static_cast<int>((cell.origin.y + cell.size.height - 0.25) * 2));
        // 0.9 * 229 + 0.1 * 255 = 231.6, with 4 either way for rounding in the blending.
        EXPECT_NEAR(line.r, 0.9 * 0xE5 + 0.1 * 0xFF, 4);
        EXPECT_EQ(line.r, line.g);
        // The identity row's side text in the app's red somewhere along its right end.
        const auto identity = table->cellForRowAtIndexPath(IndexPath::make(0, 2));
        // The row may lie outside the visible part, where the table has no cell to give; the
        // colour is then not checked.
        if (identity) {
            const Rect side = identity->convertRectToView(identity->bounds(), nullptr);
            bool red = false;
            // Searches from 60 to 30 points off the right edge and from 14 to 34 points below the
            // row's top. One pixel of the exact colour is enough, as the edges of letters are
            // blended. A row 320 points wide is searched from pixel 520 to 579.
            for (int x = static_cast<int>((side.size.width - 60) * 2); x < static_cast<int>((side.size.width - 30) * 2); ++x)
                for (int y = static_cast<int>((side.origin.y + 14) * 2); y < static_cast<int>((side.origin.y + 34) * 2); ++y)
                    red = red || rgbOf(picture->pixel(x, y)) == 0xE63955u;
            EXPECT_TRUE(red);
        }
    }
}

// The start-sell guide dims the window but for its hole over the reminders row, where the
// row is seen as it is drawn without the guide; the hint picture stands above the hole.
TEST_F(PersonalTabTest, TheStartSellGuideShowsTheRowThroughItsHole)
{
    // Opened as a guest with the switches left alone.
    open();
    window->layoutIfNeeded();
    const auto& sections = screen->sectionRows();
    // The reminders row is looked for in the third section, so index 2 has to exist.
    ASSERT_GT(sections.size(), 2u);
    std::optional<IndexPath> at;
    for (std::size_t r = 0; r < sections[2].size(); ++r)
        if (auto row = std::dynamic_pointer_cast<KestoPersonalNormalItem>(sections[2][r]);
            row && row->personalRowTag == Tag::startSell)
            at = IndexPath::make(int(r), 2);
    ASSERT_TRUE(at);
    // Where the guide scrolls the table, without the guide.
    screen->tableView()->scrollToRowAtIndexPath(*at, TableViewScrollPosition::Middle, false);
    window->layoutIfNeeded();
    // Taken before the guide appears and at the same scroll position; otherwise the row would
    // stand elsewhere in the two pictures and the comparison would mean nothing.
    const auto plain = renderWindow(*window, 2);
    screen->showStartSellMaskView();
    auto mask = screen->startSellMaskView();
    // The guide must be in a window, or it would not be part of the second picture.
    ASSERT_TRUE(mask && mask->window());
    const auto guided = renderWindow(*window, 2);
    ASSERT_TRUE(plain && guided);
    keepRender("personal-start-sell-guide.png", guided);
    const Rect hole = mask->opaqueRect();
    // With an empty hole the loop below would compare nothing and still count no difference.
    ASSERT_GT(hole.size.height, 20);
    std::size_t differing = 0, shown = 0;
    // Leaves out two pixel rows at the top and bottom, where the hole's edge may be blended. A
    // hole at 300 with a height of 44 is compared from row 602 to 685, over the full width.
    for (int y = int(hole.origin.y * 2) + 2; y < int((hole.origin.y + hole.size.height) * 2) - 2; ++y)
        for (int x = 0; x < guided->width(); ++x, ++shown)
            if (rgbOf(guided->pixel(x, y)) != rgbOf(plain->pixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0u) << "of " << shown << " pixels in the hole";
    // Above the hint picture the screen is dimmed: black at 0.6 over it.
    const int y = int((mask->hintView()->frame().origin.y - 20) * 2), x = 20;
    const auto before = plain->pixel(x, y), after = guided->pixel(x, y);
    // Black at 0.6 leaves 0.4 of the colour below: 255 becomes 102.
    EXPECT_NEAR(after.r, before.r * 0.4, 2);
    EXPECT_NEAR(after.g, before.g * 0.4, 2);
    // The hint picture points at the hole from above.
    EXPECT_LE(mask->hintView()->frame().origin.y + mask->hintView()->frame().size.height, hole.origin.y);
}

} // namespace
