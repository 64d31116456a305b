#pragma once

#include <memory>

#include "platform/ui/View.h"

// The receiver title row's background: #F9F9F9 with the receiver box's outline (10 points in
// from each side, over the full height) as a hairline in #D3D3D3. Main thread.
class OrderReceiverTitleBGView : public platform::View {
public:
    static std::shared_ptr<OrderReceiverTitleBGView> make(const platform::Rect& frame = {});
    explicit OrderReceiverTitleBGView(MakeKey key, const platform::Rect& frame = {});

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
