#include "tests/support/TestImages.h"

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
