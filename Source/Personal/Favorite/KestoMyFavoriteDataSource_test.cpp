/*
 * Tests the favourite rows and their data source, from single cells up to a drawn table. The first
 * tests build one cell at a time through cellFor and compare texts, frames and pictures against
 * tables of cases. The later ones put items into a KestoMyFavoriteDataSource to check deletion,
 * stored lists and the choice of cell. The last one renders three rows and looks for the ink of
 * their labels.
 */
#include "Source/Personal/Favorite/KestoMyFavoriteDataSource.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Source/Personal/Favorite/KestoFavoriteGoodCell.h"
#include "Source/Personal/Favorite/KestoFavoriteShopsCell.h"
#include "Source/Personal/Favorite/KestoStartSellCell.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindCell.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindItem.h"
#include "Source/Personal/Remind/KestoOpenGroupRemindSingleton.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataItem.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteGoodsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoFavoriteShopsItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoShopVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoStartSellItem.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

namespace {

// Prices are in hundredths of a yuan, so the defaults read 1.99 and 29.9. The two picture
// addresses differ in their path, which lets a test tell which one a row took.
std::shared_ptr<KestoDealVo> deal(int id, int price = 199, int listPrice = 2990)
{
    auto vo = std::make_shared<KestoDealVo>();
    vo->dealId = id;
    vo->title = "收藏在手机里的好物 " + std::to_string(id);
    vo->price = price;
    vo->listPrice = listPrice;
    vo->normalImageUrl = "http://127.0.0.1:1/pic/" + std::to_string(id) + ".png";
    vo->hd4ImageUrl = "http://127.0.0.1:1/hd/" + std::to_string(id) + ".png";
    return vo;
}

// Adds a shop to a deal; the same id serves for both. The default count of 120 keeps the
// marketplace mark hidden, and a test that wants the mark passes 0 for items and creditOffset.
std::shared_ptr<KestoDealVo> shopDeal(int id, int creditOffset, int creditName, int items = 120)
{
    auto vo = deal(id);
    auto shop = std::make_shared<KestoShopVo>();
    shop->shopId = platform::Value(id);
    shop->name = "小巷杂货铺 " + std::to_string(id);
    shop->itemsCount = items;
    shop->rate = std::string("99.2%");
    shop->shopCreditOffset = creditOffset;
    shop->shopCreditName = creditName;
    vo->shopVo = shop;
    return vo;
}

// Goes through the same cache as the cells, so comparing image pointers is enough to tell which
// picture a view holds.
platform::ImagePtr bundle(const char* address) { return QKURLCache::sharedCache()->imageForURL(address); }

// Takes a cell through the steps a table would: frame, object, layout. The layout pass matters
// because the goods row sets its badges in layoutSubviews and not in setObject.
template <typename Cell, typename Item> std::shared_ptr<Cell> cellFor(std::shared_ptr<KestoDealVo> vo)
{
    auto cell = platform::makeShared<Cell>();
    cell->setFrame(platform::Rect {0, 0, 320, Cell::rowHeight});
    auto item = std::make_shared<Item>();
    item->dealVo = std::move(vo);
    cell->setObject(item);
    cell->layoutIfNeeded();
    return cell;
}

class MyFavoriteRowsTest : public WindowTest { };

// Runs each price through both priced row kinds, since they share showDeal but pass different
// layouts and pictures.
TEST_F(MyFavoriteRowsTest, DealRowsSplitThePriceAndStrikeTheListPrice)
{
    // The cases cover two decimals, none and one. For 199 of 2990 the ratio is about 0.067, shown
    // as 0.7折, and "29.9" is struck over 4 * 8 + 7 = 39. For 200 of 1000, "10" has no dot, so the
    // strike is 2 * 8 + 12 = 28.
    const struct {
        int price, listPrice;
        const char *yuan, *decimal;
        double decimalX;
        const char* listText;
        double strike;
    } cases[] = {
        {199, 2990, "1", ".99", 144, "￥29.9  0.7折", 39},
        {200, 1000, "2", "", 0, "￥10  2折", 28},
        {12850, 39900, "128", ".5", 168, "￥399  3.2折", 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        auto goods = cellFor<KestoFavoriteGoodCell, KestoFavoriteGoodsItem>(deal(1, c.price, c.listPrice));
        auto sell = cellFor<KestoStartSellCell, KestoStartSellItem>(deal(1, c.price, c.listPrice));
        // The rows differ in the height of the decimals, 61 against 59, and in the picture: the
        // goods row takes normalImageUrl, the start-sell row hd4ImageUrl.
        const struct {
            KestoDealPriceRowCell* cell;
            double decimalY;
            const char* picture;
        } rows[] = {{goods.get(), 61, "http://127.0.0.1:1/pic/1.png"}, {sell.get(), 59, "http://127.0.0.1:1/hd/1.png"}};
        for (const auto& row : rows) {
            EXPECT_EQ(row.cell->priceLabel()->text(), c.yuan);
            // The byte count stands in for the UTF-16 length here, because the yuan part is plain
            // digits.
            EXPECT_EQ(row.cell->priceLabel()->frame().size.width, 16 * std::string(c.yuan).size());
            EXPECT_EQ(row.cell->priceDecimalLabel()->text(), c.decimal);
            // A whole price does not move the decimal label, so the 0 in its case is a filler and
            // is not compared.
            if (*c.decimal) {
                EXPECT_EQ(row.cell->priceDecimalLabel()->frame().origin, (platform::Point {c.decimalX, row.decimalY}));
            }
            EXPECT_EQ(row.cell->listPriceLabel()->text(), c.listText);
            // The strike must follow the list price label of each row kind, so its origin is
            // checked against that label and not against fixed numbers.
            const auto line = row.cell->deleteLineImageView()->frame();
            EXPECT_EQ(line.size.width, c.strike);
            EXPECT_EQ(line.size.height, 1);
            EXPECT_EQ(line.origin.x, row.cell->listPriceLabel()->frame().origin.x);
            EXPECT_EQ(line.origin.y, row.cell->listPriceLabel()->frame().origin.y + 10);
            EXPECT_EQ(row.cell->dealImageView()->urlPath(), row.picture);
        }
    }
    // Heights are fixed for each row kind, so a bare table and a null item are enough to ask for
    // them.
    EXPECT_EQ(KestoFavoriteGoodCell::tableView(*platform::TableView::make(), nullptr), 86);
    EXPECT_EQ(KestoStartSellCell::tableView(*platform::TableView::make(), nullptr), 104);
    EXPECT_EQ(KestoFavoriteShopsCell::tableView(*platform::TableView::make(), nullptr), 84);
}

// Checks pictures and places separately, because a badge that does not show still gets a frame.
TEST_F(MyFavoriteRowsTest, BadgesLineUpFromTheLeftByWhichShow)
{
    // Free shipping moves by the number of badges before it: 121, 172, then 222. The last case
    // keeps 222 although free shipping is off, since its place depends on the other two flags
    // alone.
    const struct {
        bool points, member, shipping;
        double memberX, shippingX;
    } cases[] = {
        {false, false, true, 121, 121},
        // The member badge's place follows the points badge, shown or not.
        {true, false, true, 172, 172},
        {false, true, true, 121, 172},
        {true, true, true, 172, 222},
        {true, true, false, 172, 222},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << c.member << c.shipping);
        auto vo = deal(7);
        vo->isFanjifen = c.points;
        vo->isHuiyuangou = c.member;
        vo->isBaoyou = c.shipping;
        auto cell = cellFor<KestoFavoriteGoodCell, KestoFavoriteGoodsItem>(vo);
        // A badge that is off must have a null image; the cells do not use the hidden flag for
        // this.
        EXPECT_EQ(cell->fanjifenImageView()->image(), c.points ? bundle("bundle://deal_l_integral@2x.png") : nullptr);
        EXPECT_EQ(cell->huiyuangouImageView()->image(), c.member ? bundle("bundle://deal_l_member@2x.png") : nullptr);
        EXPECT_EQ(cell->baoyouImageView()->image(), c.shipping ? bundle("bundle://deal_l_baoyou.png") : nullptr);
        EXPECT_EQ(cell->huiyuangouImageView()->frame(), (platform::Rect {c.memberX, 46, 43, 10}));
        EXPECT_EQ(cell->baoyouImageView()->frame().origin, (platform::Point {c.shippingX, 46}));
    }
}

// Covers the four combinations of begun or not and in stock or not, then the notification sent by
// the button.
TEST_F(MyFavoriteRowsTest, TheStartSellRowShowsItsSaleStateAndTheButtonOnlyWhenSoldOut)
{
    // The dates lie far from the present on either side, so the result does not hang on the day
    // the test runs. The second case shows that being out of stock changes nothing before the sale
    // begins.
    const struct {
        const char* begin;
        int oos;
        const char* state;
        bool button;
    } cases[] = {
        {"2099-03-01 10:00:00", 0, "bundle://deal_l_nobuy@2x.png", false},
        {"2099-03-01 10:00:00", 1, "bundle://deal_l_nobuy@2x.png", false},
        {"2020-03-01 10:00:00", 0, "bundle://deal_l_buying@2x.png", false},
        {"2020-03-01 10:00:00", 1, "bundle://deal_l_buyend@2x.png", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.begin << " " << c.oos);
        auto vo = deal(3);
        vo->beginTime = std::string(c.begin);
        vo->oos = c.oos;
        auto cell = cellFor<KestoStartSellCell, KestoStartSellItem>(vo);
        EXPECT_EQ(cell->stateImageView()->image(), bundle(c.state));
        EXPECT_EQ(cell->openGroupRemindButton()->isHidden(), !c.button);
        // The first 16 characters keep the minutes and drop the seconds: "2099-03-01 10:00".
        EXPECT_EQ(cell->startTimeLabel()->text(), std::string(c.begin).substr(0, 16));
    }
    // The button posts the row's deal.
    auto vo = deal(4);
    // Begun and out of stock is the one combination above that shows the button, so the tap needs
    // both.
    vo->beginTime = std::string("2020-03-01 10:00:00");
    vo->oos = 1;
    auto cell = cellFor<KestoStartSellCell, KestoStartSellItem>(vo);
    std::shared_ptr<platform::Object> posted;
    // Serves as the object to register under; its class plays no part. The callback keeps the
    // posted object for the comparison below.
    auto observer = std::make_shared<KestoEmptyDataItem>();
    platform::NotificationCenter::defaultCenter().addObserver(observer,
        KestoStartSellViewCTLAddOpenGroupRemindNotification, nullptr,
        [&](const platform::Notification& n) { posted = n.object; });
    // The row is put on show before the tap, so that the touch has something to land on.
    const auto shown = touch::showAlone(cell);
    EXPECT_TRUE(touch::tap(cell->openGroupRemindButton()));
    // Compares pointers: the notification must carry the very deal of the row, not an equal one.
    EXPECT_EQ(posted, vo);
}

// Uses one cell for three shops in a row, so it also tests what stays and what changes when a cell
// is refilled.
TEST_F(MyFavoriteRowsTest, ShopRowsShowCreditIconsByOffsetAndName)
{
    // Offset 3 asks for three icons and credit name 2 selects the blue crown.
    auto cell = cellFor<KestoFavoriteShopsCell, KestoFavoriteShopsItem>(shopDeal(1, 3, 2));
    // Counts the icons that are not hidden; it reads the cell anew at each call, so it can be used
    // after every refill.
    const auto shown = [&] {
        int n = 0;
        for (const auto& grade : cell->grades())
            n += grade->isHidden() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(shown(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cell->grades()[i]->image(), bundle("bundle://bluecrown@2x.png"));
    EXPECT_EQ(cell->shopNameLabel()->text(), "小巷杂货铺 1");
    EXPECT_EQ(cell->goodsCountLabel()->text(), "宝贝数量：120");
    EXPECT_EQ(cell->favorableRateLabel()->text(), "好评率：99.2%");
    EXPECT_TRUE(cell->tianmao()->isHidden());

    // An offset outside 0 to 5 and an unknown name leave the icons as they were.
    auto item = std::make_shared<KestoFavoriteShopsItem>();
    // Offset 7 is out of range and name 9 has no picture, so the three blue crowns of the first
    // shop must remain.
    item->dealVo = shopDeal(2, 7, 9);
    cell->setObject(item);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(cell->grades()[0]->image(), bundle("bundle://bluecrown@2x.png"));

    // No goods and no credit: the icons and the count disappear and the marketplace mark takes
    // their place. The missing rate hides its label as well.
    item->dealVo = shopDeal(3, 0, 0, 0);
    item->dealVo->shopVo->rate = std::nullopt;
    // The item is the same object with changed contents. This works because setObject refills the
    // views without comparing the new item with the held one.
    cell->setObject(item);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(cell->goodsCountLabel()->isHidden());
    EXPECT_TRUE(cell->favorableRateLabel()->isHidden());
    EXPECT_FALSE(cell->tianmao()->isHidden());
    EXPECT_EQ(cell->tianmao()->image(), bundle("bundle://cat@2x.png"));

    cell->layoutIfNeeded();
    // Index 0 is the rightmost icon; each next one lies 18 points further left.
    const double rightToLeft[] = {294, 276, 258, 240, 222};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cell->grades()[i]->frame(), (platform::Rect {rightToLeft[i], 9, 16, 16}));
    EXPECT_EQ(cell->shopImageView()->frame(), (platform::Rect {8, 9, 103, 68}));
}

// Records the requests and deletes nothing, so the test can tell asking apart from removing.
class Deleting : public KestoMyFavoriteDataSourceDelegate {
public:
    void itemDelete(const std::shared_ptr<platform::Object>& item) override { asked.push_back(item); }
    std::vector<std::shared_ptr<platform::Object>> asked;
};

// Reloads at once, so the table knows its rows before a test deletes one of them.
std::shared_ptr<platform::TableView> tableOf(const std::shared_ptr<KestoMyFavoriteDataSource>& source)
{
    auto table = platform::TableView::make(platform::Rect {0, 0, 320, 600});
    table->setDataSource(source);
    table->reloadData();
    return table;
}

// Follows a deletion through each kind of item: first the two reminder stores, then the goods and
// shops lists, which are read back after a restart.
TEST_F(MyFavoriteRowsTest, DeletingARowLetsItsOwnStoreForgetIt)
{
    auto soon = deal(31);
    soon->beginTime = std::string("2099-03-01 10:00:00");
    auto sell = std::make_shared<KestoStartSellItem>();
    sell->dealVo = soon;
    auto group = std::make_shared<KestoOpenGroupRemindItem>();
    group->dealVo = deal(41);
    auto empty = std::make_shared<KestoEmptyDataItem>();
    // Both reminders are saved first; otherwise finding nothing after the deletion would prove
    // nothing.
    KestoStartSellSingleton::sharedInstance().saveStartSell(soon);
    KestoOpenGroupRemindSingleton::sharedInstance().save(group->dealVo);

    auto source = std::make_shared<KestoMyFavoriteDataSource>(QKItems {sell, group, empty});
    // The source keeps only a weak reference, so this local is what keeps the delegate alive.
    auto delegate = std::make_shared<Deleting>();
    source->setDelegate(delegate);
    auto table = tableOf(source);

    // The table's delete asks the delegate with the row's item; other styles and rows past
    // the end ask nothing.
    source->commitEditingStyle(*table, platform::TableViewCellEditingStyle::Insert, platform::IndexPath::make(0, 0));
    // Row 9 does not exist in a list of three, so no item is found and the delegate is not called.
    source->commitEditingStyle(*table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::make(9, 0));
    // Row 1 is the open-group item, the only request of the three that should reach the delegate.
    source->commitEditingStyle(*table, platform::TableViewCellEditingStyle::Delete, platform::IndexPath::make(1, 0));
    ASSERT_EQ(delegate->asked.size(), 1u);
    EXPECT_EQ(delegate->asked[0], group);

    // Makes sure the reminder is there beforehand, so that the nil below is due to the deletion.
    ASSERT_TRUE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(31).isDictionary());
    // Called by the test itself, since the recording delegate does not carry out what it is asked.
    source->didDeleteItem(sell, *table);
    EXPECT_TRUE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(31).isNil());
    // The open-group row has moved up to index 0 by now; it is found by its deal id, so no index
    // has to be corrected.
    source->didDeleteItem(group, *table);
    EXPECT_TRUE(KestoOpenGroupRemindSingleton::sharedInstance().getByDealId(41).isNil());
    source->didDeleteItem(empty, *table); // no deal: nothing found, nothing removed
    // Moves the test clock on past the slide animation before the rows are counted.
    clock.advance(1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(source->items(), (QKItems {empty}));

    // Goods and shops lists: what stays is archived as the data model's goods and shops.
    auto goods1 = KestoFavoriteGoodsItem::itemWithDeal(deal(11));
    auto goods2 = KestoFavoriteGoodsItem::itemWithDeal(deal(12));
    auto goodsSource = std::make_shared<KestoMyFavoriteDataSource>(QKItems {goods1, goods2});
    auto goodsTable = tableOf(goodsSource);
    // The item is built anew with deal id 12 and is not goods2 itself, which shows that the row is
    // matched by id.
    goodsSource->didDeleteItem(KestoFavoriteGoodsItem::itemWithDeal(deal(12)), *goodsTable);
    auto shops1 = KestoFavoriteShopsItem::itemWithDeal(shopDeal(21, 2, 1));
    auto shopsSource = std::make_shared<KestoMyFavoriteDataSource>(
        QKItems {shops1, KestoFavoriteShopsItem::itemWithDeal(shopDeal(22, 1, 1))});
    auto shopTable = tableOf(shopsSource);
    // Here the row's own item is passed, the other way a caller may name the row.
    shopsSource->didDeleteItem(shops1, *shopTable);
    clock.advance(1);
    EXPECT_EQ(goodsTable->numberOfRowsInSection(0), 1);
    EXPECT_EQ(shopTable->numberOfRowsInSection(0), 1);

    // The lists are read again after the restart, so the checks below rely on what was archived
    // and not on the arrays set before.
    restart();
    auto& reread = KestoDataModelSingleton::sharedInstance();
    // Deals 12 and 21 were deleted, which leaves 11 in the goods and 22 in the shops.
    const struct {
        const platform::Value& list;
        int dealId;
    } kept[] = {{reread.goods(), 11}, {reread.shops(), 22}};
    for (const auto& k : kept) {
        ASSERT_TRUE(k.list.array());
        ASSERT_EQ(k.list.array()->count(), 1u);
        // Read as the common item type first, because the loop handles both lists; the casts then
        // find out which class it is.
        auto item = k.list.array()->objectAtIndex(0).objectAs<QKTableItem>();
        auto goods = std::dynamic_pointer_cast<KestoFavoriteGoodsItem>(item);
        auto shops = std::dynamic_pointer_cast<KestoFavoriteShopsItem>(item);
        const auto vo = goods ? goods->dealVo : shops ? shops->dealVo : nullptr;
        ASSERT_TRUE(vo);
        EXPECT_EQ(vo->dealId, k.dealId);
    }
    // The item class has to survive archiving too, since the data source picks the cell by it.
    EXPECT_TRUE(reread.goods()[0].objectAs<KestoFavoriteGoodsItem>());
    EXPECT_TRUE(reread.shops()[0].objectAs<KestoFavoriteShopsItem>());
}

// The last three items carry no deal, which shows that the class of an item alone decides its
// cell.
TEST_F(MyFavoriteRowsTest, EachItemClassGetsItsCell)
{
    auto source = std::make_shared<KestoMyFavoriteDataSource>(QKItems {
        KestoFavoriteGoodsItem::itemWithDeal(deal(1)), KestoFavoriteShopsItem::itemWithDeal(shopDeal(2, 1, 0)),
        std::make_shared<KestoStartSellItem>(), std::make_shared<KestoOpenGroupRemindItem>(),
        std::make_shared<KestoEmptyDataItem>()});
    auto table = platform::TableView::make(platform::Rect {0, 0, 320, 600});
    // Asks the source directly, so the table needs neither a data source nor a reload.
    const auto cell = [&](int row) { return source->cellForRowAtIndexPath(*table, platform::IndexPath::make(row, 0)); };
    // Each row is drawn by the cell that shows its kind of item, holding the row's item.
    auto goods = std::dynamic_pointer_cast<KestoFavoriteGoodCell>(cell(0));
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->titleLabel()->text(), "收藏在手机里的好物 1");
    auto shop = std::dynamic_pointer_cast<KestoFavoriteShopsCell>(cell(1));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopNameLabel()->text(), "小巷杂货铺 2");
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoStartSellCell>(cell(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoOpenGroupRemindCell>(cell(3)));
    EXPECT_TRUE(std::dynamic_pointer_cast<KestoEmptyDataCell>(cell(4)));
    for (int row = 0; row < 5; ++row) {
        auto shown = std::dynamic_pointer_cast<QKTableViewCell>(cell(row));
        ASSERT_TRUE(shown) << row;
        // The cell must hold the row's own item, compared by pointer; a cell of the right class
        // with another item would fail here.
        EXPECT_EQ(shown->object(), source->items()[std::size_t(row)]) << row;
    }
}

// Draws one row of each of three kinds in a window and checks the pixels. This catches labels that
// have the right text but are covered, left out or drawn in another colour.
TEST_F(MyFavoriteRowsTest, RowsAsTheyLook)
{
    auto screen = platform::ViewController::make();
    show(screen);
    // All three badges are on, so the goods row is drawn at its fullest.
    auto goods = deal(1, 199, 2990);
    goods->isFanjifen = goods->isHuiyuangou = goods->isBaoyou = true;
    auto sell = deal(2, 12850, 39900);
    // Begun and out of stock, so that the start-sell row is drawn with its button.
    sell->beginTime = std::string("2020-03-01 10:00:00");
    sell->oos = 1;
    sell->isBaoyou = true;
    auto sellItem = std::make_shared<KestoStartSellItem>();
    sellItem->dealVo = sell;
    auto source = std::make_shared<KestoMyFavoriteDataSource>(QKItems {KestoFavoriteGoodsItem::itemWithDeal(goods),
        KestoFavoriteShopsItem::itemWithDeal(shopDeal(3, 4, 3)), sellItem});
    auto table = platform::TableView::make(platform::Rect {0, 64, 375, 603});
    // Gives each row the height of its cell class: 84 for shops, 104 for start-sell and 86 for the
    // rest. Together that is 274, well inside the table's 603, so all three rows are on screen.
    struct Heights : platform::TableViewDelegate {
        std::shared_ptr<KestoMyFavoriteDataSource> source;
        std::optional<double> heightForRowAtIndexPath(platform::TableView& t, platform::IndexPath p) override
        {
            auto item = source->objectForRowAtIndexPath(t, p);
            if (std::dynamic_pointer_cast<KestoFavoriteShopsItem>(item)) return KestoFavoriteShopsCell::rowHeight;
            if (std::dynamic_pointer_cast<KestoStartSellItem>(item)) return KestoStartSellCell::rowHeight;
            return KestoFavoriteGoodCell::rowHeight;
        }
    };
    auto heights = std::make_shared<Heights>();
    heights->source = source;
    // Set before the reload, so the rows are laid out with these heights from the start.
    table->setDelegate(heights);
    table->setDataSource(source);
    screen->view()->addSubview(table);
    table->reloadData();
    clock.advance(0.1);
    auto image = platform::renderWindow(*window);
    ASSERT_TRUE(image);
    // Stored before the checks, so the picture is there to look at when one of them fails.
    keepRender("my-favorite-rows.png", image);
    // Each text shows in its own colour where its label stands: drawn, and under no picture.
    const auto inked = [&](const platform::Label& label) {
        // The frame is taken in window coordinates, because the image shows the whole window.
        const platform::Rect frame = label.convertRectToView(label.bounds(), window.get());
        // Pixels per point, which turns the label's frame into pixel positions.
        const double scale = image->width() / window->bounds().size.width;
        const platform::Color colour = label.textColor();
        int found = 0;
        for (int y = int(frame.origin.y * scale); y < int(frame.maxY() * scale); ++y)
            for (int x = int(frame.origin.x * scale); x < int(frame.maxX() * scale); ++x) {
                const auto p = image->pixel(x, y);
                // Allows a difference below 40 in each channel for softened glyph edges. Grey
                // 0x767676 is 118, so roughly 79 to 157 counts as ink and the white background at
                // 255 does not.
                if (std::abs(p.r - int(colour.r * 255)) < 40 && std::abs(p.g - int(colour.g * 255)) < 40
                    && std::abs(p.b - int(colour.b * 255)) < 40)
                    ++found;
            }
        return found;
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // The table returns a cell for a row on screen, so a null here means that the row was not
        // shown.
        auto shown = table->cellForRowAtIndexPath(platform::IndexPath::make(row, 0));
        ASSERT_TRUE(shown);
        // The shared base class covers both the goods and the start-sell row; what remains must be
        // the shop row.
        if (auto priced = std::dynamic_pointer_cast<KestoDealPriceRowCell>(shown)) {
            // More than 20 pixels are required, so a few stray ones of a similar colour do not
            // pass for text.
            EXPECT_GT(inked(*priced->titleLabel()), 20);
            EXPECT_GT(inked(*priced->priceLabel()), 20);
            EXPECT_GT(inked(*priced->listPriceLabel()), 20);
        } else {
            auto shopRow = std::dynamic_pointer_cast<KestoFavoriteShopsCell>(shown);
            ASSERT_TRUE(shopRow);
            EXPECT_GT(inked(*shopRow->shopNameLabel()), 20);
            EXPECT_GT(inked(*shopRow->goodsCountLabel()), 20);
        }
    }
}

} // namespace
