#include "platform/ui/ModalButtonView.h"

#include <algorithm>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Window.h"

namespace platform {

ModalButtonView::ModalButtonView(MakeKey key)
    : View(key)
{
    setBackgroundColor(barGrey);
}

// The views on screen, oldest first. Process-wide state, so it goes with the other
// singletons: the views still up then leave their windows, which frees both (each holds
// the other while shown).
struct ModalButtonView::Shown {
    std::vector<std::shared_ptr<ModalButtonView>> views;
    ~Shown()
    {
        for (auto& view : views) {
            view->removeFromSuperview();
            view->window_.reset();
        }
    }
};

std::vector<std::shared_ptr<ModalButtonView>>& ModalButtonView::shown()
{
    return Singleton<Shown>::shared().views;
}

int ModalButtonView::addButtonWithTitle(std::string title)
{
    buttons_.push_back(std::move(title));
    return static_cast<int>(buttons_.size()) - 1;
}

std::optional<std::string> ModalButtonView::buttonTitleAtIndex(int index) const
{
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttons_[static_cast<size_t>(index)];
}

void ModalButtonView::present()
{
    if (window_) return;
    window_ = Window::make();
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(Color {0, 0, 0, 0.4});
    setFrame(frameOnScreen(window_->bounds()));
    auto self = sharedAs<ModalButtonView>();
    window_->addSubview(self);
    willPresent();
    window_->makeKeyAndVisible();
    shown().push_back(self);
}

void ModalButtonView::dismissWithClickedButtonIndex(int index, bool)
{
    auto self = sharedAs<ModalButtonView>();
    willDismissWithButtonIndex(index);
    if (window_) {
        removeFromSuperview();
        window_->setHidden(true);
        window_.reset();
    }
    std::erase(shown(), self);
    didDismissWithButtonIndex(index);
}

void ModalButtonView::tapButtonAtIndex(int index)
{
    if (index < 0 || index >= numberOfButtons()) return;
    auto self = sharedAs<ModalButtonView>();
    clickedButtonAtIndex(index);
    dismissWithClickedButtonIndex(index, true);
}

} // namespace platform
