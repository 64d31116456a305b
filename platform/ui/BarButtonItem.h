#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

namespace platform {

class Image;
class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

// A button of a navigation bar or toolbar: a title or image, or a custom view; action is
// what a tap calls.
class BarButtonItem : public Object {
public:
    static std::shared_ptr<BarButtonItem> make(
        std::optional<std::string> title, std::function<void()> action = {})
    {
        auto item = std::make_shared<BarButtonItem>();
        item->title = std::move(title);
        item->action = std::move(action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> makeWithCustomView(std::shared_ptr<View> view)
    {
        auto item = std::make_shared<BarButtonItem>();
        item->customView = std::move(view);
        return item;
    }

    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<View> customView;
    BarButtonItemStyle style = BarButtonItemStyle::Plain;
    double width = 0; // 0: the bar picks its own
    bool enabled = true;
    int tag = 0;
    std::function<void()> action;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace platform
