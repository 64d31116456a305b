#pragma once

#include <string_view>

// Whether any composed character of the text is an emoji: a pair in U+1D000-U+1F77F, a
// single symbol of the dingbat, arrow and CJK-symbol blocks the keyboard offers as emoji,
// or a keycap sequence (a character followed by U+20E3).
bool isContainsEmoji(std::string_view text);
