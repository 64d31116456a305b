/*
 * Checks the spacer row, the empty-list row and the end-of-list footer by giving them objects and
 * frames and calling layout directly.
 */
#include <gtest/gtest.h>

#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoBlankItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataCell.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoEmptyDataItem.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tests/support/KestoTest.h"

using namespace platform;

namespace {

class KestoSmallCellsTest : public KestoTest { };

// One cell gets an item with both lines, then one with none, then the first again; the lines must
// not come back.
TEST_F(KestoSmallCellsTest, SpacerLinesTurnedOffStayOffWhenReused)
{
    auto table = TableView::make(Rect::make(0, 0, 320, 480));
    auto none = std::make_shared<KestoBlankItem>();
    none->enableDisplayTopLine = false;
    none->enableDisplayBottomLine = false;
    EXPECT_DOUBLE_EQ(KestoBlankCell::tableView(*table, none), 7);
    EXPECT_EQ(KestoBlankCell::qkIdentifier(), "KestoBlankCell");

    auto cell = makeShared<KestoBlankCell>();
    cell->setFrame(Rect::make(0, 0, 320, 7));
    auto both = std::make_shared<KestoBlankItem>();
    cell->setObject(both);
    cell->layoutIfNeeded();
    ASSERT_TRUE(cell->vLayer1() && cell->vLayer2());
    // The bottom line's lower edge meets the row's at 7, whatever the line's thickness.
    EXPECT_DOUBLE_EQ(cell->vLayer2()->frame().origin.y, 7 - cell->vLayer2()->frame().size.height);
    EXPECT_EQ(cell->vLayer1()->backgroundColor(), Color::fromRGB(0xE5E5E5));

    cell->setObject(none);
    // The cell's layer members are weak, so a null result means the layer itself is gone.
    EXPECT_FALSE(cell->vLayer1());
    EXPECT_FALSE(cell->vLayer2());
    EXPECT_EQ(cell->contentView()->backgroundColor(), Color::fromRGB(0xF0F0F0));
    cell->prepareForReuse();
    cell->setObject(both);
    EXPECT_FALSE(cell->vLayer1()) << "a removed line is not made again";
    // Layout must also run with both layers missing.
    cell->layoutIfNeeded();
}

TEST_F(KestoSmallCellsTest, EmptyListRowAndEndOfListFooter)
{
    auto cell = makeShared<KestoEmptyDataCell>();
    auto item = std::make_shared<KestoEmptyDataItem>();
    item->content = "还没有收藏的商品";
    cell->setObject(item);
    EXPECT_EQ(cell->contentLabel()->text(), "还没有收藏的商品");
    EXPECT_EQ(cell->backgroundColor(), Color::white());
    // A fresh item's content is nullopt; the text of the item before must not stay.
    cell->setObject(std::make_shared<KestoEmptyDataItem>());
    EXPECT_FALSE(cell->contentLabel()->hasText()) << "no content clears the label";

    // The last size is smaller than the 287 x 25 picture, whose origin is then -43.5, -7.5; 414 x
    // 44 gives 63.5, 9.5.
    for (const Size size : {Size::make(320, 60), Size::make(414, 44), Size::make(200, 10)}) {
        auto footer = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, size.width, size.height));
        footer->layoutIfNeeded();
        EXPECT_EQ(footer->imageView()->frame(),
            Rect::make((size.width - 287) / 2, (size.height - 25) / 2, 287, 25));
        EXPECT_TRUE(footer->imageView()->image());
        EXPECT_EQ(footer->backgroundColor(), Color::white());
    }
}

} // namespace
