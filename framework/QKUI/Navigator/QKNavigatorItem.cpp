/*
 * Stores the contents of a navigation bar and calls the matching observers after each assignment.
 * A setter stores first and notifies second, so an observer that reads the item back sees the new
 * value. Calls are made synchronously, in the order the observers were added, even when the value
 * assigned equals the old one.
 */
#include "framework/QKUI/Navigator/QKNavigatorItem.h"

#include <algorithm>

const std::vector<std::string>& QKNavigatorItem::propertyNames()
{
    // These strings must match the ones the setters pass to didChange, as a bar registers by this
    // list.
    static const std::vector<std::string> names = {"leftBarButtonItems", "rightBarButtonItems", "titleView",
        "title", "leftBarButtonItem", "rightBarButtonItem"};
    return names;
}

void QKNavigatorItem::setLeftBarButtonItems(std::vector<platform::BarButtonItemPtr> items)
{
    leftBarButtonItems_ = std::move(items);
    didChange("leftBarButtonItems");
}

void QKNavigatorItem::setRightBarButtonItems(std::vector<platform::BarButtonItemPtr> items)
{
    rightBarButtonItems_ = std::move(items);
    didChange("rightBarButtonItems");
}

void QKNavigatorItem::setTitleView(std::shared_ptr<platform::View> view)
{
    titleView_ = std::move(view);
    didChange("titleView");
}

void QKNavigatorItem::setTitle(std::optional<std::string> title)
{
    title_ = std::move(title);
    didChange("title");
}

void QKNavigatorItem::setLeftBarButtonItem(platform::BarButtonItemPtr item)
{
    leftBarButtonItem_ = std::move(item);
    didChange("leftBarButtonItem");
}

void QKNavigatorItem::setRightBarButtonItem(platform::BarButtonItemPtr item)
{
    rightBarButtonItem_ = std::move(item);
    didChange("rightBarButtonItem");
}

void QKNavigatorItem::addObserver(const void* owner, const std::string& keyPath, Observer observer)
{
    observers_.push_back({owner, keyPath, std::move(observer)});
}

void QKNavigatorItem::removeObserver(const void* owner, const std::string& keyPath)
{
    // Drops every entry with this pair; with no match nothing happens.
    std::erase_if(observers_, [&](const Entry& e) { return e.owner == owner && e.keyPath == keyPath; });
}

void QKNavigatorItem::didChange(const std::string& keyPath)
{
    // A copy: an observer may add or remove observers while it runs.
    auto entries = observers_;
    // Observers added during this round are first called at the next change.
    for (const auto& e : entries)
        if (e.keyPath == keyPath && e.observer) e.observer(keyPath);
}
