#pragma once

#include <functional>

namespace platform {

// Answers a permission question the way the phone does: a short moment later, on a
// background thread. The caller moves to its own thread when it needs to.
void answerLater(bool granted, std::function<void(bool granted)> handler);

} // namespace platform
