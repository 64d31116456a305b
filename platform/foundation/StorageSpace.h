#pragma once

#include <functional>

namespace platform {

// Writes that fail for want of room. The stores keep their old files when a write fails,
// so nothing is lost, but the person should hear once why what they did is not kept: the
// first such failure of a run calls the handler, on the main run loop, whatever thread
// wrote; later ones only count.

// Whether a failed call's errno says there was no room: the disk or the user's quota is
// full, or the file would grow past what the process may write.
bool isOutOfSpaceError(int error);
// A write that failed with error (an errno); only one for want of room is kept.
void noteWriteFailure(int error);
// A write that failed for want of room, when the caller knows no errno (a store's own code).
void noteOutOfSpace();
// Whether a write of this run failed for want of room.
bool hadNoSpace();
// Who tells the person; called at most once a run, also for a failure before it was set.
void setOutOfSpaceHandler(std::function<void()> handler);

} // namespace platform
