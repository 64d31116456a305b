#pragma once

#include <memory>
#include <string>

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

// A tab's width: itemWidth when above 1, else the title's width in the 14-point system
// font plus 20.
double QKTabWidth(double itemWidth, const std::string& title);
// The title's size in the 14-point system font, within 1000 x 99999.
platform::Size QKTabTitleSize(const std::string& title);
