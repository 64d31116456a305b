/*
 * Follows the status bar message through growing, waiting and folding on a virtual clock. The
 * tests read the frame, the hidden state and the two flags on either side of each time limit, and
 * a recorder counts the taps that reach the delegate. Covered are the self-hiding message, the
 * lasting one, taps in different phases and a status bar without height.
 */
#include "models/KestoCore/KestoCore/Common/Components/StatusBar/KestoCustomStatueBar.h"

#include <gtest/gtest.h>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/device/Screen.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

using platform::Rect;

// The bar keeps its delegate weakly, so the fixture has to hold the recorder for as long as taps
// are expected.
struct TapRecorder : KestoCustomStatueBarDelegate {
    int taps = 0;
    void touchStatusBar() override { ++taps; }
};

class StatusBarMessage : public KestoTest {
protected:
    void SetUp() override
    {
        KestoTest::SetUp();
        bar = KestoCustomStatueBar::make();
        bar->setBarDelegate(recorder);
        bar->makeKeyAndVisible();
    }
    void TearDown() override
    {
        bar.reset();
        KestoTest::TearDown();
    }

    Rect folded() const
    {
        // Worked out again here because the bar's own folded() is private; x is 0, as the bar sets
        // it.
        const Rect& r = bar->statusNormalRect();
        return {{0, r.size.height}, {r.size.width, 0}};
    }

    // Declared first, so the virtual time is in place before the bar is made and goes away after
    // it.
    VirtualClockScope clock;
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
    std::shared_ptr<KestoCustomStatueBar> bar;
};

TEST_F(StatusBarMessage, LiesOverTheStatusBarFoldedAway)
{
    EXPECT_EQ(bar->windowLevel(), platform::WindowLevelStatusBar + 1);
    const Rect status = platform::statusBarFrame();
    EXPECT_GT(status.size.height, 0);
    // Only x is forced to 0; y and the size come from the status bar as they are.
    EXPECT_EQ(bar->statusNormalRect(), (Rect {{0, status.origin.y}, status.size}));
    EXPECT_EQ(bar->labelNormalRect(), (Rect {{0, 0}, status.size}));
    EXPECT_EQ(bar->frame(), Rect {});
    EXPECT_EQ(bar->backgroundColor(), colorWithHex(0xE63955));
    EXPECT_EQ(bar->messageLabel()->font(), platform::Font::systemFont(10));
    EXPECT_EQ(bar->messageLabel()->textColor(), platform::Color::white());
}

TEST_F(StatusBarMessage, GrowsWaitsAndFoldsByItself)
{
    bar->showStatusMessage("轻触此处回到顶部", true);
    EXPECT_EQ(bar->messageLabel()->text(), "轻触此处回到顶部");
    EXPECT_TRUE(bar->animate());
    // Just past the 0.4 s of growing. The flag still being set afterwards shows that the wait
    // counts as busy.
    clock.advance(0.45);
    EXPECT_EQ(bar->frame(), bar->statusNormalRect());
    EXPECT_TRUE(bar->animate());
    EXPECT_TRUE(bar->isAutoHide());

    // A message while one is shown, or while the strip folds, is dropped.
    bar->showStatusMessage("第二条", true);
    EXPECT_EQ(bar->messageLabel()->text(), "轻触此处回到顶部");
    // About 5.35 s after the call, shortly before the timer is due at 5.4 s; the next 0.2 s take
    // it past that point.
    clock.advance(4.9);
    EXPECT_EQ(bar->frame(), bar->statusNormalRect());
    clock.advance(0.2);
    EXPECT_FALSE(bar->isAutoHide());
    EXPECT_TRUE(bar->animate()); // folding
    bar->showStatusMessage("第三条", false);
    EXPECT_EQ(bar->messageLabel()->text(), "轻触此处回到顶部");
    // Brings the total to about 6.6 s, past the end of the fold at about 6.4 s.
    clock.advance(1.05);
    EXPECT_FALSE(bar->animate());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->frame(), folded());
    // Folding by timer does not go through the delegate.
    EXPECT_EQ(recorder->taps, 0);

    // Then a new message shows again.
    bar->showStatusMessage("再来", false);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->messageLabel()->text(), "再来");
}

TEST_F(StatusBarMessage, ATapDuringTheWaitFoldsAtOnce)
{
    bar->showStatusMessage("轻触此处回到顶部", true);
    clock.advance(0.5);
    // Growing ended at 0.4 s, so this tap falls in the wait, with the timer pending.
    bar->sendTap({10, 5});
    clock.advance(0.01);
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_FALSE(bar->isAutoHide());
    EXPECT_TRUE(bar->animate()); // folding
    clock.advance(1.0);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_FALSE(bar->animate());
    // The cancelled hide never comes.
    bar->showStatusMessage("新的", false);
    // The first message's timer would have been due within these 10 s and would have folded the
    // new message.
    clock.advance(10);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->frame(), bar->statusNormalRect());
}

TEST_F(StatusBarMessage, ATapWhileGrowingOnlyReachesTheDelegate)
{
    bar->showStatusMessage("轻触此处回到顶部", true);
    clock.advance(0.2);
    // Half the current height, because the strip is only partly grown and a fixed y might miss it.
    bar->sendTap({10, bar->bounds().size.height / 2});
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_TRUE(bar->animate());
    // At 0.45 s the growth has ended as usual and the timer is set, so the early tap neither
    // stopped nor folded the strip.
    clock.advance(0.25);
    EXPECT_EQ(bar->frame(), bar->statusNormalRect());
    EXPECT_TRUE(bar->isAutoHide());
}

TEST_F(StatusBarMessage, WithoutAutomaticHidingItStaysUntilHidden)
{
    bar->showStatusMessage("轻触此处回到顶部", false);
    clock.advance(60);
    // Without a timer the flag is cleared once the strip has grown, and that is what lets the
    // hide() below work.
    EXPECT_FALSE(bar->animate());
    EXPECT_EQ(bar->frame(), bar->statusNormalRect());
    bar->hide();
    clock.advance(1.05);
    EXPECT_TRUE(bar->isHidden());
    // cancelMethod with nothing scheduled changes nothing.
    bar->cancelMethod();
    EXPECT_FALSE(bar->animate());
}

TEST_F(StatusBarMessage, AHiddenStatusBarGivesAnEmptyStrip)
{
    platform::screen().statusBarHidden = true;
    auto hidden = KestoCustomStatueBar::make();
    // The bar reads the status bar's frame only in its constructor, so the screen can be restored
    // before the message is shown.
    platform::screen().statusBarHidden = false;
    EXPECT_EQ(hidden->statusNormalRect().size.height, 0);
    hidden->showStatusMessage("轻触此处回到顶部", false);
    clock.advance(0.5);
    // The folded and the full frame both have no height here, so the animation runs without
    // showing anything.
    EXPECT_EQ(hidden->frame().size.height, 0);
}

} // namespace
