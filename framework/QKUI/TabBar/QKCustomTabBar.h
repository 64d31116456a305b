#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/foundation/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class QKCustomTabBar;

// A tab button: the picture centred at the top, the title centred at the bottom.
class QKTabButton : public platform::Button {
public:
    static std::shared_ptr<QKTabButton> make(const platform::Rect& frame = {});
    explicit QKTabButton(MakeKey key, const platform::Rect& frame = {});
    void layoutSubviews() override;
};

class QKCustomTabBarDelegate {
public:
    virtual ~QKCustomTabBarDelegate() = default;
    virtual void tabBar(QKCustomTabBar& bar, const std::shared_ptr<platform::Object>& item, int index) = 0;
};

// The base of a container's tab bars: subclasses supply the items and tell the delegate.
class QKCustomTabBar : public platform::View {
public:
    explicit QKCustomTabBar(MakeKey key, const platform::Rect& frame = {});
    static double tabBarHeight() { return 49; }

    std::shared_ptr<QKCustomTabBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<QKCustomTabBarDelegate> delegate) { delegate_ = std::move(delegate); }
    int selectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(int index) { selectedIndex_ = index; }

private:
    std::weak_ptr<QKCustomTabBarDelegate> delegate_;
    int selectedIndex_ = 0;
};

// A bar class as the container is given one: whether it derives from QKCustomTabBar, its
// height and a maker.
struct QKTabBarClass {
    bool isCustomTabBar = false;
    double tabBarHeight = 0;
    std::function<std::shared_ptr<platform::View>(const platform::Rect&)> make;

    template <typename Bar> static QKTabBarClass of()
    {
        QKTabBarClass c;
        c.isCustomTabBar = std::is_base_of_v<QKCustomTabBar, Bar>;
        if constexpr (std::is_base_of_v<QKCustomTabBar, Bar>) c.tabBarHeight = Bar::tabBarHeight();
        c.make = [](const platform::Rect& frame) { return platform::makeShared<Bar>(frame); };
        return c;
    }
};
