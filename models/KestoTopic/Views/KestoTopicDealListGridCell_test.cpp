// The topic grid row: 222 points on every screen with its tiles inside it, the bottom line
// kept, the title clear of the sold-out badge, no sold count, the hearts at the pictures'
// bottom right and following favourites, a single deal on the left; rendered at each width
// with the title on two lines.
#include "models/KestoTopic/Views/KestoTopicDealListGridCell.h"

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoTopic/Model/KestoTopicDataSource.h"
#include "models/KestoTopic/Model/KestoTopicDealListGridItem.h"
#include "models/KestoTopic/Views/KestoTopicDealListGridItemView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Goes through the real JSON conversion instead of setting the fields by hand. The extra text is
// put in just before the closing brace, so it must begin with a comma, as in , "oos": 1.
std::shared_ptr<KestoDealVo> deal(int id, const std::string& extra = "")
{
    auto d = std::make_shared<KestoDealVo>();
    KestoDealVo::convertJSONDict(jsonDecode(R"({"id": )" + std::to_string(id)
                                     + R"(, "short_title": "纯棉短袖T恤 夏季新款宽松百搭", "price": 1990,
            "list_price": 3980, "source_type": 1, "sales_count": 12)"
                                     + extra + "}"),
        d);
    // Set after the conversion so that it is the value that stays; a bundle picture needs no
    // server.
    d->hd2ImageUrl = "bundle://common_list_default@2x.png";
    return d;
}

// sortId numbers the row's first deal. The tiles' mask buttons carry it on as their tags, so a row
// with 4 has the tags 4 and 5.
std::shared_ptr<KestoTopicDealListGridItem> row(std::vector<std::shared_ptr<KestoDealVo>> deals, int sortId)
{
    auto made = std::make_shared<KestoTopicDealListGridItem>();
    made->items = std::move(deals);
    made->sortId = sortId;
    made->dealDetailFrom = 5;
    made->cId = "";
    return made;
}

class KestoTopicDealListGridCellTest : public KestoTest {
protected:
    // Builds a row the way a table would: frame first, then the object, then layout. The width is
    // the current screen's, so a test that changes the screen must do so before calling this.
    std::shared_ptr<KestoTopicDealListGridCell> cell(const std::shared_ptr<KestoTopicDealListGridItem>& item)
    {
        auto made = makeShared<KestoTopicDealListGridCell>(TableViewCellStyle::Value1, "topic");
        auto table = TableView::make(screenBounds());
        made->setFrame(Rect::make(
            0, 0, screenBounds().size.width, KestoTopicDealListGridCell::tableView(*table, item)));
        made->setObject(item);
        // Forces the layout now; the tests read frames straight afterwards.
        made->layoutIfNeeded();
        return made;
    }
    VirtualClockScope clock;
};

TEST_F(KestoTopicDealListGridCellTest, TheRowFitsItsTilesOnEveryScreen)
{
    auto table = TableView::make();
    for (const auto& [width, height] : {std::pair {320.0, 568.0}, {375.0, 667.0}, {414.0, 736.0}}) {
        SCOPED_TRACE(width);
        screen().width = width;
        screen().height = height;
        // The height depends on neither the table nor the item, so even a null item gives 222.
        EXPECT_EQ(KestoTopicDealListGridCell::tableView(*table, nullptr), 222);
        // One deal with "oos" beside one without, so that a single row shows both states.
        auto shown = cell(row({deal(1, R"(, "oos": 1)"), deal(2)}, 0));
        const auto& tiles = shown->itemViews();
        ASSERT_EQ(tiles.size(), 2u);
        ASSERT_TRUE(std::dynamic_pointer_cast<KestoTopicDealListGridItemView>(tiles[0]));
        // Tile widths grow with the screen from a base of 320: 150 becomes 175.78 at 375 and
        // 194.06 at 414. The row's height does not grow, which is why the bottom edges are checked
        // at each width.
        const double s = width / 320;
        for (const auto& tile : tiles) {
            EXPECT_NEAR(tile->frame().size.width, 150 * s, 1e-3);
            EXPECT_LE(tile->frame().maxY(), 222) << "the tile stays inside the row";
            EXPECT_LE(tile->pointLabel->frame().maxY(), tile->bounds().size.height);
            EXPECT_DOUBLE_EQ(tile->imageView->frame().size.width, tile->frame().size.width);
            EXPECT_TRUE(tile->soldCountLabel->isHidden()) << "no sold count";
            EXPECT_NEAR(tile->soldCountLabel->frame().size.width, 88 * s, 1e-3) << "left as built";
            // The heart's bottom edge 8 points under the picture's, at the tile's right.
            auto heart = tile->favoriteButton();
            EXPECT_FALSE(heart->isHidden());
            // The heart belongs to the cell's content view and not to the tile, so its frame is in
            // row coordinates. That is why the tile's own origin is added to the picture's bottom
            // edge below.
            EXPECT_EQ(heart->superview(), shown->contentView());
            EXPECT_DOUBLE_EQ(heart->frame().maxX(), tile->frame().maxX());
            EXPECT_DOUBLE_EQ(heart->frame().maxY(), tile->frame().origin.y + tile->imageView->frame().maxY() + 8);
        }
        // A tile showing the sold-out badge leaves its width and 5 for it; the other only 5.
        auto& soldOut = *tiles[0];
        // The badge is shown by hand and a layout pass forced, because the room left for the title
        // is worked out at layout from whether the badge is visible.
        soldOut.soldOutImageView->setHidden(false);
        soldOut.setNeedsLayout();
        soldOut.layoutIfNeeded();
        EXPECT_DOUBLE_EQ(soldOut.titleLabel->frame().maxX(),
            soldOut.bounds().size.width - soldOut.soldOutImageView->frame().size.width - 5);
        EXPECT_DOUBLE_EQ(tiles[1]->titleLabel->frame().maxX(), tiles[1]->bounds().size.width - 5);
        // This cell answers false to clearsMaskView, so the overlay raised for the "oos" deal has
        // to be still there after the fill.
        EXPECT_FALSE(soldOut.maskView2->isHidden()) << "the tile rules raise the overlay";
        EXPECT_TRUE(tiles[1]->maskView2->isHidden());
        EXPECT_TRUE(shown->lineLayer()) << "the bottom line stays";
    }
}

TEST_F(KestoTopicDealListGridCellTest, HeartsFollowFavouritesAndASingleDealShowsLeft)
{
    // Set before the cell is built, so the first pair of hearts comes from filling the row and not
    // from a notification.
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(11)}));
    auto shown = cell(row({deal(11), deal(12)}, 4));
    const auto& tiles = shown->itemViews();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->maskButton()->tag(), 4);
    EXPECT_EQ(tiles[1]->maskButton()->tag(), 5);
    auto cache = QKURLCache::sharedCache();
    // Reads the button anew at each call, so the same lambda serves before and after the change.
    const auto heart = [&](std::size_t k) { return tiles[k]->favoriteButton()->imageForState(ControlStateNormal); };
    EXPECT_EQ(heart(0), cache->imageForURL("bundle://favorite_grid@2x.png"));
    EXPECT_EQ(heart(1), cache->imageForURL("bundle://favorite_grid_never@2x.png"));
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(12)}));
    // The ids are changed first and the notification follows; a cell that looks them up when
    // notified would otherwise find the old ones. No new object is set, so the hearts must change
    // on the notification alone.
    NotificationCenter::defaultCenter().postNotificationName(KestoFavoriteDealDidChangeNotification);
    EXPECT_EQ(heart(0), cache->imageForURL("bundle://favorite_grid_never@2x.png"));
    EXPECT_EQ(heart(1), cache->imageForURL("bundle://favorite_grid@2x.png"));

    // The order in which a table reuses a cell. The tiles reference still points into the same
    // cell, so it shows what the second fill left behind.
    shown->prepareForReuse();
    shown->setObject(row({deal(13)}, 6));
    shown->layoutIfNeeded();
    EXPECT_FALSE(tiles[0]->isHidden());
    EXPECT_TRUE(tiles[1]->isHidden());
    // Hiding the tile does not hide its heart, which lies in the content view, so the heart has to
    // be hidden by itself.
    EXPECT_TRUE(tiles[1]->favoriteButton()->isHidden());
    EXPECT_EQ(tiles[0]->maskButton()->tag(), 6);
}

TEST_F(KestoTopicDealListGridCellTest, TheDataSourcesChooseTheRowByItem)
{
    // Both data sources are asked with both item types: the topic item must lead to this cell, and
    // the plain deal grid item must not, or ordinary topics would get the wrong row.
    auto table = TableView::make();
    KestoTopicDataSource plain;
    KestoTopicSectionDataSource sections;
    EXPECT_EQ(plain.cellClassForObject(*table, row({deal(1)}, 0)).name, "KestoTopicDealListGridCell");
    EXPECT_EQ(sections.cellClassForObject(*table, row({deal(1)}, 0)).name, "KestoTopicDealListGridCell");
    auto grid = std::make_shared<KestoDealListGridItem>();
    EXPECT_NE(plain.cellClassForObject(*table, grid).name, "KestoTopicDealListGridCell");
    EXPECT_NE(sections.cellClassForObject(*table, grid).name, "KestoTopicDealListGridCell");
}

TEST_F(KestoTopicDealListGridCellTest, RendersInsideItsRow)
{
    for (const auto& [width, height] : {std::pair {320.0, 568.0}, {375.0, 667.0}, {414.0, 736.0}}) {
        SCOPED_TRACE(width);
        screen().width = width;
        screen().height = height;
        auto shown = cell(row({deal(21, R"(, "oos": 1)"), deal(22)}, 0));
        // Rendered at scale 2, so the 222 points become 444 pixels, and a position in points has
        // to be doubled before it is used as a pixel.
        auto image = renderView(*shown, 2);
        ASSERT_TRUE(image);
        keepRender("topic_grid_row_" + std::to_string(int(width)) + ".png", image);
        EXPECT_EQ(image->height(), 444);
        const auto& tiles = shown->itemViews();
        // The grey between the tiles and under the texts.
        const auto grey = Image::Pixel {0xF0, 0xF0, 0xF0, 0xFF};
        // The tile's left edge in points, used undoubled as a pixel, is the middle of the margin:
        // an edge at 6 points lies at pixel 12, and pixel 6 is halfway. Row 40 is 20 points down.
        EXPECT_EQ(image->pixel(int(tiles[0]->frame().origin.x), 40), grey) << "left of the first tile";
        // The middle between two edges is half their sum in points, and doubling it for pixels
        // gives the plain sum.
        EXPECT_EQ(image->pixel(int((tiles[0]->frame().maxX() + tiles[1]->frame().origin.x)), 40), grey)
            << "between the tiles";
        // The price red inside the second tile's price label.
        const Rect price = tiles[1]->convertRectToView(tiles[1]->priceLabel->frame(), shown.get());
        // One pixel of the exact label colour is enough. The edges of glyphs blend with the
        // background, so the scan goes on until it meets a solid part of a stroke.
        bool red = false;
        for (int y = int(price.origin.y * 2); y < int(price.maxY() * 2) && !red; ++y)
            for (int x = int(price.origin.x * 2); x < int(price.maxX() * 2) && !red; ++x)
                red = image->pixel(x, y) == Image::Pixel {0xE6, 0x3B, 0x53, 0xFF};
        EXPECT_TRUE(red) << "the price";
        // The title on its two lines: the frame holds them, and the dark ink reaches the
        // frame's top and bottom bands (one centred line leaves both empty).
        const auto& title = *tiles[1]->titleLabel;
        EXPECT_EQ(title.numberOfLines(), 2);
        // The height the text needs at the frame's width, with no limit on height; a lower frame
        // would cut off the second line.
        EXPECT_GE(title.frame().size.height, title.sizeThatFits({title.frame().size.width, kUnbounded}).height);
        const Rect titleBox = tiles[1]->convertRectToView(title.frame(), shown.get());
        // Takes a band in points and scans it over the title's full width. A pixel counts as ink
        // when all three channels are below 0x80, which the grey 0xF0 and the price red with its
        // 0xE6 are not.
        const auto inked = [&](double top, double bottom) {
            for (int y = int(top * 2); y < int(bottom * 2); ++y)
                for (int x = int(titleBox.origin.x * 2); x < int(titleBox.maxX() * 2); ++x) {
                    const auto p = image->pixel(x, y);
                    if (p.r < 0x80 && p.g < 0x80 && p.b < 0x80) return true;
                }
            return false;
        };
        // The bands are 7 points high, 14 pixel rows each, at the very top and bottom of the
        // title's frame.
        EXPECT_TRUE(inked(titleBox.origin.y, titleBox.origin.y + 7)) << "the first line";
        EXPECT_TRUE(inked(titleBox.maxY() - 7, titleBox.maxY())) << "the second line";
        // The picture's area is not the row's grey.
        const Rect picture = tiles[1]->convertRectToView(tiles[1]->imageView->frame(), shown.get());
        // Samples a spot 10 points in from the picture's left edge and 20 points above its bottom
        // edge.
        EXPECT_NE(image->pixel(int(picture.origin.x * 2 + 20), int(picture.maxY() * 2 - 40)), grey);
    }
}

} // namespace
