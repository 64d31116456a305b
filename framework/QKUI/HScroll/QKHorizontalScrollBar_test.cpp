/*
 * Follows one bar in a window through measuring, selection by code and taps, while a delegate logs
 * what it is told. Row heights are read as tab widths, because the table lies on its side.
 */
#include "framework/QKUI/HScroll/QKHorizontalScrollBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Touch.h"
#include "tests/support/WindowTest.h"

using namespace platform;

namespace {

// Both callbacks write to one list, so their order can be checked as well as their values.
struct Taps : QKHorizontalScrollBarDelegate {
    std::vector<std::string> calls;
    void didSelectItemAtIndex(int index) override { calls.push_back("index " + std::to_string(index)); }
    void didSelectItem(const Value& item) override { calls.push_back("item " + std::string(item.string().value_or(""))); }
};

class HorizontalScrollBar : public WindowTest { };

TEST_F(HorizontalScrollBar, TabsRunLeftToRightAndTapsTellTheIndexThenTheEntry)
{
    showWindow(Rect::make(0, 0, 320, 480));
    auto bar = QKHorizontalScrollBar::make(Rect::make(0, 100, 320, 40));
    window->addSubview(bar);
    EXPECT_EQ(bar->frame(), Rect::make(0, 100, 320, 40));
    EXPECT_EQ(bar->numberOfRowsInSection(0), 0); // no items, no tabs
    bar->setItems({Value("女装"), Value("男装鞋包"), Value("a")});
    // Each tab as wide as its title plus 20 (14-point CJK characters are 14 wide).
    EXPECT_EQ(bar->rectForRowAtIndexPath({0, 0}).size.height, 2 * 14 + 20);
    // 4 * 14 + 20 = 76, so after the first tab's 48 this one runs from x 48 to 124.
    EXPECT_EQ(bar->rectForRowAtIndexPath({0, 1}).size.height, 4 * 14 + 20);
    bar->setItemWidth(80);
    // setItemWidth only stores the number; the rows are measured again on a reload.
    bar->reloadData();
    EXPECT_EQ(bar->rectForRowAtIndexPath({0, 2}).size.height, 80);
    // 1 is not above 1, so the width comes from the title again: 48.
    bar->setItemWidth(1);
    bar->reloadData();
    EXPECT_EQ(bar->rectForRowAtIndexPath({0, 0}).size.height, 48);

    auto taps = std::make_shared<Taps>();
    bar->setBarDelegate(taps);
    bar->selectItem(1); // by code: the delegate is not told
    EXPECT_EQ(bar->selectedIndex(), 1);
    EXPECT_TRUE(taps->calls.empty());
    // The second tab, touched where the strip draws it (x from 48 to 124), then the first.
    ASSERT_TRUE(touch::tapRow(*bar, IndexPath::make(1, 0)));
    EXPECT_EQ(taps->calls, (std::vector<std::string> {"index 1", "item 男装鞋包"}));
    // IndexPath::make takes the row first, while the braced form {0, 1} takes the section first.
    ASSERT_TRUE(touch::tapRow(*bar, IndexPath::make(0, 0)));
    EXPECT_EQ(bar->selectedIndex(), 0);
    EXPECT_EQ(taps->calls.back(), "item 女装");
    // Asks the bar for the cell directly, to see that it was handed its item.
    EXPECT_EQ(*std::static_pointer_cast<QKHorizontalScrollBarCell>(bar->cellForRowAtIndexPath({0, 0}))
                   ->item()
                   .string(),
        "女装");
    bar->setItems({});
    EXPECT_EQ(bar->numberOfRowsInSection(0), 0);
}

} // namespace
