#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Geometry.h"

namespace platform {

// The phone's screen in a desktop window (GTK 3, the web engine's toolkit), for the run
// command. The window is the screen's size in points and shows every visible window of
// the application, rendered at the screen's scale; on each display-link frame the screen
// is rendered again and the window redrawn when the picture changed. A mouse press, drag
// and release are one finger's touch at the point in points (the gesture recognizers make
// a drag into a pan), the wheel is a short drag of the same finger, typed text (through
// GTK's input method, so Chinese can be typed) goes to the first responder, and the keys
// Return, Escape and Backspace go where passWindowKey sends them (an alert or sheet on top
// first, then the text being edited; Escape otherwise calls the back handler). Closing the window
// terminates the application and ends run(). Main thread only; one host at a time.
class DesktopHost {
public:
    DesktopHost();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Whether a display can be opened (GTK initialises on it).
    static bool displayAvailable();

    // Opens and shows the window; false when there is no display.
    bool open(const std::string& title);
    bool isOpen() const;
    // Turns the main run loop until the window is closed.
    void run();
    // Closes the window as the user would: the application terminates.
    void close();

    // Escape: going back is the driver's business.
    void setBackHandler(std::function<void()> handler);
    // Called after each picture the window shows, with its number (1 for the first).
    void setFrameHandler(std::function<void(int frame)> handler);
    int framesShown() const;

    // For tests: a press and release of the first button at a point of the window (in
    // points), sent through the window system as a user's click would be.
    bool simulateClick(Point point);
    // A press at from, the pointer moved to `to` in steps, and a release there, put into
    // the toolkit's event queue as the window system's events would be.
    bool simulateDrag(Point from, Point to, int steps = 10);
    // A press and release of the key of that name ("Escape", "Return", ...), put into the
    // toolkit's event queue for the window.
    bool simulateKey(const std::string& name);
    // A wheel step over a point: positive dy scrolls the content up (the finger moves up).
    bool simulateScroll(Point point, double dy);
    // The window's size in points as the window system has it.
    Size windowSize() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
