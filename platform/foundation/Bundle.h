#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

} // namespace platform
