/*
 * Shows the campus deals in a table with a banner carousel as its header and a navigator bar along
 * the bottom. Loading goes through the campus model: its completion leads to a new data source
 * built from the model's rows, and loading the first page also starts the banner request. Hiding
 * or showing the bar resizes the table with it, guarded by two flags. The model is created in
 * viewDidLoad, and the loading methods do nothing without it.
 */
#include "Source/Campus/KestoCampusVCL.h"

#include "Source/Campus/KestoCampusModel.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListDataSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;

} // namespace

std::shared_ptr<KestoCampusVCL> KestoCampusVCL::make()
{
    return makeShared<KestoCampusVCL>();
}

void KestoCampusVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

// Null until viewDidLoad has set the model, and also if the model is of another type; callers
// check for it.
std::shared_ptr<KestoCampusModel> KestoCampusVCL::campusModel() const
{
    return std::dynamic_pointer_cast<KestoCampusModel>(model());
}

// Only the exact text "YES" counts; with nothing stored the comparison is false.
bool KestoCampusVCL::userIsStudent()
{
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

void KestoCampusVCL::viewDidLoad()
{
    // The scene: the table over the view, the navigator bar along the bottom.
    const auto size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? 20 : 0;
    // The table ends where the bar begins: in a 568-point view with a top of 20 it is 568 - 20 -
    // 44 = 504 high. It is handed over before the base's viewDidLoad runs, so the base finds it in
    // place.
    auto table = TableView::make(Rect::make(0, top, size.width, size.height - top - kBarHeight));
    table->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    setDealDetailFrom(19);
    setModel(std::make_shared<KestoCampusModel>());
    loadItems();
    addBackButtonToNavigator(*this);
    if (auto bar = qkNavigatorView()) {
        // The view may have changed its size meanwhile (a navigation bar hidden by the
        // base): the bar goes along the bottom edge the view has now.
        const auto now = view()->bounds().size;
        bar->setFrame(Rect::make(0, now.height - kBarHeight, now.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        view()->bringSubviewToFront(bar.get());
    }
}

void KestoCampusVCL::loadItems()
{
    auto campus = campusModel();
    if (!campus) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The model clears its rows only inside the call below, so reloading the first page over
    // visible rows shows no loading sign; it appears only when there is nothing on screen.
    if (campus->items().empty()) showPageLoading(*this, true);
    auto weak = weakAs<KestoCampusVCL>();
    campus->loadItems(
        Dictionary(),
        [weak](std::shared_ptr<Object>) {
            auto self = weak.lock();
            if (!self) return;
            self->reloadTableData();
            if (auto button = self->switchButton()) button->setHidden(false);
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
    if (campus->pageNumber() <= 1) {
        setNeedShowLoadMore(true);
        loadBannerItems();
    }
}

// Builds a new data source from all the rows held so far, not just the latest page. The tip is
// hidden first and comes back only if there are still no rows.
void KestoCampusVCL::reloadTableData()
{
    auto campus = campusModel();
    if (!campus) return;
    setDataSource(std::make_shared<KestoDealListDataSource>(campus->items()));
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadState();
    if (campus->items().empty()) showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoCampusVCL::loadBannerItems()
{
    auto campus = campusModel();
    if (!campus) return;
    auto weak = weakAs<KestoCampusVCL>();
    campus->loadBannerItems(
        KestoCampusModel::bannerParameters(),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) self->resetBannerData(reply);
        },
        // No banners: the header stays as it was.
        [](std::shared_ptr<QKErrorDescription>) {});
}

void KestoCampusVCL::resetBannerData(const Value& reply)
{
    std::vector<std::shared_ptr<KestoBannerVo>> banners;
    // A reply whose "items" is not an array gives an empty list, and entries that are not banner
    // objects are skipped.
    if (const Array* items = reply["items"].array())
        for (const Value& item : *items)
            if (auto banner = item.objectAs<KestoBannerVo>()) banners.push_back(std::move(banner));
    if (auto carousel = getBannerView()) carousel->setBannerArray(banners);
}

std::shared_ptr<KestoHomeBannerView> KestoCampusVCL::getBannerView()
{
    auto table = tableView();
    if (!table) return nullptr;
    // A carousel already in the header is reused, so repeated replies refill one view instead of
    // stacking new ones.
    if (auto shown = std::dynamic_pointer_cast<KestoHomeBannerView>(table->tableHeaderView())) return shown;
    auto carousel = KestoHomeBannerView::make(Rect::make(0, 0, view()->bounds().size.width, bannerHeight));
    // The campus banners' pictures come from the service, not from the cache alone.
    carousel->setLoadRemoteImageEnabled(true);
    table->setTableHeaderView(carousel);
    return carousel;
}

Rect KestoCampusVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : Rect();
}

void KestoCampusVCL::viewWillLayoutSubviews()
{
    KestoDealListVCL::viewWillLayoutSubviews();
    auto button = switchButton();
    auto bar = qkNavigatorView();
    if (!button || !bar) return;
    const auto size = view()->bounds().size;
    // Keeps the button's own size and puts it 12 points from the right edge and 3 above the bar's
    // strip. Only the bar's height is used, not its position, so the button stays put when the bar
    // slides away.
    const Rect own = button->frame();
    button->setFrame(Rect::make(size.width - own.size.width - 12,
        size.height - bar->frame().size.height - own.size.height - 3, own.size.width, own.size.height));
}

void KestoCampusVCL::displayNavBar(bool show)
{
    // A call during an animation is dropped, not queued, and one asking for the present state does
    // nothing; otherwise the relative moves below would add up and push the bar off its place.
    if (barAnimating_ || show == barShown_) return;
    KestoDealListVCL::displayNavBar(show);
    barShown_ = show;
    barAnimating_ = true;
    auto self = sharedAs<KestoCampusVCL>();
    View::animate(
        barAnimationDuration,
        [self, show] {
            auto bar = self->qkNavigatorView();
            if (!bar) return;
            const double height = bar->frame().size.height;
            Rect frame = bar->frame();
            frame.origin.y += show ? -height : height;
            bar->setFrame(frame);
            if (show) return;
            // When hiding, the table grows along with the bar's slide: 504 becomes 548 as the bar
            // goes from 524 to 568. When showing, it shrinks only after the animation, so no gap
            // opens above the rising bar.
            if (auto table = self->tableView()) {
                Rect tall = table->frame();
                tall.size.height += height;
                table->setFrame(tall);
            }
        },
        [self, show](bool) {
            if (show)
                if (auto table = self->tableView(); table && self->qkNavigatorView()) {
                    Rect frame = table->frame();
                    frame.size.height -= self->qkNavigatorView()->frame().size.height;
                    table->setFrame(frame);
                }
            self->barAnimating_ = false;
        });
}
