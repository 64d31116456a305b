/*
 * Checks how the bar builds and refreshes its title, its left and right buttons and its shadow
 * from a navigation item. A typical test makes a bar, fills an item, hands it over with
 * setNavigatorItem and then reads the resulting subviews. Several go on to change the item or the
 * bar, to see that what is shown follows without a second handover. Screen width and system
 * version are shared settings, so a test that needs other values sets them before it makes the
 * bar.
 */
#include "framework/QKUI/Navigator/QKNavigatorView.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/support/KestoTest.h"
#include "tests/support/TestImages.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

class QKNavigatorViewTest : public KestoTest {
protected:
    // The bar spans the screen width at the time of the call; a later change to screen().width
    // counts only for bars made after it.
    std::shared_ptr<QKNavigatorView> makeBar(double height = 64)
    {
        return QKNavigatorView::make({{0, 0}, {screen().width, height}});
    }
    // A null title makes a picture-only item. A width of 0 leaves the choice to the bar, and the
    // frame cases below expect 44 for it.
    static BarButtonItemPtr item(std::optional<std::string> title, double width = 0, ImagePtr image = nullptr)
    {
        auto it = BarButtonItem::make(std::move(title));
        it->width = width;
        it->image = std::move(image);
        return it;
    }
    // Gives null when the subview is not a Button, while an index past the end throws from at().
    static std::shared_ptr<Button> buttonAt(View& container, size_t i)
    {
        return std::dynamic_pointer_cast<Button>(container.subviews().at(i));
    }
};

// Later subviews are drawn over earlier ones, so with the title container first, a title as wide
// as the bar stays beneath the buttons.
TEST_F(QKNavigatorViewTest, CreationOrdersContainersTitleThenLeftThenRight)
{
    auto bar = makeBar();
    ASSERT_EQ(bar->subviews().size(), 3u);
    EXPECT_EQ(bar->subviews()[0], bar->titleView());
    EXPECT_EQ(bar->subviews()[1], bar->leftView());
    EXPECT_EQ(bar->subviews()[2], bar->rightView());
    EXPECT_TRUE(bar->displayShadow());
    EXPECT_EQ(bar->navigatorItemPropertyNames().size(), 6u);
}

TEST_F(QKNavigatorViewTest, TitleLabelFillsTheBarWithDefaults)
{
    for (double width : {320.0, 375.0, 414.0}) {
        screen().width = width;
        auto bar = makeBar();
        auto navItem = QKNavigatorItem::make();
        navItem->setTitle("标题");
        bar->setNavigatorItem(navItem);
        auto label = std::dynamic_pointer_cast<Label>(bar->viewWithTag(433322));
        // The checks below dereference the label, so the test has to stop here when it is null.
        ASSERT_TRUE(label) << width;
        EXPECT_EQ(label->frame(), (Rect {{0, 0}, {width, 64}}));
        EXPECT_EQ(label->text(), std::optional<std::string>("标题"));
        EXPECT_EQ(label->font(), Font::boldSystemFont(18));
        EXPECT_EQ(label->textAlignment(), TextAlignment::Center);
        EXPECT_EQ(label->layer()->shadowOpacity(), 1);
        EXPECT_EQ(label->layer()->shadowOffset(), (Size {0, 1}));
    }
}

TEST_F(QKNavigatorViewTest, SettingTheTitleAgainReplacesTheLabel)
{
    auto bar = makeBar();
    auto navItem = QKNavigatorItem::make();
    navItem->setTitle("一");
    bar->setNavigatorItem(navItem);
    // The bar already observes the item, so this change alone must reach it. The count of one then
    // shows that the old label was taken out, not just covered.
    navItem->setTitle("二");
    ASSERT_EQ(bar->titleView()->subviews().size(), 1u);
    auto label = std::dynamic_pointer_cast<Label>(bar->viewWithTag(433322));
    EXPECT_EQ(label->text(), std::optional<std::string>("二"));
}

TEST_F(QKNavigatorViewTest, ButtonFramesOnBothSides)
{
    struct Case {
        double screenWidth;
        double itemWidth;
        double leftPadding, rightPadding;
        double expectedW;
    };
    // In the second case the left buttons start at 5 and at 5 + 60 + 5 = 70. The right container
    // is 2 * (60 + 8) = 136 wide, so it starts at 375 - 136 = 239.
    const std::vector<Case> cases = {
        {320, 0, 0, 0, 44},
        {375, 60, 5, 8, 60},
        {414, 0, 10, 10, 44},
    };
    for (const auto& c : cases) {
        screen().width = c.screenWidth;
        auto bar = makeBar(44);
        bar->setLeftPadding(c.leftPadding);
        bar->setRightPadding(c.rightPadding);
        auto navItem = QKNavigatorItem::make();
        navItem->setLeftBarButtonItems({item("a", c.itemWidth), item("b", c.itemWidth)});
        navItem->setRightBarButtonItems({item("c", c.itemWidth), item("d", c.itemWidth)});
        bar->setNavigatorItem(navItem);
        const double w = c.expectedW;
        // Systems 7 and later keep buttons below the 20-point status strip, even past the bar.
        const double y = 20 + (44 - 44 - 20) / 2.0;
        // Here y is 20 + (44 - 44 - 20) / 2 = 10, so a 44-point button ends at 54, ten points
        // below the bar's edge.
        ASSERT_EQ(bar->leftView()->subviews().size(), 2u);
        EXPECT_EQ(buttonAt(*bar->leftView(), 0)->frame(), (Rect {{c.leftPadding, y}, {w, 44}}));
        EXPECT_EQ(
            buttonAt(*bar->leftView(), 1)->frame(), (Rect {{c.leftPadding + w + c.leftPadding, y}, {w, 44}}));
        EXPECT_EQ(buttonAt(*bar->leftView(), 1)->titleForState(ControlStateNormal),
            std::optional<std::string>("b"));
        // The left side counts a padding before each button and none after the last: 5 + (60 + 5)
        // + 60 = 130. The right side counts one after each button, so its first starts at 0 and
        // the last padding keeps the row off the screen edge.
        EXPECT_EQ(bar->leftView()->frame().size.width, c.leftPadding + (w + c.leftPadding) + w);
        EXPECT_EQ(buttonAt(*bar->rightView(), 0)->frame(), (Rect {{0, y}, {w, 44}}));
        EXPECT_EQ(buttonAt(*bar->rightView(), 1)->frame(), (Rect {{w + c.rightPadding, y}, {w, 44}}));
        const double rightW = 2 * (w + c.rightPadding);
        EXPECT_EQ(bar->rightView()->frame(), (Rect {{c.screenWidth - rightW, 0}, {rightW, 44}}));
    }
}

TEST_F(QKNavigatorViewTest, PictureHeightBoundsTheButtonAndCentresIt)
{
    struct Case {
        const char* system;
        double pictureHeight;
        double expectedY, expectedH;
    };
    // In the last case the height of 100 is cut to the bar's 64, which gives y = 20 + (64 - 64 -
    // 20) / 2 = 10.
    const std::vector<Case> cases = {
        {"6.1", 30, 17, 30}, // (64 - 30) / 2
        {"6.1", 100, 0, 64}, // taller than the bar: the bar's height
        {"7.0", 30, 27, 30}, // below the status strip: 20 + (64 - 30 - 20) / 2
        {"8.1", 100, 10, 64},
    };
    for (const auto& c : cases) {
        device().systemVersion = c.system;
        auto bar = makeBar(64);
        auto navItem = QKNavigatorItem::make();
        auto picture = makeTestImage(40, static_cast<int>(c.pictureHeight));
        navItem->setLeftBarButtonItem(item(std::nullopt, 40, picture));
        bar->setNavigatorItem(navItem);
        auto button = buttonAt(*bar->leftView(), 0);
        EXPECT_EQ(button->frame(), (Rect {{0, c.expectedY}, {40, c.expectedH}}))
            << c.system << " " << c.pictureHeight;
        // Without a title the picture is the button's own image. With one it becomes the
        // background, as the next test expects, so that the text can lie over it.
        EXPECT_EQ(button->imageForState(ControlStateNormal), picture);
        EXPECT_FALSE(button->backgroundImageForState(ControlStateNormal));
    }
}

TEST_F(QKNavigatorViewTest, PictureAndTitleMakeABackgroundWithTheButtonFont)
{
    auto bar = makeBar(44);
    auto navItem = QKNavigatorItem::make();
    auto picture = makeTestImage(50, 30);
    navItem->setRightBarButtonItem(item("去", 50, picture));
    bar->setNavigatorItem(navItem);
    auto button = buttonAt(*bar->rightView(), 0);
    EXPECT_EQ(button->backgroundImageForState(ControlStateNormal), picture);
    EXPECT_EQ(button->titleForState(ControlStateNormal), std::optional<std::string>("去"));
    EXPECT_EQ(button->titleLabel()->font(), Font::systemFont(14));
    // The button exists by now, so the setter has to reach the label already on show as well as
    // buttons built later.
    bar->setButtonFont(Font::boldSystemFont(12));
    EXPECT_EQ(button->titleLabel()->font(), Font::boldSystemFont(12));
}

TEST_F(QKNavigatorViewTest, SingleItemWinsOverTheListAndEachKeyRebuildsAlone)
{
    auto bar = makeBar(44);
    auto navItem = QKNavigatorItem::make();
    navItem->setLeftBarButtonItem(item("one"));
    // The list is set after the single item and still loses when the bar takes the item over, so
    // the order of these two calls does not decide.
    navItem->setLeftBarButtonItems({item("x"), item("y"), item("z")});
    bar->setNavigatorItem(navItem);
    ASSERT_EQ(bar->leftView()->subviews().size(), 1u);
    EXPECT_EQ(
        buttonAt(*bar->leftView(), 0)->titleForState(ControlStateNormal), std::optional<std::string>("one"));

    // Once the bar observes the item, a change rebuilds the side from the changed key alone: the
    // list shows although "one" is still set.
    navItem->setLeftBarButtonItems({item("p"), item("q")});
    ASSERT_EQ(bar->leftView()->subviews().size(), 2u);
    EXPECT_EQ(
        buttonAt(*bar->leftView(), 1)->titleForState(ControlStateNormal), std::optional<std::string>("q"));

    navItem->setLeftBarButtonItem(item("two"));
    ASSERT_EQ(bar->leftView()->subviews().size(), 1u);
    EXPECT_EQ(
        buttonAt(*bar->leftView(), 0)->titleForState(ControlStateNormal), std::optional<std::string>("two"));
}

TEST_F(QKNavigatorViewTest, ReplacedOrGoneBarStopsObservingTheItem)
{
    auto navItem = QKNavigatorItem::make();
    auto other = QKNavigatorItem::make();
    {
        auto bar = makeBar();
        bar->setNavigatorItem(navItem);
        // One observer for each of the six names in navigatorItemPropertyNames.
        EXPECT_EQ(navItem->observerCount(), 6u);
        bar->setNavigatorItem(other);
        EXPECT_EQ(navItem->observerCount(), 0u);
        // The bar now follows the other item, which has no title yet, so no label may appear.
        navItem->setTitle("ignored");
        EXPECT_FALSE(bar->viewWithTag(433322));
    }
    // The bar went out of scope above and must have taken its observers with it; the next call
    // would otherwise notify a destroyed bar.
    EXPECT_EQ(other->observerCount(), 0u);
    other->setTitle("no crash");
}

TEST_F(QKNavigatorViewTest, TapCallsTheItemAction)
{
    auto bar = makeBar(44);
    auto navItem = QKNavigatorItem::make();
    int taps = 0;
    auto it = BarButtonItem::make("back", [&] { ++taps; });
    navItem->setLeftBarButtonItem(it);
    bar->setNavigatorItem(navItem);
    const auto shown = touch::showAlone(bar);
    EXPECT_TRUE(touch::tap(buttonAt(*bar->leftView(), 0)));
    EXPECT_EQ(taps, 1);
}

TEST_F(QKNavigatorViewTest, ShadowAndTitleFontFollowTheSetters)
{
    auto bar = makeBar();
    auto navItem = QKNavigatorItem::make();
    navItem->setTitle("t");
    bar->setNavigatorItem(navItem);
    auto label = std::dynamic_pointer_cast<Label>(bar->viewWithTag(433322));
    // The label was fetched before the setters run, so these checks require the bar to change it
    // in place. A replacement label would leave this one with its old values.
    bar->setDisplayShadow(false);
    EXPECT_EQ(label->layer()->shadowOpacity(), 0);
    EXPECT_EQ(label->layer()->shadowRadius(), 0);
    bar->setTitleFont(Font::systemFont(16));
    EXPECT_EQ(label->font(), Font::systemFont(16));
}

} // namespace

namespace {

TEST(QKNavigatorViewTitleViewTest, ItemTitleViewFillsTheTitleAreaAndIsReplaced)
{
    auto bar = QKNavigatorView::make({{0, 0}, {414, 64}});
    auto navItem = QKNavigatorItem::make();
    // The starting frame differs from the title area in origin and size, so the check below proves
    // that the bar sets both.
    auto first = View::make({{5, 5}, {10, 10}});
    navItem->setTitleView(first);
    bar->setNavigatorItem(navItem);
    EXPECT_EQ(first->superview(), bar->titleView());
    EXPECT_EQ(first->frame(), (Rect {{0, 0}, {414, 64}}));
    auto second = View::make();
    navItem->setTitleView(second);
    ASSERT_EQ(bar->titleView()->subviews().size(), 1u);
    EXPECT_EQ(bar->titleView()->subviews()[0], second);
    // The test's own pointer keeps the first view alive after its removal, so its superview can
    // still be read.
    EXPECT_FALSE(first->superview());
}

} // namespace
