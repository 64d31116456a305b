#pragma once

// Makes sure an X server is there for tests that need a display (the web engine): when
// DISPLAY is not set, starts one virtual server (Xvfb) for the rest of the process and
// points DISPLAY at it. The test command runs the whole suite under one server, so this
// only starts one when a test executable runs on its own. False when none is there and
// none could be started.
bool ensureDisplay();
