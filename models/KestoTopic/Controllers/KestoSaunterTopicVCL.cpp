/*
 * Shows a topic's deals in a waterfall that replaces the table of the base list screen.
 * setParameters has to run before the view loads, because viewDidLoad builds the waterfall and at
 * once calls loadItems, which reads the banner. A reply goes through reloadsTableData to
 * resetLoadState, which picks the footer; a scroll near the end raises the model's page number and
 * calls loadItems again. The model's loading flag keeps scroll events from asking twice. Views
 * added later can cover the navigator bar, so several steps end with bringNavToFront.
 */
#include "models/KestoTopic/Controllers/KestoSaunterTopicVCL.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "framework/QKUI/Navigator/QKNavigatorView.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/TipView/KestoAddToWishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoTopic/Controllers/KestoTopicVCL.h"
#include "models/KestoTopic/Model/KestoSaunterTopicModel.h"
#include "models/KestoTopic/Views/KestoTopicSaunterListCell.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"

using namespace platform;

namespace {

constexpr double kBarHeight = 44;

} // namespace

std::shared_ptr<KestoSaunterTopicVCL> KestoSaunterTopicVCL::make()
{
    return makeShared<KestoSaunterTopicVCL>();
}

KestoSaunterTopicVCL::KestoSaunterTopicVCL(MakeKey key)
    : KestoDealListVCL(key)
{
    setModel(std::make_shared<KestoSaunterTopicModel>());
}

void KestoSaunterTopicVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

// Null when the model is missing or of another type, which is why the callers test the result.
std::shared_ptr<KestoSaunterTopicModel> KestoSaunterTopicVCL::saunterTopicModel() const
{
    return std::dynamic_pointer_cast<KestoSaunterTopicModel>(model());
}

void KestoSaunterTopicVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    // A missing banner or topic id leaves the earlier value in place instead of clearing it.
    if (auto banner = params["bannerVo"].objectAs<KestoBannerVo>()) setBannerVo(banner);
    if (const Value topic = params["topicId"]; !topic.isNilOrNull()) topicId_ = topic.stringValue();
    // Runs after the base call so that the banner's dealDetailFrom replaces whatever was set
    // there. loadItems and clickMaskButton branch on this number.
    if (bannerVo()) setDealDetailFrom(bannerVo()->dealDetailFrom);
}

void KestoSaunterTopicVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    // The waterfall shows the deals, so the inherited table is only hidden and stays in the view.
    if (auto table = tableView()) table->setHidden(true);
    addBackButtonToNavigator(*this);
    const Size size = view()->bounds().size;
    // The forwarder gets the controller as a weak pointer; a strong one would form a cycle, since
    // the controller owns the forwarder through events_.
    events_ = std::make_shared<QKWaterfallScrollForwarder>(std::weak_ptr<ScrollViewDelegate>(
        std::static_pointer_cast<TableViewDelegate>(sharedAs<KestoSaunterTopicVCL>())));
    waterfallView_ = KestoTopicSaunterListCell::makeWaterfall(Rect::make(0, 0, size.width, size.height),
        shared_from_this(), weakAs<QKWaterfallViewDataSource>(), events_);
    view()->addSubview(waterfallView_);
    // The navigator bar lies along the bottom.
    if (auto bar = qkNavigatorView()) {
        bar->setFrame(Rect::make(0, size.height - kBarHeight, size.width, kBarHeight));
        bar->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
        // Remembers the shown position. displayNavBar derives both end positions from it, so
        // repeated hiding cannot push the bar further and further down.
        navigationViewFrame_ = bar->frame();
    }
    // The waterfall fills the whole view and was added last, so it would otherwise lie over the
    // bar.
    bringNavToFront();
    loadItems();
}

void KestoSaunterTopicVCL::createtableHeadView()
{
    const auto& banner = bannerVo();
    if (!banner || !banner->smallImageUrl || banner->smallImageUrl->empty()) {
        // Clears a header set by an earlier call, as loadItems runs this method for each page.
        waterfallView_->setHeaderView(nullptr);
        return;
    }
    const double width = waterfallView_->bounds().size.width;
    const double height = KestoTopicHeaderHeight();
    // The container is 5 points taller than the picture, which leaves a clear gap above the first
    // deals.
    auto container = View::make(Rect::make(0, 0, width, height + 5));
    container->setBackgroundColor(Color::clear());
    auto picture = QKImageView::make(Rect::make(0, 0, width, height));
    picture->setBackgroundColor(Color::clear());
    picture->setDefaultImage(QKURLCache::sharedCache()->imageForURL("bundle://topicheadImage@2x.png"));
    picture->setUrlPath(banner->smallImageUrl);
    container->addSubview(picture);
    waterfallView_->setHeaderView(container);
}

void KestoSaunterTopicVCL::bringNavToFront()
{
    if (auto bar = qkNavigatorView()) view()->bringSubviewToFront(bar.get());
}

void KestoSaunterTopicVCL::loadItems()
{
    auto topic = saunterTopicModel();
    // Before viewDidLoad there is no waterfall to fill, so a call that early sends nothing.
    if (!topic || !waterfallView_) return;
    createtableHeadView();
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading display appears only while there are no deals; when a further page loads, the
    // deals already shown stay visible.
    if (topic->deals().empty()) {
        showPageLoading(*this, true);
        bringNavToFront();
    }
    topic->setIsCPC(dealDetailFrom() == 16 || dealDetailFrom() == 17);
    // Until the reply is in, so that a scroll asks for no other page meanwhile.
    if (topic->isCPC()) topic->setLoading(true);
    const auto& banner = bannerVo();
    // Works on a copy, so "ids" is not written into the banner's own parameters. With dealParams
    // {source: guang} and the value "301,302,303", the request carries both source and ids. Being
    // set last, the banner's value also replaces an "ids" from dealParams.
    Dictionary params = banner && banner->dealParams ? Dictionary(*banner->dealParams) : Dictionary();
    if (banner && banner->value) params.setObject("ids", Value(*banner->value));
    // The callbacks hold the screen weakly, so a reply that arrives after it has closed is
    // dropped.
    auto weak = weakAs<KestoSaunterTopicVCL>();
    topic->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->reloadsTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            auto self = weak.lock();
            if (!self) return;
            // Without this a failed page would leave the flag set, and scrolling could never ask
            // for a page again.
            if (auto topic = self->saunterTopicModel()) topic->setLoading(false);
            self->dealError(error);
            self->bringNavToFront();
        });
}

void KestoSaunterTopicVCL::reloadsTableData()
{
    waterfallView_->reloadData();
    hidePageTip(*this);
    showPageLoading(*this, false);
    // Has to follow the model's update, because the footer depends on hasNext and on the number of
    // deals.
    resetLoadState();
    auto topic = saunterTopicModel();
    if (topic && topic->deals().empty()) {
        showPageTip(*this, std::nullopt, std::nullopt, 5);
        bringNavToFront();
    }
}

void KestoSaunterTopicVCL::resetLoadState()
{
    KestoDealListVCL::resetLoadState();
    auto topic = saunterTopicModel();
    if (!topic || !waterfallView_) return;
    // The wish footer marks the end of a list that has deals. An empty list gets no footer, as
    // reloadsTableData shows a page tip for it, and while more pages remain an old footer is
    // removed.
    if (!topic->hasNext() && !topic->deals().empty()) {
        auto wish
            = KestoAddToWishTipView::make(Rect::make(0, 0, view()->bounds().size.width, wishFooterHeight));
        wish->setDelegate(weakAs<KestoAddToWishTipViewDelegate>());
        waterfallView_->setFooterView(wish);
    } else {
        waterfallView_->setFooterView(nullptr);
    }
}

int KestoSaunterTopicVCL::numberOfViewsInWaterfallView(QKWaterfallView&)
{
    auto topic = saunterTopicModel();
    return topic ? int(topic->deals().size()) : 0;
}

std::shared_ptr<QKWaterfallViewCell> KestoSaunterTopicVCL::waterfallView(
    QKWaterfallView& waterfall, int index)
{
    auto topic = saunterTopicModel();
    auto cell = waterfall.dequeueReusableCell<KestoTopicSaunterListCell>();
    // An index beyond the deals returns the cell unfilled, so a stale index cannot read past the
    // end of the list.
    if (!cell || !topic || index < 0 || size_t(index) >= topic->deals().size()) return cell;
    // The tag carries the deal's index to clickMaskButton, which works out sortId from it.
    cell->maskButton()->setTag(index);
    cell->setDealDetailFrom(dealDetailFrom());
    const auto& banner = bannerVo();
    cell->setCid(banner && !banner->bannerId.isNilOrNull() ? std::optional(banner->bannerId.stringValue())
                                                           : std::nullopt);
    cell->setActionsOf(sharedAs<KestoSaunterTopicVCL>());
    cell->fill(waterfall, topic->deals()[size_t(index)], index);
    return cell;
}

double KestoSaunterTopicVCL::waterfallView(QKWaterfallView&, int index, double columnWidth)
{
    auto topic = saunterTopicModel();
    // Uses the same bounds check as the cell method, with a height of 0 for an index that has no
    // deal.
    if (!topic || index < 0 || size_t(index) >= topic->deals().size()) return 0;
    return KestoTopicSaunterListCell::heightForObject(topic->deals()[size_t(index)], columnWidth);
}

void KestoSaunterTopicVCL::clickMaskButton(KestoTabButton& button)
{
    auto deal = button.userData().objectAs<KestoDealVo>();
    // A button that carries no deal opens nothing.
    if (!deal) return;
    auto params = makeDictionary({{"_standard_identifier", Value("KestoDealDetail@KestoDealDetailWebVCL")},
        {"deal", Value(deal)}, {"pageFrom", Value(static_cast<unsigned>(dealDetailFrom()))},
        {"sortId", Value(std::to_string(dealPlaceOnPage(button.tag())))}});
    const int from = dealDetailFrom();
    // Only these three sources pass the banner on: a bannerId of 3201 goes out as the cId "3201".
    // For other sources the key is left out.
    if ((from == 16 || from == 17 || from == 3) && bannerVo())
        params->setObject("cId", Value(std::to_string(bannerVo()->bannerId.intValue())));
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(Value(params));
}

void KestoSaunterTopicVCL::clickFavoritesBtn(KestoTabButton& button)
{
    saveFavoriteState(button.userData().objectAs<KestoDealVo>());
}

Rect KestoSaunterTopicVCL::getLoadingRect()
{
    // Falls back to the whole view while the waterfall does not exist yet.
    return waterfallView_ ? waterfallView_->frame() : view()->bounds();
}

void KestoSaunterTopicVCL::scrollViewDidScroll(ScrollView& scrollView)
{
    if (isSwitching()) return;
    KestoDealListVCL::scrollViewDidScroll(scrollView);
    auto topic = saunterTopicModel();
    if (&scrollView != waterfallView_.get() || !topic) return;
    // Measured from the top of the visible part, so it includes the screenful on display. With
    // 3000 points of content at offset 2200, left is 800; a 568-point list then loads once
    // listLoadAheadDistance is at least 232.
    const double left = scrollView.contentSize().height - scrollView.contentOffset().y;
    if (left <= scrollView.bounds().size.height + listLoadAheadDistance && !topic->loading()
        && topic->hasNext()) {
        // Set before loadItems, which sets the flag itself only for CPC sources; otherwise the
        // next scroll event could skip ahead another page.
        topic->setLoading(true);
        topic->setPageNumber(topic->pageNumber() + 1);
        loadItems();
    }
    // The base hands only its table to hideAction.
    if (scrollView.contentSize().height >= view()->frame().size.height)
        hideAction(scrollView.contentOffset().y, 0);
}

void KestoSaunterTopicVCL::displayNavBar(bool show)
{
    // A call during a running animation is dropped, not queued, and a repeated state does nothing.
    // The caller has to ask again once the animation is over.
    if (barAnimating_ || show == barShown_) return;
    barShown_ = show;
    KestoDealListVCL::displayNavBar(show);
    barAnimating_ = true;
    // The strong pointer keeps the screen alive until the animation ends and barAnimating_ is
    // cleared.
    auto self = sharedAs<KestoSaunterTopicVCL>();
    View::animate(
        barAnimationDuration,
        [self, show] {
            auto bar = self->qkNavigatorView();
            if (!bar) return;
            Rect frame = self->navigationViewFrame_;
            // Moves the bar down by its own height: in a 568-point view it goes from y 524 to 568,
            // just out of sight.
            if (!show) frame.origin.y += frame.size.height;
            bar->setFrame(frame);
        },
        [self](bool) { self->barAnimating_ = false; });
}
