#pragma once

#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"

// Toolbar items by tag (main thread). Written for any toolbar with
// `items()` (the bar's items in order) and `setItems(std::vector<BarButtonItemPtr>)`, so
// it serves the platform's toolbar and the framework's own bars alike.

// The first item with the tag, or null.
template <typename Toolbar>
requires requires(const Toolbar& toolbar)
{
    toolbar.items();
}
platform::BarButtonItemPtr itemWithTag(const Toolbar& toolbar, int tag)
{
    for (const auto& item : toolbar.items()) {
        if (item && item->tag == tag) return item;
    }
    return nullptr;
}

// The first item with the tag gives its place to `item` in a copy of the items, which
// becomes the bar's items; nothing when no item has the tag.
template <typename Toolbar>
requires requires(Toolbar& toolbar)
{
    toolbar.items();
}
void replaceItemWithTag(Toolbar& toolbar, int tag, platform::BarButtonItemPtr item)
{
    std::vector<platform::BarButtonItemPtr> items(toolbar.items().begin(), toolbar.items().end());
    for (auto& existing : items) {
        if (existing && existing->tag == tag) {
            existing = std::move(item);
            toolbar.setItems(std::move(items));
            return;
        }
    }
}

template <typename Toolbar>
platform::BarButtonItemPtr itemWithTag(const std::shared_ptr<Toolbar>& toolbar, int tag)
{
    return toolbar ? itemWithTag(*toolbar, tag) : nullptr;
}

template <typename Toolbar>
void replaceItemWithTag(const std::shared_ptr<Toolbar>& toolbar, int tag, platform::BarButtonItemPtr item)
{
    if (toolbar) replaceItemWithTag(*toolbar, tag, std::move(item));
}
