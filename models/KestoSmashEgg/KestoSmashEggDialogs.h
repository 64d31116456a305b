#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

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

// What the two prize dialogs share: the card with "恭喜您砸中了" over the prize's picture,
// the prize record, a red button and the continue hint under it.
class KestoSmashEggPrizeView : public platform::View {
public:
    std::shared_ptr<QKImageView> rewardImage() const { return rewardImage_.lock(); }
    std::shared_ptr<platform::Button> rewardButton() const { return rewardButton_.lock(); }
    std::shared_ptr<platform::Label> continueHint() const { return continueHint_.lock(); }
    const platform::Value& resultDict() const { return resultDict_; }

    void setResultDict(platform::Value prize);
    // The picture (the default until it loads) and the hint; each dialog adds its texts.
    virtual void refreshView();

protected:
    KestoSmashEggPrizeView(MakeKey key, const char* defaultPicture);
    // The button at y with its title, and the hint 48 points lower.
    void addButton(double y, const std::string& title);

private:
    const char* defaultPicture_;
    std::weak_ptr<QKImageView> rewardImage_;
    std::weak_ptr<platform::Button> rewardButton_;
    std::weak_ptr<platform::Label> continueHint_;
    platform::Value resultDict_;
};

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
