#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"

namespace platform {
class Identity;
class Image;
class Trust;
} // namespace platform

// Class operations only.
class QKCoreUtil {
public:
    QKCoreUtil() = delete;

    // The IPv4 address of "en0" in dotted form; "error" when there is none.
    static std::string getIpAddress();

    // A picture of the rectangle's size at scale 1, filled with the colour over the
    // rectangle (its origin taken as it is, so an offset leaves the rest clear); nullptr
    // for an empty rectangle.
    static std::shared_ptr<platform::Image> imageWithColor(platform::Color color, platform::Rect bounds);

    // Imports PKCS #12 data made with an empty pass phrase: on success the first item's
    // identity and trust are stored and the answer is true.
    static bool extractIdentity(std::shared_ptr<platform::Identity>& outIdentity,
        std::shared_ptr<platform::Trust>& outTrust, const platform::Data& pkcs12Data);
    // The same with the given pass phrase (none when nullopt). Answers the security
    // framework's status: 0 (platform::errSecSuccess) on success, -25293
    // (errSecAuthFailed) for a wrong pass phrase, -26275 (errSecDecode) for data that is
    // not a bundle or holds no identity. The out-arguments are left alone on failure.
    static int extractIdentityAndTrust(const platform::Data& pkcs12Data,
        std::shared_ptr<platform::Identity>& outIdentity, std::shared_ptr<platform::Trust>& outTrust,
        const std::optional<std::string>& keyPassword);
};
