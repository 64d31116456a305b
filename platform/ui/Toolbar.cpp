/*
 * Lays out, draws and hit-tests a row of bar items. itemFrames() computes the geometry afresh from
 * the items and the bar's current bounds, and setItems(), itemAt() and drawRect() call it, so
 * drawing and touch agree on where an item is. Items with a custom view are real subviews that
 * draw themselves; the rest are painted by drawRect(). A lifted finger goes from touchesEnded()
 * through tapAt() and itemAt() to the item's action.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Touch.h"

namespace platform {

namespace {

constexpr double SideMargin = 12;
constexpr double ItemGap = 10;
constexpr double IconSide = 22;
constexpr double TitleItemWidth = 60;
// Measuring and drawing titles share this font; with two different ones a title could outgrow the
// width computed for it.
const Font ItemFont = Font::systemFont(17);

// The first source that applies wins: an explicit width beats a custom view's size, which beats
// the picture, icon or title. Spaces without a width count as 0 here, and itemFrames() stretches
// the flexible ones afterwards.
double naturalWidth(const BarButtonItem& item)
{
    if (item.width > 0) return item.width;
    if (item.customView) return item.customView->bounds().size.width;
    if (item.systemItem == BarButtonSystemItem::FlexibleSpace
        || item.systemItem == BarButtonSystemItem::FixedSpace)
        return 0;
    // A picture 10 points wide still gets 22, and one 30 wide gets 30.
    if (item.image) return std::max(IconSide, item.image->size().width);
    if (item.systemItem != BarButtonSystemItem::None) return IconSide;
    // A title is never cut: a longer one widens its item.
    if (item.title) return std::max(TitleItemWidth, std::ceil(sizeWithFont(*item.title, ItemFont).width));
    return TitleItemWidth;
}

// The platform's icons, drawn in the tint colour into a square.
void drawSystemIcon(Canvas& canvas, BarButtonSystemItem kind, const Rect& box, Color color)
{
    // Shapes scale with the box's width alone, so the box has to be square to be filled evenly.
    double x = box.origin.x, y = box.origin.y, s = box.size.width;
    canvas.save();
    canvas.setStrokeColor(color);
    canvas.setFillColor(color);
    canvas.setLineWidth(2);
    switch (kind) {
    case BarButtonSystemItem::Refresh: { // a circular arrow, open at the top right
        Point c {x + s / 2, y + s / 2};
        double r = s * 0.38;
        canvas.beginPath();
        canvas.addArc(c, r, -M_PI / 3, -M_PI / 2 + 2 * M_PI * 0.97, true);
        canvas.strokePath();
        Point tip {c.x + r * std::cos(-M_PI / 3), c.y + r * std::sin(-M_PI / 3)};
        canvas.beginPath();
        canvas.moveTo({tip.x + 4, tip.y - 5});
        canvas.lineTo({tip.x + 4, tip.y + 3});
        canvas.lineTo({tip.x - 4, tip.y + 1});
        canvas.closePath();
        canvas.fillPath();
        break;
    }
    case BarButtonSystemItem::Stop: // a cross
        canvas.beginPath();
        canvas.moveTo({x + s * 0.2, y + s * 0.2});
        canvas.lineTo({x + s * 0.8, y + s * 0.8});
        canvas.moveTo({x + s * 0.8, y + s * 0.2});
        canvas.lineTo({x + s * 0.2, y + s * 0.8});
        canvas.strokePath();
        break;
    case BarButtonSystemItem::Action: // a box with an arrow out of its top
        canvas.beginPath();
        canvas.moveTo({x + s * 0.35, y + s * 0.4});
        canvas.lineTo({x + s * 0.2, y + s * 0.4});
        canvas.lineTo({x + s * 0.2, y + s * 0.95});
        canvas.lineTo({x + s * 0.8, y + s * 0.95});
        canvas.lineTo({x + s * 0.8, y + s * 0.4});
        canvas.lineTo({x + s * 0.65, y + s * 0.4});
        canvas.moveTo({x + s / 2, y + s * 0.65});
        canvas.lineTo({x + s / 2, y + s * 0.05});
        canvas.moveTo({x + s * 0.32, y + s * 0.22});
        canvas.lineTo({x + s / 2, y + s * 0.05});
        canvas.lineTo({x + s * 0.68, y + s * 0.22});
        canvas.strokePath();
        break;
    default:
        break;
    }
    canvas.restore();
}

} // namespace

std::shared_ptr<Toolbar> Toolbar::make(const Rect& frame)
{
    return makeShared<Toolbar>(frame);
}

Toolbar::Toolbar(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    setBackgroundColor(barGrey);
}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items, bool)
{
    // A custom view that has meanwhile moved to another parent is left there; only those still in
    // this bar are taken out.
    for (auto& item : items_)
        if (item && item->customView && item->customView->superview().get() == this)
            item->customView->removeFromSuperview();
    items_ = std::move(items);
    for (auto& item : items_)
        if (item && item->customView) addSubview(item->customView);
    // Computed after items_ is replaced, because the frames follow the new list. A custom view's
    // size is read from its bounds, so it should have its size before it is handed over.
    auto frames = itemFrames();
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] && items_[i]->customView) items_[i]->customView->setFrame(frames[i]);
    setNeedsDisplay();
}

// Two passes: the first adds up the natural widths and gaps, the second places the items. In a
// 320-point bar with three 22-point items and two flexible spaces between them, 66 is used and the
// gaps take 40, which leaves 320 - 24 - 66 - 40 = 190, or 95 for each space.
std::vector<Rect> Toolbar::itemFrames() const
{
    Size size = bounds().size;
    double used = 0;
    int flexible = 0;
    std::size_t shown = 0;
    for (auto& item : items_) {
        if (!item) continue;
        used += naturalWidth(*item);
        flexible += item->systemItem == BarButtonSystemItem::FlexibleSpace;
        ++shown;
    }
    double gaps = shown > 1 ? ItemGap * static_cast<double>(shown - 1) : 0;
    // When the items do not fit, nothing is spare: flexible spaces shrink to 0 and the row runs on
    // past the right margin.
    double spare = std::max(0.0, size.width - 2 * SideMargin - used - gaps);
    double flexWidth = flexible ? spare / flexible : 0;
    std::vector<Rect> frames;
    double x = SideMargin;
    for (auto& item : items_) {
        if (!item) {
            // A null entry gets an empty rect, so frames[i] still belongs to items_[i]; it takes
            // neither width nor gap.
            frames.push_back({});
            continue;
        }
        double w = naturalWidth(*item);
        if (item->systemItem == BarButtonSystemItem::FlexibleSpace) w = flexWidth;
        // Custom views keep their own height and are centred; other items span the whole bar.
        double h = item->customView ? item->customView->bounds().size.height : size.height;
        frames.push_back(Rect {{x, (size.height - h) / 2}, {w, h}});
        x += w + ItemGap;
    }
    return frames;
}

BarButtonItemPtr Toolbar::itemAt(Point point) const
{
    auto frames = itemFrames();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        if (!item || item->isSpace()) continue;
        Rect hit = frames[i];
        // Half a gap is added on each side, so the areas of neighbours meet without a dead strip:
        // an item at 12...34 answers from 7 to 39. Vertically the whole bar counts.
        hit.origin.x -= ItemGap / 2;
        hit.size.width += ItemGap;
        hit.origin.y = 0;
        hit.size.height = bounds().size.height;
        if (hit.contains(point)) return item;
    }
    return nullptr;
}

void Toolbar::tapAt(Point point)
{
    auto item = itemAt(point);
    // The local pointer keeps the item alive while its action runs, even if the action replaces
    // the bar's items.
    if (item && item->enabled && item->action) item->action();
}

void Toolbar::touchesEnded(const TouchSet& touches)
{
    if (touches.empty()) return;
    Point p = touches.front()->locationInView(this);
    // The item is chosen by where the finger lifts, and a finger lifted outside the bar triggers
    // nothing. Only the first touch of the set is looked at.
    if (pointInside(p)) tapAt(p);
}

void Toolbar::drawRect(Canvas& canvas, const Rect&)
{
    Size size = bounds().size;
    canvas.fillRect(Rect {{0, 0}, {size.width, 0.5}}, Color {0.7, 0.7, 0.7, 1});
    auto frames = itemFrames();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        // Custom views are skipped because they draw themselves as subviews.
        if (!item || item->customView || item->isSpace()) continue;
        Color color = tintColor_;
        if (!item->enabled) color = Color {0.6, 0.6, 0.6, 1};
        const Rect& f = frames[i];
        if (item->image) {
            Size s = item->image->size();
            Rect at {{f.origin.x + (f.size.width - s.width) / 2, (size.height - s.height) / 2}, s};
            canvas.save();
            // A picture has its own colours and ignores the tint, so a disabled one is faded
            // instead; save and restore keep the alpha from reaching the next items.
            if (!item->enabled) canvas.setAlpha(0.4);
            canvas.drawImage(*item->image, at);
            canvas.restore();
        } else if (item->systemItem != BarButtonSystemItem::None) {
            drawSystemIcon(canvas, item->systemItem,
                Rect {{f.origin.x + (f.size.width - IconSide) / 2, (size.height - IconSide) / 2},
                    {IconSide, IconSide}},
                color);
        } else if (item->title) {
            // The natural width already fits the title, so truncation only sets in when the item
            // was given a narrower width.
            drawText(canvas, *item->title, Rect {{f.origin.x, (size.height - 21) / 2}, {f.size.width, 22}},
                ItemFont, color, TextAlignment::Center, LineBreakMode::TruncateTail, 1);
        }
    }
}

} // namespace platform
