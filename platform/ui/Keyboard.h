#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

// Posted by the default centre as a text input takes or gives up the keyboard; the user
// info holds the frames (RectValue objects, screen coordinates) and the duration.
inline constexpr const char* KeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* KeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* KeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* KeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* KeyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* KeyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";

inline constexpr const char* KeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* KeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
// The end frame's size at the origin (the older key some screens still read).
inline constexpr const char* KeyboardBoundsUserInfoKey = "UIKeyboardBoundsUserInfoKey";
inline constexpr const char* KeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* KeyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

inline constexpr double KeyboardAnimationDuration = 0.25;
// The keyboard's own height without an accessory view.
inline constexpr double KeyboardHeight = 216;

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad,
    Twitter,
    WebSearch,
};

// What a keyboard of the type lets through of typed text: a number pad offers digits
// only, so everything else is dropped; other types take the text whole.
std::string keyboardTypedText(KeyboardType type, std::string_view text);

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

// A rectangle boxed for a Value (the platform's value wrapper of geometry).
class RectValue : public Object {
public:
    explicit RectValue(Rect rect)
        : rect_(rect)
    {
    }
    static Value make(Rect rect);
    Rect rect() const { return rect_; }
    std::string description() const override;

private:
    Rect rect_;
};

// The rectangle of a boxed value; nullopt for anything else.
std::optional<Rect> rectFromValue(const Value& value);

// The keyboard of the screen: one at a time, shown for the first responder that edits.
namespace keyboard {
bool isVisible();
// The frame on screen, accessory view included (zero while hidden).
Rect frame();
// Posts will-change-frame and will-show, then did-change-frame and did-show (nothing when
// already shown with that height). The keyboard is drawn at the bottom of the screen, its
// keys of the type (a digit pad or the letters, the return key named after its type), in a
// window over the screens that takes the touches it covers; typing stays the window's.
void show(double accessoryHeight, KeyboardType type = KeyboardType::Default,
    ReturnKeyType returnKey = ReturnKeyType::Default);
// Posts will-change-frame and will-hide, then did-change-frame and did-hide.
void hide();
// Forgets the state (tests).
void reset();
} // namespace keyboard

} // namespace platform
