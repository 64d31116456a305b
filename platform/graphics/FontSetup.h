#pragma once

// The text machinery set up ahead of the first text.

namespace platform {

// Makes the font configuration and loads both weights' faces and shaping data, so the first
// text laid out does not wait for them. A start calls it on a thread of its own while it
// does the rest; text laid out meanwhile waits until it is done.
void prepareFonts();

} // namespace platform
