#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// One button of the filter bar, as its owner describes it.
class QKVFilterBarItem : public platform::Object {
public:
    static std::shared_ptr<QKVFilterBarItem> make() { return std::make_shared<QKVFilterBarItem>(); }

    std::optional<std::string> title;
    // See QKVFilterItemButton for the kinds; a plain title with an arrow by default.
    int buttonType = 1;
    std::optional<std::string> selectedBigImg;
    std::optional<std::string> normalBigImg;
};

// Told of every tap on a filter-bar button (and of a selection set in code).
class RiloFilterBarDelegate {
public:
    virtual ~RiloFilterBarDelegate() = default;
    virtual void didFilterBarSelectIndex(int index) = 0;
};
