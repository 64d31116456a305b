#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"

namespace platform {

class Window;

// Where a finger on the screen lands: the top visible window that takes touches at a point
// of the screen (null for none), and the point in that window's own space.
std::shared_ptr<Window> windowAtScreenPoint(Point point);
Point screenPointInWindow(const Window& window, Point point);

} // namespace platform
