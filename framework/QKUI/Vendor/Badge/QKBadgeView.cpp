/*
 * Builds a badge, sizes it to its text and paints it as a filled pill with an outline and one
 * centred line of text. The scale set at creation feeds both the measuring and the painting, so
 * the two use the same font. A new text asks for a redraw; sizing sets the text first and then
 * changes only the frame's width.
 */
#include "framework/QKUI/Vendor/Badge/QKBadgeView.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"

using namespace platform;

std::shared_ptr<QKBadgeView> QKBadgeView::make(const std::string& text, Color textColor, Color insetColor,
    Color frameColor, double scale, bool shining)
{
    // A starting size only; the owner sets the frame or lets autoBadgeSizeWithString change its
    // width.
    auto badge = makeShared<QKBadgeView>(Rect::make(0, 0, 25, 25));
    badge->badgeText_ = text;
    badge->badgeTextColor_ = textColor;
    badge->badgeInsetColor_ = insetColor;
    badge->badgeFrameColor_ = frameColor;
    // Zero or a negative scale becomes 1, which keeps the font size and line width positive.
    badge->badgeScaleFactor_ = scale > 0 ? scale : 1.0;
    badge->badgeShining_ = shining;
    // Lets whatever is behind the badge show around its rounded corners.
    badge->setBackgroundColor(Color::clear());
    // Touches are left to the control that carries the badge.
    badge->setUserInteractionEnabled(false);
    return badge;
}

void QKBadgeView::setBadgeText(const std::string& text)
{
    if (text == badgeText_) return;
    badgeText_ = text;
    setNeedsDisplay();
}

void QKBadgeView::autoBadgeSizeWithString(const std::string& text)
{
    setBadgeText(text);
    Rect place = frame();
    const double height = place.size.height;
    const double textWidth = sizeWithFont(text, Font::boldSystemFont(baseFontSize * badgeScaleFactor_)).width;
    // At height 20 the margin is 12 in all: text 8 or less wide keeps the badge 20 x 20, and text
    // 30 wide gives 42.
    place.size.width = std::max(height, textWidth + 0.6 * height);
    setFrame(place);
}

void QKBadgeView::drawRect(Canvas& canvas, const Rect&)
{
    const Rect b = bounds();
    if (b.size.width <= 0 || b.size.height <= 0) return;
    const double line = baseFrameWidth * badgeScaleFactor_;
    // A stroke straddles its path, so the body is drawn in by half the line. With a line of 2 it
    // starts 1 point inside, and the stroke's outer edge meets the bounds.
    const Rect body = Rect::make(b.origin.x + line / 2, b.origin.y + line / 2,
        std::max(0.0, b.size.width - line), std::max(0.0, b.size.height - line));
    const double radius = std::min(body.size.width, body.size.height) / 2;
    canvas.save();
    canvas.beginPath();
    canvas.addRoundedRect(body, radius);
    canvas.setFillColor(badgeInsetColor_);
    canvas.fillPath();
    canvas.beginPath();
    canvas.addRoundedRect(body, radius);
    canvas.setLineWidth(line);
    canvas.setStrokeColor(badgeFrameColor_);
    canvas.strokePath();
    canvas.restore();
    if (badgeText_.empty()) return;
    const Font font = Font::boldSystemFont(baseFontSize * badgeScaleFactor_);
    const Size text = sizeWithFont(badgeText_, font);
    // The box has the full width for centring, and the measured height places it midway down.
    const Rect place = Rect::make(b.origin.x, b.origin.y + (b.size.height - text.height) / 2, b.size.width,
        text.height);
    drawText(canvas, badgeText_, place, font, badgeTextColor_, TextAlignment::Center, LineBreakMode::Clip, 1);
}
