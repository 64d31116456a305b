/*
 * Measures, cuts, converts, searches and escapes UTF-8 text, with positions counted in UTF-16 code
 * units. Counting, cutting, trimming and validation walk the bytes through decodeAt, which moves
 * on by at least one byte and reads bad bytes as U+FFFD, so offsets from one function fit the
 * others even on broken input. Grapheme clusters and case-insensitive search go through ICU on a
 * UTF-16 copy, while splitting, replacing and escaping work on plain bytes. The one state kept
 * between calls is a break iterator per thread.
 */
#include "platform/foundation/Text.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point at text[i]; returns the bytes it takes. Overlong forms,
// surrogates and values past U+10FFFF are invalid: one byte reads as U+FFFD.
std::size_t decodeAt(std::string_view text, std::size_t i, char32_t& cp, bool& valid)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    valid = true;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // n is the sequence length the lead byte announces, min the smallest code point that length
    // may carry. n stays 0 for bytes that cannot lead: stray continuation bytes, 0xC0 and 0xC1
    // (always overlong), and 0xF5 upwards (past U+10FFFF).
    std::size_t n = 0;
    char32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    }
    // The length is checked before any following byte is read, so the loop below stays inside the
    // text.
    if (n == 0 || i + n > text.size()) {
        valid = false, cp = Replacement;
        return 1;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const unsigned char b = byte(i + k);
        // Only the lead byte is given up, since the offending byte may start a character of its
        // own: C3 28 reads as U+FFFD, then "(".
        if ((b & 0xC0) != 0x80) {
            valid = false, cp = Replacement;
            return 1;
        }
        // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches what the lead byte alone does not show: E0 80 80 gives 0, below min; ED A0 80 gives
    // the surrogate 0xD800; F4 90 80 80 gives 0x110000. The remaining bytes are then decoded
    // singly, so ED A0 80 counts as three U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        valid = false, cp = Replacement;
        return 1;
    }
    return n;
}

// Does not check cp: callers must pass no surrogate and nothing past U+10FFFF, or the output is
// not valid UTF-8.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isWhitespaceOrNewline(char32_t cp)
{
    switch (cp) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        // The second range stops at U+200A, so the zero-width space U+200B counts as text.
        return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x2000 && cp <= 0x200A);
    }
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '%' is not in the list, so a literal percent sign gets escaped and percentDecode can restore the
// text exactly.
bool staysInUrl(unsigned char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!$&'()*+,-./:;=?@_~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Lets a unique_ptr own the ICU handle, which is closed when its thread ends.
struct BreakIteratorCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

} // namespace

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    char32_t cp;
    bool valid;
    for (std::size_t i = 0; i < text.size();) {
        i += decodeAt(text, i, cp, valid);
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length)
{
    // Keeps the sum from wrapping: location 3 with length NotFound would otherwise end at 2 and
    // give nothing.
    const std::size_t end = length > Range::NotFound - location ? Range::NotFound : location + length;
    std::string out;
    std::size_t unit = 0;
    char32_t cp;
    bool valid;
    for (std::size_t i = 0; i < text.size() && unit < end;) {
        const std::size_t n = decodeAt(text, i, cp, valid);
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
        // A code point is taken only if all its units lie in the range. For "a😀b" with 0 and 2,
        // the emoji spans units 1 to 3, passes the end at 2 and is left out.
        if (unit >= location && unit + units <= end) {
            // Good bytes are copied as they stand; a bad byte becomes U+FFFD, which keeps the
            // result valid UTF-8.
            if (valid)
                out.append(text.substr(i, n));
            else
                appendUtf8(out, Replacement);
        }
        unit += units;
        i += n;
    }
    return out;
}

std::string utf16Substring(std::string_view text, Range range)
{
    return utf16Substring(text, range.location, range.length);
}

std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t offset)
{
    std::size_t unit = 0;
    char32_t cp;
    bool valid;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = decodeAt(text, i, cp, valid);
        const std::size_t units = cp >= 0x10000 ? 2 : 1;
        // Stops before a character that would pass the offset. In "a中😀b" offset 3 falls inside the
        // emoji (units 2 to 4), so the answer is byte 4, where it starts.
        if (unit + units > offset) break;
        unit += units;
        i += n;
    }
    return i;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for any input: no character has more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    char32_t cp;
    bool valid;
    for (std::size_t i = 0; i < text.size();) {
        i += decodeAt(text, i, cp, valid);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower
            // ten, 0x200, give 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate counts as a pair only when a low one follows; the index check comes
        // first, so a high surrogate at the very end falls through to the replacement branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, Replacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::vector<Range> composedCharacterRanges(std::string_view text)
{
    std::vector<Range> ranges;
    const std::u16string units = toUtf16(text);
    if (units.empty()) return ranges;
    // Opening a break iterator loads rules; keep one per thread.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator;
    UErrorCode status = U_ZERO_ERROR;
    if (!iterator) {
        iterator.reset(ubrk_open(UBRK_CHARACTER, "en_US_POSIX", nullptr, 0, &status));
        // Leaves the pointer empty after a failure, so the next call on this thread tries to open
        // it again.
        if (U_FAILURE(status)) iterator.reset();
    }
    if (iterator) {
        status = U_ZERO_ERROR;
        ubrk_setText(iterator.get(), reinterpret_cast<const UChar*>(units.data()),
            static_cast<int32_t>(units.size()), &status);
    }
    if (!iterator || U_FAILURE(status)) {
        // Without ICU's boundaries the whole text becomes one range, so the ranges still cover it.
        ranges.push_back({0, units.size()});
        return ranges;
    }
    int32_t start = ubrk_first(iterator.get());
    // Each boundary ends one cluster and starts the next: "e", a combining acute and "x" have
    // boundaries 0, 2 and 3, giving {0, 2} and {2, 1}.
    for (int32_t next = ubrk_next(iterator.get()); next != UBRK_DONE; next = ubrk_next(iterator.get())) {
        ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(next - start)});
        start = next;
    }
    // Do not keep a pointer to this call's buffer.
    status = U_ZERO_ERROR;
    ubrk_setText(iterator.get(), nullptr, 0, &status);
    return ranges;
}

std::string trimWhitespaceAndNewlines(std::string_view text)
{
    std::size_t begin = 0;
    char32_t cp;
    bool valid;
    while (begin < text.size()) {
        const std::size_t n = decodeAt(text, begin, cp, valid);
        // An invalid byte counts as text, so trimming stops there and keeps it.
        if (!valid || !isWhitespaceOrNewline(cp)) break;
        begin += n;
    }
    // Scan forwards, remembering where the last non-space character ends.
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        const std::size_t n = decodeAt(text, i, cp, valid);
        i += n;
        // end starts at begin, so a text of nothing but white space gives "". For " a b " begin is
        // 1 and end moves to 2, then 4, leaving "a b".
        if (!valid || !isWhitespaceOrNewline(cp)) end = i;
    }
    return std::string(text.substr(begin, end - begin));
}

bool isValidUtf8(std::string_view text)
{
    char32_t cp;
    bool valid;
    for (std::size_t i = 0; i < text.size();) {
        i += decodeAt(text, i, cp, valid);
        if (!valid) return false;
    }
    return true;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both hex digits must be there before they are read; "%4" ends the decoding with nullopt.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexDigit(text[i + 1]);
        const int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // Checked on the finished bytes, because one character may be spread over several escapes, as
    // in "%E4%B8%AD".
    if (!isValidUtf8(out)) return std::nullopt;
    return out;
}

std::string percentEncode(std::string_view text, std::string_view extraEscaped)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up give a table index of 0 to 15 in the shifts below.
        const auto c = static_cast<unsigned char>(ch);
        if (staysInUrl(c) && extraEscaped.find(ch) == std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += Hex[c >> 4];
            out += Hex[c & 0x0F];
        }
    }
    return out;
}

std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) break;
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    // The rest after the last separator is added even when empty, so the result has at least one
    // piece and "a," gives "a" and "".
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view target, std::string_view replacement)
{
    if (target.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t found = text.find(target, start);
        if (found == std::string_view::npos) break;
        out.append(text.substr(start, found - start));
        out.append(replacement);
        // The search goes on after the match in the source text and does not look at what was put
        // in, so replacing "x" by "xx" ends.
        start = found + target.size();
    }
    out.append(text.substr(start));
    return out;
}

bool hasPrefix(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.starts_with(prefix);
}

bool hasSuffix(std::string_view text, std::string_view suffix)
{
    return !suffix.empty() && text.ends_with(suffix);
}

bool contains(std::string_view text, std::string_view part)
{
    return !part.empty() && text.find(part) != std::string_view::npos;
}

bool containsCaseInsensitive(std::string_view text, std::string_view part)
{
    if (part.empty()) return false;
    icu::UnicodeString haystack = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
    icu::UnicodeString needle = icu::UnicodeString::fromUTF8(icu::StringPiece(part.data(), part.size()));
    // Both sides are folded in full, which can change their length: "ß" becomes "ss", so the match
    // position does not apply to the original text.
    haystack.foldCase();
    needle.foldCase();
    return haystack.indexOf(needle) >= 0;
}

// Bytes of non-ASCII characters lie outside A to Z, so multi-byte characters pass through
// unchanged.
std::string asciiLowercase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string asciiUppercase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each source byte is looked at once, so the "&" of an entity just written is not escaped
    // again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace platform
