/*
 * Routes window keys and typed text to whatever can take them, and the returned bool tells whether
 * something did. Both functions look up the current first responder on each call and cast it to
 * TextField or TextView, so no state is kept here between calls.
 */
#include "platform/ui/WindowKeys.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/ModalButtonView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform {

bool passWindowKey(WindowKey key, const std::function<void()>& back)
{
    // Backspace skips the modal check, so it still reaches the text being edited while a modal
    // view is up.
    if (key != WindowKey::Backspace) {
        // The view on top is modal: a key it has no button for goes nowhere else.
        if (auto modal = ModalButtonView::topmost()) {
            const int index
                = key == WindowKey::Escape ? modal->escapeButtonIndex() : modal->defaultButtonIndex();
            if (index >= 0) modal->tapButtonAtIndex(index);
            return true;
        }
        if (key == WindowKey::Escape) {
            if (!back) return false;
            back();
            return true;
        }
    }
    auto responder = Responder::currentFirstResponder();
    auto field = std::dynamic_pointer_cast<TextField>(responder);
    auto view = std::dynamic_pointer_cast<TextView>(responder);
    if (!field && !view) return false;
    if (key == WindowKey::Return) {
        if (field) field->returnKeyPressed();
        if (view) view->returnKeyPressed();
    } else {
        if (field) field->deleteBackward();
        if (view) view->deleteBackward();
    }
    return true;
}

bool passWindowText(std::string_view text)
{
    auto responder = Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<TextField>(responder)) {
        // The composition ends before the keyboard filters the text, so it is gone even when
        // nothing typed is accepted: an empty result inserts nothing and returns false.
        field->unmarkText();
        const std::string typed = keyboardTypedText(field->keyboardType(), text);
        return !typed.empty() && field->insertText(typed);
    }
    if (auto view = std::dynamic_pointer_cast<TextView>(responder)) {
        view->unmarkText();
        return view->insertText(text);
    }
    return false;
}

} // namespace platform
