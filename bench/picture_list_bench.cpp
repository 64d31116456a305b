// A 20-row list page whose rows each show one picture (a 300 x 300 JPEG from a loopback
// server): the time from the page's reply to every picture drawn, beside fetching and
// decoding the same 20 pictures with the platform's HTTP client and decoder alone; and the
// frame time of scrolling that list by one screen per frame (layout and render at
// 375 x 667, scale 2), to be read against the 16.7 ms of a 60 Hz frame. The last benchmark
// times the two sides in turn and prints their ratio.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchPhoto.h"
#include "bench/RatioTiming.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

constexpr int kRows = 20;
constexpr double kRowHeight = 99;

struct Fixture {
    std::string root;
    LoopbackServer server;
    int round = 0;

    Fixture()
    {
        root = makeBenchSandbox();
        Data jpeg = detailedPhotoJpeg(300);
        server.start();
        for (int i = 0; i < kRows; ++i)
            server.reply("/deal/" + std::to_string(i) + ".jpg",
                LoopbackReply {200, {}, std::string(jpeg.begin(), jpeg.end()), "image/jpeg"});
    }
    ~Fixture()
    {
        QKURLCache::setSharedCache(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Fresh addresses each round, so nothing comes from the cache.
    std::string address(int row) const
    {
        return server.url("/deal/" + std::to_string(row) + ".jpg") + "?round=" + std::to_string(round);
    }
};

Fixture& fixture()
{
    // Kept to the end of the process: the HTTP client's thread may still talk to it.
    static Fixture* f = new Fixture;
    return *f;
}

struct PictureRows : TableViewDataSource {
    std::vector<std::string> addresses;
    int numberOfRowsInSection(TableView&, int) override { return int(addresses.size()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("deal");
        if (!cell) {
            cell = TableViewCell::make(TableViewCellStyle::Default, "deal");
            auto picture = QKImageView::make(Rect::make(10, 5, 89, 89));
            picture->setTag(1);
            cell->contentView()->addSubview(picture);
            auto title = Label::make(Rect::make(110, 10, 250, 40));
            title->setTag(2);
            title->setNumberOfLines(2);
            cell->contentView()->addSubview(title);
        }
        auto picture = std::static_pointer_cast<QKImageView>(cell->contentView()->viewWithTag(1));
        picture->unsetImage();
        picture->setUrlPath(addresses[size_t(ip.row)]);
        std::static_pointer_cast<Label>(cell->contentView()->viewWithTag(2))
            ->setText("精选好物 第" + std::to_string(ip.row + 1) + "件 限时特价");
        return cell;
    }
};

struct List {
    std::shared_ptr<Window> window = Window::make(Rect::make(0, 0, 375, 667));
    std::shared_ptr<TableView> table = TableView::make(Rect::make(0, 0, 375, 667));
    std::shared_ptr<PictureRows> rows = std::make_shared<PictureRows>();
    List()
    {
        window->setHidden(false);
        window->addSubview(table);
        table->setRowHeight(kRowHeight);
        table->setDataSource(rows);
    }
    std::vector<std::shared_ptr<QKImageView>> pictures() const
    {
        std::vector<std::shared_ptr<QKImageView>> out;
        for (const auto& cell : table->visibleCells())
            out.push_back(std::static_pointer_cast<QKImageView>(cell->contentView()->viewWithTag(1)));
        return out;
    }
};

// The page's reply has come: every row gets its address, then the loop turns until every
// picture has arrived, and the list is drawn. All 20 rows are laid out (a tall table),
// so that every picture is asked for and drawn.
struct ClientSide {
    Fixture& f = fixture();
    List list;
    ClientSide() { list.table->setFrame(Rect::make(0, 0, 375, kRows * kRowHeight)); }
    void round()
    {
        ++f.round;
        list.rows->addresses.clear();
        for (int i = 0; i < kRows; ++i)
            list.rows->addresses.push_back(f.address(i));
        list.table->reloadData();
        list.table->layoutIfNeeded();
        auto pictures = list.pictures();
        RunLoop::main().runUntil(
            [&] {
                for (const auto& p : pictures)
                    if (!p->isLoaded()) return false;
                return true;
            },
            30);
        auto drawn = renderView(*list.table, 1);
        benchmark::DoNotOptimize(drawn);
    }
    // Untimed: the files of a round go, so that rounds do not pile them up.
    static void clearCache() { QKURLCache::sharedCache()->removeAll(true); }
};

// The bare baseline: the same 20 GETs on the platform's HTTP client, each body decoded
// as it arrives.
void bareRound()
{
    Fixture& f = fixture();
    ++f.round;
    int done = 0;
    for (int i = 0; i < kRows; ++i) {
        HttpRequest request;
        request.url = f.address(i);
        HttpClient::shared().start(request, [&](const HttpResponse& response) {
            benchmark::DoNotOptimize(decodeImage(response.body));
            ++done;
        });
    }
    RunLoop::main().runUntil([&] { return done == kRows; }, 30);
}

void BM_ListPicturesFromReplyToDrawn(benchmark::State& state)
{
    ClientSide client;
    for (auto _ : state) {
        client.round();
        state.PauseTiming();
        ClientSide::clearCache();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListPicturesFromReplyToDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareFetchAndDecode(benchmark::State& state)
{
    for (auto _ : state)
        bareRound();
}
BENCHMARK(BM_BareFetchAndDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs after the two above: both sides timed in turn (21 rounds of 5 runs a side, the
// medians), so that both meet the same stretch of a shared machine.
void BM_PictureListRatio(benchmark::State& state)
{
    ClientSide client;
    std::vector<double> clientRuns, bareRuns;
    for (int round = 0; round < 21; ++round) {
        double spent = 0;
        for (int run = 0; run < 5; ++run) {
            spent += secondsEach(1, [&] { client.round(); });
            ClientSide::clearCache();
        }
        clientRuns.push_back(spent / 5);
        bareRuns.push_back(secondsEach(5, bareRound));
    }
    reportRatio(state, "pictures of a list, reply to drawn", medianOf(clientRuns), medianOf(bareRuns), 0.6);
}
BENCHMARK(BM_PictureListRatio)->Iterations(1);

// One screen further each frame, pictures already shown: layout and a render at 2x.
void BM_ListScrollFramePerScreen(benchmark::State& state)
{
    Fixture& f = fixture();
    List list;
    ++f.round;
    for (int i = 0; i < kRows; ++i)
        list.rows->addresses.push_back(f.address(i));
    list.table->reloadData();
    // Load every row's picture once, so the frames measure drawing, not the network.
    for (double y = 0; y <= list.table->maximumContentOffset().y + 667; y += 667) {
        list.table->setContentOffset({0, std::min(y, list.table->maximumContentOffset().y)});
        list.table->layoutIfNeeded();
        auto pictures = list.pictures();
        RunLoop::main().runUntil(
            [&] {
                for (const auto& p : pictures)
                    if (!p->isLoaded()) return false;
                return true;
            },
            30);
    }
    double end = list.table->maximumContentOffset().y;
    double y = 0;
    for (auto _ : state) {
        y = y + 667 > end ? 0 : y + 667;
        list.table->setContentOffset({0, y});
        list.window->layoutIfNeeded();
        auto frame = renderWindow(*list.window, 2);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_ListScrollFramePerScreen)->Unit(benchmark::kMillisecond);

} // namespace
