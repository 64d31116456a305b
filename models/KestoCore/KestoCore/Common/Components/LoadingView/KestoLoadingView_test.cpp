/*
 * Checks where the page loader, the pop-up loader and the activity label place their parts, and
 * what the close button does with and without a block. The page loader and the activity label are
 * compared with positions worked out from measured text, since text sizes depend on the font; the
 * pop-up's box has a fixed size, so its frames are plain numbers. Both loaders place their
 * children in layoutSubviews, which is why layoutIfNeeded comes before a frame is read.
 */
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingView.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/ActivityIndicatorView/KestoActivityIndicatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/LoadingView/KestoLoadingActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class KestoLoadingViewTest : public KestoTest { };

TEST_F(KestoLoadingViewTest, PageLoaderCentresSpinnerTextAndSecondLine)
{
    // Style 2 stands for any style other than 0 and so gets the 22-point spinner.
    auto loader = KestoLoadingActivityLabel::initWithFrame(
        Rect::make(0, 0, 320, 400), 2, std::string("努力加载中..."));
    loader->subLabel()->setText(std::string("好货天天有"));
    loader->layoutIfNeeded();
    const Size t = sizeWithFont("努力加载中...", Font::systemFont(14));
    const Size s = sizeWithFont("好货天天有", Font::systemFont(12));
    // Were the text measured as nothing, the frames below could agree without proving that the
    // text is centred.
    ASSERT_GT(t.height, 0);
    // The 22-point spinner is taller than a 14-point line.
    const double indicatorY = (400 - (s.height + 22 + 15)) / 2;
    const double x = (320 - t.width - 22 - 5) / 2;
    EXPECT_EQ(loader->activityIndicator()->frame(), Rect::make(x, indicatorY, 22, 22));
    // The 27 is the spinner's 22 points plus the 5-point gap.
    EXPECT_EQ(
        loader->label()->frame(), Rect::make(x + 27, indicatorY + (22 - t.height) / 2, t.width, t.height));
    EXPECT_EQ(loader->subLabel()->frame(),
        Rect::make((320 - s.width) / 2, indicatorY + 22 + 15, s.width, s.height));
    EXPECT_TRUE(loader->activityIndicator()->isAnimating());
    EXPECT_EQ(loader->label()->textColor(), Color::fromRGB(0xA0A0A0));

    auto bare = KestoLoadingActivityLabel::initWithFrame(Rect::make(0, 0, 200, 100), 0, std::string());
    bare->layoutIfNeeded();
    // An empty text has no width, but the gap still counts: (200 - 31 - 5) / 2 = 82, which is 2.5
    // points left of a spinner centred alone.
    EXPECT_DOUBLE_EQ(bare->activityIndicator()->frame().origin.x, (200 - 31 - 5) / 2.0);
    EXPECT_DOUBLE_EQ(bare->activityIndicator()->frame().size.width, 31);
}

TEST_F(KestoLoadingViewTest, PopUpLoaderShowsATipAndClosesOnlyWithABlock)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    auto loading
        = KestoLoadingView::initWithFrame(Rect::make(0, 0, 320, 480), std::string("请稍候"), std::nullopt);
    loading->layoutIfNeeded();
    auto box = loading->activityLabel();
    // (320 - 180) / 2 = 70 and (480 - 106) / 2 = 187.
    EXPECT_EQ(box->frame(), Rect::make(70, 187, 180, 106));
    EXPECT_TRUE(box->subLabel()->hasText()) << "a loading tip without a sub text";
    // Which tip comes next is up to the shared model, so any entry of its list is accepted.
    EXPECT_TRUE(
        std::find(model.loadingTipArray().begin(), model.loadingTipArray().end(), *box->subLabel()->text())
        != model.loadingTipArray().end());
    auto close = loading->closeButton();
    EXPECT_TRUE(close->isHidden());
    EXPECT_EQ(close->frame(), Rect::make(150, 0, 30, 30));
    EXPECT_EQ(close->superview(), std::static_pointer_cast<View>(box));
    // No block: nothing. The button is hidden then, out of a finger's reach, so its action
    // is sent by hand.
    close->sendActionsForControlEvents(ControlEventTouchUpInside);

    // With a block the button shows, as the popup loading shows it, and a tap closes.
    int closed = 0;
    loading->setCloseCallback([&closed] { ++closed; });
    close->setHidden(false);
    const auto shown = touch::showAlone(loading);
    EXPECT_TRUE(touch::tap(close));
    // Exactly one: the action sent earlier, while no block was set, must not be made up for later.
    EXPECT_EQ(closed, 1);
}

TEST_F(KestoLoadingViewTest, ActivityLabelCentresTheTextAloneOnceStopped)
{
    auto label = KestoActivityLabel::initWithFrame(Rect::make(0, 0, 320, 44), std::string("正在加载..."));
    label->layoutIfNeeded();
    const Size t = sizeWithFont("正在加载...", Font::systemFont(17));
    // While it spins, the row is the text plus 30 points: the 23-point spinner and 7 points of
    // space before the text.
    const double x = (320 - (t.width + 30)) / 2;
    EXPECT_EQ(label->activityIndicatorView()->frame(), Rect::make(x, (44 - 23) / 2.0, 23, 23));
    EXPECT_DOUBLE_EQ(label->label()->frame().origin.x, x + 30);
    EXPECT_TRUE(label->isAnimating());
    label->stopAnimating();
    // The text moves only in a new layout pass. It gives up the 30 points and so shifts 15 to the
    // left, from (320 - t.width) / 2 + 15 to (320 - t.width) / 2.
    label->layoutIfNeeded();
    EXPECT_FALSE(label->isAnimating());
    EXPECT_TRUE(label->activityIndicatorView()->isHidden());
    EXPECT_DOUBLE_EQ(label->label()->frame().origin.x, (320 - t.width) / 2);
}

} // namespace
