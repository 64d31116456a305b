#include "Source/Personal/Favorite/KestoPersonalFavoriteVCL.h"

#include <algorithm>

#include "Source/Personal/Favorite/KestoPersonalFavoriteDataSource.h"
#include "Source/Personal/Favorite/KestoPersonalFavoriteDealModel.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoFavoriteModel.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListGridItem.h"
#include "models/KestoCore/KestoCore/Deal/List/KestoDealListItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using platform::Value;

namespace {

constexpr double kDeleteLoadDelay = 0.3;

bool holdsDealId(const std::shared_ptr<platform::Object>& item, std::int32_t dealId)
{
    auto row = std::dynamic_pointer_cast<KestoDealListItem>(item);
    return row && row->dealVo && row->dealVo->dealId == dealId;
}

} // namespace

std::shared_ptr<KestoPersonalFavoriteVCL> KestoPersonalFavoriteVCL::make()
{
    return platform::makeShared<KestoPersonalFavoriteVCL>();
}

KestoPersonalFavoriteVCL::KestoPersonalFavoriteVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

KestoPersonalFavoriteVCL::~KestoPersonalFavoriteVCL()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoPersonalFavoriteVCL::registerClass()
{
    // Observing from creation, so a change made while the list is still unseen counts.
    platform::Storyboard::registerFactory(storyboardName, identifier, [] {
        auto screen = make();
        std::weak_ptr<KestoPersonalFavoriteVCL> weak = screen;
        platform::NotificationCenter::defaultCenter().addObserver(
            screen, KestoFavoriteDealDidChangeNotification, nullptr, [weak](const platform::Notification& n) {
                if (auto self = weak.lock()) self->deleteDealNotify(n);
            });
        return screen;
    });
}

std::shared_ptr<KestoPersonalFavoriteDealModel> KestoPersonalFavoriteVCL::favoriteModel() const
{
    return std::dynamic_pointer_cast<KestoPersonalFavoriteDealModel>(model());
}

void KestoPersonalFavoriteVCL::viewDidLoad()
{
    // The table below the navigator bar, so no row lies under it.
    auto bar = qkNavigatorView();
    const double top = bar ? bar->frame().origin.y + bar->frame().size.height : 0;
    const platform::Rect bounds = view()->bounds();
    auto table
        = platform::TableView::make(platform::Rect {0, top, bounds.size.width, bounds.size.height - top});
    table->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    table->setDelegate(weakAs<platform::TableViewDelegate>());
    view()->addSubview(table);
    setTableView(table);
    KestoDealListVCL::viewDidLoad();
    setDealDetailFrom(18);
    setModel(std::make_shared<KestoPersonalFavoriteDealModel>());
    if (auto button = switchButton()) button->removeFromSuperview();
    addHeaderRefreshView();
    if (auto table = tableView()) table->setBackgroundColor(platform::Color::white());
    view()->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    if (auto strip = view()->viewWithTag(8009)) strip->removeFromSuperview();
    loadItems();
    addBackButton(*this);
}

void KestoPersonalFavoriteVCL::setObject(const std::shared_ptr<platform::Object>&)
{
    if (model() && model()->items().empty()) loadItems();
}

void KestoPersonalFavoriteVCL::loadItems()
{
    const auto m = favoriteModel();
    if (!m) return;
    hidePageTip(*this);
    if (m->items().empty()) {
        showPageLoading(*this, true);
    } else if (m->pageNumber() <= 1) {
        setDataSource(std::make_shared<KestoPersonalFavoriteDataSource>(m->items()));
        startRefreshHeaderLoading();
    }
    auto weak = weakAs<KestoPersonalFavoriteVCL>();
    auto load = [weak] {
        auto self = weak.lock();
        if (!self || !self->favoriteModel()) return;
        self->favoriteModel()->loadItems(
            platform::Dictionary(),
            [weak](std::shared_ptr<platform::Object>) {
                if (auto self = weak.lock()) self->reloadTableData();
            },
            [weak](std::shared_ptr<QKErrorDescription> error) {
                if (auto self = weak.lock()) self->dealError(error);
            });
    };
    auto queue
        = m->pageNumber() <= 1 ? KestoDataModelSingleton::sharedInstance().currentFavoriteModel() : nullptr;
    if (queue)
        queue->synchronizeThen(load, 30, KestoFavoriteModel::Wait::deals);
    else
        load();
}

void KestoPersonalFavoriteVCL::refreshItems()
{
    const auto m = favoriteModel();
    if (!m) return;
    m->items().clear();
    if (auto header = refreshHeaderView(); header && tableView()) header->resetToDefaultState(*tableView());
    showPageLoading(*this, false);
    resetLoadState();
    m->setPageNumber(1);
    loadItems();
}

void KestoPersonalFavoriteVCL::reloadTableData()
{
    const auto m = favoriteModel();
    if (!m) return;
    setDataSource(std::make_shared<KestoPersonalFavoriteDataSource>(m->items()));
    showPageLoading(*this, false);
    resetLoadState();
    if (m->items().empty())
        showPageTip(*this, "还没有收藏的东东哦～", "看到喜欢的商品收藏起来，慢慢买", 5, "去逛逛");
}

void KestoPersonalFavoriteVCL::resetLoadState()
{
    KestoDealListVCL::resetLoadState();
    auto table = tableView();
    const auto m = favoriteModel();
    if (!table || !m) return;
    const auto& rows = m->items();
    const bool dealFirst = !rows.empty()
        && (std::dynamic_pointer_cast<KestoDealListItem>(rows.front())
            || std::dynamic_pointer_cast<KestoDealListGridItem>(rows.front()));
    if (!m->hasNext() && dealFirst)
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(platform::Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

platform::Rect KestoPersonalFavoriteVCL::getLoadingRect()
{
    auto table = tableView();
    return table ? table->frame() : platform::Rect();
}

void KestoPersonalFavoriteVCL::deleteDealNotify(const platform::Notification& notification)
{
    auto deal = notification.userInfo["deal"].objectAs<KestoDealVo>();
    if (!deal) return;
    if (const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds())
        for (const auto& id : *ids)
            if (id.intValue() == deal->dealId) return; // an addition: the open list stays as it is
    deleteDealTableRow(deal);
}

void KestoPersonalFavoriteVCL::deleteDealTableRow(const std::shared_ptr<KestoDealVo>& deal)
{
    const auto m = favoriteModel();
    auto table = tableView();
    if (!m || !table || m->selectedSegmentIndex() == 1) return;
    const auto& rows = m->items();
    auto found = std::find_if(
        rows.begin(), rows.end(), [&](const auto& item) { return holdsDealId(item, deal->dealId); });
    if (found == rows.end()) return;
    const auto row = static_cast<std::int32_t>(found - rows.begin());
    m->deleteDealFromItems(deal);
    deleteDealFromDataSource(deal);
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({platform::IndexPath::make(row, 0)}, platform::TableViewRowAnimation::Fade);
    table->endUpdates();
    auto weak = weakAs<KestoPersonalFavoriteVCL>();
    platform::RunLoop::main().postDelayed(kDeleteLoadDelay, [weak] {
        auto self = weak.lock();
        if (self && self->tableView()) self->scrollToLoadItems(*self->tableView());
    });
    if (m->items().empty()) reloadTableData();
}

void KestoPersonalFavoriteVCL::deleteDealFromDataSource(const std::shared_ptr<KestoDealVo>& deal)
{
    auto source = std::dynamic_pointer_cast<QKTableViewDataSource>(dataSource());
    if (!source || !deal) return;
    auto& items = source->items();
    auto found = std::find_if(
        items.begin(), items.end(), [&](const auto& item) { return holdsDealId(item, deal->dealId); });
    if (found != items.end()) items.erase(found);
}

void KestoPersonalFavoriteVCL::didClickButton(platform::View&, platform::View&)
{
    goBack(true);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoAppHandlerSelfWillGoHomeNotification);
}
