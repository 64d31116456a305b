/*
 * Runs the tag lookup and replacement on a plain struct, which is enough because the templates ask
 * only for items() and setItems(). The tests build their bar with bar(), and the struct's counter
 * tells whether a replacement wrote to the bar at all.
 */
#include "framework/QKUI/Additions/UIToolbar+QKCategory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::BarButtonItem;
using platform::BarButtonItemPtr;

namespace {

// The shape of a toolbar: its items, and a count of how often they were set.
struct FakeToolbar {
    std::vector<BarButtonItemPtr> items_;
    int sets = 0;
    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items)
    {
        items_ = std::move(items);
        ++sets;
    }
};

BarButtonItemPtr item(std::string title, int tag)
{
    auto made = BarButtonItem::make(std::move(title));
    made->tag = tag;
    return made;
}

std::shared_ptr<FakeToolbar> bar()
{
    auto toolbar = std::make_shared<FakeToolbar>();
    // Tag 7 sits at indexes 1 and 3 to show that the first match wins. The null at index 2 lies on
    // the way to tag 3, so that search has to step over an empty slot.
    toolbar->items_ = {item("back", 1), item("a", 7), nullptr, item("b", 7), item("share", 3)};
    return toolbar;
}

TEST(ToolbarItemWithTag, FirstItemWithTheTag)
{
    auto toolbar = bar();
    EXPECT_EQ(itemWithTag(toolbar, 7), toolbar->items_[1]);
    EXPECT_EQ(itemWithTag(*toolbar, 3), toolbar->items_[4]);
    EXPECT_EQ(itemWithTag(toolbar, 99), nullptr);
    EXPECT_EQ(itemWithTag(std::shared_ptr<FakeToolbar>(), 1), nullptr);
}

struct ReplaceCase {
    std::string name;
    int tag;
    std::vector<std::string> titles; // "-" for the empty slot
    // Expected number of setItems calls: 1 after a match, 0 when the tag is absent.
    int sets;
};

TEST(ToolbarReplaceItemWithTag, ReplacesOnlyTheFirstMatch)
{
    const std::vector<ReplaceCase> cases = {
        {"shared tag", 7, {"back", "new", "-", "b", "share"}, 1},
        {"first item", 1, {"new", "a", "-", "b", "share"}, 1},
        {"no such tag", 42, {"back", "a", "-", "b", "share"}, 0},
    };
    for (const auto& c : cases) {
        auto toolbar = bar();
        // Copies the pointers, not the items, so the last item can be compared by identity after
        // the call.
        const auto before = toolbar->items_;
        replaceItemWithTag(toolbar, c.tag, item("new", 0));
        std::vector<std::string> titles;
        for (const auto& i : toolbar->items())
            titles.push_back(i ? i->title.value_or("") : "-");
        EXPECT_EQ(titles, c.titles) << c.name;
        EXPECT_EQ(toolbar->sets, c.sets) << c.name;
        // The items that stay are the same objects.
        EXPECT_EQ(toolbar->items_.back(), before.back()) << c.name;
    }
    // With a null bar there is nothing to inspect; returning normally is the whole check.
    replaceItemWithTag(std::shared_ptr<FakeToolbar>(), 1, item("x", 1));
}

} // namespace
