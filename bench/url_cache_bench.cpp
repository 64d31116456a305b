// The URL cache's two kinds of hits, each beside the bare work it stands on: a memory hit
// beside a lookup in a plain std::unordered_map of the same addresses, and a disk hit
// beside reading and decoding the same file directly. The last benchmark times each cache
// hit and its bare work in turn and prints their ratios.
#include <benchmark/benchmark.h>

#include "bench/RatioTiming.h"
#include "bench/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace {

constexpr int kAddresses = 1000;

struct Fixture {
    std::string root;
    std::shared_ptr<QKURLCache> cache;
    std::vector<std::string> urls;
    std::unordered_map<std::string, platform::ImagePtr> plain;
    std::string diskURL = "https://img.example-cdn.com/deal/2026/12/3180200_310x310.png";
    std::string diskPath;

    Fixture()
    {
        root = makeScratchFolder("kesto-bench");
        platform::Sandbox::setRoot(root);
        cache = QKURLCache::initWithName("qkCache");
        for (int i = 0; i < kAddresses; ++i) {
            urls.push_back("https://img.example-cdn.com/deal/2026/12/" + std::to_string(3180200 + i * 37)
                + "_160x160.jpg");
            auto image = platform::imageWithColor({0.9, 0.2, 0.3, 1}, 16, 16);
            cache->storeImage(image, urls.back());
            plain.emplace(urls.back(), image);
        }
        // A deal picture as its downloader stores it: a PNG of 160 x 160 with some detail.
        auto picture = platform::Image::make(160, 160);
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                picture->setPixel(x, y,
                    {static_cast<std::uint8_t>(x * 3 + y), static_cast<std::uint8_t>(y * 5),
                        static_cast<std::uint8_t>((x ^ y) * 7), 255});
        cache->storeData(*platform::encodePNG(*picture), diskURL);
        diskPath = cache->cachePathForURL(diskURL);
    }
    ~Fixture()
    {
        cache.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Each side's one look-up or read, the next address each call.
struct MemoryHits {
    Fixture& f = fixture();
    std::size_t i = 0;
    void cache()
    {
        auto image = f.cache->imageForURL(f.urls[i]);
        benchmark::DoNotOptimize(image.get());
        if (++i == f.urls.size()) i = 0;
    }
    void plain()
    {
        const auto it = f.plain.find(f.urls[i]);
        benchmark::DoNotOptimize(it->second.get());
        if (++i == f.urls.size()) i = 0;
    }
};

// A disk hit of the cache and its bare read and decode, each the picture they came to.
platform::ImagePtr diskHitCache()
{
    return fixture().cache->imageForURL(fixture().diskURL);
}

platform::ImagePtr diskHitBare()
{
    std::ifstream in(fixture().diskPath, std::ios::binary);
    platform::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::decodeImage(data);
}

void BM_MemoryHit_URLCache(benchmark::State& state)
{
    MemoryHits hits;
    for (auto _ : state)
        hits.cache();
}
BENCHMARK(BM_MemoryHit_URLCache);

void BM_MemoryHit_UnorderedMapBaseline(benchmark::State& state)
{
    MemoryHits hits;
    for (auto _ : state)
        hits.plain();
}
BENCHMARK(BM_MemoryHit_UnorderedMapBaseline);

void BM_DiskHit_URLCache(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        auto image = diskHitCache();
        if (!image) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_DiskHit_URLCache);

void BM_DiskHit_ReadAndDecodeBaseline(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        auto image = diskHitBare();
        if (!image) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_DiskHit_ReadAndDecodeBaseline);

// Runs once after the others: each hit's time over its bare work's, the two timed in turn
// (21 rounds, the medians), so that both meet the same stretch of a shared machine; the
// benchmarks above, timed one after the other, can each meet another.
void BM_URLCacheRatio(benchmark::State& state)
{
    for (auto _ : state) { }
    if (!diskHitCache() || !diskHitBare()) {
        state.SkipWithError("no picture");
        return;
    }
    MemoryHits hits;
    const TurnSeconds memory = inTurns(21, 100000, [&] { hits.cache(); }, [&] { hits.plain(); });
    const TurnSeconds disk = inTurns(
        21, 20, [] { benchmark::DoNotOptimize(diskHitCache().get()); },
        [] { benchmark::DoNotOptimize(diskHitBare().get()); });
    const double memoryRatio = memory.bare > 0 ? memory.client / memory.bare : 0;
    const double diskRatio = disk.bare > 0 ? disk.client / disk.bare : 0;
    state.counters["memory_ratio"] = memoryRatio;
    state.counters["disk_ratio"] = diskRatio;
    std::printf("memory hit: cache %.1f ns, plain map %.1f ns, ratio %.2f\n", memory.client * 1e9,
        memory.bare * 1e9, memoryRatio);
    std::printf("disk hit: cache %.1f us, read and decode %.1f us, ratio %.2f\n", disk.client * 1e6,
        disk.bare * 1e6, diskRatio);
}
BENCHMARK(BM_URLCacheRatio)->Iterations(1);

} // namespace
