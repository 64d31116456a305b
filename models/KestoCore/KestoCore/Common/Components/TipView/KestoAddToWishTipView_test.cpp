/*
 * Builds the strip at full width and its standard height, taps its button through the touch
 * helpers and measures what is inside. The tap test swaps delegates on one view and counts what
 * gets through. The other two read geometry: whether the title fits its button, and how far the
 * button and the ending line move on wider screens.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

namespace {

struct Listener : KestoAddToWishTipViewDelegate {
    int taps = 0;
    void addToWishList() override { ++taps; }
};

using KestoAddToWishTipViewTest = KestoTest;

TEST_F(KestoAddToWishTipViewTest, TheButtonTellsTheDelegate)
{
    auto view = KestoAddToWishTipView::make(platform::Rect::make(0, 0, 320, KestoAddToWishTipViewHeight));
    const auto shown = touch::showAlone(view);
    EXPECT_TRUE(touch::tap(view->wishButton())); // no delegate
    auto silent = std::make_shared<KestoAddToWishTipViewDelegate>(); // hears nothing, breaks nothing
    view->setDelegate(silent);
    EXPECT_TRUE(touch::tap(view->wishButton()));
    auto listener = std::make_shared<Listener>();
    view->setDelegate(listener);
    EXPECT_TRUE(touch::tap(view->wishButton()));
    // Only the third tap can count: the first had no delegate and the second went to the base
    // class, whose addToWishList is empty.
    EXPECT_EQ(listener->taps, 1);
}

TEST_F(KestoAddToWishTipViewTest, TheInvitationFitsItsButtonWhole)
{
    auto view = KestoAddToWishTipView::make(platform::Rect::make(0, 0, 320, KestoAddToWishTipViewHeight));
    auto& button = *view->wishButton();
    auto& title = *button.titleLabel();
    ASSERT_TRUE(title.text());
    EXPECT_EQ(*title.text(), "没找到想要的？许个心愿吧");
    const double width = platform::sizeWithFont(*title.text(), title.font()).width;
    // The title needs 10 points free on each side, so a 100-point text would call for a button of
    // at least 120.
    EXPECT_LE(width + 2 * 10, button.bounds().size.width);
}

TEST_F(KestoAddToWishTipViewTest, WiderScreensMoveTheButtonAndStretchTheContent)
{
    const struct {
        double width, height, shift;
    } screens[] = {{320, 568, 0}, {375, 667, 27}, {414, 736, 27}};
    for (const auto& s : screens) {
        platform::screen().width = s.width;
        platform::screen().height = s.height;
        auto view
            = KestoAddToWishTipView::make(platform::Rect::make(0, 0, s.width, KestoAddToWishTipViewHeight));
        view->layoutIfNeeded();
        EXPECT_EQ(view->customView()->frame().size.width, s.width);
        EXPECT_EQ(view->customView()->frame().size.height, KestoAddToWishTipViewHeight);
        // wishButtonRect is the unshifted place, so the expected frame is that rectangle moved by
        // 27 points at both wider sizes.
        EXPECT_EQ(view->wishButton()->frame(), view->wishButtonRect().offset(s.shift, 0)) << s.width;
        EXPECT_EQ(view->endingLine()->frame(), view->endinglineRect().offset(s.shift, 0)) << s.width;
    }
}

} // namespace
