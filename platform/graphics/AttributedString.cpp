/*
 * Keeps a UTF-8 text together with its attributes, which are stored as consecutive pieces measured
 * in UTF-16 units. The piece lengths add up to length_, and normalize() leaves no empty piece and
 * no two equal neighbours. The setters change attributes through change(), while
 * replaceCharacters() and append() alter text and pieces together, and substring() builds a new
 * string from both. Ranges are clamped to the text, so one that reaches past the end is cut short.
 */
#include "platform/graphics/AttributedString.h"

#include <algorithm>

namespace platform {

namespace {

TextAttributes attributesWith(Font font, Color color)
{
    TextAttributes a;
    a.font = font;
    a.color = color;
    return a;
}

} // namespace

AttributedString::AttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text))
    , length_(utf16Length(text_))
    , defaults_(std::move(attributes))
{
    // Empty text has no piece; its attributes live on in defaults_, which attributesAt() then
    // returns.
    if (length_ > 0) pieces_.push_back({length_, defaults_});
}

AttributedString::AttributedString(std::string text, Font font, Color color)
    : AttributedString(std::move(text), attributesWith(font, color))
{
}

// Cuts each piece into the part before the range, the part in it and the part after, and applies
// the change to the middle one. One piece of 10 with the range {3, 4} gives cuts at 3 and 7, so
// pieces of 3, 4 and 3. A piece outside the range has both cuts at one of its ends and is kept
// whole.
template <typename Change> void AttributedString::change(Range range, Change&& apply)
{
    std::size_t begin = std::min(range.location, length_);
    // The length is limited before it is added, so a huge one meaning "to the end" cannot
    // overflow: {4, max} in 10 units ends at 4 + 6.
    std::size_t end = std::min(begin + std::min(range.length, length_ - begin), length_);
    if (begin >= end) return;
    std::vector<Piece> out;
    // A range has two ends, and each splits at most one piece.
    out.reserve(pieces_.size() + 2);
    std::size_t at = 0;
    for (Piece& piece : pieces_) {
        std::size_t pieceEnd = at + piece.length;
        std::size_t cut0 = std::clamp(begin, at, pieceEnd);
        std::size_t cut1 = std::clamp(end, at, pieceEnd);
        if (cut0 > at) out.push_back({cut0 - at, piece.attributes});
        if (cut1 > cut0) {
            Piece changed {cut1 - cut0, piece.attributes};
            apply(changed.attributes);
            out.push_back(std::move(changed));
        }
        if (pieceEnd > cut1) out.push_back({pieceEnd - cut1, piece.attributes});
        at = pieceEnd;
    }
    pieces_ = std::move(out);
    normalize();
}

// Merging equal neighbours makes runs() return the longest stretches of equal attributes, whatever
// order of edits led there.
void AttributedString::normalize()
{
    std::vector<Piece> out;
    for (Piece& piece : pieces_) {
        if (piece.length == 0) continue;
        if (!out.empty() && out.back().attributes == piece.attributes)
            out.back().length += piece.length;
        else
            out.push_back(std::move(piece));
    }
    pieces_ = std::move(out);
}

// Replaces the whole set of attributes; the setters below change one and leave the rest.
void AttributedString::setAttributes(Range range, const TextAttributes& attributes)
{
    change(range, [&](TextAttributes& a) { a = attributes; });
}
void AttributedString::setFont(Range range, Font font)
{
    change(range, [&](TextAttributes& a) { a.font = font; });
}
void AttributedString::setColor(Range range, Color color)
{
    change(range, [&](TextAttributes& a) { a.color = color; });
}
void AttributedString::setUnderline(Range range, bool underline)
{
    change(range, [&](TextAttributes& a) { a.underline = underline; });
}
void AttributedString::setStrikethrough(Range range, bool strikethrough)
{
    change(range, [&](TextAttributes& a) { a.strikethrough = strikethrough; });
}
void AttributedString::setKern(Range range, double kern)
{
    change(range, [&](TextAttributes& a) { a.kern = kern; });
}
void AttributedString::setBaselineOffset(Range range, double offset)
{
    change(range, [&](TextAttributes& a) { a.baselineOffset = offset; });
}
void AttributedString::setTag(Range range, int tag)
{
    change(range, [&](TextAttributes& a) { a.tag = tag; });
}
void AttributedString::setPlaceholder(Range range, std::optional<TextPlaceholder> placeholder)
{
    change(range, [&](TextAttributes& a) { a.placeholder = placeholder; });
}

// A location at or past the end gets the last piece's attributes.
TextAttributes AttributedString::attributesAt(std::size_t location) const
{
    if (pieces_.empty()) return defaults_;
    std::size_t at = 0;
    for (const Piece& piece : pieces_) {
        if (location < at + piece.length) return piece.attributes;
        at += piece.length;
    }
    return pieces_.back().attributes;
}

std::vector<AttributedString::Run> AttributedString::runs() const
{
    std::vector<Run> out;
    std::size_t at = 0;
    for (const Piece& piece : pieces_) {
        out.push_back({{at, piece.length}, piece.attributes});
        at += piece.length;
    }
    return out;
}

void AttributedString::replaceCharacters(Range range, std::string_view replacement)
{
    std::size_t begin = std::min(range.location, length_);
    std::size_t end = begin + std::min(range.length, length_ - begin);
    // Replaced text passes on the attributes of its first character; an insertion takes those of
    // the character before it, or of the first one at the start.
    TextAttributes attributes = begin < end || begin == 0 ? attributesAt(begin) : attributesAt(begin - 1);
    std::size_t b0 = utf8OffsetOfUtf16(text_, begin);
    std::size_t b1 = utf8OffsetOfUtf16(text_, end);
    // Cutting inside a surrogate pair rounds down: recount what actually goes.
    std::size_t removedUnits = utf16Length(std::string_view(text_).substr(b0, b1 - b0));
    std::size_t addedUnits = utf16Length(replacement);
    // The range must match the bytes really removed. In "a😀b", with the emoji at units 1 and 2,
    // the range {2, 2} rounds down to the emoji's start: three units go, from 1 to 4.
    begin = utf16Length(std::string_view(text_).substr(0, b0));
    end = begin + removedUnits;

    std::vector<Piece> out;
    std::size_t at = 0;
    for (const Piece& piece : pieces_) { // what stays before the range
        std::size_t hi = std::min(at + piece.length, begin);
        if (hi > at) out.push_back({hi - at, piece.attributes});
        at += piece.length;
    }
    if (addedUnits > 0) out.push_back({addedUnits, attributes});
    at = 0;
    for (const Piece& piece : pieces_) { // and after it
        std::size_t lo = std::max(at, end);
        if (at + piece.length > lo) out.push_back({at + piece.length - lo, piece.attributes});
        at += piece.length;
    }
    // The new text is complete before it is assigned, so replacement may be a view into the old
    // one.
    text_ = std::string(text_.substr(0, b0)) + std::string(replacement) + text_.substr(b1);
    length_ = length_ - removedUnits + addedUnits;
    pieces_ = std::move(out);
    normalize();
}

void AttributedString::append(const AttributedString& other)
{
    // The defaults of an empty string are not taken over.
    if (other.pieces_.empty()) return;
    text_ += other.text_;
    length_ += other.length_;
    pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
    normalize();
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes)
{
    append(AttributedString(std::string(text), attributes));
}

AttributedString AttributedString::substring(Range range) const
{
    std::size_t begin = std::min(range.location, length_);
    std::size_t end = begin + std::min(range.length, length_ - begin);
    // A cut inside a surrogate pair drops the half, on either side.
    auto insidePair = [&](std::size_t unit) {
        return unit < length_
            && utf16Length(std::string_view(text_).substr(0, utf8OffsetOfUtf16(text_, unit))) != unit;
    };
    if (insidePair(begin)) ++begin;
    if (insidePair(end)) --end;
    // An empty range inside a pair moves begin up and end down, as {2, 0} in "a😀b" gives 3 and 1,
    // and the length below would wrap around.
    if (end < begin) end = begin;
    AttributedString out(utf16Substring(text_, begin, end - begin), attributesAt(begin));
    // The constructor gave the text a single piece; the real ones are copied in below. Its
    // attributes remain as the defaults, which an empty result still reports.
    out.pieces_.clear();
    std::size_t at = 0;
    for (const Piece& piece : pieces_) {
        // The overlap of piece and range; without one, hi is not above lo.
        std::size_t lo = std::max(at, begin), hi = std::min(at + piece.length, end);
        if (hi > lo) out.pieces_.push_back({hi - lo, piece.attributes});
        at += piece.length;
    }
    out.normalize();
    return out;
}

} // namespace platform
