#pragma once

#include <memory>

#include "platform/ui/Button.h"

// A bordered button with its title at the left and an arrow picture at the right.
class KestoRightArrowButton : public platform::Button {
public:
    static std::shared_ptr<KestoRightArrowButton> make(const platform::Rect& frame = {});
    explicit KestoRightArrowButton(MakeKey key, const platform::Rect& frame = {});
    void resetButtonStyle();
    void layoutSubviews() override;
};
