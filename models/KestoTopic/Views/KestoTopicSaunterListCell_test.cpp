// The strolling waterfall cell and the waterfall layout as tables: the layout and height
// widths on the three phone widths, the picture at its proportions (a square without a
// width), the full-price discount, the heart, the banner cell and the columns.
#include "models/KestoTopic/Views/KestoImageView.h"
#include "models/KestoTopic/Views/KestoTopicLockListCell.h"
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ShapeLayer.h"

#include <gtest/gtest.h>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoDeleteLineLabel.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/device/Screen.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

// Feeds the waterfall a list of heights, one view for each entry. The cells are filled with a null
// object, so they carry no texts or picture and just their frames matter to the column test.
class Source : public QKWaterfallViewDataSource {
public:
    std::vector<double> heights;
    int numberOfViewsInWaterfallView(QKWaterfallView&) override { return int(heights.size()); }
    std::shared_ptr<QKWaterfallViewCell> waterfallView(QKWaterfallView& waterfall, int index) override
    {
        auto cell = waterfall.dequeueReusableCell<KestoTopicSaunterListCell>();
        cell->fill(waterfall, nullptr, index);
        return cell;
    }
    // The column width is ignored, so the frames a test expects depend on its own heights and not
    // on how a deal is measured.
    double waterfallView(QKWaterfallView&, int index, double) override { return heights[size_t(index)]; }
};

class KestoTopicSaunterListCellTest : public KestoTest {
protected:
    // Prices are in hundredths: the defaults read as 9.9 against 19.9, a reduced deal whose
    // discount shows. The recommendation text is not empty, so a test that needs exact heights has
    // to reset it or measure it.
    std::shared_ptr<KestoDealVo> deal(int id, int width, int height, int price = 990, int listPrice = 1990)
    {
        auto made = std::make_shared<KestoDealVo>();
        made->dealId = id;
        made->pictureWidth = width;
        made->pictureHeight = height;
        made->price = price;
        made->listPrice = listPrice;
        made->recommendReason = std::string("小编推荐：好用不贵");
        return made;
    }
    // Takes a cell through fill and layout as the waterfall would. The screen has to be set before
    // the call, since both frame and layout read its width. Index 1 keeps clear of the banner
    // path, which needs 0. The waterfall is stored in the fixture so that it outlives this call
    // while the test looks at the cell.
    std::shared_ptr<KestoTopicSaunterListCell> filled(const std::shared_ptr<Object>& object, int index = 1)
    {
        waterfall = QKWaterfallView::make(Rect::make(0, 0, screen().width, screen().height));
        auto cell = makeShared<KestoTopicSaunterListCell>(
            Rect::make(0, 0, KestoTopicSaunterListCell::layoutWidth(), 400));
        cell->fill(*waterfall, object, index);
        cell->layoutIfNeeded();
        return cell;
    }
    std::shared_ptr<QKWaterfallView> waterfall;
};

TEST_F(KestoTopicSaunterListCellTest, WidthsFollowTheScreenWidth)
{
    struct Case {
        double width, height, layout, measure;
    };
    // The measured widths are 152 * 375 / 320 = 178.125 and 152 * 414 / 320 = 196.65; the layout
    // widths add 2 to each. On the 320-point screen both are 152.
    for (const Case& c :
        {Case {320, 568, 152, 152}, Case {375, 667, 180.125, 178.125}, Case {414, 736, 198.65, 196.65}}) {
        SCOPED_TRACE(c.width);
        screen().width = c.width;
        screen().height = c.height;
        EXPECT_DOUBLE_EQ(KestoTopicSaunterListCell::layoutWidth(), c.layout);
        EXPECT_DOUBLE_EQ(KestoTopicSaunterListCell::heightWidth(), c.measure);
        // A deal of 640 x 800 pixels and no text: its picture, the bar, the gaps.
        auto tall = deal(7, 640, 800);
        // Without a text its height is 0, so the sums below are exact and do not depend on font
        // metrics.
        tall->recommendReason.reset();
        // For the 375-point screen this is 178.125 / 640 * 800 + 54 = 276.65625. The column width
        // of 100 is passed to show that it does not enter the result.
        EXPECT_DOUBLE_EQ(
            KestoTopicSaunterListCell::heightForObject(tall, 100), c.measure / 640 * 800 + 24 + 8 + 8 + 14);
        auto cell = filled(tall);
        // The drawn picture follows the layout width instead, so on the 375-point screen it is
        // 180.125 / 640 * 800 = 225.15625 high.
        EXPECT_DOUBLE_EQ(cell->imageView()->frame().size.height, c.layout / 640 * 800);
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().size.height, 0);
        EXPECT_DOUBLE_EQ(cell->maskButton()->frame().size.height, c.layout / 640 * 800 + 24 + 8 + 8 + 14);
    }
}

TEST_F(KestoTopicSaunterListCellTest, APictureWithoutAWidthIsASquare)
{
    screen().width = 320;
    screen().height = 568;
    // Covers a zero and a negative width, both sides missing, and a good width with no height,
    // which would otherwise give a picture 0 points high.
    for (const auto& [width, height] : {std::pair {0, 300}, {0, 0}, {-5, 10}, {640, 0}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto square = deal(8, width, height);
        auto cell = filled(square);
        EXPECT_DOUBLE_EQ(cell->imageView()->frame().size.height, 152);
        // Takes the square, the bar and the gaps, 206 in all, off the measured height; what is
        // left is the text, which has to be more than 0.
        const double text = KestoTopicSaunterListCell::heightForObject(square, 0) - (152 + 24 + 8 + 8 + 14);
        EXPECT_GT(text, 0);
    }
}

TEST_F(KestoTopicSaunterListCellTest, PricesDiscountAndHeart)
{
    struct Case {
        const char* name;
        int id, price, listPrice;
        bool favourite, discountShown, heart;
    };
    // Each row after the first changes one thing: equal prices hide the discount and the list
    // price, a listed id still shows a heart, and id 0 leaves the button's tag at 0 and so without
    // a heart.
    for (const Case& c : {Case {"on sale", 11, 990, 1990, false, true, true},
             Case {"full price", 12, 1990, 1990, false, false, true},
             Case {"favourite", 13, 990, 1990, true, true, true},
             Case {"no id", 0, 990, 1990, false, true, false}}) {
        SCOPED_TRACE(c.name);
        // The favourites are shared by the whole process, so each case sets its own list, and does
        // so before filling, because fill chooses the heart at once.
        KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(
            c.favourite ? makeArray({Value(c.id)}) : makeArray());
        auto cell = filled(deal(c.id, 640, 640, c.price, c.listPrice));
        EXPECT_EQ(cell->priceLabel()->text(), "¥" + std::string(c.price == 990 ? "9.9" : "19.9"));
        EXPECT_EQ(!cell->discountLabel()->isHidden(), c.discountShown);
        EXPECT_EQ(!cell->marketPriceLabel()->isHidden(), c.discountShown);
        const auto heart = static_cast<Button&>(*cell->favoritesBtn()).imageForState(ControlStateNormal);
        EXPECT_EQ(heart != nullptr, c.heart);
    }
}

// The cell is filled once, while the list is empty. After the list changes, the notification alone
// has to reach resetFavoritesBtn through the observer that fill registered.
TEST_F(KestoTopicSaunterListCellTest, AHeartChangesWithTheFavouritesWithoutAReload)
{
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray());
    auto cell = filled(deal(21, 640, 640));
    const auto before = static_cast<Button&>(*cell->favoritesBtn()).imageForState(ControlStateNormal);
    KestoDataModelSingleton::sharedInstance().setFavoriteDealIds(makeArray({Value(21)}));
    NotificationCenter::defaultCenter().postNotificationName(KestoFavoriteDealDidChangeNotification);
    const auto after = static_cast<Button&>(*cell->favoritesBtn()).imageForState(ControlStateNormal);
    // Both pictures have to exist first: a heart that merely vanished would also differ from the
    // one before.
    ASSERT_TRUE(before && after);
    EXPECT_NE(before, after);
}

TEST_F(KestoTopicSaunterListCellTest, ABannerCellIsASquareWithItsTitleAndNoPriceBar)
{
    screen().width = 320;
    screen().height = 568;
    auto banner = std::make_shared<KestoActivityVo>();
    banner->title = std::string("暖冬穿搭专题");
    banner->activityId = Value(3201);
    // Index 0 is needed here, as fill treats an activity as a banner in the first cell only.
    auto cell = filled(banner, 0);
    EXPECT_EQ(cell->imageView()->frame(), Rect::make(0, 0, 152, 152));
    EXPECT_TRUE(cell->bottomView()->frame().isEmpty());
    EXPECT_TRUE(cell->favoritesBtn()->frame().isEmpty());
    const Rect title = cell->titleLabel()->frame();
    // The title starts 12 points under the square, at 164, and the mask button reaches 14 points
    // below the title.
    EXPECT_DOUBLE_EQ(title.origin.y, 152 + 12);
    EXPECT_DOUBLE_EQ(cell->maskButton()->frame().size.height, 152 + title.size.height + 12 + 14);
    // Exact equality holds because the layout and measuring widths are both 152 on this screen, so
    // the title wraps alike in both. On the wider phones they differ by 2 points.
    EXPECT_DOUBLE_EQ(
        KestoTopicSaunterListCell::heightForObject(banner, 0), 152 + title.size.height + 14 + 12);
    // The owner's tap action gets the button alone, so the banner has to travel in its user data.
    EXPECT_EQ(cell->maskButton()->userData().objectAs<KestoActivityVo>(), banner);
}

// In the first case the columns end at 105 and 55 after two views, so the third goes right at 60
// and ends at 90, and the fourth goes right again at 95 and ends at 175; a last gap of 5 makes
// 180. In the second case both columns end at 15 and the tie goes to the left one, at 20. Column
// count and gap are not set here, so the view's defaults of 2 and 5 are tested too.
TEST_F(KestoTopicSaunterListCellTest, TheWaterfallPutsEachViewUnderTheShortestColumn)
{
    struct Case {
        double width;
        std::vector<double> heights;
        std::vector<Rect> frames;
        double contentHeight;
    };
    // Column width floor((320 - 5 * 3) / 2) = 152; floor((375 - 15) / 2) = 180.
    for (const Case& c : {Case {320, {100, 50, 30, 80},
                              {Rect::make(5, 5, 152, 100), Rect::make(162, 5, 152, 50),
                                  Rect::make(162, 60, 152, 30), Rect::make(162, 95, 152, 80)},
                              180},
             Case {375, {10, 10, 10},
                 {Rect::make(5, 5, 180, 10), Rect::make(190, 5, 180, 10), Rect::make(5, 20, 180, 10)}, 35}}) {
        SCOPED_TRACE(c.width);
        auto source = std::make_shared<Source>();
        source->heights = c.heights;
        // At 400 points high the view shows the whole content of both cases, so each index has a
        // live cell to ask for.
        auto view = QKWaterfallView::make(Rect::make(0, 0, c.width, 400));
        view->setWaterfallDataSource(source);
        view->reloadData();
        view->layoutIfNeeded();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            auto cell = view->cellForItemAtIndexPath(IndexPath {0, int(i)});
            ASSERT_TRUE(cell) << i;
            EXPECT_EQ(cell->frame(), c.frames[i]) << i;
        }
        EXPECT_DOUBLE_EQ(view->contentSize().height, c.contentHeight);
        // A footer goes under the longest column, a header above the columns.
        auto footer = View::make(Rect::make(0, 0, c.width, 44));
        auto header = View::make(Rect::make(0, 0, c.width, 20));
        view->setFooterView(footer);
        view->setHeaderView(header);
        view->layoutIfNeeded();
        // The header moves everything down by its 20 points: in the first case the footer starts
        // at 200 and the content ends at 244. The first cell moves from 5 to 25.
        EXPECT_DOUBLE_EQ(footer->frame().origin.y, c.contentHeight + 20);
        EXPECT_DOUBLE_EQ(view->contentSize().height, c.contentHeight + 20 + 44);
        EXPECT_DOUBLE_EQ(view->cellForItemAtIndexPath(IndexPath {0, 0})->frame().origin.y, 25);
    }
}

} // namespace

namespace {

// Has to be both an Object, to be set as the waterfall's owner, and a KestoTopicLockOwner, which
// the cell finds by a dynamic cast.
class LockOwner : public Object, public KestoTopicLockOwner {
public:
    bool locked = true;
    ImagePtr picture = Image::make(1, 1, 1);
    bool lockFlag() const override { return locked; }
    ImagePtr priceImage() const override { return picture; }
};

using KestoTopicLockListCellTest = KestoTopicSaunterListCellTest;

// Builds its own waterfall instead of calling filled(), which makes one without an owner and a
// cell of the other class.
TEST_F(KestoTopicLockListCellTest, PictureBadgeAndLockOnANarrowPhone)
{
    screen().width = 320;
    screen().height = 568;
    auto owner = std::make_shared<LockOwner>();
    auto waterfall = QKWaterfallView::make(Rect::make(0, 0, 320, 568));
    waterfall->setOwner(owner);
    struct Case {
        int index, price;
        bool baoyou, lockShown;
        double badgeWidth;
    };
    // Index 3 is the first that can lock. A badge width of 0 stands for no fixed value: the short
    // price text gets the fixed 43, while the longer one depends on font metrics and just has to
    // come out wider.
    for (const Case& c : {Case {0, 100, true, false, 43}, Case {3, 99900, false, true, 0}}) {
        SCOPED_TRACE(c.index);
        auto made = deal(30 + c.index, 640, 640, c.price);
        made->isBaoyou = c.baoyou;
        made->recommendReason = std::string("一行推荐");
        auto cell = makeShared<KestoTopicLockListCell>(Rect::make(0, 0, 152, 220));
        // Layout compares the tag and not the index with lockedFrom, so the tag has to be set
        // before layoutIfNeeded.
        cell->setTag(c.index);
        cell->fill(*waterfall, made, c.index);
        cell->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(cell->imageView()->frame().size.width, 152);
        EXPECT_NEAR(cell->imageView()->frame().size.height, 177.33, 0.01);
        EXPECT_EQ(cell->priceImageView()->priceLabel()->text(), c.price == 100 ? "¥ 1" : "¥ 999");
        EXPECT_EQ(cell->priceImageView()->baoyouLabel()->text().value_or(""), c.baoyou ? "包邮" : "");
        const Rect badge = cell->priceMaskView()->frame();
        if (c.badgeWidth > 0)
            EXPECT_DOUBLE_EQ(badge.size.width, c.badgeWidth);
        else
            EXPECT_GT(badge.size.width, 43);
        EXPECT_DOUBLE_EQ(badge.maxX(), 152);
        // The picture is 152 * 3.5 / 3 = 177.33 high; the badge is 30 high and ends 15 above its
        // bottom, so it starts at 132.33.
        EXPECT_DOUBLE_EQ(badge.origin.y, 177.0 + 1.0 / 3 - 45);
        auto masked = std::dynamic_pointer_cast<MaskedLayer>(cell->priceMaskView()->layer());
        ASSERT_TRUE(masked && masked->mask() && masked->mask()->path());
        EXPECT_EQ(masked->mask()->path()->corners, unsigned(RectCornerTopLeft | RectCornerBottomLeft));
        EXPECT_EQ(!cell->lockButton()->isHidden(), c.lockShown);
        const double line
            = sizeWithFont("一行推荐", Font::systemFont(12), {152 - 22, kUnbounded}, LineBreakMode::CharWrap)
                  .height;
        // The 22 are the 8 points above the text and the 14 below it.
        EXPECT_NEAR(KestoTopicLockListCell::heightForObject(made, 0), 152 * 3.5 / 3 + line + 22, 1e-9);
    }
    // The same waterfall with its page unlocked: tag 5 is past the limit, yet the lock stays
    // hidden, so tag and flag are both needed.
    owner->locked = false;
    auto open = makeShared<KestoTopicLockListCell>(Rect::make(0, 0, 152, 220));
    open->setTag(5);
    open->fill(*waterfall, deal(40, 640, 640), 5);
    open->layoutIfNeeded();
    EXPECT_TRUE(open->lockButton()->isHidden());
    EXPECT_DOUBLE_EQ(KestoTopicLockListCell::heightForObject(nullptr, 0), 200);
}

} // namespace
