#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Image.h"

namespace platform {

class View;

// The view and its subviews drawn into an opaque bitmap of the given size (points, from
// the view's top-left corner) at scale pixels per point, laid out first; what nothing
// covers is black, as in an opaque bitmap context. The view's own transform and position
// are not applied. Null for an empty size or a bad scale.
std::shared_ptr<Image> renderViewOpaque(View& view, Size size, double scale);

} // namespace platform
