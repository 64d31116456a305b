#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {

// Interface orientations, as the status bar reports them.
enum InterfaceOrientation : int {
    InterfaceOrientationUnknown = 0,
    InterfaceOrientationPortrait = 1,
    InterfaceOrientationPortraitUpsideDown = 2,
    InterfaceOrientationLandscapeRight = 3,
    InterfaceOrientationLandscapeLeft = 4,
};

bool isLandscape(int orientation);

// The main screen: its portrait size in points, its scale and the status bar.
struct ScreenSettings {
    double width = 375;
    double height = 667;
    double scale = 2;
    bool hasCurrentMode = true;
    int statusBarOrientation = InterfaceOrientationPortrait;
    double statusBarHeight = 20;
    bool statusBarHidden = false;
};

// The process-wide screen settings (main thread); reset by resetDeviceSettings().
ScreenSettings& screen();

// The screen's bounds in points in the current orientation: width and height are
// swapped in landscape, as the system does from 8.0 on.
Rect screenBounds();
// The current mode's size in pixels (portrait), zero when the screen has no mode.
Size currentModeSize();
// The status bar's frame: the top strip of the screen bounds (coordinates follow the
// interface orientation, so it is on top in every orientation); zero when hidden.
Rect statusBarFrame();
// The screen bounds less the status bar strip at the top.
Rect applicationFrame();

} // namespace platform
