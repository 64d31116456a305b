#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// A folder of resources with an Info.plist. The main bundle is the source tree's
// resources/ folder; $KESTO_BUNDLE or setMainBundlePath (tests) point it elsewhere.
class Bundle {
public:
    explicit Bundle(std::string path);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    static Bundle& main();
    // Overrides the main bundle's folder; nullopt goes back to the default.
    static void setMainBundlePath(std::optional<std::string> path);

    std::string bundlePath() const;
    std::string resourcePath() const;
    // name.type in the bundle or any folder below it; type may be empty, or name may
    // carry the extension already.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const;
    Value infoDictionary() const;
    Value objectForInfoDictionaryKey(std::string_view key) const;
    std::optional<std::string> bundleIdentifier() const;

private:
    void setPath(std::string path);

    struct State;
    std::unique_ptr<State> state_;
};

// The names a picture file is also found under, as the platform's image loading finds
// "x.png" in "x@2x.png" on a 2x screen: the name with the marker of preferredScale (2 or 3)
// put before its extension, then with the other marker. Empty when the name carries a
// marker already or has no file name.
std::vector<std::string> scaledImageNames(std::string_view path, int preferredScale);

} // namespace platform
