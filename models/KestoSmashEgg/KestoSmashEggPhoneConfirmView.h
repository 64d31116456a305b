/*
 * Declares the form that takes a phone number, and the delegate that acts on it. The owner gets
 * the view from make() and sets the delegate, which hears each tap on the button. It then drives
 * the form through the loading and error methods, as the view does not follow the submission
 * itself.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
class TextField;
} // namespace platform

class QKVLoadingButton;
class KestoSmashEggPhoneConfirmView;

class KestoSmashEggPhoneConfirmViewDelegate {
public:
    virtual ~KestoSmashEggPhoneConfirmViewDelegate() = default;
    // The view is passed along so that the number can be read through phoneField().
    virtual void submitBtnClicked(KestoSmashEggPhoneConfirmView& view) = 0;
};

// Asks the winner of a physical prize for a phone number; 176 points high, 214 with the
// error lines.
class KestoSmashEggPhoneConfirmView : public platform::View {
public:
    static constexpr double normalHeight = 176;
    static constexpr double errorHeight = 214;

    static std::shared_ptr<KestoSmashEggPhoneConfirmView> make();
    // Starts without the error lines, and with no action on the button until make() adds it.
    explicit KestoSmashEggPhoneConfirmView(MakeKey key);

    std::shared_ptr<KestoSmashEggPhoneConfirmViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggPhoneConfirmViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::TextField> phoneField() const { return phoneField_.lock(); }
    std::shared_ptr<platform::Label> statusLabel() const { return statusLabel_.lock(); }
    std::shared_ptr<platform::Label> serviceCallLabel() const { return serviceCallLabel_.lock(); }
    std::shared_ptr<QKVLoadingButton> submitBtn() const { return submitBtn_.lock(); }

    void submitPhoneClicked();
    // The button turns, the field gives up the keyboard, neither takes touches.
    void showLoading();
    void hideLoading();
    void showError();
    void hideError();

private:
    // Private so that the height changes only along with the error lines' visibility.
    void setHeight(double height);

    // Weak, so the owner may hold the view and be its delegate without a reference cycle.
    std::weak_ptr<KestoSmashEggPhoneConfirmViewDelegate> delegate_;
    std::weak_ptr<platform::TextField> phoneField_;
    std::weak_ptr<platform::Label> statusLabel_;
    std::weak_ptr<platform::Label> serviceCallLabel_;
    std::weak_ptr<QKVLoadingButton> submitBtn_;
};
