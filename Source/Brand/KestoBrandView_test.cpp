// The brand card and the deal list's brand summary: the time left as the card tells it,
// the discount, the rules strip, the title, the margins by screen and the one tap button.
#include "Source/Brand/KestoBrandView.h"

#include <gtest/gtest.h>

#include "Source/Brand/KestoBrandCell.h"
#include "Source/Brand/KestoBrandTableHeaderView.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/device/Screen.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Turns an offset from now into the text form the sale times have, so a negative offset is in the
// past. The pattern stops at whole seconds. The boundary cases need the card to read the same now
// as this does: one second of drift would turn "剩60分" into "剩59分".
std::string inSeconds(double seconds)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
}

class KestoBrandViewTest : public KestoTest {
protected:
    // An open sale to start from: begun an hour ago, two days left, discount 3.5. The callback
    // runs last so that it can overwrite any of these; a null one is an empty function and is
    // skipped.
    std::shared_ptr<KestoBrandItem> brand(const std::function<void(KestoBrandVo&)>& fill)
    {
        auto item = std::make_shared<KestoBrandItem>();
        item->brandID = "5001";
        item->brandVo->name = "木森衣舍";
        item->brandVo->price1 = "9.9";
        item->brandVo->discount1 = "3.5";
        item->brandVo->beginTime = inSeconds(-3600);
        item->brandVo->deadline = inSeconds(2 * 86400);
        if (fill) fill(*item->brandVo);
        return item;
    }
    // The cell has its frame before it is filled, so the fill works with the final width. Layout
    // is then forced on the cell and on the card, because the tests read frames straight away.
    // Only the width follows the screen; the height stays at 234.375, the row of the 375-point
    // screen.
    std::shared_ptr<KestoBrandCell> filled(const std::shared_ptr<KestoBrandItem>& item)
    {
        auto cell = makeShared<KestoBrandCell>();
        cell->setFrame(Rect::make(0, 0, screenBounds().size.width, 234.375));
        cell->setObject(item);
        cell->layoutIfNeeded();
        cell->brandView()->layoutIfNeeded();
        return cell;
    }

    VirtualClockScope clock;
};

TEST_F(KestoBrandViewTest, TheTimeLeftAndItsClock)
{
    const auto picture = [](const char* name) { return QKURLCache::sharedCache()->imageForURL(name); };
    struct Case {
        const char* name;
        double beginIn;
        double endIn;
        const char* text;
        const char* clockPicture; // nullptr: left as it was
    };
    // A unit is used only when more than one whole one is left: exactly 86400 s reads as 24 hours,
    // exactly 3600 s as 60 minutes, and exactly 60 s as the closing text. Amounts round down, so 2
    // days 3 hours gives 2. A beginning still ahead wins over the days left, and minutes share the
    // hour picture.
    const Case cases[] = {
        {"begins tomorrow", 86400, 3 * 86400, "未开始", "bundle://muying_tomorrow_clock@2x.png"},
        {"2 days 3 hours", -60, 2 * 86400 + 3 * 3600, "剩2天", "bundle://muying_day_clock@2x.png"},
        {"exactly a day", -60, 86400, "剩24小时", "bundle://muying_hour_clock@2x.png"},
        {"23 h 59 min", -60, 23 * 3600 + 59 * 60, "剩23小时", "bundle://muying_hour_clock@2x.png"},
        {"exactly an hour", -60, 3600, "剩60分", "bundle://muying_hour_clock@2x.png"},
        {"59 min 59 s", -60, 3599, "剩59分", "bundle://muying_hour_clock@2x.png"},
        {"61 s", -60, 61, "剩1分", "bundle://muying_hour_clock@2x.png"},
        {"60 s", -60, 60, "即将下架", "bundle://muying_hour_clock@2x.png"},
        {"ended", -7200, -60, "", nullptr},
    };
    // Each case gets a new image view, so a clock set by an earlier case can't pass for this
    // one's.
    for (const auto& c : cases) {
        auto clockView = ImageView::make(nullptr);
        const std::string text
            = KestoBrandView::expairDateString(inSeconds(c.endIn), inSeconds(c.beginIn), clockView.get());
        EXPECT_EQ(text, c.text) << c.name;
        if (c.clockPicture)
            EXPECT_EQ(clockView->image(), picture(c.clockPicture)) << c.name;
        else
            EXPECT_FALSE(clockView->image()) << c.name;
    }
    // An end that does not parse and an absent one both give empty text, and neither path may
    // touch the null clock.
    EXPECT_EQ(KestoBrandView::expairDateString(std::string("明天"), std::nullopt, nullptr), "");
    EXPECT_EQ(KestoBrandView::expairDateString(std::nullopt, std::nullopt, nullptr), "");
}

TEST_F(KestoBrandViewTest, AnEndedSaleTakesNoRoomForTheClock)
{
    auto open = filled(brand(nullptr));
    auto& card = *open->brandView();
    EXPECT_EQ(card.timeLabel.lock()->text(), "剩2天");
    EXPECT_GT(card.timeImageView.lock()->frame().size.width, 0);
    EXPECT_GT(card.timeBackView.lock()->frame().size.width, card.timeLabel.lock()->frame().size.width);

    // The end is ten seconds past while the beginning is a day ahead: the ended check has to win
    // over the "未开始" one.
    auto ended = filled(brand([](KestoBrandVo& vo) {
        vo.beginTime = inSeconds(86400);
        vo.deadline = inSeconds(-10);
    }));
    auto& gone = *ended->brandView();
    EXPECT_EQ(gone.timeLabel.lock()->text().value_or(""), "") << "no time text even though it begins later";
    EXPECT_TRUE(gone.timeImageView.lock()->frame().isEmpty());
    EXPECT_TRUE(gone.timeBackView.lock()->frame().isEmpty());
    // The same card filled again with an open sale finds its clock's place again.
    ended->setObject(brand(nullptr));
    // The card reference taken before the refill is still the one read, so the cell has to keep
    // its card from one fill to the next.
    ended->brandView()->layoutIfNeeded();
    EXPECT_GT(gone.timeImageView.lock()->frame().size.width, 0);
}

TEST_F(KestoBrandViewTest, DiscountRulesTitleAndPrice)
{
    auto plain = filled(brand(nullptr));
    auto& card = *plain->brandView();
    EXPECT_FALSE(card.discount1.lock()->isHidden());
    EXPECT_EQ(card.discount1.lock()->attributedText()->string(), "3.5折");
    EXPECT_EQ(card.price1.lock()->text(), "¥9.9起");
    EXPECT_TRUE(card.limitLabel->isHidden()) << "no rules: no strip";
    EXPECT_EQ(card.dealImageView1->frame(), plain->dealImageViewRect());
    EXPECT_GT(plain->dealImageViewRect().size.height, 150) << "the nib's picture, scaled";
    EXPECT_TRUE(card.bottomView1->isHidden());
    EXPECT_EQ(card.titleLabel.lock()->text(), "木森衣舍");

    // "0.0" and an empty string both count as no discount and hide the label, whereas a price of
    // "0" is still shown. The sale's title replaces the brand's name when there is one.
    for (const char* none : {"0.0", ""}) {
        auto noDiscount = filled(brand([none](KestoBrandVo& vo) {
            vo.discount1 = none;
            vo.price1 = "0";
            vo.title = "冬季专场";
            vo.descriString = "满199减20 满299减50";
        }));
        auto& other = *noDiscount->brandView();
        EXPECT_TRUE(other.discount1.lock()->isHidden()) << none;
        EXPECT_EQ(other.price1.lock()->text(), "¥0起");
        EXPECT_EQ(other.titleLabel.lock()->text(), "冬季专场");
        EXPECT_FALSE(other.limitLabel->isHidden());
        EXPECT_FALSE(other.bottomView1->isHidden());
        EXPECT_EQ(other.limitLabel->text(), "满199减20 满299减50");
    }
}

TEST_F(KestoBrandViewTest, MarginsAndRowHeightsFollowTheScreen)
{
    struct Case {
        double width, height, margin, row;
    };
    // Rows scale from the 320-point design: 200 * 375 / 320 = 234.375. The frame checks below use
    // the margin to 1e-9, so on the small screen it has to be 6.826667 as written; an unrounded 8
    // * 320 / 375 differs by about 3e-7 and would fail them.
    for (const auto& c :
        {Case {320, 568, 6.826667, 200}, Case {375, 667, 8, 234.375}, Case {414, 736, 8.832, 258.75}}) {
        // The screen is set before anything is built, since the cell's width and the margin depend
        // on it.
        screen().width = c.width;
        screen().height = c.height;
        EXPECT_NEAR(KestoBrandView::margin(), c.margin, 1e-6) << c.width;
        auto table = TableView::make(Rect::make(0, 0, c.width, c.height));
        EXPECT_NEAR(KestoBrandCell::tableView(*table, nullptr), c.row, 1e-4) << c.width;
        auto cell = filled(brand(nullptr));
        auto& card = *cell->brandView();
        // On the 375-point screen the card is 306 * 375 / 320 = 358.59375 wide and starts at
        // 8.203125. Its top offset of 7 is not scaled.
        EXPECT_NEAR(card.frame().size.width, 306 * c.width / 320, 1e-4) << c.width;
        EXPECT_NEAR(card.frame().origin.x, (c.width - card.frame().size.width) / 2, 1e-9);
        EXPECT_EQ(card.frame().origin.y, 7);
        // The top bar is laid out from the right: the price ends at the margin plus 2 from the
        // card's edge, the discount one margin before the price, the title half a margin before
        // the discount. At 375 points the price ends at 358.59375 - 8 - 2 = 348.59375.
        const Rect price = card.price1.lock()->frame();
        EXPECT_NEAR(price.maxX(), card.bounds().size.width - c.margin - 2, 1e-9) << c.width;
        const Rect discount = card.discount1.lock()->frame();
        EXPECT_NEAR(discount.maxX(), price.origin.x - c.margin, 1e-9);
        EXPECT_GE(discount.size.width, 40);
        EXPECT_NEAR(discount.origin.y, price.origin.y - 6.5, 1e-9);
        EXPECT_NEAR(card.titleLabel.lock()->frame().maxX(), discount.origin.x - c.margin / 2, 1e-9);
    }
}

TEST_F(KestoBrandViewTest, ACellFilledManyTimesKeepsOneTapButtonForItsLastItem)
{
    auto cell = filled(brand(nullptr));
    std::shared_ptr<KestoBrandItem> last;
    for (int i = 0; i < 6; ++i) {
        last = brand(nullptr);
        last->brandID = std::to_string(6000 + i);
        cell->prepareForReuse();
        cell->setObject(last);
    }
    // After seven fills a button added by each fill would show up here as a count above one. The
    // one that remains must carry the item of the last fill, "6005", or a tap would open an
    // earlier brand.
    int buttons = 0;
    for (const auto& sub : cell->brandView()->subviews())
        if (std::dynamic_pointer_cast<KestoTabButton>(sub)) ++buttons;
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(cell->brandView()->maskButton()->userData().objectAs<KestoBrandItem>(), last);
    EXPECT_EQ(cell->brandView()->maskButton()->frame(), cell->brandView()->bounds());
}

TEST_F(KestoBrandViewTest, TheSummaryShowsTheTitleOrTheDiscountAndPrice)
{
    KestoBrandTableHeaderView::registerNib();
    auto header = std::dynamic_pointer_cast<KestoBrandTableHeaderView>(
        platform::Nib::loadNibNamed(KestoBrandTableHeaderView::nibName).back());
    ASSERT_TRUE(header);
    // With a title, the discount label carries that title and the other two labels are hidden. The
    // same header is then filled without one, so each fill has to undo the hidden flags of the one
    // before.
    header->setItem(brand([](KestoBrandVo& vo) { vo.title = "冬季专场"; }));
    EXPECT_EQ(header->titleLabel.lock()->text(), "木森衣舍");
    EXPECT_FALSE(header->discountLabel.lock()->isHidden());
    EXPECT_EQ(header->discountLabel.lock()->text(), "冬季专场");
    EXPECT_TRUE(header->descLabel.lock()->isHidden());
    EXPECT_TRUE(header->lowPriceLabel.lock()->isHidden());

    header->setItem(brand(nullptr));
    EXPECT_TRUE(header->discountLabel.lock()->isHidden());
    EXPECT_EQ(header->descLabel.lock()->text(), "3.5折");
    // The yen sign here is the full-width "￥", unlike the card's "¥"; the comparison tells them
    // apart.
    EXPECT_EQ(header->lowPriceLabel.lock()->text(), "￥9.9起");
    EXPECT_FALSE(header->lowPriceLabel.lock()->isHidden());
    EXPECT_EQ(header->backgroundColor(), Color::white());

    // A sale without a discount: its low price, and no "0.0折".
    header->setItem(brand([](KestoBrandVo& vo) { vo.discount1 = "0.0"; }));
    EXPECT_TRUE(header->descLabel.lock()->isHidden());
    EXPECT_FALSE(header->lowPriceLabel.lock()->isHidden());
    EXPECT_EQ(header->lowPriceLabel.lock()->text(), "￥9.9起");
}

} // namespace
