// Scrolling the framework's list screens end to end at 375x667: a 1,000-item two-column
// grid screen (QKCollectionViewCTL, its data source and cells holding their items) beside
// a 1,000-row table screen (QKTableViewCTL) of the same text cells, in the same run. The
// grid's items are two table rows high, so both lists are 44,000 points long and a screen
// of either holds as many text cells. Each frame moves 11 points; with the argument 1
// every scrolled screen is also rendered (scale 2) as the display would show it. Each
// reports its time per scrolled screen and the cells it made; the last one prints the
// ratio of the two (target: the grid within 1.5x of the table).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "framework/QKUI/CollectionView/QKCollectionViewCTL.h"
#include "framework/QKUI/CollectionView/QKCollectionViewDataSource.h"
#include "framework/QKUI/Table/QKTableViewCTL.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

constexpr int kItems = 1000;
constexpr double kWidth = 375;
constexpr double kHeight = 667;
constexpr double kStep = 11;

struct Entry : Object {
    std::string title;
    std::string detail;
};

QKItems entries()
{
    QKItems out;
    for (int i = 0; i < kItems; ++i) {
        auto e = std::make_shared<Entry>();
        e->title = "第" + std::to_string(i) + "件 优惠好物";
        e->detail = "¥" + std::to_string(9 + i % 90) + ".90 包邮";
        out.push_back(e);
    }
    return out;
}

// The table side: subtitle cells showing the entry.
int tableCellsMade = 0;
class EntryRowCell : public QKTableViewCell {
public:
    EntryRowCell(MakeKey key, TableViewCellStyle, std::string id)
        : QKTableViewCell(key, TableViewCellStyle::Subtitle, std::move(id))
    {
        ++tableCellsMade;
    }
    static std::optional<std::string> qkIdentifier() { return "EntryRow"; }
    void setObject(std::shared_ptr<Object> object) override
    {
        QKTableViewCell::setObject(object);
        // A reused cell drops its object first.
        auto e = std::static_pointer_cast<Entry>(item());
        textLabel()->setText(e ? e->title : "");
        detailTextLabel()->setText(e ? e->detail : "");
    }
};
class EntryRows : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        return QKCellClass::of<EntryRowCell>("EntryRowCell");
    }
};
class TableScreen : public QKTableViewCTL {
public:
    using QKTableViewCTL::QKTableViewCTL;
    void viewDidLoad() override
    {
        QKTableViewCTL::viewDidLoad();
        auto table = TableView::make(Rect::make(0, 0, kWidth, kHeight));
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
        addHeaderRefreshView();
        setDataSource(std::make_shared<EntryRows>(entries()));
    }
    ScrollView& scroller() { return *tableView(); }
    size_t visible() { return tableView()->visibleCells().size(); }
};

// The grid side: two labels on the cell's content view, as the subtitle cell has.
int gridCellsMade = 0;
class EntryItemCell : public QKCollectionViewCell {
public:
    explicit EntryItemCell(MakeKey key)
        : QKCollectionViewCell(key)
    {
        ++gridCellsMade;
        title->setFont(Font::systemFont(16));
        detail->setFont(Font::systemFont(12));
        contentView()->addSubview(title);
        contentView()->addSubview(detail);
    }
    static std::optional<std::string> qkIdentifier() { return "EntryItem"; }
    void setObject(std::shared_ptr<Object> object) override
    {
        QKCollectionViewCell::setObject(object);
        auto e = std::static_pointer_cast<Entry>(item());
        title->setText(e ? e->title : "");
        detail->setText(e ? e->detail : "");
    }
    void layoutSubviews() override
    {
        QKCollectionViewCell::layoutSubviews();
        double w = bounds().size.width;
        title->setFrame(Rect::make(8, 4, w - 16, 20));
        detail->setFrame(Rect::make(8, 24, w - 16, 16));
    }
    std::shared_ptr<Label> title = Label::make();
    std::shared_ptr<Label> detail = Label::make();
};
class EntryItems : public QKCollectionViewDataSource {
public:
    QKCollectionCellClass cellClassForObject(CollectionView&, const std::shared_ptr<Object>&) override
    {
        return QKCollectionCellClass::of<EntryItemCell>("EntryItemCell");
    }
};
class GridScreen : public QKCollectionViewCTL {
public:
    using QKCollectionViewCTL::QKCollectionViewCTL;
    void viewDidLoad() override
    {
        QKCollectionViewCTL::viewDidLoad();
        auto layout = CollectionViewFlowLayout::make();
        layout->setItemSize({182, 88});
        layout->setMinimumInteritemSpacing(0);
        layout->setMinimumLineSpacing(0);
        layout->setSectionInset(EdgeInsets::make(0, 5, 0, 6));
        auto grid = CollectionView::make(Rect::make(0, 0, kWidth, kHeight), layout);
        grid->registerClass<EntryItemCell>(*EntryItemCell::qkIdentifier());
        grid->setDelegate(weakAs<CollectionViewDelegate>());
        view()->addSubview(grid);
        setCollectionView(grid);
        addHeaderRefreshView();
        auto source = std::make_shared<EntryItems>();
        for (auto& e : entries())
            source->items().push_back(e);
        setDataSource(source);
    }
    ScrollView& scroller() { return *collectionView(); }
    size_t visible() { return collectionView()->visibleCells().size(); }
};

// Microseconds per scrolled screen of the last run of each side, by render argument.
std::map<std::pair<std::string, bool>, double> perScreen;

template <class Screen> void scrollScreen(benchmark::State& state, const std::string& side, int& cellsMade)
{
    const bool render = state.range(0) != 0;
    cellsMade = 0; // this screen's cells only
    auto window = Window::make(Rect::make(0, 0, kWidth, kHeight));
    window->setHidden(false);
    auto screen = makeShared<Screen>();
    screen->view()->setFrame(Rect::make(0, 0, kWidth, kHeight));
    window->addSubview(screen->view());
    window->layoutIfNeeded();
    ScrollView& scroller = screen->scroller();
    const double end = scroller.maximumContentOffset().y;
    const double screens = end / kHeight;
    size_t most = 0;
    std::chrono::duration<double, std::micro> spent {0};
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double nextRender = 0;
        for (double y = 0; y <= end; y += kStep) {
            scroller.setContentOffset({0, y});
            most = std::max(most, screen->visible());
            if (render && y >= nextRender) {
                benchmark::DoNotOptimize(renderWindow(*window, 2));
                nextRender += kHeight;
            }
        }
        scroller.setContentOffset({0, end});
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        scroller.setContentOffset({0, 0});
        state.ResumeTiming();
    }
    perScreen[{side, render}] = spent.count() / (screens * double(state.iterations()));
    state.counters["cells_created"] = cellsMade;
    state.counters["most_visible"] = double(most);
    state.counters["per_screen"] = benchmark::Counter(
        screens * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TableScreenScroll(benchmark::State& state)
{
    scrollScreen<TableScreen>(state, "table", tableCellsMade);
}
BENCHMARK(BM_TableScreenScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CollectionScreenScroll(benchmark::State& state)
{
    scrollScreen<GridScreen>(state, "grid", gridCellsMade);
}
BENCHMARK(BM_CollectionScreenScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Runs last: the grid's time per screen over the table's, without and with rendering.
void BM_GridToTableRatio(benchmark::State& state)
{
    for (auto _ : state) { }
    for (bool render : {false, true}) {
        double table = perScreen[{"table", render}];
        double grid = perScreen[{"grid", render}];
        if (table <= 0) continue;
        std::printf("per scrolled screen%s: grid %.1f us, table %.1f us, ratio %.2fx (target 1.5x)\n",
            render ? " with a render" : "", grid, table, grid / table);
        state.counters[render ? "ratio_render" : "ratio"] = grid / table;
    }
}
BENCHMARK(BM_GridToTableRatio)->Iterations(1);

} // namespace
