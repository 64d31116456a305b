#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/Common/QKBaseViewCTL.h"

namespace platform {
class Label;
class View;
} // namespace platform
class QKNavigatorView;

// The navigator of the personal screens: along the bottom of the view with the back button,
// in front of the rest, and the title, when given, centred in it in white bold 16 points.
std::shared_ptr<QKNavigatorView> KestoBottomNavigator(QKBaseViewCTL& screen, const std::optional<std::string>& title);

// The light look of the settings and about screens: under the status strip a bar of
// 0xF9F9F9 with the title centred in 0x444444 and a hairline of 0xD3D3D3 along its bottom,
// the strip in the bar's colour, and the navigator with its back button along the bottom
// of the view. The screen's content goes between contentTop() and contentBottom().
class KestoLightTitleBar {
public:
    static constexpr double height = 44;
    KestoLightTitleBar(QKBaseViewCTL& screen, const std::string& title);

    const std::shared_ptr<platform::View>& topTitleView() const { return topTitleView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    double contentTop() const;
    double contentBottom() const { return contentBottom_; }
    // The navigator stays in front of what the screen adds later.
    void bringNavigatorToFront(QKBaseViewCTL& screen) const;

private:
    std::shared_ptr<platform::View> topTitleView_;
    std::shared_ptr<platform::Label> titleLabel_;
    double contentBottom_ = 0;
};

// A section header of the personal screens' tables: a clear view as wide as given and 24
// points high, the title in the 14-point system font at (titleX, 5), 280 x 14, in the
// colour when one is given.
std::shared_ptr<platform::View> KestoPersonalSectionHeader(double width, double titleX,
    const std::optional<std::string>& title, std::optional<std::uint32_t> colour = std::nullopt);

// The status bar of the light screens: dark text while the screen is about to show, the
// light content of the other screens once it leaves.
void KestoLightStatusBar(bool appearing);
