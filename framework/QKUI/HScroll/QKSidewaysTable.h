#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

// Strips of tabs are tables turned on their side: rows run from left to right and a
// row's height is a tab's width; each cell turns its content back upright.

// Turns the table by -90 degrees and gives it the frame again; no separators or scroll
// indicators.
void QKTurnTableSideways(platform::TableView& table, const platform::Rect& frame);

// Turns the cell's content view by +90 degrees, keeping its frame, and makes the given
// view, turned likewise, the selected background.
void QKTurnCellUpright(platform::TableViewCell& cell, std::shared_ptr<platform::View> selectedBackground);
