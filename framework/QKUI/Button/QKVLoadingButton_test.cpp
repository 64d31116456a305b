/*
 * Takes one button through a start, a repeated start, a stop and destruction while turning,
 * checking title, touches, spinner and animation along the way. Time comes from a virtual clock,
 * so long waits cost nothing.
 */
#include "framework/QKUI/Button/QKVLoadingButton.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class QKVLoadingButtonTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

TEST_F(QKVLoadingButtonTest, TurnsInPlaceOfItsTitleAndGivesItBack)
{
    auto button = QKVLoadingButton::make(Rect::make(0, 0, 200, 44));
    button->setTitle(std::string("提交"), ControlStateNormal);
    button->layoutIfNeeded();
    auto spinner = button->loadingView();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_TRUE(spinner->image()) << "the bundle's spinner picture";
    // Centred: (200 - 23) / 2 = 88.5 and (44 - 23) / 2 = 10.5.
    EXPECT_EQ(spinner->frame(), Rect::make(88.5, 10.5, 23, 23));

    button->startAnimating();
    EXPECT_TRUE(button->isAnimating());
    EXPECT_FALSE(button->isUserInteractionEnabled());
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_FALSE(button->titleForState(ControlStateNormal));
    EXPECT_EQ(button->originalTitle(), "提交");
    auto turn = spinner->layer()->animationForKey("shakeAnimation");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->duration(), 0.8);
    EXPECT_EQ(turn->repeatCount(), FLT_MAX);
    // 100 seconds are 125 turns of 0.8 seconds, so a finite small repeat count would have run out.
    clock.advance(100);
    EXPECT_TRUE(spinner->layer()->animationForKey("shakeAnimation")) << "turns without end";
    // A second start changes nothing; the title stays kept.
    button->startAnimating();
    // Without the guard in startAnimating, the second start would have saved the already cleared
    // title.
    EXPECT_EQ(button->originalTitle(), "提交");

    button->stopAnimating();
    EXPECT_FALSE(button->isAnimating());
    EXPECT_TRUE(button->isUserInteractionEnabled());
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->layer()->animationForKey("shakeAnimation"));
    EXPECT_EQ(button->titleForState(ControlStateNormal), "提交");

    // Destroyed while turning: it stops first and leaves nothing behind.
    button->startAnimating();
    // Expires only if nothing else, such as the spinner or its running animation, holds a strong
    // reference to the button.
    std::weak_ptr<QKVLoadingButton> gone = button;
    button.reset();
    EXPECT_TRUE(gone.expired());
}

} // namespace
