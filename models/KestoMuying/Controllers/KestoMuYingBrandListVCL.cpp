/*
 * Runs one tab of brand tiles, from binding its category to opening a tapped brand. setObject ties
 * the page to a model kept in a shared cache under the tab's url name, and loadItems fills that
 * model and redraws the table when the reply comes. On the "today" tab the page also borrows the
 * main screen's banner view, loads its pictures and puts it in the table header. Scrolling pauses
 * and restarts the banner's timer. Replies are checked against the current model, so one meant for
 * a replaced model changes nothing.
 */
#include "models/KestoMuying/Controllers/KestoMuYingBrandListVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoHomeBannerView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoCategoryVo.h"
#include "models/KestoCore/KestoCore/Common/Segue/KestoForwardSegue.h"
#include "models/KestoMuying/Controllers/KestoMuYingMainVCL.h"
#include "models/KestoMuying/Model/KestoMuYingItems.h"
#include "models/KestoMuying/Model/KestoMuYingListModels.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TableView.h"

using namespace platform;

KestoMuYingBrandListVCL::~KestoMuYingBrandListVCL()
{
    // The delayed reload is cancelled first so that it cannot fire later. The banner view is
    // shared with the main screen and may outlive this page, so its timer is stopped explicitly.
    RunLoop::main().cancel(bannerTimer_);
    if (bannerView_) bannerView_->stopTimer();
}

KestoMuYingPageVCL::NavBarFlags& KestoMuYingBrandListVCL::navBarFlags() const
{
    // The static is one object for the whole class: a flag changed through the returned reference
    // stays changed for the other brand pages too.
    static NavBarFlags flags {false, true};
    return flags;
}

bool KestoMuYingBrandListVCL::rowTakesFooter(const std::shared_ptr<Object>& row) const
{
    // A row that is not a brand tile fails the cast and takes no footer.
    return static_cast<bool>(std::dynamic_pointer_cast<KestoMuYingBrandItem>(row));
}

std::shared_ptr<KestoMuYingBrandModel> KestoMuYingBrandListVCL::brandModel() const
{
    return std::dynamic_pointer_cast<KestoMuYingBrandModel>(model());
}

std::string KestoMuYingBrandListVCL::urlName() const
{
    // Also serves as the cache key, so it must stay the same for as long as the tab's model is to
    // be found again.
    return catVo_ ? catVo_->urlName.value_or("") : std::string();
}

bool KestoMuYingBrandListVCL::userIsStudent()
{
    // A missing identity compares unequal to "YES" and so counts as not a student.
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

void KestoMuYingBrandListVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tab = std::dynamic_pointer_cast<KestoCategoryVo>(object);
    // An object of another kind is ignored and the page keeps its present tab and model.
    if (!tab) return;
    // The view is loaded before anything else because resetBannerData below needs the table and
    // the view's width.
    if (!isViewLoaded()) view();
    catVo_ = tab;
    if (urlName() == "today") {
        if (auto main = mainScreen()) bannerView_ = main->bannerView();
        if (bannerView_) bannerView_->startTimer();
    }
    const auto& cache = KestoDataModelSingleton::sharedInstance().muyingBrandCacheDict();
    // A hit brings back the rows and banners the tab loaded earlier. On a miss the new model is
    // cached while still empty, so a second page for the same tab shares it. Without a cache the
    // page works on a model of its own.
    auto brands = cache ? cache->objectForKey(cacheKey()).objectAs<KestoMuYingBrandModel>() : nullptr;
    if (!brands) {
        brands = std::make_shared<KestoMuYingBrandModel>();
        if (cache) cache->setObject(cacheKey(), Value(brands));
    }
    setModel(brands);
    resetBannerData();
    showModel(brands, "0", 0.5);
}

void KestoMuYingBrandListVCL::loadItems()
{
    auto brands = brandModel();
    if (!brands) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading sign is turned on only while there are no rows; fetching a further page leaves
    // the tiles uncovered.
    if (brands->items().empty()) showPageLoading(*this, true);
    Dictionary params;
    if (catVo_) params.setObject("categoryVo", Value(catVo_));
    auto weak = weakAs<KestoMuYingBrandListVCL>();
    brands->loadItems(
        params,
        [weak](std::shared_ptr<Object> reply) {
            auto self = weak.lock();
            // The reply is expected to be the model itself, so this one comparison also drops a
            // late answer for a model that has since been replaced.
            if (!self || reply != self->model()) return;
            self->setHasNewData(true);
            self->reloadTableData();
        },
        // The model owns the service that holds this block: it is held weakly here too.
        [weak, asked = std::weak_ptr(brands)](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            auto brands = asked.lock();
            if (!self || !brands || self->model() != brands) return;
            self->dealError(error);
            self->delateShowNaiBar(0.5);
        });
    // Banners are asked for only with the first, still empty page. A cached tab that has rows
    // skips this, since setObject has already drawn the banners its model holds.
    if (urlName() == "today" && brands->pageNumber() <= 1 && brands->items().empty()) loadBannerItems();
}

void KestoMuYingBrandListVCL::loadBannerItems()
{
    auto brands = brandModel();
    if (!brands) return;
    auto& data = KestoDataModelSingleton::sharedInstance();
    // A missing partner is sent as an empty channelid, while role, product key and student mark
    // are left out of the request when they do not apply.
    auto params = makeDictionary({{"cityid", Value("1")}, {"channelid", Value(data.partner().value_or(""))},
        {"url_name", Value("muying")}, {"userType", Value(static_cast<unsigned>(data.userType()))}});
    if (auto role = KestoConfigManage().getUserIdentity()) params->setObject("userRole", Value(*role));
    if (data.product()) params->setObject("productkey", Value(*data.product()));
    if (userIsStudent()) params->setObject("student", Value("1"));
    auto weak = weakAs<KestoMuYingBrandListVCL>();
    // A failed banner request is ignored: the tiles matter more than the pictures, so no error is
    // shown.
    brands->loadBannerItems(
        params,
        [weak, brands](const Value&) {
            auto self = weak.lock();
            if (self && self->model() == brands) self->resetBannerData();
        },
        [](const QKErrorDescriptionPtr&) {});
}

double KestoMuYingBrandListVCL::getBannerHeight()
{
    if (QKIsIPhone6()) return 146;
    if (QKIsIPhone6Plus()) return QKGetIphone6PlusHeightByScaleWidth375Height(146);
    return 122;
}

void KestoMuYingBrandListVCL::resetBannerData()
{
    auto table = tableView();
    auto brands = brandModel();
    if (!table) return;
    const double width = view()->bounds().size.width;
    // All four conditions must hold; otherwise the plain header below replaces whatever header the
    // table had.
    if (brands && !brands->banners().empty() && bannerView_ && urlName() == "today") {
        bannerView_->setBannerArray(brands->banners());
        // The main screen creates the banner view with its top at headerGap, so the header has to
        // be taller than the banner by that gap. On an iPhone 6 that makes 146 + headerGap.
        auto header = View::make(Rect::make(0, 0, width, getBannerHeight() + headerGap));
        header->addSubview(bannerView_);
        table->setTableHeaderView(header);
        return;
    }
    table->setTableHeaderView(View::make(Rect::make(0, 0, width, headerGap)));
}

void KestoMuYingBrandListVCL::reloadBannerView()
{
    if (!bannerView_) return;
    bannerView_->reloadBanner();
    bannerView_->startTimer();
}

void KestoMuYingBrandListVCL::resetBannerAfterScroll(ScrollView& scrollView)
{
    if (!bannerView_ || urlName() != "today") return;
    // Cancelling before posting again folds a burst of scroll events into one reload. Events at 0,
    // 0.05 and 0.09 s give a single reload at about 0.19 s.
    RunLoop::main().cancel(bannerTimer_);
    // An offset of 150 or more stops the banner and posts no restart; at 149 it is reloaded and
    // runs again.
    if (scrollView.contentOffset().y >= bannerStopOffset) {
        bannerView_->stopTimer();
        return;
    }
    auto weak = weakAs<KestoMuYingBrandListVCL>();
    bannerTimer_ = RunLoop::main().postDelayed(0.1, [weak] {
        if (auto self = weak.lock()) self->reloadBannerView();
    });
}

void KestoMuYingBrandListVCL::reloadTableData()
{
    showRows();
}

void KestoMuYingBrandListVCL::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath)
{
    KestoMuYingBaseVCL::didSelectRowAtIndexPath(tableView, indexPath);
    auto m = model();
    // A row beyond the model's items, or one that is not a brand, opens nothing.
    if (!m || indexPath.row < 0 || indexPath.row >= int(m->items().size())) return;
    auto brand = std::dynamic_pointer_cast<KestoMuYingBrandItem>(m->items()[size_t(indexPath.row)]);
    if (!brand) return;
    // pageFrom and bannerid pass on the code and id that the main screen's didShowPage can set on
    // this page, so the deal list knows where the visit began.
    auto params = makeDictionary({
        {"_standard_identifier", Value("KestoMuYingBrandDealList@KestoMuYingBrandDealListVCL")},
        {"brandId", Value(brand->brandID)},
        {"brandItem", Value(brand)},
        {"isAccurate", Value(brand->isAccurateBrand)},
        {"pageFrom", Value(static_cast<unsigned>(dealDetailFrom()))},
        {"bannerid", Value(cid().value_or(""))},
    });
    if (catVo_) params->setObject("catVo", Value(catVo_));
    // The app's segue: the promotion GIF goes before the brand's list covers it.
    KestoForwardSegue::ForwardTo(Value(params), sharedAs<ViewController>());
}

void KestoMuYingBrandListVCL::viewWillDisappear(bool animated)
{
    KestoMuYingPageVCL::viewWillDisappear(animated);
    // The timer is stopped here because the shared banner view lives on while this page is off
    // screen.
    if (bannerView_) bannerView_->stopTimer();
}

void KestoMuYingBrandListVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoMuYingPageVCL::scrollViewDidScroll(scrollView);
    resetBannerAfterScroll(scrollView);
}

void KestoMuYingBrandListVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoMuYingPageVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    resetBannerAfterScroll(scrollView);
}

void KestoMuYingBrandListVCL::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    KestoMuYingPageVCL::scrollViewDidEndDecelerating(scrollView);
    resetBannerAfterScroll(scrollView);
}
