/*
 * Shows the user's favourite deals and keeps the rows in step with changes made on other screens.
 * Loading fills the model's items, reloadTableData hands them to a new data source, and
 * resetLoadState then picks the footer. A change notification goes through deleteDealNotify, which
 * tells removals from additions, to deleteDealTableRow, which takes the deal out of both the model
 * and the data source. Both have to lose it, or the table and the model would disagree about the
 * rows.
 */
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

// Rows of another kind, and rows without a deal, never match, so the search can run over a mixed
// list.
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
    : KestoPersonalFavoriteListVCL(key, KestoFavoriteModel::Wait::deals)
{
}

// The scene is registered together with the deal change notification and its handler, so the
// handler's signature has to fit what registerScene expects.
void KestoPersonalFavoriteVCL::registerClass()
{
    registerScene<KestoPersonalFavoriteVCL>(
        identifier, KestoFavoriteDealDidChangeNotification, &KestoPersonalFavoriteVCL::deleteDealNotify);
}

// Null until a deal model is set, or if the model is of another type, which is why the callers
// test it before use.
std::shared_ptr<KestoPersonalFavoriteDealModel> KestoPersonalFavoriteVCL::favoriteModel() const
{
    return std::dynamic_pointer_cast<KestoPersonalFavoriteDealModel>(model());
}

// setUpList comes first because it supplies the model that loadItems works on.
void KestoPersonalFavoriteVCL::viewDidLoad()
{
    setUpList(std::make_shared<KestoPersonalFavoriteDealModel>());
    setDealDetailFrom(18);
    view()->setBackgroundColor(platform::Color::fromRGB(0xE63955));
    loadItems();
    addBackButton(*this);
    // As a page of the two-tab screen its rows start at the page's top, under that
    // screen's tabs, and that screen's own bar leads back: this one would lie on the rows.
    if (auto bar = qkNavigatorView(); bar && isPage()) bar->setHidden(true);
}

// Starts over from page 1. The items are emptied and the load state reset before loadItems, so
// rows of the old pages don't mix with the new first page.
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
    // The tip comes after the loading sign is taken down, and only when the load left no items at
    // all.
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
    // Only the first row is looked at. An empty list or one that starts with some other kind of
    // row gets no closing footer.
    const bool dealFirst = !rows.empty()
        && (std::dynamic_pointer_cast<KestoDealListItem>(rows.front())
            || std::dynamic_pointer_cast<KestoDealListGridItem>(rows.front()));
    // With two deals and no next page the 60 high footer shows; with a next page still to come the
    // footer is cleared, so an earlier one doesn't stay under rows that will grow.
    if (!m->hasNext() && dealFirst)
        table->setTableFooterView(
            KestoLoadMoreFinishTipView::make(platform::Rect::make(0, 0, view()->bounds().size.width, 60)));
    else
        table->setTableFooterView(nullptr);
}

// Additions and removals arrive under the same name, and the stored ids decide. With ids 2 and 5,
// a notice for deal 5 changes nothing, while one for deal 1 removes its row. If there are no
// stored ids, the deal counts as removed.
void KestoPersonalFavoriteVCL::deleteDealNotify(const platform::Notification& notification)
{
    auto deal = notification.userInfo["deal"].objectAs<KestoDealVo>();
    if (!deal) return;
    if (const auto& ids = KestoDataModelSingleton::sharedInstance().favoriteDealIds())
        for (const auto& id : *ids)
            if (id.intValue() == deal->dealId) return; // an addition: the open list stays as it is
    deleteDealTableRow(deal);
}

// Nothing is removed while segment 1 is selected. The match works on a copy of the id, and the
// callback holds the model and the deal, so both outlive this call.
void KestoPersonalFavoriteVCL::deleteDealTableRow(const std::shared_ptr<KestoDealVo>& deal)
{
    const auto m = favoriteModel();
    if (!m || !deal || m->selectedSegmentIndex() == 1) return;
    const std::int32_t dealId = deal->dealId;
    removeRow([dealId](const auto& item) { return holdsDealId(item, dealId); },
        [this, m, deal] {
            m->deleteDealFromItems(deal);
            deleteDealFromDataSource(deal);
        },
        true);
}

void KestoPersonalFavoriteVCL::deleteDealFromDataSource(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    const std::int32_t dealId = deal->dealId;
    removeFromDataSource([dealId](const auto& item) { return holdsDealId(item, dealId); });
}

// Goes back first and posts afterwards, so this screen is already being left when the listeners
// are told to go home.
void KestoPersonalFavoriteVCL::didClickButton(platform::View&, platform::View&)
{
    goBack(true);
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoAppHandlerSelfWillGoHomeNotification);
}
