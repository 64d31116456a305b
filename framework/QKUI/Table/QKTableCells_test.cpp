#include <gtest/gtest.h>

#include "framework/QKUI/Label/QKActivityLabel.h"
#include "framework/QKUI/Table/QKLoadingCell.h"
#include "framework/QKUI/Table/QKTableFlushViewCell.h"
#include "framework/QKUI/Table/QKTableItem.h"
#include "framework/QKUI/Table/QKTableViewCell.h"
#include "framework/QKUI/Table/QKUICellBackgroundView.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "tests/support/RenderArtifacts.h"

namespace {

using platform::TableViewCellStyle;

TEST(QKTableCells, ObjectIsItemAndClearedOnReuse)
{
    auto cell = platform::makeShared<QKTableViewCell>(TableViewCellStyle::Default, "c");
    auto item = std::make_shared<QKTableItem>();
    cell->setObject(item);
    EXPECT_EQ(cell->object(), item);
    EXPECT_EQ(cell->item(), item);
    cell->prepareForReuse();
    EXPECT_EQ(cell->object(), nullptr);

    auto base = platform::makeShared<QKTableViewBaseCell>();
    base->setObject(item);
    EXPECT_EQ(base->object(), nullptr);
}

TEST(QKTableCells, ClassHooksAndReuseIdentifier)
{
    auto table = platform::makeShared<platform::TableView>(platform::Rect::make(0, 0, 320, 480));
    for (const auto& cls : {QKCellClass::of<QKTableViewBaseCell>("QKTableViewBaseCell"),
             QKCellClass::of<QKTableViewCell>("QKTableViewCell"),
             QKCellClass::of<QKTableFlushViewCell>("QKTableFlushViewCell")}) {
        EXPECT_DOUBLE_EQ(cls.rowHeight(*table, nullptr), 44.0) << cls.name;
        EXPECT_FALSE(cls.nibName()) << cls.name;
        EXPECT_EQ(cls.reuseIdentifier(), cls.name);
    }
}

TEST(QKTableCells, BorderCellsAlwaysSubtitleWithBackground)
{
    auto border = platform::makeShared<QKTableViewBorderCell>(TableViewCellStyle::Default, "b");
    EXPECT_EQ(border->style(), TableViewCellStyle::Subtitle);
    EXPECT_NE(border->detailTextLabel(), nullptr);
    ASSERT_NE(border->cellBackgroundView(), nullptr);
    border->setPosition(2);
    EXPECT_EQ(border->cellBackgroundView()->position(), 2);

    auto flush = platform::makeShared<QKTableFlushViewBorderCell>(TableViewCellStyle::Value1, "f");
    EXPECT_EQ(flush->style(), TableViewCellStyle::Subtitle);
    EXPECT_EQ(flush->selectionStyle(), platform::TableViewCellSelectionStyle::None);
    flush->setPosition(3);
    EXPECT_EQ(flush->cellBackgroundView()->position(), 3);
}

TEST(QKTableCells, BackgroundRedrawsOnlyOnChangeAndDefaults)
{
    auto made = platform::makeShared<QKUICellBackgroundView>();
    QKUICellBackgroundView& view = *made;
    EXPECT_FALSE(view.isOpaque());
    EXPECT_EQ(view.position(), 0);
    EXPECT_DOUBLE_EQ(view.lineWidth(), 1.0);
    EXPECT_DOUBLE_EQ(view.lineColor().r, 208.0 / 255);
    view.setPosition(1);
    view.setPosition(1);
    EXPECT_EQ(view.redrawRequests(), 1);
    view.setPosition(4);
    EXPECT_EQ(view.redrawRequests(), 2);
}

// Renders a 40x20 background of radius 5 with a blue fill.
std::shared_ptr<platform::Image> renderBackground(int position)
{
    auto view = platform::makeShared<QKUICellBackgroundView>(platform::Rect::make(0, 0, 40, 20));
    view->setBgRGBAColor(platform::Color::make(0, 0, 1, 1));
    view->setRadius(5);
    view->setPosition(position);
    auto image = platform::renderView(*view, 1);
    keepRender("qkui-cell-background-" + std::to_string(position) + ".png", image);
    return image;
}

bool inked(const platform::Image& image, int x, int y)
{
    return image.pixel(x, y).a > 128;
}

// Each position rounds its own corners: the single cell all four, the first its top
// two, the last its bottom two, a middle cell none; unknown positions draw nothing.
TEST(QKTableCells, BackgroundOutlineFollowsPosition)
{
    struct Case {
        int position;
        bool centre, topCorners, bottomCorners;
    };
    const std::vector<Case> cases {
        {0, false, false, false},
        {1, true, false, false},
        {2, true, false, true},
        {3, true, true, false},
        {4, true, true, true},
        {7, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position));
        auto image = renderBackground(c.position);
        ASSERT_TRUE(image);
        EXPECT_EQ(inked(*image, 20, 10), c.centre);
        EXPECT_EQ(inked(*image, 0, 0), c.topCorners);
        EXPECT_EQ(inked(*image, 39, 0), c.topCorners);
        EXPECT_EQ(inked(*image, 0, 19), c.bottomCorners);
        EXPECT_EQ(inked(*image, 39, 19), c.bottomCorners);
    }
}

// The fill is the background colour and the outline is stroked in the line colour on
// the sides, where no neighbouring cell draws it.
TEST(QKTableCells, BackgroundFillsAndStrokesInItsColours)
{
    auto image = renderBackground(4);
    ASSERT_TRUE(image);
    auto centre = image->pixel(20, 10);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
    auto side = image->pixel(0, 10);
    EXPECT_GT(side.a, 0);
    EXPECT_GT(side.r, 60) << "the left side carries the grey line";
    EXPECT_GT(side.g, 60);
}

TEST(QKTableCells, FlushCellSwapsViewsAndIgnoresPlainObjects)
{
    auto cell = platform::makeShared<QKTableFlushViewCell>(TableViewCellStyle::Default, "f");
    auto first = platform::makeShared<platform::View>();
    cell->setObject(first);
    EXPECT_EQ(cell->view(), first);
    EXPECT_EQ(first->superview(), cell->contentView());
    EXPECT_EQ(cell->object(), first);

    auto second = platform::makeShared<platform::View>();
    auto item = QKTableViewItem::itemWithCaption("caption", second);
    cell->setObject(item);
    EXPECT_EQ(cell->view(), second);
    EXPECT_EQ(cell->object(), item);
    EXPECT_EQ(first->superview(), nullptr);

    cell->setObject(std::make_shared<QKTableItem>());
    EXPECT_EQ(cell->view(), second);
    EXPECT_EQ(second->superview(), cell->contentView());

    cell->setFrame(platform::Rect::make(0, 0, 320, 60));
    cell->layoutSubviews();
    EXPECT_EQ(second->frame(), cell->contentView()->bounds());
}

TEST(QKTableCells, LoadingCellLaysOutLabelByGroupFlag)
{
    struct Case {
        bool group;
        double x;
    };
    for (auto c : std::vector<Case> {{false, 9}, {true, 0}}) {
        auto cell = platform::makeShared<QKLoadingCell>(TableViewCellStyle::Default, "l");
        auto item = std::make_shared<QKLoadingItem>();
        item->text = "Loading";
        item->isGroupTable = c.group;
        cell->setObject(item);
        EXPECT_EQ(cell->activityLabel()->label()->text(), std::optional<std::string>("Loading"));
        cell->setFrame(platform::Rect::make(0, 0, 320, 44));
        cell->layoutSubviews();
        EXPECT_EQ(cell->activityLabel()->frame(), platform::Rect::make(c.x, 3, 302, 38)) << c.group;
        EXPECT_DOUBLE_EQ(cell->activityLabel()->layer()->borderWidth(), 1.0);
    }
}

} // namespace
