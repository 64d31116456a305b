/*
 * Declares the observable contents of a navigation bar: buttons for either side, a title and a
 * title view. Observers register for one key path at a time under an owner pointer, and the same
 * pair removes them again. The item holds its buttons and views by shared pointer but knows its
 * observers' owners only by address, so an owner must remove itself before it is destroyed.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

// The model a custom bar mirrors. Every setter tells the observers the key path it
// changed, so the bar can rebuild one side alone.
class QKNavigatorItem : public platform::Object {
public:
    using Observer = std::function<void(const std::string& keyPath)>;

    static std::shared_ptr<QKNavigatorItem> make() { return std::make_shared<QKNavigatorItem>(); }
    // The declared properties, in declaration order.
    static const std::vector<std::string>& propertyNames();

    // The list and the single button of a side are separate properties: setting one neither
    // changes nor clears the other.
    const std::vector<platform::BarButtonItemPtr>& leftBarButtonItems() const { return leftBarButtonItems_; }
    void setLeftBarButtonItems(std::vector<platform::BarButtonItemPtr> items);
    const std::vector<platform::BarButtonItemPtr>& rightBarButtonItems() const
    {
        return rightBarButtonItems_;
    }
    void setRightBarButtonItems(std::vector<platform::BarButtonItemPtr> items);
    const std::shared_ptr<platform::View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<platform::View> view);
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    const platform::BarButtonItemPtr& leftBarButtonItem() const { return leftBarButtonItem_; }
    void setLeftBarButtonItem(platform::BarButtonItemPtr item);
    const platform::BarButtonItemPtr& rightBarButtonItem() const { return rightBarButtonItem_; }
    void setRightBarButtonItem(platform::BarButtonItemPtr item);

    // owner names the observer for its removal.
    void addObserver(const void* owner, const std::string& keyPath, Observer observer);
    void removeObserver(const void* owner, const std::string& keyPath);
    // Counts registrations, not owners: a QKNavigatorView adds six, one for each property name.
    size_t observerCount() const { return observers_.size(); }

private:
    void didChange(const std::string& keyPath);

    struct Entry {
        // Only compared, never dereferenced, and does not keep the owner alive.
        const void* owner;
        std::string keyPath;
        // May be empty; didChange then passes over the entry.
        Observer observer;
    };
    std::vector<platform::BarButtonItemPtr> leftBarButtonItems_;
    std::vector<platform::BarButtonItemPtr> rightBarButtonItems_;
    std::shared_ptr<platform::View> titleView_;
    std::optional<std::string> title_;
    platform::BarButtonItemPtr leftBarButtonItem_;
    platform::BarButtonItemPtr rightBarButtonItem_;
    std::vector<Entry> observers_;
};
