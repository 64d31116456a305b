/*
 * Holds the turning and measuring shared by sideways tab strips: the table turns one way, its
 * cells' content the other, and a title's width becomes a row height.
 */
#include "framework/QKUI/HScroll/QKSidewaysTable.h"

#include <numbers>

#include "platform/graphics/TextLayout.h"

using namespace platform;

void QKTurnTableSideways(TableView& table, const Rect& frame)
{
    table.setTransform(AffineTransform::makeRotation(-std::numbers::pi / 2));
    // Set after the turn, the frame is the area covered on screen: 320 x 40 gives bounds of 40 x
    // 320.
    table.setFrame(frame);
    table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table.setShowsHorizontalScrollIndicator(false);
    table.setShowsVerticalScrollIndicator(false);
}

void QKTurnCellUpright(TableViewCell& cell, std::shared_ptr<View> selectedBackground)
{
    // Saved first, because the turn changes the frame.
    Rect before = cell.contentView()->frame();
    cell.contentView()->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    cell.contentView()->setFrame(before);
    selectedBackground->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    cell.setSelectedBackgroundView(std::move(selectedBackground));
}

Size QKTabTitleSize(const std::string& title)
{
    return sizeWithFont(title, Font::systemFont(14), {1000, 99999}, LineBreakMode::WordWrap);
}

double QKTabWidth(double itemWidth, const std::string& title)
{
    // 80 is used as it is; 1 or less measures the title, so 28 points of text give 48.
    return itemWidth > 1 ? itemWidth : QKTabTitleSize(title).width + 20;
}
