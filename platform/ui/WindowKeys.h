#pragma once

#include <functional>
#include <string_view>

namespace platform {

// The keys the window passes on to the application (other keys are typed text).
enum class WindowKey { Return, Escape, Backspace };

// What the window does with a key. An alert or sheet on top takes Escape (its cancel
// button) and Return (its default button); otherwise Return and Backspace go to the text
// being edited and Escape calls back. False when nothing took the key.
bool passWindowKey(WindowKey key, const std::function<void()>& back);

// Text typed (or committed by the input method) goes to the text being edited, in place of
// its composition, as the field's keyboard types it (a number pad only digits). False when
// nothing is being edited or the text took none of it.
bool passWindowText(std::string_view text);

} // namespace platform
