// Invite friends: the code of the month, the two text blocks, copying by a long press, the
// invite button's event, login and share sheet.
#include "Source/Personal/ToCheckIn/KestoInvitingFriendsVCL.h"

#include <gtest/gtest.h>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "framework/QKUI/Common/QKUINavigationController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Storyboard.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/TipText.h"
#include "tests/support/Touch.h"
#include "tests/support/UsageEvents.h"

using namespace platform;

namespace {

// 73 days of 86400 seconds.
constexpr double kMarch = 6307200; // 2026-03-15 from the virtual clock's start
// 348 days from the same start, which is 2026-12-15.
constexpr double kDecember = 30067200;

// Takes the place of the real forward controller and only counts how often login was asked for.
class Router : public KestoForwardController {
public:
    int logins = 0;
    void openLoginPage(const Value&) override { ++logins; }
};

class InvitingFriendsTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        KestoInvitingFriendsVCL::registerClass();
        // The invite button creates the share sheet through its storyboard, so that one must be
        // registered as well as the page's own.
        KestoShareSelectVCL::registerClass();
        KestoForwardSingleton::sharedInstance().setForwardDelegate(router);
    }
    void TearDown() override
    {
        // Lets go of the page before the base class takes down what the page was running on.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Puts a user with just an id into the shared data model, which is all the code and the login
    // check need.
    void logIn(const char* id)
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = std::string(id);
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    void open()
    {
        // Goes through the storyboard and not makeShared, so the registration and the initial
        // controller are tested along with the page.
        screen = std::dynamic_pointer_cast<KestoInvitingFriendsVCL>(
            Storyboard::storyboardWithName(KestoInvitingFriendsVCL::storyboardName)
                ->instantiateInitialViewController());
        ASSERT_TRUE(screen);
        auto nav = showNavigation<QKUINavigationController>(screen);
        nav->setNavigationBarHidden(true);
        // Lets the page finish appearing, then forces a layout, so the frames read by the tests
        // are final.
        clock.advance(1);
        window->layoutIfNeeded();
    }
    std::shared_ptr<Router> router = std::make_shared<Router>();
    std::shared_ptr<KestoInvitingFriendsVCL> screen;
};

TEST_F(InvitingFriendsTest, TheCodeFollowsTheUserAndTheMonth)
{
    // Never shown: the code depends on the user and the date, not on a loaded view.
    auto page = makeShared<KestoInvitingFriendsVCL>();
    EXPECT_EQ(page->invitingCode(), "") << "no user, no code";
    RunLoop::main().cancelAllTimers(); // a month of ticking timers would take ages
    clock.advance(kMarch);
    logIn("12345");
    // The month is put behind the user id in two digits, 12345 and 03 making 1234503. In base 36
    // that is 26, 16, 19, 27, written with A as 10: Q, G, J, R.
    EXPECT_EQ(page->invitingCode(), "QGJR");
    RunLoop::main().cancelAllTimers(); // a month of ticking timers would take ages
    // The clock only moves forward by a span, so the part already gone is taken off.
    clock.advance(kDecember - kMarch);
    logIn("98765432");
    // 98765432 with month 12 makes 9876543212, which is beyond 32 bits and shows that the
    // conversion works in 64.
    EXPECT_EQ(page->invitingCode(), "4JC8LIK");
    EXPECT_EQ(KestoInvitingFriendsVCL::convactScale(1234503, 36), "QGJR");
    // Zero has no digits here: the result is empty and not "0".
    EXPECT_EQ(KestoInvitingFriendsVCL::convactScale(0, 36), "");
}

TEST_F(InvitingFriendsTest, TheBlocksCarryTheCodeAndTheReward)
{
    const std::string first = KestoInvitingFriendsVCL::firstBlockMarkup("QGJR");
    EXPECT_NE(first.find("<font face='System' size=15 color='#E63955'>QGJR</font>"), std::string::npos);
    EXPECT_NE(first.find("即可<br></font></font>"), std::string::npos);
    // Parses the markup to the text a reader sees. The reward and the words around it are separate
    // font runs, so they can be searched as one phrase only after the tags are gone.
    const auto shown = [](const std::string& markup) {
        return RichTextLabel::parse(markup, Font::systemFont(13), Color::black()).string();
    };
    EXPECT_NE(shown(KestoInvitingFriendsVCL::secondBlockMarkup(std::string("5"))).find("得+5积分"),
        std::string::npos);
    EXPECT_NE(
        shown(KestoInvitingFriendsVCL::secondBlockMarkup(std::string(""))).find("得积分"), std::string::npos);
    EXPECT_NE(shown(KestoInvitingFriendsVCL::secondBlockMarkup(std::nullopt))
                  .find("得积分,每月最多可获得+80积分哦~"),
        std::string::npos);
    EXPECT_TRUE(shown(KestoInvitingFriendsVCL::firstBlockMarkup("")).ends_with("邀请码: "))
        << "no user: the block ends there";
}

TEST_F(InvitingFriendsTest, ALongPressCopiesTheCodeAndAShortTapDoesNothing)
{
    RunLoop::main().cancelAllTimers(); // a month of ticking timers would take ages
    clock.advance(kMarch);
    // Comes before open(), because the page writes the code into its first block while loading.
    logIn("12345");
    open();
    EXPECT_EQ(screen->inviteBtn()->backgroundColor(), Color::fromRGB(0xE63955));
    Pasteboard::generalPasteboard().setString(std::nullopt);
    // The area lies on the first panel at 25 % of the first block's width and 90 % of its
    // height; a press held higher up, over the block's text, copies nothing.
    const Size block = screen->invitingFriendsFirstLabel()->frame().size;
    // sendTouch works in window coordinates; the points are worked out on the panel, where the
    // copy area lies, and converted.
    const auto onPanel = [&](double x, double y) {
        return screen->firstImageView()->convertPointToView(Point {x, y}, nullptr);
    };
    // Across, 0.4 lies inside the area, which runs from 0.25 to 0.55 of the width. Only the height
    // is off, 0.7 against a start at 0.9, so height alone decides this case.
    const Point overText = onPanel(block.width * 0.4, block.height * 0.7);
    window->sendTouch(TouchPhase::Began, overText);
    clock.advance(1);
    window->sendTouch(TouchPhase::Ended, overText);
    clock.advance(0.1);
    EXPECT_FALSE(Pasteboard::generalPasteboard().string());
    // Four points below the area's upper edge, at the same x as before.
    const Point middle = onPanel(block.width * 0.4, block.height * 0.9 + 4);
    window->sendTouch(TouchPhase::Began, middle);
    // A tenth of a second is too short for a long press; the full second further down is enough.
    clock.advance(0.1);
    window->sendTouch(TouchPhase::Ended, middle);
    clock.advance(0.1);
    EXPECT_FALSE(Pasteboard::generalPasteboard().string());
    window->sendTouch(TouchPhase::Began, middle);
    clock.advance(1);
    window->sendTouch(TouchPhase::Ended, middle);
    EXPECT_EQ(Pasteboard::generalPasteboard().string(), std::optional<std::string>("QGJR"));
    EXPECT_EQ(takeTipText(*window), "复制邀请码成功");
}

TEST_F(InvitingFriendsTest, TheButtonLogsAndOpensLoginOrTheShareSheet)
{
    // Opened with nobody logged in, so the first touch must go to login and the second, after
    // logIn(), to the sheet.
    open();
    EXPECT_TRUE(touch::tap(screen->inviteBtn()));
    EXPECT_EQ(router->logins, 1) << "logged out: the login page";
    logIn("12345");
    EXPECT_TRUE(touch::tap(screen->inviteBtn()));
    // The sheet is a child of the page and is not presented, so this is where it is looked for.
    ASSERT_EQ(screen->childViewControllers().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoShareSelectVCL>(screen->childViewControllers()[0]));
    // One event for each touch, the logged-out one included.
    EXPECT_EQ(loggedUsageEvents("invote").size(), 2u);
    EXPECT_EQ(router->logins, 1);
}

} // namespace
