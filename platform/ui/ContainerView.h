#pragma once

#include <functional>

#include "platform/ui/View.h"

namespace platform {

// The view of a container controller: its layout is the controller's.
class ContainerView : public View {
public:
    explicit ContainerView(MakeKey key, const Rect& frame)
        : View(key, frame)
    {
    }
    void setLayout(std::function<void()> layout) { layout_ = std::move(layout); }
    void layoutSubviews() override
    {
        if (layout_) layout_();
    }

private:
    std::function<void()> layout_;
};

} // namespace platform
