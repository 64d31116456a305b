#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A range of a text in UTF-16 code units, as the platform counts characters.
struct Range {
    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool found() const { return location != NotFound; }
    bool operator==(const Range&) const = default;
};

// UTF-16 view of UTF-8 texts. Invalid UTF-8 bytes read as U+FFFD, one unit each.
std::size_t utf16Length(std::string_view text);
// The UTF-16 range [location, location + length) clamped to the text. A cut inside a
// surrogate pair drops the half, so the result is always valid UTF-8.
std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length);
std::string utf16Substring(std::string_view text, Range range);
std::u16string toUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string fromUtf16(std::u16string_view text);
// The byte offset in `text` of the UTF-16 offset `offset` (clamped to the text; an
// offset inside a surrogate pair rounds down to the pair's start).
std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t offset);
// Grapheme clusters (composed character sequences), as UTF-16 ranges covering the text.
std::vector<Range> composedCharacterRanges(std::string_view text);

// Trims Unicode white space and newlines from both ends.
std::string trimWhitespaceAndNewlines(std::string_view text);
bool isValidUtf8(std::string_view text);

// "%XX" escapes (either case) decoded; nullopt on a malformed escape or when the result
// is not UTF-8. "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);
// Escapes, byte by byte in upper-case hex, every character that may not stand in a URL.
// Letters, digits and !$&'()*+,-./:;=?@_~ stay, unless listed in `extraEscaped`.
std::string percentEncode(std::string_view text, std::string_view extraEscaped = {});

// The text as HTML character data or attribute value: & < > " ' become entities.
std::string htmlEscape(std::string_view text);

// Pieces between separators; empty pieces are kept ("a,,b" gives "a", "", "b"). An empty
// separator gives the text as one piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// Every occurrence of `target` replaced, left to right; an empty target changes nothing.
std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement);
// As on the platform, an empty prefix, suffix or part is never found.
bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
// Unicode case folding on both sides ("Straße" contains "STRASSE").
bool containsCaseInsensitive(std::string_view text, std::string_view part);
std::string asciiLowercase(std::string_view text);
std::string asciiUppercase(std::string_view text);

} // namespace platform
