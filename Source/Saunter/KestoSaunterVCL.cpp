#include "Source/Saunter/KestoSaunterVCL.h"

#include "Source/Saunter/KestoSaunterCategoryModel.h"
#include "Source/Saunter/KestoSaunterListModel.h"
#include "Source/Saunter/KestoSaunterListVCL.h"
#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/Network/QKNetworkApiAdapter.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoNetworkNotReachableTipView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSaunterVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoHome/Home/KestoHomePageVCL.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Transaction.h"

using namespace platform;

namespace {

constexpr double kTabBarHeight = 44;
constexpr double kLeaveDelay = 0.5;

double barTop()
{
    return NeedResetUIStyleLikeIOS7() ? 64 : 44;
}

} // namespace

std::shared_ptr<KestoSaunterVCL> KestoSaunterVCL::make()
{
    return makeShared<KestoSaunterVCL>();
}

KestoSaunterVCL::KestoSaunterVCL(MakeKey key)
    : KestoHorizontalSlideVCL(key)
{
}

KestoSaunterVCL::~KestoSaunterVCL()
{
    NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoSaunterVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

void KestoSaunterVCL::setParameters(const Value& params)
{
    KestoHorizontalSlideVCL::setParameters(params);
    if (auto banner = params["bannerVo"].objectAs<KestoBannerVo>()) bannerVo_ = banner;
}

bool KestoSaunterVCL::isPushed() const
{
    return std::dynamic_pointer_cast<NavigationController>(parentViewController()) != nullptr;
}

void KestoSaunterVCL::viewDidLoad()
{
    KestoHorizontalSlideVCL::viewDidLoad();
    dealDetailFrom_ = bannerVo_ ? bannerVo_->dealDetailFrom : 0;
    model_ = std::make_shared<KestoSaunterCategoryModel>();
    topView_ = View::make(Rect::make(0, 0, view()->bounds().size.width, barTop()));
    topView_->setBackgroundColor(view()->backgroundColor());
    // Below the pages the view shows; the status strip keeps the screen's colour above.
    view()->setBackgroundColor(Color::white());
    view()->addSubview(topView_);
    auto weak = weakAs<KestoSaunterVCL>();
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(
        observerKey_, KestoPersonalIdentityDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->personalIdentityDidChange();
        });
    center.addObserver(
        observerKey_, ApplicationDidBecomeActiveNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock()) self->appActivate();
        });
    reloadSaunterBanners();
    loadItems();
    auto& defaults = UserDefaults::standard();
    if (defaults.objectForKey(KestoSaunterFirstComeUserDefaultKey).isNil()) {
        defaults.setObject(Value("hasComeTo"), KestoSaunterFirstComeUserDefaultKey);
        defaults.synchronize();
    }
    hideArrowButtonAlltime();
    for (const auto& arrow : {leftArrowButton(), rightArrowButton()})
        if (arrow) arrow->removeFromSuperview();
    addBackButtonToNavigator(*this);
    setTitle("值得逛");
}

void KestoSaunterVCL::viewWillLayoutSubviews()
{
    KestoHorizontalSlideVCL::viewWillLayoutSubviews();
    if (horizontalScrollBar_) view()->bringSubviewToFront(horizontalScrollBar_.get());
    if (topView_) {
        Rect frame = topView_->frame();
        frame.size.width = view()->bounds().size.width;
        topView_->setFrame(frame);
    }
}

void KestoSaunterVCL::loadItems()
{
    if (!model_ || model_->loading()) return;
    model_->setLoading(true);
    showPageLoading(*this, true);
    auto weak = weakAs<KestoSaunterVCL>();
    model_->loadWorthVisitingCategoryLisItems(
        Dictionary(),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->loadWorthVisitingCategoryListItemsFinish(reply);
            self->model_->setLoading(false);
        },
        [weak](const QKErrorDescriptionPtr& error) {
            auto self = weak.lock();
            if (!self) return;
            self->model_->setLoading(false);
            self->loadError(error);
        });
}

void KestoSaunterVCL::loadWorthVisitingCategoryListItemsFinish(const Value& reply)
{
    showPageLoading(*this, false);
    hidePageTip(*this);
    std::vector<std::shared_ptr<KestoSaunterVo>> tags;
    bool unnamed = false;
    if (const Array* items = reply["items"].array())
        for (const Value& item : *items)
            if (auto tag = item.objectAs<KestoSaunterVo>()) {
                unnamed = unnamed || !tag->name;
                tags.push_back(std::move(tag));
            }
    if (tags.empty()) {
        showTextTip(*this, std::string(emptyText));
        // The container's kept instance is no pushed screen: going back would leave
        // whatever screen the user is on.
        if (!isPushed()) return;
        auto weak = weakAs<KestoSaunterVCL>();
        RunLoop::main().postDelayed(kLeaveDelay, [weak] {
            if (auto self = weak.lock(); self && self->isPushed()) self->goBack(true);
        });
        return;
    }
    if (unnamed) return;
    topBarItems_ = std::move(tags);
    selectedIndex_ = 0;
    createTopBarItems();
}

void KestoSaunterVCL::loadError(const QKErrorDescriptionPtr& error)
{
    std::optional<std::string> text;
    const bool network = QKNetworkApiAdapter::sharedInstance().networkStatus() != 0;
    if (network)
        text = "当前网络不稳定，请稍后再试";
    else if (model_ && !model_->items().empty())
        KestoNetworkNotReachableTipView::initWithTitle("当前处于无网络连接，请检查设置", {}, 3, 1, true)
            ->show();
    netErrorDescription_ = error;
    int type = 0;
    if (network) {
        const int code = error ? error->errorCode() : 0;
        if (code >= 500) {
            type = 2;
            text = "工程师们正在抢修，请稍后再试";
        } else if (code == 404) {
            type = 3;
            text = "工程师们正在抢修，请稍后再试";
        } else {
            type = 4;
        }
    }
    showPageLoading(*this, false);
    if (model_ && !model_->items().empty() && model_->pageNumber() == 1 && text)
        showTextTip(*this, text);
    else
        showPageTip(*this, std::nullopt, std::nullopt, type);
}

void KestoSaunterVCL::reloadSaunterBanners()
{
    if (model_)
        model_->loadBannerItems(
            Dictionary(), [](const Value&) {}, [](std::shared_ptr<QKErrorDescription>) {});
}

const std::shared_ptr<KestoHorizontalScrollBar>& KestoSaunterVCL::horizontalScrollBar()
{
    if (!horizontalScrollBar_) {
        const double width = view()->bounds().size.width;
        horizontalScrollBar_ = KestoHorizontalScrollBar::make(Rect::make(0, barTop(), width, barHeight));
        horizontalScrollBar_->setBackgroundColor(Color::white());
        horizontalScrollBar_->setItemWidth(width);
        horizontalScrollBar_->setScrollsToTop(false);
        horizontalScrollBar_->setBarDelegate(weakAs<KestoHorizontalScrollBarDelegate>());
        view()->addSubview(horizontalScrollBar_);
    }
    return horizontalScrollBar_;
}

const std::shared_ptr<Layer>& KestoSaunterVCL::lineLayer()
{
    if (!lineLayer_) {
        lineLayer_ = Layer::make();
        view()->layer()->addSublayer(lineLayer_);
    }
    return lineLayer_;
}

void KestoSaunterVCL::createTopBarItems()
{
    auto bar = horizontalScrollBar();
    const Size size = view()->bounds().size;
    const double barBottom = bar->frame().maxY();
    if (auto paging = pagingScrollView()) {
        paging->setFrame(Rect::make(0, barBottom, size.width, size.height - barBottom - kTabBarHeight));
        paging->setScrollsToTop(false);
        paging->setBackgroundColor(Color::white());
    }
    setInstanceClass<KestoSaunterListVCL>();
    for (const auto& tag : topBarItems_)
        tag->dealDetailFrom = dealDetailFrom_;
    setItems(std::vector<std::shared_ptr<Object>>(topBarItems_.begin(), topBarItems_.end()));
    bar->setSelectedIndex(0);
    reloadHorizontalBarItems();
    toPage(0);
    auto line = lineLayer();
    Transaction::begin();
    Transaction::setDisableActions(true);
    line->setFrame(Rect::make(0, barBottom - 1, size.width, SuitOnePixelHeight()));
    line->setBackgroundColor(Color::make(0.753, 0.753, 0.753, 1));
    Transaction::commit();
    view()->bringSubviewToFront(bar.get());
}

void KestoSaunterVCL::reloadHorizontalBarItems()
{
    auto bar = horizontalScrollBar();
    std::vector<std::string> names;
    for (const auto& tag : topBarItems_)
        names.push_back(tag->name.value_or(""));
    // Four titles per screen width; the cells take the width as they are made.
    if (!names.empty()) bar->setItemWidth(view()->bounds().size.width / 4);
    bar->setItems(names);
    if (selectedIndex_ >= 0 && selectedIndex_ < int(names.size())) bar->selectItem(selectedIndex_, false);
}

void KestoSaunterVCL::didSelectItemAtIndex(int index)
{
    if (topBarItems_.empty() || index < 0 || index >= int(topBarItems_.size())) return;
    selectedIndex_ = index;
    horizontalScrollBar()->selectItem(index, true);
    toPageAnimate(index, true);
}

void KestoSaunterVCL::didShowPage(const Page& page)
{
    auto list = std::dynamic_pointer_cast<KestoSaunterListVCL>(page);
    if (!list) return;
    list->setScrollDelegate(scrollDelegate_);
    list->setDealDetailFrom(dealDetailFrom_);
    list->setBannerVo(bannerVo_);
    if (list->index() >= 0 && list->index() < int(topBarItems_.size()))
        horizontalScrollBar()->selectItem(list->index(), true);
}

void KestoSaunterVCL::scrollsToTop(bool on)
{
    for (const auto& page : visiblePages())
        if (auto list = std::dynamic_pointer_cast<KestoSaunterListVCL>(page))
            if (const auto& waterfall = list->waterfallView()) waterfall->setScrollsToTop(on);
}

Rect KestoSaunterVCL::getLoadingRect()
{
    const double y = barTop();
    const Size size = view()->bounds().size;
    return Rect::make(0, y, size.width, size.height - y - 44);
}

void KestoSaunterVCL::reloadSaunterData()
{
    if (!KestoConfigManage().getUserIdentity()) return;
    if (topBarItems_.empty()) {
        reloadSaunterBanners();
        loadItems();
        return;
    }
    for (const auto& page : visiblePages()) {
        auto list = std::dynamic_pointer_cast<KestoSaunterListVCL>(page);
        auto listModel = list ? list->saunterModel() : nullptr;
        if (!listModel || !listModel->deals().empty() || listModel->loading()) continue;
        list->setIsLoading(true);
        listModel->setLoading(true);
        list->loadItems();
    }
}

void KestoSaunterVCL::personalIdentityDidChange()
{
    if (!model_) return;
    reloadSaunterBanners();
    model_->setPageNumber(1);
    model_->items().clear();
    loadItems();
}

void KestoSaunterVCL::appActivate()
{
    reloadSaunterBanners();
}
