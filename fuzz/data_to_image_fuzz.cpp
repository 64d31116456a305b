// Feeds arbitrary bytes to the image decoders: whatever arrives over the network must
// decode or be refused, never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::Data bytes(data, data + size);
    auto image = DataToImage(bytes);
    if (image) {
        // Touch every pixel so a short buffer shows up under the address sanitizer.
        // Read through the const form once: the writing form marks the pixels changed and
        // may convert them again, once a byte.
        const std::uint8_t* pixels = std::as_const(*image).pixels();
        unsigned sum = 0;
        for (std::size_t i = 0; i < image->byteCount(); ++i)
            sum += pixels[i];
        (void)sum;
    }
    return 0;
}
