#pragma once

#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"

// A button of the home category row: a 40-point picture over its one-line title.
class KestoHomeTabButton : public KestoTabButton {
public:
    static std::shared_ptr<KestoHomeTabButton> make(const platform::Rect& frame = {});
    using KestoTabButton::KestoTabButton;

    void layoutSubviews() override;
};
