/*
 * Lays out and drives the parts that the fitting room's list screens share, working on the screen
 * passed in and keeping no state of its own. Building comes in two steps: the first creates the
 * title bar and the table and gives the table to the screen, the second adds the navigator and
 * must follow it. Around each load, one function clears the page and shows the loading, and
 * another clears it again and has the screen lay out its list end. The end footer is then chosen
 * from the model's state.
 */
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomListScreen.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;
constexpr double kStatusHeight = 20;

} // namespace

KestoVFittingRoomListParts KestoVFittingRoomBuildList(KestoDealListVCL& screen, double titleHeight, double titleInset)
{
    const auto size = screen.view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusHeight : 0;
    KestoVFittingRoomListParts parts;
    parts.titleBar = View::make(Rect::make(0, top, size.width, titleHeight));
    parts.titleBar->setAutoresizingMask(AutoresizingFlexibleWidth);
    parts.title = Label::make(Rect::make(titleInset, 0, size.width - 2 * titleInset, titleHeight));
    parts.title->setTextAlignment(TextAlignment::Center);
    parts.title->setFont(Font::systemFont(18));
    parts.title->setTextColor(Color::fromRGB(0x333333));
    parts.titleBar->addSubview(parts.title);
    screen.view()->addSubview(parts.titleBar);
    const double tableTop = top + titleHeight;
    // On a 320 by 568 view with a 20-point strip and a 44-point title bar, the table starts at 64
    // and is 568 - 64 - 44 = 460 high.
    parts.table = TableView::make(Rect::make(0, tableTop, size.width, size.height - tableTop - kBarHeight));
    parts.table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    parts.table->setDelegate(screen.weakAs<TableViewDelegate>());
    screen.view()->addSubview(parts.table);
    screen.setTableView(parts.table);
    return parts;
}

void KestoVFittingRoomFinishList(
    KestoDealListVCL& screen, View& titleBar, double titleHeight, double lineHeight, Color lineColor)
{
    const auto size = screen.view()->bounds().size;
    auto line = Layer::make();
    // Drawn inside the bar at its lower edge: a 44-point bar with a 0.5-point line puts it at
    // 43.5.
    line->setFrame(Rect::make(0, titleHeight - lineHeight, size.width, lineHeight));
    line->setBackgroundColor(lineColor);
    titleBar.layer()->addSublayer(line);
    addBackButtonToNavigator(screen);
    if (auto bar = screen.qkNavigatorView()) {
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        screen.view()->bringSubviewToFront(bar.get());
    }
}

void KestoVFittingRoomWillLoad(KestoDealListVCL& screen, bool empty)
{
    hidePageTip(screen);
    // Cleared even when it is shown again at once, so a further page loading under existing rows
    // never leaves the page loading over them.
    showPageLoading(screen, false);
    if (empty) showPageLoading(screen, true);
}

bool KestoVFittingRoomWillShowRows(KestoDealListVCL& screen, bool empty)
{
    hidePageTip(screen);
    showPageLoading(screen, false);
    // The model must already hold the new items here, because the footer is chosen from them.
    screen.resetLoadState();
    if (empty) showPageTip(screen, std::nullopt, std::nullopt, 5);
    return !empty;
}

void KestoVFittingRoomSetEndFooter(KestoDealListVCL& screen, const std::function<std::shared_ptr<View>()>& footer)
{
    auto table = screen.tableView();
    const auto& m = screen.model();
    if (!table || !m) return;
    // A trailing load-more row also counts as an unfinished list, even if the model reports no
    // next page.
    if (m->hasNext() || m->items().empty() || std::dynamic_pointer_cast<KestoLoadMoreItem>(m->items().back())) {
        table->setTableFooterView(nullptr);
        return;
    }
    // The factory runs only on this path, so no footer view is built for a list that will not show
    // one.
    table->setTableFooterView(footer());
}
