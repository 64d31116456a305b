#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Object.h"

namespace platform {

namespace detail {
struct DrawingCopyAccess;
}

// Decoders and make() refuse anything larger: a bad header must not make us allocate
// gigabytes.
inline constexpr int kMaxImageDimension = 16384;
inline constexpr std::int64_t kMaxImagePixels = 100'000'000;

// How the middle parts of a nine-slice picture fill their space.
enum class ResizingMode { Stretch, Tile };

// How a picture's stored pixels are turned to be seen upright (the platform's image
// orientations, in their order and with their values; EXIF orientations 1, 3, 8, 6, 2,
// 4, 5, 7).
enum class ImageOrientation {
    Up,
    Down, // turned half a turn
    Left, // stored turned a quarter clockwise: shown turned a quarter counter-clockwise
    Right, // shown turned a quarter clockwise
    UpMirrored, // flipped left to right
    DownMirrored, // flipped top to bottom
    LeftMirrored, // transposed
    RightMirrored, // transversed
};

// Whether the orientation turns the picture a quarter, so that its sides swap.
constexpr bool orientationSwapsSides(ImageOrientation o)
{
    return o == ImageOrientation::Left || o == ImageOrientation::Right || o == ImageOrientation::LeftMirrored
        || o == ImageOrientation::RightMirrored;
}

// A bitmap, its size in points being its pixel size divided by its scale, seen turned by
// its orientation (a camera's frame is stored sideways and shown upright): width() and
// height() are the stored pixels, size() the upright size, and drawing draws it upright.
// It keeps its
// pixels in the form last written: the drawing library's premultiplied 32-bit
// native-endian ARGB (what canvases draw into and pictures are drawn from, without a copy)
// or RGBA, 8 bits per channel, straight (not premultiplied) alpha (what decoders and code
// that edits bytes write). The other form is made when it is asked for and kept until the
// pixels change. Rows run top to bottom without padding in either form.
class Image : public Object {
    struct Private { };

public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        constexpr bool operator==(const Pixel&) const = default;
    };

    // A transparent black image; nullptr when a side is not positive, the image is too
    // large, or the scale is not a positive number.
    static std::shared_ptr<Image> make(int width, int height, double scale = 1);

    // The same, its pixel memory taken from and given back to a pool of buffers that were
    // touched before (by size class, a bounded number of bytes of them kept): for pictures
    // made and let go again and again, whose fresh pages would cost more than their drawing.
    static std::shared_ptr<Image> makeRecycled(int width, int height, double scale = 1);
    // Bytes of freed buffers the pool keeps for later pictures, and at most how many.
    static std::size_t recycledBufferBytes();
    static void setRecycledBufferLimit(std::size_t bytes);

    Image(Private, int width, int height, double scale);
    ~Image() override;

    int width() const { return width_; } // pixels
    int height() const { return height_; } // pixels
    double scale() const { return scale_; }
    void setScale(double scale)
    {
        if (scale > 0) scale_ = scale;
    }
    ImageOrientation orientation() const { return orientation_; }
    // Upright, in points.
    Size size() const
    {
        return orientationSwapsSides(orientation_) ? Size {height_ / scale_, width_ / scale_}
                                                   : Size {width_ / scale_, height_ / scale_};
    }
    // The same bitmap seen with another scale and orientation (a copy of the pixels; the
    // caps and frames come along). A scale that is not a positive number keeps this one's.
    std::shared_ptr<Image> withScaleAndOrientation(double scale, ImageOrientation orientation) const;
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }

    // The straight RGBA bytes. The writing forms count a change of the pixels (see
    // generation()); the premultiplied form is made again when next drawn.
    std::uint8_t* pixels();
    const std::uint8_t* pixels() const;
    std::size_t byteCount() const { return stride() * static_cast<std::size_t>(height_); }
    std::uint8_t* row(int y) { return pixels() + stride() * y; }
    const std::uint8_t* row(int y) const { return pixels() + stride() * y; }
    // The straight RGBA bytes of the part `width` by `height` from (x, y), which lies inside
    // the image, into `out` (width * 4 bytes a row): only that part is converted when the
    // premultiplied form is the current one (a canvas's frame read back under a view).
    void copyPixels(int x, int y, int width, int height, std::uint8_t* out) const;

    // The premultiplied native-endian ARGB pixels, stride() bytes a row. The writing form
    // counts a change; the straight form is made again when next read.
    std::uint32_t* premultipliedPixels();
    const std::uint32_t* premultipliedPixels() const;

    // Grows with every change of the pixels, so that a copy made from them knows when it
    // is stale. The writing accessors, setPixel() and fill() count one each when called;
    // code that keeps a pointer of pixels() and writes through it again later calls
    // pixelsChanged().
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    void pixelsChanged();

    // Transparent black outside the image.
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel p); // ignored outside the image
    void fill(Pixel p);

    // A stretchable copy: drawn larger than its size, the caps (points of the picture)
    // keep their size and the parts between them stretch or tile. Negative caps count 0.
    // Asked again alike while neither picture changed, the same copy: rows set up again
    // ask for it each time, and what drawing keeps of its pieces then outlives the row.
    std::shared_ptr<Image> resizableImageWithCapInsets(
        const EdgeInsets& capInsets, ResizingMode mode = ResizingMode::Stretch) const;
    const EdgeInsets& capInsets() const { return capInsets_; }
    ResizingMode resizingMode() const { return resizingMode_; }
    bool isResizable() const
    {
        return capInsets_.top > 0 || capInsets_.left > 0 || capInsets_.bottom > 0 || capInsets_.right > 0;
    }

    // An animated picture: its frames, each shown for its duration (seconds) in turn. The
    // image's own pixels and size are the first frame's, so code that draws one picture
    // shows the first frame. nullptr without frames; missing or non-positive durations
    // count 0.1 s.
    static std::shared_ptr<Image> animatedImage(
        std::vector<std::shared_ptr<Image>> frames, std::vector<double> durations);
    // Empty for a still picture.
    const std::vector<std::shared_ptr<Image>>& images() const { return images_; }
    const std::vector<double>& frameDurations() const { return frameDurations_; }
    double duration() const; // the sum of the frame durations; 0 for a still picture
    // The frame shown `elapsed` seconds after the start of a looping animation; the
    // image itself when it is still.
    std::shared_ptr<Image> frameAtTime(double elapsed);

    std::string description() const override;

private:
    friend struct detail::DrawingCopyAccess;
    std::shared_ptr<Image> copy() const;

    // The two forms; either may be stale, never both. A form not yet allocated stands for
    // transparent black. Guarded by the mutex, as one picture may be drawn and read on
    // several threads.
    struct FreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    void straightCurrentLocked() const;
    void premultipliedCurrentLocked() const;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<std::uint8_t[], FreeDeleter> straight_;
    mutable void* surface_ = nullptr; // the drawing library's image surface of the premultiplied form
    bool recycled_ = false; // the surface's memory comes from the pool of buffers
    mutable bool straightStale_ = false;
    mutable bool premultipliedStale_ = false;
    std::atomic<std::uint64_t> generation_ {0};
    // Copies scaled to the sizes the picture is drawn at again and again (see Canvas).
    struct KeptScaling;
    mutable std::vector<std::shared_ptr<KeptScaling>> keptScalings_;

    // The upright copy drawing uses for a turned picture, and the generation it was made at.
    mutable std::shared_ptr<Image> upright_;
    mutable std::uint64_t uprightGeneration_ = 0;
    // The stretchable copy made last, held while the picture lives (rows set up again let
    // go of theirs before asking anew), and the generations of both pictures then.
    mutable std::shared_ptr<Image> resizable_;
    mutable std::uint64_t resizableFrom_ = 0, resizableAt_ = 0;

    int width_;
    int height_;
    double scale_;
    ImageOrientation orientation_ = ImageOrientation::Up;
    EdgeInsets capInsets_;
    ResizingMode resizingMode_ = ResizingMode::Stretch;
    std::vector<std::shared_ptr<Image>> images_;
    std::vector<double> frameDurations_;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace platform
