/*
 * Carries a view of buttons from presentation to dismissal. present() builds the window, notes
 * which window was key and adds the view to the shown list, which keeps it alive. The touch
 * handlers settle on one button and pass it to tapButtonAtIndex(), which reports the click and
 * then dismisses. Dismissal takes the window down between the will and did callbacks.
 */
#include "platform/ui/ModalButtonView.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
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
// The dimmed window behind the view. Only touches that miss the view land on it: one that
// goes down and up inside it is the view's to answer.
class ModalButtonView::Backdrop : public Window {
public:
    Backdrop(MakeKey key, std::weak_ptr<ModalButtonView> owner)
        : Window(key)
        , owner_(std::move(owner))
    {
    }

    void touchesBegan(const TouchSet&) override { down_ = true; }
    void touchesMoved(const TouchSet&) override { }
    void touchesEnded(const TouchSet& touches) override
    {
        // Clears the flag whatever follows, so each touch outside needs its own beginning.
        const bool wasDown = std::exchange(down_, false);
        if (!wasDown || touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
        if (auto owner = owner_.lock()) owner->touchedOutside();
    }
    void touchesCancelled(const TouchSet&) override { down_ = false; }

private:
    // Weak, because the view already owns this window.
    std::weak_ptr<ModalButtonView> owner_;
    bool down_ = false;
};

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
    window_ = makeShared<Backdrop>(weakAs<ModalButtonView>());
    window_->setWindowLevel(WindowLevelAlert);
    window_->setBackgroundColor(Color {0, 0, 0, 0.4});
    setFrame(frameOnScreen(window_->bounds()));
    auto self = sharedAs<ModalButtonView>();
    window_->addSubview(self);
    willPresent();
    // Must be read before makeKeyAndVisible(), which makes the new window the key one.
    keyBefore_ = Application::sharedApplication().keyWindow();
    window_->makeKeyAndVisible();
    shown().push_back(self);
}

void ModalButtonView::dismissWithClickedButtonIndex(int index, bool)
{
    // Leaving the superview and the shown list may drop the last other references; this one keeps
    // the members usable to the end.
    auto self = sharedAs<ModalButtonView>();
    pressed_ = highlighted_ = -1;
    willDismissWithButtonIndex(index);
    if (window_) {
        removeFromSuperview();
        window_->setHidden(true);
        window_.reset();
        auto& application = Application::sharedApplication();
        // The key goes back only if no window holds it now and the earlier one still exists and is
        // not hidden.
        if (auto before = keyBefore_.lock(); before && !application.keyWindow() && !before->isHidden())
            before->makeKeyWindow();
        keyBefore_.reset();
    }
    // Done before the last callback, so topmost() and shownOf() no longer find this view from
    // there.
    std::erase(shown(), self);
    didDismissWithButtonIndex(index);
}

void ModalButtonView::tapButtonAtIndex(int index)
{
    if (index < 0 || index >= numberOfButtons()) return;
    // The click callback is subclass code and may let go of the view, so it is held through the
    // dismissal.
    auto self = sharedAs<ModalButtonView>();
    clickedButtonAtIndex(index);
    dismissWithClickedButtonIndex(index, true);
}

int ModalButtonView::buttonIndexAtPoint(Point point) const
{
    for (int i = 0; i < numberOfButtons(); ++i)
        if (buttonRect(i).contains(point)) return i;
    return -1;
}

int ModalButtonView::escapeButtonIndex() const
{
    // An index out of range counts as no cancel button: 5 with two buttons gives -1, with one
    // button 0.
    if (cancelIndex_ >= 0 && cancelIndex_ < numberOfButtons()) return cancelIndex_;
    return numberOfButtons() == 1 ? 0 : -1;
}

std::shared_ptr<ModalButtonView> ModalButtonView::topmost()
{
    const auto& views = shown();
    return views.empty() ? nullptr : views.back();
}

void ModalButtonView::track(const TouchSet& touches)
{
    // pressed_ stays set while the finger slides off, so sliding back onto the same button
    // highlights it again.
    const int inside = pressed_ >= 0 && !touches.empty()
            && buttonIndexAtPoint(touches.front()->locationInView(this)) == pressed_
        ? pressed_
        : -1;
    if (inside == highlighted_) return;
    highlighted_ = inside;
    setNeedsDisplay();
}

void ModalButtonView::touchesBegan(const TouchSet& touches)
{
    // While one button is pressed, further fingers are ignored.
    if (touches.empty() || pressed_ >= 0) return;
    pressed_ = buttonIndexAtPoint(touches.front()->locationInView(this));
    track(touches);
}

void ModalButtonView::touchesMoved(const TouchSet& touches)
{
    track(touches);
}

void ModalButtonView::touchesEnded(const TouchSet& touches)
{
    track(touches);
    // Copied before the reset, and the reset comes before the tap, because the tap may take the
    // view off the screen.
    const int tapped = highlighted_;
    pressed_ = highlighted_ = -1;
    setNeedsDisplay();
    if (tapped >= 0) tapButtonAtIndex(tapped);
}

void ModalButtonView::touchesCancelled(const TouchSet&)
{
    pressed_ = highlighted_ = -1;
    setNeedsDisplay();
}

} // namespace platform
