#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace platform {

// What a controller shows in the navigation bar while it is on top.
struct NavigationItem {
    std::optional<std::string> title;
    std::shared_ptr<View> titleView;
    std::vector<BarButtonItemPtr> leftBarButtonItems;
    std::vector<BarButtonItemPtr> rightBarButtonItems;
    // Shown on the bar of the controller pushed above this one.
    BarButtonItemPtr backBarButtonItem;
    bool hidesBackButton = false;

    BarButtonItemPtr leftBarButtonItem() const
    {
        return leftBarButtonItems.empty() ? nullptr : leftBarButtonItems.front();
    }
    void setLeftBarButtonItem(BarButtonItemPtr item)
    {
        leftBarButtonItems.clear();
        if (item) leftBarButtonItems.push_back(std::move(item));
    }
    BarButtonItemPtr rightBarButtonItem() const
    {
        return rightBarButtonItems.empty() ? nullptr : rightBarButtonItems.front();
    }
    void setRightBarButtonItem(BarButtonItemPtr item)
    {
        rightBarButtonItems.clear();
        if (item) rightBarButtonItems.push_back(std::move(item));
    }
};

} // namespace platform
