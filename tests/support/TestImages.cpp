/*
 * Builds test pictures in memory: plain colours, a QR code on a grey frame, and a bar code as raw
 * grey bytes. The PNG helpers build on one another, from image to bytes to file, and a failed
 * encoding passes along as empty data, which ends as false from the file writer.
 */
#include "tests/support/TestImages.h"

#include <vector>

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
    // Four light modules are added on each side as the quiet zone.
    const int modules = code->width + 8;
    // The code takes at most four ninths of the shorter side, but a module is never under one
    // pixel. For 1280x720 and a code 21 modules wide: 720 * 4 / 9 = 320, 320 / 29 = 11 pixels a
    // module, so side is 319.
    const int cell = std::max(1, std::min(width, height) * 4 / 9 / modules);
    const int side = cell * modules;
    const int left = centreX - side / 2;
    const int top = centreY - side / 2;
    // A null frame skips the loop instead of returning, so the code is still freed below.
    for (int y = 0; frame && y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t grey = 200;
            if (x >= left && y >= top && x < left + side && y < top + side) {
                // Subtracting 4 makes the quiet zone negative: with 11 pixel modules, offset 0
                // gives -4 and offset 44 gives 0, the first real module.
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

std::vector<std::uint8_t> makeInterleaved2of5Grey(const std::string& digits, int& width, int height)
{
    static const char* widths[] = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
    // Set before the check, so rejected input leaves a width of 0 along with the empty result.
    width = 0;
    if (digits.size() % 2 || digits.find_first_not_of("0123456789") != std::string::npos) return {};
    std::vector<std::pair<bool, int>> runs; // dark?, pixels
    const auto add = [&](bool dark, char w) { runs.emplace_back(dark, w == 'w' ? 8 : 3); };
    // The start pattern: four narrow runs, dark first.
    for (int i = 0; i < 4; ++i) add(i % 2 == 0, 'n');
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char* bars = widths[digits[i] - '0'];
        const char* spaces = widths[digits[i + 1] - '0'];
        // Bars and spaces alternate, so two digits share ten runs. For "12" the bars are 8 3 3 3 8
        // and the spaces 3 8 3 3 8, 50 pixels together; with 12 for the start, 14 for the stop and
        // 120 of quiet zone the width is 196.
        for (int k = 0; k < 5; ++k) {
            add(true, bars[k]);
            add(false, spaces[k]);
        }
    }
    add(true, 'w');
    add(false, 'n');
    add(true, 'n');
    const int quiet = 60;
    width = quiet * 2;
    for (const auto& run : runs) width += run.second;
    std::vector<std::uint8_t> grey(std::size_t(width) * height, 255);
    for (int y = 0; y < height; ++y) {
        int x = quiet;
        for (const auto& [dark, pixels] : runs) {
            for (int i = 0; i < pixels; ++i, ++x)
                if (dark) grey[std::size_t(y) * width + x] = 0;
        }
    }
    return grey;
}

