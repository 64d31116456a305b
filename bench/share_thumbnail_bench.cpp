// A share card's thumbnail: a 1200x1200 JPEG from a loopback server downloaded (off the
// main thread, as the chat-app channel does), decoded, redrawn 100 wide and encoded as
// JPEG of quality 0.8; beside a bare libcurl GET of the same picture, its libjpeg decode,
// a Cairo scale and a libjpeg encode, in the same run. The ratio benchmark prints the ratio.
// Beside them, the tap-to-card time: from a tap on the share sheet's chat button to the
// card handed to the chat-app stand-in (record, link parameters, the thumbnail as above).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <curl/curl.h>
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/BareScene.h"
#include "bench/BenchPhoto.h"
#include "bench/RatioTiming.h"
#include "framework/Core/ImageHelper.h"
#include "framework/Core/QKURLCache.h"
#include "framework/ShareKit/QKShareWeixinModel.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Payment/KestoPaymentReturns.h"
#include "models/KestoCore/KestoCore/Share/KestoShareButton.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectCell.h"
#include "models/KestoCore/KestoCore/Share/KestoShareSelectVCL.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/sdk/ChatApp.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

// Serves one JPEG, made once, to all the thumbnail benchmarks, so the client and the bare side
// fetch the same bytes. The round counter is shared too: addresses go on from one benchmark to the
// next as ?round=1, ?round=2 and so on, and none comes twice.
struct Fixture {
    std::string root;
    LoopbackServer server;
    std::size_t bytes = 0;
    int round = 0;

    Fixture()
    {
        root = makeBenchSandbox();
        const Data jpeg = detailedPhotoJpeg(1200);
        bytes = jpeg.size();
        server.start();
        server.reply("/deal/photo.jpg", LoopbackReply {200, {}, std::string(jpeg.begin(), jpeg.end()), "image/jpeg"});
    }
    // A fresh address each round, so nothing comes from a cache.
    std::string address() { return server.url("/deal/photo.jpg") + "?round=" + std::to_string(++round); }
};

Fixture& fixture()
{
    // Kept to the end of the process: the HTTP client's thread may still talk to it.
    static Fixture* f = new Fixture;
    return *f;
}

// Seconds a run by side, "client" or "bare", written by the two thumbnail benchmarks and read by
// the ratio. A side that was filtered out reads as 0, since operator[] adds a missing entry.
std::map<std::string, double> seconds;

// Times the client's whole path: the download on a global queue, the return to the main loop, then
// decoding, scaling and encoding in thumbnailData on the main thread.
void BM_ClientThumbnail(benchmark::State& state)
{
    Fixture& f = fixture();
    std::size_t made = 0;
    seconds["client"] = perRun(state, [&] {
        // Shared pointers, because the block on the queue and the one on the main loop each hold
        // this state beyond the call that posted them. The address is made in the capture list, on
        // the main thread, so the round counter is not touched from the queue.
        auto downloaded = std::make_shared<std::optional<Data>>();
        auto done = std::make_shared<bool>(false);
        // Handed back through the main loop, as the chat-app channel does: a flag set on the
        // queue's thread alone would be seen only at the loop's next look, up to 10 ms on.
        dispatchAsync(DispatchQueue::global(), [downloaded, done, address = f.address()] {
            *downloaded = ImageHelper::dataFromURLString(address);
            // Posted after *downloaded is written, so once the main loop sees the flag the bytes
            // are complete.
            dispatchMainAsync([done] { *done = true; });
        });
        RunLoop::main().runUntil([&] { return *done; }, 60);
        bool tooLarge = false;
        // The outer * goes through the shared pointer and the inner one through the optional; an
        // empty download gives no thumbnail.
        const auto thumbnail = *downloaded ? QKShareWeixinModel::thumbnailData(**downloaded, tooLarge) : std::nullopt;
        // SkipWithError only marks the benchmark as failed and does not leave the lambda, so the
        // next line still has to cope with a missing thumbnail.
        if (!thumbnail) state.SkipWithError("no thumbnail");
        made = thumbnail ? thumbnail->size() : 0;
    });
    state.counters["picture_bytes"] = double(f.bytes);
    state.counters["thumbnail_bytes"] = double(made);
}
BENCHMARK(BM_ClientThumbnail)->Unit(benchmark::kMillisecond);

// libcurl's write callback. A body may come in several pieces, so each is appended. Returning
// anything but the full byte count would make curl abort the transfer.
std::size_t keep(char* data, std::size_t size, std::size_t count, void* into)
{
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

void BM_BareThumbnail(benchmark::State& state)
{
    Fixture& f = fixture();
    // One handle for all runs, so curl can keep its connection open between them instead of
    // connecting each time.
    CURL* curl = curl_easy_init();
    std::size_t made = 0;
    seconds["bare"] = perRun(state, [&] {
        std::string body;
        const std::string address = f.address();
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
        // Set again in each run because body is local to the run and the handle would otherwise
        // keep the address of the last one.
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("the bare GET failed");

        // Decode to RGB.
        jpeg_decompress_struct in {};
        jpeg_error_mgr inErrors {};
        // The error manager has to be set before jpeg_create_decompress, which already reports
        // errors through it.
        in.err = jpeg_std_error(&inErrors);
        jpeg_create_decompress(&in);
        // libjpeg reads straight out of body without copying, so body must stay unchanged until
        // decoding has finished.
        jpeg_mem_src(&in, reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned long>(body.size()));
        jpeg_read_header(&in, TRUE);
        // Four bytes a pixel, blue first, which is how Cairo's RGB24 lies in memory on a
        // little-endian machine, so rows decode straight into the surface. It must come after
        // jpeg_read_header, which sets a default, and before jpeg_start_decompress, which fixes
        // the output format and size.
        in.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&in);
        const int w = int(in.output_width), h = int(in.output_height);
        cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        unsigned char* pixels = cairo_image_surface_get_data(source);
        // Cairo chooses the row length and may pad it, so rows are found by stride and not by
        // width times 4.
        const int stride = cairo_image_surface_get_stride(source);
        // jpeg_read_scanlines moves output_scanline on by the rows it delivered, which is what
        // ends this loop.
        while (in.output_scanline < in.output_height) {
            JSAMPROW row = pixels + std::size_t(in.output_scanline) * std::size_t(stride);
            jpeg_read_scanlines(&in, &row, 1);
        }
        jpeg_finish_decompress(&in);
        jpeg_destroy_decompress(&in);
        // The pixels were written behind Cairo's back; this tells it to drop anything it holds
        // about the surface before drawing from it.
        cairo_surface_mark_dirty(source);

        // Scale to 100 wide.
        const int tw = 100, th = std::max(1, 100 * h / w);
        cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, tw, th);
        cairo_t* cr = cairo_create(small);
        // Each axis has its own factor because th was rounded. The scale must be set before the
        // source, whose pattern is fixed to the coordinates in force when it is set.
        cairo_scale(cr, double(tw) / w, double(th) / h);
        cairo_set_source_surface(cr, source, 0, 0);
        // The filter belongs to the pattern that set_source_surface has just created, so it can
        // only be set after that call.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Finishes pending drawing so that the encoder can read the pixels directly.
        cairo_surface_flush(small);

        // Encode at quality 80.
        jpeg_compress_struct out {};
        jpeg_error_mgr outErrors {};
        out.err = jpeg_std_error(&outErrors);
        jpeg_create_compress(&out);
        // Null with size 0 makes jpeg_mem_dest allocate the buffer itself. Pointer and size are
        // final only after jpeg_finish_compress, and the buffer is the caller's to free, as
        // jpeg_destroy_compress leaves it alone.
        unsigned char* encoded = nullptr;
        unsigned long encodedSize = 0;
        jpeg_mem_dest(&out, &encoded, &encodedSize);
        out.image_width = unsigned(tw);
        out.image_height = unsigned(th);
        // The unused fourth byte counts as a component of the input; the encoder skips it.
        out.input_components = 4;
        out.in_color_space = JCS_EXT_BGRX;
        // Needs in_color_space already set, and resets the quantisation tables, so the quality has
        // to follow it.
        jpeg_set_defaults(&out);
        jpeg_set_quality(&out, 80, TRUE);
        jpeg_start_compress(&out, TRUE);
        unsigned char* smallPixels = cairo_image_surface_get_data(small);
        const int smallStride = cairo_image_surface_get_stride(small);
        while (out.next_scanline < out.image_height) {
            JSAMPROW row = smallPixels + std::size_t(out.next_scanline) * std::size_t(smallStride);
            jpeg_write_scanlines(&out, &row, 1);
        }
        jpeg_finish_compress(&out);
        jpeg_destroy_compress(&out);
        made = encodedSize;
        std::free(encoded);
        cairo_surface_destroy(small);
        cairo_surface_destroy(source);
    });
    curl_easy_cleanup(curl);
    state.counters["thumbnail_bytes"] = double(made);
}
BENCHMARK(BM_BareThumbnail)->Unit(benchmark::kMillisecond);

// The share sheet up over a screen, its record's picture on the loopback server.
struct SheetUp {
    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> host;
    std::shared_ptr<KestoShareSelectVCL> sheet;
    // One object for every tap: the pre-send block hands out this same record, so changing its
    // imageNormal between taps changes the picture that the next card fetches.
    std::shared_ptr<KestoShareVo> record = std::make_shared<KestoShareVo>();

    SheetUp()
    {
        // Built once for the process and never freed, however often the library calls the
        // benchmark and builds a new SheetUp.
        static BenchScreen* screen = new BenchScreen(375, 667, 2);
        (void)screen;
        KestoShareSelectVCL::registerClass();
        KestoPaymentReturns::listenToWeixinResponses();
        ChatApp::shared().setInstalled(true);
        ChatApp::shared().setSendsSucceed(true);
        host = ViewController::make();
        window = Window::make(Rect::make(0, 0, 375, 667));
        window->setRootViewController(host);
        window->setHidden(false);
        window->layoutIfNeeded();
        auto storyboard = Storyboard::storyboardWithName(KestoShareSelectVCL::storyboardName);
        sheet = std::dynamic_pointer_cast<KestoShareSelectVCL>(
            storyboard->instantiateViewControllerWithIdentifier(KestoShareSelectVCL::storyboardIdentifier));
        auto config = std::make_shared<KestoShareSocialBVO>();
        config->shareMethod = std::string("1,2");
        config->socialType = 2;
        record->title = std::string("今日好物");
        record->message = std::string("今日好物 9.9 包邮");
        record->shareUrl = std::string("http://m.kesto.invalid/h5/deal/1/2?x=1");
        sheet->setParameters(
            Value::dictionary({{"shareSocialBVO", Value(config)}, {"shareVo", Value(record)}}));
        host->addChildViewController(sheet);
        host->view()->addSubview(sheet->view());
        // Captures this, so a SheetUp must stay where it was built for as long as its sheet can
        // send; the benchmark keeps it in a local variable.
        sheet->setPreSendBlock(
            [this](int, KestoShareSelectVCL&) { return std::static_pointer_cast<QKShareVo>(record); });
        sheet->setFinishBlock([](int, KestoShareSelectVCL&, bool) {});
        sheet->show();
        // The condition is never true, so the loop turns for the full time and the sheet's
        // animation can end before the first tap.
        RunLoop::main().runUntil([] { return false; }, 0.5); // slid in
        window->layoutIfNeeded();
    }
    // Null when the table has no cell at that index path, when the cell is of another type or when
    // it has no buttons; the benchmark then stops with an error.
    std::shared_ptr<KestoShareButton> chatButton() const
    {
        auto cell = std::dynamic_pointer_cast<KestoShareSelectCell>(
            sheet->tableView()->cellForRowAtIndexPath(IndexPath {0, 1}));
        return cell && !cell->buttons().empty() ? cell->buttons()[0] : nullptr;
    }
};

// Seconds of every tap, kept across calls. The library may call the benchmark several times while
// it looks for an iteration count, so the mean and median below also cover those trial taps.
std::vector<double> tapToCard;

void BM_ClientTapToCard(benchmark::State& state)
{
    Fixture& f = fixture();
    // Built ahead of the loop, so the sheet's setup and its half-second wait stay out of the
    // measured time.
    SheetUp up;
    auto button = up.chatButton();
    if (!button) {
        state.SkipWithError("no chat button on the sheet");
        return;
    }
    for (auto _ : state) {
        // A new address for each tap, so every card includes a real download.
        up.record->imageNormal = f.address();
        // The sent cards pile up over the taps, so a new one is recognised by the count rising
        // above this value.
        const std::size_t before = ChatApp::shared().sentCards().size();
        const auto start = std::chrono::steady_clock::now();
        button->sendActionsForControlEvents(ControlEventTouchUpInside);
        RunLoop::main().runUntil([&] { return ChatApp::shared().sentCards().size() > before; }, 60);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // With UseManualTime only this figure counts; the checks and the chat app's answer below
        // are left out.
        state.SetIterationTime(spent.count());
        tapToCard.push_back(spent.count());
        // The count is compared first, so back() is not reached when no card has been sent at all.
        if (ChatApp::shared().sentCards().size() == before
            || ChatApp::shared().sentCards().back().thumbnailData.empty())
            state.SkipWithError("no card with a thumbnail");
        // The chat app answers, so the next tap starts with nothing pending.
        ChatApp::shared().respond(std::make_shared<ChatApp::SendMessageResponse>());
        // Turns the loop briefly so that work set off by the answer can run before the next tap.
        RunLoop::main().runUntil([] { return false; }, 0.001);
    }
}
BENCHMARK(BM_ClientTapToCard)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ThumbnailRatio(benchmark::State& state)
{
    reportRatio(state, "share card thumbnail", seconds["client"], seconds["bare"], 1.5);
    // Without taps there is nothing to report, and the mean would divide by zero.
    if (!tapToCard.empty()) {
        // Sorted for the median, the element at size / 2: index 2 of 5 taps is the middle one,
        // index 2 of 4 taps the upper of the middle two.
        std::sort(tapToCard.begin(), tapToCard.end());
        double sum = 0;
        for (double one : tapToCard)
            sum += one;
        std::printf(
            "share tap to card: mean %.3f ms, median %.3f ms over %zu taps (bare thumbnail %.3f ms)\n",
            sum / double(tapToCard.size()) * 1e3, tapToCard[tapToCard.size() / 2] * 1e3, tapToCard.size(),
            seconds["bare"] * 1e3);
    }
}
BENCHMARK(BM_ThumbnailRatio)->Iterations(1);

} // namespace
