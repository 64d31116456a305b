#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

// What a controller shows in the tab bar.
struct TabBarItem {
    std::optional<std::string> title;
    std::shared_ptr<Image> image;
    std::shared_ptr<Image> selectedImage;
    std::optional<std::string> badgeValue;
    int tag = 0;
};

} // namespace platform
