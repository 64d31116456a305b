#pragma once

#include <memory>
#include <vector>

#include "platform/ui/View.h"

// A rectangle with a caret notched into the middle of its bottom edge; the view strokes
// only the caret, in light grey.
class QKVFilterBarArrowView : public platform::View {
public:
    static std::shared_ptr<QKVFilterBarArrowView> make(const platform::Rect& frame = {});
    explicit QKVFilterBarArrowView(MakeKey key, const platform::Rect& frame = {});

    // The outline, corner by corner, closed at the start.
    static std::vector<platform::Point> getBezierPath(const platform::Rect& rect);

    void drawRect(platform::Canvas& canvas, const platform::Rect& rect) override;
};
