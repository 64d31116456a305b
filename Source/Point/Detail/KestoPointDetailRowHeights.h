#pragma once

#include <optional>
#include <string>

// The measures the detail rows share between their heights and their layouts.
namespace KestoPointDetailRowHeights {
// 176 on the 320-point screens, scaled on the two larger phones.
double pictureScale();
double pictureHeight();
// The title in the 15-point font wrapped to the screen width − 20; 0 without one.
double titleHeight(const std::optional<std::string>& title);
// A text row's content in the 13-point font wrapped to the screen width − 20.
double contentHeight(const std::optional<std::string>& content);
// The receiver's address in the 15-point font within 209 points.
double addressHeight(const std::optional<std::string>& address);
// One line of that font: the pinned font's line is a little over 21 points, and an address
// on one line still makes the 104-point row.
double addressLineHeight();
double winnerTableHeight(std::size_t entries);
} // namespace KestoPointDetailRowHeights
