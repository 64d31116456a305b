#include "models/KestoMuying/Controllers/KestoMuYingPageVCL.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoMuying/Controllers/KestoMuYingDataSource.h"
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"
#include "models/KestoMuying/Model/KestoMuYingBaseModel.h"
#include "models/KestoMuying/Views/KestoMuyingRefreshHeaderView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

using namespace platform;

KestoMuYingPageVCL::KestoMuYingPageVCL(MakeKey key)
    : KestoMuYingBaseVCL(key)
{
}

KestoMuYingPageVCL::~KestoMuYingPageVCL()
{
    RunLoop::main().cancel(showBarTimer_);
    if (auto table = tableView()) {
        table->setDataSource({});
        table->setDelegate({});
    }
}

std::shared_ptr<KestoMuYingMainVCL> KestoMuYingPageVCL::mainScreen() const
{
    return std::dynamic_pointer_cast<KestoMuYingMainVCL>(parentViewController());
}

void KestoMuYingPageVCL::viewDidLoad()
{
    if (!tableView()) {
        Size size = view()->bounds().size;
        if (auto main = mainScreen(); main && main->customContent())
            size = main->customContent()->bounds().size;
        auto table = TableView::make(Rect::make(0, 0, size.width, size.height));
        table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
        table->setBackgroundColor(Color::fromRGB(0xF0F0F0));
        table->setDelegate(weakAs<TableViewDelegate>());
        view()->addSubview(table);
        setTableView(table);
    }
    KestoMuYingBaseVCL::viewDidLoad();
    for (const auto& sub : std::vector(view()->subviews()))
        if (sub->tag() == kKestoStatusStripTag) sub->removeFromSuperview();
    if (auto button = switchButton()) button->removeFromSuperview();
    setEnableAutoLoadItems(true);
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    if (!refreshHeaderView()) installHeader(KestoMuyingRefreshHeaderView::make(Rect::make(0, -65, 300, 65)));
    refreshHeaderView()->setActivityStyle(2);
    refreshHeaderView()->refreshLastUpdatedDate();
    if (auto table = tableView())
        table->setTableHeaderView(View::make(Rect::make(0, 0, view()->bounds().size.width, headerGap)));
}

void KestoMuYingPageVCL::showModel(
    const std::shared_ptr<KestoMuYingBaseModel>& m, const char* t, double showBarDelay)
{
    if (auto main = mainScreen(); main && main->backToTopBtn()) main->backToTopBtn()->setHidden(true);
    setModel(m);
    auto table = tableView();
    if (!m->items().empty()) {
        setHasNewData(false);
        if (table) table->setContentSize(m->visibleContentSize());
        if (table && m->visibleRect().size.width > 0) table->scrollRectToVisible(m->visibleRect(), false);
        reloadTableData();
        if (table && m->visibleRect().size.width > 0) table->setContentOffset(m->visibleRect().origin, false);
    } else {
        loadItems();
        if (table) table->setContentOffset(Point {0, 0}, false);
    }
    delateShowNaiBar(showBarDelay);
    KestoUGCSingleton::sharedInstance().paramsLog(
        "muying", Value::dictionary({{"d", Value(urlName())}, {"t", Value(t)}}));
}

bool KestoMuYingPageVCL::showRows()
{
    hidePageTip(*this);
    showPageLoading(*this, false);
    hidePopupLoadingView(*this);
    resetLoadState();
    auto m = muyingModel();
    if (!m || m->items().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        bringNavToFront();
        return false;
    }
    setDataSource(std::make_shared<KestoMuYingDataSource>(m->items()));
    KestoMuYingBaseVCL::reloadTableData();
    return true;
}

void KestoMuYingPageVCL::prepareForReuse()
{
    auto table = tableView();
    if (!table) return;
    if (auto m = muyingModel()) {
        m->setVisibleRect(Rect::make(table->contentOffset().x, table->contentOffset().y,
            table->bounds().size.width, table->bounds().size.height));
        m->setVisibleContentSize(table->contentSize());
    }
    setModel(nullptr);
    showPageLoading(*this, false);
    hidePageTip(*this);
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*table);
    table->setContentOffset(Point {0, 0}, false);
    table->setContentSize(table->bounds().size);
}

void KestoMuYingPageVCL::resetLoadStateSupper()
{
    endPullToRefresh(static_cast<bool>(std::dynamic_pointer_cast<KestoMuYingMainVCL>(topViewController())),
        KestoMuyingRefreshHeaderView::loadingDistance);
}

void KestoMuYingPageVCL::doneLoadingHeaderRefresh()
{
    KestoMuYingBaseVCL::doneLoadingHeaderRefresh();
}

void KestoMuYingPageVCL::resetLoadState()
{
    KestoMuYingBaseVCL::resetLoadState();
    auto table = tableView();
    auto m = muyingModel();
    if (!table || !m || m->hasNext() || m->items().empty() || !rowTakesFooter(m->items().front())
        || !shouldShowFinishView())
        return;
    const double width = view()->bounds().size.width;
    if (urlName() == "today") {
        auto more = KestoFindMoreTipView::make(Rect::make(0, 0, width, 80));
        more->setBackgroundColor(Color::clear());
        more->setDelegate(weakAs<KestoFindMoreTipViewDelegate>());
        more->setKeyWord(urlName());
        table->setTableFooterView(more);
        return;
    }
    auto finish = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, width, 60));
    finish->setBackgroundColor(Color::clear());
    table->setTableFooterView(finish);
}

void KestoMuYingPageVCL::findMore(KestoFindMoreTipView&)
{
    if (auto main = mainScreen()) main->didSelectItemAtIndex(index_ + 1);
    KestoUGCSingleton::sharedInstance().paramsLog(
        "listmore", Value::dictionary({{"d", Value(urlName())}, {"cType", Value(findMoreCType())}}));
}

Rect KestoMuYingPageVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoMuYingPageVCL::displayNavBar(bool show)
{
    NavBarFlags& flags = navBarFlags();
    if (flags.animating || flags.shown == show) return;
    flags.shown = show;
    KestoMuYingBaseVCL::displayNavBar(show);
    auto main = mainScreen();
    if (!main) return;
    auto bar = main->qkNavigatorView();
    auto switcher = main->switchView();
    const double height = main->view()->bounds().size.height;
    flags.animating = true;
    View::animate(
        navBarAnimation(),
        [&] {
            if (bar) {
                Rect frame = bar->frame();
                frame.origin.y = show ? height - 44 : height;
                bar->setFrame(frame);
            }
            if (switcher) switcher->setAlpha(show ? 1 : 0);
        },
        [&flags](bool) { flags.animating = false; });
    if (bar) main->view()->bringSubviewToFront(bar.get());
}

void KestoMuYingPageVCL::showNaiBar()
{
    displayNavBar(true);
    bringNavToFront();
}

void KestoMuYingPageVCL::delateShowNaiBar(double delay)
{
    RunLoop::main().cancel(showBarTimer_);
    auto weak = weakAs<KestoMuYingPageVCL>();
    showBarTimer_ = RunLoop::main().postDelayed(delay, [weak] {
        if (auto self = weak.lock()) self->showNaiBar();
    });
}

void KestoMuYingPageVCL::bringNavToFront()
{
    if (auto main = mainScreen())
        if (auto bar = main->qkNavigatorView()) main->view()->bringSubviewToFront(bar.get());
    if (auto own = qkNavigatorView()) own->setHidden(true);
}

void KestoMuYingPageVCL::willDisplayCell(TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoMuYingBaseVCL::willDisplayCell(tableView, cell, indexPath);
    auto main = mainScreen();
    auto top = main ? main->backToTopBtn() : nullptr;
    if (!top) return;
    const bool hide = indexPath.row < 10;
    if (top->isHidden() != hide) top->setHidden(hide);
}
