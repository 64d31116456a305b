/*
 * Checks the image decoders and encoders by making pictures in memory, turning them into files and
 * comparing the decoded pixels. Files come from the encoders under test or from helpers that call
 * libpng, libjpeg, giflib and libwebp directly, which reach colour types, interlacing and frame
 * disposals the encoders do not offer. Lossless paths must give back exact pixels, while lossy
 * ones are held to a tolerance through maxDifference. Bad input is made by cutting or patching
 * files that decode when whole. The helpers keep no state between calls, so the tests can run in
 * any order.
 */
#include "platform/graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>

using namespace platform;

namespace {

using Pixel = Image::Pixel;

// A test picture of smooth ramps (so lossy codecs keep it close), with varied alpha.
std::shared_ptr<Image> gradient(int width, int height, bool opaque)
{
    auto image = Image::make(width, height);
    // The max(1, ...) keeps a picture one pixel wide or high from dividing by zero. Without
    // opaque, alpha advances by 37 modulo 256 from 0 at the top left; as 37 is odd, 256
    // consecutive pixels take every alpha value once.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->setPixel(x, y,
                {std::uint8_t(x * 255 / std::max(1, width - 1)),
                    std::uint8_t(y * 255 / std::max(1, height - 1)),
                    std::uint8_t((x + y) * 255 / std::max(1, width + height - 2)),
                    std::uint8_t(opaque ? 255 : (x + y * width) * 37 % 256)});
    return image;
}

// Returns the largest difference of any single byte, alpha included. Only the byte count of a
// bounds the loop, so both images must have the same dimensions. The bytes are promoted to int
// before the subtraction, so 10 - 20 gives -10 and does not wrap.
int maxDifference(const Image& a, const Image& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.byteCount(); ++i)
        worst = std::max(worst, std::abs(a.pixels()[i] - b.pixels()[i]));
    return worst;
}

// ---- PNG files of every colour type, written by libpng ----

struct PngImage {
    int width, height, colorType, bitDepth;
    bool interlaced;
    std::vector<std::uint8_t> samples; // packed rows, as the file holds them
    // Used by palette pictures only; left empty, no PLTE chunk is written.
    std::vector<png_color> palette;
    // One alpha per palette entry, in palette order. It may be shorter than the palette: entries
    // past its end are opaque.
    std::vector<png_byte> transparency;
};

// Writes the picture with its samples taken as they are, so they must already be packed for the
// colour type and bit depth. The bytes collect in out through the write callback.
Data writePng(const PngImage& picture)
{
    Data out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep bytes, png_size_t n) {
            auto* data = static_cast<Data*>(png_get_io_ptr(p));
            data->insert(data->end(), bytes, bytes + n);
        },
        nullptr);
    // The header comes before the palette and transparency, because libpng checks a palette
    // against the colour type and bit depth set here.
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
        picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), int(picture.palette.size()));
    if (!picture.transparency.empty())
        png_set_tRNS(png, info, picture.transparency.data(), int(picture.transparency.size()), nullptr);
    png_write_info(png, info);
    // The row length follows from the samples rather than from the width, which spares working out
    // the packing. Three 4-bit palette pixels take 2 bytes for 1 row; nine RGB pixels take 243 / 9
    // = 27. The samples must therefore divide evenly by the height.
    std::size_t rowBytes = picture.samples.size() / picture.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(const_cast<png_bytep>(picture.samples.data() + y * rowBytes));
    // Takes the full rows even for an interlaced picture: libpng picks the pixels of each Adam7
    // pass out of them itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The checksum PNG keeps at the end of each chunk, worked out bit by bit without a table: it
// starts with all bits set, feeds in each byte from its lowest bit and inverts the result.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t n)
{
    std::uint32_t crc = 0xffffffff;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        // 0u - (crc & 1) is a mask of all ones when the lowest bit is set and zero otherwise, so
        // the polynomial is applied only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// Overwrites four bytes that must already exist, highest first: 10000 is 0x00002710 and is stored
// as 00 00 27 10.
void putBigEndian(Data& data, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = std::uint8_t(v >> (24 - 8 * i));
}

// A valid PNG whose header announces another size (with a correct checksum).
Data pngAnnouncing(std::uint32_t width, std::uint32_t height)
{
    Data png = *encodePNG(*imageWithColor(Color::red(), 1, 1));
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right behind them at 12 + 17 = 29. With a stale checksum the file would be refused as
    // damaged, and the size limits would go untested.
    putBigEndian(png, 29, crc32(png.data() + 12, 17));
    return png;
}

// ---- JPEG files in grey and CMYK, written by libjpeg ----

Data writeJpeg(
    int width, int height, J_COLOR_SPACE space, int components, const std::vector<std::uint8_t>& samples)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself and enlarges it as needed. It belongs
    // to the caller, hence the std::free once the bytes are copied out.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that field is set first. They also reset the
    // quantisation tables, so the quality has to follow. Quality 100 keeps the decoded samples
    // within the small tolerances of the tests.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg advances next_scanline with each row written, which both ends the loop and finds the
    // next row: at 8 CMYK pixels a row, row 2 starts at byte 2 * 8 * 4 = 64.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing writes out what is still pending and sets the final buffer and size, so neither
    // may be read before this call.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Data out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// ---- GIF files, written by giflib ----

struct GifFrame {
    // The offset and size of the frame on the screen, in pixels. They need not match the screen,
    // and a frame may leave parts of it uncovered.
    int left, top, width, height;
    bool interlaced;
    int transparentIndex; // NO_TRANSPARENT_COLOR for none
    // Colour table indices, row by row from top to bottom. An interlaced frame lists them in this
    // order too, as writeGif reorders the rows when writing.
    std::vector<GifPixelType> indices;
    int delay = 0; // hundredths of a second
    int disposal = DISPOSAL_UNSPECIFIED;
};

// Writes all frames with one shared colour table. The number of colours must be a power of two, as
// giflib makes no table for other counts; the tests pass 2 or 4.
Data writeGif(int screenWidth, int screenHeight, const std::vector<GifColorType>& colors,
    const std::vector<GifFrame>& frames)
{
    Data out;
    int error = 0;
    // The callback returns the number of bytes it took; giflib treats a smaller number than n as a
    // write error.
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* bytes, int n) {
            auto* data = static_cast<Data*>(g->UserData);
            data->insert(data->end(), bytes, bytes + n);
            return n;
        },
        &error);
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(int(colors.size()), colors.data());
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map);
    for (const GifFrame& f : frames) {
        // A control block applies to the image that follows it, so it is written ahead of each
        // frame's descriptor. The null colour map in that descriptor makes the frame use the
        // shared table.
        GraphicsControlBlock gcb {};
        gcb.DisposalMode = f.disposal;
        gcb.TransparentColor = f.transparentIndex;
        gcb.DelayTime = f.delay;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr);
        auto line = [&](int y) {
            EGifPutLine(gif, const_cast<GifPixelType*>(f.indices.data() + y * f.width), f.width);
        };
        // giflib marks the frame as interlaced but stores the lines in the order it gets them, so
        // the four passes are made here. For 10 rows the order is 0, 8, then 4, then 2, 6, then 1,
        // 3, 5, 7, 9.
        if (f.interlaced) {
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < f.height; y += step[pass])
                    line(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                line(y);
        }
    }
    // Closing writes the trailer byte and frees the gif handle, so out is complete only from here
    // on. The colour map is separate, as giflib works with its own copy, and is freed on its own.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

const std::uint8_t kTransparentGif[] = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
    0x00, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};

// Takes the string's full length, zero bytes included. A literal that contains zeros has to come
// as std::string(text, length), because building from a plain literal stops at the first one.
Data bytes(const std::string& text)
{
    return Data(text.begin(), text.end());
}

// Takes its argument by value, so the caller's file stays whole for other cases. A keep beyond the
// size leaves the data as it is and does not pad it.
Data truncated(Data data, std::size_t keep)
{
    data.resize(std::min(keep, data.size()));
    return data;
}

} // namespace

TEST(ImageCodecTest, FormatIsReadFromTheSignature)
{
    EXPECT_EQ(imageFormatOfData(*encodePNG(*gradient(2, 2, true))), ImageFormat::PNG);
    EXPECT_EQ(imageFormatOfData(*encodeJPEG(*gradient(2, 2, true), 0.5)), ImageFormat::JPEG);
    EXPECT_EQ(
        imageFormatOfData(Data(std::begin(kTransparentGif), std::end(kTransparentGif))), ImageFormat::GIF);
    EXPECT_EQ(imageFormatOfData(bytes(std::string("RIFF\0\0\0\0WEBP", 12))), ImageFormat::WebP);
    EXPECT_EQ(imageFormatOfData(bytes("RIFF\0\0\0\0WAVE")), ImageFormat::Unknown);
    EXPECT_EQ(imageFormatOfData({}), ImageFormat::Unknown);
}

TEST(ImageCodecTest, PngRoundTripIsExact)
{
    // An opaque picture is written as RGB from its drawn pixels (a tall one in bands
    // deflated side by side, the last band shorter), any other as RGBA: one pixel short of
    // opaque, the last one, keeps the alpha.
    // Noise barely compresses: a band's output comes in several pieces.
    const struct {
        const char* name;
        int width, height;
        bool opaque;
        bool lastTranslucent;
        bool noise = false;
    } cases[] {{"opaque", 17, 9, true, false}, {"with alpha", 17, 9, false, false},
        {"last pixel translucent", 17, 9, true, true}, {"opaque in bands", 301, 517, true, false},
        {"tall with alpha", 301, 517, true, true}, {"noise in bands", 640, 700, true, false, true}};
    for (const auto& c : cases) {
        auto image = gradient(c.width, c.height, c.opaque);
        if (c.noise) {
            // A fixed start value gives the same noise on every run. Only the top byte of each
            // state is used, since the low bits of such a generator repeat after short periods.
            // Alpha is left out of the loop, so the picture stays opaque.
            std::uint32_t state = 12345;
            std::uint8_t* p = image->pixels();
            for (std::size_t i = 0; i < image->byteCount(); i += 4)
                for (int k = 0; k < 3; ++k)
                    p[i + k] = std::uint8_t((state = state * 1664525u + 1013904223u) >> 24);
        }
        const int lastX = c.width - 1, lastY = c.height - 1;
        // 254 is the closest alpha to opaque, and the last pixel is the last place a scan would
        // look. An encoder that stops its check early would drop this alpha, and the pixel would
        // come back as 255.
        if (c.lastTranslucent) image->setPixel(lastX, lastY, {10, 20, 30, 254});
        auto png = encodePNG(*image);
        ASSERT_TRUE(png) << c.name;
        auto decoded = decodeImage(*png);
        ASSERT_TRUE(decoded) << c.name;
        ASSERT_EQ(decoded->width(), c.width);
        ASSERT_EQ(decoded->height(), c.height);
        EXPECT_EQ(maxDifference(*image, *decoded), 0) << c.name;
        EXPECT_EQ(decoded->pixel(lastX, lastY).a,
            c.lastTranslucent ? 254 : c.opaque ? 255 : image->pixel(lastX, lastY).a)
            << c.name;
    }
}

TEST(ImageCodecTest, PngOfEveryColourTypeDecodesToRgba)
{
    std::vector<std::uint8_t> rgb9;
    std::vector<Pixel> rgb9Expected;
    // 81 pixels fill the 9 x 9 interlaced picture. Red is i * 3, at most 240, so it never wraps
    // and differs for each pixel; one put in the wrong place by an interlace pass shows up.
    for (int i = 0; i < 81; ++i) {
        std::uint8_t r = std::uint8_t(i * 3), g = std::uint8_t(255 - i), b = std::uint8_t(i * 11);
        rgb9.insert(rgb9.end(), {r, g, b});
        rgb9Expected.push_back({r, g, b, 255});
    }
    struct Case {
        const char* name;
        PngImage picture;
        std::vector<Pixel> expected; // row by row
    };
    // The expected values follow from unpacking. In "grey 1" the top three bits 1, 0, 1 give
    // white, black, white. In the palette case 0x01, 0x20 hold the 4-bit indices 0, 1, 2; index 1
    // has alpha 0, and index 2 lies past the two alphas and is opaque. The 16-bit samples repeat
    // one byte, such as 0x1212, so dropping the low byte and scaling by 255 / 65535 both give
    // 0x12.
    const std::vector<Case> cases = {
        {"grey 8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0x10, 0xf0}, {}, {}},
            {{16, 16, 16, 255}, {240, 240, 240, 255}}},
        {"grey 1", {3, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0b10100000}, {}, {}},
            {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
        {"grey alpha", {1, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {200, 255, 50, 0x80}, {}, {}},
            {{200, 200, 200, 255}, {50, 50, 50, 0x80}}},
        {"palette with transparency",
            {3, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {0x01, 0x20}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
                {255, 0}},
            {{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 255}}},
        {"rgba 16",
            {2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false,
                {0xff, 0xff, 0x80, 0x80, 0x00, 0x00, 0xff, 0xff, 0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0x80,
                    0x80},
                {}, {}},
            {{255, 128, 0, 255}, {0x12, 0x34, 0x56, 0x80}}},
        {"rgb interlaced", {9, 9, PNG_COLOR_TYPE_RGB, 8, true, rgb9, {}, {}}, rgb9Expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = decodeImage(writePng(c.picture));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width(), c.picture.width);
        ASSERT_EQ(image->height(), c.picture.height);
        // The expected pixels are a flat list, so i becomes column i % width and row i / width:
        // with width 9, pixel 10 is column 1 of row 1.
        for (int i = 0; i < int(c.expected.size()); ++i) {
            Pixel p = image->pixel(i % c.picture.width, i / c.picture.width);
            EXPECT_EQ(p, c.expected[i])
                << "pixel " << i << ": " << int(p.r) << " " << int(p.g) << " " << int(p.b) << " " << int(p.a);
        }
    }
}

TEST(ImageCodecTest, JpegRoundTripIsClose)
{
    auto image = gradient(32, 24, true);
    auto high = encodeJPEG(*image, 0.95);
    auto low = encodeJPEG(*image, 0.1);
    ASSERT_TRUE(high);
    ASSERT_TRUE(low);
    EXPECT_LT(low->size(), high->size());
    // The scale changes only the size the image reports, not its pixels: 32 x 24 pixels at scale 2
    // measure 16 x 12.
    auto decoded = decodeImage(*high, 2);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 32);
    ASSERT_EQ(decoded->height(), 24);
    EXPECT_EQ(decoded->size(), (Size {16, 12}));
    EXPECT_LE(maxDifference(*image, *decoded), 16);
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
    for (int i = 3; i < int(decoded->byteCount()); i += 4)
        ASSERT_EQ(decoded->pixels()[i], 255);
}

TEST(ImageCodecTest, JpegDropsAlphaOverBlack)
{
    auto half = imageWithColor(Color::white().withAlpha(0.5), 8, 8);
    auto decoded = decodeJPEG(*encodeJPEG(*half, 1));
    ASSERT_TRUE(decoded);
    // White at half alpha over black is about 255 * 0.5, or 128; the tolerance of 2 covers
    // rounding and the lossy coding. Plainly dropping the alpha would give 255 instead.
    Pixel p = decoded->pixel(4, 4);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_EQ(p.a, 255);
}

TEST(ImageCodecTest, GreyAndCmykJpegsDecodeToRgba)
{
    auto grey = decodeJPEG(writeJpeg(8, 8, JCS_GRAYSCALE, 1, std::vector<std::uint8_t>(64, 100)));
    ASSERT_TRUE(grey);
    Pixel g = grey->pixel(3, 3);
    // The level may be off by one from the coding, but the three channels must be exactly equal,
    // or grey would pick up a tint.
    EXPECT_NEAR(g.r, 100, 1);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_EQ(g.a, 255);

    // libjpeg writes CMYK with the Adobe marker, inverted: 255 is no ink. No cyan, full
    // magenta and yellow, no black: red.
    std::vector<std::uint8_t> cmyk;
    for (int i = 0; i < 64; ++i)
        cmyk.insert(cmyk.end(), {255, 0, 0, 255});
    auto red = decodeJPEG(writeJpeg(8, 8, JCS_CMYK, 4, cmyk));
    ASSERT_TRUE(red);
    Pixel r = red->pixel(4, 4);
    EXPECT_NEAR(r.r, 255, 3);
    EXPECT_NEAR(r.g, 0, 3);
    EXPECT_NEAR(r.b, 0, 3);
    EXPECT_EQ(r.a, 255);
}

TEST(ImageCodecTest, WebpDecodesWhatLibwebpEncodes)
{
    auto image = gradient(13, 7, false);
    std::uint8_t* output = nullptr;
    // libwebp allocates the output and returns 0 on failure. The bytes are copied into Data and
    // then released with WebPFree, as memory from libwebp must be.
    std::size_t size = WebPEncodeLosslessRGBA(image->pixels(), 13, 7, int(image->stride()), &output);
    ASSERT_GT(size, 0u);
    Data lossless(output, output + size);
    WebPFree(output);

    EXPECT_EQ(webPSize(lossless), (Size {13, 7}));
    auto decoded = decodeImage(lossless);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 13);
    ASSERT_EQ(decoded->height(), 7);
    // Lossless keeps the colour of every pixel that is not fully transparent.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) {
            Pixel want = image->pixel(x, y), got = decoded->pixel(x, y);
            EXPECT_EQ(got.a, want.a);
            // The encoder is free to change the colour under alpha 0 to compress better, so only
            // the alpha is compared there. In this picture of 91 pixels that is just the first
            // one.
            if (want.a) {
                EXPECT_EQ(got, want);
            }
        }

    auto opaque = gradient(16, 16, true);
    size = WebPEncodeRGBA(opaque->pixels(), 16, 16, int(opaque->stride()), 95, &output);
    ASSERT_GT(size, 0u);
    Data lossy(output, output + size);
    WebPFree(output);
    auto lossyDecoded = decodeWebP(lossy);
    ASSERT_TRUE(lossyDecoded);
    // A wider bound than the JPEG test uses: lossy WebP keeps colour at half the resolution, which
    // shows most on steep ramps like those of a 16-pixel picture.
    EXPECT_LE(maxDifference(*opaque, *lossyDecoded), 40);
    EXPECT_FALSE(webPSize(*encodePNG(*opaque)));
}

// The two decodes differ in one byte of the file, so a change from clear to white can come only
// from the transparency flag.
TEST(ImageCodecTest, MinimalGifHonoursTheTransparentIndex)
{
    Data gif(std::begin(kTransparentGif), std::end(kTransparentGif));
    auto image = decodeImage(gif);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->pixel(0, 0).a, 0);

    gif[22] = 0x00; // clear the transparency flag of the control block: index 0 is white
    auto white = decodeImage(gif);
    ASSERT_TRUE(white);
    EXPECT_EQ(white->pixel(0, 0), (Pixel {255, 255, 255, 255}));
}

TEST(ImageCodecTest, GifFirstFrameIsPlacedOnTheScreen)
{
    std::vector<GifColorType> colors = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // A 2 x 10 frame at (1, 1) on a 4 x 12 screen, leaving a border of one pixel on every side.
    // Its left column cycles through the colours 0, 1, 2 and its right one holds the transparent
    // index 3.
    GifFrame first {1, 1, 2, 10, true, 3, {}};
    for (int y = 0; y < 10; ++y)
        first.indices.insert(first.indices.end(), {GifPixelType(y % 3), 3});
    // Covers the whole screen in green, so any of it showing in the image itself would mean that a
    // later frame was drawn over the first.
    GifFrame second {0, 0, 4, 12, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(48, 2)};
    auto image = decodeGIF(writeGif(4, 12, colors, {first, second}));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width(), 4);
    ASSERT_EQ(image->height(), 12);
    const Pixel clear {0, 0, 0, 0};
    const Pixel byIndex[] = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};
    EXPECT_EQ(image->pixel(0, 0), clear); // outside the frame
    EXPECT_EQ(image->pixel(3, 5), clear);
    EXPECT_EQ(image->pixel(1, 11), clear);
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        // Neighbouring rows differ in colour, so a decoder that keeps the file's order fails: the
        // second row in the file is row 8, green (8 % 3 = 2), where row 1 has to be red.
        EXPECT_EQ(image->pixel(1, y + 1), byIndex[y % 3]); // interlaced rows back in order
        EXPECT_EQ(image->pixel(2, y + 1), clear); // the transparent index
    }
}

TEST(ImageCodecTest, AnimatedGifKeepsEveryFrameAndItsDelay)
{
    std::vector<GifColorType> colors = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const Pixel clear {0, 0, 0, 0}, red {255, 0, 0, 255}, green {0, 255, 0, 255}, blue {0, 0, 255, 255};
    // A red screen; a green pixel at (0, 0) that is then cleared; a blue pixel at (1, 0)
    // that is then restored to what was before; a last frame with no delay.
    GifFrame first {0, 0, 2, 2, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(4, 1), 20};
    GifFrame second {0, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {2}, 5, DISPOSE_BACKGROUND};
    GifFrame third {1, 0, 1, 1, false, NO_TRANSPARENT_COLOR, {3}, 100, DISPOSE_PREVIOUS};
    GifFrame fourth {0, 1, 1, 1, false, 0, {0}, 0};
    auto image = decodeImage(writeGif(2, 2, colors, {first, second, third, fourth}), 2);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->images().size(), 4u);
    EXPECT_EQ(image->pixel(0, 0), red); // the image itself is the first frame
    EXPECT_EQ(image->scale(), 2);
    const auto& frames = image->images();
    EXPECT_EQ(frames[0]->pixel(1, 1), red);
    EXPECT_EQ(frames[1]->pixel(0, 0), green);
    EXPECT_EQ(frames[1]->pixel(1, 0), red);
    EXPECT_EQ(frames[2]->pixel(0, 0), clear); // the second frame's area went back to clear
    EXPECT_EQ(frames[2]->pixel(1, 0), blue);
    EXPECT_EQ(frames[3]->pixel(1, 0), red); // restored
    EXPECT_EQ(frames[3]->pixel(0, 1), red); // the transparent index leaves the canvas
    // Delays are hundredths of a second: 20 becomes 0.2 and 5 becomes 0.05. The last frame's delay
    // of 0 is read as 0.1, so it still stays on show for a time.
    EXPECT_EQ(image->frameDurations(), (std::vector<double> {0.2, 0.05, 1.0, 0.1}));
    // A file cut inside the last frame keeps the frames before it.
    Data whole = writeGif(2, 2, colors, {first, second});
    // Four bytes reach past the one-byte trailer into the second frame's data. A single frame is
    // left, and that makes a plain image whose images() is empty.
    auto cut = decodeGIF(Data(whole.begin(), whole.end() - 4));
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->images().empty());
    EXPECT_EQ(cut->pixel(0, 0), red);
}

TEST(ImageCodecTest, AGifFrameOffTheCanvasChangesNothingOutsideIt)
{
    std::vector<GifColorType> colors = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const Pixel red {255, 0, 0, 255}, green {0, 255, 0, 255};
    // The first frame makes a 2x2 canvas; later frames start right of it, straddle its
    // right edge and lie below it, each cleared to the background afterwards.
    GifFrame first {0, 0, 2, 2, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(4, 1)};
    GifFrame rightOf {5, 0, 3, 2, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(6, 2), 0,
        DISPOSE_BACKGROUND};
    // Covers columns 1 to 4 of row 1, of which only (1, 1) lies on the canvas.
    GifFrame straddling {1, 1, 4, 1, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(4, 2), 0,
        DISPOSE_BACKGROUND};
    GifFrame below {0, 7, 2, 1, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(2, 2), 0,
        DISPOSE_BACKGROUND};
    // giflib writes no frame outside its screen: write an 8x8 screen, then make it 2x2.
    Data file = writeGif(8, 8, colors, {first, rightOf, straddling, below});
    // Bytes 6 and 8 are the low bytes of the screen's width and height, which follow the 6-byte
    // signature as little-endian 16-bit numbers. The high bytes are already 0 for a size of 8.
    file[6] = 2;
    file[8] = 2;
    auto image = decodeGIF(file);
    ASSERT_TRUE(image);
    const auto& frames = image->images();
    ASSERT_EQ(frames.size(), 4u);
    // These three pixels are touched by no later frame, so they stay red throughout. Drawing or
    // clearing with an unclipped column would run into the next row and change one of them.
    for (const auto& frame : frames) {
        ASSERT_EQ(frame->width(), 2);
        ASSERT_EQ(frame->height(), 2);
        EXPECT_EQ(frame->pixel(0, 0), red);
        EXPECT_EQ(frame->pixel(1, 0), red);
        EXPECT_EQ(frame->pixel(0, 1), red);
    }
    EXPECT_EQ(frames[1]->pixel(1, 1), red);
    EXPECT_EQ(frames[2]->pixel(1, 1), green); // the part on the canvas is drawn
    EXPECT_EQ(frames[3]->pixel(1, 1), (Pixel {0, 0, 0, 0})); // and cleared after it
}

TEST(ImageCodecTest, BadInputsDecodeToNothing)
{
    Data png = *encodePNG(*gradient(16, 16, false));
    Data jpeg = *encodeJPEG(*gradient(32, 32, true), 0.8);
    Data gif = writeGif(4, 4, {{0, 0, 0}, {255, 255, 255}},
        {{0, 0, 4, 4, false, NO_TRANSPARENT_COLOR, std::vector<GifPixelType>(16, 1)}});
    std::uint8_t* output = nullptr;
    auto webpImage = gradient(8, 8, true);
    std::size_t webpSize = WebPEncodeLosslessRGBA(webpImage->pixels(), 8, 8, 32, &output);
    Data webp(output, output + webpSize);
    WebPFree(output);
    // The untouched files must decode first; otherwise a broken helper would make the cases below
    // pass for the wrong reason.
    ASSERT_TRUE(decodeImage(png) && decodeImage(jpeg) && decodeImage(gif) && decodeImage(webp));

    Data hugeJpeg = jpeg;
    // Looks for the first baseline frame header. After the marker come a 2-byte length and 1 byte
    // of precision, so height and width sit at +5 to +8, and the bound i + 9 keeps these writes
    // inside the data. All four bytes at 0xff announce 65535 x 65535.
    for (std::size_t i = 0; i + 9 < hugeJpeg.size(); ++i) {
        if (hugeJpeg[i] == 0xff && hugeJpeg[i + 1] == 0xc0) { // start of frame: height, width at +5
            hugeJpeg[i + 5] = hugeJpeg[i + 6] = hugeJpeg[i + 7] = hugeJpeg[i + 8] = 0xff;
            break;
        }
    }

    // The standard fixes the sequence for a given seed, so the noise is the same everywhere. The
    // noise cases draw from this one generator in list order; adding one in between changes the
    // bytes of those after it.
    std::mt19937 random(7);
    auto noise = [&](std::string prefix, std::size_t n) {
        Data data(prefix.begin(), prefix.end());
        while (data.size() < n)
            data.push_back(std::uint8_t(random()));
        return data;
    };

    struct Case {
        const char* name;
        Data data;
    };
    // The truncated files keep a valid start, so the decoder has to notice the missing end.
    // libjpeg by itself only warns about a cut stream and fills in the rest. The cut GIF loses its
    // only frame and has no earlier one to keep. The oversized PNGs have correct checksums and
    // fail on their size: 10000 x 10001 is 100,010,000 pixels.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"webp header only", bytes(std::string("RIFF\0\0\0\0WEBP", 12))},
        {"png signature only", truncated(png, 8)},
        {"truncated png", truncated(png, png.size() / 2)},
        {"png of 100000 x 100000", pngAnnouncing(100000, 100000)},
        {"png wider than the limit", pngAnnouncing(kMaxImageDimension + 1, 1)},
        {"png over the pixel limit", pngAnnouncing(10000, 10001)},
        {"png of zero width", pngAnnouncing(0, 1)},
        {"jpeg signature only", bytes("\xff\xd8\xff")},
        {"truncated jpeg", truncated(jpeg, jpeg.size() * 2 / 3)},
        {"jpeg header only", truncated(jpeg, 200)},
        {"jpeg of 65535 x 65535", hugeJpeg},
        {"gif header only", bytes("GIF89a")},
        {"truncated gif", truncated(gif, gif.size() - 6)},
        {"gif without a frame", bytes(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3b", 14))},
        {"truncated webp", truncated(webp, webp.size() - 10)},
        {"random bytes", noise("", 1000)},
        {"png signature and noise", noise("\x89PNG\r\n\x1a\n", 500)},
        {"jpeg signature and noise", noise("\xff\xd8\xff", 500)},
        {"gif signature and noise", noise("GIF89a", 500)},
        {"webp signature and noise", noise(std::string("RIFF\xf0\x01\0\0WEBPVP8 ", 16), 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeImage(c.data));
    }
    EXPECT_FALSE(webPSize({}));
    // Each decoder gets a valid file of another format, bypassing the choice decodeImage makes, so
    // each has to refuse foreign bytes on its own.
    EXPECT_FALSE(decodePNG(jpeg));
    EXPECT_FALSE(decodeJPEG(png));
    EXPECT_FALSE(decodeGIF(webp));
    EXPECT_FALSE(decodeWebP(gif));
}

TEST(ImageCodecTest, EncodedGifsDecodeBackFrameByFrameWithTheirDelays)
{
    const Pixel red {255, 0, 0, 255}, green {0, 255, 0, 255}, white {255, 255, 255, 255}, clear {0, 0, 0, 0};
    std::vector<std::shared_ptr<Image>> frames;
    for (const Pixel p : {red, green, white}) {
        auto frame = Image::make(4, 3);
        frame->fill(p);
        frames.push_back(frame);
    }
    frames[2]->setPixel(0, 0, clear);
    // Two delays for three frames: the third frame has none and comes back as 0.1 seconds, as the
    // durations checked below show.
    const auto data = encodeGIF(frames, {10, 20});
    ASSERT_TRUE(data);
    EXPECT_EQ(imageFormatOfData(*data), ImageFormat::GIF);
    auto image = decodeGIF(*data);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->images().size(), 3u);
    EXPECT_EQ(image->images()[0]->pixel(3, 2), red);
    EXPECT_EQ(image->images()[1]->pixel(0, 0), green);
    EXPECT_EQ(image->images()[2]->pixel(0, 0).a, 0) << "alpha kept as on or off";
    EXPECT_NE(image->images()[2]->pixel(1, 1).a, 0);
    EXPECT_EQ(image->frameDurations(), (std::vector<double> {0.1, 0.2, 0.1}));

    EXPECT_FALSE(encodeGIF({}, {}));
    EXPECT_FALSE(encodeGIF({frames[0], Image::make(2, 2)}, {10, 10})) << "frames of another size";
}
