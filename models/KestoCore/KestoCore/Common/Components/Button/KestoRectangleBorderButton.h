#pragma once

#include <memory>

#include "platform/ui/Button.h"

// A bordered rectangular button in the app's two colour schemes. Made in code it has no
// style until one of the two is applied. Main thread.
class KestoRectangleBorderButton : public platform::Button {
public:
    static std::shared_ptr<KestoRectangleBorderButton> make(const platform::Rect& frame = {});
    // As loaded from a nib: the default style already applied.
    static std::shared_ptr<KestoRectangleBorderButton> makeFromNib(const platform::Rect& frame = {});
    explicit KestoRectangleBorderButton(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<platform::Object>& userData() const { return userData_; }
    void setUserData(std::shared_ptr<platform::Object> data) { userData_ = std::move(data); }

    void resetButtonStyle();
    void redBorderButtonStyle();

    // Keeps the title still while a finger is dragged off the highlighted button.
    void layoutSubviews() override;
    void touchesMoved(const platform::TouchSet& touches) override;

private:
    void applyStyle(const char* normal, const char* highlighted);

    std::shared_ptr<platform::Object> userData_;
    bool touchOutside_ = false;
};
