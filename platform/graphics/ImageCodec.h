#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace platform {

enum class ImageFormat { Unknown, PNG, JPEG, GIF, WebP };

// The format the bytes announce by their signature.
ImageFormat imageFormatOfData(const Data& data);

// Decodes PNG, JPEG, GIF or WebP, chosen by content; nullptr for anything that does not
// decode completely, or decodes to an image over the size limits. A GIF of several frames
// gives an animated image (Image::images) with each frame's delay; a broken GIF keeps
// the frames before the break.
std::shared_ptr<Image> decodeImage(const Data& data, double scale = 1);
std::shared_ptr<Image> decodePNG(const Data& data);
std::shared_ptr<Image> decodeJPEG(const Data& data);
std::shared_ptr<Image> decodeGIF(const Data& data);
std::shared_ptr<Image> decodeWebP(const Data& data);
// The pixel size a WebP header announces, without decoding; nullopt when it is no WebP.
std::optional<Size> webPSize(const Data& data);

std::optional<Data> encodePNG(const Image& image);
// An animated GIF of the frames (all of the first frame's size), each shown for its
// delay in hundredths of a second, looping for ever. Colours are cut to a fixed palette
// of 256 (3 bits red, 3 green, 2 blue), alpha to on or off; nullopt without frames.
std::optional<Data> encodeGIF(
    const std::vector<std::shared_ptr<Image>>& frames, const std::vector<int>& delays);
// quality 0...1. JPEG has no alpha: the colours are composited over black.
std::optional<Data> encodeJPEG(const Image& image, double quality);

// An image of width x height pixels filled with one colour.
std::shared_ptr<Image> imageWithColor(Color color, int width, int height, double scale = 1);

} // namespace platform
