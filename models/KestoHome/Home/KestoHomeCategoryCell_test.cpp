/*
 * Checks the category row from the model's records through to a tap: positions, tags, the today
 * dot over two days, a row of three, and the action. The records come from KestoHomeCategoryModel,
 * so the button tags are the ones the model assigns, and a virtual clock moves the day on.
 */
#include "models/KestoHome/Home/KestoHomeCategoryCell.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoHome/Home/KestoHomeCategoryModel.h"
#include "models/KestoHome/Home/KestoHomeForwardController.h"
#include "models/KestoHome/Home/KestoHomeTabButton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"
#include "tests/support/Touch.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

class KestoHomeCategoryCellTest : public KestoTest {
protected:
    // Lays the cell out at once at width 375 so that the frames can be read. Every call makes a
    // new cell, so a dot found on it was put there by that call.
    std::shared_ptr<KestoHomeCategoryCell> cellFor(std::vector<std::shared_ptr<KestoCategoryVo>> records)
    {
        auto row = std::make_shared<KestoHomeCategoryItem>();
        row->items = std::move(records);
        auto cell = makeShared<KestoHomeCategoryCell>();
        cell->setFrame(Rect::make(0, 0, 375, KestoHomeCategoryCell::rowHeight));
        cell->setObject(row);
        cell->layoutIfNeeded();
        return cell;
    }
    static bool hasDot(KestoHomeTabButton& button)
    {
        return button.viewWithTag(KestoHomeCategoryCell::todayDotTag) != nullptr;
    }
    VirtualClockScope clock;
};

TEST_F(KestoHomeCategoryCellTest, FourButtonsWithEqualGapsTheirTagsAndTheTodayDot)
{
    auto records = KestoHomeCategoryModel().getCategoryItems().front()->items;
    // The cell receives these same record objects, which is why the userData check below can
    // compare pointers.
    records[1]->tag = -4; // a today entry in second place
    auto cell = cellFor(records);
    const auto& buttons = cell->buttons();
    ASSERT_EQ(buttons.size(), 4u);
    const double gap = (375 - 4 * KestoHomeCategoryCell::buttonWidth) / 5;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(buttons[i]->isHidden());
        EXPECT_EQ(buttons[i]->tag(), 5 + i);
        EXPECT_DOUBLE_EQ(
            buttons[i]->frame().origin.x, i * KestoHomeCategoryCell::buttonWidth + (i + 1) * gap);
        EXPECT_EQ(buttons[i]->userData().objectAs<KestoCategoryVo>(), records[i]);
    }
    EXPECT_EQ(buttons[3]->titleForState(ControlStateNormal), "更多");
    buttons[0]->layoutIfNeeded();
    // A 40 wide image centred in the 64 wide button starts at (64 - 40) / 2 = 12.
    EXPECT_EQ(buttons[0]->imageView()->frame(), Rect::make(12, 8, 40, 40));
    EXPECT_TRUE(hasDot(*buttons[1]));
    EXPECT_FALSE(hasDot(*buttons[0]));

    // Opened today: gone on every redraw of the day, back the next day.
    UserDefaults::standard().setObject(Value("20260101"), UserDefaultKeyHomeToday);
    cell = cellFor(records);
    EXPECT_FALSE(hasDot(*cell->buttons()[1]));
    // One day in seconds: the stored "20260101" no longer equals the current day, so the dot is
    // due again.
    clock.advance(86400);
    cell = cellFor(records);
    EXPECT_TRUE(hasDot(*cell->buttons()[1]));

    // Three records: the fourth button stays hidden.
    records.pop_back();
    cell = cellFor(records);
    EXPECT_TRUE(cell->buttons()[3]->isHidden());
    EXPECT_FALSE(cell->buttons()[2]->isHidden());

    // A tap goes where the screen said.
    std::vector<int> tapped;
    cell->setCategoryAction([&](KestoHomeTabButton& button) { tapped.push_back(button.tag()); });
    const auto shown = touch::showAlone(cell);
    EXPECT_TRUE(touch::tap(cell->buttons()[2]));
    // The third button is at position 2, and 2 + 5 gives tag 7.
    EXPECT_EQ(tapped, std::vector<int> {7});
}

} // namespace
