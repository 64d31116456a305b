/*
 * Puts the pop-up over a 375 by 667 screen view with a 40 by 30 target, and moves a test clock
 * past its 0.3-second animations. One test follows the growth for three directions and then a
 * closing touch; the other shows that a callback replaces that closing. The pause on touches is
 * read from the controller's view, which is the superview of the view the pop-up covers.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoBubblePopupView.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "platform/ui/ViewController.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class KestoBubblePopupViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        host = ViewController::make();
        show(host);
        screenView = View::make(Rect::make(0, 0, 375, 667));
        host->view()->addSubview(screenView);
        target = View::make(Rect::make(100, 200, 40, 30));
        screenView->addSubview(target);
        popup = KestoBubblePopupView::make();
        // This becomes the bubble's final height and, for direction 1, decides its top: 200 - 80 +
        // 2 = 122.
        popup->setImageHeight(80);
        popup->showInView(screenView);
    }
    void TearDown() override
    {
        popup.reset();
        target.reset();
        screenView.reset();
        host.reset();
        WindowTest::TearDown();
    }
    std::shared_ptr<ViewController> host;
    std::shared_ptr<View> screenView;
    std::shared_ptr<View> target;
    std::shared_ptr<KestoBubblePopupView> popup;
};

TEST_F(KestoBubblePopupViewTest, GrowsFromTheTargetAndShrinksBackOnATouch)
{
    struct Case {
        int direction;
        double top;
        Point center;
    };
    // Below overlaps the target's bottom by 12 points, above its top by 2.
    const Case cases[] = {{0, 218, {120, 218}}, {1, 122, {120, 202}}, {7, 0, {120, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        // showBubbleView adds the stored x to the target's centre, so it is cleared for each case;
        // left at 120, the next case would give 240.
        popup->setSenderCenter({});
        auto bubble = View::make();
        popup->showBubbleView(bubble, *target, c.direction);
        EXPECT_FALSE(host->view()->isUserInteractionEnabled())
            << "the screen takes no touches while it grows";
        clock.advance(0.35);
        EXPECT_TRUE(host->view()->isUserInteractionEnabled());
        EXPECT_EQ(bubble->frame(), Rect::make(0, c.top, 375, 80));
        EXPECT_EQ(popup->senderCenter(), c.center);
        bubble->removeFromSuperview();
    }

    auto bubble = View::make();
    popup->showBubbleView(bubble, *target, 0);
    clock.advance(0.35);
    window->sendTouch(TouchPhase::Began, {10, 600}); // outside the bubble: still closes
    window->sendTouch(TouchPhase::Ended, {10, 600});
    clock.advance(0.35);
    EXPECT_FALSE(popup->superview());
    // The state is stored only when the shrink ends, so it is read after the clock has passed that
    // point.
    EXPECT_EQ(KestoConfigManage().getBubbleStateOfHome(), "1");
}

TEST_F(KestoBubblePopupViewTest, ACallbackTakesEveryTouchAndTheBubbleStays)
{
    auto bubble = View::make();
    popup->showBubbleView(bubble, *target, 0);
    clock.advance(0.35);
    std::vector<Point> touches;
    popup->setClickCallBack([&touches](KestoBubblePopupView&, Point p) { touches.push_back(p); });
    window->sendTouch(TouchPhase::Began, {10, 600});
    window->sendTouch(TouchPhase::Ended, {10, 600});
    clock.advance(0.5);
    // Asks for at least one call rather than an exact number, since the callback runs per hit test
    // and not per touch.
    EXPECT_FALSE(touches.empty());
    EXPECT_TRUE(popup->superview()) << "never closes by itself";
    popup->closeBubble();
    popup->closeBubble(); // a second close during the shrink does nothing
    clock.advance(0.35);
    EXPECT_FALSE(popup->superview());
}

} // namespace
