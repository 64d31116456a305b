// One favourite change queued and answered, on the main thread, with 200 older batches of
// 10 deal ids each still pending: the change recorded and the global state archived, the
// oldest batch sent to a loopback server that answers 201, its answer counted and the
// state archived again. Timed as the main thread's CPU time, so the wait for the server
// does not count. Beside it the bare baseline: the same property-list tree (read back from
// the client's own archive, written once the batches are in) written twice with bare
// libplist, as binary, to a temporary file renamed over the archive, as the client writes
// it (neither side syncs). The last benchmark warms both sides up, then prints the ratio
// and the client's share of a 16.7 ms frame.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bench/BareScene.h"
#include "framework/Network/QKHostSettings.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;

namespace {

constexpr int pendingBatches = 200;
constexpr int idsPerBatch = 10;
constexpr double frameSeconds = 1.0 / 60;

double threadSeconds()
{
    timespec now {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

LoopbackServer& server()
{
    static LoopbackServer* s = [] {
        auto* made = new LoopbackServer;
        made->start();
        made->reply("/CheckInApiHost/cn/favorites", LoopbackReply::json(R"({"status": 201})"));
        return made;
    }();
    return *s;
}

// A logged-in user's queue holding the pending batches, archived with the global state.
struct PendingQueue : BenchScreen {
    std::shared_ptr<KestoFavoriteModel> queue = std::make_shared<KestoFavoriteModel>();
    std::shared_ptr<KestoDealVo> deal = std::make_shared<KestoDealVo>();
    bool adding = true;
    long long nextBatch = 1600000000000;

    PendingQueue()
        : BenchScreen(375, 667, 2)
    {
        QKHostSettings::sharedInstance().pointAllHostsAt(server().url(""));
        QKNetworkApiAdapter::sharedInstance().setNetworkStatus(2);
        KestoDataModelSingleton::sharedInstance().setFavoriteModelDict(Value::dictionary({{"42", Value(queue)}}));
        deal->dealId = 1;
        queue->addFavoriteDeal(deal);
        for (int b = 0; b < pendingBatches; ++b)
            addOldestBatch(b);
        // On disk as a running client would have it, whichever benchmark reads it first.
        KestoDataModelSingleton::sharedInstance().archive();
    }

    // Another batch of 10 ids in front of the others: the next one sent.
    void addOldestBatch(std::size_t at = 0)
    {
        const std::string key = std::to_string(nextBatch++);
        auto ids = makeArray();
        for (int i = 0; i < idsPerBatch; ++i)
            ids->addObject(Value(100000 + int(nextBatch % 100000) * idsPerBatch + i));
        queue->addDealsFavoriteDict()->setObject(key, Value(ids));
        queue->dealKeyArray()->insertObject(Value(key), at);
    }

    // One change recorded and one batch answered; the main thread's CPU seconds.
    double cycle()
    {
        const double start = threadSeconds();
        // Adding and removing the same deal in turn keeps the newest batch at one id.
        if (adding)
            queue->addFavoriteDeal(deal);
        else
            queue->deleteFavoriteDeal(deal);
        adding = !adding;
        queue->synchronizationDealFavorite();
        RunLoop::main().runUntil([&] { return queue->dealFinishCount() >= 2; }, 10);
        const double spent = threadSeconds() - start;
        addOldestBatch();
        return spent;
    }
};

// The archive's tree, written with the bare library as the client writes its archive.
struct BareWriter {
    plist_t tree = nullptr;
    std::string path;

    explicit BareWriter(const std::string& archive)
        : path(archive + ".bare")
    {
        std::ifstream in(archive, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &tree);
    }
    ~BareWriter()
    {
        if (tree) plist_free(tree);
        std::remove(path.c_str());
    }

    bool write() const
    {
        char* bytes = nullptr;
        uint32_t length = 0;
        plist_to_bin(tree, &bytes, &length);
        std::string temp = path + ".tmp-XXXXXX";
        const int fd = ::mkstemp(temp.data());
        bool ok = fd >= 0 && bytes;
        for (uint32_t written = 0; ok && written < length;) {
            const ssize_t n = ::write(fd, bytes + written, length - written);
            ok = n > 0;
            written += ok ? uint32_t(n) : 0;
        }
        if (fd >= 0) ok = ::close(fd) == 0 && ok && std::rename(temp.c_str(), path.c_str()) == 0;
        plist_to_bin_free(bytes);
        return ok;
    }

    double twice() const
    {
        const double start = threadSeconds();
        write();
        write();
        return threadSeconds() - start;
    }
};

PendingQueue& pending()
{
    static PendingQueue* queue = new PendingQueue;
    return *queue;
}

BareWriter& bare()
{
    static BareWriter* writer = [] {
        pending();
        return new BareWriter(KestoDataModelSingleton::archivePath());
    }();
    return *writer;
}

void BM_QueuedChangeAnswered(benchmark::State& state)
{
    auto& queue = pending();
    for (auto _ : state)
        state.SetIterationTime(queue.cycle());
    state.counters["pending"] = double(queue.queue->dealKeyArray()->count());
}
BENCHMARK(BM_QueuedChangeAnswered)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BarePlistWrittenTwice(benchmark::State& state)
{
    const auto& writer = bare();
    if (!writer.tree) state.SkipWithError("the archive did not read back");
    for (auto _ : state)
        state.SetIterationTime(writer.twice());
}
BENCHMARK(BM_BarePlistWrittenTwice)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_QueuedChangeRatio(benchmark::State& state)
{
    auto& queue = pending();
    const auto& writer = bare();
    constexpr int rounds = 40;
    constexpr int warmUp = 5;
    double client = 0;
    double baseline = 0;
    for (int i = 0; i < warmUp; ++i) {
        queue.cycle();
        writer.twice();
    }
    for (int i = 0; i < rounds; ++i) {
        client += queue.cycle();
        baseline += writer.twice();
    }
    client /= rounds;
    baseline /= rounds;
    for (auto _ : state)
        benchmark::DoNotOptimize(client);
    const double ratio = baseline > 0 ? client / baseline : 0;
    state.counters["ratio"] = ratio;
    state.counters["frame_share"] = client / frameSeconds;
    std::printf("queued favourite change with %d pending batches: client %.3f ms, bare libplist %.3f ms, ratio %.2f "
                "(target 1.5), %.1f %% of a 16.7 ms frame\n",
        pendingBatches, client * 1e3, baseline * 1e3, ratio, 100 * client / frameSeconds);
}
BENCHMARK(BM_QueuedChangeRatio)->Iterations(1);

} // namespace
