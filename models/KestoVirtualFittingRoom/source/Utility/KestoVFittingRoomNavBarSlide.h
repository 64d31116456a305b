#pragma once

#include <functional>

class KestoDealListVCL;

// Where a fitting-room list's bottom navigator stands; shared by every screen of one kind.
struct KestoVFittingRoomNavBarState {
    bool tabBarAppeared = true;
    bool hidAnimation = false;
};

// Slides the navigator of a list screen out (down by its height, the table growing by it)
// or back in over 0.3 s; `shown` runs when a show ends. False, and nothing moves, while a
// slide runs or when the navigator already is where asked. The caller runs its base's
// displayNavBar first.
bool KestoVFittingRoomSlideNavBar(KestoDealListVCL& screen, bool show, KestoVFittingRoomNavBarState& state,
    std::function<void(KestoDealListVCL& screen)> shown);
// Whether a slide would run for `show`.
inline bool KestoVFittingRoomNavBarWouldSlide(const KestoVFittingRoomNavBarState& state, bool show)
{
    return !state.hidAnimation && show != state.tabBarAppeared;
}
