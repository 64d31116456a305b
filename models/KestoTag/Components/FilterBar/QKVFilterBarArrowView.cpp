/*
 * Strokes a small upward caret at the bottom edge, while getBezierPath gives the whole outline as
 * points and draws nothing.
 */
#include "models/KestoTag/Components/FilterBar/QKVFilterBarArrowView.h"

#include "platform/graphics/Canvas.h"

std::shared_ptr<QKVFilterBarArrowView> QKVFilterBarArrowView::make(const platform::Rect& frame)
{
    return platform::makeShared<QKVFilterBarArrowView>(frame);
}

QKVFilterBarArrowView::QKVFilterBarArrowView(MakeKey key, const platform::Rect& frame)
    : View(key, frame)
{
}

std::vector<platform::Point> QKVFilterBarArrowView::getBezierPath(const platform::Rect& rect)
{
    const double w = rect.size.width;
    const double h = rect.size.height;
    // A 320 by 44 rect puts the caret's feet at x 168 and 152 and its tip at (160, 37).
    return {{0, 0}, {w, 0}, {w, h}, {w / 2 + 8, h}, {w / 2, h - 7}, {w / 2 - 8, h}, {0, h}, {0, 0}};
}

void QKVFilterBarArrowView::drawRect(platform::Canvas& canvas, const platform::Rect&)
{
    const auto b = bounds().size;
    canvas.save();
    canvas.setStrokeColor(platform::Color::make(0.862, 0.862, 0.862));
    canvas.setLineWidth(1);
    canvas.beginPath();
    // The same three caret points as in getBezierPath, so both must change together.
    canvas.moveTo({b.width / 2 + 8, b.height});
    canvas.lineTo({b.width / 2, b.height - 7});
    canvas.lineTo({b.width / 2 - 8, b.height});
    canvas.strokePath();
    canvas.restore();
}
