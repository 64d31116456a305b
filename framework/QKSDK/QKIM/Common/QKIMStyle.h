/*
 * Holds the chat's palette as plain public fields with default colours, reached through one shared
 * object; a colour assigned there is what later readers of that object get, while colours already
 * copied out stay as they were.
 */
#pragma once

#include <memory>

#include "platform/graphics/Color.h"

// The chat's colours; each may be changed by the app.
class QKIMStyle {
public:
    static QKIMStyle& sharedInstance();

    platform::Color navigatorBGColor = platform::Color::fromRGB(0xE63756);
    platform::Color offlineColor = platform::Color::fromRGB(0xC6CBD2);
    platform::Color recentDateColor = platform::Color::fromRGB(0xABABAB);
    platform::Color recentTitleColor = platform::Color::fromRGB(0x494848);
    platform::Color backgroundColor = platform::Color::fromRGB(0xF0F0F0);
    platform::Color tableLineColor = platform::Color::fromRGB(0xDEDEDE);
    platform::Color tableCellSelectColor = platform::Color::fromRGB(0xEEEEEE);
};
