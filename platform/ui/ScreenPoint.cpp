#include "platform/ui/ScreenPoint.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace platform {

std::shared_ptr<Window> windowAtScreenPoint(Point point)
{
    const auto windows = Application::sharedApplication().windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const Window& window = **it;
        if (window.isHidden() || !window.isUserInteractionEnabled()) continue;
        const Rect frame = window.frame();
        if (point.x >= frame.origin.x && point.y >= frame.origin.y
            && point.x < frame.origin.x + frame.size.width && point.y < frame.origin.y + frame.size.height)
            return *it;
    }
    return nullptr;
}

Point screenPointInWindow(const Window& window, Point point)
{
    return {point.x - window.frame().origin.x, point.y - window.frame().origin.y};
}

} // namespace platform
