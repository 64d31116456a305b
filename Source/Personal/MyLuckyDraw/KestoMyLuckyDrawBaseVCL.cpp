/*
 * Places a table above a bottom bar 44 high. loadTable comes first and addBackButton after it,
 * which brings the bar to the front.
 */
#include "Source/Personal/MyLuckyDraw/KestoMyLuckyDrawBaseVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "platform/ui/TableView.h"

using namespace platform;

void KestoMyLuckyDrawBaseVCL::loadTable()
{
    auto root = view();
    // With 20 on top in a view 568 high, the table is 568 - 44 - 20 = 504 tall and ends at 524,
    // where the bar starts.
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    auto table = TableView::make(
        Rect::make(0, top, root->bounds().size.width, root->bounds().size.height - 44 - top));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    root->addSubview(table);
    setTableView(table);
    // The base's start-up runs after setTableView, so it finds this table already in place.
    KestoTableVCL::viewDidLoad();
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(Color::white());
}

void KestoMyLuckyDrawBaseVCL::addBackButton()
{
    navigationItem().leftBarButtonItems.clear();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        const Rect bounds = view()->bounds();
        bar->setFrame(Rect::make(bounds.origin.x, bounds.size.height - 44, bounds.size.width, 44));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        view()->bringSubviewToFront(bar.get());
    }
}

// The loading area is the table alone, which leaves the bar free; without a table it is the whole
// view.
Rect KestoMyLuckyDrawBaseVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : view()->bounds();
}
