#include "models/KestoHome/Home/KestoHomeOperationCells.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoHomeOperationVo.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeOperationModel.h"
#include "platform/device/Screen.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

std::vector<std::shared_ptr<KestoHomeOperationVo>> slots(std::initializer_list<int> keys)
{
    std::vector<std::shared_ptr<KestoHomeOperationVo>> out;
    for (int key : keys) {
        auto slot = std::make_shared<KestoHomeOperationVo>();
        slot->operationHomeKey = key;
        slot->primaryText = "位" + std::to_string(key);
        slot->minorText = "副" + std::to_string(key);
        out.push_back(slot);
    }
    return out;
}

class KestoHomeOperationCellsTest : public KestoTest { };

TEST_F(KestoHomeOperationCellsTest, RowHeightsFollowTheScreenWidth)
{
    auto table = TableView::make(Rect::make(0, 0, 375, 667));
    struct Case {
        double width, height, small, large;
    };
    for (const Case c : {Case {320, 568, 70, 190}, Case {375, 667, 82.03125, 222.65625},
             Case {414, 736, 90.5625, 245.8125}}) {
        SCOPED_TRACE(c.width);
        screen().width = c.width;
        screen().height = c.height;
        EXPECT_DOUBLE_EQ(KestoHomeOperation1Cell::tableView(*table, nullptr), c.small);
        EXPECT_DOUBLE_EQ(KestoHomeOperation2Cell::tableView(*table, nullptr), c.large);
    }
}

TEST_F(KestoHomeOperationCellsTest, FourSlotsUseTheWideButtonFiveTheGridAndTapsCarryTheirSlot)
{
    const double W = 375, H = 222.65625;
    auto cell = makeShared<KestoHomeOperation2Cell>();
    cell->setFrame(Rect::make(0, 0, W, H));
    auto four = std::make_shared<KestoHomeOperation2Item>();
    four->items = slots({1, 5, 6, 3});
    cell->setObject(four);
    cell->layoutIfNeeded();
    EXPECT_FALSE(cell->opt1Button()->isHidden());
    EXPECT_TRUE(cell->slotButtons()[3]->isHidden());
    EXPECT_EQ(cell->opt1Button()->frame(), Rect::make(0.4 * W, H / 2, 0.6 * W, H / 2));
    EXPECT_EQ(cell->opt1Button()->operationVo()->operationHomeKey, 3);
    EXPECT_DOUBLE_EQ(cell->vLayer2()->frame().size.height, H / 2 - 10);
    EXPECT_EQ(cell->slotButtons()[0]->frame(), Rect::make(0, 0, 0.4 * W, H));

    auto five = std::make_shared<KestoHomeOperation2Item>();
    five->items = slots({1, 5, 6, 3, 7});
    cell->setObject(five);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->opt1Button()->isHidden());
    EXPECT_EQ(cell->slotButtons()[4]->frame(), Rect::make(0.7 * W, H / 2, 0.3 * W, H / 2));
    EXPECT_DOUBLE_EQ(cell->vLayer2()->frame().size.height, H - 10);
    EXPECT_EQ(cell->slotButtons()[2]->titleForState(ControlStateNormal), "位6");
    EXPECT_EQ(cell->slotButtons()[2]->subTitleLabel()->text(), "副6");

    std::vector<int> tapped;
    cell->setOperationAction([&](KestoHomeOperationBaseButton& button) {
        tapped.push_back(button.operationVo()->operationHomeKey);
    });
    cell->slotButtons()[4]->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(tapped, std::vector<int> {7});

    // The small row: two halves, a slot missing hides its button.
    auto small = makeShared<KestoHomeOperation1Cell>();
    small->setFrame(Rect::make(0, 0, W, 82.03125));
    auto pair = std::make_shared<KestoHomeOperation1Item>();
    pair->items = slots({2});
    small->setObject(pair);
    small->layoutIfNeeded();
    EXPECT_FALSE(small->button1()->isHidden());
    EXPECT_TRUE(small->button2()->isHidden());
    EXPECT_EQ(small->button1()->frame(), Rect::make(0, 0, W / 2, 82.03125));
    EXPECT_DOUBLE_EQ(small->vLayer1()->frame().origin.x, W / 2);
}

} // namespace
