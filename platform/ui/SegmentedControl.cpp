/*
 * Draws a row of equally wide titled segments and lets a touch choose one. Drawing and hit testing
 * both divide the current bounds by the number of titles, so they agree after any change. Edits to
 * the titles keep the selection on the same title and ask for a redraw, but leave the frame as it
 * is. Only a finished touch sends the value-changed event.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<SegmentedControl> SegmentedControl::make(std::vector<std::string> titles)
{
    return makeShared<SegmentedControl>(std::move(titles));
}

SegmentedControl::SegmentedControl(MakeKey key, std::vector<std::string> titles)
    : Control(key)
    , titles_(std::move(titles))
{
    setOpaque(false);
    // The titles are already in place here, so the first frame fits them.
    setFrame({{0, 0}, sizeThatFits({})});
}

std::string SegmentedControl::titleForSegmentAtIndex(size_t index) const
{
    return index < titles_.size() ? titles_[index] : std::string();
}

void SegmentedControl::setTitle(std::string title, size_t index)
{
    if (index < titles_.size()) titles_[index] = std::move(title);
    setNeedsDisplay();
}

void SegmentedControl::insertSegmentWithTitle(std::string title, size_t index)
{
    // An index past the end appends.
    index = std::min(index, titles_.size());
    titles_.insert(titles_.begin() + static_cast<std::ptrdiff_t>(index), std::move(title));
    // With segment 1 selected, inserting at 1 moves the selection to 2. NoSegment has to be
    // negative for this test to leave an empty selection alone.
    if (selected_ >= static_cast<int>(index)) ++selected_;
    setNeedsDisplay();
}

void SegmentedControl::removeSegmentAtIndex(size_t index)
{
    if (index >= titles_.size()) return;
    titles_.erase(titles_.begin() + static_cast<std::ptrdiff_t>(index));
    if (selected_ == static_cast<int>(index)) {
        selected_ = NoSegment;
    } else if (selected_ > static_cast<int>(index)) {
        // With 2 selected, removing 0 leaves the same title at 1.
        --selected_;
    }
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments()
{
    titles_.clear();
    selected_ = NoSegment;
    setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index out of range clears the selection.
    selected_ = (index >= 0 && index < static_cast<int>(titles_.size())) ? index : NoSegment;
    setNeedsDisplay();
}

Rect SegmentedControl::segmentRect(size_t index) const
{
    Rect b = bounds();
    // Must come before the division by the number of titles.
    if (titles_.empty()) return Rect::zero();
    double width = b.size.width / titles_.size();
    return Rect::make(b.origin.x + width * index, b.origin.y, width, b.size.height);
}

int SegmentedControl::segmentIndexAtPoint(Point point) const
{
    Rect b = bounds();
    if (titles_.empty() || !b.contains(point)) return NoSegment;
    auto index = static_cast<int>(std::floor((point.x - b.origin.x) / (b.size.width / titles_.size())));
    // Keeps rounding at the right edge from giving an index one past the last. In a 300-point
    // control with three titles, x = 250 gives floor(2.5) = 2.
    return std::clamp(index, 0, static_cast<int>(titles_.size()) - 1);
}

void SegmentedControl::endTracking(const Touch* touch)
{
    if (!touch) return;
    int index = segmentIndexAtPoint(touch->locationInView(this));
    if (index == NoSegment) return;
    if (momentary_) {
        sendActionsForControlEvents(ControlEventValueChanged);
        return;
    }
    if (index == selected_) return;
    // Stored before the event goes out, so handlers read the new index.
    selected_ = index;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

Size SegmentedControl::sizeThatFits(Size) const
{
    double widest = 0;
    for (const auto& title : titles_)
        widest = std::max(widest, sizeWithFont(title, font_).width);
    // Every segment gets the widest title's width: titles 40 and 60 wide give (60 + 20) x 2 = 160.
    return {(widest + 20) * titles_.size(), 29};
}

void SegmentedControl::setTitleTextAttributes(TitleAttributes attributes, bool selected)
{
    (selected ? selectedTitle_ : normalTitle_) = std::move(attributes);
    setNeedsDisplay();
}

void SegmentedControl::drawRect(Canvas& canvas, const Rect&)
{
    Color tint = tint_.value_or(Color::fromRGB(0x007AFF));
    canvas.setStrokeColor(tint);
    canvas.setLineWidth(1);
    canvas.beginPath();
    // Half a point in, the one-point line falls wholly inside the bounds.
    canvas.addRoundedRect(bounds().inset(0.5, 0.5), 4);
    canvas.strokePath();
    for (size_t i = 0; i < titles_.size(); ++i) {
        Rect r = segmentRect(i);
        bool chosen = static_cast<int>(i) == selected_;
        if (chosen) canvas.fillRect(r, tint);
        const TitleAttributes& look = chosen ? selectedTitle_ : normalTitle_;
        const Font font = look.font.value_or(font_);
        Size text = sizeWithFont(titles_[i], font);
        drawText(canvas, titles_[i],
            Rect::make(r.origin.x, r.midY() - text.height / 2, r.size.width, text.height), font,
            look.color.value_or(chosen ? Color::white() : tint), TextAlignment::Center,
            LineBreakMode::TruncateTail, 1);
    }
}

} // namespace platform
