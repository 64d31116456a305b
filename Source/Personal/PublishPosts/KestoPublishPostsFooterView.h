#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The post form's foot: the publish button "发 布".
class KestoPublishPostsFooterView : public platform::View {
public:
    static constexpr double height = 50;

    static std::shared_ptr<KestoPublishPostsFooterView> make(double width);
    KestoPublishPostsFooterView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<platform::Button> submitButton;
};
