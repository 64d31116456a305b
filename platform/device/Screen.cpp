/*
 * Derives the screen's rectangles and pixel size from one process-wide settings object, created on
 * first use. Nothing derived is stored, so a changed setting shows at the next call. The stored
 * width and height are the portrait ones; screenBounds() alone swaps them, and both frame
 * functions take their width from it.
 */
#include "platform/device/Screen.h"

namespace platform {

bool isLandscape(int orientation)
{
    return orientation == InterfaceOrientationLandscapeRight
        || orientation == InterfaceOrientationLandscapeLeft;
}

ScreenSettings& screen()
{
    static ScreenSettings settings;
    return settings;
}

Rect screenBounds()
{
    const ScreenSettings& s = screen();
    if (isLandscape(s.statusBarOrientation)) return Rect::make(0, 0, s.height, s.width);
    return Rect::make(0, 0, s.width, s.height);
}

Size currentModeSize()
{
    const ScreenSettings& s = screen();
    if (!s.hasCurrentMode) return Size::zero();
    return {s.width * s.scale, s.height * s.scale};
}

Rect statusBarFrame()
{
    const ScreenSettings& s = screen();
    if (s.statusBarHidden) return Rect::zero();
    return Rect::make(0, 0, screenBounds().width(), s.statusBarHeight);
}

Rect applicationFrame()
{
    const ScreenSettings& s = screen();
    Rect bounds = screenBounds();
    if (s.statusBarHidden) return bounds;
    // With the default settings the frame starts at y = 20 and is 667 - 20 = 647 points high.
    return Rect::make(0, s.statusBarHeight, bounds.width(), bounds.height() - s.statusBarHeight);
}

} // namespace platform
