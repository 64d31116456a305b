#include "platform/ui/Keyboard.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"

namespace platform {

Value RectValue::make(Rect rect)
{
    return Value(std::make_shared<RectValue>(rect));
}

std::string RectValue::description() const
{
    return stringWithFormat(
        "NSRect: {{%g, %g}, {%g, %g}}", rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height);
}

std::string keyboardTypedText(KeyboardType type, std::string_view text)
{
    if (type != KeyboardType::NumberPad) return std::string(text);
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::optional<Rect> rectFromValue(const Value& value)
{
    auto boxed = std::dynamic_pointer_cast<RectValue>(value.object());
    if (!boxed) return std::nullopt;
    return boxed->rect();
}

namespace keyboard {
namespace {
struct KeyboardState {
    bool visible = false;
    double height = 0;
};
// A singleton so that resetSingletons() puts the keyboard away between tests.
KeyboardState& state()
{
    return Singleton<KeyboardState>::shared();
}

void post(const char* willName, const char* didName, Rect begin, Rect end)
{
    auto info = Value::dictionary({
        {KeyboardFrameBeginUserInfoKey, RectValue::make(begin)},
        {KeyboardFrameEndUserInfoKey, RectValue::make(end)},
        {KeyboardBoundsUserInfoKey, RectValue::make(Rect::make(0, 0, end.size.width, end.size.height))},
        {KeyboardAnimationDurationUserInfoKey, KeyboardAnimationDuration},
        {KeyboardAnimationCurveUserInfoKey, 7},
    });
    auto& center = NotificationCenter::defaultCenter();
    center.postNotificationName(KeyboardWillChangeFrameNotification, nullptr, info);
    center.postNotificationName(willName, nullptr, info);
    center.postNotificationName(KeyboardDidChangeFrameNotification, nullptr, info);
    center.postNotificationName(didName, nullptr, info);
}

Rect frameFor(double height, bool onScreen)
{
    Rect screen = screenBounds();
    double y = screen.size.height - (onScreen ? height : 0);
    return Rect::make(0, y, screen.size.width, height);
}
} // namespace

bool isVisible()
{
    return state().visible;
}

Rect frame()
{
    return state().visible ? frameFor(state().height, true) : Rect::zero();
}

void show(double accessoryHeight)
{
    double height = KeyboardHeight + std::max(0.0, accessoryHeight);
    auto& s = state();
    if (s.visible && s.height == height) return;
    Rect begin = s.visible ? frameFor(s.height, true) : frameFor(height, false);
    s.visible = true;
    s.height = height;
    post(KeyboardWillShowNotification, KeyboardDidShowNotification, begin, frameFor(height, true));
}

void hide()
{
    auto& s = state();
    if (!s.visible) return;
    s.visible = false;
    post(KeyboardWillHideNotification, KeyboardDidHideNotification, frameFor(s.height, true),
        frameFor(s.height, false));
}

void reset()
{
    state() = {};
}
} // namespace keyboard

} // namespace platform
