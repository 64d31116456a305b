// The list row and the grid row of a deal list: what they show of their row items, their
// heights by screen, their hearts, and their rendering at three screen widths.
#include <functional>

#include <gtest/gtest.h>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/Button/QKButton.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridCell.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItemView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemView.h"
#include "platform/device/Screen.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Builds a deal through the same JSON conversion a reply would take. The extra text is pasted in
// behind the fixed keys, so it must start with a comma. It may repeat a key: the reuse test passes
// a second "price" of 129900 and expects ¥1299, so the later value has to win.
std::shared_ptr<KestoDealVo> deal(int id, const std::string& extra = "")
{
    auto d = std::make_shared<KestoDealVo>();
    KestoDealVo::convertJSONDict(jsonDecode(R"({"id": )" + std::to_string(id)
                                     + R"(, "short_title": "纯棉短袖T恤", "price": 1990, "list_price": 3980,
            "source_type": 1, "sales_count": 12)"
                                     + extra + "}"),
        d);
    // Both addresses point into the bundle, so the tiles have a picture to draw without a
    // download. The hd5 address is left to the tests that need it.
    d->hd2ImageUrl = "bundle://common_list_default@2x.png";
    d->hd4ImageUrl = "bundle://common_list_default@2x.png";
    return d;
}

// Makes the item of one grid row. The sortId is the place of the left tile, counted from 0, and
// the right tile takes the next one.
std::shared_ptr<KestoDealListGridItem> gridRow(std::vector<std::shared_ptr<KestoDealVo>> deals, int sortId)
{
    auto row = std::make_shared<KestoDealListGridItem>();
    row->items = std::move(deals);
    row->sortId = sortId;
    row->dealDetailFrom = 5;
    row->cId = "";
    return row;
}

// Changes the shared screen object, so it has to run before a cell or tile is made: the sizes are
// worked out from the screen at that moment.
void useScreen(double width, double height)
{
    screen().width = width;
    screen().height = height;
}

// Whether some pixel inside the rectangle (points, at scale 2) has the colour.
bool hasColour(const Image& image, const Rect& rect, unsigned rgb)
{
    // The casts keep the low byte of each shift. For 0xE63B53 the shifts give 0xE6, 0xE63B and
    // 0xE63B53, which are cut to red 0xE6, green 0x3B and blue 0x53.
    const Image::Pixel want {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
        static_cast<std::uint8_t>(rgb), 0xFF};
    // The rectangle is in points and the image has two pixels to a point, hence the doubling. The
    // match is exact, so blended pixels at the edge of a letter do not count, but one pixel of
    // pure colour is enough.
    for (int y = static_cast<int>(rect.origin.y * 2); y < static_cast<int>(rect.maxY() * 2); ++y)
        for (int x = static_cast<int>(rect.origin.x * 2); x < static_cast<int>(rect.maxX() * 2); ++x)
            if (image.pixel(x, y) == want) return true;
    return false;
}

// Gives the row tests a ready laid-out grid cell and a virtual clock. The clock is a member, so it
// is set up after the base fixture and released before it, once for each test.
class KestoDealListRowsTest : public KestoTest {
protected:
    // Returns a cell whose frames can be read at once. The frame comes first, with the screen's
    // width and the height the cell class reports for this row; then the item is set and the
    // layout is forced, since no table is there to do it.
    std::shared_ptr<KestoDealListGridCell> grid(const std::shared_ptr<KestoDealListGridItem>& row)
    {
        auto cell = makeShared<KestoDealListGridCell>(TableViewCellStyle::Value1, "grid");
        auto table = TableView::make(screenBounds());
        cell->setFrame(
            Rect::make(0, 0, screenBounds().size.width, KestoDealListGridCell::tableView(*table, row)));
        cell->setObject(row);
        cell->layoutIfNeeded();
        return cell;
    }
    VirtualClockScope clock;
};

TEST_F(KestoDealListRowsTest, GridRowsAreTallerOnWiderScreens)
{
    auto table = TableView::make();
    // The height follows the width alone: 242 at 320 points, whatever the screen's height, then
    // 242 * 375 / 320 = 283.59375 and 242 * 414 / 320 = 313.0875.
    const struct {
        double width, height, row;
    } cases[] = {{320, 480, 242}, {320, 568, 242}, {375, 667, 283.59375}, {414, 736, 313.0875}};
    for (const auto& c : cases) {
        useScreen(c.width, c.height);
        EXPECT_FLOAT_EQ(KestoDealListGridCell::tableView(*table, nullptr), c.row) << c.width;
        // Tiles grow by the same factor: 150 points at 320 become 175.78125 at 375 and 194.0625 at
        // 414.
        EXPECT_NEAR(KestoDealListGridItemView::make()->frame().size.width, 150 * c.width / 320, 1e-3);
    }
    // The screen is still the 414-point one from the last case, so 99 here shows that list rows do
    // not grow with the width.
    EXPECT_EQ(KestoDealListCell::tableView(*table, nullptr), 99);
}

TEST_F(KestoDealListRowsTest, AGridRowShowsItsDealsWithTheirPlacesAndHearts)
{
    // Just deal 11 is a favourite, so the two hearts of the row must differ. Set before the row is
    // built, as the row picks its heart pictures when it gets its item.
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(11)}));
    auto left = deal(11);
    auto right = deal(12);
    right->hd5ImageUrl = ""; // an empty big picture: the hd2 one
    left->hd5ImageUrl = "bundle://common_grid_default@2x.png";
    auto cell = grid(gridRow({left, right}, 4));
    const auto& tiles = cell->itemViews();
    ASSERT_EQ(tiles.size(), 2u);
    // The tag of the mask button carries the deal's place in the list, from 0: sortId 4 plus the
    // tile's index gives 4 and 5. The screen's click handler reads the place back from this tag.
    EXPECT_EQ(tiles[0]->maskButton()->tag(), 4);
    EXPECT_EQ(tiles[1]->maskButton()->tag(), 5);
    EXPECT_EQ(tiles[0]->imageView->urlPath(), "bundle://common_grid_default@2x.png");
    EXPECT_EQ(tiles[1]->imageView->urlPath(), "bundle://common_list_default@2x.png");
    // A result of 0 means the text starts with this prefix. A missing referrer becomes an empty
    // text, for which find returns npos, so that fails too.
    EXPECT_EQ(tiles[0]->imageView->referrer().value_or("").find("qvw|11|"), 0u) << "the exposure text";
    // Prices are held in hundredths and lose their trailing zero: 1990 shows as 19.9, not 19.90.
    EXPECT_EQ(tiles[0]->priceLabel->text(), "¥19.9");
    EXPECT_EQ(tiles[1]->soldCountLabel->frame().size.width, 88);
    auto cache = QKURLCache::sharedCache();
    EXPECT_EQ(tiles[0]->favoriteButton()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_grid@2x.png"));
    EXPECT_EQ(tiles[1]->favoriteButton()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_grid_never@2x.png"));
    // As the hearts are not inside the tiles, hiding a tile does not hide its heart. That is why
    // the one-deal case below checks both.
    EXPECT_EQ(tiles[0]->favoriteButton()->superview(), cell->contentView())
        << "the hearts lie over both tiles";
    EXPECT_EQ(tiles[1]->favoriteButton()->userData().objectAs<KestoDealVo>(), right);

    // Three equal gaps; each heart at its tile's picture's bottom right, 8 points lower.
    const double w = tiles[0]->frame().size.width;
    // With a 320-point cell and 150-point tiles the gap is (320 - 300) / 3, about 6.67, and the
    // right tile starts at about 163.33.
    const double gap = (cell->bounds().size.width - 2 * w) / 3;
    EXPECT_DOUBLE_EQ(tiles[0]->frame().origin.x, gap);
    EXPECT_DOUBLE_EQ(tiles[1]->frame().origin.x, 2 * gap + w);
    const Rect heart = tiles[1]->favoriteButton()->frame();
    EXPECT_DOUBLE_EQ(heart.maxX(), tiles[1]->frame().maxX());
    EXPECT_DOUBLE_EQ(heart.maxY(), tiles[1]->frame().origin.y + tiles[1]->imageView->frame().size.height + 8);

    // A favourite changed elsewhere: the hearts follow the notification.
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(12)}));
    // The row is not given its item again, so the pictures checked next show that it looks up its
    // favourites anew while on screen.
    NotificationCenter::defaultCenter().postNotificationName(KestoFavoriteDealDidChangeNotification);
    EXPECT_EQ(tiles[0]->favoriteButton()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_grid_never@2x.png"));
    EXPECT_EQ(tiles[0]->favoriteButton()->imageForState(ControlStateHighlighted),
        cache->imageForURL("bundle://favorite_grid_never_select@2x.png"));
    EXPECT_EQ(tiles[1]->favoriteButton()->imageForState(ControlStateNormal),
        cache->imageForURL("bundle://favorite_grid@2x.png"));

    // The last row with one deal: the right tile and its heart hide.
    cell->prepareForReuse();
    // The cell keeps its two tiles when it is reused, so the reference taken above still serves. A
    // row with fewer deals must hide the spare tile rather than drop it.
    cell->setObject(gridRow({deal(13)}, 6));
    EXPECT_FALSE(tiles[0]->isHidden());
    EXPECT_TRUE(tiles[1]->isHidden());
    EXPECT_TRUE(tiles[1]->favoriteButton()->isHidden());
    EXPECT_FALSE(tiles[0]->favoriteButton()->isHidden());
    EXPECT_EQ(tiles[0]->maskButton()->tag(), 6);
}

TEST_F(KestoDealListRowsTest, RowsRenderWithTheirColoursAtEveryWidth)
{
    for (const double width : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(width);
        // Pairs each width with its usual height; the row's size depends on the width alone.
        useScreen(width, width == 320 ? 568 : width == 375 ? 667 : 736);
        // The grid: the sold-out tile's picture under the overlay, the grey between tiles.
        auto cell = grid(gridRow({deal(21, R"(, "oos": 1)"), deal(22)}, 0));
        // Drawn at scale 2, so a position in points has to be doubled to find its pixel.
        auto image = renderView(*cell, 2);
        ASSERT_TRUE(image);
        keepRender("kesto_grid_row_" + std::to_string(static_cast<int>(width)) + ".png", image);
        const auto& tiles = cell->itemViews();
        // The tile's left edge in points is used as a pixel index on purpose of reach: at scale 2
        // it falls halfway into the gap. With an edge at 6.67 points, pixel 6 lies 3 points from
        // the left.
        EXPECT_EQ(image->pixel(static_cast<int>(tiles[0]->frame().origin.x), 40),
            (Image::Pixel {0xF0, 0xF0, 0xF0, 0xFF}))
            << "the gap left of the first tile";
        // Label frames are relative to their tile, while the image starts at the cell's corner, so
        // the rectangle is converted before the search.
        const Rect price = tiles[1]->convertRectToView(tiles[1]->priceLabel->frame(), cell.get());
        EXPECT_TRUE(hasColour(*image, price, 0xE63B53)) << "the price";
        const Rect picture = tiles[0]->convertRectToView(tiles[0]->imageView->frame(), cell.get());
        const Rect open = tiles[1]->convertRectToView(tiles[1]->imageView->frame(), cell.get());
        // Left of the overlay's title and below the shop mark.
        const auto at
            = [](const Rect& r) { return Point::make(r.origin.x + 8, r.origin.y + r.size.height * 0.75); };
        // Both tiles show the same default picture, so the same spot in the open tile gives the
        // colour that lies under the overlay of the sold-out one. A channel of 200 there should
        // come out near 80.
        const auto under = image->pixel(static_cast<int>(at(open).x * 2), static_cast<int>(at(open).y * 2));
        const auto masked
            = image->pixel(static_cast<int>(at(picture).x * 2), static_cast<int>(at(picture).y * 2));
        // Black at 0.6 over the same default picture leaves 0.4 of each channel.
        EXPECT_NEAR(masked.r, under.r * 0.4, 2);
        EXPECT_NEAR(masked.g, under.g * 0.4, 2);

        // The list row: the price in red on white.
        auto row = makeShared<KestoDealListCell>(TableViewCellStyle::Value1, "row");
        row->setFrame(Rect::make(0, 0, width, 99));
        auto item = std::make_shared<KestoDealListItem>();
        item->dealVo = deal(23);
        row->setObject(item);
        row->layoutIfNeeded();
        auto rowImage = renderView(*row, 2);
        ASSERT_TRUE(rowImage);
        keepRender("kesto_list_row_" + std::to_string(static_cast<int>(width)) + ".png", rowImage);
        const auto& tile = row->itemView();
        EXPECT_TRUE(
            hasColour(*rowImage, tile->convertRectToView(tile->priceLabel->frame(), row.get()), 0xE63B53));
        // At 320 points the image is 640 pixels wide, so this looks at pixel 636, two points from
        // the right edge and ten points down.
        EXPECT_EQ(
            rowImage->pixel(static_cast<int>(width * 2) - 4, 20), (Image::Pixel {0xFF, 0xFF, 0xFF, 0xFF}))
            << "the tile's white at the right edge";
        EXPECT_GT(tile->titleLabel->frame().origin.x, tile->imageView->frame().maxX());
    }
}

// A tile's picture covers its placeholder: where the picture lets light through, the
// placeholder still shows beneath it; an opaque one shows alone.
TEST_F(KestoDealListRowsTest, ATilesPictureShowsThePlaceholderOnlyThroughItsSeeThroughPixels)
{
    useScreen(375, 667);
    const auto middleOf = [](KestoDealListGridCell& cell, const KestoDealListGridItemView& tile, const Image& image) {
        const Rect r = tile.convertRectToView(tile.imageView->frame(), &cell);
        return image.pixel(static_cast<int>((r.origin.x + r.size.width * 0.5) * 2),
            static_cast<int>((r.origin.y + r.size.height * 0.5) * 2));
    };
    // The placeholder alone: a tile whose picture is the placeholder itself.
    auto plain = deal(31);
    plain->hd5ImageUrl = "bundle://common_grid_default@2x.png";
    auto shown = grid(gridRow({plain}, 0));
    auto image = renderView(*shown, 2);
    ASSERT_TRUE(image);
    // The colour is measured rather than written down, so the blend expected below follows
    // whatever the placeholder picture holds at its centre.
    const auto placeholder = middleOf(*shown, *shown->itemViews()[0], *image);
    // The placeholder's mark in the middle, darker than the tile's grey around it.
    ASSERT_LT(placeholder.r, 0xE0);

    struct Case {
        const char* what;
        std::uint8_t alpha;
    };
    for (const Case& c : {Case {"opaque", 255}, Case {"half see-through", 128}}) {
        SCOPED_TRACE(c.what);
        auto picture = Image::make(300, 300, 2);
        picture->fill({0x20, 0x40, 0xC0, c.alpha});
        // The alpha is part of the URL so that the two cases have separate cache entries; with a
        // shared one, the second case could be shown the first picture.
        const std::string url = std::string("http://127.0.0.1:9/tile-") + std::to_string(c.alpha) + ".png";
        // Stored before the row is built, so that the tile finds its picture in the cache and
        // nothing has to be loaded.
        QKURLCache::sharedCache()->storeImage(picture, url);
        auto d = deal(32);
        d->hd5ImageUrl = url;
        auto cell = grid(gridRow({d}, 0));
        auto drawn = renderView(*cell, 2);
        ASSERT_TRUE(drawn);
        const auto got = middleOf(*cell, *cell->itemViews()[0], *drawn);
        const double a = c.alpha / 255.0;
        // The usual blend of a layer over another. At alpha 255 the lower colour drops out. At 128
        // the share is about 0.502, so a top of 32 over an under of 200 gives about 116.
        const auto over = [a](std::uint8_t top, std::uint8_t under) { return top * a + under * (1 - a); };
        EXPECT_NEAR(got.r, over(0x20, placeholder.r), 2);
        EXPECT_NEAR(got.g, over(0x40, placeholder.g), 2);
        EXPECT_NEAR(got.b, over(0xC0, placeholder.b), 2);
    }
}

// A reused row or tile measures its new texts again: the labels sized to their text are
// never narrower than it, whatever the row showed before.
TEST_F(KestoDealListRowsTest, AReusedRowMeasuresItsNewTexts)
{
    useScreen(375, 667);
    auto small = deal(31);
    // Longer price texts than the small deal's, ¥1299 against ¥19.9, plus two more flags, so a
    // width left over from the small deal would be too narrow.
    auto large = deal(32, R"(, "price": 129900, "list_price": 259900, "baoyou": 1, "fanjifen": 1)");
    auto row = makeShared<KestoDealListCell>(TableViewCellStyle::Value1, "row");
    row->setFrame(Rect::make(0, 0, 375, 99));
    const auto showRow = [&](const std::shared_ptr<KestoDealVo>& d) {
        auto item = std::make_shared<KestoDealListItem>();
        item->dealVo = d;
        row->setObject(item);
        row->layoutIfNeeded();
    };
    auto cell = grid(gridRow({small, small}, 0));
    const auto showGrid = [&](const std::shared_ptr<KestoDealVo>& d) {
        cell->setObject(gridRow({d, d}, 0));
        cell->layoutIfNeeded();
    };
    // Lets one set of checks run over both kinds of row: the first function fills the row, the
    // second fetches the tile to measure.
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<KestoDealVo>&)> show;
        std::function<KestoDealListItemBaseView&()> tile;
    };
    // The return type is spelled out because a lambda would otherwise deduce a value, not the
    // reference to the live tile that the checks need. The lambdas capture the locals by
    // reference, so the cases must not outlive this test.
    const Case cases[] = {
        {"list row", showRow, [&]() -> KestoDealListItemBaseView& { return *row->itemView(); }},
        {"grid tile", showGrid, [&]() -> KestoDealListItemBaseView& { return *cell->itemViews()[0]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The small deal goes first so that the labels have already been measured for short texts
        // when the long ones arrive.
        c.show(small);
        c.show(large);
        auto& tile = c.tile();
        EXPECT_EQ(tile.priceLabel->text(), "¥1299");
        // The elements of a braced list must share one type, so the struck-through price label is
        // cast to its base label.
        for (const auto& label : {tile.priceLabel, std::static_pointer_cast<Label>(tile.marketPriceLabel)}) {
            SCOPED_TRACE(*label->text());
            // With no bounds the label reports the width of its text on a single line. A narrower
            // frame would cut the text.
            EXPECT_GE(label->frame().size.width, label->sizeThatFits({kUnbounded, kUnbounded}).width);
        }
    }
}

// The list tile's labels where the layout rules put them, around the picture P of a W-wide
// tile: the title beside P and short of the first badge on the right, the discount, post and
// sold count on P's bottom line, the price centred between the title and that line, the list
// price and points on the price's bottom line.
TEST_F(KestoDealListRowsTest, TheListTileLaysOutItsLabelsByTheRules)
{
    // The right margin is a function of the tile, because for the badge cases it depends on the
    // width of the badge's picture, which is known only once the tile exists.
    struct Case {
        const char* name;
        double width;
        const char* extra;
        std::function<double(const KestoDealListItemView&)> rightMargin;
    };
    // The plain cases leave the title 10 points of margin; a badge takes its own width plus 12. A
    // list price of 2990 instead of 3980 moves the ratio from 0.5 to about 0.67, which makes the
    // discount's text longer.
    const Case cases[] = {
        {"plain at 320", 320, R"(, "baoyou": 1, "fanjifen": 1)", [](const auto&) { return 10.0; }},
        {"plain at 414, a wider discount", 414, R"(, "baoyou": 1, "list_price": 2990)",
            [](const auto&) { return 10.0; }},
        {"new today", 375, R"(, "today": 1, "fanjifen": 1)",
            [](const auto& t) { return t.todayImageView->frame().size.width + 12; }},
        {"mobile only", 375, R"(, "zhuanxiang": 1, "baoyou": 1)",
            [](const auto& t) { return t.privilegeImageView->frame().size.width + 12; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useScreen(c.width, 667);
        // A tile reused from a deal with shorter texts.
        auto tile = KestoDealListItemView::make(Rect::make(0, 0, c.width, 99));
        // This first pass gives the labels frames for the short texts, so the second pass must
        // measure them afresh.
        KestoDealListBaseCell::resetItemView(*tile, deal(40));
        tile->layoutIfNeeded();
        tile->prepareForReuse();
        KestoDealListBaseCell::resetItemView(*tile, deal(41, c.extra));
        tile->layoutIfNeeded();
        const double W = c.width;
        const Rect P = tile->imageView->frame();
        const Rect title = tile->titleLabel->frame();
        const Rect discount = tile->discountLabel->frame();
        const Rect post = tile->postLabel->frame();
        const Rect sold = tile->soldCountLabel->frame();
        const Rect price = tile->priceLabel->frame();
        const Rect market = tile->marketPriceLabel->frame();
        const Rect points = tile->pointLabel->frame();
        EXPECT_EQ(P, Rect::make(10, 10, 79, 79));
        // The picture ends at 89 points, so the title starts at x 96 and y 9.
        EXPECT_EQ(title.origin, (Point {P.maxX() + 7, P.origin.y - 1}));
        // At a width of 320 without a badge this is 320 - 96 - 10 = 214 points.
        EXPECT_DOUBLE_EQ(title.size.width, W - title.origin.x - c.rightMargin(*tile));
        EXPECT_LE(title.size.height, 35);
        EXPECT_DOUBLE_EQ(discount.origin.x, title.origin.x + 1);
        // The bottom line is one point below the picture, at 90. The post label and the sold count
        // are then compared with the discount rather than with the picture.
        EXPECT_DOUBLE_EQ(discount.maxY(), P.maxY() + 1);
        EXPECT_DOUBLE_EQ(post.maxX(), W - 7);
        EXPECT_DOUBLE_EQ(post.origin.y, discount.origin.y);
        EXPECT_DOUBLE_EQ(post.size.height, discount.size.height);
        EXPECT_DOUBLE_EQ(sold.origin.y, discount.origin.y);
        EXPECT_DOUBLE_EQ(sold.origin.x, discount.maxX() + 8) << "beside the discount, not over it";
        EXPECT_DOUBLE_EQ(sold.size.height, discount.size.height);
        EXPECT_DOUBLE_EQ(price.origin.x, title.origin.x);
        // The space above the price equals the space below it. The title's height varies with its
        // text, so the rule is checked as two equal gaps and not as a fixed position.
        EXPECT_NEAR(price.origin.y - title.maxY(), discount.origin.y - price.maxY(), 1e-9) << "centred";
        EXPECT_DOUBLE_EQ(market.origin.x, price.maxX() + 10);
        EXPECT_DOUBLE_EQ(market.maxY(), price.maxY() - 1);
        EXPECT_DOUBLE_EQ(tile->soldOutImageView->frame().maxX(), W);
        EXPECT_DOUBLE_EQ(tile->todayImageView->frame().maxX(), W - 10);
        // Points appear just for some of the cases, and an empty label has no position worth
        // checking.
        if (tile->pointLabel->text() && !tile->pointLabel->text()->empty()) {
            EXPECT_DOUBLE_EQ(points.maxX(), W - 7);
            EXPECT_DOUBLE_EQ(points.maxY(), price.maxY() - 1);
        }
        // Every label sized to its text holds all of it.
        for (const auto& label : {tile->priceLabel, std::static_pointer_cast<Label>(tile->marketPriceLabel),
                 tile->discountLabel, tile->postLabel, tile->pointLabel}) {
            // Also guards the dereference on the next line, as a label's text may be absent.
            if (!label->text() || label->text()->empty()) continue;
            SCOPED_TRACE(*label->text());
            EXPECT_GE(label->frame().size.width, label->sizeThatFits({kUnbounded, kUnbounded}).width);
        }
    }
}

} // namespace
