#pragma once

#include "framework/QKUI/Button/QKButton.h"

// The sale entrance's button on the home top bar; it holds the animated picture.
class KestoPromotionButton : public QKButton {
public:
    using QKButton::QKButton;
    static std::shared_ptr<KestoPromotionButton> make(const platform::Rect& frame)
    {
        return platform::makeShared<KestoPromotionButton>(frame);
    }
};
