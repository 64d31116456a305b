#pragma once

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "platform/device/Screen.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ModalButtonView.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchHold.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowKeys.h"

// A finger on the screen, for tests that stand for a person's touch: each takes a view (and
// a point in it), finds where it is drawn in its window and touches it there through the
// window, as a finger would. A view that is hidden, off screen, under another window or
// under another view that takes the touch fails the check with the reason, so a touch
// never reaches a control a person could not reach.
namespace touch {

namespace detail {

inline std::string typeName(const platform::View& view)
{
    const char* mangled = typeid(view).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

inline std::string describe(const platform::View& view)
{
    std::ostringstream out;
    const platform::Rect f = view.frame();
    out << typeName(view) << " (frame " << f.origin.x << "," << f.origin.y << " " << f.size.width << "x"
        << f.size.height << ")";
    return out.str();
}

inline std::string at(platform::Point p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

} // namespace detail

// A key window of the screen's size with the view laid in it at its frame, for a control a
// test makes alone (a cell, a bar, a panel) that a person meets on a screen, so a finger
// can reach it. The window is shown while the returned pointer is held.
inline std::shared_ptr<platform::Window> showAlone(const std::shared_ptr<platform::View>& view)
{
    auto window = platform::Window::make(platform::screenBounds());
    window->addSubview(view);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// A person waits for a screen sliding in or out to come to rest before touching it (a phone
// ignores a touch during the slide): on the virtual clock a frame at a time, a few seconds
// at most; on the real clock until the slide ends, the bound only against a hang.
inline void awaitStillScreens()
{
    if (!platform::clock::isVirtual()) {
        platform::RunLoop::main().runUntil([] { return !platform::touchesHeldForTransition(); }, 60);
        return;
    }
    for (int frame = 0; frame < 300 && platform::touchesHeldForTransition(); ++frame)
        platform::clock::advanceVirtual(1.0 / 60);
}

// Where the point of the view's space is drawn in the view's window, when a finger could
// touch the view there (once the screens have come to rest).
inline testing::AssertionResult locate(const platform::View& view, platform::Point inView, platform::Point& inWindow)
{
    using testing::AssertionFailure;
    platform::Window* window = view.window();
    const std::string what = detail::describe(view);
    if (!window) return AssertionFailure() << what << " is in no window";
    awaitStillScreens();
    if (platform::touchesHeldForTransition())
        return AssertionFailure() << "a screen never stops sliding: a touch on " << what << " is ignored";
    if (window->isHidden()) return AssertionFailure() << what << " is in a hidden window";
    for (const platform::View* v = &view; v; v = v->superviewPointer()) {
        const std::string whose = v == &view ? what : what + "'s ancestor " + detail::describe(*v);
        if (v->isHidden()) return AssertionFailure() << whose << " is hidden";
        if (v->alpha() < 0.01) return AssertionFailure() << whose << " is transparent";
        if (!v->isUserInteractionEnabled()) return AssertionFailure() << whose << " takes no touches";
    }
    if (!view.bounds().contains(inView))
        return AssertionFailure() << "the point " << detail::at(inView) << " is outside " << what;
    inWindow = view.convertPointToView(inView, nullptr);
    if (!window->bounds().contains(inWindow))
        return AssertionFailure() << what << " is drawn at " << detail::at(inWindow) << ", outside its window";
    const platform::Point onScreen {inWindow.x + window->frame().origin.x, inWindow.y + window->frame().origin.y};
    if (!platform::screenBounds().contains(onScreen))
        return AssertionFailure() << what << " is drawn at " << detail::at(onScreen) << ", off the screen";
    const auto windows = platform::Application::sharedApplication().windows();
    bool above = false;
    for (const auto& other : windows) {
        if (other.get() == window) {
            above = true;
            continue;
        }
        if (!above || other->isHidden() || !other->isUserInteractionEnabled()) continue;
        if (other->frame().contains(onScreen))
            return AssertionFailure() << what << " is under a window of level " << other->windowLevel();
    }
    auto hit = window->hitTest(inWindow);
    if (!hit) return AssertionFailure() << "nothing in the window takes a touch at " << detail::at(inWindow);
    for (const platform::View* v = hit.get(); v; v = v->superviewPointer())
        if (v == &view) return testing::AssertionSuccess();
    return AssertionFailure() << what << " is covered at " << detail::at(inWindow) << " by " << detail::describe(*hit);
}

// One phase of the finger at a point of the view (Began checks that the finger reaches it).
inline testing::AssertionResult send(const platform::View& view, platform::Point inView, platform::TouchPhase phase)
{
    platform::Point inWindow;
    if (phase == platform::TouchPhase::Began) {
        if (auto reached = locate(view, inView, inWindow); !reached) return reached;
    } else {
        if (!view.window()) return testing::AssertionFailure() << detail::describe(view) << " left its window";
        inWindow = view.convertPointToView(inView, nullptr);
    }
    view.window()->sendTouch(phase, inWindow);
    return testing::AssertionSuccess();
}

// Down and up at a point of the view.
inline testing::AssertionResult tap(const platform::View& view, platform::Point inView)
{
    platform::Point inWindow;
    if (auto reached = locate(view, inView, inWindow); !reached) return reached;
    auto window = view.window()->sharedAs<platform::Window>();
    window->sendTap(inWindow);
    return testing::AssertionSuccess();
}

// Down and up at the middle of the view.
inline testing::AssertionResult tap(const platform::View& view)
{
    const platform::Rect b = view.bounds();
    return tap(view, {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
}

inline testing::AssertionResult tap(const std::shared_ptr<platform::View>& view)
{
    if (!view) return testing::AssertionFailure() << "no view to tap";
    return tap(*view);
}

// A tap on a button of an alert or a sheet, in the middle of where it is drawn.
inline testing::AssertionResult tapButton(const platform::ModalButtonView& modal, int index)
{
    const platform::Rect r = modal.buttonRect(index);
    if (r.size.width <= 0 || r.size.height <= 0)
        return testing::AssertionFailure() << "no button " << index << " in " << detail::describe(modal);
    return tap(modal, {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
}

// The button titled so of the alert or sheet on top, tapped where it is drawn.
inline testing::AssertionResult tapButton(const std::string& title)
{
    auto modal = platform::ModalButtonView::topmost();
    if (!modal) return testing::AssertionFailure() << "no alert or sheet is up for \"" << title << "\"";
    for (int i = 0; i < modal->numberOfButtons(); ++i)
        if (modal->buttonTitleAtIndex(i) == title) return tapButton(*modal, i);
    return testing::AssertionFailure() << "the alert or sheet on top has no button \"" << title << "\"";
}

// The button under the view (or the view itself) whose title reads so, or null.
inline std::shared_ptr<platform::Button> findButton(const platform::View& root, const std::string& title)
{
    for (const auto& sub : root.subviews()) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(sub); button && button->currentTitle() == title)
            return button;
        if (auto found = findButton(*sub, title)) return found;
    }
    return nullptr;
}

// A tap on the button under the view whose title reads so, where it is drawn.
inline testing::AssertionResult tapButton(const platform::View& root, const std::string& title)
{
    auto button = findButton(root, title);
    if (!button) return testing::AssertionFailure() << "no button \"" << title << "\" in " << detail::describe(root);
    return tap(*button);
}

// Scrolls each scroll view around the view just enough to show it whole (its top left part
// when it is bigger than the scroll view), as a person scrolls to a control before touching
// it. Nothing moves when it is already in sight.
inline void scrollIntoView(const platform::View& view)
{
    for (platform::View* v = view.superviewPointer(); v; v = v->superviewPointer()) {
        auto* scroll = dynamic_cast<platform::ScrollView*>(v);
        if (!scroll) continue;
        const platform::Rect r = view.convertRectToView(view.bounds(), scroll);
        const platform::Rect b = scroll->bounds();
        const platform::EdgeInsets inset = scroll->contentInset();
        const auto along = [](double from, double to, double shownFrom, double shownTo) {
            if (to - from > shownTo - shownFrom || from < shownFrom) return from - shownFrom;
            if (to > shownTo) return to - shownTo;
            return 0.0;
        };
        platform::Point offset = scroll->contentOffset();
        offset.x += along(r.minX(), r.maxX(), b.minX() + inset.left, b.maxX() - inset.right);
        offset.y += along(r.minY(), r.maxY(), b.minY() + inset.top, b.maxY() - inset.bottom);
        const platform::Point low = scroll->minimumContentOffset(), high = scroll->maximumContentOffset();
        offset.x = std::clamp(offset.x, low.x, std::max(low.x, high.x));
        offset.y = std::clamp(offset.y, low.y, std::max(low.y, high.y));
        if (offset.x != scroll->contentOffset().x || offset.y != scroll->contentOffset().y) {
            scroll->setContentOffset(offset, false);
            scroll->layoutIfNeeded();
        }
    }
}

// A tap on a segment of a segmented control, in the middle of where it is drawn.
inline testing::AssertionResult tapSegment(const platform::SegmentedControl& control, std::size_t index)
{
    if (index >= control.numberOfSegments())
        return testing::AssertionFailure() << "no segment " << index << " in " << detail::describe(control);
    const platform::Rect r = control.segmentRect(index);
    return tap(control, {r.midX(), r.midY()});
}

// A tap on an item of a toolbar (a keyboard's accessory, a web screen's bar), in the middle
// of where the bar draws it.
inline testing::AssertionResult tapBarItem(const platform::Toolbar& bar, const platform::BarButtonItemPtr& item)
{
    const auto& items = bar.items();
    const auto found = std::find(items.begin(), items.end(), item);
    if (!item || found == items.end())
        return testing::AssertionFailure() << "the item is not on " << detail::describe(bar);
    const platform::Rect r = bar.itemFrames()[std::size_t(found - items.begin())];
    return tap(bar, {r.midX(), r.midY()});
}

// A tap on a row of a table, in the middle of its cell as drawn. A row out of the table's
// sight is first scrolled just into it, as a person scrolls to a row before touching it.
inline testing::AssertionResult tapRow(platform::TableView& table, platform::IndexPath row)
{
    table.scrollToRowAtIndexPath(row, platform::TableViewScrollPosition::None, false);
    table.layoutIfNeeded();
    auto cell = table.cellForRowAtIndexPath(row);
    if (!cell)
        return testing::AssertionFailure() << "no cell for row " << row.row << " of section " << row.section
                                           << " in " << detail::describe(table);
    return tap(*cell);
}

// Text typed on the keyboard, as the window passes it to the text being edited (a field
// takes typing only once a touch has given it the keyboard).
inline testing::AssertionResult type(const std::string& text)
{
    if (!platform::Responder::currentFirstResponder())
        return testing::AssertionFailure() << "no text is being edited to type \"" << text << "\" into";
    if (!platform::passWindowText(text))
        return testing::AssertionFailure() << "the text being edited took none of \"" << text << "\"";
    return testing::AssertionSuccess();
}

// A key of the keyboard as the window passes it on (to an alert on top, else the text
// being edited; Escape with neither goes back).
inline testing::AssertionResult press(platform::WindowKey key, const std::function<void()>& back = {})
{
    if (!platform::passWindowKey(key, back)) return testing::AssertionFailure() << "nothing took the key";
    return testing::AssertionSuccess();
}

namespace detail {

// The text being edited (a field's or a text view's) handed to `use`; false when neither
// is being edited.
template <typename Use>
bool withEditedText(Use&& use)
{
    const auto responder = platform::Responder::currentFirstResponder();
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(responder)) {
        use(*field);
        return true;
    }
    if (auto view = std::dynamic_pointer_cast<platform::TextView>(responder)) {
        use(*view);
        return true;
    }
    return false;
}

inline std::string editedText()
{
    std::string text;
    withEditedText([&](const auto& input) { text = input.text(); });
    return text;
}

} // namespace detail

// The text being edited (in a field or a text view) chosen whole, as the edit menu's 全选
// chooses it (the menu is not drawn here), so that the next key or text takes its place at
// once.
inline testing::AssertionResult selectAllTyped()
{
    const bool editing = detail::withEditedText(
        [](auto& input) { input.setSelectedRange(platform::Range {0, platform::utf16Length(input.text())}); });
    if (!editing) return testing::AssertionFailure() << "no text field or text view is being edited";
    return testing::AssertionSuccess();
}

// The text being edited chosen whole and deleted with Backspace.
inline testing::AssertionResult clearTyped()
{
    if (auto chosen = selectAllTyped(); !chosen) return chosen;
    if (detail::editedText().empty()) return testing::AssertionSuccess();
    if (!platform::passWindowKey(platform::WindowKey::Backspace, {}))
        return testing::AssertionFailure() << "Backspace went nowhere";
    if (const std::string left = detail::editedText(); !left.empty())
        return testing::AssertionFailure() << "Backspace left \"" << left << "\"";
    return testing::AssertionSuccess();
}

namespace detail {

template <typename Input>
testing::AssertionResult typeIntoInput(const Input& input, const std::string& text)
{
    if (!input.isFirstResponder())
        if (auto touched = tap(input); !touched) return touched;
    if (!input.isFirstResponder())
        return testing::AssertionFailure() << "a touch on " << describe(input) << " gave it no keyboard";
    if (auto cleared = clearTyped(); !cleared) return cleared;
    return text.empty() ? testing::AssertionSuccess() : type(text);
}

} // namespace detail

// A person's typing into a field: a touch where it is drawn gives it the keyboard, what it
// held is deleted, then the text is typed (nothing for an empty text).
inline testing::AssertionResult typeInto(const platform::TextField& field, const std::string& text)
{
    return detail::typeIntoInput(field, text);
}

// The same into a text view (a message box, a memo).
inline testing::AssertionResult typeInto(const platform::TextView& view, const std::string& text)
{
    return detail::typeIntoInput(view, text);
}

namespace detail {

// The 隐藏键盘 of an accessory view: a bar item or a button of that title.
inline testing::AssertionResult tapHideKeyboard(const platform::View& accessory)
{
    const std::string title = "隐藏键盘";
    std::vector<const platform::View*> views {&accessory};
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (auto bar = dynamic_cast<const platform::Toolbar*>(views[i]))
            for (const auto& item : bar->items())
                if (item && item->title == title) return tapBarItem(*bar, item);
        for (const auto& sub : views[i]->subviews())
            views.push_back(sub.get());
    }
    if (auto button = findButton(accessory, title)) return tap(*button);
    return testing::AssertionFailure() << "no " << title << " on " << describe(accessory);
}

} // namespace detail

// The keyboard put away as a person puts it away before touching what it covers: the
// 隐藏键盘 on its accessory, else a field's Return key. Nothing to do without a keyboard.
inline testing::AssertionResult hideKeyboard()
{
    const auto responder = platform::Responder::currentFirstResponder();
    if (!responder) return testing::AssertionSuccess();
    std::shared_ptr<platform::View> accessory;
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(responder)) accessory = field->inputAccessoryView();
    if (auto view = std::dynamic_pointer_cast<platform::TextView>(responder)) accessory = view->inputAccessoryView();
    if (accessory && accessory->window()) {
        if (auto tapped = detail::tapHideKeyboard(*accessory); !tapped) return tapped;
    } else if (std::dynamic_pointer_cast<platform::TextField>(responder)) {
        if (!platform::passWindowKey(platform::WindowKey::Return, {}))
            return testing::AssertionFailure() << "Return went nowhere";
    }
    if (platform::Responder::currentFirstResponder() == responder && responder->isFirstResponder())
        return testing::AssertionFailure() << "the keyboard stayed up";
    return testing::AssertionSuccess();
}

// A finger's drag over the view from one of its points to another (in the view's space as
// it stood when the finger went down), in steps; advance moves the clock between them.
inline testing::AssertionResult drag(const platform::View& view, platform::Point from, platform::Point to,
    const std::function<void(double)>& advance, int steps = 10, double stepSeconds = 1.0 / 60)
{
    platform::Point start;
    if (auto reached = locate(view, from, start); !reached) return reached;
    auto window = view.window()->sharedAs<platform::Window>();
    const platform::Point end = view.convertPointToView(to, nullptr);
    window->sendTouch(platform::TouchPhase::Began, start);
    for (int i = 1; i <= steps; ++i) {
        advance(stepSeconds);
        const double t = double(i) / steps;
        window->sendTouch(platform::TouchPhase::Moved, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
    }
    advance(0.15);
    window->sendTouch(platform::TouchPhase::Ended, end);
    return testing::AssertionSuccess();
}

// A leftward swipe across the view's middle, from near its right edge, as a person opens a
// row's menu; advance moves the clock between the steps.
inline testing::AssertionResult swipeLeft(
    const platform::View& view, double distance, const std::function<void(double)>& advance)
{
    const platform::Size size = view.bounds().size;
    return drag(view, {size.width - 40, size.height / 2}, {size.width - 40 - distance, size.height / 2}, advance);
}

// Two fingers on the view, set down on either side of a point of it (in the view's space,
// along its width) `fromDistance` points apart, then moved in steps until `toDistance`
// apart and lifted: a pinch when they meet, a spread when they part. Both fingers must
// reach the view; advance moves the clock between the steps.
inline testing::AssertionResult pinch(const platform::View& view, platform::Point centre, double fromDistance,
    double toDistance, const std::function<void(double)>& advance, int steps = 10, double stepSeconds = 1.0 / 60)
{
    if (!(fromDistance > 0)) return testing::AssertionFailure() << "two fingers need a distance between them";
    const auto fingers = [&](double distance) {
        return std::vector<platform::Point> {{centre.x - distance / 2, centre.y}, {centre.x + distance / 2, centre.y}};
    };
    std::vector<platform::Point> down;
    for (const platform::Point& p : fingers(fromDistance)) {
        platform::Point inWindow;
        if (auto reached = locate(view, p, inWindow); !reached) return reached;
        down.push_back(inWindow);
    }
    auto window = view.window()->sharedAs<platform::Window>();
    const platform::Point c = view.convertPointToView(centre, nullptr);
    // The fingers move in the window's space, whatever the view does under them.
    const auto inWindow = [&](double distance) {
        const double half = distance / 2 * (down[1].x - down[0].x) / fromDistance;
        return std::vector<platform::Point> {{c.x - half, c.y}, {c.x + half, c.y}};
    };
    window->sendTouches(platform::TouchPhase::Began, down);
    for (int i = 1; i <= steps; ++i) {
        advance(stepSeconds);
        window->sendTouches(
            platform::TouchPhase::Moved, inWindow(fromDistance + (toDistance - fromDistance) * double(i) / steps));
    }
    advance(stepSeconds);
    window->sendTouches(platform::TouchPhase::Ended, inWindow(toDistance));
    return testing::AssertionSuccess();
}

} // namespace touch
