// The earn-points guide against a real server: the rule rows, the rule alert and its
// actions, the invitation texts and share content, the SMS and mail invitations.
#include "Source/Personal/Score/KestoPointRuleCTL.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Source/Personal/Reward/KestoMyRewardSubListVCL.h"
#include "Source/Personal/Reward/KestoPresentViewCTL.h"
#include "Source/Personal/Score/KestoPersonalScoreDataSource.h"
#include "framework/MorvelAPI/HistoricalLegacy/Score/vo/QKScoreConsume.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoMainTabScreen.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/device/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/TextLayout.h"
#include "platform/sdk/MailComposer.h"
#include "platform/sdk/MessageComposer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/ForwardedScreen.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// 73 days of 86400 seconds, counted from 2026-01-01. The value is an offset from the clock's
// start, so it fits a clock that has not been moved by days before.
constexpr double kMarch = 6307200; // 2026-03-15 from the virtual clock's start
// 287 days from the same start, which is 2026-10-15. A test whose clock already stands in March
// has to advance by the difference of the two, 214 days.
constexpr double kOctober = 24796800;

// Each test gets its own rule list from the loopback server and a recorder in place of the
// check-in page. The fixture holds the root, the navigation controller and the screen, so a test
// can pop the screen and push the same object again.
class PointRuleTest : public LoopbackScreenTest {
protected:
    // The recorded parameters are static and outlive a test, so they are emptied before anything
    // can forward. The page factories and the reply have to be in place before open() pushes the
    // screen that asks for the rules.
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        ForwardedScreen::received.clear();
        // ForwardedScreen stands in for the real check-in page and keeps the parameters it was
        // opened with, which is what the tests compare.
        Storyboard::registerFactory("KestoPersonalCheckInVCL", "KestoPersonalCheckInVCL",
            [] { return makeShared<ForwardedScreen>(); });
        Storyboard::registerInitialViewController("KestoPersonalCheckInVCL", "KestoPersonalCheckInVCL");
        // The entries differ on purpose: an id as number and as string, a second id key that must
        // lose, a null and a zero score, an entry with no id, and a bare string that must not
        // become a row. Five entries therefore give four rows, and the tests address them by this
        // order.
        server.reply("/WirelessBaseUrl/integral/rule", LoopbackReply::json(R"([
                {"id": 26, "rule_id": "99", "title": "每日签到", "score": 5, "description": "每天签到可得积分"},
                {"id": "38", "title": "购物返积分十二个字的标题", "score": 10, "description": "确认收货后返积分"},
                {"id": 41, "title": "晒单", "score": null, "description": "晒单可得积分，由客服发放"},
                {"title": "无编号", "score": 0, "description": "说明"},
                "not a rule"])"));
    }
    // The home-tab hook is global and may hold a lambda that refers to a local of the finished
    // test, so it is cleared here. The screen is let go before the base class takes down what it
    // ran on.
    void TearDown() override
    {
        screen.reset();
        KestoShowHomeTab() = nullptr;
        LoopbackScreenTest::TearDown();
    }
    // Pushes the screen and waits until its rules are there. The virtual clock alone does not
    // finish a request to the loopback server, hence the wait for the client between the two
    // advances; the layout pass then gives the rows their places for the taps. It has to return
    // void, because ASSERT_TRUE can only be used in such a function.
    void open()
    {
        root = makeShared<ForwardedScreen>();
        nav = showNavigation<QKUINavigationController>(root);
        nav->setNavigationBarHidden(true);
        screen = KestoPointRuleCTL::make();
        screen->initWithParams(Value());
        nav->pushViewController(screen, false);
        clock.advance(0.5);
        ASSERT_TRUE(waitForClientQuiet());
        clock.advance(1);
        window->layoutIfNeeded();
    }
    // Sets a user that has nothing but an id; passing nullptr to setUser, as one test does, is the
    // logged-out state.
    void logIn(const char* id)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = std::string(id);
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // The index counts from 0 in the order of the server's reply. The row there must be a
    // KestoPointRuleListItem, since the cast is used without a check.
    std::shared_ptr<QKScoreConsume> rule(int index) const
    {
        return std::dynamic_pointer_cast<KestoPointRuleListItem>(screen->items().at(index))->QKConsume;
    }

    std::shared_ptr<ForwardedScreen> root;
    std::shared_ptr<QKUINavigationController> nav;
    std::shared_ptr<KestoPointRuleCTL> screen;
};

// Compares each row with its entry in the reply. Titles gain two leading spaces, a positive score
// gains a plus sign, and a null or zero score leaves the points text empty.
TEST_F(PointRuleTest, RulesBecomeRowsWithTheirPointsAndHeights)
{
    open();
    EXPECT_EQ(server.lastRequest()->queryValue("product"), "kesto");
    ASSERT_EQ(screen->items().size(), 4u);
    EXPECT_EQ(rule(0)->spendId.intValue(), 26) << "the id is read from \"id\", not \"rule_id\"";
    EXPECT_EQ(screen->headBar()->text(), std::optional<std::string>(" 积分攻略"));

    struct Row {
        int index;
        const char* title;
        const char* points;
        bool picture;
    };
    for (const Row& r :
        {Row {0, "  每日签到", "+5", true}, Row {1, "  购物返积分十二个字的标题", "+10", true},
            Row {2, "  晒单", "", false}, Row {3, "  无编号", "", false}}) {
        // The cell is made by hand and not taken from the table, so its frame has to be set and
        // laid out here before its views are read.
        auto cell = makeShared<KestoPointRuleCell>();
        cell->setObject(screen->items()[r.index]);
        cell->setFrame(Rect {0, 0, 375, 80});
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->titleNameLabel()->text(), std::optional<std::string>(r.title));
        EXPECT_EQ(cell->storeLabel()->text(), std::optional<std::string>(r.points));
        // For a row without points the picture is taken out of the view tree and not merely
        // hidden, so the superview is what tells the cases apart. The image itself stays loaded in
        // both.
        EXPECT_EQ(cell->storeImage()->superview() != nullptr, r.picture) << r.title;
        EXPECT_TRUE(cell->storeImage()->image()) << "the bundle's points picture";
        // The same measurement the row height rests on: the explanation at 15 points, wrapped at
        // 290, with no limit on height. An explanation 18 high would make a row of 59.
        const double explanation = sizeWithFont(
            rule(r.index)->spendDescription.value_or(""), Font::systemFont(15), Size {290, kUnbounded})
                                       .height;
        EXPECT_DOUBLE_EQ(
            KestoPointRuleCell::tableView(*screen->tableView(), screen->items()[r.index]), explanation + 41);
    }
}

TEST_F(PointRuleTest, ThePointsDataSourceGivesEachRowItsCell)
{
    KestoPersonalScoreDataSource source(QKItems {});
    auto table = TableView::make(Rect {0, 0, 375, 600});
    struct Case {
        std::shared_ptr<Object> item;
        const char* cell;
    };
    // The items carry no data, so the cell can only be chosen by the item's type. The names are
    // compared because they identify the cell class the table is given.
    for (const Case& c : {Case {std::make_shared<KestoPointRuleListItem>(), "KestoPointRuleCell"},
             Case {std::make_shared<KestoMyPresentAuctionListItem>(), "KestoMyAuctionListCell"},
             Case {std::make_shared<KestoMyPresentVo>(), "KestoPresentDetailCell"}})
        EXPECT_EQ(source.cellClassForObject(*table, c.item).name, c.cell);
}

// Follows a rule's id from the button title through the alert text to what the button does. The
// parts share one screen and one navigation stack, so each leaves them ready for the next.
TEST_F(PointRuleTest, TheRuleAlertOffersTheTaskOfItsId)
{
    struct Case {
        int id;
        std::optional<std::string> button;
    };
    // Ids 27 and 39 share one title. Id 41 has none, and that missing title is what later leaves
    // its alert with a single button.
    for (const Case& c : {Case {26, "立刻签到"}, Case {27, "马上分享"}, Case {29, "邀请朋友"},
             Case {38, "立刻购买"}, Case {39, "马上分享"}, Case {41, std::nullopt}})
        EXPECT_EQ(KestoPointRuleCTL::buttonTitleForRule(c.id), c.button) << c.id;

    open();
    QKScoreConsume fives;
    fives.spendId = Value(26);
    fives.score = Value(5);
    fives.spendDescription = std::string("每天签到可得积分");
    // The first line is the button title followed by the signed score, the second the explanation.
    EXPECT_EQ(KestoPointRuleCTL::alertMessage(fives), "立刻签到+5\n每天签到可得积分");
    QKScoreConsume unknown;
    unknown.spendId = Value(41);
    unknown.spendDescription = std::string("说明");
    // With neither a title nor a score the message still starts with "+0", unlike the row in the
    // list, which shows no points at all in that case.
    EXPECT_EQ(KestoPointRuleCTL::alertMessage(unknown), "+0\n说明");

    // 26: the check-in page; the cancel button does nothing.
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(0, 0)));
    ASSERT_TRUE(screen->ruleAlert());
    EXPECT_EQ(screen->ruleAlert()->title(), std::optional<std::string>("赚积分"));
    EXPECT_EQ(screen->ruleAlert()->numberOfButtons(), 2);
    // Button 0 is the cancel button and button 1 the task. The clock moves on before the check, so
    // that a page opened with a delay would be noticed too.
    EXPECT_TRUE(touch::tapButton(*screen->ruleAlert(), 0));
    clock.advance(1);
    EXPECT_TRUE(ForwardedScreen::received.empty());
    // The first alert was closed by its cancel button, so the row is tapped again to get a new
    // one.
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(0, 0)));
    EXPECT_TRUE(touch::tapButton(*screen->ruleAlert(), 1));
    clock.advance(1);
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    EXPECT_EQ(ForwardedScreen::received[0]["_standard_identifier"].stringValue(), "KestoPersonalCheckInVCL");

    // 38: the home tab, and the stack back to its root.
    nav->popToViewController(screen.get(), false);
    int homes = 0;
    KestoShowHomeTab() = [&] { ++homes; };
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(1, 0)));
    EXPECT_TRUE(touch::tapButton(*screen->ruleAlert(), 1));
    clock.advance(1);
    EXPECT_EQ(homes, 1);
    // Only the root is left, so the rule screen itself was popped. The fixture's pointer keeps it
    // alive for the push that follows.
    EXPECT_EQ(nav->viewControllers().size(), 1u);

    // An id the client does not know: only "下次再说".
    nav->pushViewController(screen, false);
    clock.advance(1);
    EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(2, 0)));
    EXPECT_EQ(screen->ruleAlert()->numberOfButtons(), 1);
    EXPECT_TRUE(touch::tapButton(*screen->ruleAlert(), 0));
}

// Before system 7 only the rule alert is laid out anew: its own texts give way to white
// labels (heading, title cut to ten characters, points, explanation), the buttons go under
// them and the alert is 280 wide and centred; from 7 on it stays the system's.
TEST_F(PointRuleTest, BeforeSystemSevenTheRuleAlertIsLaidOutAnew)
{
    open();
    // Collects the texts of the labels that are direct subviews, in the order they were added. The
    // order is part of what is compared, and an alert drawn by the system yields an empty list.
    const auto texts = [](const AlertView& alert) {
        std::vector<std::string> found;
        for (const auto& view : alert.subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view))
                found.push_back(label->text().value_or(""));
        return found;
    };
    struct Case {
        const char* system;
        int row;
        bool laidOut;
        std::vector<std::string> labels;
    };
    // Row 1 has a title of twelve characters, so its last two are dropped. Row 2 has no score and
    // still gets its points label, with an empty text, so there are four labels either way.
    for (const Case& c :
        {Case {"6.1.3", 1, true, {"赚积分", "购物返积分十二个字的", "+10", "确认收货后返积分"}},
            Case {"6.1.3", 2, true, {"赚积分", "晒单", "", "晒单可得积分，由客服发放"}},
            Case {"7.0", 1, false, {}}, Case {"8.1", 2, false, {}}}) {
        // The version has to be set before the tap, because the tap is what puts up the alert
        // whose layout depends on it.
        device().systemVersion = c.system;
        EXPECT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(c.row, 0)));
        auto alert = screen->ruleAlert();
        ASSERT_TRUE(alert) << c.system;
        EXPECT_EQ(texts(*alert), c.labels) << c.system << " row " << c.row;
        EXPECT_EQ(alert->drawsOwnTexts(), !c.laidOut) << c.system;
        if (c.laidOut) {
            const double height = std::ceil(sizeWithFont(
                rule(c.row)->spendDescription.value_or(""), Font::systemFont(20), Size {280, kUnbounded})
                                                .height);
            // The explanation starts at 100 and the buttons follow 20 below its end. With a height
            // of 24 it ends at 124, the buttons start at 144 and the alert is 204 high.
            EXPECT_EQ(alert->buttonsTop(), std::optional<double>(height + 120)) << c.row;
            const Rect screenRect = window->bounds();
            // Centred on both axes: in a window 320 wide the left edge would be at 20. The
            // vertical position takes off the whole alert height, which is the text height plus
            // 180.
            EXPECT_EQ(alert->frame(),
                (Rect {{(screenRect.size.width - 280) / 2, (screenRect.size.height - height - 180) / 2},
                    {280, height + 180}}))
                << c.row;
            // The explanation is found as the last subview, so it has to be the last one added to
            // the alert.
            auto explanation = std::dynamic_pointer_cast<Label>(alert->subviews().back());
            ASSERT_TRUE(explanation);
            EXPECT_EQ(explanation->numberOfLines(), 0);
            EXPECT_EQ(explanation->frame(), (Rect {15, 100, 250, height}));
        } else {
            EXPECT_FALSE(alert->buttonsTop()) << c.system;
            EXPECT_DOUBLE_EQ(alert->frame().size.width, 270) << c.system;
        }
        // Closes the alert, so the next case starts from the bare list and reads its own alert.
        EXPECT_TRUE(touch::tapButton(*alert, 0));
    }
    // The version lives in the shared device object. The last case already leaves this value, and
    // setting it here keeps that true when cases are added or reordered.
    device().systemVersion = "8.1";
}

TEST_F(PointRuleTest, TheExplanationOpensModally)
{
    // Puts a recorder in place of the web page, so the tap leads to parameters that can be read
    // and no page is loaded.
    Storyboard::registerFactory("QKVWebViewCTL", "KestoWebVCL", [] { return makeShared<ForwardedScreen>(); });
    open();
    ASSERT_TRUE(screen->explanationButton());
    EXPECT_EQ(screen->explanationButton()->backgroundColor(), Color::fromRGB(0xE63955));
    EXPECT_TRUE(touch::tap(*screen->explanationButton()));
    clock.advance(1);
    ASSERT_EQ(ForwardedScreen::received.size(), 1u);
    EXPECT_EQ(ForwardedScreen::received[0]["QKNavigationCTLIsModelKey"].stringValue(), "YES");
    // Only the path is looked for, which leaves the host to the settings.
    EXPECT_NE(ForwardedScreen::received[0]["url"].description().find("/ms/quillahd/app/jfintro/index.html"),
        std::string::npos);
    // Either the screen or its navigation controller may be the one presenting; what counts is
    // that the page was not pushed.
    EXPECT_TRUE(screen->presentedViewController() || nav->presentedViewController());
}

// The code depends on the user and the month. For the same user it ends in R in March and in Y in
// October, seven letters for seven months.
TEST_F(PointRuleTest, TheInvitationCarriesThisMonthsCodeOnEveryChannel)
{
    RunLoop::main().cancelAllTimers(); // a month of ticking timers would take ages
    clock.advance(kMarch);
    logIn("12345");
    // The link is built from the host setting, as the expected texts must follow whichever host is
    // configured.
    const std::string page = QKHost(QKHostKey::MobileSiteHost) + "/yqhy/quilla/sp/";
    EXPECT_EQ(KestoPointRuleCTL::sharedMsg(),
        "注册邀请码：QGJR。注册奎拉即享三大特权：1. 9.9包邮秒杀活动资格 2. 超值商品专享 3. 攒积分，换礼品 "
        "不多说了，你懂的，赶紧来注册吧。"
            + page);
    const std::string weixin
        = "注册邀请码：QGJR。奎拉每天都有多款独家超值9.9包邮宝贝，秒杀一切购物比价!" + page;
    EXPECT_EQ(KestoPointRuleCTL::sharedMsgForWeiXin(), weixin);

    // This screen is never shown and gets no parameters, so the share content must not depend on a
    // loaded view or on rules.
    auto screenForShare = KestoPointRuleCTL::make();
    struct Channel {
        int tag;
        std::string title;
        std::string message;
        bool preview;
    };
    // Tag 1 uses the whole message as its title as well, tag 0 has a fixed title, and -1 takes the
    // app's name, the general message and, alone of the three, a preview text.
    for (const Channel& c :
        {Channel {1, weixin, weixin, false}, Channel {0, "这个应用不错哦！", weixin, false},
            Channel {-1, "奎拉", KestoPointRuleCTL::sharedMsg(), true}}) {
        auto vo = screenForShare->getShareVo(c.tag);
        EXPECT_EQ(vo->title, std::optional<std::string>(c.title)) << c.tag;
        EXPECT_EQ(vo->message, std::optional<std::string>(c.message)) << c.tag;
        EXPECT_EQ(vo->previewText.has_value(), c.preview) << c.tag;
        EXPECT_EQ(vo->shareUrl, std::optional<std::string>(page));
        EXPECT_EQ(vo->appTitle, std::optional<std::string>("奎拉"));
        EXPECT_EQ(vo->shareToTag, c.tag);
        EXPECT_FALSE(vo->needAppendMorvelDownload);
    }
    RunLoop::main().cancelAllTimers(); // a month of ticking timers would take ages
    clock.advance(kOctober - kMarch);
    EXPECT_NE(KestoPointRuleCTL::sharedMsg().find("QGJY"), std::string::npos);
    KestoDataModelSingleton::sharedInstance().setUser(nullptr);
    // rfind from position 0 with result 0 means "starts with". Without a user the place of the
    // code stays empty, while the words around it remain.
    EXPECT_EQ(KestoPointRuleCTL::sharedMsg().rfind("注册邀请码：。", 0), 0u);
}

TEST_F(PointRuleTest, TextMessageAndMailEndWithTheirTips)
{
    open();
    // The action sheet copies the message before it sends.
    Pasteboard::generalPasteboard().setString(std::nullopt);
    MessageComposer::settings().outcome = MessageComposer::Result::Sent;
    screen->actionSheetClickedButtonAtIndex(0);
    clock.advance(0.5);
    EXPECT_EQ(
        Pasteboard::generalPasteboard().string(), std::optional<std::string>(KestoPointRuleCTL::sharedMsg()));
    ASSERT_FALSE(MessageComposer::presented().empty());
    EXPECT_EQ(MessageComposer::presented().back()->body(), KestoPointRuleCTL::sharedMsg());
    EXPECT_EQ(takeTipText(*window), "短信发送成功");

    struct Mail {
        MailComposer::Result result;
        const char* tip;
        const char* alert;
    };
    // Saving and sending end in a tip, failing in an alert, and cancelling in neither.
    for (const Mail& m : {Mail {MailComposer::Result::Saved, "邮件已保存", nullptr},
             Mail {MailComposer::Result::Sent, "邮件发送成功", nullptr},
             Mail {MailComposer::Result::Failed, "", "发送失败"},
             Mail {MailComposer::Result::Cancelled, "", nullptr}}) {
        MailComposer::settings().outcome = m.result;
        screen->sendEmail();
        clock.advance(0.5);
        EXPECT_EQ(takeTipText(*window), m.tip);
        const auto alerts = AlertView::visibleAlerts();
        EXPECT_EQ(!alerts.empty(), m.alert != nullptr) << m.tip;
        // Each alert is closed at once; one left open would be counted in the next case and in the
        // check for exactly one alert below.
        for (const auto& alert : alerts) {
            EXPECT_EQ(alert->title(), std::optional<std::string>(m.alert));
            EXPECT_TRUE(touch::tapButton(*alert, 0));
        }
    }
    // When the device cannot send mail, the user gets an alert in place of the composer.
    MailComposer::settings().canSendMail = false;
    screen->sendEmail();
    clock.advance(0.5);
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(AlertView::visibleAlerts()[0]->title(), std::optional<std::string>("无法发送邮件"));
    EXPECT_TRUE(touch::tapButton(*AlertView::visibleAlerts()[0], 0));
}

// The sheet's other indexes copy the message and open no composer; the microblog shares
// end with their own tips.
TEST_F(PointRuleTest, TheChatAppIndexCopiesAndTheMicroblogsTip)
{
    open();
    for (int index : {2, 3}) {
        // Emptied on each pass, otherwise the copy made for index 2 would also satisfy the check
        // for index 3.
        Pasteboard::generalPasteboard().setString(std::nullopt);
        screen->actionSheetClickedButtonAtIndex(index);
        clock.advance(0.5);
        EXPECT_EQ(Pasteboard::generalPasteboard().string(), std::optional<std::string>(KestoPointRuleCTL::sharedMsg()))
            << index;
        EXPECT_TRUE(MessageComposer::presented().empty()) << index;
        EXPECT_EQ(takeTipText(*window), "") << index;
    }
    // The two handlers are called directly, as no real share takes place; each names its own
    // service in the tip.
    screen->sinaWeiboSuccessNotifyCation();
    clock.advance(0.5);
    EXPECT_EQ(takeTipText(*window), "新浪微博分享成功");
    screen->tencentWeiboSuccessNotifyCation();
    clock.advance(0.5);
    EXPECT_EQ(takeTipText(*window), "腾讯微博分享成功");
}

} // namespace
