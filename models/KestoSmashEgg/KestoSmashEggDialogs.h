#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// How the game's dialogs are laid: a white card of the given size, and its parts.
namespace KestoSmashEggDialog {
std::shared_ptr<platform::Label> label(platform::View& card, const platform::Rect& frame, double fontSize,
    unsigned colour, const std::optional<std::string>& text = std::nullopt, int lines = 1);
std::shared_ptr<platform::Button> redButton(
    platform::View& card, const platform::Rect& frame, const std::string& title);
void paintCard(platform::View& card);
// "还有砸蛋机会哦，继续逛逛吧" under a dialog, hidden once the smash just made was the last.
std::shared_ptr<platform::Label> continueHint(platform::View& card, double y);
void updateContinueHint(platform::Label& hint);
} // namespace KestoSmashEggDialog
