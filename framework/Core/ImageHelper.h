#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {
class Image;
}

// The home folder joined with "Documents".
std::string documentsFolder();
// The main bundle's folder.
std::string bundleFolder();
// The home folder joined with "../../Media/DCIM", where the device keeps its camera roll.
std::string DCIMFolder();

// Pictures found by file name. Class operations only.
class ImageHelper {
public:
    ImageHelper() = delete;

    // The folder joined with the relative path of the first entry, in a depth-first walk
    // (entries of a folder in name order), whose last path component is the name exactly.
    static std::optional<std::string> pathForItemNamed(std::string_view name, const std::string& folder);
    // Looked for in the bundle, then in the documents folder.
    static std::shared_ptr<platform::Image> imageNamed(std::string_view name);
    // The bytes at a "file://" address (or an absolute path) read now, decoded. An http or
    // https address is fetched through the HTTP client and waited for, so only off the main
    // thread: from the main thread it answers nullptr (and says why on stderr), since the
    // answer comes on the main run loop. A status outside 200...299 gives nullptr.
    static std::shared_ptr<platform::Image> imageFromURLString(std::string_view url);
    // The bytes at such an address as they are (a "bundle://" address too); the same rule
    // for http and https.
    static std::optional<platform::Data> dataFromURLString(std::string_view url);
    // Relative paths below DCIMFolder of every entry whose name ends "JPG" (as written).
    static std::vector<std::string> DCIMImages();
    static std::shared_ptr<platform::Image> DCIMImageNamed(std::string_view name);
};
