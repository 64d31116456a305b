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

// The platform's own items: spaces and the drawn icons of a toolbar.
enum class BarButtonSystemItem { None, FlexibleSpace, FixedSpace, Refresh, Stop, Action };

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

    static std::shared_ptr<BarButtonItem> makeWithSystemItem(
        BarButtonSystemItem kind, std::function<void()> action = {})
    {
        auto item = std::make_shared<BarButtonItem>();
        item->systemItem = kind;
        item->action = std::move(action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> makeWithImage(
        std::shared_ptr<Image> image, BarButtonItemStyle style, std::function<void()> action = {})
    {
        auto item = std::make_shared<BarButtonItem>();
        item->image = std::move(image);
        item->style = style;
        item->action = std::move(action);
        return item;
    }

    bool isSpace() const
    {
        return systemItem == BarButtonSystemItem::FlexibleSpace
            || systemItem == BarButtonSystemItem::FixedSpace;
    }

    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    BarButtonSystemItem systemItem = BarButtonSystemItem::None;
    std::shared_ptr<View> customView;
    BarButtonItemStyle style = BarButtonItemStyle::Plain;
    double width = 0; // 0: the bar picks its own
    bool enabled = true;
    int tag = 0;
    std::function<void()> action;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

} // namespace platform
