#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/QKUI/Common/QKNavigationViewCTL.h"
#include "framework/QKUI/TabBar/QKCustomTabBar.h"

// A tab container built as a navigation controller (main thread): choosing a tab makes
// its root screen the whole stack (pushed the first time, popped back to later) and
// puts a bar of the tab bar class at the bottom of that screen's view, found again by
// its tag.
class QKCustomTabBarViewCTL : public QKNavigationViewCTL, public QKCustomTabBarDelegate {
public:
    static std::shared_ptr<QKCustomTabBarViewCTL> make();
    using QKNavigationViewCTL::QKNavigationViewCTL;

    static constexpr int tabBarTag = 32221;

    const std::vector<std::shared_ptr<platform::ViewController>>& originalViewCTLS() const { return roots_; }
    void setOriginalViewCTLS(std::vector<std::shared_ptr<platform::ViewController>> roots)
    {
        roots_ = std::move(roots);
    }
    int selectedIndex() const { return selectedIndex_; }
    // Keeps the index; an index outside the tabs changes nothing more.
    void setSelectedIndex(int index);
    const std::optional<QKTabBarClass>& tabBarClass() const { return tabBarClass_; }
    void setTabBarClass(std::optional<QKTabBarClass> barClass) { tabBarClass_ = std::move(barClass); }

    void resetTabBar(const std::shared_ptr<platform::ViewController>& screen);
    void customOrientation(int orientation, double duration);

    void tabBar(QKCustomTabBar& bar, const std::shared_ptr<platform::Object>& item, int index) override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(int orientation, double duration);
    void didReceiveMemoryWarning() override;

private:
    std::vector<std::shared_ptr<platform::ViewController>> roots_;
    int selectedIndex_ = 0;
    std::optional<QKTabBarClass> tabBarClass_;
};
