#pragma once

#include <gtest/gtest.h>

// Makes sure an X server is there for tests that need a display (the web engine): when
// DISPLAY is not set, starts one virtual server (Xvfb) for the rest of the process and
// points DISPLAY at it. The test command runs the whole suite under one server, so this
// only starts one when a test executable runs on its own. False when none is there and
// none could be started.
bool ensureDisplay();

// Whether a test that finds no display fails instead of skipping: under CI (CI set) or
// with KESTO_REQUIRE_DISPLAY=1, where a skip would count as a pass.
bool displayRequired();

// For a fixture's SetUp or a test's body: unless a display is there (ensureDisplay()) and
// `usable` holds (the engine or host the test needs, e.g. WebView::isAvailable()), skips
// the test, or fails it with the reason when displayRequired().
#define KESTO_NEED_DISPLAY(usable, what)                                                                     \
    do {                                                                                                     \
        if (!ensureDisplay() || !(usable)) {                                                                 \
            if (displayRequired())                                                                           \
                GTEST_FAIL() << (what)                                                                       \
                             << ": no usable display, and one is required (CI or "                           \
                                "KESTO_REQUIRE_DISPLAY=1)";                                                  \
            else                                                                                             \
                GTEST_SKIP() << (what) << ": none is set in DISPLAY and Xvfb could not start";               \
        }                                                                                                    \
    } while (false)
