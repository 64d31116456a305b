/*
 * Runs the load and delete cycle that the favourite lists have in common. A subclass hands its
 * model to setUpList; after that loadItems fetches a page and reloadTableData puts the model's
 * rows on the table. First pages go through the current favourite model when there is one, later
 * pages straight to the list's own model. Rows leave by removeRow, which needs the model, the data
 * source and the table to agree on the row count when the deletion is animated.
 */
#include "Source/Personal/Favorite/KestoPersonalFavoriteListVCL.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoPersonalFavoriteDataSource.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL+Navigator.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kDeleteLoadDelay = 0.3;

} // namespace

KestoPersonalFavoriteListVCL::KestoPersonalFavoriteListVCL(MakeKey key, KestoFavoriteModel::Wait kind)
    : KestoDealListVCL(key)
    , kind_(kind)
{
}

KestoPersonalFavoriteListVCL::~KestoPersonalFavoriteListVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

bool KestoPersonalFavoriteListVCL::isPage() const
{
    // setUpList asks this to decide on the bar, so a page has to be attached to its parent
    // controller before its view loads.
    return std::dynamic_pointer_cast<QKScrollPageController>(parentViewController()) != nullptr;
}

void KestoPersonalFavoriteListVCL::setUpList(std::shared_ptr<QKModel> model)
{
    // A page sits under the two-tab page's own bar and strip: no bar of its own.
    auto table = addTableUnderNavigator(*this, platform::TableViewStyle::Plain, !isPage());
    KestoDealListVCL::viewDidLoad();
    setModel(std::move(model));
    if (auto button = switchButton()) button->removeFromSuperview();
    addHeaderRefreshView();
    table->setBackgroundColor(platform::Color::white());
    if (auto strip = view()->viewWithTag(8009)) strip->removeFromSuperview();
}

void KestoPersonalFavoriteListVCL::setObject(const std::shared_ptr<platform::Object>&)
{
    // A page shown again with its rows still in the model sends no new request; the object passed
    // in is not looked at.
    if (model() && model()->items().empty()) loadItems();
}

void KestoPersonalFavoriteListVCL::loadItems()
{
    const auto m = model();
    if (!m) return;
    hidePageTip(*this);
    // With no rows the full-page loading view shows. With rows and page 1 the current rows stay on
    // screen while the refresh header spins. For page 2 and up nothing is shown from here.
    if (m->items().empty()) {
        showPageLoading(*this, true);
    } else if (m->pageNumber() <= 1) {
        setDataSource(std::make_shared<KestoPersonalFavoriteDataSource>(m->items()));
        startRefreshHeaderLoading();
    }
    auto weak = weakAs<KestoPersonalFavoriteListVCL>();
    // The favourite model may run this later, so it holds the list weakly and looks the model up
    // again when it starts.
    auto load = [weak] {
        auto self = weak.lock();
        if (!self || !self->model()) return;
        self->model()->loadItems(
            platform::Dictionary(),
            [weak](std::shared_ptr<platform::Object>) {
                if (auto self = weak.lock()) self->reloadTableData();
            },
            [weak](std::shared_ptr<QKErrorDescription> error) {
                // A page cancelled for a newer first page is no failure: the newer one ends the load.
                if (error && error->isCancelled()) return;
                if (auto self = weak.lock()) self->dealError(error);
            });
    };
    auto queue
        = m->pageNumber() <= 1 ? KestoDataModelSingleton::sharedInstance().currentFavoriteModel() : nullptr;
    if (queue)
        queue->synchronizeThen(load, 30, kind_);
    else
        load();
}

platform::Rect KestoPersonalFavoriteListVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : platform::Rect();
}

void KestoPersonalFavoriteListVCL::removeRow(const std::function<bool(const std::shared_ptr<platform::Object>&)>& isRow,
    const std::function<void()>& removeFromModelAndSource, bool inUpdates)
{
    const auto m = model();
    auto table = tableView();
    if (!m || !table) return;
    const auto& rows = m->items();
    auto found = std::find_if(rows.begin(), rows.end(), isRow);
    if (found == rows.end()) return;
    // The index is taken before the callback erases the element, which invalidates the iterator.
    // With shops 5, 8 and 9 and 8 going, it is 1, and the table deletes row 1 once the source
    // holds 5 and 9.
    const auto row = static_cast<std::int32_t>(found - rows.begin());
    removeFromModelAndSource();
    if (inUpdates) table->beginUpdates();
    table->deleteRowsAtIndexPaths({platform::IndexPath::make(row, 0)}, platform::TableViewRowAnimation::Fade);
    if (inUpdates) table->endUpdates();
    auto weak = weakAs<KestoPersonalFavoriteListVCL>();
    // The list or its table may be gone when this fires, so both are checked again.
    platform::RunLoop::main().postDelayed(kDeleteLoadDelay, [weak] {
        auto self = weak.lock();
        if (self && self->tableView()) self->scrollToLoadItems(*self->tableView());
    });
    if (m->items().empty()) reloadTableData();
}

void KestoPersonalFavoriteListVCL::removeFromDataSource(
    const std::function<bool(const std::shared_ptr<platform::Object>&)>& isRow)
{
    // A source of another class, or one without a matching row, is left as it is.
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    if (!source) return;
    auto& items = source->items();
    if (auto shown = std::find_if(items.begin(), items.end(), isRow); shown != items.end()) items.erase(shown);
}
