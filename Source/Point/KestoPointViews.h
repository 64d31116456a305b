#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

// Small makers the points mall's rows share.
namespace KestoPointViews {
// A bundle picture ("bundle://name@2x.png") through the URL cache.
platform::ImagePtr bundlePicture(const std::string& address);
// A clear label in the system font, added to the parent.
std::shared_ptr<platform::Label> label(platform::View& parent, platform::Rect frame, double size, platform::Color color);
} // namespace KestoPointViews
