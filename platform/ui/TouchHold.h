#pragma once

#include <memory>

namespace platform {

// While a screen slides in or out (a push, a pop, a presentation), a touch that begins in
// any window is ignored, as a phone ignores it: it would land on a screen still moving.
// A touch already down goes on. Each hold lasts as long as the pointer returned is kept.
// Main thread.
std::shared_ptr<void> holdTouchesForTransition();
bool touchesHeldForTransition();

} // namespace platform
