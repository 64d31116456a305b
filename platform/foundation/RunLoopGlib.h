#pragma once

namespace platform {

// From now on the main run loop also runs GLib's default main context (the web engine's
// events) and, when idle, waits in GLib's poll: its descriptors, an eventfd of the loop's
// own for posted work, and the next timer as the time-out. Call on the main thread; once
// is enough, further calls do nothing.
void driveGlibMainContext();
bool drivesGlibMainContext();

} // namespace platform
