#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace platform {

// Space a run keeps free in a line for something drawn by the caller (a picture in a
// text): its advance and its extent above and below the baseline, in points.
struct TextPlaceholder {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    bool operator==(const TextPlaceholder&) const = default;
};

// What one stretch of an attributed text looks like.
struct TextAttributes {
    Font font;
    Color color = Color::black();
    bool underline = false;
    bool strikethrough = false;
    double kern = 0; // extra space between characters, in points
    double baselineOffset = 0; // points, positive raises the text
    // A number the caller attaches to a stretch (0: none), reported back by the glyph runs
    // of a layout so a drawn run can be told apart (links, pictures).
    int tag = 0;
    std::optional<TextPlaceholder> placeholder;

    bool operator==(const TextAttributes&) const = default;
};

// A UTF-8 text with attributes over UTF-16 ranges, as the platform counts characters.
// Every character has one set of attributes; ranges are clamped to the text.
class AttributedString {
public:
    struct Run {
        Range range;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});
    AttributedString(std::string text, Font font, Color color = Color::black());

    const std::string& string() const { return text_; }
    std::size_t length() const { return length_; } // UTF-16 units
    bool empty() const { return text_.empty(); }

    void setAttributes(Range range, const TextAttributes& attributes);
    void setFont(Range range, Font font);
    void setColor(Range range, Color color);
    void setUnderline(Range range, bool underline = true);
    void setStrikethrough(Range range, bool strikethrough = true);
    void setKern(Range range, double kern);
    void setBaselineOffset(Range range, double offset);
    void setTag(Range range, int tag);
    void setPlaceholder(Range range, std::optional<TextPlaceholder> placeholder);

    // The attributes of the character at `location` (of the last one past the end; the
    // defaults for an empty text).
    TextAttributes attributesAt(std::size_t location) const;
    // Maximal stretches with one set of attributes, in order, covering the text.
    std::vector<Run> runs() const;

    // The replacement takes the attributes of the first replaced character (of the one
    // before, for an insertion).
    void replaceCharacters(Range range, std::string_view replacement);
    void append(const AttributedString& other);
    void append(std::string_view text, const TextAttributes& attributes);
    AttributedString substring(Range range) const;

    bool operator==(const AttributedString&) const = default;

private:
    template <typename Change> void change(Range range, Change&& apply);
    void normalize();

    struct Piece {
        std::size_t length; // UTF-16 units
        TextAttributes attributes;
        bool operator==(const Piece&) const = default;
    };
    std::string text_;
    std::size_t length_ = 0;
    std::vector<Piece> pieces_;
    TextAttributes defaults_;
};

} // namespace platform
