#pragma once

#include <functional>

namespace platform {

// How long after the question the person's answer comes.
constexpr double accessAnswerDelay = 0.02;

// Answers a permission question a short moment later (accessAnswerDelay on the process
// clock), from the main run loop. Callers still move to the main thread themselves, as
// the phone's answer may come on any thread.
void answerLater(bool granted, std::function<void(bool granted)> handler);

} // namespace platform
