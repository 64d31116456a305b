#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Rect;

std::shared_ptr<KestoDealListItemMaskView> KestoDealListItemMaskView::make(const Rect& frame)
{
    return platform::makeShared<KestoDealListItemMaskView>(frame);
}

KestoDealListItemMaskView::KestoDealListItemMaskView(MakeKey key, const Rect& frame)
    : platform::View(key, frame)
{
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

void KestoDealListItemMaskView::drawRect(platform::Canvas& canvas, const Rect& rect)
{
    // The overlay's own layer: clearing and copying stay inside it instead of wiping the
    // tile drawn beneath.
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
}
