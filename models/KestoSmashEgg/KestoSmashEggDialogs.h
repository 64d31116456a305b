#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"

#include "platform/foundation/Value.h"

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

class QKImageView;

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
// The prize dialogs' head: "恭喜您砸中了" over the prize's picture.
std::shared_ptr<QKImageView> prizeHead(platform::View& card);
// The picture of the prize, the default until it loads.
void showPrizePicture(QKImageView& picture, const char* defaultUrl, const platform::Value& prize);
// A touch-up on the button runs the view's action while the view lives.
template <class View>
void onTap(platform::Button& button, const std::shared_ptr<View>& view, void (View::*action)());
} // namespace KestoSmashEggDialog

#include "platform/ui/Button.h"

template <class View>
void KestoSmashEggDialog::onTap(
    platform::Button& button, const std::shared_ptr<View>& view, void (View::*action)())
{
    std::weak_ptr<View> weakView = view;
    button.addTarget(
        [weakView, action](platform::Control&) {
            if (auto self = weakView.lock()) ((*self).*action)();
        },
        platform::ControlEventTouchUpInside, view.get());
}
