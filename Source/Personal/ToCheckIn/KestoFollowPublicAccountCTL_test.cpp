// The follow-us page: its two variants, the invite code fetched under the loading view,
// copying, and the way on to the chat app or the social zone.
#include "Source/Personal/ToCheckIn/KestoFollowPublicAccountCTL.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/Quiet.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/TipText.h"
#include "tests/support/UsageEvents.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// Holds the two follow-check answers as members, so a test sets the server's reply by assigning
// weixin or zone and then opening a page or touching its copy button.
class KestoFollowPublicAccountTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The last step of the social zone test expects this controller on the stack, so it is
        // registered for every test.
        KestoFollowUsOnQQZoneCTL::registerClass();
        // The handlers return the member as it stands when the request comes in. A reply assigned
        // in the middle of a test therefore serves the next request without a new handler.
        server.handle(
            "/MobileSiteHost/hd/wx_follow_check", [this](const LoopbackRequest&) { return weixin; });
        server.handle(
            "/UrlBaseNeedLogin/user/qq_follow_check", [this](const LoopbackRequest&) { return zone; });
        // Every address counts as opened. The tests then read openedURLs() to see where the page
        // wanted to go.
        Application::sharedApplication().setOpenURLHandler([](const std::string&) { return true; });
        // Starts empty, so that a pasteboard still without a string later proves that nothing was
        // copied.
        Pasteboard::generalPasteboard().setString(std::nullopt);
    }
    // The page presented over a navigation controller of a screen beneath.
    std::shared_ptr<KestoFollowPublicAccountCTL> open(const char* type, const char* code)
    {
        // Each call builds a new screen and navigation controller and overwrites both members.
        // After a second open(), navigation speaks for the newer page only.
        beneath = makeShared<KestoVCL>();
        navigation = showNavigation(beneath);
        auto page = makeShared<KestoFollowPublicAccountCTL>();
        // The parameters go in before the page is presented. An empty followCode is what makes it
        // ask the server; "AB12" is shown as given.
        page->settingParams(Value::dictionary({{"attentionType", type}, {"followCode", code}}));
        auto modal = NavigationController::make(page);
        navigation->presentViewController(modal, false);
        clock.advance(0.5);
        return page;
    }
    // The follow button (去微信关注 or 去QQ空间关注), touched where it is drawn.
    static testing::AssertionResult follow(KestoFollowPublicAccountCTL& page)
    {
        // The two variants title the button differently. The chat title is tried first and the
        // social zone's second, so one helper serves both, and a page with neither fails the test
        // instead of dereferencing null.
        auto button = touch::findButton(*page.view(), "去微信关注");
        if (!button) button = touch::findButton(*page.view(), "去QQ空间关注");
        if (!button) return testing::AssertionFailure() << "no follow button";
        // The button may lie below the visible part of the scroll view, where a touch would not
        // reach it.
        touch::scrollIntoView(*button);
        return touch::tap(*button);
    }
    // A missing title reads as "", which is also what the tests expect once a code is on show.
    static std::string title(const KestoFollowPublicAccountCTL& page)
    {
        return page.ccopyCodeButton()->titleForState(ControlStateNormal).value_or("");
    }

    std::shared_ptr<KestoVCL> beneath;
    std::shared_ptr<NavigationController> navigation;
    LoopbackReply weixin = LoopbackReply::json(R"({"ret":1,"code":"K8QX","followed":false})");
    LoopbackReply zone = LoopbackReply::json(R"({"followed":0,"code":"Z9"})");
};

TEST_F(KestoFollowPublicAccountTest, AKnownCodeShowsAtOnceWithoutARequest)
{
    auto page = open("weixin", "AB12");
    // The count is read only after the client has gone quiet; read at once, zero would also fit a
    // request not yet sent.
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(page->followCodeLabel()->text(), "AB12");
    EXPECT_EQ(page->clickToDumplicateLabel()->text(), "复制邀请码");
    EXPECT_EQ(page->thirdLabel()->text(), "微信里向奎拉发送上面的邀请码");
    // No configuration is set here, and the reward reads 10.
    EXPECT_EQ(page->userGetScoreLabel()->text(), "即可获得10积分");
    EXPECT_EQ(page->qqSpecialLabel()->text(), "");
    EXPECT_TRUE(touch::tap(page->ccopyCodeButton()));
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "AB12");
    EXPECT_EQ(takeTipText(*window), "复制邀请码成功");
    keepRender("follow-weixin.png", renderWindow(*window, 2));
    // The chat variant's first two steps are centred; the page runs down to the window's foot.
    EXPECT_EQ(page->firstExplainlabel()->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(page->secondExplainLabel()->textAlignment(), TextAlignment::Center);
    // The scroll view's own bounds are converted to window coordinates, so its lower edge can be
    // compared with the window's height whatever views lie between.
    EXPECT_EQ(page->cpMainScrollView()->convertRectToView(page->cpMainScrollView()->bounds(), window.get()).maxY(),
        window->bounds().size.height);

    // The chat app missing: the install alert; installed: its address, the page goes.
    ChatApp::shared().setInstalled(false);
    EXPECT_TRUE(follow(*page));
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->tag(), KestoFollowInstallAlertTag);
    // Button 1 is the one that leads to the install address.
    EXPECT_TRUE(touch::tapButton(*alerts[0], 1));
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), ChatApp::shared().installURL());
    ChatApp::shared().setInstalled(true);
    // The first page was left by way of the alert, so a fresh one is opened for the installed
    // case. The check on the presented controller at the end concerns this second navigation.
    auto again = open("weixin", "AB12");
    EXPECT_TRUE(follow(*again));
    EXPECT_EQ(Application::sharedApplication().openedURLs().back(), "weixin://");
    // Both touches of the follow button are logged, the one that ended in the install alert
    // included.
    EXPECT_EQ(loggedUsageEvents("wx").size(), 2u);
    // Gives the dismissal time to finish before the presented controller is checked.
    clock.advance(1);
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(KestoFollowPublicAccountTest, WithoutACodeItIsFetchedUnderTheLoadingView)
{
    // Set before the page opens, since its reward text is already expected right after opening.
    // With qqScore "8" the line reads 8 instead of the 10 seen without a configuration.
    auto config = std::make_shared<KestoConfigBVO>();
    config->configTipBVO = std::make_shared<KestoConfigTipBVO>();
    config->configTipBVO->qqScore = "8";
    KestoDataModelSingleton::sharedInstance().setConfigBVO(config);
    auto page = open("qqzone", "");
    EXPECT_EQ(page->thirdLabel()->text(), "在该日志的评论里发表该邀请码");
    EXPECT_EQ(page->userGetScoreLabel()->text(), "即可获得8积分");
    EXPECT_EQ(page->qqSpecialLabel()->text(), "一个工作日内到账");
    // The texts above do not depend on the reply; the code does, so the test waits for it here.
    ASSERT_TRUE(waitFor([&] { return page->followCode() == "Z9"; }));
    EXPECT_EQ(page->followCodeLabel()->text(), "Z9");
    EXPECT_EQ(title(*page), "");
    EXPECT_FALSE(page->followed());
    keepRender("follow-qqzone.png", renderWindow(*window, 2));
    // On to the social zone: its page under the check-in page, this one gone.
    EXPECT_TRUE(follow(*page));
    // Following also copies the code: no copy button was touched in this test, yet the pasteboard
    // holds "Z9".
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), "Z9");
    clock.advance(1);
    // Two controllers are the screen beneath and the social zone page pushed on it.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto social = std::dynamic_pointer_cast<KestoFollowUsOnQQZoneCTL>(navigation->topViewController());
    ASSERT_TRUE(social);
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(KestoFollowPublicAccountTest, FailuresLeaveTheButtonToAskAgain)
{
    // An answer that arrives but carries ret 0 and no code. The button then offers to fetch the
    // code again.
    weixin = LoopbackReply::json(R"({"ret":0})");
    auto page = open("weixin", "");
    ASSERT_TRUE(waitFor([&] { return title(*page) == "重新获取邀请码"; }));
    // Without a code the follow button goes no further than a tip, and the pasteboard stays empty.
    EXPECT_TRUE(follow(*page));
    EXPECT_EQ(takeTipText(*window), "请先点击获取邀请码");
    EXPECT_FALSE(Pasteboard::generalPasteboard().string());

    // Here the request itself fails with status 503. Unlike the ret 0 case, the button ends with
    // the plain fetch title, not the one for fetching again.
    zone = LoopbackReply::text("down", 503);
    auto other = open("qqzone", "");
    // Two waits are needed: the first shows that the request reached the server, the second that
    // the client has dealt with the answer. After the first alone the title could still be the one
    // from before the failure.
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBaseNeedLogin/user/qq_follow_check") == 1; }));
    ASSERT_TRUE(waitForClientQuiet());
    EXPECT_EQ(title(*other), "获取邀请码");
    EXPECT_EQ(other->clickToDumplicateLabel()->text(), "");
    // The failure's toast covers the window for its 2 s; taken, the page takes touches.
    EXPECT_EQ(takeTipText(*window), "当前网络不稳定，请稍后再试~");

    // Already following: the code is kept for copying but the follow button only says so.
    zone = LoopbackReply::json(R"({"followed":1,"code":"Z1"})");
    // With no code held, a touch on the copy button sends a new request, which now gets the reply
    // assigned above.
    EXPECT_TRUE(touch::tap(other->ccopyCodeButton()));
    ASSERT_TRUE(waitFor([&] { return other->followed(); }));
    EXPECT_EQ(other->followCode(), "Z1");
    EXPECT_EQ(other->followCodeLabel()->text(), "");
    // Takes away any tip raised by the reply, so the text read next can only come from the follow
    // button.
    takeTipText(*window);
    EXPECT_TRUE(follow(*other));
    EXPECT_EQ(takeTipText(*window), "您已经关注过QQ空间了.");
}

} // namespace
