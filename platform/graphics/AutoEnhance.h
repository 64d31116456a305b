#pragma once

#include "platform/graphics/Image.h"

namespace platform {

// The stand-in for the phone platform's automatic enhancement: each colour channel's
// levels stretched so that its darkest and brightest 0.5 % map to 0 and 255, then a mild
// saturation lift. Deterministic; alpha is kept; the scale is kept. A picture whose
// channels already span the range comes back close to itself.
ImagePtr autoEnhanceImage(const Image& image);

} // namespace platform
