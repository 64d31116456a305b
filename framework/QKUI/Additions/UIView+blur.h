#pragma once

#include <memory>

namespace platform {
class Image;
class View;
} // namespace platform

// The view and its subviews drawn at the screen's scale into an image of its bounds size
// (transparent where nothing is drawn), under the platform's light blur effect: a frosted
// light tint over a blurred copy. Null for a null or empty view. Main thread.
std::shared_ptr<platform::Image> blurredSnapshot(platform::View* view);

template <typename V> std::shared_ptr<platform::Image> blurredSnapshot(const std::shared_ptr<V>& view)
{
    return blurredSnapshot(static_cast<platform::View*>(view.get()));
}
