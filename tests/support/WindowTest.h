#pragma once

#include <algorithm>
#include <memory>

#include "platform/device/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

// A key window on the virtual clock, for screen tests: show() puts a screen (or a
// navigation controller over one) in it and lets its appearance settle; touches go
// through the window as a finger would. Each test ends as if the user waited a moment:
// the animations still running end (their completions hold the views that run them),
// then the window goes, before the singletons do.
class WindowTest : public KestoTest {
protected:
    void TearDown() override
    {
        clock.advance(2);
        window.reset();
        KestoTest::TearDown();
    }

    void show(std::shared_ptr<platform::ViewController> root)
    {
        window = platform::Window::make();
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        clock.advance(0.1);
    }
    // A plain screen of the screen's size shown in the window; its view, for views laid
    // out by the test.
    std::shared_ptr<platform::View> showPage()
    {
        auto root = platform::ViewController::make();
        root->setView(platform::View::make(platform::screenBounds()));
        show(root);
        return root->view();
    }
    // A bare key window (of the screen's size unless told), for views laid into the window
    // itself.
    void showWindow(const platform::Rect& frame = platform::screenBounds())
    {
        window = platform::Window::make(frame);
        window->makeKeyAndVisible();
    }
    // A navigation controller of class Nav (made by Nav::make(root)) shown in the window.
    template <typename Nav = platform::NavigationController>
    std::shared_ptr<Nav> showNavigation(std::shared_ptr<platform::ViewController> root)
    {
        auto nav = Nav::make(std::move(root));
        show(nav);
        return nav;
    }

    // One finger down at from, then slow steps of 5 points (0.05 s apart) along x by
    // distance (negative: to the left), held a moment, then lifted unless told not to.
    void dragHorizontally(platform::Point from, double distance, bool release = true)
    {
        window->sendTouch(platform::TouchPhase::Began, from);
        const double step = distance < 0 ? -5 : 5;
        for (double moved = 0; moved != distance;) {
            moved = step > 0 ? std::min(distance, moved + step) : std::max(distance, moved + step);
            clock.advance(0.05);
            window->sendTouch(platform::TouchPhase::Moved, {from.x + moved, from.y});
        }
        if (!release) return;
        clock.advance(0.2);
        window->sendTouch(platform::TouchPhase::Ended, {from.x + distance, from.y});
    }

    VirtualClockScope clock;
    std::shared_ptr<platform::Window> window;
};
