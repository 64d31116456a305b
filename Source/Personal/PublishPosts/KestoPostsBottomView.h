#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
} // namespace platform

// A bar over the foot of a posts screen: a two-line text and a button at its right.
class KestoPostsBottomView : public platform::View {
public:
    static std::shared_ptr<KestoPostsBottomView> make(const platform::Rect& frame);
    KestoPostsBottomView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Button> submitButton;
};
