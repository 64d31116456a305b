/*
 * Checks tab switching in the container and the layout of a tab button. The container tests share
 * a fixture that shows a container with three plain root screens and sets no bar class, so each
 * test chooses its own before selecting tabs. They then compare the navigation stack and the
 * number of tagged bars in a root's view.
 */
#include "framework/QKUI/TabBar/QKCustomTabBarViewCTL.h"

#include <gtest/gtest.h>

#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Adds nothing to the base, which is enough for QKTabBarClass::of to see a derived class and take
// the inherited height of 49.
struct Bar : QKCustomTabBar {
    using QKCustomTabBar::QKCustomTabBar;
};

class TabContainerTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        container = QKCustomTabBarViewCTL::make();
        for (int i = 0; i < 3; ++i)
            roots.push_back(ViewController::make());
        container->setOriginalViewCTLS(roots);
        show(container);
    }
    // Counts direct subviews by tag, because viewWithTag returns a single view and could not
    // reveal a duplicate bar.
    int bars(const std::shared_ptr<ViewController>& screen)
    {
        int n = 0;
        for (const auto& sub : screen->view()->subviews())
            n += sub->tag() == QKCustomTabBarViewCTL::tabBarTag;
        return n;
    }
    std::shared_ptr<QKCustomTabBarViewCTL> container;
    std::vector<std::shared_ptr<ViewController>> roots;
};

TEST_F(TabContainerTest, ATabIsTheWholeStackWithOneBarAtTheBottom)
{
    container->setTabBarClass(QKTabBarClass::of<Bar>());
    container->setSelectedIndex(1);
    EXPECT_EQ(container->viewControllers(), (std::vector<std::shared_ptr<ViewController>> {roots[1]}));
    ASSERT_EQ(bars(roots[1]), 1);
    auto bar = std::dynamic_pointer_cast<QKCustomTabBar>(
        roots[1]->view()->viewWithTag(QKCustomTabBarViewCTL::tabBarTag));
    ASSERT_TRUE(bar);
    Size size = container->view()->frame().size;
    // The bar's top is its height of 49 plus the gap of 20, so 69 above the bottom of the
    // container's view.
    EXPECT_EQ(bar->frame(), Rect::make(0, size.height - 49 - 20, size.width, 49));
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_TRUE(container->isNavigationBarHidden());

    // A tap on a bar item tells the container, which switches; the pushed tabs never pile up.
    bar->delegate()->tabBar(*bar, nullptr, 2);
    EXPECT_EQ(container->selectedIndex(), 2);
    EXPECT_EQ(container->viewControllers(), (std::vector<std::shared_ptr<ViewController>> {roots[2]}));
    // The first call returns to a root that already has its bar, the second selects the current
    // tab again; neither may add another bar.
    container->setSelectedIndex(1);
    container->setSelectedIndex(1);
    EXPECT_EQ(bars(roots[1]), 1);
    EXPECT_EQ(container->viewControllers(), (std::vector<std::shared_ptr<ViewController>> {roots[1]}));

    // Outside the tabs: the index is kept, nothing else changes.
    container->setSelectedIndex(-1);
    EXPECT_EQ(container->selectedIndex(), -1);
    // With three roots, 3 is the first index past the end, as -1 is the first below the start.
    container->setSelectedIndex(3);
    EXPECT_EQ(container->viewControllers(), (std::vector<std::shared_ptr<ViewController>> {roots[1]}));
}

// The stack's last screen is compared, not the whole stack, because trimming to one root happens
// only when the selected root has a bar.
TEST_F(TabContainerTest, WithoutABarClassTabsSwitchWithoutABar)
{
    container->setSelectedIndex(0);
    EXPECT_EQ(container->viewControllers().back(), roots[0]);
    EXPECT_EQ(bars(roots[0]), 0);
    // View does not derive from QKCustomTabBar, so the class is marked as no tab bar and
    // resetTabBar returns before calling its maker.
    container->setTabBarClass(QKTabBarClass::of<View>()); // not a tab bar
    container->setSelectedIndex(2);
    EXPECT_EQ(container->viewControllers().back(), roots[2]);
    EXPECT_EQ(bars(roots[2]), 0);
}

// The expected x values come from centring in a width of 64: (64 - 30) / 2 = 17 for the picture
// and (64 - 24) / 2 = 20 for the title, whose two characters at size 12 take 24.
TEST(TabButton, PictureAboveACentredTitle)
{
    auto button = QKTabButton::make(Rect::make(0, 0, 64, 49));
    button->setImage(Image::make(30, 20, 1), ControlStateNormal);
    button->setTitle("首页", ControlStateNormal);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), Rect::make(17, 0, 30, 20));
    Rect title = button->titleLabel()->frame();
    EXPECT_EQ(title.size.width, 24);
    EXPECT_EQ(title.origin.x, 20);
    EXPECT_EQ(title.maxY(), 49);
}

} // namespace
