#pragma once

#include "platform/foundation/Geometry.h"

namespace platform {
class Button;
}

// Lays out a button's picture above its title, the pair centred vertically: the title as
// high as its text in the title's font and line breaks, over the whole width, vGap below
// the picture. pictureSize: the picture's frame, a zero side meaning the picture's own;
// the centring counts the picture's own height either way.
void QKLayoutPictureAboveTitle(platform::Button& button, double vGap, platform::Size pictureSize = {});
