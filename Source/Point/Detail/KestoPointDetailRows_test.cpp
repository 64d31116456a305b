// The detail page's rows: their heights on the three screen sizes, the winner texts, the
// receiver block, and the SKU row's flow, looks and taps.
#include "Source/Point/Detail/KestoPointDetailCells.h"

#include <gtest/gtest.h>

#include "Source/Point/Detail/KestoPointDetailDealDataSource.h"
#include "Source/Point/Detail/KestoPointDetailItems.h"
#include "Source/Point/Detail/KestoPointDetailRowHeights.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUCell.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUItem.h"
#include "models/KestoCore/KestoCore/Common/Components/SKUComponent/KestoSKUPropertyVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailRewardDealVo.h"
#include "platform/device/Screen.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

class PointDetailRowsTest : public WindowTest {
protected:
    static void setScreenSize(Size size)
    {
        // This changes the size that the row measures read, so a test whose numbers depend on the
        // width sets it first.
        screen().width = size.width;
        screen().height = size.height;
    }
    std::shared_ptr<TableView> table = TableView::make(Rect::make(0, 0, 320, 480));
};

TEST_F(PointDetailRowsTest, HeightsOnEveryScreen)
{
    struct Case {
        Size screen;
        double picture;
    };
    // The factors are the widths over 320: 375 / 320 = 1.171875 and 414 / 320 = 1.29375.
    for (const Case& c : {Case {{320, 568}, 176}, Case {{375, 667}, 176 * 1.171875}, Case {{414, 736}, 176 * 1.29375}}) {
        setScreenSize(c.screen);
        auto deal = std::make_shared<KestoPointDetailDealItem>();
        deal->dealVo = std::make_shared<KestoPointDetailRewardDealVo>();
        // Without a title only its gaps and the part below remain: 10 + 0 + 5 + 64 = 79. The
        // second check adds the measured title to the same sum.
        EXPECT_NEAR(KestoPointDetailDealCell::tableView(*table, deal), c.picture + 79, 1e-4) << c.screen.width;
        deal->dealVo->title = "保温杯";
        const double title = sizeWithFont("保温杯", Font::systemFont(15), Size {c.screen.width - 20, kUnbounded}).height;
        EXPECT_NEAR(KestoPointDetailDealCell::tableView(*table, deal), c.picture + 10 + title + 5 + 64, 1e-4);
    }
    setScreenSize({320, 568});
    auto text = std::make_shared<KestoPointDetailDealTextItem>();
    // A new item has no content, so 41 is the row's fixed part; content adds just its wrapped
    // height.
    EXPECT_DOUBLE_EQ(KestoPointDetailDealTextCell::tableView(*table, text), 41);
    text->vo->content = "1. 每位用户限兑换一次。";
    EXPECT_DOUBLE_EQ(KestoPointDetailDealTextCell::tableView(*table, text),
        sizeWithFont(*text->vo->content, Font::systemFont(13), Size {300, kUnbounded}).height + 41);
    auto winners = std::make_shared<KestoPointDetailWinnerListItem>();
    winners->winners = {"a", "b"};
    // Two names at 24 points make 48, plus 41 for the rest of the row.
    EXPECT_DOUBLE_EQ(KestoPointDetailWinnerListCell::tableView(*table, winners), 89);
    winners->winners = {"a", "b", "c", "d", "e", "f"};
    // Six names would need 144, but the list is held at 120, so 120 + 41 = 161.
    EXPECT_DOUBLE_EQ(KestoPointDetailWinnerListCell::tableView(*table, winners), 161);
    auto receiver = std::make_shared<KestoPointDetailReceiverItem>();
    receiver->address = "北京市海淀区";
    EXPECT_DOUBLE_EQ(KestoPointDetailReceiverCell::tableView(*table, receiver), 104);
    receiver->address = "北京市海淀区中关村大街一号院十二号楼三单元四层四零二室";
    const double address = sizeWithFont(*receiver->address, Font::systemFont(15), Size {209, kUnbounded}).height;
    ASSERT_GT(address, 21);
    // 83 is everything but the address. The short address above counts as a 21-point line, hence
    // 21 + 83 = 104.
    EXPECT_DOUBLE_EQ(KestoPointDetailReceiverCell::tableView(*table, receiver), address + 83);
    // The height is fixed, so it must be available without an item.
    EXPECT_DOUBLE_EQ(KestoPointDetailDisclaimerCell::tableView(*table, nullptr), 30);
}

TEST_F(PointDetailRowsTest, WinnerTexts)
{
    EXPECT_EQ(KestoPointDetailWinnerListCell::markupFor(KestoPointDetailWinnerListItem::inComing), "抽奖活动未开始，请稍候...");
    EXPECT_EQ(KestoPointDetailWinnerListCell::markupFor(KestoPointDetailWinnerListItem::inProgress), "正在抽奖中，请稍后...");
    // Set only after the end: the raffle is over, not running.
    EXPECT_EQ(KestoPointDetailWinnerListCell::markupFor(KestoPointDetailWinnerListItem::finished), "抽奖活动已结束");
    // A text that is no status key is taken as a winner's name. Only the end of the markup is
    // compared, which leaves the tag's attributes free.
    EXPECT_NE(KestoPointDetailWinnerListCell::markupFor("小王").find(">小王</font>"), std::string::npos);
}

TEST_F(PointDetailRowsTest, TheDataSourceMapsEveryRow)
{
    // The mapping goes by the item's type, so items without content are enough.
    KestoPointDetailDealDataSource source;
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoPointDetailDealItem>()).name, "KestoPointDetailDealCell");
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoPointDetailDealTextItem>()).name, "KestoPointDetailDealTextCell");
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoPointDetailDisclaimerItem>()).name, "KestoPointDetailDisclaimerCell");
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoPointDetailWinnerListItem>()).name, "KestoPointDetailWinnerListCell");
    EXPECT_EQ(source.cellClassForObject(*table, std::make_shared<KestoSKUItem>()).name, "KestoSKUCell");
}

// Records each report from the cell in order, so a test can tell both what was reported and that
// nothing else was.
class Chooser : public KestoSKUCellDelegate {
public:
    std::vector<std::pair<int, std::string>> taps;
    void propertyDidSelected(std::int32_t dimension, const std::string& id) override { taps.emplace_back(dimension, id); }
};

TEST_F(PointDetailRowsTest, TheSKURowFlowsLooksAndReports)
{
    setScreenSize({320, 568});
    auto item = std::make_shared<KestoSKUItem>();
    item->dimensionIndex = 1;
    item->propertyList = makeArray();
    // The number is the selectState: 2 is the chosen value, 0 one that can be chosen, 1 one that
    // is not available, as the looks and taps below show.
    const std::vector<std::pair<const char*, int>> values = {{"标准版", 2}, {"降噪版", 0}, {"典藏限量纪念版本", 1}, {"旗舰版", 0}};
    for (const auto& [name, state] : values) {
        auto value = std::make_shared<KestoSKUPropertyVo>();
        value->pId = "2";
        value->pName = "款式";
        // Differs from the shown name, so the check on the tap proves that the id is reported and
        // not the label's text.
        value->vId = std::string("v") + name;
        value->vName = name;
        value->selectState = state;
        item->propertyList->addObject(Value(std::static_pointer_cast<Object>(value)));
    }
    // Each line of values takes this height plus 10, on top of 45 for the rest of the row. The
    // fourth value still fits on the second line: 20 + 146 + 20 + 61 = 247.
    const double line = sizeWithFont("标准版", Font::systemFont(17), Size {280, kUnbounded}).height;
    // 20 + 61 + 20 + 61 + 20 + 146 > 300: the third value opens a second line.
    EXPECT_DOUBLE_EQ(KestoSKUCell::tableView(*table, item), 45 + 2 * (line + 10));
    // An item whose propertyList was not set has no lines and keeps just the 45.
    auto empty = std::make_shared<KestoSKUItem>();
    EXPECT_DOUBLE_EQ(KestoSKUCell::tableView(*table, empty), 45);

    showWindow();
    auto cell = makeShared<KestoSKUCell>();
    cell->setFrame(Rect::make(0, 0, 320, KestoSKUCell::tableView(*table, item)));
    window->addSubview(cell);
    cell->setObject(item);
    // The label frames are read only after this layout pass.
    cell->layoutIfNeeded();
    auto labels = cell->valueLabels();
    ASSERT_EQ(labels.size(), 4u);
    // The title comes from the values' pName with a colon added; the item itself was given none.
    EXPECT_EQ(cell->titleLabel()->text(), std::optional<std::string>("款式:"));
    EXPECT_DOUBLE_EQ(labels[0]->frame().origin.x, 20);
    EXPECT_DOUBLE_EQ(labels[1]->frame().origin.x, labels[0]->frame().maxX() + 20);
    EXPECT_DOUBLE_EQ(labels[2]->frame().origin.x, 20);
    // Positions count from the top of the values' area, so the second line starts one line and its
    // gap of 10 down.
    EXPECT_DOUBLE_EQ(labels[2]->frame().origin.y, line + 10);
    EXPECT_EQ(labels[0]->backgroundColor(), Color::make(232 / 255.0, 74 / 255.0, 106 / 255.0));
    EXPECT_EQ(labels[0]->textColor(), Color::white());
    EXPECT_EQ(labels[1]->backgroundColor(), Color::make(236 / 255.0, 236 / 255.0, 236 / 255.0));
    EXPECT_DOUBLE_EQ(labels[1]->layer()->borderWidth(), 1);
    EXPECT_EQ(labels[2]->textColor(), Color::make(213 / 255.0, 213 / 255.0, 213 / 255.0));
    EXPECT_TRUE(cell->separator()->isHidden());

    // Held here to the end of the test, so the delegate is alive whether or not the cell keeps it.
    auto chooser = std::make_shared<Chooser>();
    cell->setDelegate(chooser);
    EXPECT_TRUE(touch::tap(*labels[1]));
    EXPECT_FALSE(touch::tap(*labels[2])) << "not available: it takes no touch";
    cell->tapValue(9); // no value has that place, so no finger reaches one: the guard itself
    // One entry stands for the tap on the second value; neither the unavailable value nor the
    // place out of range added another.
    ASSERT_EQ(chooser->taps.size(), 1u);
    // The first part is the item's dimensionIndex, the second the value's vId.
    EXPECT_EQ(chooser->taps[0], (std::pair<int, std::string>(1, "v降噪版")));
}

TEST_F(PointDetailRowsTest, ReceiverBlockLines)
{
    setScreenSize({320, 568});
    showWindow();
    // The address as the 15-point system font lays it out in 209 points. One line of that
    // font measures about 21 points: one line keeps the row at 104, more make it grow.
    const auto measured = [](const std::string& text) {
        return sizeWithFont(text, Font::systemFont(15), Size {209, kUnbounded}, LineBreakMode::WordWrap)
            .height;
    };
    const double line = measured("北");
    // Makes sure that one line really is near 21 points before the cases below build on it.
    ASSERT_GT(line, 17);
    ASSERT_LT(line, 25);
    const struct {
        const char* name;
        std::string address;
        // At 15 points a character, 13 take 195 and a 14th would make 210, more than 209. So 13
        // characters fill one line, 18 take two, and 27, one more than two full lines, take three.
        int lines; // as the 209 points hold its characters, 13 to a line
    } cases[] = {
        {"no address", "", 0},
        {"short", "北京市海淀区", 1},
        {"one full line", "北京市海淀区中关村大街一号", 1},
        {"two lines", "北京市海淀区中关村大街一号院十二号楼", 2},
        {"three lines", "北京市海淀区中关村大街一号院十二号楼三单元四层四零二室", 3},
    };
    for (const auto& c : cases) {
        const bool wraps = c.lines > 1;
        // The row from the line count, not from measuring the same text again: one line and
        // less keep the 104-point row (the line is above 21 points but still one line),
        // more grow it by their lines' height.
        const double h = c.lines * line;
        // Confirms the line count against the measured text first, so a difference in the font
        // stops the test here and is not taken for a wrong row.
        ASSERT_DOUBLE_EQ(c.address.empty() ? 0 : measured(c.address), h) << c.name;
        auto item = std::make_shared<KestoPointDetailReceiverItem>();
        item->name = "李明";
        item->phone = "13800000000";
        item->address = c.address;
        const double row = KestoPointDetailReceiverCell::tableView(*table, item);
        // 62 + 21 is the same fixed 83 that makes 104 with a 21-point line.
        EXPECT_DOUBLE_EQ(row, wraps ? h + 62 + 21 : 104) << c.name;
        auto cell = makeShared<KestoPointDetailReceiverCell>();
        cell->setFrame(Rect::make(0, 0, 320, row));
        window->addSubview(cell);
        cell->setObject(item);
        cell->layoutIfNeeded();
        // The block keeps 21 points without an address too, so the phone line stands in the same
        // place for none and for one line.
        const double lines = wraps ? h : 21; // one line sits in 21 points
        if (wraps) {
            EXPECT_DOUBLE_EQ(cell->address()->frame().size.height, h) << c.name;
        }
        EXPECT_DOUBLE_EQ(cell->phoneTitle()->frame().origin.y, cell->address()->frame().origin.y + lines)
            << c.name;
        EXPECT_TRUE(cell->changeInfo()->isHidden());
        // The same sum as the row's height, 21 + 83 = 104 or the wrapped lines + 83, so the
        // content fills the row with nothing left over or cut off.
        EXPECT_DOUBLE_EQ(cell->myContent()->frame().size.height, lines + 83) << c.name;
        // The cases share one window, so each cell leaves it before the next is added.
        cell->removeFromSuperview();
    }
}

} // namespace
