#pragma once

namespace platform {

// Inside a View::animate block, before the changes: the animations the block makes run
// count times and stop (with the repeat option they otherwise repeat for ever). Outside a
// block, or for a count that is not a positive finite number, nothing changes.
void setViewAnimationRepeatCount(double count);

} // namespace platform
