#include "framework/QKUI/HScroll/QKSidewaysTable.h"

#include <numbers>

using namespace platform;

void QKTurnTableSideways(TableView& table, const Rect& frame)
{
    table.setTransform(AffineTransform::makeRotation(-std::numbers::pi / 2));
    table.setFrame(frame);
    table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table.setShowsHorizontalScrollIndicator(false);
    table.setShowsVerticalScrollIndicator(false);
}

void QKTurnCellUpright(TableViewCell& cell, std::shared_ptr<View> selectedBackground)
{
    Rect before = cell.contentView()->frame();
    cell.contentView()->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    cell.contentView()->setFrame(before);
    selectedBackground->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    cell.setSelectedBackgroundView(std::move(selectedBackground));
}
