#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

// Keeps a field above the keyboard on a screen that does not scroll by itself: while the
// keyboard is up the view is lifted to -offset, and a toolbar with a hide button serves
// as the fields' accessory (main thread).
class KestoKeyboardController : public platform::Object {
public:
    // Observes the keyboard's show and hide notifications until it is destroyed.
    static std::shared_ptr<KestoKeyboardController> make(std::weak_ptr<platform::View> view, double offset);
    KestoKeyboardController(MakeKey key, std::weak_ptr<platform::View> view, double offset);
    ~KestoKeyboardController() override;

    std::shared_ptr<platform::View> view() const { return view_.lock(); }
    double offset() const { return offset_; }
    double viewOriginY() const { return viewOriginY_; }
    bool keyboardDisplayed() const { return keyboardDisplayed_; }

    // Made once, then the same toolbar.
    std::shared_ptr<platform::Toolbar> getAccessoryView();
    // Ends editing in the view, so the keyboard goes down.
    void hideKeyboard();
    // While the keyboard is up: lifts the view by amount more over the duration.
    void addOffset(double amount, double duration);

private:
    void observe();
    void keyboardWillShow(double duration);
    void keyboardWillHide(double duration);

    std::weak_ptr<platform::View> view_;
    double offset_ = 0;
    double viewOriginY_ = 0;
    bool keyboardDisplayed_ = false;
    std::shared_ptr<platform::Toolbar> toolbar_;
};
