// Paging between two cached waves of the timed sale lists at 375x667 points, scale 2:
// the frames of one finger's flick as the paging view moves on the clock (the strip, the
// count-down header and the grid tiles with their pictures cached) laid out and rendered
// through the client's view tree; beside a bare baseline drawing the same fills, pictures
// and texts of every frame with Cairo and Pango alone. The last benchmark prints the ratio
// and the frame time, to be read against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Source/Promotion/KestoPromotionListModel.h"
#include "Source/Promotion/KestoPromotionListScrollPageVCL.h"
#include "bench/BarePango.h"
#include "bench/BareScene.h"
#include "bench/ShownFrame.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/graphics/Image.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Render.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
// A flick: the finger moves 24 points a frame (1440 points a second) for four frames.
constexpr int kDragFrames = 4;
constexpr double kFingerStep = 24;

struct Fixture : BenchScreen {
    Fixture()
        : BenchScreen(kWidth, kHeight, kScale)
    {
        KestoPromotionListScrollPageVCL::registerClass();
    }
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

std::string startTime(int hoursAhead)
{
    return DateFormatter("yyyy-MM-dd HH':00:00'").stringFromDate(Date::now().addingTimeInterval(hoursAhead * 3600.0));
}

// A wave's first page held in the cache, its pictures bundle pictures.
void cacheWave(const std::string& begin, int first)
{
    auto wave = std::make_shared<KestoPromotionListModel>();
    auto deals = makeArray();
    const char* titles[] = {"加绒卫衣", "保温杯", "蓝牙音箱", "羊毛围巾", "电热水壶", "护手霜礼盒"};
    for (int i = 0; i < 20; ++i) {
        auto d = std::make_shared<KestoDealVo>();
        KestoDealVo::convertJSONDict(jsonDecode(R"({"id": )" + std::to_string(first + i) + R"(, "short_title": ")"
                                         + titles[i % 6] + R"(", "price": 1990, "list_price": 5990, "begin_time": ")"
                                         + begin + R"("})"),
            d);
        d->hd5ImageUrl = "bundle://common_grid_default@2x.png";
        deals->addObject(Value(d));
    }
    wave->dealListWrapperItems(
        Value::dictionary({{"items", Value(deals)}, {"meta", Value::dictionary({{"has_next", Value(1)}})}}));
    KestoDataModelSingleton::sharedInstance().promotionDealsCacheDict()->setObject(
        KestoPromotionListScrollPageVCL::cacheKey(begin), Value(wave));
}

struct Swipe {
    std::shared_ptr<Window> window;
    std::shared_ptr<KestoPromotionListScrollPageVCL> screen;
    std::vector<double> offsets;

    Swipe()
    {
        fixture();
        const std::string first = startTime(1), second = startTime(3);
        cacheWave(first, 1000);
        cacheWave(second, 2000);
        screen = std::dynamic_pointer_cast<KestoPromotionListScrollPageVCL>(
            Storyboard::storyboardWithName(KestoPromotionListScrollPageVCL::storyboardName)
                ->instantiateViewControllerWithIdentifier(KestoPromotionListScrollPageVCL::identifier));
        screen->setParameters(Value::dictionary({{"timeString", Value(first + "," + second)}}));
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setRootViewController(screen);
        window->setHidden(false);
        window->layoutIfNeeded();
        // Both waves' pages made once, as a swipe back and forth leaves them.
        show(kWidth);
        show(0);
        offsets = fingerSwipe();
        show(0);
    }
    // The paging view's offsets, a 60 Hz frame apart on the virtual clock, as a finger
    // flicks it from the first wave to the second: a few frames of drag, then the paging
    // settling on the next page. A frame that would show the same offset again is left
    // out, as nothing moved.
    std::vector<double> fingerSwipe()
    {
        const auto paging = screen->pagingScrollView();
        if (!paging) return {0};
        clock::installVirtual(clock::realNow());
        std::vector<double> seen {paging->contentOffset().x};
        const auto frame = [&] {
            clock::advanceVirtual(DisplayLink::frameInterval);
            window->layoutIfNeeded();
            if (paging->contentOffset().x != seen.back()) seen.push_back(paging->contentOffset().x);
        };
        Point finger {300, 420};
        window->sendTouch(TouchPhase::Began, finger);
        for (int i = 0; i < kDragFrames; ++i) {
            frame();
            finger.x -= kFingerStep;
            window->sendTouch(TouchPhase::Moved, finger);
        }
        frame();
        window->sendTouch(TouchPhase::Ended, finger);
        for (int i = 0; i < 120 && (paging->isDecelerating() || paging->isDragging()); ++i)
            frame();
        frame();
        clock::installReal();
        return seen;
    }
    void show(double x)
    {
        if (auto paging = screen->pagingScrollView()) paging->setContentOffset({x, 0});
        window->layoutIfNeeded();
    }
};

std::map<std::string, double> frameSeconds;

void BM_ClientWaveSwipe(benchmark::State& state)
{
    Swipe swipe;
    const double seconds = perRun(state, [&] {
        for (const double x : swipe.offsets) {
            swipe.show(x);
            auto image = renderWindow(*swipe.window, kScale);
            useShownFrame(*image);
        }
    }) / double(swipe.offsets.size());
    frameSeconds["client"] = seconds;
    state.counters["frames"] = double(swipe.offsets.size());
    state.counters["frame_ms"] = seconds * 1e3;
}
BENCHMARK(BM_ClientWaveSwipe)->Unit(benchmark::kMillisecond);

void BM_BareWaveSwipe(benchmark::State& state)
{
    Swipe swipe;
    std::vector<Scene> scenes;
    for (const double x : swipe.offsets) {
        swipe.show(x);
        scenes.emplace_back();
        collect(*swipe.window, scenes.back(), kHeight);
    }
    const double seconds = perRun(state, [&] {
        for (const Scene& scene : scenes)
            bareRender(scene, kWidth, kHeight, kScale);
    }) / double(scenes.size());
    frameSeconds["bare"] = seconds;
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["items_per_frame"] = double(scenes.front().size());
}
BENCHMARK(BM_BareWaveSwipe)->Unit(benchmark::kMillisecond);

// Runs once after the others: the frame time and its ratio to the bare one.
void BM_WaveSwipeRatio(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(frameSeconds.size());
    const double client = frameSeconds["client"];
    const double bare = frameSeconds["bare"];
    const double ratio = bare > 0 ? client / bare : 0;
    state.counters["frame_ms"] = client * 1e3;
    state.counters["ratio"] = ratio;
    std::printf("wave swipe: client %.3f ms a frame, bare %.3f ms, ratio %.2f (a 60 Hz frame is 16.7 ms)\n",
        client * 1e3, bare * 1e3, ratio);
}
BENCHMARK(BM_WaveSwipeRatio)->Iterations(1);

} // namespace
