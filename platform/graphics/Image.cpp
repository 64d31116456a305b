#include "platform/graphics/Image.h"

#include <cairo.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

#include "platform/graphics/CairoSupport.h"

namespace platform {

namespace {

// Buffers of a screen's size and more are mapped on their own in 2 MB pages where the
// system gives them: two faults for a frame where 4 KB pages take a thousand, and fresh
// mappings come zeroed, so a cleared one costs no pass over it.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t mappedLength(std::size_t size)
{
    return (size + kLargePage - 1) / kLargePage * kLargePage;
}

void* mapLargeBuffer(std::size_t size)
{
    const std::size_t length = mappedLength(size);
    // Mapped a page longer and cut to a page boundary, so every page of it can be large.
    void* mapped = ::mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* start = static_cast<std::uint8_t*>(mapped);
    auto* aligned = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(std::uintptr_t(kLargePage) - 1));
    if (aligned > start) ::munmap(start, std::size_t(aligned - start));
    if (const std::size_t tail = std::size_t(start + length + kLargePage - (aligned + length)))
        ::munmap(aligned + length, tail);
    ::madvise(aligned, length, MADV_HUGEPAGE);
    return aligned;
}

// A buffer of that size class, zeroed unless `cleared` is false; null when memory is out.
void* newBuffer(std::size_t size, bool cleared)
{
    if (size >= kLargePage) return mapLargeBuffer(size);
    return cleared ? std::calloc(size, 1) : std::malloc(size);
}

void freeBuffer(void* buffer, std::size_t size)
{
    if (size >= kLargePage) ::munmap(buffer, mappedLength(size));
    else std::free(buffer);
}

// Freed pixel buffers by size class, kept for pictures of about the same size: memory
// touched once costs nothing to touch again, where fresh pages fault in one by one.
class BufferPool {
public:
    static BufferPool& shared()
    {
        static BufferPool* pool = new BufferPool; // outlives pictures freed at exit
        return *pool;
    }

    // A size class of at least `bytes`: an eighth of a power of two at most is spared.
    static std::size_t sizeClass(std::size_t bytes)
    {
        std::size_t step = 4096;
        while (step * 16 <= bytes)
            step *= 2;
        return (bytes + step - 1) / step * step;
    }

    // A buffer of the class, zeroed unless `cleared` is false; null when memory is out.
    void* take(std::size_t size, bool cleared)
    {
        void* buffer = nullptr;
        {
            std::lock_guard hold(lock_);
            const auto it = std::find_if(free_.begin(), free_.end(), [size](const Free& f) { return f.size == size; });
            if (it != free_.end()) {
                buffer = it->data;
                held_ -= size;
                free_.erase(it);
            }
        }
        if (buffer) return cleared ? std::memset(buffer, 0, size) : buffer;
        return newBuffer(size, cleared);
    }

    // Kept for a later picture; the longest kept go first past the limit.
    void give(void* buffer, std::size_t size)
    {
        std::vector<Free> gone;
        {
            std::lock_guard hold(lock_);
            if (size > limit_) {
                gone.push_back({buffer, size});
            } else {
                free_.push_back({buffer, size});
                held_ += size;
            }
            trim(gone);
        }
        for (const Free& b : gone)
            freeBuffer(b.data, b.size);
    }

    std::size_t held()
    {
        std::lock_guard hold(lock_);
        return held_;
    }

    void setLimit(std::size_t bytes)
    {
        std::vector<Free> gone;
        {
            std::lock_guard hold(lock_);
            limit_ = bytes;
            trim(gone);
        }
        for (const Free& b : gone)
            freeBuffer(b.data, b.size);
    }

private:
    struct Free {
        void* data;
        std::size_t size;
    };
    void trim(std::vector<Free>& gone)
    {
        while (held_ > limit_ && !free_.empty()) {
            held_ -= free_.front().size;
            gone.push_back(free_.front());
            free_.pop_front();
        }
    }

    std::mutex lock_;
    std::deque<Free> free_; // the longest kept first
    std::size_t held_ = 0;
    std::size_t limit_ = std::size_t(24) << 20;
};

struct PooledBuffer {
    void* data;
    std::size_t size;
};
const cairo_user_data_key_t pooledBufferKey {};
const cairo_user_data_key_t ownedBufferKey {};

void givePooledBuffer(void* data)
{
    auto* buffer = static_cast<PooledBuffer*>(data);
    BufferPool::shared().give(buffer->data, buffer->size);
    delete buffer;
}

// An image surface on a buffer of the pool, which goes back to it with the surface; null
// when the pool has no memory for it.
cairo_surface_t* pooledSurface(int width, int height, bool cleared)
{
    const std::size_t size = BufferPool::sizeClass(std::size_t(width) * std::size_t(height) * 4);
    void* data = BufferPool::shared().take(size, cleared);
    if (!data) return nullptr;
    cairo_surface_t* made = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS
        || cairo_surface_set_user_data(made, &pooledBufferKey, new PooledBuffer {data, size}, givePooledBuffer)
            != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        freeBuffer(data, size);
        return nullptr;
    }
    return made;
}

// An image surface on memory that is not cleared, freed with the surface; null when
// memory is out.
cairo_surface_t* unclearedSurface(int width, int height)
{
    void* data = std::malloc(std::size_t(width) * std::size_t(height) * 4);
    if (!data) return nullptr;
    cairo_surface_t* made = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(data), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS
        || cairo_surface_set_user_data(made, &ownedBufferKey, data, std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        std::free(data);
        return nullptr;
    }
    return made;
}

} // namespace

namespace detail {

cairo_surface_t* newImageSurface(int width, int height, bool recycled, bool cleared)
{
    // Cairo's rows of 32-bit pixels have no padding, so both forms share stride().
    cairo_surface_t* made = recycled ? pooledSurface(width, height, cleared) : nullptr;
    if (!made && !cleared) made = unclearedSurface(width, height);
    if (!made) made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return nullptr;
    }
    return made;
}

} // namespace detail

std::shared_ptr<Image> Image::makeRecycled(int width, int height, double scale)
{
    auto image = make(width, height, scale);
    if (image) image->recycled_ = true;
    return image;
}

std::size_t Image::recycledBufferBytes()
{
    return BufferPool::shared().held();
}

void Image::setRecycledBufferLimit(std::size_t bytes)
{
    BufferPool::shared().setLimit(bytes);
}

std::shared_ptr<Image> Image::make(int width, int height, double scale)
{
    if (width <= 0 || height <= 0 || width > kMaxImageDimension || height > kMaxImageDimension)
        return nullptr;
    if (static_cast<std::int64_t>(width) * height > kMaxImagePixels) return nullptr;
    if (!(scale > 0) || !std::isfinite(scale)) return nullptr;
    return std::make_shared<Image>(Private {}, width, height, scale);
}

Image::Image(Private, int width, int height, double scale)
    : width_(width)
    , height_(height)
    , scale_(scale)
{
}

Image::~Image()
{
    if (surface_) cairo_surface_destroy(static_cast<cairo_surface_t*>(surface_));
}

void Image::FreeDeleter::operator()(std::uint8_t* p) const
{
    std::free(p);
}

namespace {

cairo_surface_t* surfaceOf(void* surface)
{
    return static_cast<cairo_surface_t*>(surface);
}

} // namespace

// Both forms start as transparent black, made on demand from zeroed memory (which the
// system maps lazily): a new screen-sized image costs nothing until it is drawn.
void Image::straightCurrentLocked() const
{
    if (!straight_) {
        straight_.reset(static_cast<std::uint8_t*>(
            straightStale_ ? std::malloc(byteCount()) : std::calloc(byteCount(), 1)));
        if (!straight_) throw std::bad_alloc();
    }
    if (!straightStale_) return;
    cairo_surface_flush(surfaceOf(surface_));
    const auto* in
        = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surfaceOf(surface_)));
    for (int y = 0; y < height_; ++y)
        detail::unpremultiplyRow(
            in + std::size_t(width_) * y, straight_.get() + stride() * std::size_t(y), width_);
    straightStale_ = false;
}

void Image::premultipliedCurrentLocked() const
{
    // A stale form is converted over whole: its memory need not be cleared first.
    if (!surface_) surface_ = detail::newImageSurface(width_, height_, recycled_, !premultipliedStale_);
    if (!surface_) throw std::bad_alloc();
    if (!premultipliedStale_) return;
    cairo_surface_t* surface = surfaceOf(surface_);
    cairo_surface_flush(surface);
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const std::uint8_t* in = straight_.get();
    for (std::size_t i = 0, n = std::size_t(width_) * height_; i < n; ++i)
        out[i] = detail::premultiply(in + 4 * i);
    cairo_surface_mark_dirty(surface);
    premultipliedStale_ = false;
}

std::uint8_t* Image::pixels()
{
    std::lock_guard lock(mutex_);
    straightCurrentLocked();
    premultipliedStale_ = true;
    generation_.fetch_add(1, std::memory_order_acq_rel);
    return straight_.get();
}

const std::uint8_t* Image::pixels() const
{
    std::lock_guard lock(mutex_);
    straightCurrentLocked();
    return straight_.get();
}

void Image::copyPixels(int x, int y, int width, int height, std::uint8_t* out) const
{
    std::lock_guard lock(mutex_);
    const std::size_t outStride = std::size_t(width) * 4;
    if (straightStale_) {
        cairo_surface_flush(surfaceOf(surface_));
        const auto* in
            = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surfaceOf(surface_)));
        for (int r = 0; r < height; ++r)
            detail::unpremultiplyRow(in + std::size_t(width_) * (y + r) + x, out + outStride * r, width);
        return;
    }
    straightCurrentLocked();
    for (int r = 0; r < height; ++r)
        std::memcpy(out + outStride * r, straight_.get() + stride() * std::size_t(y + r) + 4 * std::size_t(x), outStride);
}

std::uint32_t* Image::premultipliedPixels()
{
    std::lock_guard lock(mutex_);
    premultipliedCurrentLocked();
    straightStale_ = true;
    generation_.fetch_add(1, std::memory_order_acq_rel);
    cairo_surface_t* surface = surfaceOf(surface_);
    cairo_surface_flush(surface);
    // Written from outside the drawing library: its caches of the surface are stale.
    cairo_surface_mark_dirty(surface);
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
}

const std::uint32_t* Image::premultipliedPixels() const
{
    std::lock_guard lock(mutex_);
    premultipliedCurrentLocked();
    cairo_surface_flush(surfaceOf(surface_));
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surfaceOf(surface_)));
}

void Image::pixelsChanged()
{
    std::lock_guard lock(mutex_);
    // Written through a kept pointer of pixels(): the straight form holds the change.
    if (!straightStale_) premultipliedStale_ = true;
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

Image::Pixel Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    std::lock_guard lock(mutex_);
    const std::size_t at = std::size_t(y) * width_ + x;
    if (straightStale_) { // one pixel, without making the whole straight form
        cairo_surface_flush(surfaceOf(surface_));
        std::uint8_t p[4];
        detail::unpremultiply(
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surfaceOf(surface_)))[at], p);
        return {p[0], p[1], p[2], p[3]};
    }
    if (!straight_) return {};
    const std::uint8_t* p = straight_.get() + 4 * at;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Pixel value)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels() + 4 * (std::size_t(y) * width_ + x); // counts the change
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

void Image::fill(Pixel value)
{
    if (value == Pixel {}) {
        // Transparent black is the same in both forms: the drawing form is cleared
        // without converting either (a reused frame buffer, read as RGBA after its last
        // frame, would otherwise be premultiplied again only to be wiped).
        std::lock_guard lock(mutex_);
        premultipliedStale_ = false;
        if (!surface_) surface_ = detail::newImageSurface(width_, height_, recycled_, false); // cleared below
        if (!surface_) throw std::bad_alloc();
        cairo_surface_t* surface = surfaceOf(surface_);
        cairo_surface_flush(surface);
        std::memset(cairo_image_surface_get_data(surface), 0, byteCount());
        cairo_surface_mark_dirty(surface);
        straightStale_ = true;
        generation_.fetch_add(1, std::memory_order_acq_rel);
        return;
    }
    std::uint8_t* p = pixels();
    for (std::size_t i = 0, n = byteCount(); i < n; i += 4) {
        p[i] = value.r;
        p[i + 1] = value.g;
        p[i + 2] = value.b;
        p[i + 3] = value.a;
    }
}

std::shared_ptr<Image> Image::copy() const
{
    auto image = std::make_shared<Image>(Private {}, width_, height_, scale_);
    {
        std::lock_guard lock(mutex_);
        // The current form only; the copy makes the other when it needs it.
        if (straightStale_) {
            image->surface_ = detail::newImageSurface(width_, height_, false, false); // copied over whole
            if (!image->surface_) throw std::bad_alloc();
            cairo_surface_flush(surfaceOf(surface_));
            std::memcpy(cairo_image_surface_get_data(surfaceOf(image->surface_)),
                cairo_image_surface_get_data(surfaceOf(surface_)), byteCount());
            cairo_surface_mark_dirty(surfaceOf(image->surface_));
            image->straightStale_ = true;
        } else if (straight_) {
            image->straight_.reset(static_cast<std::uint8_t*>(std::malloc(byteCount())));
            if (!image->straight_) throw std::bad_alloc();
            std::memcpy(image->straight_.get(), straight_.get(), byteCount());
            image->premultipliedStale_ = true;
        }
    }
    image->orientation_ = orientation_;
    image->capInsets_ = capInsets_;
    image->resizingMode_ = resizingMode_;
    image->images_ = images_;
    image->frameDurations_ = frameDurations_;
    return image;
}

std::shared_ptr<Image> Image::withScaleAndOrientation(double scale, ImageOrientation orientation) const
{
    auto image = copy();
    if (scale > 0 && std::isfinite(scale)) image->scale_ = scale;
    image->orientation_ = orientation;
    return image;
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(
    const EdgeInsets& capInsets, ResizingMode mode) const
{
    auto positive = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    const EdgeInsets caps = EdgeInsets::make(positive(capInsets.top), positive(capInsets.left),
        positive(capInsets.bottom), positive(capInsets.right));
    {
        std::lock_guard lock(mutex_);
        const auto& made = resizable_;
        if (made && resizableFrom_ == generation() && resizableAt_ == made->generation() && made->capInsets_ == caps
            && made->resizingMode_ == mode)
            return made;
    }
    const std::uint64_t from = generation();
    auto image = copy();
    image->capInsets_ = caps;
    image->resizingMode_ = mode;
    std::lock_guard lock(mutex_);
    resizable_ = image;
    resizableFrom_ = from;
    resizableAt_ = image->generation();
    return image;
}

std::shared_ptr<Image> Image::animatedImage(
    std::vector<std::shared_ptr<Image>> frames, std::vector<double> durations)
{
    std::erase(frames, nullptr);
    if (frames.empty()) return nullptr;
    durations.resize(frames.size(), 0);
    for (double& d : durations)
        if (!(d > 0) || !std::isfinite(d)) d = 0.1;
    auto image = frames.front()->copy();
    image->images_.clear();
    image->frameDurations_.clear();
    if (frames.size() > 1) {
        image->images_ = std::move(frames);
        image->frameDurations_ = std::move(durations);
    }
    return image;
}

double Image::duration() const
{
    double total = 0;
    for (double d : frameDurations_)
        total += d;
    return total;
}

std::shared_ptr<Image> Image::frameAtTime(double elapsed)
{
    double total = duration();
    if (images_.empty() || !(total > 0)) return std::static_pointer_cast<Image>(shared_from_this());
    double t = std::fmod(std::max(0.0, elapsed), total);
    // Clock times near 1.7e9 s carry errors of some 1e-7 s: a boundary reached exactly
    // lands on the next frame.
    t += 1e-6;
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (t < frameDurations_[i]) return images_[i];
        t -= frameDurations_[i];
    }
    return images_.front();
}

std::string Image::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<Image: %p>, {%g, %g}", static_cast<const void*>(this), size().width,
        size().height);
    return text;
}

} // namespace platform
