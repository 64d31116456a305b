#pragma once

// What the picture benchmarks start from: a sandbox of their own with the URL cache in it,
// and a deal photo with detail everywhere, so its JPEG is of a real size.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/ScratchFolder.h"
#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

// A new scratch folder, the sandbox's root, with the shared URL cache in it.
inline std::string makeBenchSandbox()
{
    std::string root = makeScratchFolder("kesto-bench");
    platform::Sandbox::setRoot(root);
    QKURLCache::setSharedCache(QKURLCache::initWithName("qkCache"));
    return root;
}

// A side x side photo as JPEG of quality 0.8.
inline platform::Data detailedPhotoJpeg(int side)
{
    auto photo = platform::Image::make(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            photo->setPixel(x, y,
                {std::uint8_t(x * 3 + y), std::uint8_t(y * 5 + (x >> 2)), std::uint8_t((x ^ y) * 7), 255});
    return *platform::encodeJPEG(*photo, 0.8);
}
