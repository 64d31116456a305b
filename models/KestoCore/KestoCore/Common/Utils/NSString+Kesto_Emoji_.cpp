#include "models/KestoCore/KestoCore/Common/Utils/NSString+Kesto_Emoji_.h"

#include <string>

#include "platform/foundation/Text.h"

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isEmojiUnit(char16_t u)
{
    if (u >= 0x2100 && u <= 0x27FF) return u != 0x263B;
    if (u >= 0x2B05 && u <= 0x2B07) return true;
    if (u >= 0x2934 && u <= 0x2935) return true;
    if (u >= 0x3297 && u <= 0x3299) return true;
    switch (u) {
    case 0x00A9:
    case 0x00AE:
    case 0x231A:
    case 0x2B1B:
    case 0x2B1C:
    case 0x2B50:
    case 0x2B55:
    case 0x3030:
    case 0x303D:
        return true;
    default:
        return false;
    }
}

bool isEmojiSequence(std::u16string_view s)
{
    if (s.empty()) return false;
    if (isHighSurrogate(s[0])) {
        if (s.size() < 2) return false;
        const char32_t code = 0x10000 + ((char32_t(s[0]) - 0xD800) << 10) + (char32_t(s[1]) - 0xDC00);
        return code >= 0x1D000 && code <= 0x1F77F;
    }
    if (s.size() == 1) return isEmojiUnit(s[0]);
    return s[1] == 0x20E3;
}

} // namespace

bool isContainsEmoji(std::string_view text)
{
    const std::u16string units = platform::toUtf16(text);
    for (const platform::Range& range : platform::composedCharacterRanges(text))
        if (isEmojiSequence(std::u16string_view(units).substr(range.location, range.length))) return true;
    return false;
}
