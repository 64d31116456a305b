#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController&, ViewController&) { return true; }
    virtual void didSelectViewController(TabBarController&, ViewController&) { }
};

// Controllers side by side, one shown above a tab bar 49 points high. Selecting in code
// does not ask the delegate; a tap on the bar (or selectByUser) does.
class TabBarController : public ViewController {
public:
    static std::shared_ptr<TabBarController> make() { return makeShared<TabBarController>(); }
    using ViewController::ViewController;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    // -1 when there are no controllers.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // What a tap on a tab does: asks shouldSelect, selects, tells didSelect.
    bool selectByUser(int index);

    std::shared_ptr<TabBar> tabBar();
    // Refreshes the bar from the controllers' tab bar items.
    void updateTabBar();
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    void layoutContainer();
    void show(int index);

    std::vector<std::shared_ptr<ViewController>> controllers_;
    int selected_ = -1;
    std::shared_ptr<TabBar> bar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

using TabBarControllerPtr = std::shared_ptr<TabBarController>;

} // namespace platform
