/*
 * Measures texts with fixed fonts and widths, so a row's height and its layout agree when both ask
 * here. The screen is read anew on each call, so no result is cached.
 */
#include "Source/Point/Detail/KestoPointDetailRowHeights.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>

using namespace platform;

namespace {

double wrapped(const std::optional<std::string>& text, double size, double width)
{
    // No text takes no space at all, rather than one empty line.
    if (!text || text->empty()) return 0;
    return sizeWithFont(*text, Font::systemFont(size), Size {width, kUnbounded}, LineBreakMode::WordWrap).height;
}

} // namespace

double KestoPointDetailRowHeights::pictureScale()
{
    const double height = screenBounds().size.height;
    // Exact matches only; any other height, larger ones included, stays at 1. At 667 the 176-point
    // picture becomes 206.25.
    if (height == 667) return QKGetIphone6HeightByScaleWidth320Height(1);
    if (height == 736) return QKGetIphone6PlusHeightByScaleWidth320Height(1);
    return 1;
}

double KestoPointDetailRowHeights::pictureHeight()
{
    return 176 * pictureScale();
}

double KestoPointDetailRowHeights::titleHeight(const std::optional<std::string>& title)
{
    return wrapped(title, 15, screenBounds().size.width - 20);
}

double KestoPointDetailRowHeights::contentHeight(const std::optional<std::string>& content)
{
    return wrapped(content, 13, screenBounds().size.width - 20);
}

double KestoPointDetailRowHeights::addressHeight(const std::optional<std::string>& address)
{
    return wrapped(address, 15, 209);
}

double KestoPointDetailRowHeights::winnerTableHeight(std::size_t entries)
{
    // Stops growing at five lines of 24: 4 entries give 96, while 5 and 6 both give 120.
    return entries > 4 ? 120 : static_cast<double>(entries) * 24;
}

double KestoPointDetailRowHeights::addressLineHeight()
{
    return std::max(21.0, sizeWithFont("字", Font::systemFont(15)).height);
}
