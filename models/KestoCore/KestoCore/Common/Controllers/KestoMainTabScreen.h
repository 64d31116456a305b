#pragma once

#include <functional>

// What the tab container asks of a tab screen: a tap on the selected tab scrolls it to the
// top, a double tap also refreshes it. Both do nothing by default.
class KestoMainTabScreen {
public:
    virtual ~KestoMainTabScreen() = default;
    virtual void scrollsToTop(bool /*animated*/) { }
    virtual void refreshItems() { }
    // Whether the tab's first load has completed; the container reloads a tab shown again
    // only after that.
    virtual bool asyncFlag() const { return true; }
};

// Shows the home tab of the main tab container, as a tap on its home button does. The
// container installs it when its view loads; empty before that.
inline std::function<void()>& KestoShowHomeTab()
{
    static std::function<void()> show;
    return show;
}
