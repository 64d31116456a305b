// The personal centre's scanning: one 1280x720 camera frame holding a QR code, from its
// delivery by the camera stand-in to the reader delegate's result, beside a bare zbar scan
// of the same picture already grey, in the same run. The ratio benchmark prints the ratio
// and the time against the reader's one-second frame interval.
#include <benchmark/benchmark.h>

#include <zbar.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioTiming.h"
#include "platform/device/Camera.h"
#include "platform/ui/ReaderViewController.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

const std::string kCode = "https://m.example-kesto.com/deal?dealId=100902&from=qr";

// The function-local static builds the picture on the first call and keeps it until exit, so both
// benchmarks scan the same pixels and may hold references to it.
const std::shared_ptr<Image>& frame()
{
    static const std::shared_ptr<Image> picture = makeQrFrame(kCode);
    return picture;
}

class Results : public ReaderDelegate {
public:
    int decoded = 0;
    void imagePickerControllerDidFinishPickingMediaWithInfo(ReaderViewController&, const Value& info) override
    {
        decoded += int(info[ReaderViewController::resultsKey].count());
    }
};

// Filled by the two timing benchmarks and read by the ratio one, which therefore has to be
// registered after them. A benchmark that was filtered out leaves its entry at 0.
std::map<std::string, double> seconds;

void BM_ClientFrameToResult(benchmark::State& state)
{
    auto reader = ReaderViewController::make();
    auto results = std::make_shared<Results>();
    reader->readerDelegate = results;
    seconds["client"] = perRun(state, [&] {
        Camera::handFrame(frame());
        reader->readFrame();
    });
    // Expects one result per frame, already delivered when the timing ends: 50 iterations need a
    // total of 50.
    if (results->decoded != int(state.iterations())) state.SkipWithError("a frame was not decoded");
}
BENCHMARK(BM_ClientFrameToResult)->Unit(benchmark::kMillisecond);

void BM_BareZbarOfTheGreyFrame(benchmark::State& state)
{
    const Image& picture = *frame();
    // One byte per pixel, rows packed without padding, 921600 bytes for 1280x720. It is filled
    // before the timing starts, so the conversion is not counted.
    std::vector<std::uint8_t> grey(std::size_t(picture.width()) * std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const auto p = picture.pixel(x, y);
            // The weights add up to 1000, so channels of 0 to 255 stay within a byte: white gives
            // 255, pure red 76245 / 1000 = 76.
            grey[std::size_t(y) * std::size_t(picture.width()) + std::size_t(x)]
                = std::uint8_t((p.r * 299 + p.g * 587 + p.b * 114) / 1000);
        }
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    // ZBAR_NONE applies the setting to every symbology, not to QR alone.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
    int decoded = 0;
    seconds["bare"] = perRun(state, [&] {
        zbar::zbar_image_t* image = zbar::zbar_image_create();
        zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
        zbar::zbar_image_set_size(image, unsigned(picture.width()), unsigned(picture.height()));
        // With a null cleanup handler zbar never frees the buffer; the vector keeps it and it
        // serves every run.
        zbar::zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
        // Adds 1 for a run that found any symbol and 0 for none or an error (-1).
        decoded += zbar::zbar_scan_image(scanner, image) > 0;
        zbar::zbar_image_destroy(image);
    });
    zbar::zbar_image_scanner_destroy(scanner);
    if (decoded != int(state.iterations())) state.SkipWithError("the bare scan missed the code");
}
BENCHMARK(BM_BareZbarOfTheGreyFrame)->Unit(benchmark::kMillisecond);

void BM_QrScanRatio(benchmark::State& state)
{
    reportRatio(state, "QR frame to result", seconds["client"], seconds["bare"], 1.3);
    // Seconds over seconds: 0.02 s against a 1 s interval prints 2.0 %.
    std::printf("QR frame to result: %.1f %% of the %.0f s frame interval\n",
        seconds["client"] / ReaderViewController::frameInterval * 100, ReaderViewController::frameInterval);
}
BENCHMARK(BM_QrScanRatio)->Iterations(1);

} // namespace
