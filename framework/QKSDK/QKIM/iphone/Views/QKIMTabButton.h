#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/Button.h"

// A button with its picture above its centred title, for screen layouts of the chat.
// flag and userData are free for the button's user; a set flag keeps the button's own
// layout.
class QKIMTabButton : public platform::Button {
public:
    static std::shared_ptr<QKIMTabButton> make(const platform::Rect& frame = {});
    explicit QKIMTabButton(MakeKey key, const platform::Rect& frame = {});

    double vGap() const { return vGap_; }
    void setVGap(double gap) { vGap_ = gap; }
    bool verticalLayout() const { return verticalLayout_; }
    void setVerticalLayout(bool vertical) { verticalLayout_ = vertical; }
    bool flag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }
    const std::shared_ptr<platform::Object>& userData() const { return userData_; }
    void setUserData(std::shared_ptr<platform::Object> data) { userData_ = std::move(data); }

    void layoutSubviews() override;

private:
    double vGap_ = 3;
    bool verticalLayout_ = true;
    bool flag_ = false;
    std::shared_ptr<platform::Object> userData_;
};
