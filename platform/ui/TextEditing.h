#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Text.h"

namespace platform::textediting {

// The text with a UTF-16 range (clamped to the text) replaced.
std::string replacingRange(std::string_view text, Range range, std::string_view replacement);
// The range of the composed character ending at the UTF-16 index (empty at the start).
Range characterRangeBefore(std::string_view text, std::size_t index);
// One bullet per composed character, as secure entry shows a text.
std::string bullets(std::string_view text);

// While one lives, a text input taking the first responder from another is on its way:
// the one resigning leaves the keyboard up.
class KeyboardHandOver {
public:
    KeyboardHandOver();
    ~KeyboardHandOver();
    KeyboardHandOver(const KeyboardHandOver&) = delete;
    KeyboardHandOver& operator=(const KeyboardHandOver&) = delete;
    static bool active();
};

} // namespace platform::textediting
