/*
 * Declares the log-in prompt and the interface through which its owner hears the taps. make()
 * returns the view with both buttons wired, and the handlers forward to the delegate. The view
 * neither logs in nor closes itself; both are left to the delegate.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class KestoSmashEggLoginHintView;

class KestoSmashEggLoginHintViewDelegate {
public:
    virtual ~KestoSmashEggLoginHintViewDelegate() = default;
    virtual void loginBtnClicked(KestoSmashEggLoginHintView& view) = 0;
    virtual void closeDialogBtnClicked(KestoSmashEggLoginHintView& view) = 0;
};

// Asks a logged-out user with a full egg to log in first.
class KestoSmashEggLoginHintView : public platform::View {
public:
    static std::shared_ptr<KestoSmashEggLoginHintView> make();
    // Lays out the controls only; it is make() that connects the buttons to the handlers.
    explicit KestoSmashEggLoginHintView(MakeKey key);

    std::shared_ptr<KestoSmashEggLoginHintViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggLoginHintViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::Label> messageLabel() const { return messageLabel_.lock(); }
    std::shared_ptr<platform::Button> loginButton() const { return loginButton_.lock(); }
    std::shared_ptr<platform::Button> closeButton() const { return closeButton_.lock(); }
    std::shared_ptr<platform::View> customContentView() const { return customContentView_.lock(); }

    void loginBtnClicked();
    void closeBtnCliced();

private:
    // Weak, so the view does not keep its listener alive; its owner must hold it elsewhere.
    std::weak_ptr<KestoSmashEggLoginHintViewDelegate> delegate_;
    std::weak_ptr<platform::Label> messageLabel_;
    std::weak_ptr<platform::Button> loginButton_;
    std::weak_ptr<platform::Button> closeButton_;
    std::weak_ptr<platform::View> customContentView_;
};
