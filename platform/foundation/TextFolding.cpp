/*
 * Reduces text to a form for matching without regard to case or accents: ICU folds the case,
 * decomposes to NFD and the non-spacing marks are dropped.
 */
#include "platform/foundation/TextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform {

std::string foldedForMatching(std::string_view text)
{
    icu::UnicodeString folded = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    folded.foldCase();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    // If the normalizer is unavailable or fails, the text stays case-folded but keeps its accents.
    if (U_SUCCESS(status)) {
        const icu::UnicodeString decomposed = nfd->normalize(folded, status);
        if (U_SUCCESS(status)) {
            folded.remove();
            for (int32_t i = 0; i < decomposed.length();) {
                const UChar32 c = decomposed.char32At(i);
                // "É" is by now "e" followed by U+0301; the mark is skipped and "e" stays.
                if (u_charType(c) != U_NON_SPACING_MARK) folded.append(c);
                i += U16_LENGTH(c);
            }
        }
    }
    std::string out;
    folded.toUTF8String(out);
    return out;
}

bool hasPrefixIgnoringCaseAndDiacritics(std::string_view text, std::string_view prefix)
{
    return foldedForMatching(text).starts_with(foldedForMatching(prefix));
}

} // namespace platform
