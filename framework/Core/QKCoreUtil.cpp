/*
 * Answers the device's network address, paints plain coloured pictures and unpacks client
 * identities from PKCS #12 data. The operations keep no state and don't depend on each other,
 * except that extractIdentity passes its work to extractIdentityAndTrust. Failures come back as a
 * null picture, false or a status code.
 */
#include "framework/Core/QKCoreUtil.h"

#include <algorithm>
#include <cmath>

#include "framework/Core/QKCoreCommonFunction.h"
#include "platform/foundation/Pkcs12.h"
#include "platform/graphics/Image.h"

namespace {

// Turns a component from 0 to 1 into a byte. Clamping comes first so the cast can't wrap; lround
// takes halves upward here, so 0.5 gives 127.5 and then 128.
std::uint8_t channel(double component)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

} // namespace

std::string QKCoreUtil::getIpAddress()
{
    return GetIPAddress();
}

std::shared_ptr<platform::Image> QKCoreUtil::imageWithColor(platform::Color color, platform::Rect bounds)
{
    const double width = std::abs(bounds.size.width);
    const double height = std::abs(bounds.size.height);
    // Written as a negated comparison so that NaN is refused too. The upper limit must be checked
    // before the casts to int below, where a value out of range is undefined.
    if (!(width > 0) || !(height > 0) || width > platform::kMaxImageDimension
        || height > platform::kMaxImageDimension) {
        return nullptr;
    }
    auto image
        = platform::Image::make(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)), 1);
    if (!image) return nullptr;

    // Pixels whose centres lie inside the rectangle take the colour.
    const double left = std::min(bounds.origin.x, bounds.origin.x + bounds.size.width);
    const double top = std::min(bounds.origin.y, bounds.origin.y + bounds.size.height);
    const platform::Image::Pixel pixel {
        channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    // The centre of pixel x lies at x + 0.5. With left 2 and width 4, firstX is ceil(1.5) = 2 and
    // the end would be ceil(5.5) = 6, cut to the picture's width of 4.
    const int firstX = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
    const int firstY = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
    const int endX = std::min(image->width(), static_cast<int>(std::ceil(left + width - 0.5)));
    const int endY = std::min(image->height(), static_cast<int>(std::ceil(top + height - 0.5)));
    for (int y = firstY; y < endY; ++y) {
        for (int x = firstX; x < endX; ++x)
            image->setPixel(x, y, pixel);
    }
    return image;
}

bool QKCoreUtil::extractIdentity(std::shared_ptr<platform::Identity>& outIdentity,
    std::shared_ptr<platform::Trust>& outTrust, const platform::Data& pkcs12Data)
{
    return extractIdentityAndTrust(pkcs12Data, outIdentity, outTrust, std::string())
        == platform::errSecSuccess;
}

int QKCoreUtil::extractIdentityAndTrust(const platform::Data& pkcs12Data,
    std::shared_ptr<platform::Identity>& outIdentity, std::shared_ptr<platform::Trust>& outTrust,
    const std::optional<std::string>& keyPassword)
{
    std::vector<platform::Pkcs12Item> items;
    const int status = platform::pkcs12Import(pkcs12Data, keyPassword, items);
    if (status != platform::errSecSuccess) return status;
    // A bundle of certificates alone has nothing to sign with.
    if (items.empty() || !items.front().identity) return platform::errSecDecode;
    // Further items are ignored.
    outIdentity = items.front().identity;
    outTrust = items.front().trust;
    return platform::errSecSuccess;
}
