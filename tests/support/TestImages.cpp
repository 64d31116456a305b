#include "tests/support/TestImages.h"

#include <qrencode.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/ImageCodec.h"

std::shared_ptr<platform::Image> makeTestImage(int width, int height, double scale, platform::Color color)
{
    return platform::imageWithColor(color, width, height, scale);
}

platform::Data makeTestPng(int width, int height, platform::Color color)
{
    auto image = makeTestImage(width, height, 1, color);
    auto png = image ? platform::encodePNG(*image) : std::nullopt;
    return png.value_or(platform::Data {});
}

bool writeTestPng(const std::string& path, int width, int height, platform::Color color)
{
    const platform::Data png = makeTestPng(width, height, color);
    if (png.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

std::shared_ptr<platform::Image> makeQrFrame(const std::string& text, int width, int height, int centreX, int centreY)
{
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code) return nullptr;
    auto frame = platform::Image::make(width, height);
    const int modules = code->width + 8;
    const int cell = std::max(1, std::min(width, height) * 4 / 9 / modules);
    const int side = cell * modules;
    const int left = centreX - side / 2;
    const int top = centreY - side / 2;
    for (int y = 0; frame && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t grey = 200;
            if (x >= left && y >= top && x < left + side && y < top + side) {
                const int mx = (x - left) / cell - 4;
                const int my = (y - top) / cell - 4;
                const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width
                    && (code->data[my * code->width + mx] & 1);
                grey = dark ? 20 : 255;
            }
            frame->setPixel(x, y, {grey, grey, grey, 255});
        }
    QRcode_free(code);
    return frame;
}
