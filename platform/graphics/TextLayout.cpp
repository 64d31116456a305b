/*
 * Lays text out with Pango inside a size and keeps the result both as the Pango layout and as
 * lines measured in points with UTF-16 ranges. Constructors run build(), which wraps, decides how
 * many lines are shown, shortens where asked and fills the lines; the measuring calls then just
 * read those. Drawing and hit testing go back to the Pango layout with the same line index, so the
 * stored lines must stay its first ones, in order. Pango counts UTF-8 bytes and its own units, and
 * the helpers convert at that border. Pango work is done under textMutex().
 */
#include "platform/graphics/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextEngine.h"

namespace platform {

namespace {

// Pango units are 1/1024 point, so 1.5 becomes 1536. The clamp also turns an infinite value into a
// million points, about 1.02e9 units, which still fits an int.
int toPango(double points)
{
    return int(std::lround(std::clamp(points, -1e6, 1e6) * PANGO_SCALE));
}

double fromPango(int units)
{
    return double(units) / PANGO_SCALE;
}

double clampUnit(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

// Maps 0..1 to Pango's 16-bit colour range: 0.5 gives 32768, values outside are clamped, and NaN
// or infinity gives 0.
guint16 channel(double v)
{
    return guint16(std::lround((std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0) * 65535));
}

// Start and end are UTF-8 byte offsets, the end exclusive. They are set before the insertion
// because the list is ordered by start index; the list then owns the attribute.
void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end)
{
    attribute->start_index = guint(start);
    attribute->end_index = guint(end);
    pango_attr_list_insert(list, attribute);
}

// `coloured`: each run carries its colour; otherwise the text is drawn in the colour the
// drawing gives (one colour for the whole text).
PangoAttrList* attributesOf(const AttributedString& text, bool coloured)
{
    // The caller owns the returned list and must unref it.
    PangoAttrList* list = pango_attr_list_new();
    const std::string& s = text.string();
    for (const AttributedString::Run& run : text.runs()) {
        // Runs count UTF-16 units and Pango counts bytes: after one Han character, location 1 is
        // byte 3.
        std::size_t b0 = utf8OffsetOfUtf16(s, run.range.location);
        std::size_t b1 = utf8OffsetOfUtf16(s, run.range.end());
        if (b1 <= b0) continue;
        const TextAttributes& a = run.attributes;
        PangoFontDescription* d = detail::fontDescription(a.font);
        insert(list, pango_attr_font_desc_new(d), b0, b1);
        pango_font_description_free(d);
        // Every stretch gets its colour, so runs split where the attributes change and
        // the tags can be read back; an alpha of 0 would read as "unset" to Pango.
        if (coloured) {
            insert(list,
                pango_attr_foreground_new(channel(a.color.r), channel(a.color.g), channel(a.color.b)), b0, b1);
            insert(list, pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(a.color.a))), b0, b1);
        }
        if (a.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), b0, b1);
        if (a.strikethrough) insert(list, pango_attr_strikethrough_new(TRUE), b0, b1);
        if (a.kern != 0 && std::isfinite(a.kern))
            insert(list, pango_attr_letter_spacing_new(toPango(a.kern)), b0, b1);
        if (a.baselineOffset != 0 && std::isfinite(a.baselineOffset))
            insert(list, pango_attr_rise_new(toPango(a.baselineOffset)), b0, b1);
        if (a.placeholder) {
            const TextPlaceholder& p = *a.placeholder;
            // The shape's origin is on the baseline with y pointing down, so the top is minus the
            // ascent: ascent 10 and descent 2 give a box from -10, 12 high. Negative widths and
            // heights become 0.
            PangoRectangle logical {0, -toPango(p.ascent), toPango(std::max(0.0, p.width)),
                toPango(std::max(0.0, p.ascent + p.descent))};
            insert(list, pango_attr_shape_new(&logical, &logical), b0, b1);
        }
    }
    return list;
}

} // namespace

// State of one layout, filled by a single build() call. `tint` has to be set before that call,
// since it decides whether colours go into the Pango attributes.
struct TextLayout::Impl {
    PangoLayout* layout = nullptr;
    std::string text;
    std::vector<AttributedString::Run> runs;
    std::vector<TextLine> lines;
    Size exact;
    bool truncated = false;
    bool clip = false;
    ParagraphStyle style;
    double alignWidth = 0;
    std::optional<Color> tint; // one colour for the whole text, given at drawing

    ~Impl()
    {
        if (!layout) return;
        std::lock_guard lock(detail::textMutex());
        g_object_unref(layout);
    }

    // Converts a byte index of `text` to UTF-16 by counting from the start, with the index clamped
    // to the text. In a text starting with a Han character, byte 3 gives 1.
    std::size_t utf16At(int byteIndex) const
    {
        std::size_t b = std::clamp<std::size_t>(std::size_t(std::max(0, byteIndex)), 0, text.size());
        return utf16Length(std::string_view(text).substr(0, b));
    }

    int tagAt(std::size_t location) const
    {
        for (const AttributedString::Run& run : runs)
            if (location >= run.range.location && location < run.range.end()) return run.attributes.tag;
        return 0;
    }

    // Negative when the line is wider than the space: a centred line of 120 in 100 starts at -10
    // and overhangs both sides equally.
    double alignOffset(double width, double lineWidth) const
    {
        switch (style.alignment) {
        case TextAlignment::Center:
            return (width - lineWidth) / 2;
        case TextAlignment::Right:
            return width - lineWidth;
        case TextAlignment::Left:
            break;
        }
        return 0;
    }

    // The lines of the layout as it stands, at most `limit` (0: all).
    std::vector<TextLine> readLines(std::size_t limit) const
    {
        std::vector<TextLine> out;
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            if (limit && out.size() >= limit) break;
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            int baseline = pango_layout_iter_get_baseline(it);
            TextLine tl;
            tl.range.location = utf16At(line->start_index);
            tl.range.length = utf16At(line->start_index + line->length) - tl.range.location;
            tl.origin = {fromPango(logical.x), fromPango(baseline)};
            tl.width = fromPango(logical.width);
            // Pango's y grows downwards from the layout's top: a line from 0 to 20 with its
            // baseline at 14 has ascent 14 and descent 6.
            tl.ascent = fromPango(baseline - logical.y);
            tl.descent = fromPango(logical.y + logical.height - baseline);
            // A fresh iterator moved to this line: a copied one leaves the run
            // position of placeholder runs unset in this Pango.
            PangoLayoutIter* runs = pango_layout_get_iter(layout);
            for (std::size_t skip = out.size(); skip > 0; --skip)
                pango_layout_iter_next_line(runs);
            do {
                PangoLayoutRun* run = pango_layout_iter_get_run_readonly(runs);
                // Pango ends each line with a null run, so the loop stops here before it would
                // step into the next line. An empty line gets no runs.
                if (!run) break;
                PangoRectangle r;
                pango_layout_iter_get_run_extents(runs, nullptr, &r);
                GlyphRun gr;
                gr.range.location = utf16At(run->item->offset);
                gr.range.length = utf16At(run->item->offset + run->item->length) - gr.range.location;
                // Kept relative to the line's left edge, so build() can later replace the line's
                // origin without touching its runs.
                gr.x = fromPango(r.x - logical.x);
                gr.width = fromPango(r.width);
                gr.ascent = fromPango(baseline - r.y);
                gr.descent = fromPango(r.y + r.height - baseline);
                gr.tag = tagAt(gr.range.location);
                tl.runs.push_back(gr);
            } while (pango_layout_iter_next_run(runs));
            pango_layout_iter_free(runs);
            out.push_back(std::move(tl));
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        return out;
    }

    void build(const AttributedString& attributed, Size constraint, ParagraphStyle paragraph)
    {
        // The mutex is recursive, which lets textContext() lock it again below.
        std::lock_guard lock(detail::textMutex());
        style = paragraph;
        text = attributed.string();
        runs = attributed.runs();
        layout = pango_layout_new(detail::textContext());
        pango_layout_set_text(layout, text.data(), int(text.size()));
        PangoAttrList* attrs = attributesOf(attributed, !tint);
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
        if (paragraph.lineSpacing > 0 && std::isfinite(paragraph.lineSpacing))
            pango_layout_set_spacing(layout, toPango(paragraph.lineSpacing));

        // Zero, negative, infinite and NaN sides all mean no limit.
        double maxWidth
            = constraint.width > 0 && std::isfinite(constraint.width) ? constraint.width : kUnbounded;
        double maxHeight
            = constraint.height > 0 && std::isfinite(constraint.height) ? constraint.height : kUnbounded;
        LineBreakMode mode = paragraph.lineBreakMode;
        bool truncating = mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail
            || mode == LineBreakMode::TruncateMiddle;
        PangoEllipsizeMode ellipsize = mode == LineBreakMode::TruncateHead ? PANGO_ELLIPSIZE_START
            : mode == LineBreakMode::TruncateMiddle                        ? PANGO_ELLIPSIZE_MIDDLE
                                                                           : PANGO_ELLIPSIZE_END;
        clip = mode == LineBreakMode::Clip;
        bool oneLine = paragraph.numberOfLines == 1;
        pango_layout_set_wrap(
            layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // A single line that is not to be truncated gets no width, as Pango would wrap it; clip
        // mode caps the measured width further down.
        if (std::isfinite(maxWidth) && !(oneLine && !truncating))
            pango_layout_set_width(layout, toPango(maxWidth));
        if (oneLine && truncating && std::isfinite(maxWidth)) pango_layout_set_ellipsize(layout, ellipsize);

        // How many lines are shown: the number asked for, and those whose bottom is within
        // the height (at least one).
        std::vector<TextLine> all = readLines(0);
        std::size_t allowed = all.size();
        if (oneLine) allowed = std::min<std::size_t>(allowed, 1);
        if (paragraph.numberOfLines > 0)
            allowed = std::min<std::size_t>(allowed, std::size_t(paragraph.numberOfLines));
        if (std::isfinite(maxHeight)) {
            std::size_t fit = 0;
            // With line bottoms at 20, 40 and 60 and a height of 50, two lines fit. A height of 10
            // fits none, and one is shown all the same. The small margin absorbs rounding.
            while (fit < allowed && all[fit].origin.y + all[fit].descent <= maxHeight + 1e-6)
                ++fit;
            allowed = std::max<std::size_t>(1, fit);
        }
        bool relaid = false;
        if (allowed < all.size()) {
            truncated = true;
            if (truncating && !oneLine && std::isfinite(maxWidth)) {
                const TextLine& last = all[allowed - 1];
                pango_layout_set_ellipsize(layout, ellipsize);
                // A height limit makes Pango put the ellipsis on the last line that fits. It is
                // that line's bottom plus one unit, so the line itself still counts as fitting.
                // The lines must then be read again, since the shortened one has new glyphs and
                // widths.
                pango_layout_set_height(layout, toPango(last.origin.y + last.descent) + 1);
                relaid = true;
            }
        }
        // Unless the layout changed above, the lines shown are the first of those read.
        if (text.empty()) {
            // Pango gives even an empty text one line with a font's height; dropping it makes the
            // size 0 by 0.
            lines.clear();
        } else if (relaid) {
            lines = readLines(allowed);
        } else {
            all.resize(allowed);
            lines = std::move(all);
        }
        // Catches the single line shortened by its width, where no line was left out.
        if (pango_layout_is_ellipsized(layout)) truncated = true;
        // A line's range runs on to the next line's start (over a line break).
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            lines[i].range.length = lines[i + 1].range.location - lines[i].range.location;
        // The last line takes the rest of the text, so the ranges cover it without gaps. In a
        // truncated layout it keeps the end Pango reported.
        if (!lines.empty() && !truncated)
            lines.back().range.length = utf16Length(text) - lines.back().range.location;

        double width = 0, height = 0;
        for (const TextLine& l : lines) {
            width = std::max(width, l.width);
            height = std::max(height, l.origin.y + l.descent);
        }
        if (clip && std::isfinite(maxWidth) && width > maxWidth) {
            width = maxWidth;
            truncated = true;
        }
        exact = {width, height};
        // Without a width limit the widest line is the reference. With a limit of 200, a
        // right-aligned line of 120 starts at 80.
        alignWidth = std::isfinite(maxWidth) ? maxWidth : width;
        for (TextLine& l : lines)
            l.origin.x = alignOffset(alignWidth, l.width);
    }
};

TextLayout::TextLayout(const AttributedString& text, Size constraint, ParagraphStyle style)
    : impl_(std::make_unique<Impl>())
{
    impl_->build(text, constraint, style);
}

TextLayout::TextLayout(
    std::string_view text, const Font& font, Size constraint, ParagraphStyle style, Color color)
    : impl_(std::make_unique<Impl>())
{
    // Must precede build(), which leaves colours out of the attributes when a tint is set; draw()
    // can then supply another colour without a new layout.
    impl_->tint = color;
    impl_->build(AttributedString(std::string(text), font, color), constraint, style);
}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

Size TextLayout::size() const
{
    // Tiny excesses from unit conversions do not add a point.
    return {std::ceil(impl_->exact.width - 1e-4), std::ceil(impl_->exact.height - 1e-4)};
}

Size TextLayout::exactSize() const
{
    return impl_->exact;
}

const std::vector<TextLine>& TextLayout::lines() const
{
    return impl_->lines;
}

bool TextLayout::isTruncated() const
{
    return impl_->truncated;
}

std::size_t TextLayout::characterIndexAtPoint(Point p) const
{
    const auto& lines = impl_->lines;
    if (lines.empty()) return 0;
    std::size_t i = 0;
    // Points above the first line fall to the first, points below the last to the last.
    while (i + 1 < lines.size() && p.y > lines[i].origin.y + lines[i].descent)
        ++i;
    std::lock_guard lock(detail::textMutex());
    PangoLayoutLine* line = pango_layout_get_line_readonly(impl_->layout, int(i));
    if (!line) return 0;
    int index = 0, trailing = 0;
    pango_layout_line_x_to_index(line, toPango(p.x - lines[i].origin.x), &index, &trailing);
    // `trailing` counts characters past the index: step over them in UTF-8.
    const std::string& t = impl_->text;
    std::size_t byte = std::min<std::size_t>(std::size_t(std::max(0, index)), t.size());
    for (int k = 0; k < trailing && byte < t.size(); ++k) {
        ++byte;
        // Bytes of the form 10xxxxxx continue a character. For a hit on the right half of a
        // leading Han character, index 0 and trailing 1 move to byte 3, returned as UTF-16 index
        // 1.
        while (byte < t.size() && (static_cast<unsigned char>(t[byte]) & 0xC0) == 0x80)
            ++byte;
    }
    return impl_->utf16At(int(byte));
}

void TextLayout::draw(Canvas& canvas, const Rect& rect) const
{
    // The black fallback has no effect on an attributed layout, since the colour is applied just
    // when a tint exists.
    draw(canvas, rect, impl_->tint.value_or(Color::black()));
}

void TextLayout::draw(Canvas& canvas, const Rect& rect, Color color) const
{
    const Impl& impl = *impl_;
    if (impl.lines.empty() || impl.text.empty()) return;
    Rect r = rect.standardized();
    canvas.drawWithContext([&](cairo_t* cr) {
        std::lock_guard lock(detail::textMutex());
        if (impl.tint) cairo_set_source_rgba(cr, clampUnit(color.r), clampUnit(color.g), clampUnit(color.b), clampUnit(color.a));
        if (impl.clip) {
            cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
            cairo_clip(cr);
        }
        for (std::size_t i = 0; i < impl.lines.size(); ++i) {
            PangoLayoutLine* line = pango_layout_get_line_readonly(impl.layout, int(i));
            if (!line) break;
            const TextLine& l = impl.lines[i];
            // Aligned anew in the given rectangle rather than by the stored origin, so its width
            // may differ from the constraint: a centred line of 40 in a rectangle at x 10, width
            // 100, starts at 40.
            cairo_move_to(cr, r.origin.x + impl.alignOffset(r.size.width, l.width), r.origin.y + l.origin.y);
            pango_cairo_show_layout_line(cr, line);
        }
        // Drops the current point left by the moves, so that later path drawing does not start
        // from it.
        cairo_new_path(cr);
    });
}

Size sizeWithFont(std::string_view text, const Font& font, Size constraint, LineBreakMode mode)
{
    ParagraphStyle style;
    style.lineBreakMode = mode;
    return TextLayout(text, font, constraint, style).size();
}

void drawText(Canvas& canvas, std::string_view text, const Rect& rect, const Font& font, Color color,
    TextAlignment alignment, LineBreakMode mode, int numberOfLines)
{
    ParagraphStyle style;
    style.alignment = alignment;
    style.lineBreakMode = mode;
    style.numberOfLines = numberOfLines;
    Rect r = rect.standardized();
    // The rectangle is both the limit and the place to draw; a side of zero sets no limit on the
    // layout.
    TextLayout(text, font, r.size, style, color).draw(canvas, r);
}

} // namespace platform
