#pragma once

// The one process clock. Every reading of "now" in the client goes through here, so tests
// can swap the real clock for a virtual one and move time by hand.
namespace platform::clock {

// Seconds since 1970: the system clock, or the virtual clock while one is installed.
double now();
// Always the system clock, whatever is installed.
double realNow();

// Installs the virtual clock, standing still at startSeconds until advanced.
void installVirtual(double startSeconds);
// Back to the system clock.
void installReal();
bool isVirtual();

// Moves the virtual clock forward by seconds (negative counts as 0), firing every due
// timer and delayed call of the main run loop in time order, each with the clock set to
// its due time; a timer scheduled by a firing callback that falls due within the span
// fires too. Does nothing when the real clock is installed. Call it on the main thread.
void advanceVirtual(double seconds);

// Sets the virtual clock without firing anything; the run loop steps time with it.
// Never moves the clock backwards. Ignored when the real clock is installed.
void setVirtualNow(double seconds);

} // namespace platform::clock
