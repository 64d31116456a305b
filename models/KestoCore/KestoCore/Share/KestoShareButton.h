#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"

// A channel button of the share sheet: a 53-point icon over its title.
class KestoShareButton : public KestoTabButton {
public:
    static std::shared_ptr<KestoShareButton> make(const platform::Rect& frame = {});
    using KestoTabButton::KestoTabButton;

    // The item the button stands for.
    std::shared_ptr<platform::Object> userData;

    void layoutSubviews() override;
};
