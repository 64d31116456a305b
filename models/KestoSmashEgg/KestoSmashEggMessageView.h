/*
 * Declares the confirmation dialog and the delegate told when its button is tapped. The owner gets
 * the view from make(), sets the delegate and calls refreshView() to bring the continue hint up to
 * date. The dialog does not dismiss itself.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class KestoSmashEggMessageView;

class KestoSmashEggMessageViewDelegate {
public:
    virtual ~KestoSmashEggMessageViewDelegate() = default;
    virtual void okBtnClicked(KestoSmashEggMessageView& view) = 0;
};

// Says that the phone number arrived and the prize is on its way.
class KestoSmashEggMessageView : public platform::View {
public:
    static std::shared_ptr<KestoSmashEggMessageView> make();
    // Makes the controls but leaves the button without an action, which make() adds.
    explicit KestoSmashEggMessageView(MakeKey key);

    std::shared_ptr<KestoSmashEggMessageViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggMessageViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Label> messageLabel() const { return messageLabel_.lock(); }
    std::shared_ptr<platform::Button> messageButton() const { return messageButton_.lock(); }
    std::shared_ptr<platform::Label> continueHint() const { return continueHint_.lock(); }

    void refreshView();
    void IKnowBtnClicked();

private:
    // Neither the delegate nor the controls are owned here: the view hierarchy holds the controls,
    // and an accessor returns null once its object is gone.
    std::weak_ptr<KestoSmashEggMessageViewDelegate> delegate_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Label> messageLabel_;
    std::weak_ptr<platform::Button> messageButton_;
    std::weak_ptr<platform::Label> continueHint_;
};
