#include "platform/graphics/BarcodeScanner.h"

#include <algorithm>
#include <cmath>

#include <zbar.h>

using namespace zbar;

namespace platform {

struct BarcodeScanner::Impl {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    ~Impl() { zbar_image_scanner_destroy(scanner); }
};

BarcodeScanner::BarcodeScanner()
    : impl_(std::make_unique<Impl>())
{
    zbar_image_scanner_set_config(impl_->scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
}

BarcodeScanner::~BarcodeScanner() = default;

void BarcodeScanner::setSymbology(int symbology, int setting, int value)
{
    zbar_image_scanner_set_config(
        impl_->scanner, static_cast<zbar_symbol_type_t>(symbology), static_cast<zbar_config_t>(setting), value);
}

std::vector<BarcodeSymbol> BarcodeScanner::scanGrey(const std::uint8_t* pixels, int width, int height)
{
    std::vector<BarcodeSymbol> found;
    if (!pixels || width < 2 || height < 2) return found;
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar_image_set_data(image, pixels, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    if (zbar_scan_image(impl_->scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol; symbol = zbar_symbol_next(symbol)) {
            const char* data = zbar_symbol_get_data(symbol);
            found.push_back({static_cast<int>(zbar_symbol_get_type(symbol)),
                std::string(data ? data : "", zbar_symbol_get_data_length(symbol))});
        }
    }
    zbar_image_destroy(image);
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
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            const auto p = picture.pixel(left + x, top + y);
            // Transparent parts read as white paper.
            const double a = p.a / 255.0;
            const double lum = (0.299 * p.r + 0.587 * p.g + 0.114 * p.b) * a + 255 * (1 - a);
            grey[static_cast<std::size_t>(y) * cw + x] = static_cast<std::uint8_t>(std::lround(lum));
        }
    }
    return scanGrey(grey.data(), cw, ch);
}

} // namespace platform
