#pragma once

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
