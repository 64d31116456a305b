/*
 * Turns PNG, JPEG, GIF and WebP bytes into pixel images and writes images back as PNG, JPEG or
 * GIF, all in memory. The leading bytes pick the decoder, which checks the dimensions against
 * shared limits before it makes the pixel buffer. Failure comes back as a null pointer or an empty
 * optional, so the C libraries' error jumps must end inside the helpers here. Pixels take two
 * forms: straight RGBA bytes, and premultiplied 32-bit words that let opaque pictures skip a
 * conversion. Opaque PNGs are compressed by several threads, whose pieces are joined in row order.
 */
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/CairoSupport.h"
#include "platform/graphics/ImageOps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <gif_lib.h>
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <sched.h>
#include <zlib.h>
#include <webp/decode.h>

namespace platform {

namespace {

// The sides are checked before they are multiplied, so the 64-bit product is only formed from
// values already within the per-side limit. Zero and negative sizes fail too.
bool withinLimits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxImageDimension && height <= kMaxImageDimension
        && width * height <= kMaxImagePixels;
}

// The length comes from strlen, so a prefix cannot contain a zero byte. Data shorter than offset
// plus prefix gives false before any byte is compared.
bool startsWith(const Data& data, const char* prefix, std::size_t offset = 0)
{
    std::size_t n = std::strlen(prefix);
    return data.size() >= offset + n && std::memcmp(data.data() + offset, prefix, n) == 0;
}

std::uint8_t channel(double v)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up as 0 and never reaches lround. In between, 0.5 gives 127.5, which rounds to 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255));
}

// ---- JPEG ----
// libjpeg reports fatal errors through error_exit, which must not return: we jump back
// to the setjmp of the helper that made the call. The helpers only make C calls, so the
// jump skips no destructor; everything they touch lives in the caller's JpegReader.

struct JpegError {
    // Must stay the first member: the callbacks receive a pointer to this manager and cast it to
    // the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated = false;
};

void jpegErrorExit(j_common_ptr cinfo)
{
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(error->jump, 1);
}

void jpegEmitMessage(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings, the others trace messages. Apart from the one tested here they
    // are dropped, so decoding goes on after, say, a recoverable corruption warning.
    auto* error = reinterpret_cast<JpegError*>(cinfo->err);
    // A warning for running out of data: the source fills the rest with grey, which
    // we do not pass off as an image.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) error->truncated = true;
}

// Empty so that libjpeg's default, which prints to stderr, is not used.
void jpegOutputMessage(j_common_ptr) { }

// jpeg_std_error fills in the whole manager, so it has to run before the three overrides or it
// would undo them. Call this before the reader or writer is handed to a helper, since the helpers
// only store the pointer to the manager.
void installJpegError(JpegError& error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegErrorExit;
    error.manager.emit_message = jpegEmitMessage;
    error.manager.output_message = jpegOutputMessage;
}

// Owns the decompressor across the separate helper calls. Because decodeJPEG holds it, its
// destructor releases libjpeg's memory on each return path, including those after an error jump.
struct JpegReader {
    jpeg_decompress_struct cinfo;
    JpegError error;
    // Set only once jpeg_create_decompress has returned, so a jump out of that call leaves nothing
    // for the destructor to destroy.
    bool created = false;
    bool cmyk = false;

    JpegReader() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~JpegReader()
    {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

bool jpegReadHeader(JpegReader& r, const Data& data)
{
    // Each helper calls setjmp anew, because a jump buffer is valid only until the function that
    // filled it returns.
    if (setjmp(r.error.jump)) return false;
    // The error manager must be attached before the create call, which can already report a fatal
    // error through it.
    r.cinfo.err = &r.error.manager;
    jpeg_create_decompress(&r.cinfo);
    r.created = true;
    // libjpeg reads from these bytes directly and makes no copy, so data has to outlive the
    // reader's last read.
    jpeg_mem_src(&r.cinfo, data.data(), static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&r.cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (r.error.truncated) return false;
    // The output colour space has to be chosen between reading the header, which sets a default,
    // and starting decompression, which fixes the conversion. libjpeg can turn YCCK into CMYK but
    // neither into RGB, so decodeJPEG does that last step itself.
    switch (r.cinfo.jpeg_color_space) {
    case JCS_CMYK:
    case JCS_YCCK:
        r.cinfo.out_color_space = JCS_CMYK;
        r.cmyk = true;
        break;
    default:
        // Straight into the drawing library's form: an opaque pixel is the same premultiplied.
        r.cinfo.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        break;
    }
    return true;
}

bool jpegStart(JpegReader& r)
{
    if (setjmp(r.error.jump)) return false;
    if (!jpeg_start_decompress(&r.cinfo)) return false;
    // Both output layouts chosen in jpegReadHeader use four bytes per pixel. The row reader writes
    // straight into a four-byte image, so another count must stop here.
    return r.cinfo.output_components == 4;
}

// Needs a successful jpegStart first, and a buffer of at least stride times height bytes. On false
// the buffer may be partly filled, and the caller throws the image away.
bool jpegReadRows(JpegReader& r, std::uint8_t* pixels, std::size_t stride, unsigned height)
{
    if (setjmp(r.error.jump)) return false;
    while (r.cinfo.output_scanline < height) {
        // libjpeg advances output_scanline itself with each row read, so it serves as both loop
        // counter and row index.
        JSAMPROW row = pixels + stride * r.cinfo.output_scanline;
        if (jpeg_read_scanlines(&r.cinfo, &row, 1) != 1) return false;
        // Running out of data is only a warning to libjpeg, which still reports the row as read;
        // the flag is what ends the loop early.
        if (r.error.truncated) return false;
    }
    jpeg_finish_decompress(&r.cinfo);
    // Checked again because finishing reads on to the end marker and can itself run out of data.
    return !r.error.truncated;
}

// The compressing counterpart of JpegReader: it holds what must be released after an error jump,
// outside the function that is jumped out of.
struct JpegWriter {
    jpeg_compress_struct cinfo;
    JpegError error;
    bool created = false;
    // Null together with a size of 0 makes jpeg_mem_dest allocate the output with malloc, so it is
    // released with free and not delete.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;

    JpegWriter() { std::memset(&cinfo, 0, sizeof cinfo); }
    ~JpegWriter()
    {
        if (created) jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

// Expects tightly packed RGB, three bytes per pixel with no row padding, and a quality from 1 to
// 100. The finished bytes are left in the writer, which still owns them.
bool jpegWrite(JpegWriter& w, const std::uint8_t* rgb, int width, int height, int quality)
{
    if (setjmp(w.error.jump)) return false;
    w.cinfo.err = &w.error.manager;
    jpeg_create_compress(&w.cinfo);
    w.created = true;
    jpeg_mem_dest(&w.cinfo, &w.buffer, &w.size);
    w.cinfo.image_width = static_cast<JDIMENSION>(width);
    w.cinfo.image_height = static_cast<JDIMENSION>(height);
    w.cinfo.input_components = 3;
    w.cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. The quality comes after
    // them, because they install their own quantisation tables.
    jpeg_set_defaults(&w.cinfo);
    jpeg_set_quality(&w.cinfo, quality, TRUE);
    jpeg_start_compress(&w.cinfo, TRUE);
    std::size_t stride = static_cast<std::size_t>(width) * 3;
    while (w.cinfo.next_scanline < w.cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + stride * w.cinfo.next_scanline);
        jpeg_write_scanlines(&w.cinfo, &row, 1);
    }
    // Flushes the last data and stores the final buffer and size in the writer; both are
    // meaningful only after this call.
    jpeg_finish_compress(&w.cinfo);
    return true;
}

// ---- GIF ----

struct GifSource {
    // Borrowed: the source neither copies nor frees the bytes.
    const Data* data;
    std::size_t offset = 0;
};

int gifRead(GifFileType* gif, GifByteType* buffer, int length)
{
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (length <= 0) return 0;
    // offset never passes the size, because it grows only by the n computed here, so the
    // subtraction cannot wrap. With 10 bytes left and 16 asked for, 10 are copied; giflib sees the
    // short count and reports a read error.
    std::size_t n = std::min(static_cast<std::size_t>(length), source->data->size() - source->offset);
    std::memcpy(buffer, source->data->data() + source->offset, n);
    source->offset += n;
    return static_cast<int>(n);
}

int gifWrite(GifFileType* gif, const GifByteType* buffer, int length)
{
    auto* out = static_cast<Data*>(gif->UserData);
    out->insert(out->end(), buffer, buffer + length);
    return length;
}

// Deleter for the unique_ptr in decodeGIF, which has many early returns that must all close the
// handle. The close error is ignored, as the frames have been copied out by then.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

} // namespace

ImageFormat imageFormatOfData(const Data& data)
{
    if (startsWith(data, "\x89PNG\r\n\x1a\n")) return ImageFormat::PNG;
    if (startsWith(data, "\xff\xd8\xff")) return ImageFormat::JPEG;
    if (startsWith(data, "GIF87a") || startsWith(data, "GIF89a")) return ImageFormat::GIF;
    // A RIFF file holds its length in bytes 4 to 7, which vary, so the two tags around them are
    // tested separately. Data under 12 bytes cannot match.
    if (startsWith(data, "RIFF") && startsWith(data, "WEBP", 8)) return ImageFormat::WebP;
    return ImageFormat::Unknown;
}

std::shared_ptr<Image> decodeImage(const Data& data, double scale)
{
    std::shared_ptr<Image> image;
    switch (imageFormatOfData(data)) {
    case ImageFormat::PNG:
        image = decodePNG(data);
        break;
    case ImageFormat::JPEG:
        image = decodeJPEG(data);
        break;
    case ImageFormat::GIF:
        image = decodeGIF(data);
        break;
    case ImageFormat::WebP:
        image = decodeWebP(data);
        break;
    case ImageFormat::Unknown:
        break;
    }
    // An animated image holds its frames as separate images, so the scale is set on each of them
    // as well as on the outer one.
    if (image) {
        image->setScale(scale);
        for (const auto& frame : image->images())
            frame->setScale(scale);
    }
    return image;
}

std::shared_ptr<Image> decodePNG(const Data& data)
{
    if (imageFormatOfData(data) != ImageFormat::PNG) return nullptr;
    // The simplified interface converts every colour type, bit depth and interlacing to
    // 8-bit RGBA and reports errors in its message instead of jumping.
    png_image png;
    // libpng needs the structure zeroed and its version set before the first call, or it refuses
    // to read.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return nullptr;
    // The header is parsed at this point but no pixels are, so an oversized picture is turned away
    // before its buffer is made.
    if (!withinLimits(png.width, png.height)) {
        png_image_free(&png);
        return nullptr;
    }
    // A 16-bit file without gamma information is sRGB, like an 8-bit one; otherwise
    // libpng would take it as linear and brighten it.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    // Asks for straight alpha in R, G, B, A byte order; files without transparency get 255. The
    // stride passed below is counted in components, which for 8-bit channels equals bytes.
    png.format = PNG_FORMAT_RGBA;
    auto image = Image::make(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!image) {
        png_image_free(&png);
        return nullptr;
    }
    if (!png_image_finish_read(
            &png, nullptr, detail::pixelsForOverwrite(*image), static_cast<png_int_32>(image->stride()), nullptr)) {
        png_image_free(&png);
        return nullptr;
    }
    png_image_free(&png);
    return image;
}

std::shared_ptr<Image> decodeJPEG(const Data& data)
{
    if (imageFormatOfData(data) != ImageFormat::JPEG) return nullptr;
    JpegReader reader;
    installJpegError(reader.error);
    if (!jpegReadHeader(reader, data)) return nullptr;
    // Tested before jpegStart, where libjpeg allocates its working buffers according to the image
    // size.
    if (!withinLimits(reader.cinfo.image_width, reader.cinfo.image_height)) return nullptr;
    if (!jpegStart(reader)) return nullptr;
    auto image = Image::make(
        static_cast<int>(reader.cinfo.output_width), static_cast<int>(reader.cinfo.output_height));
    if (!image) return nullptr;
    if (!reader.cmyk) {
        // The decoder's rows land directly in the premultiplied words, so an ordinary JPEG needs
        // no second pass over its pixels.
        auto* pixels = reinterpret_cast<std::uint8_t*>(detail::premultipliedPixelsForOverwrite(*image));
        if (!jpegReadRows(reader, pixels, image->stride(), reader.cinfo.output_height)) return nullptr;
    } else {
        if (!jpegReadRows(reader, detail::pixelsForOverwrite(*image), image->stride(), reader.cinfo.output_height))
            return nullptr;
        // Adobe writes CMYK inverted (0 = full ink), which nearly every CMYK JPEG is.
        bool inverted = reader.cinfo.saw_Adobe_marker;
        // The four CMYK bytes of each pixel are converted in place to RGBA. This works because
        // both forms take four bytes and all four are read before any is written.
        std::uint8_t* p = image->pixels();
        for (std::size_t i = 0; i < image->byteCount(); i += 4) {
            int c = p[i], m = p[i + 1], y = p[i + 2], k = p[i + 3];
            // Afterwards 255 means no ink for either kind of file, so each value can be treated as
            // the amount of light let through.
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            // Scales the light left by one ink by the light left by black; adding 127 rounds to
            // nearest. With c = 200 and k = 128, (25600 + 127) / 255 gives 100.
            p[i] = static_cast<std::uint8_t>((c * k + 127) / 255);
            p[i + 1] = static_cast<std::uint8_t>((m * k + 127) / 255);
            p[i + 2] = static_cast<std::uint8_t>((y * k + 127) / 255);
            p[i + 3] = 255;
        }
    }
    return image;
}

std::shared_ptr<Image> decodeGIF(const Data& data)
{
    if (imageFormatOfData(data) != ImageFormat::GIF) return nullptr;
    // Declared before the GIF handle, so it is still alive when the handle is closed.
    GifSource source {&data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, gifRead, &error));
    if (!gif) return nullptr;

    // Every frame is composed on a canvas of the logical screen's size (widened to the
    // first frame), as the frame's disposal leaves the one before.
    std::vector<ImagePtr> frames;
    std::vector<double> delays;
    ImagePtr canvas;
    GraphicsControlBlock gcb {};
    // A plain zero would make palette entry 0 transparent in files that have no control block, so
    // the field is set explicitly here and again after each frame.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    // Moves the frames away, so it can run only once; each call is part of a return. A lone frame
    // is returned as a still image without its delay.
    auto finish = [&]() -> ImagePtr {
        if (frames.empty()) return nullptr;
        if (frames.size() == 1) return frames.front();
        return Image::animatedImage(std::move(frames), std::move(delays));
    };
    for (;;) {
        GifRecordType record;
        // A broken tail after whole frames keeps the frames that decoded.
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return finish();
        if (record == TERMINATE_RECORD_TYPE) return finish();
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return finish();
            // The first byte of a block is its length and the payload follows. A control block
            // needs four payload bytes; a shorter one is ignored and the current settings stay.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock parsed;
                if (DGifExtensionToGCB(block[0], block + 1, &parsed) == GIF_OK) gcb = parsed;
            }
            // All sub-blocks have to be consumed, even of extensions that are not used, because
            // the next record starts after the last one. giflib sets block to null there.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return finish();
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) continue;

        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return finish();
        const GifImageDesc& desc = gif->Image;
        if (desc.Left < 0 || desc.Top < 0 || !withinLimits(desc.Width, desc.Height)) return finish();
        // Made once, from the first frame. With a 100 by 100 screen and a first frame 50 wide at
        // left 80, the canvas becomes 130 wide. Later frames are cropped to it.
        if (!canvas) {
            std::int64_t canvasWidth
                = std::max<std::int64_t>(gif->SWidth, std::int64_t(desc.Left) + desc.Width);
            std::int64_t canvasHeight
                = std::max<std::int64_t>(gif->SHeight, std::int64_t(desc.Top) + desc.Height);
            if (!withinLimits(canvasWidth, canvasHeight)) return nullptr;
            canvas = Image::make(static_cast<int>(canvasWidth), static_cast<int>(canvasHeight));
            if (!canvas) return nullptr;
        }
        // A frame's own palette takes precedence over the file's global one. With neither, the
        // indices have no colours and decoding ends with the frames so far.
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!map || !map->Colors) return finish();

        // The whole frame is read before the canvas is touched, so one that breaks off midway
        // leaves no trace in the result.
        std::vector<GifPixelType> indices(static_cast<std::size_t>(desc.Width) * desc.Height);
        auto readLine = [&](int y) {
            return DGifGetLine(
                       gif.get(), indices.data() + static_cast<std::size_t>(y) * desc.Width, desc.Width)
                != GIF_ERROR;
        };
        bool complete = true;
        if (desc.Interlace) {
            // Interlaced rows arrive in four passes. For 10 rows the order is 0, 8, then 4, then
            // 2, 6, then 1, 3, 5, 7, 9, and each is stored at its real position.
            static const int start[] = {0, 4, 2, 1};
            static const int step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4 && complete; ++pass)
                for (int y = start[pass]; y < desc.Height && complete; y += step[pass])
                    complete = readLine(y);
        } else {
            for (int y = 0; y < desc.Height && complete; ++y)
                complete = readLine(y);
        }
        if (!complete) return finish();

        // Saved before drawing, since this disposal mode must bring back the canvas as it was
        // without the frame. Other modes skip the copy.
        std::vector<std::uint8_t> before;
        if (gcb.DisposalMode == DISPOSE_PREVIOUS)
            before.assign(canvas->pixels(), canvas->pixels() + canvas->byteCount());
        // A later frame may lie partly or wholly off the canvas the first one made.
        const int left = std::min(desc.Left, canvas->width());
        // On a canvas 100 wide, a frame at 90 that is 30 wide gives left 90 and right 100. One at
        // 150 gives 100 for both, so no column is drawn. Since left never exceeds the canvas
        // width, the bounds of the clamp are in order.
        const int right = std::clamp(desc.Left + desc.Width, left, canvas->width());
        const int bottom = std::min(canvas->height(), desc.Top + desc.Height);
        for (int y = desc.Top; y < bottom; ++y) {
            std::uint8_t* out = canvas->row(y) + static_cast<std::size_t>(left) * 4;
            const GifPixelType* in = indices.data() + static_cast<std::size_t>(y - desc.Top) * desc.Width;
            for (int x = left; x < right; ++x, out += 4) {
                int index = in[x - desc.Left];
                // Skipped pixels keep what the canvas already shows, which is how partial frames
                // build on earlier ones. The second test also stops indices beyond the palette
                // from reading past its end.
                if (index == gcb.TransparentColor || index >= map->ColorCount) continue;
                const GifColorType& c = map->Colors[index];
                out[0] = c.Red;
                out[1] = c.Green;
                out[2] = c.Blue;
                out[3] = 255;
            }
        }
        // Each frame gets its own copy, because the canvas goes on changing with the disposal
        // below and with later frames.
        auto frame = Image::make(canvas->width(), canvas->height());
        if (!frame) return finish();
        const std::uint8_t* shown = canvas->pixels();
        std::copy(shown, shown + canvas->byteCount(), detail::pixelsForOverwrite(*frame));
        frames.push_back(frame);
        // Delays are hundredths of a second; 0 and 1 mean "as fast as possible", which
        // viewers show at a tenth of a second.
        delays.push_back(gcb.DelayTime > 1 ? gcb.DelayTime / 100.0 : 0.1);

        // Disposal prepares the canvas for the next frame and so must come after the copy above.
        // The background is taken as transparent: only this frame's rectangle, cropped to the
        // canvas, is zeroed.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = desc.Top; y < bottom; ++y)
                std::fill(canvas->row(y) + static_cast<std::size_t>(left) * 4,
                    canvas->row(y) + static_cast<std::size_t>(right) * 4, 0);
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            std::copy(before.begin(), before.end(), canvas->pixels());
        }
        // A control block applies only to the image that follows it; without the reset, a later
        // frame lacking one would inherit this frame's delay, disposal and transparency.
        gcb = GraphicsControlBlock {};
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    }
}

// Reads only the header, so the size can be learned without decoding any pixels.
std::optional<Size> webPSize(const Data& data)
{
    if (imageFormatOfData(data) != ImageFormat::WebP) return std::nullopt;
    int width = 0, height = 0;
    if (!WebPGetInfo(data.data(), data.size(), &width, &height)) return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return Size {double(width), double(height)};
}

std::shared_ptr<Image> decodeWebP(const Data& data)
{
    auto size = webPSize(data);
    if (!size || !withinLimits(std::int64_t(size->width), std::int64_t(size->height))) return nullptr;
    auto image = Image::make(int(size->width), int(size->height));
    if (!image) return nullptr;
    // Writes straight RGBA into the image's own memory. The byte count lets the library refuse a
    // buffer that is too small, and null means that the decode failed.
    if (!WebPDecodeRGBAInto(
            data.data(), data.size(), detail::pixelsForOverwrite(*image), image->byteCount(), static_cast<int>(image->stride())))
        return nullptr;
    return image;
}

namespace {

void appendPNG(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* out = static_cast<Data*>(png_get_io_ptr(png));
    out->insert(out->end(), bytes, bytes + count);
}

// Nothing is buffered, so there is nothing to flush. It still has to be supplied: given null,
// libpng would use its default flush, which treats the I/O pointer as a FILE.
void flushPNG(png_structp) { }

[[noreturn]] void failPNG(png_structp png, png_const_charp)
{
    // libpng requires that its error handler does not return; this lands at the setjmp in
    // writePNG.
    std::longjmp(png_jmpbuf(png), 1);
}

void warnPNG(png_structp, png_const_charp) { }

// The premultiplied pixels when every one is opaque (there straight and premultiplied
// alpha are the same, so the rows can be written as they are); null otherwise, or where
// the words' bytes are not B, G, R, A.
const std::uint32_t* opaquePixels(const Image& image)
{
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    const std::uint32_t* pixels = image.premultipliedPixels();
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    // The top byte of each word is alpha, and ANDing all the words keeps it at 0xff only if each
    // alpha is 0xff. A single 0xfe clears a bit for good.
    std::uint32_t all = 0xff000000u;
    for (std::size_t i = 0; i < count; ++i)
        all &= pixels[i];
    return (all & 0xff000000u) == 0xff000000u ? pixels : nullptr;
}

// One band of an opaque picture's rows, unfiltered RGB, deflated on its own: every band
// but the last ends on a byte boundary without ending the stream, so the bands' outputs
// one after the other are one deflate stream.
struct DeflatedBand {
    // Points at the start of the whole picture, not of the band; firstRow is added when rows are
    // read. The pixels are shared by all bands and only read.
    const std::uint32_t* pixels = nullptr;
    int width = 0, firstRow = 0, rows = 0;
    bool last = false;
    Data out;
    // Checksum and length of the uncompressed bytes; opaquePNG needs both to work out the checksum
    // of the joined stream.
    uLong adler = 0;
    std::size_t rawSize = 0;
    // Stays false on each early return, so a band counts only if run reached its end.
    bool ok = false;

    void run()
    {
        try {
            // Each PNG row starts with a filter byte, so 100 pixels take 301 bytes.
            const std::size_t rowBytes = 1 + std::size_t(width) * 3;
            rawSize = rowBytes * std::size_t(rows);
            z_stream stream {};
            // The fastest level: screens are written far more often than they are stored,
            // and their flat runs compress well at it.
            if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
            // A few rows at a time through small buffers, the output kept as it comes: no
            // band-sized buffers to clear and fault in for one use.
            constexpr int rowsPerPass = 16;
            constexpr std::size_t chunkBytes = 64 * 1024;
            std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[rowBytes * rowsPerPass]);
            std::unique_ptr<std::uint8_t[]> chunk(new std::uint8_t[chunkBytes]);
            out.reserve(rawSize / 16);
            adler = adler32(0, nullptr, 0);
            int status = Z_OK;
            for (int y = 0; y < rows;) {
                const int count = std::min(rowsPerPass, rows - y);
                for (int r = 0; r < count; ++r) {
                    std::uint8_t* row = raw.get() + rowBytes * std::size_t(r);
                    const std::uint32_t* in = pixels + std::size_t(width) * std::size_t(firstRow + y + r);
                    *row++ = 0; // no filter
                    for (int x = 0; x < width; ++x, row += 3) {
                        // A native word is 0xAARRGGBB, so 0xff102030 is written as 0x10, 0x20,
                        // 0x30. Alpha is dropped, which is why only opaque pictures may come here.
                        row[0] = std::uint8_t(in[x] >> 16);
                        row[1] = std::uint8_t(in[x] >> 8);
                        row[2] = std::uint8_t(in[x]);
                    }
                }
                const uInt size = uInt(rowBytes * std::size_t(count));
                adler = adler32(adler, raw.get(), size);
                y += count;
                // Only the band's final pass flushes. Forty rows go in as 16, 16 and 8: the first
                // two let zlib hold data back, and the third aligns the output to a byte or, in
                // the last band, ends the stream.
                const int flush = y < rows ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
                stream.next_in = raw.get();
                stream.avail_in = size;
                // A completely filled chunk may mean that more output is waiting, so deflate is
                // called again until it leaves room to spare.
                do {
                    stream.next_out = chunk.get();
                    stream.avail_out = uInt(chunkBytes);
                    status = deflate(&stream, flush);
                    if (status == Z_STREAM_ERROR) {
                        deflateEnd(&stream);
                        return;
                    }
                    out.insert(out.end(), chunk.get(), chunk.get() + (chunkBytes - stream.avail_out));
                } while (stream.avail_out == 0);
            }
            ok = stream.avail_in == 0 && (last ? status == Z_STREAM_END : status == Z_OK);
            deflateEnd(&stream);
        } catch (const std::bad_alloc&) {
            // Caught here because run is also a thread's body, where an escaping exception would
            // terminate the process.
            ok = false;
        }
    }
};

void appendBigEndian(Data& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// The length field counts only the payload, while the checksum covers the type and the payload but
// not the length; start marks where the checksummed part begins. type must have four characters.
void appendChunk(Data& out, const char* type, const std::uint8_t* data, std::size_t size)
{
    appendBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    appendBigEndian(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// The cores this process may run on (a pinned process has fewer than the machine).
int usableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the number is unknown, so at least one core is
    // reported. opaquePNG relies on that for its clamp.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// An opaque picture as an RGB PNG, its rows deflated in bands side by side: the home
// picture of a start is on the way to the screen, and one core deflating its three
// megabytes was the longest single step after the drawing. Few rows go in one band.
std::optional<Data> opaquePNG(const std::uint32_t* pixels, int width, int height)
{
    constexpr int rowsPerBandAtLeast = 128;
    const int cores = std::min(4, usableCores());
    // A height of 100 gives 0, raised to 1 band; 300 gives 2; 2000 gives 15, cut to the number of
    // cores, at most 4.
    const int bandCount = std::clamp(height / rowsPerBandAtLeast, 1, cores);
    std::vector<DeflatedBand> bands(static_cast<std::size_t>(bandCount));
    // Rounded up so that the bands cover all rows and the last takes what remains: 1001 rows in 4
    // bands are 251, 251, 251 and 248.
    const int perBand = (height + bandCount - 1) / bandCount;
    for (int i = 0; i < bandCount; ++i) {
        DeflatedBand& band = bands[std::size_t(i)];
        band.pixels = pixels;
        band.width = width;
        band.firstRow = i * perBand;
        band.rows = std::min(height, (i + 1) * perBand) - band.firstRow;
        band.last = i == bandCount - 1;
    }
    // The calling thread does the first band itself, so one helper fewer than bands is started.
    // The threads hold references into bands, which therefore must not be resized until they are
    // joined.
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        try {
            helpers.emplace_back([&band = bands[i]] { band.run(); });
        } catch (const std::system_error&) {
            // No thread to be had: this band is deflated here.
            bands[i].run();
        }
    }
    bands.front().run();
    // Joining must come before any result is read, and a thread still joinable when destroyed
    // would terminate the process.
    for (auto& helper : helpers)
        helper.join();

    std::vector<std::uint8_t> stream {0x78, 0x01}; // deflate, 32 KB window, fastest level
    uLong adler = adler32(0, nullptr, 0);
    // Bands are joined in row order, whichever finished first. One failed band fails the whole
    // picture, and encodePNG passes that on without trying the other writer.
    for (const DeflatedBand& band : bands) {
        if (!band.ok || band.rows <= 0) return std::nullopt;
        stream.insert(stream.end(), band.out.begin(), band.out.end());
        // Yields the checksum of all rows so far from the two partial ones, without reading the
        // bytes again; the length must be that of the band being added.
        adler = adler32_combine(adler, band.adler, z_off_t(band.rawSize));
    }
    appendBigEndian(stream, std::uint32_t(adler));

    Data out {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Data header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter choice, not interlaced
    appendChunk(out, "IHDR", header.data(), header.size());
    appendChunk(out, "IDAT", stream.data(), stream.size());
    appendChunk(out, "IEND", nullptr, 0);
    return out;
}

// A picture with transparency, one pass at zlib's fastest level without row filters.
bool writePNG(const Image& image, Data& out)
{
    // The message handlers replace the defaults, which print to stderr.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPNG, warnPNG);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Errors in the calls below come back here, where both structures are freed. Between this
    // point and the end no local object has a destructor that the jump could skip. out may then
    // hold part of a file, which encodePNG discards.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendPNG, flushPNG);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
        8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.row(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::optional<Data> encodePNG(const Image& image)
{
    if (image.orientation() != ImageOrientation::Up) { // written as it is seen
        ImagePtr upright = orientImage(image);
        if (!upright) return std::nullopt;
        // The upright copy goes through the same function again, which relies on orientImage
        // returning a picture whose orientation is Up.
        return encodePNG(*upright);
    }
    if (image.width() <= 0 || image.height() <= 0) return std::nullopt;
    // Screens are opaque: written as RGB from the drawing library's pixels, without a
    // straight-alpha copy.
    if (const std::uint32_t* opaque = opaquePixels(image)) return opaquePNG(opaque, image.width(), image.height());
    Data out;
    out.reserve(image.byteCount() / 4 + 1024);
    if (!writePNG(image, out) || out.empty()) return std::nullopt;
    return out;
}

std::optional<Data> encodeJPEG(const Image& image, double quality)
{
    if (image.orientation() != ImageOrientation::Up) { // written as it is seen
        ImagePtr upright = orientImage(image);
        if (!upright) return std::nullopt;
        return encodeJPEG(*upright, quality);
    }
    if (image.width() <= 0 || image.height() <= 0) return std::nullopt;
    // Maps 0 to 1 onto 0 to 100, so 0.8 becomes 80. NaN and infinities get 75, since they cannot
    // be converted sensibly, and the next line raises 0 to libjpeg's lowest quality, 1.
    int q = std::isfinite(quality) ? static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)) : 75;
    q = std::max(q, 1);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width()) * image.height() * 3);
    const std::uint8_t* in = image.pixels();
    for (std::size_t i = 0, o = 0; o < rgb.size(); i += 4, o += 3) {
        // JPEG has no alpha, so colours are scaled by it, as if the picture lay on black. White at
        // alpha 128 becomes (255 * 128 + 127) / 255 = 128.
        unsigned a = in[i + 3];
        rgb[o] = static_cast<std::uint8_t>((in[i] * a + 127) / 255);
        rgb[o + 1] = static_cast<std::uint8_t>((in[i + 1] * a + 127) / 255);
        rgb[o + 2] = static_cast<std::uint8_t>((in[i + 2] * a + 127) / 255);
    }
    JpegWriter writer;
    installJpegError(writer.error);
    if (!jpegWrite(writer, rgb.data(), image.width(), image.height(), q) || !writer.buffer)
        return std::nullopt;
    // Copied out because the writer frees its buffer when this function returns.
    return Data(writer.buffer, writer.buffer + writer.size);
}

std::shared_ptr<Image> imageWithColor(Color color, int width, int height, double scale)
{
    auto image = Image::make(width, height, scale);
    if (!image) return nullptr;
    // The components are clamped and rounded one by one: 2, 0.5, -1 and 1 give 255, 128, 0 and
    // 255.
    image->fill({channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
    return image;
}

std::optional<Data> encodeGIF(
    const std::vector<std::shared_ptr<Image>>& frames, const std::vector<int>& delays)
{
    // The first frame sets the size for the file; a later frame that is null or of another size
    // makes the whole encoding fail.
    if (frames.empty() || !frames.front()) return std::nullopt;
    const int width = frames.front()->width();
    const int height = frames.front()->height();
    // Entry 255 of the 3-3-2 palette (white) doubles as the transparent one: see below.
    GifColorType colours[256];
    // The index holds three bits of red, three of green and two of blue, each stretched to 0 to
    // 255. Entry 37, binary 001 001 01, is red 36, green 36, blue 85.
    for (int i = 0; i < 256; ++i) {
        colours[i].Red = static_cast<GifByteType>(((i >> 5) & 7) * 255 / 7);
        colours[i].Green = static_cast<GifByteType>(((i >> 2) & 7) * 255 / 7);
        colours[i].Blue = static_cast<GifByteType>((i & 3) * 255 / 3);
    }
    Data out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, gifWrite, &error);
    if (!gif) return std::nullopt;
    ColorMapObject* map = GifMakeMapObject(256, colours);
    EGifSetGifVersion(gif, true);
    // From here on ok gates each write, so after a failure nothing more is written but the
    // clean-up at the end still runs.
    bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR;
    // Loop for ever (the NETSCAPE2.0 application extension).
    static const GifByteType loopName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loopForever[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR
        && EGifPutExtensionBlock(gif, sizeof loopName, loopName) != GIF_ERROR
        && EGifPutExtensionBlock(gif, sizeof loopForever, loopForever) != GIF_ERROR
        && EGifPutExtensionTrailer(gif) != GIF_ERROR;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (std::size_t f = 0; ok && f < frames.size(); ++f) {
        const Image* frame = frames[f].get();
        if (!frame || frame->width() != width || frame->height() != height) {
            ok = false;
            break;
        }
        GraphicsControlBlock control {};
        // Each frame is a full picture; clearing it afterwards keeps it from showing through the
        // transparent pixels of the next.
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.DelayTime = f < delays.size() ? delays[f] : 10;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Looks for the first pixel under half alpha. A frame without one keeps entry 255 as
        // ordinary white.
        bool transparent = false;
        for (int y = 0; y < height && !transparent; ++y)
            for (int x = 0; x < width && !transparent; ++x)
                transparent = frame->row(y)[x * 4 + 3] < 128;
        if (transparent) control.TransparentColor = 255;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_ERROR
            && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
        for (int y = 0; ok && y < height; ++y) {
            const std::uint8_t* row = frame->row(y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = row + x * 4;
                // Keeps the top bits of each channel: 200, 100, 50 gives 6, 3 and 0, which is
                // index 192 + 12 + 0 = 204. Alpha plays no part here.
                int index = (p[0] >> 5) << 5 | (p[1] >> 5) << 2 | (p[2] >> 6);
                // Opaque white moves to the nearest other entry, so 255 stays transparent.
                if (transparent && index == 255) index = 254;
                // GIF transparency is all or nothing, so a pixel below alpha 128 vanishes and the
                // others are drawn fully opaque. White moved to entry 254 shows as 255, 255, 170.
                line[static_cast<std::size_t>(x)]
                    = static_cast<GifPixelType>(p[3] < 128 && transparent ? 255 : index);
            }
            ok = EGifPutLine(gif, line.data(), width) != GIF_ERROR;
        }
    }
    // giflib made its own copy for the screen descriptor, so this one is released on success and
    // failure alike; a null map is accepted.
    GifFreeMapObject(map);
    // Closing writes the file's end marker through gifWrite, so out is complete only after this
    // call, and a failure here counts as a failed encoding.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    if (!ok) return std::nullopt;
    return out;
}

} // namespace platform
