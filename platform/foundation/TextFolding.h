#pragma once

#include <string>
#include <string_view>

namespace platform {

// Case-folded and with its diacritics taken off (decomposed, combining marks dropped), so
// "Émile" and "emile" compare equal: the form for case- and diacritic-insensitive matching.
std::string foldedForMatching(std::string_view text);
// Whether text begins with prefix, ignoring case and diacritics; an empty prefix always does.
bool hasPrefixIgnoringCaseAndDiacritics(std::string_view text, std::string_view prefix);

} // namespace platform
