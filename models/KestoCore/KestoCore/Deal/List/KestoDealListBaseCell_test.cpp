/*
 * Feeds deals written as server JSON through the tile rules and checks the resulting views, partly
 * by rendering the overlay and reading its pixels. The first test reuses one tile for two deals to
 * show that nothing of the first shines through. The others cover the layout of the two prices and
 * the lifetime of a cell's promotion listener.
 */
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListBaseCell.h"

#include <gtest/gtest.h>

#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemBaseView.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItemMaskView.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// Goes through the JSON conversion instead of setting fields, so the server's field names are
// covered too.
std::shared_ptr<KestoDealVo> deal(const char* json)
{
    auto d = std::make_shared<KestoDealVo>();
    KestoDealVo::convertJSONDict(platform::jsonDecode(json), d);
    return d;
}

class KestoDealListBaseCellTest : public KestoTest {
protected:
    // Holds the time under test control, since a begin_time counts as "not begun" only relative to
    // now.
    VirtualClockScope clock;
};

TEST_F(KestoDealListBaseCellTest, TheRulesReachTheTilesViews)
{
    auto tile = KestoDealListItemBaseView::make(platform::Rect::make(0, 0, 300, 99));
    // Prices are in hundredths: 1990 reads ¥19.9 and 3980 reads ¥39.8. Their ratio of 0.5 becomes
    // 5折.
    auto sold = deal(R"({"id": 5, "short_title": "连衣裙", "price": 1990, "list_price": 3980, "oos": 1,
        "source_type": 0, "shop_type": 1, "today": true})");
    KestoDealListBaseCell::resetItemView(*tile, sold);
    EXPECT_EQ(tile->userData, sold);
    EXPECT_EQ(tile->titleLabel->text(), "连衣裙");
    EXPECT_EQ(tile->priceLabel->text(), "¥19.9");
    EXPECT_EQ(tile->marketPriceLabel->text(), "¥39.8");
    EXPECT_EQ(tile->discountLabel->text(), "5折");
    EXPECT_FALSE(tile->tianMaoImageView->isHidden());
    EXPECT_EQ(tile->tianMaoImageView->frame(), platform::Rect::make(0, 0, 10, 10));
    // The JSON says "today": true, yet the picture stays hidden on this sold-out tile.
    EXPECT_TRUE(tile->todayImageView->isHidden());
    EXPECT_TRUE(tile->soldOutImageView->isHidden());
    EXPECT_TRUE(tile->soldOutImageView->image()); // its picture is set all the same
    EXPECT_FALSE(tile->maskView2->isHidden());
    EXPECT_FALSE(tile->maskView2->showCircle());
    EXPECT_EQ(tile->maskView2->titleLabel()->text(), "已抢光");
    EXPECT_EQ(tile->tipLabel->text(), "已抢光");

    // The dimmed overlay: black at 0.6 over the whole tile.
    tile->maskView2->setFrame(tile->bounds());
    auto image = platform::renderView(*tile->maskView2, 2);
    ASSERT_TRUE(image);
    const auto corner = image->pixel(2, 2);
    EXPECT_EQ(corner.r, 0);
    // An opacity of 0.6 is 0.6 × 255 = 153 in the alpha channel; the tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(corner.a, 153, 2);

    // The same tile reused for a deal that has not begun: the disc only.
    auto later = deal(R"({"id": 6, "title": "t", "begin_time": "2026-01-02 10:00:00", "source_type": 1})");
    // Clears the tile as a table would before handing it to another row.
    tile->prepareForReuse();
    KestoDealListBaseCell::resetItemView(*tile, later, 0);
    EXPECT_TRUE(tile->maskView2->showCircle());
    EXPECT_EQ(tile->tianMaoImageView->frame(), platform::Rect::make(0, 0, 37, 16));
    auto disc = platform::renderView(*tile->maskView2, 1);
    // At scale 1 pixels equal points. The corner lies outside the disc and is fully transparent,
    // while (150, 49) is the middle of the 300 by 99 tile and has the dimmed alpha.
    EXPECT_EQ(disc->pixel(2, 2).a, 0);
    EXPECT_NEAR(disc->pixel(150, 49).a, 153, 2);
    EXPECT_FALSE(tile->htmlFlag);
}

TEST_F(KestoDealListBaseCellTest, PricesLineUp)
{
    auto tile = KestoDealListItemBaseView::make(platform::Rect::make(0, 0, 300, 99));
    // The 1 by 1 size is deliberately too small: layout must keep the origin at (100, 50) and
    // widen the label to fit its text.
    tile->priceLabel->setFrame(platform::Rect::make(100, 50, 1, 1));
    tile->priceLabel->setFont(platform::Font::systemFont(16));
    KestoDealListBaseCell::resetItemView(*tile, deal(R"({"id": 1, "price": 1990, "list_price": 3980})"));
    tile->layoutIfNeeded();
    const auto price = tile->priceLabel->frame();
    const auto market = tile->marketPriceLabel->frame();
    EXPECT_EQ(price.origin, (platform::Point {100, 50}));
    EXPECT_GT(price.size.width, 10);
    // The market price starts 5 points after the price ends, and its bottom edge sits 1 point
    // higher: a price ending at y 70 puts it at 69.
    EXPECT_DOUBLE_EQ(market.origin.x, price.maxX() + 5);
    EXPECT_DOUBLE_EQ(market.maxY(), price.maxY() - 1);
}

// A row whose title follows the stored promotion reply hears of its change while it lives.
class PromotionRow : public KestoDealListBaseCell {
public:
    PromotionRow(MakeKey key, int& heard)
        : KestoDealListBaseCell(key)
        , heard_(heard)
    {
    }
    void refreshTitleLabel() override { ++heard_; }

private:
    // A reference to the test's own counter, which can therefore still be read after the row is
    // destroyed.
    int& heard_;
};

TEST_F(KestoDealListBaseCellTest, RowsHearThePromotionChangeWhileTheyLive)
{
    int heard = 0;
    auto row = platform::makeShared<PromotionRow>(heard);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.postNotificationName(KestoPromotionOperationModelDidChangeNotification);
    EXPECT_EQ(heard, 1);
    // Drops the only owner, so the row is destroyed here. Had the notification centre kept it
    // alive, the next post would raise the count to 2.
    row.reset();
    center.postNotificationName(KestoPromotionOperationModelDidChangeNotification);
    EXPECT_EQ(heard, 1);
}

} // namespace
