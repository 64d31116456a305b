/*
 * Checks the banner's height, movement, one-at-a-time rule, tap and layout, with a test clock
 * stepping through the 0.3-second slide. Expected heights and places are worked out again from the
 * text size and the screen, so a changed font or screen size moves both sides together. The view's
 * frame gives the end of a slide at once, while the layer's presentation gives the place seen at
 * that moment. The show and tap tests rely on this difference.
 */
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

const std::string kNoNetwork = "当前处于无网络连接，请检查设置";

// Keeps plain addresses for comparison only; the banner outlives the check that reads them.
class RecordingDelegate : public QKVMessageViewDelegate {
public:
    void didClickMessageView(KestoNetworkNotReachableTipView& view) override { clicked.push_back(&view); }
    std::vector<KestoNetworkNotReachableTipView*> clicked;
};

class KestoNetworkNotReachableTipViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
    }

    // Counts direct subviews, as viewWithTag would return one banner and hide a duplicate.
    size_t bannersInWindow() const
    {
        size_t n = 0;
        for (const auto& v : window->subviews())
            if (v->tag() == KestoNetworkNotReachableTipViewTag) ++n;
        return n;
    }

};

TEST_F(KestoNetworkNotReachableTipViewTest, HeightIsFortyPlusTextMeasuredAtTheButtonWidth)
{
    // 220 points hold about fifteen CJK glyphs at 14, so a longer text wraps there.
    const std::string twoLines = kNoNetwork + "，稍后再试一次吧";
    const Font font = Font::systemFont(14);
    struct Case {
        std::string text;
        bool rightButton;
        double width;
    };
    // The long text has 23 glyphs, about 322 points at 14 each, so it wraps at 220 and at 250; the
    // short one has 15, about 210, and fits on one line.
    for (const Case& c :
        std::vector<Case> {{twoLines, true, 220}, {twoLines, false, 250}, {kNoNetwork, true, 220}}) {
        auto view = KestoNetworkNotReachableTipView::initWithTitle(c.text, {}, 3, 1, c.rightButton);
        const Size text = sizeWithFont(c.text, font, Size::make(c.width, kUnbounded));
        // frameHeight is a float, so the expected sum is narrowed the same way before the
        // comparison.
        EXPECT_DOUBLE_EQ(view->frameHeight(), static_cast<float>(40 + text.height)) << c.text;
        EXPECT_EQ(view->rightImageView()->isHidden(), !c.rightButton);
        EXPECT_EQ(view->messageLabel()->text(), c.text);
    }
    const Size twoLineSize = KestoNetworkNotReachableTipView::getTextSize(twoLines, 220);
    // More than one and a half lines high proves that the text wrapped, without naming the font's
    // exact line height.
    EXPECT_GT(twoLineSize.height, sizeWithFont("当", font).height * 1.5);
    EXPECT_LE(twoLineSize.width, 220);
}

TEST_F(KestoNetworkNotReachableTipViewTest, ShowStartsOffScreenAndSettlesAtThePositionsRestingPlace)
{
    const double screenHeight = screenBounds().size.height;
    const double screenWidth = screenBounds().size.width;
    // 2 and -1 stand for positions without a case of their own: start and end are both 0.
    for (int position : {0, 1, 2, -1}) {
        // The previous banner is still up and holds the tag, so each round needs a fresh window.
        restart();
        showWindow();
        // Two lines at 220 points: the taller banner still rests flush with the screen's edge.
        auto view = KestoNetworkNotReachableTipView::initWithTitle(
            kNoNetwork + "，稍后再试一次吧", {}, 3, position, true);
        const double h = view->frameHeight();
        // 40 of padding and at least 14 for each of two lines, so more than 68 in all.
        EXPECT_GT(h, 40 + 2 * 14);
        const double startY = position == 0 ? -h : position == 1 ? screenHeight : 0;
        const double endY = position == 0 ? 20 : position == 1 ? screenHeight - h : 0;
        view->show();
        ASSERT_EQ(bannersInWindow(), 1u) << position;
        EXPECT_EQ(window->viewWithTag(KestoNetworkNotReachableTipViewTag), view);
        // The model frame is the target at once; the presentation starts off-screen.
        EXPECT_DOUBLE_EQ(view->frame().origin.y, endY) << position;
        EXPECT_DOUBLE_EQ(view->frame().size.width, screenWidth);
        EXPECT_DOUBLE_EQ(view->frame().size.height, h);
        EXPECT_NEAR(view->layer()->presentation().frame().origin.y, startY, 0.5) << position;
        clock.advance(0.31);
        EXPECT_NEAR(view->layer()->presentation().frame().origin.y, endY, 0.01) << position;
        EXPECT_EQ(view->superview(), window);
    }
}

TEST_F(KestoNetworkNotReachableTipViewTest, SecondShowAddsNothingAndDismissalFreesTheTag)
{
    auto first = KestoNetworkNotReachableTipView::initWithTitle(kNoNetwork, {}, 3, 1, true);
    auto second
        = KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络状态，请检查设置", {}, 3, 1, true);
    first->show();
    clock.advance(0.3);
    second->show();
    second->show();
    // Even the banner on show is turned away, because it finds its own tag.
    first->show();
    EXPECT_EQ(bannersInWindow(), 1u);
    EXPECT_EQ(second->superview(), nullptr);

    first->dismissMessageView();
    // 0.2 seconds is inside the 0.3-second slide; the next step brings the total to 0.4 and past
    // its end.
    clock.advance(0.2);
    EXPECT_EQ(first->superview(), window) << "removed only once the slide ends";
    clock.advance(0.2);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(window->viewWithTag(KestoNetworkNotReachableTipViewTag), nullptr);

    // The object refused earlier can be shown now, since the tag left the window with the first
    // banner.
    second->show();
    EXPECT_EQ(window->viewWithTag(KestoNetworkNotReachableTipViewTag), second);
    second->closeSelf();
    clock.advance(0.4);
    EXPECT_EQ(bannersInWindow(), 0u);
}

TEST_F(KestoNetworkNotReachableTipViewTest, TapHidesTheBannerAndTellsTheDelegate)
{
    for (bool answers : {true, false}) {
        auto delegate = std::make_shared<RecordingDelegate>();
        // A delegate that does not take the tap: the banner still hides.
        std::shared_ptr<QKVMessageViewDelegate> told = delegate;
        if (!answers) told = std::make_shared<QKVMessageViewDelegate>();
        auto view = KestoNetworkNotReachableTipView::initWithTitle(kNoNetwork, told, 3, 0, true);
        view->show();
        clock.advance(0.4);
        const Rect f = view->frame();
        // On the close icon, which passes the tap to the banner.
        const Point onClose {f.size.width - 20, f.origin.y + f.size.height / 2};
        window->sendTouch(TouchPhase::Began, onClose);
        window->sendTouch(TouchPhase::Ended, onClose);
        EXPECT_EQ(delegate->clicked.size(), answers ? 1u : 0u);
        if (answers) {
            EXPECT_EQ(delegate->clicked.front(), view.get());
        }
        // The model frame is already off-screen although the clock has not moved since the tap.
        EXPECT_DOUBLE_EQ(view->frame().origin.y, -view->frameHeight());
        EXPECT_EQ(view->superview(), window);
        clock.advance(0.4);
        EXPECT_EQ(view->superview(), nullptr) << answers;
    }
}

TEST_F(KestoNetworkNotReachableTipViewTest, WithoutAKeyWindowShowDoesNothing)
{
    window.reset();
    restart();
    auto view = KestoNetworkNotReachableTipView::initWithTitle(kNoNetwork, {}, 0, 0, false);
    // With no key window, show returns before it sets a frame or a tag.
    view->show();
    clock.advance(1);
    EXPECT_EQ(view->superview(), nullptr);
}

TEST_F(KestoNetworkNotReachableTipViewTest, LayoutPlacesIconsLabelAndHairline)
{
    auto view = KestoNetworkNotReachableTipView::initWithTitle(kNoNetwork, {}, 3, 1, true);
    view->show();
    clock.advance(0.4);
    view->layoutIfNeeded();
    const Rect b = view->bounds();
    const Rect left = view->leftImageView()->frame();
    const Rect right = view->rightImageView()->frame();
    EXPECT_EQ(left, Rect::make(28, (b.size.height - 22) / 2, 22, 22));
    // 32 is the 10-point margin plus the 22-point icon; the label's 60 below is 28 + 22 + 10.
    EXPECT_EQ(right, Rect::make(b.size.width - 32, (b.size.height - 22) / 2, 22, 22));
    const Size text = KestoNetworkNotReachableTipView::getTextSize(kNoNetwork, 220);
    EXPECT_EQ(view->messageLabel()->frame(), Rect::make(60, 20, text.width, text.height));
    const Rect line = view->bottomLineLayer()->frame();
    EXPECT_DOUBLE_EQ(line.size.width, b.size.width);
    // The line's lower edge must meet the banner's bottom, whatever its thickness.
    EXPECT_DOUBLE_EQ(line.origin.y + line.size.height, b.size.height);
    EXPECT_GT(line.size.height, 0);
    EXPECT_LE(line.size.height, 1);
    EXPECT_EQ(view->messageLabel()->textColor(), Color::fromRGB(0x986D47));
}

} // namespace
