#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"

// The newest release named by the remote configuration. Archived with the configuration.
class KestoSoftVo : public platform::Object, public platform::Coding {
public:
    KestoSoftVo() = default;

    // Lowest version the service still supports.
    std::optional<std::string> minVersion;
    // Where the upgrade prompt sends the user to download the release.
    std::optional<std::string> url;
    // Newest release: major.minor.patch.
    std::optional<std::string> version;
    // Release notes of the upgrade prompt.
    std::optional<std::string> softDescription;
    // Lowest system version the release runs on.
    std::optional<std::string> minimumSystemVersion;
    // The release is a forced update.
    bool mustUpdate = false;

    // Clears fields holding the JSON null. Typed fields cannot hold one, so there is
    // nothing to clear; parsers call it after filling a record all the same.
    void resetNullProperty();

    // minVersion, url, version, mustUpdate and softDescription; not minimumSystemVersion.
    std::shared_ptr<KestoSoftVo> copy() const;

    static constexpr const char* codingClassName() { return "KestoSoftVo"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoSoftVo> initWithCoder(platform::KeyedUnarchiver& coder);
};
