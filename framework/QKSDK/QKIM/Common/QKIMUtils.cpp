/*
 * Gives the chat small helpers that cut JIDs, format dates and badges, find picture links, and
 * mask or resize images. Both JID cutters rest on before(), and writing and parsing dates share
 * one formatter, so a written date reads back in the same pattern. Absent text comes back as
 * nullopt and an absent picture as null.
 */
#include "framework/QKSDK/QKIM/Common/QKIMUtils.h"

#include "platform/device/Screen.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/graphics/Canvas.h"

namespace QKIMUtils {

namespace {

std::optional<std::string> before(const std::optional<std::string>& text, char separator)
{
    if (!text) return std::nullopt;
    // Without the separator find() gives npos and substr() returns the whole text: "host" cut at
    // "@" stays "host".
    return text->substr(0, text->find(separator));
}

const platform::DateFormatter& dateFormatter()
{
    // Built on first use and then shared by both directions.
    static const platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter;
}

} // namespace

std::optional<std::string> getUserNameFromJID(const std::optional<std::string>& jid)
{
    return before(jid, '@');
}

std::optional<std::string> getBareJIDStr(const std::optional<std::string>& jid)
{
    return before(jid, '/');
}

double minimumPixelHeight()
{
    // In points: at scale 2, half a point covers one pixel.
    return platform::screen().scale > 1 ? 0.5 : 1.0;
}

std::string formatDate(platform::Date date)
{
    return dateFormatter().stringFromDate(date);
}

std::optional<platform::Date> parseStringToDate(std::string_view text)
{
    return dateFormatter().dateFromString(text);
}

std::string formatUnreadCount(std::int64_t count)
{
    return count < 100 ? std::to_string(count) : std::string("99+");
}

std::optional<std::string> getImageURLString(const std::optional<std::string>& text)
{
    if (!text) return std::nullopt;
    // Greedy, so "[img:a] and [img:b]" gives "a] and [img:b". The group is optional, so "[img:]"
    // still matches but without an address, which the check on the group turns into nullopt.
    // Letter case is ignored.
    static const auto link = platform::RegularExpression::make(R"(\[img:(.+)?\])", true);
    if (!link) return std::nullopt;
    const auto match = link->firstMatch(*text);
    if (!match) return std::nullopt;
    auto address = match->group(1);
    if (!address || address->empty()) return std::nullopt;
    return address;
}

std::string generateUUID()
{
    return platform::makeUUIDString();
}

platform::ImagePtr maskImage(const platform::ImagePtr& image, const platform::ImagePtr& mask)
{
    if (!image || !mask) return nullptr;
    // The result takes the picture's pixel size and scale; the mask's own scale plays no part.
    auto out = platform::Image::make(image->width(), image->height(), image->scale());
    if (!out) return nullptr;
    // Read and written as whole rows of bytes: a picture row is cut each time it is shown.
    const platform::Image& source = *image;
    const platform::Image& cover = *mask;
    const std::uint8_t* from = source.pixels();
    const std::uint8_t* masks = cover.pixels();
    std::uint8_t* to = out->pixels();
    if (!from || !masks || !to) return out;
    const int w = source.width(), h = source.height();
    for (int y = 0; y < h; ++y) {
        // Rounded down, and y stays below h, so the mask row stays below the mask's height.
        const std::uint8_t* maskRow = masks + cover.stride() * std::size_t(y * cover.height() / h);
        for (int x = 0; x < w; ++x) {
            // Nearest sample, four bytes to a pixel: with a mask 2 wide over a picture 4 wide,
            // columns 0 and 1 read mask column 0, columns 2 and 3 read column 1.
            const std::uint8_t* m = maskRow + 4 * std::size_t(x * cover.width() / w);
            // An image mask reads its samples as coverage to take away: white masks out.
            const int luminance = (m[0] * 299 + m[1] * 587 + m[2] * 114) / 1000;
            const std::size_t at = source.stride() * std::size_t(y) + 4 * std::size_t(x);
            to[at] = from[at], to[at + 1] = from[at + 1], to[at + 2] = from[at + 2];
            // Colour is copied unchanged and only alpha falls. Black keeps it and white makes it
            // 0; a luminance of 128 turns alpha 255 into 127. The mask's own alpha is not read.
            to[at + 3] = static_cast<std::uint8_t>(from[at + 3] * (255 - luminance) / 255);
        }
    }
    return out;
}

platform::ImagePtr imageWithImage(const platform::ImagePtr& image, platform::Size size)
{
    if (!image) return nullptr;
    // Opens a context that stays current until endImageContext(), so the result must be taken in
    // between. A size of 3 by 4 at scale 2 gives 6 by 8 pixels.
    platform::beginImageContext(size, false, platform::screen().scale);
    // Fills the whole size, so the picture's proportions are not kept.
    if (auto* canvas = platform::currentCanvas()) canvas->drawImage(*image, platform::Rect {{0, 0}, size});
    auto result = platform::imageFromCurrentImageContext();
    platform::endImageContext();
    return result;
}

} // namespace QKIMUtils
