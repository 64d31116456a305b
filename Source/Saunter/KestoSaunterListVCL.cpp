#include "Source/Saunter/KestoSaunterListVCL.h"

#include "Source/Saunter/KestoSaunterListCell.h"
#include "Source/Saunter/KestoSaunterListModel.h"
#include "Source/Saunter/KestoSaunterVCL.h"
#include "framework/QKUI/Table/QKListScreenSupport.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Label/KestoActivityLabel.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoActivityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigTipBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

KestoSaunterListVCL::KestoSaunterListVCL(MakeKey key)
    : KestoDealListVCL(key)
{
}

KestoSaunterListVCL::~KestoSaunterListVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoSaunterListVCL::initWithParams(const Value& params)
{
    KestoDealListVCL::initWithParams(params);
    const Value page = params["pageType"];
    if (!page.isNil()) index_ = page.intValue();
}

std::shared_ptr<KestoSaunterListModel> KestoSaunterListVCL::saunterModel() const
{
    return std::dynamic_pointer_cast<KestoSaunterListModel>(model());
}

std::shared_ptr<Object> KestoSaunterListVCL::getObject() const
{
    return saunterCategoryVo_;
}

std::string KestoSaunterListVCL::cacheKey() const
{
    return "cat" + (saunterCategoryVo_ ? saunterCategoryVo_->name.value_or("") : std::string());
}

void KestoSaunterListVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    // The waterfall stands in for the base's table, which stays out of sight.
    if (auto table = tableView()) table->setHidden(true);
    // The page asks its next page by its own rule (the footer within 1000 points, a failed
    // page again), never by the deal list's.
    setEnableAutoLoadItems(false);
    setDealDetailFrom(1);
    events_ = std::make_shared<QKWaterfallScrollForwarder>(std::weak_ptr<ScrollViewDelegate>(
        std::static_pointer_cast<TableViewDelegate>(sharedAs<KestoSaunterListVCL>())));
    waterfallView_ = KestoSaunterListCell::makeWaterfall(
        view()->bounds(), shared_from_this(), weakAs<QKWaterfallViewDataSource>(), events_);
    view()->addSubview(waterfallView_);
    const double width = view()->bounds().size.width;
    footer_ = KestoLoadMoreFinishTipView::make(Rect::make(0, 0, width, 44));
    footerLabel_ = KestoActivityLabel::initWithFrame(Rect::make(0, 0, width, 44), loadingText);
    footerLabel_->setBackgroundColor(Color::white());
    auto weak = weakAs<KestoSaunterListVCL>();
    footerLabel_->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->footerTapped();
    }));
    footer_->addSubview(footerLabel_);
    footerLabel_->startAnimating();
    waterfallView_->setFooterView(footer_);
    // The lists' pull-to-refresh header, on the waterfall.
    setListScrollView(waterfallView_);
    addHeaderRefreshView();

    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        observerKey_, KestoSaunterListDidChangeNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->saunterListDidChange(note);
        });
    center.addObserver(
        observerKey_, KestoSaunterListDidErrorNotification, nullptr, [weak](const Notification& note) {
            if (auto self = weak.lock()) self->saunterListDidError(note);
        });
    // Banners that come after the page's deals are picked up when they come.
    center.addObserver(observerKey_, KestoSaunterBannersDidChangeNotification, nullptr, [weak](const Notification&) {
        auto self = weak.lock();
        auto list = self ? self->saunterModel() : nullptr;
        if (!list || list->deals().empty()) return;
        list->reloadBanners();
        self->reloadsTableData();
    });
}

void KestoSaunterListVCL::setObject(const std::shared_ptr<Object>& object)
{
    auto tag = std::dynamic_pointer_cast<KestoSaunterVo>(object);
    if (!tag) return;
    if (!isViewLoaded()) view();
    saunterCategoryVo_ = tag;
    auto& cache = KestoDataModelSingleton::sharedInstance().categoryDealsCacheDict();
    std::shared_ptr<KestoSaunterListModel> list;
    if (cache) list = cache->objectForKey(cacheKey()).objectAs<KestoSaunterListModel>();
    if (!list) {
        list = std::make_shared<KestoSaunterListModel>();
        list->setSaunterCategoryVo(tag);
        if (cache) cache->setObject(cacheKey(), Value(list));
    }
    setModel(list);
    if (!list->deals().empty()) {
        list->reloadBanners(); // the banners may have come while the list was not shown
        waterfallView_->reloadData();
        waterfallView_->layoutIfNeeded();
        if (list->visibleRect().size.width > 0)
            waterfallView_->setContentOffset(list->visibleRect().origin, false);
        reloadsTableData();
        return;
    }
    waterfallView_->reloadData();
    loadItems();
    waterfallView_->setContentOffset({0, 0}, false);
}

void KestoSaunterListVCL::prepareForReuse()
{
    if (auto list = saunterModel()) {
        list->setVisibleRect(Rect {waterfallView_->contentOffset(), waterfallView_->bounds().size});
        list->setVisibleContentSize(waterfallView_->contentSize());
    }
    setModel(nullptr);
    hideLoadingView(true);
    showPageLoading(*this, false);
    if (auto header = refreshHeaderView()) header->resetToDefaultState(*waterfallView_);
    waterfallView_->setContentOffset({0, 0}, false);
    waterfallView_->reloadData();
}

void KestoSaunterListVCL::loadItems()
{
    auto list = saunterModel();
    if (!list || !saunterCategoryVo_) return;
    if (list->pageNumber() <= 1) {
        auto header = refreshHeaderView();
        if (list->deals().empty())
            showPageLoading(*this, true);
        else if (header && header->state() != RefreshTableLoading)
            QKRefreshShowHeaderLoading(waterfallView_.get(), header.get());
    } else {
        hideLoadingView(false);
    }
    isLoading_ = true;
    list->setLoading(true);
    list->loadSaunterListItems(
        Dictionary({{"urlName", Value(saunterCategoryVo_->urlName.value_or(""))}}),
        [](std::shared_ptr<Object>) {}, [](std::shared_ptr<QKErrorDescription>) {});
}

void KestoSaunterListVCL::refreshTableHeaderDidTriggerRefresh(RefreshTableHeaderView&)
{
    auto list = saunterModel();
    if (!list || list->loading()) return;
    list->setPageNumber(1);
    loadItems();
}

void KestoSaunterListVCL::footerTapped()
{
    auto list = saunterModel();
    if (!list || list->loading()) return;
    if (list->failedPage() > 1) list->setPageNumber(list->failedPage());
    loadItems();
}

void KestoSaunterListVCL::saunterListDidChange(const Notification& note)
{
    auto list = saunterModel();
    if (!list || note.userInfo["model"].objectAs<KestoSaunterListModel>() != list) return;
    reloadsTableData();
}

void KestoSaunterListVCL::saunterListDidError(const Notification& note)
{
    auto list = saunterModel();
    if (!list || note.userInfo["model"].objectAs<KestoSaunterListModel>() != list) return;
    isLoading_ = false;
    showPageLoading(*this, false);
    if (list->failedPage() > 1) {
        // The footer waits for a tap; the next scroll to the end asks for the same page.
        footerLabel_->setHidden(false);
        footerLabel_->stopAnimating();
        if (auto label = footerLabel_->label()) label->setText(failedText);
        footerLabel_->setNeedsLayout();
        return;
    }
    dealError(note.userInfo["error"].objectAs<QKErrorDescription>());
    // A failed refresh closes the header as well.
    resetLoadState();
}

void KestoSaunterListVCL::reloadsTableData()
{
    auto list = saunterModel();
    hidePageTip(*this);
    showPageLoading(*this, false);
    if (list && !list->deals().empty()) waterfallView_->reloadData();
    resetLoadState();
    if (list && list->deals().size() + list->banners().size() == 0)
        showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoSaunterListVCL::resetLoadState()
{
    auto list = saunterModel();
    if (auto header = refreshHeaderView(); header && waterfallView_) {
        // On the strolling screen a running refresh ends with its message; elsewhere the
        // header just closes.
        if (std::dynamic_pointer_cast<KestoSaunterVCL>(topViewController())) {
            if (list && list->loading() && list->pageNumber() <= 1 && header->state() == RefreshTableLoading)
                doneLoadingHeaderRefresh();
        } else {
            header->resetToDefaultState(*waterfallView_);
        }
    }
    isLoading_ = false;
    KestoDealListVCL::setIsLoading(false);
    if (list) {
        list->setLoading(false);
        if (!list->hasNext()) hideLoadingView(true);
    }
}

void KestoSaunterListVCL::hideLoadingView(bool hide)
{
    if (!footerLabel_) return;
    footerLabel_->setHidden(hide);
    if (hide) {
        footerLabel_->stopAnimating();
        return;
    }
    if (auto label = footerLabel_->label()) label->setText(loadingText);
    footerLabel_->startAnimating();
}

bool KestoSaunterListVCL::hasBanner() const
{
    auto list = saunterModel();
    return list && !list->banners().empty();
}

std::shared_ptr<Object> KestoSaunterListVCL::objectAtIndex(int index) const
{
    auto list = saunterModel();
    if (!list || index < 0) return nullptr;
    if (hasBanner()) {
        if (index == 0) return list->banners().front();
        --index;
    }
    return size_t(index) < list->deals().size() ? list->deals()[size_t(index)] : nullptr;
}

int KestoSaunterListVCL::numberOfViewsInWaterfallView(QKWaterfallView&)
{
    auto list = saunterModel();
    return list ? int(list->deals().size()) + (hasBanner() ? 1 : 0) : 0;
}

std::shared_ptr<QKWaterfallViewCell> KestoSaunterListVCL::waterfallView(QKWaterfallView& waterfall, int index)
{
    auto cell = waterfall.dequeueReusableCell<KestoSaunterListCell>();
    if (!cell) return nullptr;
    auto object = objectAtIndex(index);
    cell->maskButton()->setTag(index);
    cell->setDealDetailFrom(dealDetailFrom());
    cell->setCid(saunterCategoryVo_ ? saunterCategoryVo_->urlName : std::nullopt);
    cell->setActionsOf(sharedAs<KestoSaunterListVCL>());
    const int own = hasBanner() ? (index == 0 ? 0 : index - 1) : index;
    cell->fill(waterfall, object, own);
    return cell;
}

double KestoSaunterListVCL::waterfallView(QKWaterfallView&, int index, double columnWidth)
{
    return KestoSaunterListCell::heightForObject(objectAtIndex(index), columnWidth);
}

std::shared_ptr<KestoBannerVo> KestoSaunterListVCL::transitionToBannerVo(const KestoActivityVo& activity)
{
    auto banner = std::make_shared<KestoBannerVo>();
    banner->title = activity.title;
    banner->smallImageUrl = activity.sImageUrl;
    banner->bannerId = activity.activityId;
    banner->bannerType = activity.bannerType;
    banner->wapUrl = activity.wapUrl;
    banner->dealUrl = activity.dealUrl;
    banner->value = activity.value;
    banner->bigImageUrl = activity.lImageUrl;
    banner->normalImageUrl = activity.mImageUrl;
    banner->detailString = activity.detailString;
    banner->imageBigUrl = activity.lImageUrl;
    banner->dealDetailFrom = 17;
    banner->dealParams = activity.dealParams;
    return banner;
}

void KestoSaunterListVCL::clickMaskButton(KestoTabButton& button)
{
    const Value object = button.userData();
    auto& forward = KestoForwardSingleton::sharedInstance().forward();
    if (auto activity = object.objectAs<KestoActivityVo>()) {
        auto banner = transitionToBannerVo(*activity);
        forward.bannerForward(banner, true, -1);
        auto& logger = KestoUGCSingleton::sharedInstance();
        logger.paramsLog(Event_Banner,
            Value::dictionary(
                {{Event_Banner_Id, Value(banner->bannerId.stringValue())}, {Event_Banner_Order, Value("1")},
                    {Event_Banner_U, Value(logger.getUserTypeUserRoleStudentString())},
                    {Event_Banner_Position, Value("4")}}));
        return;
    }
    auto deal = object.objectAs<KestoDealVo>();
    if (!deal) return;
    // The tag is the view's place in the whole waterfall, banner included.
    auto params = makeDictionary({{"_standard_identifier", Value("KestoDealDetail@KestoDealDetailWebVCL")},
        {"deal", Value(deal)}, {"pageFrom", Value(static_cast<unsigned>(dealDetailFrom()))},
        {"sortId", Value(std::to_string(dealPlaceOnPage(button.tag())))}});
    std::string cId;
    const auto& banner = bannerVo();
    if (dealDetailFrom() == 2 || dealDetailFrom() == 3)
        cId = banner ? std::to_string(banner->bannerId.intValue()) : std::string();
    else if (dealDetailFrom() == 4)
        cId = banner ? banner->pushId.value_or("") : std::string();
    else
        cId = saunterCategoryVo_ ? saunterCategoryVo_->urlName.value_or("") : std::string();
    if (!cId.empty()) params->setObject("cId", Value(cId));
    forward.openDealDetailPage(Value(params));
}

void KestoSaunterListVCL::clickFavoritesBtn(KestoTabButton& button)
{
    saveFavoriteState(button.userData().objectAs<KestoDealVo>());
}

void KestoSaunterListVCL::isContainsObj(const std::shared_ptr<Object>& object, int indexRow)
{
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(object);
    auto list = saunterModel();
    if (!deal || !list) return;
    list->dealLogs().push_back(stringWithFormat("%d,%d,%@", deal->dealId, indexRow + 1,
        saunterCategoryVo_ ? Value(saunterCategoryVo_->urlName.value_or("")) : Value("")));
}

Rect KestoSaunterListVCL::getLoadingRect()
{
    return waterfallView_ ? waterfallView_->bounds() : view()->bounds();
}

void KestoSaunterListVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    KestoDealListVCL::scrollViewDidScroll(scrollView);
    if (&scrollView != waterfallView_.get()) return;
    if (scrollView.contentSize().height < view()->bounds().size.height) return;
    auto list = saunterModel();
    if (list && footer_ && footer_->frame().origin.y - scrollView.contentOffset().y < loadAheadDistance
        && !list->loading() && !list->deals().empty()) {
        if (list->hasNext() || list->failedPage() > 1) {
            list->setPageNumber(list->pageNumber() + 1);
            list->setLoading(true);
            loadItems();
            hideLoadingView(false);
        } else {
            hideLoadingView(true);
        }
    }
    if (auto forward = scrollDelegate()) forward->scrollViewDidScroll(scrollView);
}

void KestoSaunterListVCL::scrollViewWillBeginDragging(ScrollView& scrollView)
{
    KestoDealListVCL::scrollViewWillBeginDragging(scrollView);
    setPreviousContentOffset(scrollView.contentOffset());
    if (auto forward = scrollDelegate()) forward->scrollViewWillBeginDragging(scrollView);
}

void KestoSaunterListVCL::scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
{
    KestoDealListVCL::scrollViewDidEndDragging(scrollView, willDecelerate);
    if (willDecelerate || &scrollView != waterfallView_.get()) return;
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    auto list = saunterModel();
    if (!list || !config || !config->configTipBVO || !config->configTipBVO->baoguangSwitch) return;
    for (const auto& cell : waterfallView_->visibleWaterfallCells())
        isContainsObj(cell->object(), cell->index());
    list->writeLogsExposureCtype(1);
}

void KestoSaunterListVCL::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    KestoDealListVCL::scrollViewDidEndDecelerating(scrollView);
    if (auto forward = scrollDelegate()) forward->scrollViewDidEndDecelerating(scrollView);
}

void KestoSaunterListVCL::viewWillDisappear(bool animated)
{
    KestoDealListVCL::viewWillDisappear(animated);
    KestoUGCSingleton::sharedInstance().uploadingExposureLog(0, 1);
}
