#include "platform/graphics/Color.h"

#include <mutex>
#include <vector>

#include "platform/graphics/Image.h"

namespace platform {

namespace {

// The pictures of the pattern colours made, numbered from 1. A screen makes the same few
// patterns again and again, so a picture already here keeps its number.
struct Patterns {
    std::mutex mutex;
    std::vector<std::shared_ptr<Image>> images;
};

Patterns& patterns()
{
    static Patterns kept;
    return kept;
}

} // namespace

Color Color::withPatternImage(const std::shared_ptr<Image>& image)
{
    if (!image || image->width() <= 0 || image->height() <= 0) return clear();
    Color color;
    {
        auto& kept = patterns();
        std::lock_guard lock(kept.mutex);
        std::size_t index = 0;
        while (index < kept.images.size() && kept.images[index] != image)
            ++index;
        if (index == kept.images.size()) kept.images.push_back(image);
        color.pattern = static_cast<std::uint32_t>(index + 1);
    }
    double sum[4] = {0, 0, 0, 0};
    const std::uint8_t* bytes = image->pixels();
    const std::size_t count = std::size_t(image->width()) * std::size_t(image->height());
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += bytes[i * 4 + c];
    color.r = sum[0] / count / 255;
    color.g = sum[1] / count / 255;
    color.b = sum[2] / count / 255;
    color.a = 1; // the picture's own alpha shows as it is drawn
    return color;
}

std::shared_ptr<Image> Color::patternImage() const
{
    if (!pattern) return nullptr;
    auto& kept = patterns();
    std::lock_guard lock(kept.mutex);
    return pattern <= kept.images.size() ? kept.images[pattern - 1] : nullptr;
}

} // namespace platform
