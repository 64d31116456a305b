#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"

using platform::Color;
using platform::Rect;

std::shared_ptr<KestoDealListItemMaskView> KestoDealListItemMaskView::make(const Rect& frame)
{
    return platform::makeShared<KestoDealListItemMaskView>(frame);
}

KestoDealListItemMaskView::KestoDealListItemMaskView(MakeKey key, const Rect& frame)
    : platform::View(key, frame)
{
    // The overlay draws inside its bounds from its one setting, so frames redraw it only
    // when it changes.
    static const bool trusted = (platform::trustDrawingOf(typeid(KestoDealListItemMaskView),
                                     [](const View& view) {
                                         return std::uint64_t(
                                             static_cast<const KestoDealListItemMaskView&>(view).showCircle());
                                     }),
        true);
    (void)trusted;
    setBackgroundColor(Color::clear());
    setOpaque(false);
    auto title = platform::Label::make();
    title->setTextColor(Color::white());
    title->setBackgroundColor(Color::clear());
    title->setFont(platform::Font::systemFont(12));
    addSubview(title);
    titleLabel_ = title;
}

void KestoDealListItemMaskView::layoutSubviews()
{
    auto title = titleLabel();
    if (!title) return;
    platform::Size size = title->sizeThatFits({100, 30});
    size.width = std::min(size.width, 100.0);
    size.height = std::min(size.height, 30.0);
    const Rect b = bounds();
    title->setFrame(Rect::make(
        (b.size.width - size.width) / 2, (b.size.height - size.height) / 2, size.width, size.height));
}

namespace {

// Clips to the device pixels the rectangle touches: a layer pushed inside then takes only
// those pixels instead of the whole clip, and nothing drawn within the rectangle is cut.
void clipToPixelsOf(platform::Canvas& canvas, const Rect& rect)
{
    const platform::AffineTransform t = canvas.transform();
    if (t.b != 0 || t.c != 0 || t.a <= 0 || t.d <= 0) return canvas.clipToRect(rect);
    const double s = canvas.scale();
    const double x0 = std::floor(s * (t.a * rect.minX() + t.tx)), x1 = std::ceil(s * (t.a * rect.maxX() + t.tx));
    const double y0 = std::floor(s * (t.d * rect.minY() + t.ty)), y1 = std::ceil(s * (t.d * rect.maxY() + t.ty));
    canvas.setTransform(platform::AffineTransform {});
    canvas.clipToRect(Rect::make(x0 / s, y0 / s, (x1 - x0) / s, (y1 - y0) / s));
    canvas.setTransform(t);
}

} // namespace

void KestoDealListItemMaskView::drawRect(platform::Canvas& canvas, const Rect& rect)
{
    // The overlay's own layer: clearing and copying stay inside it instead of wiping the
    // tile drawn beneath.
    canvas.save();
    clipToPixelsOf(canvas, bounds());
    canvas.beginTransparencyLayer();
    canvas.clearRect(rect);
    canvas.fillRect(rect, showCircle_ ? Color::clear() : Color::black().withAlpha(0.6));
    if (showCircle_) {
        const Rect b = bounds();
        const Rect disc = Rect::make((b.size.width - 50) / 2, (b.size.height - 50) / 2, 50, 50);
        canvas.setBlendMode(platform::BlendMode::Copy);
        canvas.setFillColor(Color::black().withAlpha(0.6));
        canvas.fillEllipse(disc);
        canvas.setBlendMode(platform::BlendMode::Normal);
        canvas.setStrokeColor(Color::white());
        canvas.setLineWidth(1);
        canvas.strokeEllipse(disc);
    }
    canvas.endTransparencyLayer();
    canvas.restore();
}
