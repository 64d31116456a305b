#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace platform {

class Canvas;

enum class TextAlignment { Left, Center, Right };

// The platform's line-break modes, in their order. The wrapping modes wrap by word (a
// word longer than the line breaks between characters) or by character; clipping and
// the truncating modes wrap by word too when more than one line is allowed, and cut
// (clip) or end with "…" (truncate) at the last line that fits. With one line nothing wraps.
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    int numberOfLines = 0; // 0: as many as the height allows
    double lineSpacing = 0; // points added between lines
    bool operator==(const ParagraphStyle&) const = default;
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// A stretch of one line drawn with one set of attributes.
struct GlyphRun {
    Range range; // UTF-16 range of the text
    double x = 0; // from the line's origin
    double width = 0;
    double ascent = 0; // above the baseline
    double descent = 0; // below the baseline, positive
    int tag = 0; // of the attributes
};

struct TextLine {
    Range range; // UTF-16 range of the text, the line's trailing white space included
    Point origin; // the baseline's left end, from the layout's top left
    double width = 0;
    double ascent = 0;
    double descent = 0; // positive
    std::vector<GlyphRun> runs;
};

// A text laid out within a size (kUnbounded sides leave it free). Measured sizes are
// exact in exactSize() and rounded up to whole points in size(), as the platform's
// measuring functions give them. The layout is the same on every machine: one pinned font
// file seen through a private font configuration, no hinting, unrounded glyph positions.
class TextLayout {
public:
    TextLayout(
        const AttributedString& text, Size constraint = {kUnbounded, kUnbounded}, ParagraphStyle style = {});
    TextLayout(std::string_view text, const Font& font, Size constraint = {kUnbounded, kUnbounded},
        ParagraphStyle style = {}, Color color = Color::black());
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    Size size() const;
    Size exactSize() const;
    // The lines shown (those past the limits are left out); their x origins follow the
    // alignment within the constraint's width (within the widest line when unbounded).
    const std::vector<TextLine>& lines() const;
    std::size_t lineCount() const { return lines().size(); }
    // Whether lines were left out or a line was cut or shortened with "…".
    bool isTruncated() const;
    // The UTF-16 index of the character nearest a point of the layout (past the end for
    // points after the text's end).
    std::size_t characterIndexAtPoint(Point p) const;

    // Draws the shown lines, the top of the first at the rectangle's top, each aligned
    // within the rectangle's width, in the colours of their attributes (clip mode: cut at
    // the rectangle). Placeholders are left empty for the caller.
    void draw(Canvas& canvas, const Rect& rect) const;
    // A layout of a text in one font and colour drawn in another colour, laid out as it
    // is; an attributed layout keeps the colours of its runs.
    void draw(Canvas& canvas, const Rect& rect, Color color) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A text's size in one font within a size, rounded up to whole points.
Size sizeWithFont(std::string_view text, const Font& font, Size constraint = {kUnbounded, kUnbounded},
    LineBreakMode mode = LineBreakMode::WordWrap);
// Draws a text in one font and colour into a rectangle (lines that do not fit its height
// are left out).
void drawText(Canvas& canvas, std::string_view text, const Rect& rect, const Font& font, Color color,
    TextAlignment alignment = TextAlignment::Left, LineBreakMode mode = LineBreakMode::WordWrap,
    int numberOfLines = 0);

} // namespace platform
