/*
 * Shows one tab of single deals by switching the page between cached list models. setObject stores
 * the tab's url name, finds or creates the model under a key made from it and hands it to
 * showModel, and loadItems then asks that model for rows. A reply or an error may arrive after the
 * page has moved on to another tab, so both paths compare the model concerned with the one shown
 * now before they touch the screen. Tapped tiles and exposure logging carry the same url name.
 */
#include "models/KestoMuying/Controllers/KestoMuYingSingleDealListVCL.h"

#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "models/KestoMuying/Views/KestoMuYingDealListCell.h"
#include "models/KestoMuying/Views/KestoMuYingDealListView.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"

using namespace platform;

// The flags are one static object for the whole class, not one per page, and are returned by
// reference, so a change made through one single-deal page is seen by the others.
KestoMuYingPageVCL::NavBarFlags& KestoMuYingSingleDealListVCL::navBarFlags() const
{
    static NavBarFlags flags {false, false};
    return flags;
}

// A null row, or one of another kind such as a load-more row, fails the cast and gives false.
bool KestoMuYingSingleDealListVCL::rowTakesFooter(const std::shared_ptr<Object>& row) const
{
    return static_cast<bool>(std::dynamic_pointer_cast<KestoMuYingDealListItem>(row));
}

// Null when the page has no model or holds one of another type, so callers test the result first.
std::shared_ptr<KestoMuYingSingleDeaListModel> KestoMuYingSingleDealListVCL::singleModel() const
{
    return std::dynamic_pointer_cast<KestoMuYingSingleDeaListModel>(model());
}

void KestoMuYingSingleDealListVCL::viewDidLoad()
{
    KestoMuYingPageVCL::viewDidLoad();
    setDealDetailFrom(90);
    // An empty model stands in until setObject brings the tab's own.
    setModel(std::make_shared<KestoMuYingSingleDeaListModel>());
    addBackButtonToNavigator(*this);
    // Its own, beside the tab's later one: a new page brings the bar back by itself.
    auto weak = weakAs<KestoMuYingSingleDealListVCL>();
    RunLoop::main().postDelayed(0.5, [weak] {
        if (auto self = weak.lock()) self->showNaiBar();
    });
}

void KestoMuYingSingleDealListVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(object);
    if (!tab) return;
    // The view must be loaded before the tab's model is set: viewDidLoad installs an empty model,
    // and if it ran later it would replace the cached one.
    if (!isViewLoaded()) view();
    // This comes before the cache lookup because cacheKey() is built from keyWord_: the tab
    // "today" is looked up as "cattoday". A tab without a url name leaves it empty, which
    // loadItems answers with a tip.
    keyWord_ = tab->urlName.value_or("");
    const auto& cache = KestoDataModelSingleton::sharedInstance().muyingSingleCacheDict();
    auto deals = cache ? cache->objectForKey(cacheKey()).objectAs<KestoMuYingSingleDeaListModel>() : nullptr;
    // A missing entry and one of another type both end here, and the new model takes the place
    // under that key. Without a cache the tab gets a fresh model on each call, so its rows are not
    // kept.
    if (!deals) {
        deals = std::make_shared<KestoMuYingSingleDeaListModel>();
        if (cache) cache->setObject(cacheKey(), Value(deals));
    }
    deals->setKeyWord(keyWord_);
    showModel(deals, "1", 0.8);
}

void KestoMuYingSingleDealListVCL::loadItems()
{
    auto deals = singleModel();
    if (!deals) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // A tab without a url name has nothing to ask for.
    if (keyWord_.empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        bringNavToFront();
        return;
    }
    // Only an empty list gets the page loader. With rows already there the model is just marked as
    // loading and the loader stays off.
    if (deals->items().empty()) {
        showPageLoading(*this, true);
        bringNavToFront();
    } else {
        deals->setLoading(true);
    }
    Dictionary params;
    params.setObject("url_name", Value(keyWord_));
    auto weak = weakAs<KestoMuYingSingleDealListVCL>();
    deals->loadItems(
        params,
        [weak](std::shared_ptr<Object> reply) {
            if (auto self = weak.lock()) self->singleListDidChange(reply);
        },
        // The model owns the service that holds this block: it is held weakly here too.
        [weak, asked = std::weak_ptr(deals)](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            auto deals = asked.lock();
            // The error belongs to the model that was asked. If the page now shows another tab's
            // model, the error is dropped, so it does not appear over that tab's rows.
            if (!self || !deals || self->model() != deals) return;
            self->dealError(error);
            self->delateShowNaiBar(0.8);
        });
}

void KestoMuYingSingleDealListVCL::singleListDidChange(const std::shared_ptr<Object>& reply)
{
    // The reply is the list model itself, passed on by its loadItems, so comparing pointers tells
    // whether it is still the one shown. The null test keeps a null reply from matching a page
    // without a model.
    if (!reply || reply != model()) return;
    setHasNewData(true);
    reloadTableData();
}

void KestoMuYingSingleDealListVCL::reloadTableData()
{
    showRows();
}

void KestoMuYingSingleDealListVCL::willDisplayCell(
    TableView& tableView, TableViewCell& cell, IndexPath indexPath)
{
    KestoMuYingPageVCL::willDisplayCell(tableView, cell, indexPath);
    wireDealTiles(cell);
}

// Tags count from 0 and positions from 1, so a tile tagged 40 is opened as position 41.
void KestoMuYingSingleDealListVCL::clickItem(Control& sender)
{
    KestoMuYingBaseVCL::clickItem(sender);
    // The tag already counts over the whole list.
    openTileDeal(sender, sender.tag() + 1, keyWord_);
}

void KestoMuYingSingleDealListVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoMuYingPageVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    // The url name with a fixed ending forms the log key: the tab "today" logs under
    // "todaydanpin".
    logVisibleDeals(willDecelerate, keyWord_ + "danpin");
}

void KestoMuYingSingleDealListVCL::viewWillDisappear(bool animated)
{
    KestoMuYingPageVCL::viewWillDisappear(animated);
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 0);
}
