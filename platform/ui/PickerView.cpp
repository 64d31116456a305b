/*
 * Shows one wheel of rows per component, side by side, and turns taps and drags into selections.
 * Row counts are asked from the data source on first use and cached in rows_, with selected_
 * parallel to it; the reload methods refresh them. The delegate supplies titles and row heights
 * and hears of selections made by touch, not of those made through selectRow. A touch is noted in
 * drag_ when it lands, moves the selection while it drags, and is settled or undone when it ends
 * or is cancelled.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<PickerView> PickerView::make(const Rect& frame)
{
    return makeShared<PickerView>(frame);
}

// A frame of zero size becomes 320 by 216 at the same origin.
PickerView::PickerView(MakeKey key, const Rect& frame)
    : View(key, frame.size == Size::zero() ? Rect::make(frame.origin.x, frame.origin.y, 320, 216) : frame)
{
    setOpaque(false);
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource)
{
    dataSource_ = std::move(dataSource);
    // Only marks the counts as stale; the source is asked at the next use.
    loaded_ = false;
}

void PickerView::loadIfNeeded() const
{
    if (loaded_) return;
    // Set before the source is asked, so a source that queries the picker from its callbacks does
    // not start the load again.
    loaded_ = true;
    auto source = dataSource_.lock();
    auto& self = const_cast<PickerView&>(*this);
    int components = source ? std::max(0, source->numberOfComponentsInPickerView(self)) : 0;
    rows_.assign(components, 0);
    // Unlike the counts, earlier selections survive a reload; added components start at row 0.
    selected_.resize(components, 0);
    for (int c = 0; c < components; ++c) {
        rows_[c] = std::max(0, source->pickerViewNumberOfRowsInComponent(self, c));
        // A selection of 7 falls to 4 when only 5 rows are left. The inner max keeps the upper
        // bound at 0 for an empty component, as clamp needs ordered bounds.
        selected_[c] = std::clamp(selected_[c], 0, std::max(0, rows_[c] - 1));
    }
}

int PickerView::numberOfComponents() const
{
    loadIfNeeded();
    return static_cast<int>(rows_.size());
}

int PickerView::numberOfRowsInComponent(int component) const
{
    loadIfNeeded();
    return component >= 0 && component < static_cast<int>(rows_.size()) ? rows_[component] : 0;
}

void PickerView::reloadAllComponents()
{
    loaded_ = false;
    loadIfNeeded();
    setNeedsDisplay();
}

void PickerView::reloadComponent(int component)
{
    loadIfNeeded();
    auto source = dataSource_.lock();
    if (!source || component < 0 || component >= static_cast<int>(rows_.size())) return;
    rows_[component] = std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component));
    selected_[component] = std::clamp(selected_[component], 0, std::max(0, rows_[component] - 1));
    setNeedsDisplay();
}

// The unnamed flag has no effect: the row changes at once. Rows out of range are clamped, and the
// delegate is not told.
void PickerView::selectRow(int row, int component, bool)
{
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(rows_.size())) return;
    selected_[component] = std::clamp(row, 0, std::max(0, rows_[component] - 1));
    setNeedsDisplay();
}

int PickerView::selectedRowInComponent(int component) const
{
    loadIfNeeded();
    // An empty component still stores 0 in selected_, so it is caught here and reported as -1.
    if (component < 0 || component >= static_cast<int>(rows_.size()) || rows_[component] == 0) return -1;
    return selected_[component];
}

std::optional<std::string> PickerView::titleForRow(int row, int component)
{
    auto d = delegate();
    return d ? d->pickerViewTitleForRow(*this, row, component) : std::nullopt;
}

double PickerView::rowHeight(int component)
{
    auto d = delegate();
    double h = d ? d->pickerViewRowHeightForComponent(*this, component) : 32;
    // Callers divide by this height, so zero or negative answers fall back to 32.
    return h > 0 ? h : 32;
}

std::optional<std::pair<int, int>> PickerView::rowAtPoint(Point point)
{
    int components = numberOfComponents();
    Rect b = bounds();
    if (components == 0 || !b.contains(point)) return std::nullopt;
    // With two components in 320 points, x 200 gives 200 / 160, so component 1. The clamp guards
    // against rounding at the edges.
    int component = std::clamp(
        static_cast<int>((point.x - b.origin.x) / (b.size.width / components)), 0, components - 1);
    if (rows_[component] == 0) return std::nullopt;
    // The selected row sits at the middle. With 32-point rows, a tap 40 points below it is 1.25
    // rows away and rounds to the next row.
    int row
        = selected_[component] + static_cast<int>(std::lround((point.y - b.midY()) / rowHeight(component)));
    if (row < 0 || row >= rows_[component]) return std::nullopt;
    return std::pair {component, row};
}

namespace {
// A finger that moves less than this taps.
constexpr double dragSlop = 10;
} // namespace

void PickerView::touchesBegan(const TouchSet& touches)
{
    // Cleared first, so a touch on an empty component does not continue an older drag.
    drag_ = {};
    const int components = numberOfComponents();
    if (touches.empty() || components == 0) return;
    const Point point = touches.front()->locationInView(this);
    const Rect b = bounds();
    const int component = std::clamp(
        static_cast<int>((point.x - b.origin.x) / (b.size.width / components)), 0, components - 1);
    if (rows_[component] == 0) return;
    drag_ = {component, selected_[component], point.y, false};
}

void PickerView::touchesMoved(const TouchSet& touches)
{
    if (touches.empty() || drag_.component < 0 || drag_.component >= static_cast<int>(rows_.size())) return;
    const double dy = touches.front()->locationInView(this).y - drag_.startY;
    // The slop counts only until the drag starts; after that, small distances matter too, so the
    // finger can return to the starting row.
    if (!drag_.moved && std::abs(dy) < dragSlop) return;
    drag_.moved = true;
    // The finger pulls the wheel: down shows the rows above.
    const int c = drag_.component;
    // Counted from the starting row and the whole distance, so rounding does not add up. From row
    // 5, pulling down 70 points at 32 a row is 2 rows, giving row 3.
    const int row = std::clamp(
        drag_.startRow - static_cast<int>(std::lround(dy / rowHeight(c))), 0, std::max(0, rows_[c] - 1));
    if (row == selected_[c]) return;
    selected_[c] = row;
    setNeedsDisplay();
}

void PickerView::touchesEnded(const TouchSet& touches)
{
    if (touches.empty()) return;
    // The delegate may release the view while it is being told.
    auto keep = weak_from_this().lock();
    if (drag_.moved) {
        // Applies the finger's last position, which may differ from that of the last move.
        touchesMoved(touches);
        // Emptied before the delegate is called, so nothing it does meets a drag still in
        // progress.
        const Drag done = std::exchange(drag_, {});
        if (done.component >= static_cast<int>(selected_.size())) return;
        const int row = selected_[done.component];
        // A drag that comes back to its starting row is not reported, whereas a tap is reported
        // even on the row already selected.
        if (row != done.startRow)
            if (auto d = delegate()) d->pickerViewDidSelectRow(*this, row, done.component);
        return;
    }
    drag_ = {};
    auto hit = rowAtPoint(touches.front()->locationInView(this));
    if (!hit) return;
    selected_[hit->first] = hit->second;
    setNeedsDisplay();
    if (auto d = delegate()) d->pickerViewDidSelectRow(*this, hit->second, hit->first);
}

void PickerView::touchesCancelled(const TouchSet&)
{
    // Puts the starting row back without telling the delegate, which hears of a drag only when it
    // ends.
    const Drag undone = std::exchange(drag_, {});
    if (!undone.moved || undone.component >= static_cast<int>(selected_.size())) return;
    selected_[undone.component] = undone.startRow;
    setNeedsDisplay();
}

void PickerView::drawRect(Canvas& canvas, const Rect&)
{
    int components = numberOfComponents();
    if (components == 0) return;
    Rect b = bounds();
    double width = b.size.width / components;
    Font font = Font::systemFont(21);
    for (int c = 0; c < components; ++c) {
        double h = rowHeight(c);
        // Rows needed on each side of the middle, rounded up so that partly visible ones are
        // drawn: 216 points at 32 a row give 3.375, so 4.
        int visible = static_cast<int>(std::ceil(b.size.height / h / 2));
        for (int offset = -visible; offset <= visible; ++offset) {
            int row = selected_[c] + offset;
            if (row < 0 || row >= rows_[c]) continue;
            auto title = titleForRow(row, c);
            if (!title) continue;
            // Top of the row's slot; at offset 0 the slot is centred on the middle of the view.
            double y = b.midY() + offset * h - h / 2;
            Size text = sizeWithFont(*title, font);
            drawText(canvas, *title,
                Rect::make(b.origin.x + c * width, y + (h - text.height) / 2, width, text.height), font,
                offset == 0 ? Color::black() : Color::make(0, 0, 0, 0.4), TextAlignment::Center,
                LineBreakMode::TruncateTail, 1);
        }
    }
    // The two lines lie 16 points above and below the middle, framing a row of the default height.
    canvas.fillRect(Rect::make(b.origin.x, b.midY() - 16, b.size.width, 0.5), Color::fromRGB(0xC8C7CC));
    canvas.fillRect(Rect::make(b.origin.x, b.midY() + 16, b.size.width, 0.5), Color::fromRGB(0xC8C7CC));
}

} // namespace platform
