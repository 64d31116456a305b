#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

// A short text in a rounded inset with a frame around it, as buttons carry for counts
// and awards. The scale shrinks the frame line and the text; a badge without shine is
// flat. Drawn by the view itself, so it shows in the screen's rendering.
class QKBadgeView : public platform::View {
public:
    static constexpr double baseFontSize = 12;
    static constexpr double baseFrameWidth = 2;

    static std::shared_ptr<QKBadgeView> make(const std::string& text, platform::Color textColor,
        platform::Color insetColor, platform::Color frameColor, double scale = 1.0, bool shining = false);
    using platform::View::View;

    const std::string& badgeText() const { return badgeText_; }
    void setBadgeText(const std::string& text);
    // The text, and a width that holds it: the height stays, one character keeps the badge
    // round, a longer text widens it to the text's width and a margin on either side.
    void autoBadgeSizeWithString(const std::string& text);
    platform::Color badgeTextColor() const { return badgeTextColor_; }
    platform::Color badgeInsetColor() const { return badgeInsetColor_; }
    platform::Color badgeFrameColor() const { return badgeFrameColor_; }
    double badgeScaleFactor() const { return badgeScaleFactor_; }
    bool badgeShining() const { return badgeShining_; }

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;

private:
    std::string badgeText_;
    platform::Color badgeTextColor_ = platform::Color::white();
    platform::Color badgeInsetColor_ = platform::Color::red();
    platform::Color badgeFrameColor_ = platform::Color::white();
    double badgeScaleFactor_ = 1.0;
    bool badgeShining_ = false;
};
