#include "platform/graphics/BarcodeScanner.h"

#include <algorithm>
#include <cmath>

#include <zbar.h>

#include "platform/foundation/OpenedLibrary.h"

using namespace zbar;

namespace platform {

namespace {

// The barcode library is opened with the first scanner: a start that reads no code does
// not load it and the device and message-bus libraries under it.
#define KESTO_ZBAR_CALLS(X) \
    X(zbar_image_create) \
    X(zbar_image_destroy) \
    X(zbar_image_first_symbol) \
    X(zbar_image_scanner_create) \
    X(zbar_image_scanner_destroy) \
    X(zbar_image_scanner_set_config) \
    X(zbar_image_set_data) \
    X(zbar_image_set_format) \
    X(zbar_image_set_size) \
    X(zbar_scan_image) \
    X(zbar_symbol_get_data) \
    X(zbar_symbol_get_data_length) \
    X(zbar_symbol_get_type) \
    X(zbar_symbol_next)

struct ZbarCalls {
    KESTO_ZBAR_CALLS(KESTO_LIBRARY_CALL)
    bool find(void* library)
    {
        KESTO_ZBAR_CALLS(KESTO_FIND_LIBRARY_CALL)
        return true;
    }
};

// Only where a scanner was made (so the library was opened).
const ZbarCalls& zbar()
{
    return *openedLibrary<ZbarCalls>("libzbar.so.0");
}

} // namespace

// Without the library a scanner finds nothing.
struct BarcodeScanner::Impl {
    std::vector<std::uint8_t> grey; // the last frame's, its memory kept for the next
    zbar_image_scanner_t* scanner
        = openedLibrary<ZbarCalls>("libzbar.so.0") ? zbar().zbar_image_scanner_create() : nullptr;
    ~Impl()
    {
        if (scanner) zbar().zbar_image_scanner_destroy(scanner);
    }
};

BarcodeScanner::BarcodeScanner()
    : impl_(std::make_unique<Impl>())
{
    if (impl_->scanner) zbar().zbar_image_scanner_set_config(impl_->scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
}

BarcodeScanner::~BarcodeScanner() = default;

void BarcodeScanner::setSymbology(int symbology, int setting, int value)
{
    if (!impl_->scanner) return;
    zbar().zbar_image_scanner_set_config(
        impl_->scanner, static_cast<zbar_symbol_type_t>(symbology), static_cast<zbar_config_t>(setting), value);
}

std::vector<BarcodeSymbol> BarcodeScanner::scanGrey(const std::uint8_t* pixels, int width, int height)
{
    std::vector<BarcodeSymbol> found;
    if (!pixels || width < 2 || height < 2 || !impl_->scanner) return found;
    zbar_image_t* image = zbar().zbar_image_create();
    zbar().zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar().zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar().zbar_image_set_data(image, pixels, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    if (zbar().zbar_scan_image(impl_->scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar().zbar_image_first_symbol(image); symbol; symbol = zbar().zbar_symbol_next(symbol)) {
            const char* data = zbar().zbar_symbol_get_data(symbol);
            found.push_back({static_cast<int>(zbar().zbar_symbol_get_type(symbol)),
                std::string(data ? data : "", zbar().zbar_symbol_get_data_length(symbol))});
        }
    }
    zbar().zbar_image_destroy(image);
    return found;
}

std::vector<BarcodeSymbol> BarcodeScanner::scan(const Image& picture, double x0, double y0, double x1, double y1)
{
    const int w = picture.width();
    const int h = picture.height();
    if (w < 2 || h < 2 || w > maximumSide || h > maximumSide) return {};
    const auto clampTo = [](double v, int side) { return std::clamp(static_cast<int>(std::lround(v * side)), 0, side); };
    const int left = clampTo(std::min(x0, x1), w);
    const int right = clampTo(std::max(x0, x1), w);
    const int top = clampTo(std::min(y0, y1), h);
    const int bottom = clampTo(std::max(y0, y1), h);
    const int cw = right - left;
    const int ch = bottom - top;
    if (cw < 2 || ch < 2) return {};
    // Straight RGBA rows read in place, in whole numbers: a frame is about a million
    // pixels, and one lock or one rounding of a double each costs more than the scan.
    std::vector<std::uint8_t>& grey = impl_->grey;
    grey.resize(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    const std::uint8_t* pixels = picture.pixels();
    for (int y = 0; y < ch; ++y) {
        const std::uint8_t* in = pixels + picture.stride() * static_cast<std::size_t>(top + y) + 4 * std::size_t(left);
        std::uint8_t* out = grey.data() + static_cast<std::size_t>(y) * cw;
        for (int x = 0; x < cw; ++x, in += 4) {
            // Luma weighted by alpha, transparent parts reading as white paper.
            const std::uint32_t a = in[3];
            const std::uint32_t luma = 299u * in[0] + 587u * in[1] + 114u * in[2];
            out[x] = static_cast<std::uint8_t>((luma * a + 255000u * (255u - a) + 127500u) / 255000u);
        }
    }
    return scanGrey(grey.data(), cw, ch);
}

} // namespace platform
