#pragma once

#include <functional>
#include <memory>

namespace platform {
class Toolbar;
} // namespace platform

// How the bar looks: the account forms' black bar, or the light one of the system.
enum class KestoHideKeyboardBarStyle { BlackTranslucent, DefaultTranslucent };

// The keyboard's accessory bar, 44 points high: a flexible space and a done-style
// "隐藏键盘" that calls hide. Main thread.
std::shared_ptr<platform::Toolbar> KestoHideKeyboardToolbar(
    std::function<void()> hide, KestoHideKeyboardBarStyle style = KestoHideKeyboardBarStyle::BlackTranslucent);
