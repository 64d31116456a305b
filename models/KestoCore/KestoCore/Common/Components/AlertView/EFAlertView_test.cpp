/*
 * Builds alerts with EFAlertView::make and reads back their frames, colours, layers and subviews,
 * then puts some on a window and taps them. The card tests need no window, since the layout can be
 * read as soon as make returns. The on-screen tests share a fixture whose recorder is the alerts'
 * delegate, and they move time forward by hand through clock, so an animation is looked at just
 * where a test has advanced to. The check box is covered last, by itself.
 */
#include "models/KestoCore/KestoCore/Common/Components/AlertView/EFAlertView.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

using platform::Rect;

struct Taps : EFAlertViewDelegate {
    std::vector<int> indexes;
    void EFAlertViewClickedButtonAtIndex(EFAlertView&, int index) override { indexes.push_back(index); }
};

// Returns the buttons in subview order, which the tests take to be title order, so buttons[i] is
// matched with titles[i]. The cast passes over a subview that is not a button.
std::vector<std::shared_ptr<platform::Button>> buttonsOf(const EFAlertView& alert)
{
    std::vector<std::shared_ptr<platform::Button>> buttons;
    for (const auto& view : alert.buttonContainer()->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) buttons.push_back(button);
    return buttons;
}

TEST(EFAlertViewCard, ButtonsShareTheRowByTheirCount)
{
    // Each width is one more than the whole part of 280 / n: 280 + 1 = 281, 140 + 1 = 141, 93 + 1
    // = 94. Three buttons therefore reach 3 * 94 = 282, two points past the 280 card.
    struct Case {
        std::vector<std::string> titles;
        double width;
    };
    const Case cases[] = {{{"确定"}, 281}, {{"确定", "取消"}, 141}, {{"a", "b", "c"}, 94}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.size());
        auto alert = EFAlertView::make("标题", "内容", {}, 0, c.titles);
        const auto buttons = buttonsOf(*alert);
        // A wrong count has to end the test here, as the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(buttons.size(), c.titles.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->frame(), (Rect {{c.width * double(i), 0}, {c.width, 47}}));
            EXPECT_EQ(buttons[i]->tag(), int(i));
            EXPECT_EQ(buttons[i]->titleForState(platform::ControlStateNormal), c.titles[i]);
        }
        // The top hairline and one after each button.
        EXPECT_EQ(
            alert->buttonContainer()->layer()->sublayers().size() - buttons.size(), 1 + c.titles.size());
    }
    auto pair = EFAlertView::make("标题", "内容", {}, 0, {"确定", "取消"});
    const auto buttons = buttonsOf(*pair);
    EXPECT_EQ(buttons[0]->titleColorForState(platform::ControlStateNormal), colorWithHex(0xE63955));
    EXPECT_EQ(buttons[1]->titleColorForState(platform::ControlStateNormal),
        (platform::Color {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}));
    EXPECT_EQ(buttons[1]->titleColorForState(platform::ControlStateHighlighted), platform::Color::white());

    // Without titles the row keeps its 47 points and its top hairline, which is the one sublayer
    // left.
    auto none = EFAlertView::make("标题", "内容", {}, 0, {});
    EXPECT_TRUE(buttonsOf(*none).empty());
    EXPECT_EQ(none->buttonContainer()->frame().size.height, 47);
    EXPECT_EQ(none->buttonContainer()->layer()->sublayers().size(), 1u);
}

TEST(EFAlertViewCard, HeightFollowsTitleDetailAndStyle)
{
    const std::string detail = "确定要删除这条收藏吗？删除后不能恢复。";
    // The detail is measured with the platform's own metrics, so the expected heights follow the
    // font instead of resting on a fixed number.
    const double h
        = platform::sizeWithFont(detail, platform::Font::systemFont(13), {260, platform::kUnbounded}).height;
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::optional<std::string> detail;
        int style;
        double height;
        double detailY;
    };
    // A missing title takes 40 points off both the height (127 to 87) and detailY (60 to 20). The
    // measured detail is added whole, and style 1 adds 20 more, so 127 + h becomes 147 + h.
    const Case cases[] = {
        {"title, no detail", "标题", std::nullopt, 0, 127, 60},
        {"no title, no detail", std::nullopt, std::nullopt, 0, 87, 20},
        {"title and detail", "标题", detail, 0, 127 + h, 60},
        {"detail only", std::nullopt, detail, 0, 87 + h, 20},
        {"check row", "标题", detail, 1, 147 + h, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = EFAlertView::make(c.title, c.detail, {}, c.style, {"确定"});
        const Rect card = alert->contentView()->frame();
        EXPECT_EQ(card, (Rect {{0, 0}, {280, c.height}}));
        // The button row has to end exactly on the card's lower edge, whatever the parts above it
        // add up to.
        EXPECT_EQ(alert->buttonContainer()->frame().maxY(), c.height);
        EXPECT_EQ(alert->detailLabel()->frame().origin.y, c.detailY);
        // The title label exists even without a title but is then in no view, so its superview is
        // tested and not the pointer.
        EXPECT_EQ(alert->titleLabel()->superview() != nullptr, c.title.has_value());
        EXPECT_EQ(alert->checkBtn() != nullptr, c.style == 1);
    }
    auto check = EFAlertView::make("标题", detail, {}, 1, {"确定"});
    const auto box = check->checkBtn();
    const platform::Size size
        = platform::sizeWithFont("不再提示", platform::Font::systemFont(13), {200, 100});
    // The box is as large as its text and ends 10 points from the card's right edge: a text 52
    // wide would start at 280 - 52 - 10 = 218.
    EXPECT_EQ(box->frame(), (Rect {{280 - size.width - 10, 10}, size}));
    EXPECT_EQ(box->titleColorForState(platform::ControlStateHighlighted), colorWithHex(0xE63955));
    // The alert attaches no action to the box (its owner does when it wants the toggle),
    // so the toggle itself is what is checked.
    check->handleCheckBtn();
    EXPECT_TRUE(box->isSelected());
}

class EFAlertViewOnScreen : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        showWindow();
    }
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(EFAlertViewOnScreen, PopsUpReportsTheTapAndCloses)
{
    // The local shared pointer ends with the inner block, so the lock below succeeds only if
    // something else owns the alert.
    std::weak_ptr<EFAlertView> weak;
    {
        auto alert = EFAlertView::make("提示", "内容", taps, 0, {"取消", "确定"});
        alert->show();
        weak = alert;
    }
    auto alert = weak.lock();
    ASSERT_TRUE(alert); // the window holds it
    EXPECT_EQ(alert->superview().get(), window.get());
    EXPECT_EQ(alert->frame(), platform::screenBounds());
    const Rect card = alert->contentView()->frame();
    EXPECT_DOUBLE_EQ(card.midX(), platform::screenBounds().size.width / 2);
    EXPECT_EQ(alert->backgroundColor(), platform::Color::black().withAlpha(0.7));
    // The card grows from 0.3 to full size in 0.2 s.
    EXPECT_NEAR(alert->contentView()->layer()->presentation().transform.a, 0.3, 0.01);
    clock.advance(0.1);
    const double half = alert->contentView()->layer()->presentation().transform.a;
    EXPECT_GT(half, 0.3);
    EXPECT_LT(half, 1);
    // The clock now stands at 0.1 + 0.15 = 0.25 s, past the 0.2 s of growth, so the transform must
    // have settled.
    clock.advance(0.15);
    EXPECT_EQ(alert->contentView()->layer()->presentation().transform, platform::AffineTransform::identity());

    EXPECT_TRUE(touch::tap(buttonsOf(*alert)[1]));
    EXPECT_EQ(taps->indexes, std::vector<int> {1});
    // The test's own reference has to go first, or weak could not expire even after the alert left
    // the window.
    alert.reset();
    clock.advance(0.25);
    EXPECT_TRUE(weak.expired()); // gone with its closing animation
}

TEST_F(EFAlertViewOnScreen, StaysWhenClosingIsOffAndAlertsStack)
{
    auto first = EFAlertView::make("一", "内容", taps, 0, {"确定"});
    first->setEnableClose(false);
    first->show();
    auto second = EFAlertView::make("二", "内容", taps, 0, {"确定"});
    second->show();
    clock.advance(0.25);
    EXPECT_EQ(window->subviews().back(), second);

    // The one on top goes first; the first is then answered, told and not closed.
    bool ended = false;
    // The callback writes to ended by reference, so the clock must pass the 0.5 s while ended is
    // still in scope; 0.6 does.
    second->close(0.5, [&] { ended = true; });
    clock.advance(0.6);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(second->superview());
    EXPECT_EQ(first->superview().get(), window.get());
    EXPECT_TRUE(touch::tap(buttonsOf(*first)[0]));
    clock.advance(0.25);
    EXPECT_EQ(first->superview().get(), window.get()); // told, not closed
    // setEnableClose(false) holds back the closing that follows a tap; a direct close() still
    // takes the alert down.
    first->close();
    clock.advance(0.25);
    EXPECT_FALSE(first->superview());
    // There is a single entry because second was closed by code, without a tap, and so reported
    // nothing.
    EXPECT_EQ(taps->indexes, std::vector<int> {0});
}

TEST_F(EFAlertViewOnScreen, ComesUpWholeOverAFieldWithAKeyboardBar)
{
    // The keyboard's bar stands in a window of its own above the screen's window.
    auto field = platform::TextField::make({{20, 100}, {280, 34}});
    field->setInputAccessoryView(platform::View::make({{0, 0}, {320, 44}}));
    window->addSubview(field);
    ASSERT_TRUE(touch::tap(*field));
    ASSERT_TRUE(field->isFirstResponder());

    auto alert = EFAlertView::make("提示", "内容", taps, 0, {"取消", "确定"});
    alert->show();
    clock.advance(0.25);
    // The alert must join the screen's window and not the bar's, and still be reachable by the tap
    // below.
    EXPECT_EQ(alert->window(), window.get());
    EXPECT_FALSE(field->isFirstResponder()); // the typing ends under the alert
    EXPECT_TRUE(touch::tap(buttonsOf(*alert)[1]));
    EXPECT_EQ(taps->indexes, std::vector<int> {1});
}

TEST(KestoAlertCheckBoxTest, PicturesAndLayout)
{
    auto box = KestoAlertCheckBox::make({{0, 0}, {120, 30}});
    EXPECT_FALSE(box->isSelected());
    EXPECT_TRUE(box->imageForState(platform::ControlStateNormal));
    EXPECT_TRUE(box->imageForState(platform::ControlStateSelected));
    EXPECT_NE(
        box->imageForState(platform::ControlStateNormal), box->imageForState(platform::ControlStateSelected));
    // In a box 120 by 30 the picture spans 10 to 30, and the title starts 5 points later at 35 and
    // runs to the right edge, 35 + 85 = 120. Both are 16 high with 7 points above and below.
    EXPECT_EQ(box->imageRectForContentRect(box->bounds()), (Rect {{10, 7}, {20, 16}}));
    EXPECT_EQ(box->titleRectForContentRect(box->bounds()), (Rect {{35, 7}, {85, 16}}));
}

} // namespace
