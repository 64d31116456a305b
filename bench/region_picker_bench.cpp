// Opening the address form's region picker over the shipped region file: the file read,
// parsed into region records and the position's province and city found (杭州), beside the
// same file read with bare stdio and parsed by a bare simdjson DOM parser; and the time
// from the tap on the region row to the picker drawn at 375x667 points, scale 2. The ratio
// benchmark prints the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Source/Personal/Address/KestoPersonalAddressViewCTL.h"
#include "bench/BareScene.h"
#include "bench/BareSimdjson.h"
#include "bench/RatioTiming.h"
#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoAddressManageService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;

// The sandbox with the shipped region file where the launch copies it; its bytes.
const std::string& regionBytes()
{
    static BenchScreen* screen = new BenchScreen(kWidth, kHeight, kScale);
    static const std::string bytes = [] {
        (void)screen;
        const auto shipped = Bundle::main().pathForResource(AddressCityFileName, "");
        std::ifstream in(shipped.value_or(""), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        QKFileUtil::createDir(QKFileUtil::getBaseDir());
        std::ofstream(QKFileUtil::getBaseDir() + "/" + AddressCityFileName, std::ios::binary) << text.str();
        return text.str();
    }();
    return bytes;
}

std::map<std::string, double> seconds;

void BM_ClientRegionsAndPosition(benchmark::State& state)
{
    const std::size_t bytes = regionBytes().size();
    std::size_t count = 0;
    seconds["client"] = perRun(state, [&] {
        const auto regions = KestoAddressManageService::readRegions();
        const auto found = KestoAddressManageService::locate(regions, "杭州");
        count = regions.size();
        if (!found.first || found.first->name != "浙江") state.SkipWithError("杭州 not found in 浙江");
        benchmark::DoNotOptimize(found);
    });
    state.counters["regions"] = double(count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ClientRegionsAndPosition)->Unit(benchmark::kMillisecond);

void BM_BareSimdjsonOfTheRegionFile(benchmark::State& state)
{
    regionBytes();
    const std::string path = QKFileUtil::getBaseDir() + "/" + AddressCityFileName;
    simdjson::dom::parser parser;
    std::string text;
    seconds["bare"] = perRun(state, [&] {
        // The file read as the client must read it, with bare stdio.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return state.SkipWithError("no region file");
        std::fseek(file, 0, SEEK_END);
        text.resize(static_cast<std::size_t>(std::ftell(file)));
        std::rewind(file);
        const std::size_t read = std::fread(text.data(), 1, text.size(), file);
        std::fclose(file);
        if (read != text.size()) return state.SkipWithError("the region file did not read");
        simdjson::dom::element root;
        auto error = parser.parse(text.data(), text.size(), true).get(root);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(root);
    });
}
BENCHMARK(BM_BareSimdjsonOfTheRegionFile)->Unit(benchmark::kMillisecond);

// The client's parts, to see where its time goes: the decoding alone.
void BM_ClientDecodeOnly(benchmark::State& state)
{
    const std::string& text = regionBytes();
    perRun(state, [&] { benchmark::DoNotOptimize(jsonDecode(text)); });
}
BENCHMARK(BM_ClientDecodeOnly)->Unit(benchmark::kMillisecond);

void BM_RegionPickerRatio(benchmark::State& state)
{
    reportRatio(state, "region picker records", seconds["client"], seconds["bare"], 3);
}
BENCHMARK(BM_RegionPickerRatio)->Iterations(1);

// A new-address form in a window, its region lists in: each run taps the region row (the
// picker opens on the first province) and draws the window; the picker is closed between.
void BM_TapToPickerDrawn(benchmark::State& state)
{
    regionBytes();
    auto form = makeShared<KestoPersonalAddressViewCTL>();
    form->setParameters(Value::dictionary({{"addressStyle", Value(2)}}));
    auto window = Window::make(Rect::make(0, 0, kWidth, kHeight));
    window->setRootViewController(form);
    window->setHidden(false);
    window->layoutIfNeeded();
    if (!RunLoop::main().runUntil([&] { return !form->provinceList().empty(); }, 60)) {
        state.SkipWithError("the region list did not arrive");
        return;
    }
    std::chrono::duration<double> spent {0};
    for (auto _ : state) {
        const auto tap = std::chrono::steady_clock::now();
        form->openRegionPicker();
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(renderWindow(*window, kScale)->pixels());
        spent += std::chrono::steady_clock::now() - tap;
        state.PauseTiming();
        form->cancelRegion();
        state.ResumeTiming();
    }
    if (state.iterations() > 0)
        std::printf("region picker: tap to drawn %.2f ms\n", spent.count() * 1e3 / double(state.iterations()));
}
BENCHMARK(BM_TapToPickerDrawn)->Unit(benchmark::kMillisecond);

} // namespace
