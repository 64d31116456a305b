// The fitting room's done sequence at 375x667: the partial result drawn from the screen's
// views at scale 1, the colour matrix and the automatic enhancement over it, and the final
// picture at the result scale (1.8) with the watermark; beside bare Cairo drawing the same
// layered pictures at the same scales and a plain loop over the same pixels. The ratio is
// printed, with the time against the 1.2 s zoom-out it runs beside. A second benchmark
// times one frame of the firework at its busiest (a simulation step and the drawing)
// against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "bench/RatioTiming.h"
#include "models/KestoVirtualFittingRoom/source/Utility/ImageUtil.h"
#include "models/KestoVirtualFittingRoom/source/controller/KestoVFittingRoomVCL.h"
#include "models/KestoVirtualFittingRoom/source/view/KestoVFittingRoomEmitterView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

constexpr double kW = 375, kH = 667, kResultScale = 1.8;
// The picture is 375 by 562.5 points, shorter than the 667-point screen. Rendered at 1.8 it is 675
// by 1012.5, so the pixel height has to be rounded.
const Size kPicture {kW, kW * 1.5};

// Makes a synthetic picture of the given colour, optionally with a transparent ellipse through
// which a lower layer shows.
ImagePtr picture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool hole)
{
    auto image = Image::make(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances from the ellipse's centre, measured in radii, so a pixel is inside when u²
            // + v² is at most 1. For 640 by 960 the centre is (320, 211.2) and the radii are 102.4
            // and 105.6.
            const double u = (x - w / 2.0) / (w * 0.16), v = (y - h * 0.22) / (h * 0.11);
            const bool inHole = hole && u * u + v * v <= 1;
            // The exclusive or changes the low four bits of red across and of green down, so the
            // picture isn't one flat colour. A red of 230 varies between 224 and 239.
            image->setPixel(x, y,
                inHole ? Image::Pixel {0, 0, 0, 0}
                       : Image::Pixel {std::uint8_t(r ^ (x & 15)), std::uint8_t(g ^ (y & 15)), b, 255});
        }
    return image;
}

// The screen's pictures: the face-less outfit, the photo and the watermark.
struct Pictures {
    ImagePtr faceless = picture(640, 960, 230, 160, 180, true);
    ImagePtr photo = picture(480, 640, 240, 200, 170, false);
    ImagePtr watermark = picture(750, 80, 250, 93, 129, false);
};

Pictures& pictures()
{
    // Shared by both sides and kept until the program ends. The bare side's surfaces point into
    // these pixels, so the images must outlive them.
    static Pictures shared;
    return shared;
}

// The client's side: the views as the screen lays them at done, drawn as it draws them.
struct ClientScene {
    std::shared_ptr<View> root = View::make(Rect::make(0, 0, kW, kH));
    std::shared_ptr<ImageView> photo = ImageView::make(pictures().photo);
    std::shared_ptr<ImageView> faceless = ImageView::make(pictures().faceless);
    std::shared_ptr<ImageView> part = ImageView::make(Rect {});
    std::shared_ptr<ImageView> mark = ImageView::make(pictures().watermark);

    ClientScene()
    {
        root->setBackgroundColor(Color::white());
        // The height keeps the photo's 3:4 proportions: 375 * 640 / 480 = 500 points.
        photo->setFrame(Rect::make(0, 20, kW, kW * 640 / 480));
        photo->setTransform(AffineTransform::makeScale(0.6, 0.6).rotated(0.2));
        faceless->setFrame(KestoVFittingRoomVCL::zoomedFrame(Rect {{0, 0}, kPicture}));
        mark->setFrame(Rect::make(0, kPicture.height - 40, kW, 40));
        // The photo goes in first and so lies beneath the outfit, visible through its hole.
        root->addSubview(photo);
        root->addSubview(faceless);
    }
    // Draws the partial result, treats its colours, puts it in the photo's place and draws the
    // final picture. The views are then put back, because the benchmark calls this repeatedly on
    // one scene.
    ImagePtr done()
    {
        // Must come before any view is moved: it captures the photo and the zoomed outfit as they
        // stand.
        auto flat = renderViewOpaque(*root, kPicture, 1);
        // The inner call applies the colour matrix, and the outer one, without a matrix, does the
        // automatic enhancement on its result.
        auto treated = ImageUtil::processImage(ImageUtil::processImage(*flat, ImageUtil::fittingRoomColorMatrix().data()));
        photo->removeFromSuperview();
        part->setImage(treated);
        part->setFrame(KestoVFittingRoomVCL::shrunkFrame(kPicture));
        faceless->setFrame(Rect {{0, 0}, kPicture});
        // Index 0 puts the treated picture under the outfit, which has stayed in the tree. The
        // watermark is added last and so lies on top.
        root->insertSubviewAt(part, 0);
        root->addSubview(mark);
        auto result = renderViewOpaque(*root, kPicture, kResultScale);
        // Back as before, for the next run.
        part->removeFromSuperview();
        mark->removeFromSuperview();
        faceless->setFrame(KestoVFittingRoomVCL::zoomedFrame(Rect {{0, 0}, kPicture}));
        // Back at index 0, because adding the photo at the end would cover the outfit in the next
        // run.
        root->insertSubviewAt(photo, 0);
        return result;
    }
};

// Wraps the image's pixels without copying them, so the image must outlive the surface. ARGB32
// expects premultiplied colour, and the image's own stride tells Cairo where each row begins.
cairo_surface_t* surfaceOf(Image& image)
{
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(image.premultipliedPixels()),
        CAIRO_FORMAT_ARGB32, image.width(), image.height(), int(image.stride()));
}

// Here w and h are the source's pixel size, and the scale fits it to the frame. The 750 by 80
// watermark in a 375 by 40 frame is scaled by 0.5 both ways. Save and restore keep the change from
// reaching the next picture.
void drawPicture(cairo_t* cr, cairo_surface_t* surface, int w, int h, const Rect& frame)
{
    cairo_save(cr);
    cairo_translate(cr, frame.origin.x, frame.origin.y);
    cairo_scale(cr, frame.size.width / w, frame.size.height / h);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The bare side: Cairo drawing the same pictures at the same places and scales, and plain
// loops for the colour matrix and the levels.
struct BareScene {
    cairo_surface_t* faceless = surfaceOf(*pictures().faceless);
    cairo_surface_t* photo = surfaceOf(*pictures().photo);
    cairo_surface_t* mark = surfaceOf(*pictures().watermark);
    // Frees the wrappers alone. The pixels belong to the images in pictures().
    ~BareScene()
    {
        for (auto* s : {faceless, photo, mark})
            cairo_surface_destroy(s);
    }
    // Draws either stage: with a null part, the photo under the zoomed outfit; with a part, that
    // picture, the outfit and the watermark. The caller owns the returned surface.
    cairo_surface_t* flat(double scale, cairo_surface_t* part)
    {
        // Rounded up so that a partial last row is kept: 375 by 563 pixels at scale 1, 675 by 1013
        // at 1.8.
        const int w = int(std::ceil(kPicture.width * scale)), h = int(std::ceil(kPicture.height * scale));
        auto* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(out);
        cairo_scale(cr, scale, scale);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (part) {
            drawPicture(cr, part, cairo_image_surface_get_width(part), cairo_image_surface_get_height(part),
                KestoVFittingRoomVCL::shrunkFrame(kPicture));
            drawPicture(cr, faceless, 640, 960, Rect {{0, 0}, kPicture});
            drawPicture(cr, mark, 750, 80, Rect::make(0, kPicture.height - 40, kW, 40));
        } else {
            cairo_save(cr);
            // Cairo applies the latest transform to the points first, so this reads from the
            // bottom up: the photo's centre is moved to the origin, scaled, turned, and placed at
            // (187.5, 270). That matches the client's photo frame, 500 points high from y = 20.
            cairo_translate(cr, kW / 2, 20 + kW * 640 / 480 / 2);
            cairo_rotate(cr, 0.2);
            cairo_scale(cr, 0.6, 0.6);
            cairo_translate(cr, -kW / 2, -kW * 640 / 480 / 2);
            drawPicture(cr, photo, 480, 640, Rect::make(0, 0, kW, kW * 640 / 480));
            cairo_restore(cr);
            drawPicture(cr, faceless, 640, 960, KestoVFittingRoomVCL::zoomedFrame(Rect {{0, 0}, kPicture}));
        }
        cairo_destroy(cr);
        // Finishes pending drawing before treat() reads and writes the pixels directly.
        cairo_surface_flush(out);
        return out;
    }
    // Works in place in two passes. The first applies the matrix and counts the resulting values,
    // and the second needs the complete counts to stretch the levels.
    void treat(cairo_surface_t* s)
    {
        auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
        // One index can run over the whole surface because an ARGB32 row takes exactly four bytes
        // per pixel, with no padding between rows.
        const int n = cairo_image_surface_get_width(s) * cairo_image_surface_get_height(s);
        const float* m = ImageUtil::fittingRoomColorMatrix().data();
        std::array<std::array<int, 256>, 3> histogram {};
        for (int i = 0; i < n; ++i) {
            const float r = float((px[i] >> 16) & 255), g = float((px[i] >> 8) & 255), b = float(px[i] & 255);
            int out[3];
            // Each output channel uses five matrix entries: three colour weights, one for the
            // alpha, taken as 255, and a constant. Clamping also keeps the value a valid index
            // into the histogram.
            for (int c = 0; c < 3; ++c)
                out[c] = std::clamp(int(r * m[5 * c] + g * m[5 * c + 1] + b * m[5 * c + 2] + 255 * m[5 * c + 3] + m[5 * c + 4]), 0, 255);
            px[i] = 0xFF000000u | std::uint32_t(out[0]) << 16 | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]);
            for (int c = 0; c < 3; ++c)
                ++histogram[std::size_t(c)][std::size_t(out[c])];
        }
        std::array<std::array<std::uint8_t, 256>, 3> levels {};
        for (int c = 0; c < 3; ++c) {
            // Skips about 0.5% of the pixels at each end. For 375 by 563 pixels n / 200 is 1055,
            // so low stops at the first value where the running count exceeds 1055, and high does
            // the same from the top.
            int low = 0, high = 255, seen = 0;
            while (low < 255 && (seen += histogram[std::size_t(c)][std::size_t(low)]) <= n / 200)
                ++low;
            seen = 0;
            while (high > 0 && (seen += histogram[std::size_t(c)][std::size_t(high)]) <= n / 200)
                --high;
            // A channel with almost a single value leaves no range to stretch. The full range
            // makes the table an identity and avoids a division by zero.
            if (high <= low) low = 0, high = 255;
            // Stretches low..high to 0..255. With low 20 and high 220, the value 120 becomes 100 *
            // 255 / 200 = 127, and values outside the range are clamped.
            for (int v = 0; v < 256; ++v)
                levels[std::size_t(c)][std::size_t(v)] = std::uint8_t(std::clamp((v - low) * 255 / (high - low), 0, 255));
        }
        for (int i = 0; i < n; ++i) {
            const std::uint32_t p = px[i];
            const int r = levels[0][(p >> 16) & 255], g = levels[1][(p >> 8) & 255], b = levels[2][p & 255];
            // The saturation lift of 1.1 around the luma.
            const float y = 0.299f * r + 0.587f * g + 0.114f * b;
            // Moves a channel away from the luma by a tenth of its distance: with luma 100, a
            // value of 200 becomes 210. A grey pixel stays as it is, apart from rounding.
            const auto lift = [&](int v) { return std::uint32_t(std::clamp(int(y + (v - y) * 1.1f), 0, 255)); };
            px[i] = 0xFF000000u | lift(r) << 16 | lift(g) << 8 | lift(b);
        }
        // Cairo has to be told that the pixels changed behind its back before the surface is used
        // as a source in the final drawing.
        cairo_surface_mark_dirty(s);
    }
    // The same order as the client's done(): draw at scale 1, treat, draw at 1.8. Both surfaces
    // are freed on each run, so their allocation is part of the measured time.
    void done()
    {
        auto* part = flat(1, nullptr);
        treat(part);
        auto* result = flat(kResultScale, part);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(result));
        cairo_surface_destroy(part);
        cairo_surface_destroy(result);
    }
};

// Seconds per run, stored by the first two benchmarks for the ratio, which must therefore run
// after them.
double gClient = 0, gBare = 0;

void BM_DoneSequence_Client(benchmark::State& state)
{
    // Built outside the timed body, so creating the views and pictures isn't counted.
    ClientScene scene;
    gClient = perRun(state, [&] { benchmark::DoNotOptimize(scene.done()); });
}

void BM_DoneSequence_BareCairo(benchmark::State& state)
{
    BareScene scene;
    gBare = perRun(state, [&] { scene.done(); });
}

void BM_DoneSequence_Ratio(benchmark::State& state)
{
    reportRatio(state, "fitting-room done sequence", gClient, gBare, 1.5);
    // The time is in seconds: 0.06 prints as 60 ms and 5.0% of the 1.2 s animation.
    std::printf("fitting-room done sequence: %.0f ms beside the 1.2 s zoom-out (%.1f%%)\n", gClient * 1e3,
        gClient / 1.2 * 100);
}

void BM_FireworkBusiestFrame(benchmark::State& state)
{
    VirtualClockScope clock;
    auto fireworks = KestoVFittingRoomEmitterView::make();
    fireworks->showEmitterAnimation();
    auto& emitter = *fireworks->emitter();
    // After the stop the simulation is moved on by explicit steps, so the number of steps, and not
    // the time that has passed, decides which moment is measured.
    emitter.stop();
    // The busiest moment: the rockets' bursts, a little after the first second.
    for (int i = 0; i < 70; ++i)
        emitter.step(ParticleEmitterView::frameInterval);
    // The step is inside the timed body, so successive runs draw successive frames of the
    // animation and not one frame repeatedly.
    const double frame = perRun(state, [&] {
        emitter.step(ParticleEmitterView::frameInterval);
        benchmark::DoNotOptimize(renderViewOpaque(*fireworks, fireworks->bounds().size, 2));
    });
    // Read after the timed runs, so it is the count at the last frame drawn, not an average.
    state.counters["particles"] = double(emitter.particleCount());
    std::printf("fitting-room firework: %.2f ms a frame with %zu particles (a 60 Hz frame: 16.7 ms)\n", frame * 1e3,
        emitter.particleCount());
}

} // namespace

// The two sides run for at least a second each to steady their averages, and the ratio is
// registered after them because it needs both results.
BENCHMARK(BM_DoneSequence_Client)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DoneSequence_BareCairo)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DoneSequence_Ratio)->Iterations(1);
BENCHMARK(BM_FireworkBusiestFrame)->Unit(benchmark::kMillisecond)->Iterations(30);
