#pragma once

#include <compare>
#include <string>

namespace platform {

// A row in a section of a table (or an item in a section of a collection).
struct IndexPath {
    int section = 0;
    int row = 0;

    static constexpr IndexPath make(int row, int section) { return {section, row}; }
    int item() const { return row; }
    constexpr auto operator<=>(const IndexPath&) const = default;
    std::string description() const
    {
        return "{" + std::to_string(section) + ", " + std::to_string(row) + "}";
    }
};

} // namespace platform
