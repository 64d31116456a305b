// Scrolling a chat of 200 messages (texts with emoji and links, 20 pictures cut to their
// bubbles from the cache) by one screen per frame at 375x667 points, scale 2, and dragging
// it 12 points a frame over its first three screens: each frame laid out and rendered
// through the chat's rows; beside a bare baseline drawing the same bubbles, pictures and
// texts of every frame with Cairo and Pango alone. The last benchmark times the two sides
// in turn and prints each ratio and frame time against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BarePango.h"
#include "bench/BareScene.h"
#include "bench/RatioTiming.h"
#include "bench/ShownFrame.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKSDK/QKIM/iphone/Controllers/QKIMMessageVCL.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMLeftMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/Models/QKIMRightMessageItem.h"
#include "framework/QKSDK/QKIM/iphone/RichText/TQRichTextView.h"
#include "framework/QKUI/Table/QKListScreenSupport.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kScale = 2;
constexpr int kMessages = 200;

BenchScreen& fixture()
{
    static BenchScreen* f = new BenchScreen(kWidth, kHeight, kScale);
    return *f;
}

// Row heights as the chat screen gives them: the row class's own.
struct Heights : TableViewDelegate {
    std::optional<double> heightForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        return QKListRowHeight(table, ip);
    }
};

std::vector<std::shared_ptr<Object>> chatItems()
{
    const char* texts[] = {"您好，请问有什么可以帮您？[smile]", "我买的外套什么时候发货呀",
        "已为您催促商家，预计明天发出～详情见 http://www.example.com/orders?id=1024 哦",
        "好的，谢谢[smile][hei]", "尺码偏小的话可以申请换货，七天内都可以[cry]",
        "满意度评价 请您对本次服务做出评价"};
    std::vector<std::shared_ptr<Object>> items;
    for (int i = 0; i < kMessages; ++i) {
        std::shared_ptr<QKIMMessageItem> item;
        if (i % 2) item = std::make_shared<QKIMRightMessageItem>();
        else item = std::make_shared<QKIMLeftMessageItem>();
        item->dateString = "2026-11-02 10:15:03";
        if (i % 10 == 5) {
            // A picture, cached under its address as a download leaves it.
            const std::string url = "http://127.0.0.1:1/pictures/" + std::to_string(i) + ".png";
            QKURLCache::sharedCache()->storeImage(
                imageWithColor(Color::fromRGB(0x3D8FD9 + i * 97), 300, 220, 2), url);
            item->textMessage = "[img:" + url + "]";
            item->imageURLString = url;
        } else {
            item->textMessage = texts[i % 6];
        }
        items.push_back(item);
    }
    return items;
}

struct ChatScreen {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<QKIMMessageDataSource> source;
    std::shared_ptr<Heights> heights = std::make_shared<Heights>();
    std::vector<double> offsets; // one screen apart, top to bottom

    ChatScreen()
    {
        fixture();
        window = Window::make(Rect::make(0, 0, kWidth, kHeight));
        window->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        window->setHidden(false);
        table = TableView::make(Rect::make(0, 0, kWidth, kHeight));
        table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        window->addSubview(table);
        source = std::make_shared<QKIMMessageDataSource>(chatItems());
        table->setDelegate(heights);
        table->setDataSource(source);
        table->reloadData();
        window->layoutIfNeeded();
        const double end = table->maximumContentOffset().y;
        for (double y = 0; y < end; y += kHeight)
            offsets.push_back(y);
        offsets.push_back(end);
    }
    void show(double y)
    {
        table->setContentOffset({0, y});
        window->layoutIfNeeded();
    }
    // A finger's drag instead: 12 points a frame (720 points a second at 60 Hz) over the
    // first three screens, so each row stays in view for dozens of frames.
    void dragInstead()
    {
        offsets.clear();
        for (double y = 0; y <= 3 * kHeight; y += 12)
            offsets.push_back(y);
    }
};

// What a chat frame draws, in window points: fills, the bubbles' and pictures' images
// and the rows' texts (the rich text read as its plain text, wrapped). The rows make their
// cut pictures as they are laid out, so kept holds them for the scene.
void collectChat(const View& view, Scene& scene, std::vector<ImagePtr>& kept)
{
    if (view.isHidden() || view.alpha() <= 0) return;
    const Rect r = view.convertRectToView(view.bounds(), nullptr);
    if (r.maxY() < 0 || r.minY() > kHeight) return;
    if (const auto& c = view.backgroundColor(); c && c->a > 0) scene.push_back({Item::Kind::Fill, r, *c, nullptr, {}, {}});
    if (auto* picture = dynamic_cast<const ImageView*>(&view); picture && picture->image()) {
        kept.push_back(picture->image());
        scene.push_back({Item::Kind::Picture, r, {}, picture->image().get(), {}, {}});
    }
    if (auto* label = dynamic_cast<const Label*>(&view); label && label->hasText())
        scene.push_back({Item::Kind::Text, r, label->textColor(), nullptr, *label->text(), label->font()});
    if (auto* rich = dynamic_cast<const TQRichTextView*>(&view); rich && rich->text())
        scene.push_back({Item::Kind::Text, r, Color::black(), nullptr, *rich->text(), rich->font()});
    for (const auto& sub : view.subviews())
        collectChat(*sub, scene, kept);
}

// The two sides of a scroll, each a pass over its frames: the client lays out and renders
// every frame through the chat's rows; the bare side draws the scenes read off the same
// frames.
struct ScrollSides {
    ChatScreen chat;
    std::vector<Scene> scenes;
    std::vector<ImagePtr> kept;
    explicit ScrollSides(bool drag)
    {
        if (drag) chat.dragInstead();
        for (const double y : chat.offsets) {
            chat.show(y);
            scenes.emplace_back();
            collectChat(*chat.window, scenes.back(), kept);
        }
    }
    std::size_t frames() const { return chat.offsets.size(); }
    void client()
    {
        for (const double y : chat.offsets) {
            chat.show(y);
            auto image = renderWindow(*chat.window, kScale);
            useShownFrame(*image);
        }
    }
    void bare()
    {
        for (const Scene& scene : scenes)
            bareRender(scene, kWidth, kHeight, kScale);
    }
};

void clientScroll(benchmark::State& state, bool drag)
{
    ScrollSides sides(drag);
    const double seconds = perFrame(state, sides.frames(), [&] { sides.client(); });
    state.counters["frames"] = double(sides.frames());
    state.counters["frame_ms"] = seconds * 1e3;
}

void bareScroll(benchmark::State& state, bool drag)
{
    ScrollSides sides(drag);
    const double seconds = perFrame(state, sides.frames(), [&] { sides.bare(); });
    state.counters["frame_ms"] = seconds * 1e3;
    state.counters["items_per_frame"] = double(sides.scenes.front().size());
}

void BM_ClientChatScroll(benchmark::State& state)
{
    clientScroll(state, false);
}
BENCHMARK(BM_ClientChatScroll)->Unit(benchmark::kMillisecond);

void BM_BareChatScroll(benchmark::State& state)
{
    bareScroll(state, false);
}
BENCHMARK(BM_BareChatScroll)->Unit(benchmark::kMillisecond);

void BM_ClientChatDrag(benchmark::State& state)
{
    clientScroll(state, true);
}
BENCHMARK(BM_ClientChatDrag)->Unit(benchmark::kMillisecond);

void BM_BareChatDrag(benchmark::State& state)
{
    bareScroll(state, true);
}
BENCHMARK(BM_BareChatDrag)->Unit(benchmark::kMillisecond);

// Runs once after the others: each frame time and its ratio to the bare one, the two sides
// timed in turn (a pass of each, 15 rounds, the medians), so that both meet the same
// stretch of a shared machine; the drag's is the one to meet.
void BM_ChatScrollRatio(benchmark::State& state)
{
    for (auto _ : state) { }
    for (const char* way : {"jump", "drag"}) {
        const bool drag = std::string(way) == "drag";
        ScrollSides sides(drag);
        sides.client(); // the rows made and the pictures cut, as the benchmarks above left them
        const TurnSeconds turns = inTurns(15, 1, [&] { sides.client(); }, [&] { sides.bare(); });
        const double client = turns.client / double(sides.frames());
        const double bare = turns.bare / double(sides.frames());
        const double ratio = bare > 0 ? client / bare : 0;
        state.counters[std::string(way) + "_frame_ms"] = client * 1e3;
        state.counters[std::string(way) + "_ratio"] = ratio;
        std::printf("chat %s%s: client %.3f ms a frame, bare %.3f ms, ratio %.2f (a 60 Hz frame is 16.7 ms)\n", way,
            drag ? " (target 0.5, under 4.17 ms)" : "", client * 1e3, bare * 1e3, ratio);
    }
}
BENCHMARK(BM_ChatScrollRatio)->Iterations(1);

} // namespace
