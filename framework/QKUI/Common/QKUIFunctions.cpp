/*
 * Answers layout questions from the current device and screen state, and adds a few image and
 * layer helpers. Sizes and bar heights depend on QKIsPad and the status bar orientation, read
 * afresh at each call, so results should not be kept across a rotation. The width and height
 * functions share one swap test, which keeps the pair consistent.
 */
#include "framework/QKUI/Common/QKUIFunctions.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"

namespace {

int statusBarOrientation()
{
    return platform::screen().statusBarOrientation;
}

bool isLandscapeOrientation(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// A pad held sideways whose reported size is still the portrait one.
bool needsSwap(double width, double height)
{
    // A sideways pad reporting 768 by 1024 is swapped to 1024 by 768; one that already reports
    // 1024 by 768 fails the width < height test and stays.
    return isLandscapeOrientation(statusBarOrientation()) && width < height && QKIsPad();
}

} // namespace

bool QKIsPad()
{
    const auto& device = platform::device();
    // A device that does not answer the idiom query counts as no pad, whatever the idiom field
    // holds.
    return device.answersIdiomQuery && device.userInterfaceIdiom == 1;
}

double QKGroupedTableCellInset()
{
    return QKIsPad() ? 42.0 : 9.0;
}

platform::Rect QKScreenBounds()
{
    platform::Rect bounds = platform::screenBounds();
    if (isLandscapeOrientation(QKInterfaceOrientation())) {
        // Both sizes are taken before either is overwritten, since the height may have to become
        // the old width.
        const double width = bounds.size.width;
        const double height = bounds.size.height;
        bounds.size.width = fetchRealWidthWithParameters(width, height);
        bounds.size.height = fetchRealHeightWithParameters(width, height);
    }
    return bounds;
}

int QKInterfaceOrientation()
{
    const int orientation = statusBarOrientation();
    // An orientation of 0 is turned into 2, which QKToolbarHeight treats like 1.
    return orientation == 0 ? 2 : orientation;
}

double fetchRealWidthWithParameters(double width, double height)
{
    return needsSwap(width, height) ? height : width;
}

double fetchRealHeightWithParameters(double width, double height)
{
    return needsSwap(width, height) ? width : height;
}

platform::Rect QKNavigationFrame()
{
    const platform::Rect frame = platform::applicationFrame();
    // The origin is zero, not the application frame's. A 320 by 460 frame in orientation 1 gives
    // 320 by 416, with 44 taken off for the bar.
    return platform::Rect::make(0, 0, frame.size.width, frame.size.height - QKToolbarHeight());
}

double QKToolbarHeight()
{
    const int orientation = QKInterfaceOrientation();
    if (orientation == 1 || orientation == 2) return 44.0;
    return QKIsPad() ? 44.0 : 33.0;
}

bool QKIsSupportedOrientation(int orientation)
{
    if (QKIsPad()) return true;
    // Off the pad, orientation 2 is the one of the four that is refused.
    return orientation == 1 || orientation == 3 || orientation == 4;
}

bool QKIsAfterIphone4()
{
    if (QKIsPad()) return false;
    // The comparison is strict: a height of 480 answers false, 568 answers true.
    return platform::screenBounds().size.height > 480;
}

std::string QKMachine()
{
    return platform::hardwareMachine();
}

std::shared_ptr<platform::Image> DataToImage(const platform::Data& data)
{
    // The tags looked at below lie in bytes 0 to 3 and 8 to 11; shorter data goes to the general
    // decoder.
    if (data.size() < 13) return platform::decodeImage(data);
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WEBP") return platform::decodeImage(data);

    const auto size = platform::webPSize(data);
    // The size is read before decoding, so a picture without a usable size is turned down before
    // its pixels are decoded.
    if (!size || size->width <= 0 || size->height <= 0) return nullptr;
    auto image = platform::decodeWebP(data);
    if (!image || image->width() <= 0 || image->height() <= 0) return nullptr;
    // The pixels are taken as device RGB without alpha information: the picture is opaque.
    std::uint8_t* pixel = image->pixels();
    // Pixels are four bytes wide with alpha last, so offsets 3, 7, 11 and so on are set.
    for (std::size_t i = 3; i < image->byteCount(); i += 4)
        pixel[i] = 0xff;
    return image;
}

void free_image_data(void*, const void* data, std::size_t)
{
    // The data must come from malloc or its relatives; the other two arguments are ignored.
    std::free(const_cast<void*>(data));
}

platform::Rect fetRealRectWithParameters(platform::Rect rect)
{
    // Only a pad held sideways gets its rectangle back, with the origin kept and the size swapped
    // if needed; otherwise the result is the zero rectangle, not the input.
    if (QKIsPad() && isLandscapeOrientation(statusBarOrientation())) {
        const double width = rect.size.width;
        const double height = rect.size.height;
        return platform::Rect::make(rect.origin.x, rect.origin.y, fetchRealWidthWithParameters(width, height),
            fetchRealHeightWithParameters(width, height));
    }
    return platform::Rect::zero();
}

void QKAddSublayerWithoutAnimation(
    const std::shared_ptr<platform::Layer>& layer, const std::shared_ptr<platform::Layer>& sublayer)
{
    if (!layer || !sublayer) return;
    QKPerformWithoutActions([&] { layer->addSublayer(sublayer); });
}

void QKPerformWithoutActions(const std::function<void()>& changes)
{
    platform::Transaction::begin();
    // Set after begin, so it applies to this transaction only. The changes run before commit and
    // before the return, which is why callers may capture by reference.
    platform::Transaction::setDisableActions(true);
    changes();
    platform::Transaction::commit();
}
