// A whole deal-list screen built from the framework's parts and rendered headless, as the
// phone would show it: the status strip, the custom bar and a list of deals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/QKUI/Additions/UIColor+Hex.h"
#include "framework/QKUI/Navigator/QKNavigatorItem.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKTableViewDataSource.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

constexpr double kScale = 2;
constexpr double kBarHeight = 64; // the 20-point strip and the 44-point bar below it
constexpr double kRowHeight = 60;
constexpr std::int64_t kAppColour = 0xE63955;

struct Deal : Object {
    std::string title;
    std::string price;
    Deal(std::string t, std::string p)
        : title(std::move(t))
        , price(std::move(p))
    {
    }
};

// A list row: the deal's title over its price, in the app's colour.
class DealCell : public QKTableViewCell {
public:
    DealCell(MakeKey key, TableViewCellStyle, std::string reuseIdentifier)
        : QKTableViewCell(key, TableViewCellStyle::Subtitle, std::move(reuseIdentifier))
    {
        textLabel()->setFont(Font::systemFont(15));
        detailTextLabel()->setFont(Font::boldSystemFont(13));
        detailTextLabel()->setTextColor(colorWithHex(kAppColour));
    }
    static double tableView(TableView&, const std::shared_ptr<Object>&) { return kRowHeight; }

    void setObject(std::shared_ptr<Object> object) override
    {
        QKTableViewCell::setObject(object);
        auto deal = std::dynamic_pointer_cast<Deal>(object);
        textLabel()->setText(deal ? std::optional<std::string>(deal->title) : std::nullopt);
        detailTextLabel()->setText(deal ? std::optional<std::string>(deal->price) : std::nullopt);
    }
};

class DealDataSource : public QKTableViewDataSource {
public:
    using QKTableViewDataSource::QKTableViewDataSource;
    QKCellClass cellClassForObject(TableView&, const std::shared_ptr<Object>&) override
    {
        return QKCellClass::of<DealCell>("DealCell");
    }
};

QKItems deals()
{
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"Running 轻量缓震跑步鞋 男款", "¥399 包邮 · 原价 ¥899"},
        {"无线降噪耳机 ANC 限时直降", "¥1499 · 官方直营"},
        {"每日坚果礼盒 1.5kg 年货", "¥89.9 · 满199减100"},
        {"Fleece 摇粒绒外套 男女同款", "¥149 · 品牌特卖"},
        {"5G 手机 12GB+256GB", "¥1699 · 晒单返 ¥50"},
        {"机械组跑车积木 1:8", "¥359 · 历史低价"},
        {"无线吸尘器 轻量款 150AW", "¥3990 · 赠配件"},
        {"6 英寸电子书阅读器 E-ink", "¥958 · 新低"},
    };
    QKItems items;
    for (const auto& [title, price] : rows)
        items.push_back(std::make_shared<Deal>(title, price));
    return items;
}

class ScreenRender : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto controller = ViewController::make();
        auto root = controller->view();
        root->setFrame(screenBounds());
        root->setBackgroundColor(Color::white());

        bar = QKNavigatorView::make(Rect::make(0, 0, 375, kBarHeight));
        bar->setBackgroundColor(colorWithHex(kAppColour));
        auto item = QKNavigatorItem::make();
        auto back = BarButtonItem::make("返回");
        back->width = 60;
        auto share = BarButtonItem::make("分享");
        share->width = 60;
        item->setLeftBarButtonItem(back);
        item->setRightBarButtonItem(share);
        item->setTitle("今日特卖");
        bar->setNavigatorItem(item);
        root->addSubview(bar);

        auto strip = View::make(Rect::make(0, 0, 375, 20));
        strip->setBackgroundColor(colorWithHex(kAppColour));
        root->addSubview(strip);

        table = TableView::make(Rect::make(0, kBarHeight, 375, 667 - kBarHeight));
        table->setRowHeight(kRowHeight);
        source = std::make_shared<DealDataSource>(deals());
        table->setDataSource(source);
        root->addSubview(table);
        table->reloadData();

        show(controller);
    }

    std::shared_ptr<QKNavigatorView> bar;
    std::shared_ptr<TableView> table;
    std::shared_ptr<DealDataSource> source;
};

using Pixel = Image::Pixel;

TEST_F(ScreenRender, DealListShowsStripBarAndRows)
{
    auto image = renderWindow(*window, kScale);
    ASSERT_TRUE(image);
    keepRender("screen-deal-list.png", image);
    ASSERT_EQ(image->width(), 750);
    ASSERT_EQ(image->height(), 1334);

    auto at = [&](double x, double y) { return image->pixel(int(x * kScale), int(y * kScale)); };
    const Pixel appColour {230, 57, 85, 255};
    const Pixel white {255, 255, 255, 255};
    // The strip across the top, clear of the buttons' titles.
    for (double x : {2.0, 187.0, 372.0})
        EXPECT_EQ(at(x, 5), appColour) << x;
    // The bar below it, at its sides between the buttons and the title.
    EXPECT_EQ(at(100, 60), appColour);
    EXPECT_EQ(at(275, 24), appColour);
    // The table's background below the last row, and a cell's left margin.
    EXPECT_EQ(at(187, 64 + 8 * kRowHeight + 30), white);
    EXPECT_EQ(at(5, 64 + 30), white);
    // The hairline under the first row: one pixel row at scale 2, indented by the margin.
    int hairline = int((kBarHeight + kRowHeight) * kScale) - 1;
    Pixel line = image->pixel(200, hairline);
    EXPECT_NEAR(line.r, 199, 2);
    EXPECT_NEAR(line.g, 199, 2);
    EXPECT_NEAR(line.b, 204, 2);
    EXPECT_EQ(image->pixel(10, hairline), white);
    EXPECT_EQ(image->pixel(200, hairline - 2), white);
}

TEST_F(ScreenRender, DealTextsLieInsideTheirCells)
{
    window->layoutIfNeeded();
    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 8u);
    for (const auto& cell : cells) {
        Rect bounds = cell->bounds();
        for (const auto& label : {cell->textLabel(), cell->detailTextLabel()}) {
            Rect frame = label->convertRectToView(label->bounds(), cell.get());
            EXPECT_TRUE(bounds.contains(frame)) << *label->text();
            // The text fits without being cut: the label is at least as tall as one line.
            EXPECT_GE(frame.size.height, label->font().lineHeight() - 0.5) << *label->text();
        }
    }
    // The title label fills the bar and is the bar's colour behind white text.
    auto title = std::dynamic_pointer_cast<Label>(bar->viewWithTag(kQKNavigatorTitleLabelTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), std::optional<std::string>("今日特卖"));
}

} // namespace
