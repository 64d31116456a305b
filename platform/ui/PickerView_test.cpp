#include "platform/ui/PickerView.h"

#include <gtest/gtest.h>

#include "platform/device/Screen.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Two wheels of twenty rows, 40 points high; what the delegate is told.
struct Wheels : PickerViewDataSource, PickerViewDelegate {
    std::vector<std::pair<int, int>> selected;
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return 20; }
    std::optional<std::string> pickerViewTitleForRow(PickerView&, int row, int) override
    {
        return std::to_string(row);
    }
    void pickerViewDidSelectRow(PickerView&, int row, int component) override
    {
        selected.emplace_back(component, row);
    }
    double pickerViewRowHeightForComponent(PickerView&, int) override { return 40; }
};

class PickerViewTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto page = showPage();
        picker = PickerView::make({0, screenBounds().size.height - 216, screenBounds().size.width, 216});
        picker->setDataSource(wheels);
        picker->setDelegate(wheels);
        page->addSubview(picker);
        picker->selectRow(10, 0);
        picker->selectRow(10, 1);
    }

    std::shared_ptr<Wheels> wheels = std::make_shared<Wheels>();
    std::shared_ptr<PickerView> picker;
};

TEST_F(PickerViewTest, ADragTurnsTheWheelUnderTheFingerARowPerRowHeight)
{
    const double left = picker->bounds().size.width / 4, right = left * 3, middle = 108;
    const auto advance = [this](double s) { clock.advance(s); };
    struct Case {
        double x, distance;
        int component, row;
    };
    const Case cases[] = {
        {left, 110, 0, 7},   // down: the rows above come into the middle
        {right, -110, 1, 13}, // up: the rows below
        {left, -2000, 0, 19}, // past the end: the last row
        {left, 4, 0, 19},     // a finger that barely moves taps the middle row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        wheels->selected.clear();
        ASSERT_TRUE(touch::drag(*picker, {c.x, middle}, {c.x, middle + c.distance}, advance));
        EXPECT_EQ(picker->selectedRowInComponent(c.component), c.row);
        EXPECT_EQ(wheels->selected, (std::vector<std::pair<int, int>> {{c.component, c.row}}));
    }
    // A tap on the row under the middle one selects it.
    wheels->selected.clear();
    ASSERT_TRUE(touch::tap(*picker, {right, middle + 40}));
    EXPECT_EQ(picker->selectedRowInComponent(1), 14);
    EXPECT_EQ(picker->selectedRowInComponent(0), 19);
}

} // namespace
