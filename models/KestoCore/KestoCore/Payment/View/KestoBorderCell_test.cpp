// The app's bordered cell: made with the value-1 style whatever is asked, and what a
// KestoBorderItem sets on it (the drawn fill, no highlight or accessory when it cannot be
// selected), also when the same item is set again.
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCell.h"

#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBorderItem.h"
#include "models/KestoCore/KestoCore/Payment/View/KestoBorderCellBackgroundView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Render.h"

using namespace platform;

namespace {

std::shared_ptr<KestoBorderCell> makeCell(TableViewCellStyle style = TableViewCellStyle::Default)
{
    auto cell = makeShared<KestoBorderCell>(style, "border");
    cell->setFrame(Rect::make(0, 0, 100, 40));
    cell->layoutIfNeeded();
    return cell;
}

Image::Pixel middle(KestoBorderCell& cell)
{
    return renderView(cell, 1)->pixel(50, 20);
}

} // namespace

TEST(KestoBorderCell, MadeWithTheValueOneStyleAndItsBackgrounds)
{
    for (auto style : {TableViewCellStyle::Default, TableViewCellStyle::Subtitle, TableViewCellStyle::Value2}) {
        auto cell = makeCell(style);
        EXPECT_EQ(cell->style(), TableViewCellStyle::Value1);
        EXPECT_TRUE(cell->borderBackgroundView());
        ASSERT_TRUE(cell->selectedBackgroundView());
        EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor(), Color::fromRGB(0xF9F9F9));
    }
}

TEST(KestoBorderCell, AnItemsColourFillsTheBackgroundAndItsSelectabilityHoldsOnEverySet)
{
    struct Case {
        const char* name;
        std::optional<Color> colour;
        bool canSelect;
        Image::Pixel fill;
        bool highlighted;
    };
    const Case cases[] = {
        {"coloured, not selectable", Color::fromRGB(0x336699), false, {0x33, 0x66, 0x99, 255}, false},
        {"coloured, selectable", Color::fromRGB(0xE63955), true, {0xE6, 0x39, 0x55, 255}, true},
        {"no colour", std::nullopt, false, {255, 255, 255, 255}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = makeCell();
        auto item = std::make_shared<KestoBorderItem>();
        item->backgroundColor = c.colour;
        item->canSelect = c.canSelect;
        // Set twice: the second time the cell already holds the item.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            cell->setSelectionStyle(TableViewCellSelectionStyle::Default);
            cell->setAccessoryView(View::make(Rect::make(0, 0, 10, 10)));
            cell->setObject(item);
            EXPECT_EQ(cell->item(), item);
            EXPECT_EQ(middle(*cell), c.fill);
            EXPECT_EQ(cell->selectionStyle() != TableViewCellSelectionStyle::None, c.highlighted);
            EXPECT_EQ(cell->accessoryView() != nullptr, c.highlighted);
        }
    }
}
