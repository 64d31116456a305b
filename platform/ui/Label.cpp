/*
 * Measures and draws a label's text through TextLayout objects kept at two levels: two slots in
 * the label itself and a list per thread that labels share. Measuring and drawing both go through
 * layoutWithin, so the lines made by a measure can serve the drawing that follows. A setter whose
 * value alters the lines empties the slots and asks for a redraw, and some setters also ask the
 * superview for a new layout. A colour is given at drawing time for plain text, so a new one
 * leaves its lines in place.
 */
#include "platform/ui/Label.h"

#include "platform/foundation/RecentEntries.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"
#include "platform/graphics/ImageOps.h"

namespace platform {

std::shared_ptr<Label> Label::make(const Rect& frame)
{
    return makeShared<Label>(frame);
}

Label::Label(MakeKey key)
    : Label(key, Rect::zero())
{
}

Label::Label(MakeKey key, const Rect& frame)
    : View(key, frame)
{
    // A label takes no touches of its own accord and does not claim to cover its bounds, since
    // what lies behind shows between the glyphs.
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void Label::changed()
{
    // The slots record only the constraint, the line count and the bounds width, not the text,
    // font or style. A setter that alters those must therefore come through here, or layoutWithin
    // would return the old lines. The shared list needs no emptying, as its entries are compared
    // by all of them.
    for (auto& cached : layouts_)
        cached.layout.reset();
    setNeedsDisplay();
}

void Label::recoloured()
{
    // A plain text is laid out without its colour, so its layouts stay; an attributed one
    // carries the highlight colour in its runs.
    if (attributedText_) {
        changed();
        return;
    }
    // The kept lines may have been made with the former colour; drawTextInRect passes the present
    // one to draw each time.
    setNeedsDisplay();
}

void Label::measureChanged()
{
    // A parent that sizes this label to its text lays it out again (a reused row too).
    if (auto parent = superview()) parent->setNeedsLayout();
}

void Label::setText(std::optional<std::string> text)
{
    // While an attributed text is set, an equal plain text still goes through, because it has to
    // drop the attributed one.
    if (!attributedText_ && text == text_) return;
    text_ = std::move(text);
    attributedText_.reset();
    changed();
    measureChanged();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    attributedText_ = std::move(text);
    const auto before = text_;
    if (attributedText_) {
        text_ = attributedText_->string();
    } else {
        text_.reset();
    }
    changed();
    if (text_ != before) measureChanged();
}

void Label::setFont(Font font)
{
    if (font_ == font) return;
    font_ = font;
    changed();
    measureChanged();
}

void Label::setTextColor(Color color)
{
    if (textColor_ == color) return;
    textColor_ = color;
    recoloured();
}

void Label::setHighlightedTextColor(std::optional<Color> color)
{
    if (highlightedTextColor_ == color) return;
    highlightedTextColor_ = color;
    recoloured();
}

void Label::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    recoloured();
}

void Label::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    recoloured();
}

void Label::setTextAlignment(TextAlignment alignment)
{
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    changed();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count is stored as 0, so the comparison uses the clamped value: setting -1 on a
    // label that has 0 changes nothing.
    if (numberOfLines_ == std::max(0, lines)) return;
    numberOfLines_ = std::max(0, lines);
    changed();
    measureChanged();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    if (lineBreakMode_ == mode) return;
    lineBreakMode_ = mode;
    changed();
    measureChanged();
}

void Label::setLineSpacing(double spacing)
{
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    changed();
    measureChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    if (adjustsFontSize_ == adjusts) return;
    adjustsFontSize_ = adjusts;
    changed();
}

void Label::setMinimumScaleFactor(double factor)
{
    if (minimumScaleFactor_ == std::clamp(factor, 0.0, 1.0)) return;
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    changed();
}

void Label::setMinimumFontSize(double size)
{
    if (minimumFontSize_ == std::max(0.0, size)) return;
    minimumFontSize_ = std::max(0.0, size);
    changed();
}

Font Label::effectiveFont() const
{
    if (!adjustsFontSize_ || numberOfLines_ != 1 || !hasText() || attributedText_) return font_;
    double width = bounds().size.width;
    if (width <= 0) return font_;
    // The larger of the two limits wins: a 28-point font with a factor of 0.75 and a minimum size
    // of 10 stops at 21. The clamp below keeps a large minimum size from enlarging the font.
    double floor = std::max(font_.pointSize * minimumScaleFactor_, minimumFontSize_);
    floor = std::clamp(floor, 1.0, font_.pointSize);
    double natural = TextLayout(*text_, font_).exactSize().width;
    if (natural <= width) return font_;
    // Text widths scale with the size: one division finds the size, a half-point step
    // down covers rounding.
    double size = std::max(floor, std::floor(font_.pointSize * width / natural * 2) / 2);
    // A 28-point text 112 wide in a width of 56 starts at 28 * 56 / 112 = 14 points. The loop
    // steps down only if that still measures too wide, and ends at the floor even when the text
    // does not fit there.
    while (size > floor && TextLayout(*text_, font_.withSize(size)).exactSize().width > width)
        size = std::max(floor, size - 0.5);
    return font_.withSize(size);
}

std::shared_ptr<const TextLayout> Label::layoutWithin(Size constraint, int numberOfLines) const
{
    // The shrunken font depends on the bounds, not on the constraint, so the bounds width is part
    // of the comparison. Without shrinking it is 0, and a resized label can still find its kept
    // lines.
    double boundsWidth = adjustsFontSize_ ? bounds().size.width : 0;
    for (const auto& cached : layouts_) {
        if (cached.layout && cached.constraint == constraint && cached.numberOfLines == numberOfLines
            && cached.boundsWidth == boundsWidth)
            return cached.layout;
    }
    // One line measured free that fits the constraint lays out the same within it (drawing
    // aligns each line within its rectangle), so the measured layout serves.
    if (numberOfLines == 1) {
        for (const auto& cached : layouts_) {
            if (!cached.layout || cached.numberOfLines != 1 || cached.boundsWidth != boundsWidth
                || cached.constraint != Size {kUnbounded, kUnbounded} || cached.layout->isTruncated())
                continue;
            Size exact = cached.layout->exactSize();
            if (exact.width <= constraint.width && exact.height <= constraint.height) return cached.layout;
        }
    }
    // Lines measured within the width that all fit the height lay out the same within it.
    for (const auto& cached : layouts_) {
        if (!cached.layout || cached.numberOfLines != numberOfLines || cached.boundsWidth != boundsWidth
            || cached.constraint != Size {constraint.width, kUnbounded} || cached.layout->isTruncated())
            continue;
        if (cached.layout->exactSize().height <= constraint.height) return cached.layout;
    }
    // The slots are filled in turn, whichever was used last, so one measure and one drawing at
    // different constraints can both stay.
    auto& slot = layouts_[nextLayout_];
    nextLayout_ = (nextLayout_ + 1) % 2;
    slot = {constraint, numberOfLines, boundsWidth, sharedLayout(constraint, numberOfLines)};
    return slot.layout;
}

namespace {

// A plain text's lines as laid out lately on this thread, shared by every label showing the
// same text the same way: the rows a list sets up again as it scrolls make new labels with
// the texts their rows showed before.
struct PlainLayout {
    // The entry owns its characters, since it can outlive the label whose text it was made from.
    std::string text;
    Font font;
    Size constraint;
    ParagraphStyle style;
    Color color;
    std::shared_ptr<const TextLayout> layout;
    bool matches(std::string_view t, const Font& f, Size c, const ParagraphStyle& s, const Color& k) const
    {
        // The text is compared last, so a difference in any other field ends the test before the
        // characters are read.
        return font == f && constraint == c && style == s && color == k && text == t;
    }
};
// Each thread has its own list, which is therefore read and filled without a lock.
thread_local RecentEntries<PlainLayout, 64> sharedLayouts;

} // namespace

std::shared_ptr<const TextLayout> Label::sharedLayout(Size constraint, int numberOfLines) const
{
    // Attributed texts are not shared: an entry has no place for their runs, so two texts with the
    // same characters but other fonts would match.
    if (attributedText_) return std::make_shared<const TextLayout>(makeLayout(constraint, numberOfLines));
    const ParagraphStyle style = paragraphStyle(numberOfLines);
    const std::string_view text = text_ ? std::string_view(*text_) : std::string_view();
    const Font font = effectiveFont();
    return sharedLayouts
        .find([&](const PlainLayout& l) { return l.matches(text, font, constraint, style, textColor_); },
            [&] {
                return PlainLayout {std::string(text), font, constraint, style, textColor_,
                    std::make_shared<const TextLayout>(makeLayout(constraint, numberOfLines))};
            })
        .layout;
}

ParagraphStyle Label::paragraphStyle(int numberOfLines) const
{
    ParagraphStyle style;
    style.alignment = alignment_;
    style.lineBreakMode = lineBreakMode_;
    style.numberOfLines = numberOfLines;
    style.lineSpacing = lineSpacing_;
    return style;
}

TextLayout Label::makeLayout(Size constraint, int numberOfLines) const
{
    const ParagraphStyle style = paragraphStyle(numberOfLines);
    if (attributedText_) {
        AttributedString text = *attributedText_;
        // The highlight colours a copy, so the runs get their own colours back when the highlight
        // ends.
        if (highlighted_ && highlightedTextColor_) text.setColor({0, text.length()}, *highlightedTextColor_);
        return TextLayout(text, constraint, style);
    }
    return TextLayout(text_.value_or(""), effectiveFont(), constraint, style, textColor_);
}

Color Label::drawingColor() const
{
    // The highlight wins over the disabled look. Disabling scales the colour's own alpha, so 0.5
    // becomes 0.22.
    if (highlighted_ && highlightedTextColor_) return *highlightedTextColor_;
    if (!enabled_) return textColor_.withAlpha(textColor_.a * 0.44);
    return textColor_;
}

Size Label::sizeThatFits(Size size) const
{
    if (!hasText()) return Size::zero();
    // The given height plays no part. A one-line label ignores the width too and reports its whole
    // line.
    double width = (numberOfLines_ == 1 || size.width <= 0) ? kUnbounded : size.width;
    return layoutWithin({width, kUnbounded}, numberOfLines_)->size();
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const
{
    // Without text the result is an empty rectangle at the left edge, halfway down the bounds.
    if (!hasText()) return Rect::make(bounds.origin.x, bounds.origin.y + bounds.size.height / 2, 0, 0);
    Size fitted = layoutWithin({bounds.size.width, bounds.size.height}, numberOfLines)->size();
    fitted.width = std::min(fitted.width, bounds.size.width);
    fitted.height = std::min(fitted.height, bounds.size.height);
    double y = bounds.origin.y + (bounds.size.height - fitted.height) / 2;
    return Rect::make(bounds.origin.x, y, fitted.width, fitted.height);
}

void Label::drawTextInRect(Canvas& canvas, const Rect& rect)
{
    if (!hasText()) return;
    auto layout = layoutWithin({rect.size.width, rect.size.height}, numberOfLines_);
    // Capping the height makes a text taller than the rectangle start at its top edge instead of
    // above it. A text 20 high in 50 starts 15 down.
    double height = std::min(layout->exactSize().height, rect.size.height);
    double y = rect.origin.y + (rect.size.height - height) / 2;
    // The full width is kept, not the text's own, because the alignment places each line within
    // this rectangle.
    Rect textRect = Rect::make(rect.origin.x, y, rect.size.width, height);
    if (shadowColor_ && shadowColor_->a > 0) {
        // Glyphs reach a little past their line box (descenders, italics).
        Rect area = textRect.inset(-4, -4);
        drawShadowOf(
            canvas, area, shadowOffset_, *shadowColor_, 0, [&](Canvas& c) { layout->draw(c, textRect, drawingColor()); });
    }
    layout->draw(canvas, textRect, drawingColor());
}

void Label::setShadowColor(std::optional<Color> color)
{
    // The shadow is drawn with the same lines as the text, so the kept layouts stay.
    shadowColor_ = color;
    setNeedsDisplay();
}

void Label::setShadowOffset(Size offset)
{
    shadowOffset_ = offset;
    setNeedsDisplay();
}

void Label::drawRect(Canvas& canvas, const Rect&)
{
    // The whole bounds are used whatever part is to be redrawn, as a smaller rectangle would wrap
    // and centre the text differently.
    drawTextInRect(canvas, bounds());
}

std::string Label::description() const
{
    return stringWithFormat("<Label: %@; text = '%@'>", View::description(), Value(text_));
}

} // namespace platform
