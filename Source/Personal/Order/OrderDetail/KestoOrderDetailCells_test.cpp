// The order detail's rows and total bar on their own: heights, the address label's place,
// the marked-up price, postage and total runs, reuse, and the named layers added once.
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailCells.h"

#include <gtest/gtest.h>

#include "Source/Personal/Order/OrderDetail/KestoOrderDetailItems.h"
#include "Source/Personal/Order/OrderDetail/KestoOrderDetailTotalPriceView.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {

// Lays the cell out by calling layoutSubviews directly after layoutIfNeeded, so layout runs at
// least once even when none is pending, and a repeated pass gets exercised too. The frame is 100
// high whatever height the cell class reports.
template <typename Cell>
std::shared_ptr<Cell> makeCell(const std::shared_ptr<Object>& item, double width = 375)
{
    auto cell = makeShared<Cell>();
    cell->setFrame(Rect::make(0, 0, width, 100));
    cell->setObject(item);
    cell->layoutIfNeeded();
    cell->layoutSubviews();
    return cell;
}

// Counts direct sublayers only. 0 means the layer was never added, and 2 or more means the guard
// by name failed.
int named(View& view, const std::string& name)
{
    int n = 0;
    for (const auto& layer : view.layer()->sublayers())
        if (layer->name() == name) ++n;
    return n;
}

} // namespace

// Height and label position are checked on the same item because both follow from how tall the
// address measures.
TEST(KestoOrderDetailCells, HeightsAndTheAddressPlace)
{
    auto table = TableView::make(Rect::make(0, 0, 375, 600));
    struct Case {
        const char* address;
        double height, labelY;
    };
    // An empty address has to behave like a one-line one: 72 and 22. The long one wraps past 20
    // points at a width of 240, which gives 77 and 30.
    for (const Case& c : {Case {"上海市徐汇区", 72, 22}, Case {"", 72, 22},
             Case {"上海市徐汇区漕溪北路 88 号 3 号楼 1201 室，门口有快递柜请放柜", 77, 30}}) {
        auto item = std::make_shared<KestoOrderDetailOrderContactItem>();
        item->address = Value(c.address);
        item->name = Value("王小明");
        EXPECT_EQ(KestoOrderDetailOrderContactCell::tableView(*table, item), c.height) << c.address;
        auto cell = makeCell<KestoOrderDetailOrderContactCell>(item);
        EXPECT_EQ(cell->addressContentLabel()->frame().origin.y, c.labelY) << c.address;
        EXPECT_EQ(cell->addressContentLabel()->frame().origin.x, 70);
        EXPECT_EQ(cell->nameLabel()->text(), std::optional<std::string>("收货人:王小明"));
        // The item's phone is never set, so only the caption may appear.
        EXPECT_EQ(cell->phoneLabel()->text(), std::optional<std::string>("手机号:"));
        EXPECT_TRUE(cell->addressTextView()->isHidden());
    }
    auto spacer = std::make_shared<KestoOrderDetailEmptyItem>();
    // The default height is a float, yet an exact comparison works because 10 and 80 have exact
    // float values.
    EXPECT_EQ(KestoOrderDetailEmptyCell::tableView(*table, spacer), 10);
    spacer->emptyCellHeight = 80;
    EXPECT_EQ(KestoOrderDetailEmptyCell::tableView(*table, spacer), 80);
    // A null object shows that these heights don't depend on the row's content.
    EXPECT_EQ(KestoOrderDetailDealContentCell::tableView(*table, nullptr), 93);
    EXPECT_EQ(KestoOrderDetailDealInfoCell::tableView(*table, nullptr), 55);
    EXPECT_EQ(KestoOrderDetailOrderStatusCell::tableView(*table, nullptr), 30);
}

// Three places turn amounts into text: the goods price takes yuan, while postage and the total
// take fen. Each table mixes present, zero and nil values.
TEST(KestoOrderDetailCells, PriceAndPostageRuns)
{
    struct Price {
        Value points;
        const char* yuan;
        const char* shown;
        std::size_t runs;
    };
    // Points of 0, nil and 0.5 all count as none. With points there are three runs: points, "+￥"
    // and price. Without them the points run goes and two are left.
    for (const Price& p :
        {Price {Value("30"), "19.9", "30积分+￥19.9", 3}, Price {Value("0"), "19.9", "￥19.9", 2},
            Price {Value(), "5", "￥5", 2}, Price {Value("0.5"), "5", "￥5", 2}}) {
        auto item = std::make_shared<KestoOrderDetailDealContentItem>();
        item->score = p.points;
        item->price = p.yuan;
        // State 1 is what makes the cancel button visible further down.
        item->orderStatus = 1;
        auto cell = makeCell<KestoOrderDetailDealContentCell>(item);
        EXPECT_EQ(cell->priceHtmlLabel()->text(), std::optional<std::string>(p.shown));
        const auto markup = KestoOrderDetailPriceMarkup(p.points, p.yuan);
        // Parsing the markup again checks how it is split into runs, which the label's plain text
        // can't show.
        EXPECT_EQ(RichTextLabel::parse(markup, Font::systemFont(14), Color::black()).runs().size(), p.runs)
            << markup;
        EXPECT_EQ(cell->priceHtmlLabel()->frame(), Rect::make(133, 67, 120, 25));
        EXPECT_FALSE(cell->cancelButton()->isHidden());
        // The rich label already shows points and price, so a visible plain label would show them
        // twice.
        EXPECT_TRUE(cell->scoreLabel()->isHidden() && cell->priceLabel()->isHidden());
    }
    struct Postage {
        Value fen;
        const char* shown;
        double y;
    };
    // 600 fen is 6 yuan. The -5 case pins down that a negative postage reads as free, like 0 and
    // nil, and takes the same y of 33.
    for (const Postage& p : {Postage {Value("600"), "￥6", 31}, Postage {Value("0"), "包邮", 33},
             Postage {Value(), "包邮", 33}, Postage {Value("-5"), "包邮", 33}}) {
        auto item = std::make_shared<KestoOrderDetailDealInfoItem>();
        item->freight = p.fen;
        auto cell = makeCell<KestoOrderDetailDealInfoCell>(item);
        EXPECT_EQ(cell->freightHtmlLabel()->text(), std::optional<std::string>(p.shown));
        EXPECT_EQ(cell->freightHtmlLabel()->frame().origin.y, p.y);
    }
    struct Total {
        Value score, amount;
        const char* shown;
    };
    // 990 fen gives 9.9. A nil amount still prints "￥0", and a score of 0 drops the points part
    // just as nil does.
    for (const Total& t : {Total {Value("100"), Value("990"), "100积分+￥9.9"},
             Total {Value(), Value("990"), "￥9.9"}, Total {Value("0"), Value(), "￥0"}}) {
        auto bar = KestoOrderDetailTotalPriceView::make(Rect::make(0, 0, 375, 32));
        auto order = std::make_shared<KestoOrderBVO>();
        order->score = t.score;
        order->amount = t.amount;
        // The second call stands for a reload of the same order; the count of line layers below
        // must stay at 1 after it.
        bar->resetFrame(order);
        bar->resetFrame(order);
        EXPECT_EQ(bar->priceContentLabel()->text(), std::optional<std::string>(t.shown));
        EXPECT_EQ(bar->priceLabel()->text(), std::optional<std::string>("总金额:"));
        EXPECT_EQ(bar->priceLabel()->frame(), Rect::make(10, 7, 55, 18));
        EXPECT_EQ(named(*bar, KestoOrderDetailTotalPriceView::lineLayerName), 1);
    }
}

// The first item fills every text that the second leaves unset, so anything left over from the
// first order would show.
TEST(KestoOrderDetailCells, ReuseKeepsNoEarlierOrderAndLayersComeOnce)
{
    auto first = std::make_shared<KestoOrderDetailDealContentItem>();
    first->contentInfo = Value("保温饭盒");
    first->styleInfo = "颜色:红 ";
    first->price = "9.9";
    first->orderStatus = 1;
    auto cell = makeCell<KestoOrderDetailDealContentCell>(first);
    EXPECT_EQ(cell->contentInfo()->text(), std::optional<std::string>("保温饭盒"));
    // Follows the table's order of calls, reuse before the next fill. The checks after it hold
    // whichever of the two clears a text.
    cell->prepareForReuse();
    auto second = std::make_shared<KestoOrderDetailDealContentItem>();
    second->orderStatus = 3;
    cell->setObject(second);
    cell->layoutSubviews();
    // value_or accepts both a label without text and one with an empty text.
    EXPECT_EQ(cell->contentInfo()->text().value_or(""), "");
    EXPECT_EQ(cell->styleInfo()->text().value_or(""), "");
    EXPECT_TRUE(cell->cancelButton()->isHidden());
    // The cell has been laid out again for the second order by now, and there is still a single
    // line.
    EXPECT_EQ(named(*cell->customContent(), "lineLayer"), 1);

    auto status = std::make_shared<KestoOrderDetailOrderStatusItem>();
    status->orderStatus = 5;
    auto statusCell = makeCell<KestoOrderDetailOrderStatusCell>(status);
    // makeCell has already laid the cell out, so this is an extra pass over both named layers.
    statusCell->layoutSubviews();
    EXPECT_EQ(named(*statusCell->customContent(), "dashLineLayer"), 1);
    EXPECT_EQ(named(*statusCell->customContent(), "lineLayer"), 1);
    EXPECT_EQ(statusCell->statusLabel()->text(), std::optional<std::string>("交易成功"));
    EXPECT_FALSE(statusCell->clearButton()->isHidden());
    status->orderStatus = 1;
    // Filled again without prepareForReuse, so setObject alone has to change the text and hide the
    // button it showed for state 5.
    statusCell->setObject(status);
    EXPECT_EQ(statusCell->statusLabel()->text(), std::optional<std::string>("等待买家付款"));
    EXPECT_TRUE(statusCell->clearButton()->isHidden());

    // Rows other than the status and the spacer draw the bottom hairline; the bordered rows
    // are the app's bordered cell, value-1 style and all.
    auto info = makeCell<KestoOrderDetailSellerInfoCell>(std::make_shared<KestoOrderDetailSellerInfoItem>());
    EXPECT_TRUE(info->borderBackgroundView()->needDrawBottomLine());
    // makeCell passes no style, so Value1 comes from the cell classes and not from the caller.
    EXPECT_EQ(info->style(), TableViewCellStyle::Value1);
    EXPECT_EQ(statusCell->style(), TableViewCellStyle::Value1);
    EXPECT_FALSE(statusCell->borderBackgroundView()->needDrawBottomLine());
    auto spacer = std::make_shared<KestoOrderDetailEmptyItem>();
    // The item's default is true, so only false can show that the flag reaches the background.
    spacer->needBottomLine = false;
    auto empty = makeCell<KestoOrderDetailEmptyCell>(spacer);
    auto background = std::dynamic_pointer_cast<KestoBorderCellBackgroundView>(empty->backgroundView());
    // ASSERT stops the test here if the cast fails, since the next line dereferences the pointer.
    ASSERT_TRUE(background);
    EXPECT_FALSE(background->needDrawBottomLine());
}
