/*
 * Runs the screen of one brand's deals: a summary on top, a table of deal rows with the count-down
 * head as its header, and a navigator bar over the foot. viewDidLoad builds the views, installs
 * the model and starts the first load; replies come back through reloadTableData, which wraps the
 * model's rows in a new data source and sets the footer. displayNavBar slides the bar, summary and
 * table together, working from the frames saved at the end of viewDidLoad. The flags barShown_ and
 * barAnimating_ keep layout passes from disturbing that slide.
 */
#include "Source/Brand/KestoBrandDealListVCL.h"

#include "Source/Brand/KestoBrandDataSource.h"
#include "Source/Brand/KestoBrandDeaListModel.h"
#include "Source/Brand/KestoBrandDealListItem.h"
#include "Source/Brand/KestoBrandDealListItemView.h"
#include "Source/Brand/KestoBrandDealListTableHeardView.h"
#include "Source/Brand/KestoBrandTableHeaderView.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandItem.h"
#include "platform/foundation/Queues.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kStatusStrip = 20;
constexpr double kBarHeight = 44;
constexpr double kFinishHeight = 60;

// Takes the nib's last object; an empty nib or an object of another type gives null, which the
// callers check.
template <typename T> std::shared_ptr<T> fromNib(const char* name)
{
    const auto objects = Nib::loadNibNamed(name);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.back());
}

} // namespace

std::shared_ptr<KestoBrandDealListVCL> KestoBrandDealListVCL::make()
{
    auto screen = makeShared<KestoBrandDealListVCL>();
    // The layout file's brand summary.
    KestoBrandTableHeaderView::registerNib();
    screen->tableHeaderView_ = fromNib<KestoBrandTableHeaderView>(KestoBrandTableHeaderView::nibName);
    return screen;
}

KestoBrandDealListVCL::~KestoBrandDealListVCL()
{
    // Covers a screen destroyed without viewDidDisappear having stopped the head.
    if (auto head = heardView()) head->stop();
}

// Null until viewDidLoad has set the model, or if the model is of another type; callers return
// early or skip on null.
std::shared_ptr<KestoBrandDeaListModel> KestoBrandDealListVCL::brandDealModel() const
{
    return std::dynamic_pointer_cast<KestoBrandDeaListModel>(model());
}

void KestoBrandDealListVCL::viewDidLoad()
{
    // The scene: the brand summary under the status strip, the table below it to the
    // bottom, the navigator bar over the table's foot.
    const auto size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? kStatusStrip : 0;
    // Without a summary the area has no height and the table begins right at the top offset.
    const double summary = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    auto area = View::make(Rect::make(0, top, size.width, summary));
    area->setAutoresizingMask(AutoresizingFlexibleWidth);
    view()->addSubview(area);
    headerView_ = area;
    auto table = TableView::make(Rect::make(0, top + summary, size.width, size.height - top - summary));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);

    KestoDealListVCL::viewDidLoad();
    setDealDetailFrom(6);
    // Has to precede loadItems() below, which returns without a request when there is no brand
    // model.
    setModel(std::make_shared<KestoBrandDeaListModel>());
    if (tableHeaderView_) {
        tableHeaderView_->setItem(brandItem_);
        area->addSubview(tableHeaderView_);
    }
    area->setBackgroundColor(Color::fromRGB(0xEFEFEF));
    addHeaderRefreshView();
    view()->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    // Always a grid.
    if (auto flip = switchButton()) flip->removeFromSuperview();
    addBackButtonToNavigator(*this);
    loadItems();

    KestoBrandDealListTableHeardView::registerNib();
    if (auto head = fromNib<KestoBrandDealListTableHeardView>(KestoBrandDealListTableHeardView::nibName)) {
        head->setHeardView(brandItem_);
        const Rect frame = Rect::make(0, 0, table->frame().size.width, head->frame().size.height);
        // setHeardView has just widened the head to the screen, so its frame is set again to the
        // table's width while its height is kept.
        head->setFrame(frame);
        auto holder = View::make(frame);
        holder->addSubview(head);
        table->setTableHeaderView(holder);
        heardView_ = head;
    }
    // The resting frames. displayNavBar computes both of its positions from these, so repeated
    // hiding and showing adds up no offset.
    tableViewFrameBeforeScroll_ = table->frame();
    heardViewFrameBeforeScroll_ = area->frame();
}

void KestoBrandDealListVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    if (tableHeaderView_) {
        Rect frame = tableHeaderView_->frame();
        frame.size.width = view()->bounds().size.width;
        tableHeaderView_->setFrame(frame);
    }
    // Keeps the bar at the foot when the view's size changes. A hidden bar must stay below the
    // edge, and a moving one belongs to its animation, so both are left alone.
    if (barShown_ && !barAnimating_)
        if (auto bar = qkNavigatorView()) {
            Rect frame = bar->frame();
            frame.origin.y = view()->bounds().size.height - frame.size.height;
            bar->setFrame(frame);
        }
}

void KestoBrandDealListVCL::viewWillAppear(bool animated)
{
    KestoDealListVCL::viewWillAppear(animated);
    if (!NeedResetUIStyleLikeIOS7()) return;
    // The strip is made anew at every appearance; removing the old one keeps repeated visits from
    // stacking strips.
    if (auto old = statusStrip_.lock()) old->removeFromSuperview();
    auto strip = View::make(Rect::make(0, 0, view()->bounds().size.width, kStatusStrip));
    strip->setBackgroundColor(Color::fromRGB(0xF8F8F8));
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    view()->addSubview(strip);
    statusStrip_ = strip;
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleDefault);
}

void KestoBrandDealListVCL::viewWillDisappear(bool animated)
{
    KestoDealListVCL::viewWillDisappear(animated);
    // The status bar style belongs to the whole application, so the dark text chosen for this
    // screen must not stay on for the next one.
    Application::sharedApplication().setStatusBarStyle(StatusBarStyleLightContent);
}

void KestoBrandDealListVCL::viewDidDisappear(bool animated)
{
    KestoDealListVCL::viewDidDisappear(animated);
    // Closed (not merely covered): the count-down and the rules' scrolling end with it.
    if (!parentViewController())
        if (auto head = heardView()) head->stop();
}

void KestoBrandDealListVCL::loadItems()
{
    auto deals = brandDealModel();
    if (!deals) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading view is shown only while there are no rows; later loads leave the present rows
    // visible. The bar is raised afterwards so the loading view does not cover it.
    if (deals->items().empty()) {
        showPageLoading(*this, true);
        bringNavToFront();
    }
    Dictionary params;
    params.setObject("brand_id", Value(brandID_.value_or("")));
    params.setObject("url_name", Value(brandKeyword_.value_or("")));
    // The callbacks hold the screen weakly: a reply that arrives after it has closed is dropped
    // and does not prolong its life.
    auto weak = weakAs<KestoBrandDealListVCL>();
    deals->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->reloadTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            self->dealError(error);
            self->bringNavToFront();
        });
}

void KestoBrandDealListVCL::reloadTableData()
{
    auto deals = brandDealModel();
    if (!deals) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    // An empty result shows the page tip, and the bar again has to be raised above it. The data
    // source is still replaced, so rows from an earlier load disappear.
    if (deals->items().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        bringNavToFront();
    }
    setDataSource(std::make_shared<KestoBrandDataSource>(deals->items()));
}

void KestoBrandDealListVCL::resetLoadState()
{
    KestoDealListVCL::resetLoadState();
    auto table = tableView();
    auto deals = brandDealModel();
    if (!table) return;
    // The finish tip needs a last page whose first row is a deal row. With more pages to come or
    // no rows at all the footer is cleared, which also removes a tip left by an earlier load.
    if (deals && !deals->hasNext() && !deals->items().empty()
        && std::dynamic_pointer_cast<KestoBrandDealListItem>(deals->items().front())) {
        auto finish
            = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, kFinishHeight));
        finish->setBackgroundColor(Color::clear());
        table->setTableFooterView(finish);
    } else {
        table->setTableFooterView(nullptr);
    }
}

void KestoBrandDealListVCL::doneLoadingHeaderRefresh()
{
    KestoDealListVCL::doneLoadingHeaderRefresh();
    if (!RequireSysVerGreaterOrEqual("6")) {
        auto weak = weakAs<KestoBrandDealListVCL>();
        // On systems before 6 the table is reloaded once more after the refresh: 1.2 seconds
        // later, or 0.2 after an error.
        dispatchMainAfter(netErrorDescription() ? 0.2 : 1.2, [weak] {
            if (auto self = weak.lock()) self->reloadBrandDatas();
        });
    }
}

void KestoBrandDealListVCL::reloadBrandDatas()
{
    if (auto table = tableView()) table->reloadData();
}

std::optional<std::string> KestoBrandDealListVCL::getCID() const
{
    // The same keyword that loadItems sends as url_name.
    return brandKeyword_;
}

std::int32_t KestoBrandDealListVCL::dealPlaceOfTile(const KestoDealListGridItemView& tile, std::int32_t tag) const
{
    // The tile's type decides how its tag is read: brand tiles go through dealPlaceOnPage, others
    // keep the base's rule.
    if (dynamic_cast<const KestoBrandDealListItemView*>(&tile)) return dealPlaceOnPage(tag);
    return KestoDealListVCL::dealPlaceOfTile(tile, tag);
}

Rect KestoBrandDealListVCL::getLoadingRect()
{
    // Read at call time, so it follows the table when displayNavBar has moved it; empty without a
    // table.
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoBrandDealListVCL::bringNavToFront()
{
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoBrandDealListVCL::displayNavBar(bool show)
{
    // A call during the slide is dropped, not queued, and asking for the present state does
    // nothing.
    if (barAnimating_ || show == barShown_) return;
    barShown_ = show;
    KestoDealListVCL::displayNavBar(show);
    barAnimating_ = true;
    // A strong reference on purpose: the screen lives until the completion has cleared
    // barAnimating_.
    auto self = sharedAs<KestoBrandDealListVCL>();
    View::animate(
        barAnimationDuration,
        [self, show] {
            auto bar = self->qkNavigatorView();
            auto table = self->tableView();
            auto area = self->headerView();
            const double parent = self->view()->bounds().size.height;
            if (show) {
                if (bar) {
                    Rect frame = bar->frame();
                    // In a 568-point view the bar rests at y 524 with the iOS 7 style and at 504
                    // without it.
                    frame.origin.y = parent - kBarHeight - (NeedResetUIStyleLikeIOS7() ? 0 : 20);
                    bar->setFrame(frame);
                }
                if (table) table->setFrame(self->tableViewFrameBeforeScroll_);
                if (area) area->setFrame(self->heardViewFrameBeforeScroll_);
                return;
            }
            if (bar) {
                Rect frame = bar->frame();
                frame.origin.y = parent;
                bar->setFrame(frame);
            }
            const double summary = self->heardViewFrameBeforeScroll_.size.height;
            if (table) {
                // The table takes over the summary's space while its bottom edge stays put: with a
                // 100-point summary, y 120 and height 360 become y 20 and height 460.
                Rect frame = self->tableViewFrameBeforeScroll_;
                frame.origin.y -= summary;
                frame.size.height += summary;
                table->setFrame(frame);
            }
            if (area) {
                Rect frame = self->heardViewFrameBeforeScroll_;
                // Moves the summary up by its full height, just past the view's top edge.
                frame.origin.y = -frame.size.height;
                area->setFrame(frame);
            }
        },
        [self](bool) { self->barAnimating_ = false; });
    bringNavToFront();
}
