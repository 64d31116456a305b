/*
 * Checks the stacking of both tips and the way taps reach their delegates, using a real window and
 * simulated touches. Each test builds a tip through a factory, gives it a frame and forces a
 * layout before reading positions. Expected text sizes are measured with the same fonts and widths
 * as the view uses, so the checks do not depend on the metrics of one font.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoScreenTipView.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoRectangleBorderButton.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Both delegate interfaces declare didClickScreenTipView with the same signature, so the one
// override here serves the old and the newer tip alike.
class TapRecorder : public KestoScreenTipViewDelegate, public KestoNewScreenTipViewDelegate {
public:
    std::vector<std::string> heard;
    void didClickScreenTipView(View& tip, View& sender) override
    {
        // Compares addresses: a page tap passes the tip as its own sender, a button tap passes the
        // button.
        heard.push_back(&tip == &sender ? "page" : "page by button");
    }
    void didClickButton(View&, View&) override { heard.push_back("button"); }
};

class KestoScreenTipViewTest : public WindowTest {
protected:
    // The layout is forced here because frames are read, and touches aimed, straight afterwards.
    void put(const std::shared_ptr<View>& tip)
    {
        auto host = ViewController::make();
        show(host);
        tip->setFrame(Rect::make(0, 0, 320, 480));
        host->view()->addSubview(tip);
        window->layoutIfNeeded();
    }
    void tapAt(Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
        clock.advance(0.5);
    }
    // Converts to window coordinates, which sendTouch expects, so the result works wherever the
    // view sits in the tree.
    static Point middle(const View& view)
    {
        const Rect f = view.convertRectToView(view.bounds(), nullptr);
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }
    // The tips keep only a weak reference, so the fixture must hold the recorder for as long as
    // taps should be heard.
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
};

TEST_F(KestoScreenTipViewTest, StacksPictureTitleSubtitleAndButtonInTheMiddle)
{
    auto tip
        = KestoScreenTipView::initWithTitle(std::string("加载失败"), std::string("请稍后重试"), recorder, 1);
    put(tip);
    const Size title = sizeWithFont("加载失败", Font::systemFont(16), Size::make(240, kUnbounded));
    const Size subtitle = sizeWithFont("请稍后重试", Font::systemFont(14), Size::make(280, kUnbounded));
    // Picture, gap, title, gap, subtitle, then the button's gap of 20 and its height of 35.
    const double total = 140 + 20 + title.height + 10 + subtitle.height + 20 + 35;
    const double top = (480 - total) / 2;
    EXPECT_EQ(tip->centerImageView()->frame(), Rect::make((320 - 215) / 2.0, top, 215, 140));
    EXPECT_EQ(tip->titleLabel()->frame(),
        Rect::make((320 - title.width) / 2, top + 160, title.width, title.height));
    const double subtitleY = top + 160 + title.height + 10;
    EXPECT_DOUBLE_EQ(tip->subtitleLabel()->frame().origin.y, subtitleY);
    const auto button = tip->centerButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(ControlStateNormal), "查看详情");
    const double buttonWidth
        = sizeWithFont("查看详情", Font::systemFont(16), Size::make(320, kUnbounded)).width + 20;
    EXPECT_EQ(button->frame(),
        Rect::make((320 - buttonWidth) / 2, subtitleY + subtitle.height + 20, buttonWidth, 35));
    EXPECT_TRUE(button->backgroundImageForState(ControlStateNormal)) << "the bordered style";
    // Its title shows on the light border picture: not white.
    const auto colour = button->titleColorForState(ControlStateNormal);
    ASSERT_TRUE(colour);
    // White would sum to 3.0; the grey 0x666666 has 0.4 in each channel and sums to 1.2.
    EXPECT_LT(colour->r + colour->g + colour->b, 2.4);
}

TEST_F(KestoScreenTipViewTest, ATallTipStartsAtTheTopAndAnEmptyOneCentresThePicture)
{
    auto empty = KestoScreenTipView::initWithTitle(std::nullopt, recorder, 0);
    put(empty);
    EXPECT_FALSE(empty->centerButton());
    // With no title, subtitle or button the stack is the picture and the gap below it, 140 + 20.
    EXPECT_DOUBLE_EQ(empty->centerImageView()->frame().origin.y, (480 - 160) / 2.0);

    auto tall = KestoNewScreenTipView::initWithTitle(std::string("提示"), recorder, 1);
    // The stack needs at least 140 + 20 + 70 + 35 = 265 points, so a height of 100 forces the
    // clamp to the top.
    tall->setFrame(Rect::make(0, 0, 320, 100));
    tall->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(tall->centerImageView()->frame().origin.y, 0);
    EXPECT_DOUBLE_EQ(tall->centerImageView()->frame().size.width, 115);
    EXPECT_EQ(tall->titleLabel()->textColor(), Color::fromRGB(0x333333));
    const double titleBottom = tall->titleLabel()->frame().maxY();
    EXPECT_DOUBLE_EQ(tall->centerButton()->frame().origin.y, titleBottom + 70);
}

TEST_F(KestoScreenTipViewTest, TapsReachTheDelegateOnceAndTheNewerTipReportsItsButtonApart)
{
    auto tip = KestoScreenTipView::initWithTitle(std::string("加载失败"), recorder, 1);
    put(tip);
    tapAt(middle(*tip->centerButton()));
    tapAt(Point::make(10, 10));
    // Comparing the whole list also proves that the button tap was not heard a second time as a
    // page tap.
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"page by button", "page"}));

    recorder->heard.clear();
    tip->removeFromSuperview();
    auto newer
        = KestoNewScreenTipView::initWithTitle(std::string("没有数据"), std::string("去逛逛"), recorder, 1);
    put(newer);
    tapAt(middle(*newer->centerButton()));
    tapAt(Point::make(10, 10));
    EXPECT_EQ(recorder->heard, (std::vector<std::string> {"button", "page"}));

    // Without a delegate a tap does nothing.
    recorder.reset();
    // The fixture held the last strong reference, so the tip's weak delegate no longer locks.
    // Nothing is compared; the tap just has to pass without a crash.
    tapAt(Point::make(10, 10));
}

} // namespace
