#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/View.h"

namespace platform {

// A read-only text: plain (one font and colour) or attributed, on as many lines as
// numberOfLines allows (1 by default, 0 for any), centred vertically in the bounds.
// Setting the text drops the attributed text; setting the attributed text sets the text
// to its characters. A change of what the text measures (text, font, lines) asks the
// superview for a new layout.
class Label : public View {
public:
    static std::shared_ptr<Label> make(const Rect& frame = {});
    explicit Label(MakeKey key);
    explicit Label(MakeKey key, const Rect& frame);

    const std::optional<std::string>& text() const { return text_; }
    void setText(std::optional<std::string> text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);
    bool hasText() const { return text_ && !text_->empty(); }

    Font font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    const std::optional<Color>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The text drawn once more under itself in this colour, moved by the offset (sharp).
    // No shadow by default.
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color);
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset);

    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    // Points added between lines.
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);

    // One-line labels only: the font shrinks until the text fits the width, down to
    // minimumScaleFactor of its size (or minimumFontSize when that is larger).
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);
    // The font the text is drawn in now (after any shrinking for the width).
    Font effectiveFont() const;

    // Within the size's width (0 or less: unbounded), on numberOfLines lines; a one-line
    // label gives the whole line's width. Zero for no text.
    Size sizeThatFits(Size size) const override;
    // Where the text lands within the bounds (centred vertically).
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
    virtual void drawTextInRect(Canvas& canvas, const Rect& rect);
    void drawRect(Canvas& canvas, const Rect& rect) override;

    // The laid out text within a size (the label's settings and effective font). The last
    // two are kept until a setting changes: frames redrawn while nothing changed (during an
    // animation, or a table laid out again) reuse them.
    std::shared_ptr<const TextLayout> layoutWithin(Size constraint, int numberOfLines) const;

    std::string description() const override;

private:
    Color drawingColor() const;
    void changed();
    void recoloured();
    void measureChanged();
    TextLayout makeLayout(Size constraint, int numberOfLines) const;
    // The lines of a plain text as another label laid it out the same way, or new ones.
    std::shared_ptr<const TextLayout> sharedLayout(Size constraint, int numberOfLines) const;
    ParagraphStyle paragraphStyle(int numberOfLines) const;

    struct CachedLayout {
        Size constraint;
        int numberOfLines = 0;
        double boundsWidth = 0; // what the effective font depends on when it adjusts
        std::shared_ptr<const TextLayout> layout;
    };
    mutable CachedLayout layouts_[2];
    mutable int nextLayout_ = 0;

    std::optional<std::string> text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::systemFont(17);
    Color textColor_ = Color::black();
    std::optional<Color> highlightedTextColor_;
    std::optional<Color> shadowColor_;
    Size shadowOffset_ {0, -1};
    bool highlighted_ = false;
    bool enabled_ = true;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncateTail;
    double lineSpacing_ = 0;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    double minimumFontSize_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

} // namespace platform
