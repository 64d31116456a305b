/*
 * Builds a list screen's table from the current bounds of its view and hands it to the screen. The
 * view, and the bar if it is used, must already have their sizes.
 */
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"

#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

using namespace platform;

std::shared_ptr<TableView> addTableUnderNavigator(KestoTableVCL& screen, TableViewStyle style, bool underBar)
{
    auto bar = underBar ? screen.qkNavigatorView() : nullptr;
    // With a bar ending at 64 in a view 568 high, the table starts at 64 and is 504 high; without
    // a bar it starts at 0 and fills the view.
    const double top = bar ? bar->frame().maxY() : 0;
    const Rect bounds = screen.view()->bounds();
    auto table = TableView::make(Rect {0, top, bounds.size.width, bounds.size.height - top}, style);
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(screen.weakAs<TableViewDelegate>());
    screen.view()->addSubview(table);
    screen.setTableView(table);
    return table;
}
