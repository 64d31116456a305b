/*
 * Switches tabs by pushing or popping root screens on a navigation stack and keeps one tagged bar
 * in a root's view. A tap on the bar arrives through the delegate call and goes to
 * setSelectedIndex, which changes the stack, then resetTabBar adds the bar if needed and
 * customOrientation trims the stack and places the bar. These steps share selectedIndex_, so it
 * must be set before the later ones run.
 */
#include "framework/QKUI/TabBar/QKCustomTabBarViewCTL.h"

#include <algorithm>

#include "framework/QKUI/Common/QKUIFunctions.h"

using namespace platform;

std::shared_ptr<QKCustomTabBarViewCTL> QKCustomTabBarViewCTL::make()
{
    auto container = platform::makeShared<QKCustomTabBarViewCTL>();
    container->observeScreens();
    return container;
}

void QKCustomTabBarViewCTL::viewWillAppear(bool animated)
{
    QKNavigationViewCTL::viewWillAppear(animated);
    setNavigationBarHidden(true, false);
}

void QKCustomTabBarViewCTL::setSelectedIndex(int index)
{
    selectedIndex_ = index;
    if (index < 0 || index >= int(roots_.size())) return;
    auto root = roots_[size_t(index)];
    const auto& stack = viewControllers();
    // A root already on the stack is popped back to, which also covers choosing the current tab
    // again.
    if (std::find(stack.begin(), stack.end(), root) != stack.end())
        popToViewController(root.get(), false);
    else
        pushViewController(root, false);
    resetTabBar(root);
}

void QKCustomTabBarViewCTL::tabBar(QKCustomTabBar&, const std::shared_ptr<Object>&, int index)
{
    setSelectedIndex(index);
}

// The tag lookup keeps a root from getting a second bar when it is selected again. The frame given
// to the maker is provisional: customOrientation sets the final one at once, as its duration is 0.
void QKCustomTabBarViewCTL::resetTabBar(const std::shared_ptr<ViewController>& screen)
{
    if (!screen || !tabBarClass_ || !tabBarClass_->isCustomTabBar) return;
    auto view = screen->view();
    if (!view->viewWithTag(tabBarTag)) {
        double h = tabBarClass_->tabBarHeight;
        auto bar = tabBarClass_->make(
            Rect::make(0, view->frame().size.height - h, this->view()->frame().size.width, h));
        bar->setTag(tabBarTag);
        view->addSubview(bar);
        if (auto* custom = dynamic_cast<QKCustomTabBar*>(bar.get()))
            custom->setDelegate(weakAs<QKCustomTabBarViewCTL>());
    }
    customOrientation(QKInterfaceOrientation(), 0);
}

// Works on the selected root, and returns before touching the stack if that root has no bar.
void QKCustomTabBarViewCTL::customOrientation(int orientation, double duration)
{
    if (selectedIndex_ < 0 || selectedIndex_ >= int(roots_.size())) return;
    auto root = roots_[size_t(selectedIndex_)];
    auto bar = std::dynamic_pointer_cast<QKCustomTabBar>(root->view()->viewWithTag(tabBarTag));
    if (!bar) return;
    const auto& stack = viewControllers();
    // Screens that are not tab roots do not count: a root with a detail screen above it counts 1
    // and stays as it is, while two roots count 2 and the stack shrinks to the selected one.
    auto roots = std::count_if(stack.begin(), stack.end(),
        [&](const auto& s) { return std::find(roots_.begin(), roots_.end(), s) != roots_.end(); });
    // Only one tab root is ever on the stack.
    if (roots > 1) setViewControllers({root}, false);
    bar->setSelectedIndex(selectedIndex_);
    Size size = view()->frame().size;
    // Landscape left and right (4 and 3) exchange the sides.
    if (orientation == 3 || orientation == 4) std::swap(size.width, size.height);
    double h = bar->frame().size.height;
    // The bar ends 20 above the bottom edge. For a 320 by 480 view and a bar 49 high, y is 480 -
    // 49 - 20 = 411; with the sides exchanged it is 251.
    Rect target = Rect::make(0, size.height - h - 20, size.width, h);
    if (duration > 0)
        View::animate(duration, [bar, target] { bar->setFrame(target); });
    else
        bar->setFrame(target);
}

void QKCustomTabBarViewCTL::willRotateToInterfaceOrientation(int orientation, double duration)
{
    customOrientation(orientation, duration);
}

void QKCustomTabBarViewCTL::didReceiveMemoryWarning()
{
    QKNavigationViewCTL::didReceiveMemoryWarning();
    // Puts the bar back if the bottom screen's view no longer has one; the check matters because
    // front() on an empty stack is undefined.
    if (!viewControllers().empty()) resetTabBar(viewControllers().front());
}
