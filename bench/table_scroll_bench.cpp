// Scrolling a 1,000-row table of text cells from top to bottom, one screen at a time in
// small steps, beside a bare baseline: the same walk over precomputed row rectangles; and
// a 1,000-item two-column collection of the same text cells scrolled the same way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The table, the collection and the bare walk all use this count. The collection puts its items in
// two columns, so there it makes 500 lines.
constexpr int kRows = 1000;
// Rows are 44 points high in the bare walk, so one row passes every four steps.
constexpr double kStep = 11; // points per frame of a steady drag

// Counts the cells it has to build. The count grows only when the reuse queue has nothing to give,
// and it is never reset, so it covers all iterations of a run.
struct TextRows : TableViewDataSource {
    int created = 0;
    int numberOfRowsInSection(TableView&, int) override { return kRows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath ip) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("text");
        if (!cell) {
            ++created;
            cell = TableViewCell::make(TableViewCellStyle::Subtitle, "text");
        }
        // Both texts are set on every call, because a dequeued cell may still show the row it
        // served before.
        cell->textLabel()->setText("Row " + std::to_string(ip.row));
        cell->detailTextLabel()->setText("Detail of the row");
        return cell;
    }
};

void BM_TableScroll(benchmark::State& state)
{
    auto window = Window::make(Rect::make(0, 0, 375, 667));
    window->setHidden(false);
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    window->addSubview(table);
    auto rows = std::make_shared<TextRows>();
    table->setDataSource(rows);
    table->reloadData();
    // Read after reloadData, since the offset range depends on the row count. With 44-point rows
    // it is 1000 * 44 - 667 = 43,333 points, or about 64.97 screens.
    double end = table->maximumContentOffset().y;
    double screens = end / table->bounds().size.height;
    for (auto _ : state) {
        for (double y = 0; y <= end; y += kStep)
            table->setContentOffset({0, y});
        // The steps rarely land on the end itself: with an end of 43,333 the last one is 3939 * 11
        // = 43,329, and this call covers the remaining 4 points.
        table->setContentOffset({0, end});
        benchmark::DoNotOptimize(table->visibleCells().size());
        state.PauseTiming();
        // Each iteration has to start from the top, and the jump back is kept out of the measured
        // time.
        table->setContentOffset({0, 0});
        state.ResumeTiming();
    }
    state.counters["cells_created"] = rows->created;
    // The rate divides screens by time and the inversion turns that over, giving seconds per
    // screen. An iteration of 130 ms over 64.97 screens reports about 2 ms.
    state.counters["per_screen"] = benchmark::Counter(
        screens * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableScroll)->Unit(benchmark::kMillisecond);

// Two labels on the cell's content view, as the table's subtitle cell has.
class TextItemCell : public CollectionViewCell {
public:
    explicit TextItemCell(MakeKey key)
        : CollectionViewCell(key)
    {
        // Both labels already exist here: their initializers stand below the constructor but run
        // before its body.
        title->setFont(Font::systemFont(16));
        detail->setFont(Font::systemFont(12));
        contentView()->addSubview(title);
        contentView()->addSubview(detail);
    }
    void layoutSubviews() override
    {
        CollectionViewCell::layoutSubviews();
        // In a 182-point cell both labels are 166 wide. The detail starts at 24, exactly where the
        // title ends (4 + 20).
        double w = bounds().size.width;
        title->setFrame(Rect::make(8, 4, w - 16, 20));
        detail->setFrame(Rect::make(8, 24, w - 16, 16));
    }
    std::shared_ptr<Label> title = Label::make();
    std::shared_ptr<Label> detail = Label::make();
};

// Unlike the table's source, this one does not count in its own methods: the factory registered in
// BM_CollectionScroll raises the count when it builds a cell.
struct TextItems : CollectionViewDataSource {
    int created = 0;
    int numberOfItemsInSection(CollectionView&, int) override { return kRows; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, IndexPath ip) override
    {
        // The cast is unchecked and relies on "text" being registered with a factory that makes
        // TextItemCell. Registering another class under that name would break it.
        auto cell
            = std::static_pointer_cast<TextItemCell>(view.dequeueReusableCellWithReuseIdentifier("text", ip));
        cell->title->setText("Item " + std::to_string(ip.row));
        cell->detail->setText("Detail of the item");
        return cell;
    }
};

// Two 182-point columns of 88-point items (two table rows high), so a screen shows as
// many text cells as the table's.
void BM_CollectionScroll(benchmark::State& state)
{
    auto window = Window::make(Rect::make(0, 0, 375, 667));
    window->setHidden(false);
    auto layout = CollectionViewFlowLayout::make();
    layout->setItemSize({182, 88});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    // The insets and two items fill the width exactly: 5 + 182 + 182 + 6 = 375. A wider item or
    // inset would leave room for one column only. The 500 lines of 88 points come to 44,000, the
    // same height as 1,000 rows of 44.
    layout->setSectionInset(EdgeInsets::make(0, 5, 0, 6));
    auto view = CollectionView::make(Rect::make(0, 0, 375, 667), layout);
    window->addSubview(view);
    auto items = std::make_shared<TextItems>();
    // Registered before the reload, because the data source obtains its cells by this identifier
    // and has no fallback of its own.
    view->registerClass(
        [&items]() -> std::shared_ptr<CollectionViewCell> {
            ++items->created;
            return makeShared<TextItemCell>();
        },
        "text");
    view->setDataSource(items);
    view->reloadData();
    double end = view->maximumContentOffset().y;
    double screens = end / view->bounds().size.height;
    // The largest number of cells seen at any step. A 667-point screen meets 8 lines at offset 0
    // but 9 at offset 44, that is 16 and then 18 items.
    size_t visible = 0;
    for (auto _ : state) {
        for (double y = 0; y <= end; y += kStep) {
            view->setContentOffset({0, y});
            visible = std::max(visible, view->visibleCells().size());
        }
        view->setContentOffset({0, end});
        state.PauseTiming();
        view->setContentOffset({0, 0});
        state.ResumeTiming();
    }
    state.counters["cells_created"] = items->created;
    state.counters["most_visible"] = double(visible);
    state.counters["per_screen"] = benchmark::Counter(
        screens * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollectionScroll)->Unit(benchmark::kMillisecond);

// The bare walk: which rows meet the visible rectangle at each step.
void BM_BareRowWalk(benchmark::State& state)
{
    // Built before the timed loop, so that only the walk is measured.
    std::vector<Rect> rects;
    for (int i = 0; i < kRows; ++i)
        rects.push_back(Rect::make(0, i * 44.0, 375, 44));
    double end = kRows * 44.0 - 667;
    for (auto _ : state) {
        size_t seen = 0;
        for (double y = 0; y <= end; y += kStep) {
            Rect visible = Rect::make(0, y, 375, 667);
            // The rows are contiguous and sorted, so the division finds the first one on screen
            // and the loop can stop at the first row that starts at or below the bottom edge. At y
            // = 99 the walk begins with row 2 (88 to 132) and ends with row 17, which starts at
            // 748, before 766.
            size_t first = size_t(y / 44);
            for (size_t i = first; i < rects.size() && rects[i].minY() < visible.maxY(); ++i)
                seen += rects[i].intersects(visible);
        }
        // Using the sum keeps the compiler from dropping the whole walk as dead code.
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_BareRowWalk)->Unit(benchmark::kMillisecond);

} // namespace
