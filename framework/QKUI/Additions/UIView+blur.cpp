#include "framework/QKUI/Additions/UIView+blur.h"

#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageOps.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

namespace {

// Enough to turn text and edges into soft shapes, as a frosted pane over the screen does.
constexpr double kBlurRadius = 30;

} // namespace

std::shared_ptr<platform::Image> blurredSnapshot(platform::View* view)
{
    if (!view) return nullptr;
    const platform::Size size = view->bounds().size;
    if (!(size.width > 0) || !(size.height > 0)) return nullptr;
    // There is one screen: the window's is the main one.
    const double scale = platform::screen().scale > 0 ? platform::screen().scale : 1;
    auto snapshot = platform::renderView(*view, scale);
    if (!snapshot) return nullptr;
    return platform::lightBlurEffect(*snapshot, kBlurRadius);
}
