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

// Renders the view and reads the alpha of the pixel at the middle.
double centreAlpha(int position)
{
    auto view = platform::makeShared<QKUICellBackgroundView>(platform::Rect::make(0, 0, 40, 20));
    view->setBgRGBAColor(platform::Color::make(0, 0, 1, 1));
    view->setRadius(5);
    view->setPosition(position);
    auto image = platform::renderView(*view, 1);
    keepRender("qkui-cell-background-" + std::to_string(position) + ".png", image);
    if (!image) return -1;
    return image->pixel(20, 10).a / 255.0;
}

TEST(QKTableCells, BackgroundDrawsOnlyForKnownPositions)
{
    struct Case {
        int position;
        bool drawn;
    };
    for (auto c : std::vector<Case> {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {7, false}})
        EXPECT_EQ(centreAlpha(c.position) > 0.5, c.drawn) << c.position;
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
