/*
 * Checks how a KestoOpenGroupRemindCell turns one deal record into labels, pictures and frames,
 * and then how whole rows look once drawn. The item helper builds a row from two prices, a begin
 * time and a stock value, and the remaining deal fields are derived from these. Two tests read the
 * subviews straight after setObject and layoutIfNeeded, since texts and frames are expected to be
 * right only after both. The last test puts three cells in a window, renders it and looks for
 * expected colours inside each subview's rectangle.
 */
#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Source/Personal/Remind/KestoOpenGroupRemindItem.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/device/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/WindowTest.h"

namespace {

// The price also serves as the deal id and as the picture's file name, so rows with different
// prices never share either. Free postage follows from oos being 0, and the exclusive badge
// belongs to price 990 alone, which lets a test predict both badges from the arguments it passed.
std::shared_ptr<KestoOpenGroupRemindItem> item(int price, int listPrice, const char* begin, int oos)
{
    auto deal = std::make_shared<KestoDealVo>();
    deal->dealId = price;
    deal->title = "开团提醒的好物 " + std::to_string(price);
    deal->price = price;
    deal->listPrice = listPrice;
    deal->beginTime = std::string(begin);
    deal->oos = oos;
    deal->isBaoyou = oos == 0;
    deal->isZhuanxiang = price == 990;
    deal->hd4ImageUrl = "http://127.0.0.1:1/pic/" + std::to_string(price) + ".png";
    auto row = std::make_shared<KestoOpenGroupRemindItem>();
    row->dealVo = deal;
    return row;
}

// Looks up an expected picture by its bundle address in the shared cache, so the tests name
// pictures instead of building them.
platform::ImagePtr bundle(const char* address)
{
    return QKURLCache::sharedCache()->imageForURL(address);
}

class OpenGroupRemindCellTest : public WindowTest { };

// The three cases cover the three state pictures: a begin time in 2099 gives nobuy, a past one
// with oos 0 gives buying, and a past one with oos 2 gives buyend. Prices are in hundredths, so
// 990 splits into "9" and ".9", 12850 into "128" and ".5" with the trailing zero dropped, and 500
// into "5" with no decimal part. The discount is price over list price in tenths: 990 / 2990 is
// 0.331, shown as 3.3折.
TEST_F(OpenGroupRemindCellTest, PricesSplitAtTheDotAndTheStateFollowsTheBeginTimeAndStock)
{
    const struct {
        int price, listPrice;
        const char* begin;
        int oos;
        const char* yuan;
        const char* decimal;
        double decimalX;
        const char* listText;
        double strikeWidth;
        const char* state;
    } cases[] = {
        {990, 2990, "2099-03-01 10:00:00", 0, "9", ".9", 144, "￥29.9  3.3折", 39,
            "bundle://deal_l_nobuy@2x.png"},
        {500, 1000, "2020-03-01 10:00:00", 0, "5", "", 132, "￥10  5折", 28, "bundle://deal_l_buying@2x.png"},
        {12850, 39900, "2020-03-01 10:00:00", 2, "128", ".5", 168, "￥399  3.2折", 36,
            "bundle://deal_l_buyend@2x.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        auto cell = platform::makeShared<KestoOpenGroupRemindCell>();
        cell->setFrame(platform::Rect {0, 0, 320, KestoOpenGroupRemindCell::rowHeight});
        cell->setObject(item(c.price, c.listPrice, c.begin, c.oos));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->priceLabel()->text(), c.yuan);
        // The whole-number part is expected to take 16 points per digit: 16 for "9" and 48 for
        // "128".
        EXPECT_EQ(cell->priceLabel()->frame().size.width, 16 * std::string(c.yuan).size());
        EXPECT_EQ(cell->priceDecimalLabel()->text(), c.decimal);
        // With an empty decimal part there is nothing to place, so the position is checked only
        // for 990 and 12850; the 132 given for 500 is not compared.
        if (*c.decimal) {
            EXPECT_EQ(cell->priceDecimalLabel()->frame().origin.x, c.decimalX);
            EXPECT_EQ(cell->priceDecimalLabel()->frame().origin.y, 59);
        }
        EXPECT_EQ(cell->listPriceLabel()->text(), c.listText);
        const auto strike = cell->deleteLineImageView()->frame();
        EXPECT_EQ(strike.size.width, c.strikeWidth);
        EXPECT_EQ(strike.size.height, 1);
        // The strike line is one point high and sits 10 points below the top of the list price
        // label, so it has to move together with that label.
        EXPECT_EQ(strike.origin.y, cell->listPriceLabel()->frame().origin.y + 10);
        // "yyyy-MM-dd HH:mm" of the begin time.
        EXPECT_EQ(cell->startTimeLabel()->text(), std::string(c.begin).substr(0, 16));
        // Stops here when no picture is set; otherwise a failed lookup on both sides would compare
        // null with null and pass.
        ASSERT_TRUE(cell->stateImageView()->image());
        EXPECT_EQ(cell->stateImageView()->image(), bundle(c.state));
        EXPECT_EQ(cell->zhuanxiangImageView()->image(),
            c.price == 990 ? bundle("bundle://deal_b_only@2x.png") : nullptr);
        EXPECT_EQ(
            cell->baoyouImageView()->image(), c.oos == 0 ? bundle("bundle://deal_l_baoyou.png") : nullptr);
        EXPECT_EQ(
            cell->dealImageView()->urlPath(), "http://127.0.0.1:1/pic/" + std::to_string(c.price) + ".png");
        // The height is asked for with a null object, so it must not depend on the row's data.
        EXPECT_EQ(KestoOpenGroupRemindCell::tableView(*platform::TableView::make(), nullptr), 104);
    }
}

// The first deal fills the decimal part and both badges, and the second has none of them, so
// anything left over from the first would show up in the checks. The second deal also uses oos 1,
// where the case table uses 2, and still expects the buyend picture.
TEST_F(OpenGroupRemindCellTest, AReusedCellShowsTheNewDealOnly)
{
    auto cell = platform::makeShared<KestoOpenGroupRemindCell>();
    cell->setObject(item(990, 2990, "2099-03-01 10:00:00", 0));
    cell->layoutIfNeeded();
    cell->setObject(item(500, 1000, "2020-03-01 10:00:00", 1));
    // The cell's size does not change between the two deals, so layout has to be requested
    // explicitly for layoutIfNeeded to run it again.
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->priceDecimalLabel()->text(), "");
    EXPECT_FALSE(cell->zhuanxiangImageView()->image());
    EXPECT_FALSE(cell->baoyouImageView()->image());
    EXPECT_EQ(cell->stateImageView()->image(), bundle("bundle://deal_l_buyend@2x.png"));
    // A row without a deal leaves the cell as it was, without a crash.
    cell->setObject(std::make_shared<KestoOpenGroupRemindItem>());
    cell->setObject(nullptr);
}

// Whether some pixel of the window's rect is within 40 of the colour in every channel
// (near), or further than that in some channel (not near).
bool somePixel(const platform::Image& image, const platform::Rect& rect, std::uint32_t rgb, bool near = true)
{
    // Frames are in points and the image is in pixels. A 640 pixel wide image of a 320 point
    // screen gives a scale of 2, so a label at x 96 is searched from pixel 192.
    const double scale = image.width() / platform::screenBounds().size.width;
    // Splits the colour into red, green and blue: 0xFF4E35 becomes 255, 78 and 53.
    const int want[] = {int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
    for (int y = int(rect.origin.y * scale); y < int((rect.origin.y + rect.size.height) * scale); ++y)
        for (int x = int(rect.origin.x * scale); x < int((rect.origin.x + rect.size.width) * scale); ++x) {
            const auto p = image.pixel(x, y);
            const bool close
                = std::abs(p.r - want[0]) <= 40 && std::abs(p.g - want[1]) <= 40 && std::abs(p.b - want[2]) <= 40;
            // Returns at the first match, so one pixel is enough. An empty rectangle runs no loop
            // and gives false in both modes.
            if (close == near) return true;
        }
    return false;
}

TEST_F(OpenGroupRemindCellTest, RowsAsTheyLook)
{
    auto screen = platform::ViewController::make();
    show(screen);
    double y = 64;
    std::vector<std::shared_ptr<KestoOpenGroupRemindCell>> cells;
    for (const auto& row : {item(990, 2990, "2099-03-01 10:00:00", 0),
             item(500, 1000, "2020-03-01 10:00:00", 0), item(12850, 39900, "2020-03-01 10:00:00", 2)}) {
        auto cell = platform::makeShared<KestoOpenGroupRemindCell>();
        cell->setFrame(platform::Rect {0, y, 320, KestoOpenGroupRemindCell::rowHeight});
        cell->setObject(row);
        screen->view()->addSubview(cell);
        cells.push_back(cell);
        // Leaves a one point gap between neighbouring rows.
        y += KestoOpenGroupRemindCell::rowHeight + 1;
    }
    clock.advance(0.1);
    auto image = platform::renderWindow(*window);
    ASSERT_TRUE(image);
    keepRender("open-group-reminders.png", image);
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell->priceLabel()->text().value_or(""));
        // Converts a subview's bounds to window coordinates, the ones the rendered image uses. The
        // frame itself is relative to its parent and would point at the wrong row.
        const auto in = [&](const std::shared_ptr<platform::View>& view) {
            return view->convertRectToView(view->bounds(), nullptr);
        };
        // The title in dark grey, the price in red, the struck list price in grey, and
        // the state picture drawn, each where its frame says.
        EXPECT_TRUE(somePixel(*image, in(cell->titleLabel()), 0x242424));
        EXPECT_TRUE(somePixel(*image, in(cell->priceLabel()), 0xFF4E35));
        EXPECT_TRUE(somePixel(*image, in(cell->listPriceLabel()), 0x767676));
        // Pure white does not pass for this grey: 0xD1 is 209, and 255 is 46 away, beyond the
        // tolerance of 40.
        EXPECT_TRUE(somePixel(*image, in(cell->deleteLineImageView()), 0xD1D1D1));
        // Searches for a pixel that is not near white, with some channel below 215, so a blank
        // white area fails.
        EXPECT_TRUE(somePixel(*image, in(cell->stateImageView()), 0xFFFFFF, false)) << "the state picture";
    }
}

} // namespace
