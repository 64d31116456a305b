// The URL cache's two kinds of hits, each beside the bare work it stands on: a memory hit
// beside a lookup in a plain std::unordered_map of the same addresses, and a disk hit
// beside reading and decoding the same file directly.
#include <benchmark/benchmark.h>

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
        std::string pattern = "/tmp/kesto-bench-XXXXXX";
        root = ::mkdtemp(pattern.data()) ? pattern : "/tmp/kesto-bench";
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

void BM_MemoryHit_URLCache(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        auto image = f.cache->imageForURL(f.urls[i]);
        benchmark::DoNotOptimize(image.get());
        if (++i == f.urls.size()) i = 0;
    }
}
BENCHMARK(BM_MemoryHit_URLCache);

void BM_MemoryHit_UnorderedMapBaseline(benchmark::State& state)
{
    auto& f = fixture();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto it = f.plain.find(f.urls[i]);
        benchmark::DoNotOptimize(it->second.get());
        if (++i == f.urls.size()) i = 0;
    }
}
BENCHMARK(BM_MemoryHit_UnorderedMapBaseline);

void BM_DiskHit_URLCache(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        auto image = f.cache->imageForURL(f.diskURL);
        if (!image) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_DiskHit_URLCache);

void BM_DiskHit_ReadAndDecodeBaseline(benchmark::State& state)
{
    auto& f = fixture();
    for (auto _ : state) {
        std::ifstream in(f.diskPath, std::ios::binary);
        platform::Data data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto image = platform::decodeImage(data);
        if (!image) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_DiskHit_ReadAndDecodeBaseline);

} // namespace
