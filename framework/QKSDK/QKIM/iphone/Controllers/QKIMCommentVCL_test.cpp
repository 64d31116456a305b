// The rating screen against the loopback IM service.
#include <gtest/gtest.h>

#include "framework/QKSDK/QKIM/Common/Service/VO/QKIMUserVO.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMCommentVCL.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMScreens.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMCommentModel.h"
#include "framework/QKSDK/QKIM/iphone/Views/QKIMCommentCells.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

constexpr const char* ratingPath = "/ImServiceHost/com.morvel.im.userCenter/im/statistics/insertUserComments";

// Packs a pixel as 0xRRGGBB and drops alpha, so it compares directly with a colour such as
// 0x4BC745.
unsigned rgbOf(const Image::Pixel& p)
{
    return (unsigned(p.r) << 16) | (unsigned(p.g) << 8) | p.b;
}

// Takes the chat screen's place as delegate and counts the calls, so a test can tell none, one and
// several apart.
class RecordingChat : public Object, public QKIMCommentVCLDelegate {
public:
    int appraised = 0;
    void appraiseSuccess() override { ++appraised; }
};

class RatingTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The screens must be registered before open() looks one up by its storyboard name.
        QKIMRegisterScreens();
        chat = std::make_shared<RecordingChat>();
    }
    void TearDown() override
    {
        // The screen is released while the base fixture is still set up, since its destructor uses
        // the main run loop.
        screen.reset();
        LoopbackScreenTest::TearDown();
    }
    // Without an agent the parameter is nil, which leads to the empty "userjid2" in the request.
    void open(bool withAgent = true)
    {
        screen = std::dynamic_pointer_cast<QKIMCommentVCL>(
            Storyboard::storyboardWithName("QKIMIPhone")
                ->instantiateViewControllerWithIdentifier("QKIMCommentVCL"));
        ASSERT_TRUE(screen);
        auto agent = std::make_shared<QKIMUserVO>();
        agent->userjid = "kefu01@localhost";
        screen->setParameters(Value::dictionary({{"fromUserJID", "shopper@localhost/tok_iphone"},
            {"toUserJIDVo", withAgent ? Value(std::static_pointer_cast<Object>(agent)) : Value()},
            {"delegate", Value(std::static_pointer_cast<Object>(chat))}}));
        // The chat screen below has hidden the navigation bar.
        showNavigation(screen)->setNavigationBarHidden(true, false);
        // Lays the table out, so that its rows exist before a test touches them.
        window->layoutIfNeeded();
    }
    // A grade's row touched where it is drawn.
    void choose(int row)
    {
        ASSERT_TRUE(touch::tapRow(*screen->tableView(), IndexPath::make(row, 0)));
        window->layoutIfNeeded();
    }
    // The submit button touched where its row draws it.
    void submit()
    {
        // Row 0 is the header, rows 1 to 3 are the grades and row 4 is the submit button.
        auto cell = std::dynamic_pointer_cast<QKIMCommentSubmitButtonCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath::make(4, 0)));
        ASSERT_TRUE(cell) << "the submit row is on screen";
        ASSERT_TRUE(touch::tap(cell->submitButton()));
    }
    // One flag per grade from top to bottom, without header and button: table row 2 is the second
    // flag.
    std::vector<bool> chosen() const
    {
        std::vector<bool> out;
        for (const auto& row : screen->commentModel()->items())
            if (auto grade = std::dynamic_pointer_cast<QKIMCommentRadioButtonItem>(row))
                out.push_back(grade->selected);
        return out;
    }
    // The tip is found in the window by its tag; with no tip on screen the result is an empty
    // text.
    std::string tipText()
    {
        auto hud = std::dynamic_pointer_cast<ProgressHUD>(window->viewWithTag(kQKTipTag));
        return hud ? hud->labelText().value_or("") : "";
    }
    std::shared_ptr<RecordingChat> chat;
    std::shared_ptr<QKIMCommentVCL> screen;
};

TEST_F(RatingTest, NoGradeSendsNothing)
{
    open();
    submit();
    EXPECT_EQ(tipText(), "您还没有选择评价");
    // Runs what is still queued, so that a request started late would be counted too.
    RunLoop::main().runPending();
    EXPECT_EQ(server.requestCount(ratingPath), 0u);
}

TEST_F(RatingTest, TheLastChoiceAloneIsSentAndASuccessTellsTheChatAfterASecond)
{
    // The reply is set before the submit, so the server has it ready when the request comes in.
    server.reply(ratingPath, LoopbackReply::json(R"({"responsecode": "_200", "data": {}})"));
    open();
    // Two choices in a row show that the second clears the first.
    choose(1);
    choose(2);
    EXPECT_EQ(chosen(), (std::vector<bool> {false, true, false}));
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    keepRender("im-rating-average", image);
    submit();
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.lastRequest();
    // The middle grade, table row 2, carries the tag "1".
    EXPECT_EQ(request->formValue("comments"), "1");
    EXPECT_EQ(request->formValue("userjid1"), "shopper@localhost/tok_iphone");
    EXPECT_EQ(request->formValue("userjid2"), "kefu01@localhost");
    // The one-second timer starts only when the reply has been handled, so the clock may not move
    // before the tip shows.
    ASSERT_TRUE(waitFor([&] { return tipText() == "评价成功"; }));
    EXPECT_TRUE(screen->isWaitingToLeave());
    // 0.9 s is short of the delay; 0.2 s more makes 1.1 s, which fires the timer exactly once.
    clock.advance(0.9);
    EXPECT_EQ(chat->appraised, 0);
    clock.advance(0.2);
    EXPECT_EQ(chat->appraised, 1);
}

TEST_F(RatingTest, DissatisfiedSendsZeroAndAFailureKeepsTheChoice)
{
    server.reply(ratingPath, LoopbackReply::json(R"({"responsecode": "_500", "errorinfo": "x"})"));
    open(false);
    // Row 3 is the last grade, whose tag is "0".
    choose(3);
    submit();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.lastRequest()->formValue("comments"), "0");
    EXPECT_EQ(server.lastRequest()->formValue("userjid2"), "") << "no agent: an empty text";
    ASSERT_TRUE(waitFor([&] { return tipText() == "评价失败"; }));
    EXPECT_EQ(chosen(), (std::vector<bool> {false, false, true}));
    // Two seconds are well past the one-second delay, so a count of 0 shows that a failure
    // schedules no call.
    clock.advance(2);
    EXPECT_EQ(chat->appraised, 0);
}

TEST_F(RatingTest, TheHeaderIsAGreenGradientAndTheChosenPanelGreen)
{
    open();
    choose(1);
    // Rendered at scale 2, so point coordinates are doubled to find a pixel: x = 10 is read at
    // pixel 20.
    auto image = renderWindow(*window, 2);
    ASSERT_TRUE(image);
    auto table = screen->tableView();
    auto header
        = std::dynamic_pointer_cast<QKIMCommentTextCell>(table->cellForRowAtIndexPath(IndexPath::make(0, 0)));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size.height, 150) << "a screen of 667 points";
    // The image shows the whole window, so the cell's bounds are converted to window coordinates
    // first.
    const Rect h = header->convertRectToView(header->bounds(), window.get());
    // Reads the two ends of the gradient, one or two pixels inside the edges to stay off the
    // neighbouring pixels; the tolerance of 3 allows for the colour having moved slightly there.
    const auto left = image->pixel(int(h.minX() * 2) + 1, int(h.midY() * 2));
    const auto right = image->pixel(int(h.maxX() * 2) - 2, int(h.midY() * 2));
    EXPECT_NEAR(left.r, 61, 3);
    EXPECT_NEAR(left.g, 177, 3);
    EXPECT_NEAR(right.r, 105, 3);
    EXPECT_NEAR(right.g, 204, 3);
    auto grade = std::dynamic_pointer_cast<QKIMCommentRadioButtonCell>(
        table->cellForRowAtIndexPath(IndexPath::make(1, 0)));
    ASSERT_TRUE(grade);
    const Rect panel = grade->bgView()->convertRectToView(grade->bgView()->bounds(), window.get());
    // Samples the middle of the panel's top edge, away from its corners; row 1 was chosen above.
    EXPECT_EQ(rgbOf(image->pixel(int(panel.midX() * 2), int(panel.minY() * 2))), 0x4BC745u);
    auto submit = std::dynamic_pointer_cast<QKIMCommentSubmitButtonCell>(
        table->cellForRowAtIndexPath(IndexPath::make(4, 0)));
    ASSERT_TRUE(submit);
    const Rect button
        = submit->submitButton()->convertRectToView(submit->submitButton()->bounds(), window.get());
    // Six pixels, which are three points, inside the left edge at half height.
    EXPECT_EQ(rgbOf(image->pixel(int(button.minX() * 2) + 6, int(button.midY() * 2))), 0x4BC745u);
}

} // namespace
