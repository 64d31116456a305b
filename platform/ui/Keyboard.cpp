/*
 * Stands in for the phone's on-screen keyboard: it draws the keys in a window of its own and tells
 * observers when the keyboard's frame changes. Showing updates the window, then the stored
 * visibility and height, and then posts the notifications; hiding takes the window away, clears
 * the visibility and posts the reverse movement. The stored height includes an accessory view,
 * while the window covers the keys alone. All of this state sits in one singleton, so resetting it
 * also removes the window. Rectangles travel in the notifications as boxed values, which the
 * functions at the top wrap and unwrap.
 */
#include "platform/ui/Keyboard.h"

#include <algorithm>

#include "platform/device/Screen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Window.h"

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
    // Only the number pad filters; the phone and decimal pads pass text through unchanged. On the
    // number pad "1a2.3" becomes "123", and the bytes of multi-byte UTF-8 characters are dropped
    // too, as none lies between '0' and '9'.
    if (type != KeyboardType::NumberPad) return std::string(text);
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::optional<Rect> rectFromValue(const Value& value)
{
    // An object of another type fails the cast and gives an empty result instead of a wrong
    // rectangle.
    auto boxed = std::dynamic_pointer_cast<RectValue>(value.object());
    if (!boxed) return std::nullopt;
    return boxed->rect();
}

namespace keyboard {
namespace {

// Above the screens, under alerts, with the accessory view on its top edge.
constexpr double KeyboardWindowLevel = WindowLevelNormal + 1;

// Chooses the drawn layout only; which characters may be typed is decided separately in
// keyboardTypedText.
bool isDigitPad(KeyboardType type)
{
    return type == KeyboardType::NumberPad || type == KeyboardType::PhonePad || type == KeyboardType::DecimalPad;
}

std::string returnKeyTitle(ReturnKeyType type)
{
    switch (type) {
    case ReturnKeyType::Go: return "前往";
    case ReturnKeyType::Google:
    case ReturnKeyType::Yahoo:
    case ReturnKeyType::Search: return "搜索";
    case ReturnKeyType::Join: return "加入";
    case ReturnKeyType::Next: return "下一项";
    case ReturnKeyType::Route: return "路线";
    case ReturnKeyType::Send: return "发送";
    case ReturnKeyType::Done: return "完成";
    case ReturnKeyType::EmergencyCall: return "紧急";
    // Leaves the switch for the title at the end, which also serves a value outside the
    // enumeration.
    case ReturnKeyType::Default: break;
    }
    return "换行";
}

// The keys of the phone's keyboard, drawn only: a person's typing comes from the window's
// own keys. It takes every touch on it, as the keyboard does.
class KeyboardPanel : public View {
public:
    using View::View;

    void setKind(KeyboardType type, ReturnKeyType returnKey)
    {
        // Every show() comes through here, so an unchanged kind must not cause a redraw.
        if (type == type_ && returnKey == returnKey_) return;
        type_ = type;
        returnKey_ = returnKey;
        setNeedsDisplay();
    }

    void drawRect(Canvas& canvas, const Rect&) override
    {
        const Size size = bounds().size;
        canvas.fillRect(bounds(), Color::fromRGB(0xD1D5DB));
        if (isDigitPad(type_)) {
            drawDigits(canvas, size);
        } else {
            drawLetters(canvas, size);
        }
    }

private:
    static void label(Canvas& canvas, const Rect& key, const std::string& text, double size, Color colour = Color::black())
    {
        const Font font = Font::systemFont(size);
        const Size measured = sizeWithFont(text, font);
        // The text box is as high as the measured text and centred on the key's middle; the
        // alignment handles the horizontal direction.
        drawText(canvas, text,
            Rect::make(key.origin.x, key.midY() - measured.height / 2, key.size.width, measured.height), font,
            colour, TextAlignment::Center);
    }

    static void key(Canvas& canvas, const Rect& r, const std::string& text, double size, bool special)
    {
        // The grey shape lies one point lower than the face drawn over it, so a thin strip stays
        // visible as the key's lower edge.
        canvas.setFillColor(Color::fromRGB(0x898A8D));
        canvas.beginPath();
        canvas.addRoundedRect(Rect::make(r.origin.x, r.origin.y + 1, r.size.width, r.size.height), 5);
        canvas.fillPath();
        canvas.setFillColor(special ? Color::fromRGB(0xABB3BD) : Color::white());
        canvas.beginPath();
        canvas.addRoundedRect(r, 5);
        canvas.fillPath();
        if (!text.empty()) label(canvas, r, text, size);
    }

    // The shift key's arrow and the delete key's tag with its cross, in lines (the font
    // has no such signs).
    static void shiftMark(Canvas& canvas, const Rect& key)
    {
        const Point c {key.midX(), key.midY()};
        canvas.setStrokeColor(Color::black());
        canvas.setLineWidth(1.5);
        canvas.beginPath();
        canvas.moveTo({c.x, c.y - 9});
        canvas.lineTo({c.x + 8, c.y});
        canvas.lineTo({c.x + 4, c.y});
        canvas.lineTo({c.x + 4, c.y + 7});
        canvas.lineTo({c.x - 4, c.y + 7});
        canvas.lineTo({c.x - 4, c.y});
        canvas.lineTo({c.x - 8, c.y});
        canvas.closePath();
        canvas.strokePath();
    }

    static void deleteMark(Canvas& canvas, const Rect& key)
    {
        const Point c {key.midX(), key.midY()};
        canvas.setStrokeColor(Color::black());
        canvas.setLineWidth(1.5);
        canvas.beginPath();
        canvas.moveTo({c.x - 11, c.y});
        canvas.lineTo({c.x - 5, c.y - 7});
        canvas.lineTo({c.x + 11, c.y - 7});
        canvas.lineTo({c.x + 11, c.y + 7});
        canvas.lineTo({c.x - 5, c.y + 7});
        canvas.closePath();
        canvas.moveTo({c.x - 1, c.y - 3});
        canvas.lineTo({c.x + 6, c.y + 3});
        canvas.moveTo({c.x + 6, c.y - 3});
        canvas.lineTo({c.x - 1, c.y + 3});
        canvas.strokePath();
    }

    void drawLetters(Canvas& canvas, Size size) const
    {
        const double gap = 6, side = 3, top = 11, rowGap = 12;
        // Four rows share what is left after the top margin, three row gaps and 3 points at the
        // bottom. A panel 216 high gives keys of (216 - 11 - 36 - 3) / 4 = 41.5.
        const double height = (size.height - top - 3 * rowGap - 3) / 4;
        // The top row sets the width for all letters: ten keys, nine gaps and two margins. A panel
        // 320 wide gives (320 - 6 - 54) / 10 = 26.
        const double width = (size.width - 2 * side - 9 * gap) / 10;
        const auto y = [&](int row) { return top + row * (height + rowGap); };
        const auto letters = [&](std::string_view row, double x, int index) {
            for (char c : row) {
                key(canvas, Rect::make(x, y(index), width, height), std::string(1, c), 22, false);
                x += width + gap;
            }
        };
        letters("qwertyuiop", side, 0);
        // Shorter rows keep the key width and are centred: at 320 wide, nine keys of 26 and eight
        // gaps of 6 start at x = 19.
        letters("asdfghjkl", (size.width - 9 * width - 8 * gap) / 2, 1);
        const double wide = width * 1.35;
        // Drawn with an empty title, so only the key's shape appears, and the mark is then stroked
        // on top. The delete key works the same way.
        key(canvas, Rect::make(side, y(2), wide, height), "", 18, true);
        shiftMark(canvas, Rect::make(side, y(2), wide, height));
        letters("zxcvbnm", (size.width - 7 * width - 6 * gap) / 2, 2);
        key(canvas, Rect::make(size.width - side - wide, y(2), wide, height), "", 18, true);
        deleteMark(canvas, Rect::make(size.width - side - wide, y(2), wide, height));
        const double small = width * 1.35, returnWidth = width * 2.8;
        double x = side;
        key(canvas, Rect::make(x, y(3), small, height), "123", 15, true);
        x += small + gap;
        key(canvas, Rect::make(x, y(3), small, height), "中", 15, true);
        x += small + gap;
        // The space key takes what the fixed keys leave. At 320 wide, x is 85.2 and the return key
        // 72.8, so it gets 320 - 3 - 72.8 - 6 - 85.2 = 153.
        const double spaceWidth = size.width - side - returnWidth - gap - x;
        key(canvas, Rect::make(x, y(3), spaceWidth, height), "空格", 15, false);
        key(canvas, Rect::make(size.width - side - returnWidth, y(3), returnWidth, height), returnKeyTitle(returnKey_),
            15, true);
    }

    void drawDigits(Canvas& canvas, Size size) const
    {
        static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", ""};
        static const char* const letters[] = {"", "ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ", "", "", ""};
        // Three columns and four rows, half a point apart; the panel's background shows through as
        // the dividing lines.
        const double line = 0.5, width = (size.width - 2 * line) / 3, height = (size.height - 3 * line) / 4;
        for (int i = 0; i < 12; ++i) {
            // The remainder gives the column and the quotient the row: index 10, the "0", falls in
            // the middle of the last row.
            const Rect r = Rect::make((i % 3) * (width + line), (i / 3) * (height + line), width, height);
            std::string title = digits[i];
            // The bottom left cell depends on the pad and stays blank on the number pad.
            if (i == 9 && type_ == KeyboardType::DecimalPad) title = ".";
            if (i == 9 && type_ == KeyboardType::PhonePad) title = "+*#";
            const bool special = i == 9 || i == 11;
            canvas.fillRect(r, special ? Color::fromRGB(0xD1D5DB) : Color::white());
            if (i == 11) deleteMark(canvas, r);
            // Reached after the background and the delete mark are drawn, so cells without a title
            // still get both.
            if (title.empty()) continue;
            if (i < 9) {
                // Taking 14 points off the box moves the digit up by 7, which makes room for the
                // letters beneath it.
                label(canvas, Rect::make(r.origin.x, r.origin.y, r.size.width, r.size.height - 14), title, 25);
                label(canvas, Rect::make(r.origin.x, r.origin.y + r.size.height / 2 + 4, r.size.width, 14), letters[i], 10);
            } else {
                label(canvas, r, title, special ? 20 : 25);
            }
        }
    }

    KeyboardType type_ = KeyboardType::Default;
    ReturnKeyType returnKey_ = ReturnKeyType::Default;
};

// The visibility and height record what observers were last told, the window and panel what is
// drawn. They are kept apart because the window is taken down before a hide is announced.
struct KeyboardState {
    bool visible = false;
    double height = 0;
    std::shared_ptr<Window> window;
    std::shared_ptr<KeyboardPanel> panel;
    // Going with the other singletons, the window is put away.
    ~KeyboardState() { putAway(); }

    void putAway()
    {
        // Makes repeated calls harmless. The visibility and height are left alone, since hide()
        // still needs them afterwards.
        if (!window) return;
        window->setHidden(true);
        if (panel) panel->removeFromSuperview();
        window.reset();
        panel.reset();
    }

    void draw(KeyboardType type, ReturnKeyType returnKey)
    {
        const Rect screen = screenBounds();
        const Rect keys = Rect::make(0, screen.size.height - KeyboardHeight, screen.size.width, KeyboardHeight);
        if (!window) {
            window = Window::make(keys);
            window->setWindowLevel(KeyboardWindowLevel);
            panel = makeShared<KeyboardPanel>();
            window->addSubview(panel);
        }
        // Set on every call, not just on creation, so an existing window follows a change in the
        // screen's size.
        window->setFrame(keys);
        panel->setFrame(Rect::make(0, 0, keys.size.width, keys.size.height));
        panel->setKind(type, returnKey);
        window->setHidden(false);
    }
};
// A singleton so that resetSingletons() puts the keyboard away between tests.
KeyboardState& state()
{
    return Singleton<KeyboardState>::shared();
}

// Posts the general frame change before the specific one, first for "will" and then for "did". All
// four share one info and go out back to back: the animation duration is only reported, not waited
// for.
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
    // Off screen, the frame starts right at the bottom edge. On a screen 480 high, a height of 216
    // gives y = 264 when shown and y = 480 when hidden.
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

void show(double accessoryHeight, KeyboardType type, ReturnKeyType returnKey)
{
    // A negative accessory height counts as none.
    double height = KeyboardHeight + std::max(0.0, accessoryHeight);
    auto& s = state();
    // Comes before the early return, so moving to a field with another keyboard type or return key
    // redraws the keys even when the height stays the same and nothing is posted.
    s.draw(type, returnKey);
    if (s.visible && s.height == height) return;
    // A keyboard already up moves from its present frame, for instance when an accessory view is
    // added; otherwise it rises from below the screen.
    Rect begin = s.visible ? frameFor(s.height, true) : frameFor(height, false);
    // Stored before posting, so an observer that asks for the visibility or the frame gets the new
    // state.
    s.visible = true;
    s.height = height;
    post(KeyboardWillShowNotification, KeyboardDidShowNotification, begin, frameFor(height, true));
}

void hide()
{
    auto& s = state();
    s.putAway();
    // A second hide posts nothing.
    if (!s.visible) return;
    s.visible = false;
    // The height outlives the hide, so both ends of the movement can still be worked out from it.
    post(KeyboardWillHideNotification, KeyboardDidHideNotification, frameFor(s.height, true),
        frameFor(s.height, false));
}

// Returns to the initial state silently: unlike hide(), it posts no notifications.
void reset()
{
    auto& s = state();
    s.putAway();
    s.visible = false;
    s.height = 0;
}
} // namespace keyboard

} // namespace platform
