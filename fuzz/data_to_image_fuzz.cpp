// Feeds arbitrary bytes to the image decoders: whatever arrives over the network must
// decode or be refused, never crash, hang or leak.
#include <cstddef>
#include <cstdint>

#include "framework/QKUI/Common/QKUIFunctions.h"
#include "platform/graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::Data bytes(data, data + size);
    auto image = DataToImage(bytes);
    if (image) {
        // Touch every pixel so a short buffer shows up under the address sanitizer.
        unsigned sum = 0;
        for (std::size_t i = 0; i < image->byteCount(); ++i)
            sum += image->pixels()[i];
        (void)sum;
    }
    return 0;
}
