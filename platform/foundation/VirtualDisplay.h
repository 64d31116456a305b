#pragma once

namespace platform {

// Makes sure an X server is there for what draws through GTK (the web engine, the desktop
// window): when DISPLAY is not set, starts one virtual server (Xvfb) for the rest of the
// process, points DISPLAY at it and stops it at exit. Only the first call does anything;
// false when none is there and none could be started.
bool ensureDisplay();

// Whether ensureDisplay started the virtual server this process uses.
bool virtualDisplayStarted();

} // namespace platform
