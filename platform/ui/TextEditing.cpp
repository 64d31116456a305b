/*
 * Helpers for editing UTF-8 text through UTF-16 ranges, plus a per-thread count of living
 * KeyboardHandOver objects that active reads.
 */
#include "platform/ui/TextEditing.h"

#include <algorithm>

namespace platform::textediting {

std::string replacingRange(std::string_view text, Range range, std::string_view replacement)
{
    std::size_t length = utf16Length(text);
    std::size_t start = std::min(range.location, length);
    // Capping the length before adding keeps a huge one from wrapping: with 5 units, start 3 and
    // length 10, end is 5.
    std::size_t end = std::min(length, start + std::min(range.length, length - start));
    std::size_t from = utf8OffsetOfUtf16(text, start);
    std::size_t to = utf8OffsetOfUtf16(text, end);
    std::string result(text.substr(0, from));
    result += replacement;
    result += text.substr(to);
    return result;
}

Range characterRangeBefore(std::string_view text, std::size_t index)
{
    Range found {std::min(index, utf16Length(text)), 0};
    for (const Range& r : composedCharacterRanges(text)) {
        if (r.end() > index) break;
        found = r;
    }
    // An index inside a character yields an empty range there: "a" plus a surrogate pair, index 2,
    // gives {2, 0}.
    if (found.end() != std::min(index, utf16Length(text))) return {std::min(index, utf16Length(text)), 0};
    return found;
}

std::string bullets(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0, n = composedCharacterRanges(text).size(); i < n; ++i)
        result += "\u2022";
    return result;
}

namespace {
// A count rather than a flag, so nested hand-overs stay active until the last ends.
thread_local int handOvers = 0;
}

KeyboardHandOver::KeyboardHandOver()
{
    ++handOvers;
}

KeyboardHandOver::~KeyboardHandOver()
{
    --handOvers;
}

bool KeyboardHandOver::active()
{
    return handOvers > 0;
}

} // namespace platform::textediting
