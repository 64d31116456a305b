/*
 * Runs the locked topic page from its parameters to the stored unlock. setParameters reads the
 * banner, the unlock key and the lock state, so it has to run before the deals load. viewDidLoad
 * builds the waterfall, waits for the share configuration, then loads the deals, first fetching a
 * banner when a topic id was given. Items live in the lock model, and a cell's index travels as a
 * button tag to goAction or unlockAction, which look the deal up again. The overlay keeps the
 * chosen deal for shareAction, whose success writes the store, clears lockFlag_ and reloads the
 * cells.
 */
#include "models/KestoTopic/Controllers/KestoTopicLockVCL.h"

#include "framework/Core/QKCoreCommonFunction.h"
#include "framework/QKUI/Additions/UIViewController+Tip.h"
#include "models/KestoCore/KestoCore/Common/Components/Button/KestoTabButton.h"
#include "models/KestoCore/KestoCore/Common/Components/Table/KestoLoadMoreFinishTipView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/QKBaseViewCTL+KestoCategory.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoShareSocialBVO.h"
#include "models/KestoCore/KestoCore/Deal/Detail/KestoDealDetailWebModel.h"
#include "models/KestoCore/KestoCore/Share/KestoShareContentManage.h"
#include "models/KestoCore/KestoCore/Share/KestoShareDealItem.h"
#include "models/KestoCore/KestoCore/Share/KestoShareVo.h"
#include "models/KestoTopic/Model/KestoTopicFetcher.h"
#include "models/KestoTopic/Model/KestoTopicLockModel.h"
#include "models/KestoTopic/Views/KestoImageView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<KestoTopicLockVCL> KestoTopicLockVCL::make()
{
    return makeShared<KestoTopicLockVCL>();
}

KestoTopicLockVCL::KestoTopicLockVCL(MakeKey key)
    : KestoDealListVCL(key)
    , detailShareModel_(std::make_shared<KestoDealDetailWebModel>())
    , fetcher_(KestoTopicFetcher::make())
{
    // The model is handed to the base class here, and lockModel() later casts it back to this
    // type.
    setModel(std::make_shared<KestoTopicLockModel>());
}

void KestoTopicLockVCL::registerClass()
{
    Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
    Storyboard::registerInitialViewController(storyboardName, identifier);
}

// Null when the page has no model or one of another type, so callers test the result before they
// use it.
std::shared_ptr<KestoTopicLockModel> KestoTopicLockVCL::lockModel() const
{
    return std::dynamic_pointer_cast<KestoTopicLockModel>(model());
}

ImagePtr KestoTopicLockVCL::priceImage() const
{
    auto lock = lockModel();
    return lock ? lock->priceImage() : nullptr;
}

// With {"42": "unlock"} stored, "42" is unlocked. A page without a banner id has an empty key and
// counts as locked, whatever the store holds.
bool KestoTopicLockVCL::isUnlocked(const std::string& bannerKey)
{
    if (bannerKey.empty()) return false;
    // A store that is not a dictionary, or a value that is no text, counts as locked.
    const Value store = UserDefaults::standard().objectForKey(KestoTopicBannerLockKey);
    if (!store.isDictionary()) return false;
    const Value entry = store[bannerKey];
    return entry.isString() && !entry.stringValue().empty();
}

// The order matters: the base class goes first, then the banner is set, because the push id, key
// and source below are read from bannerVo().
void KestoTopicLockVCL::setParameters(const Value& params)
{
    KestoDealListVCL::setParameters(params);
    if (auto banner = params["bannerVo"].objectAs<KestoBannerVo>()) setBannerVo(banner);
    const auto& banner = bannerVo();
    pushid_ = banner ? banner->pushId : std::nullopt;
    // The key is the banner id as decimal text, so id 5001 gives "5001". Without a banner or an id
    // it stays empty, which unlockMatherd takes as nothing to store.
    bannerKey_ = banner && !banner->bannerId.isNilOrNull() ? std::to_string(banner->bannerId.intValue())
                                                           : std::string();
    if (const Value topic = params["topicId"]; !topic.isNilOrNull()) topicId_ = topic.stringValue();
    std::int32_t from = banner ? banner->dealDetailFrom : 0;
    // A pageFrom parameter wins over the banner's own dealDetailFrom, and with neither the source
    // is 0.
    if (const Value page = params["pageFrom"]; !page.isNilOrNull()) from = page.intValue();
    setDealDetailFrom(from);
    lockFlag_ = !isUnlocked(bannerKey_);
}

void KestoTopicLockVCL::viewDidLoad()
{
    KestoDealListVCL::viewDidLoad();
    // The base list's table stays hidden because the waterfall added below shows the deals in its
    // place.
    if (auto table = tableView()) table->setHidden(true);
    addBackButtonToNavigator(*this);
    const Size size = view()->bounds().size;
    const double top = NeedResetUIStyleLikeIOS7() ? 64 : 44;
    // The forwarder is handed the page as a weak pointer, so owning it through events_ creates no
    // ownership cycle.
    events_ = std::make_shared<QKWaterfallScrollForwarder>(std::weak_ptr<ScrollViewDelegate>(
        std::static_pointer_cast<TableViewDelegate>(sharedAs<KestoTopicLockVCL>())));
    // The height is reduced by the same top offset, so the lower edge meets that of the view: a
    // 568-point view with a top of 64 gives a waterfall 504 high.
    waterfallView_ = QKWaterfallView::make(Rect::make(0, top, size.width, size.height - top));
    waterfallView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    waterfallView_->setBackgroundColor(Color::fromRGB(0xF0F0F0));
    waterfallView_->setColumnCount(2);
    waterfallView_->setGap(5);
    waterfallView_->setOwner(shared_from_this());
    waterfallView_->setWaterfallDataSource(weakAs<QKWaterfallViewDataSource>());
    waterfallView_->setDelegate(events_);
    view()->addSubview(waterfallView_);
    // The delayed and network callbacks hold the page weakly, so one that fires after the page is
    // gone does nothing.
    auto weak = weakAs<KestoTopicLockVCL>();
    // The deals load once the share configuration is known or its request failed.
    auto later = [weak] {
        RunLoop::main().postDelayed(step, [weak] {
            if (auto self = weak.lock()) self->loadItemsInBlock();
        });
    };
    KestoShareContentManage::sharedInstance().getShareContent(
        shareType, [later](const auto&, const auto&) { later(); }, [later](const auto&) { later(); });
    if (auto button = switchButton()) button->removeFromSuperview();
    // The overlay is built one step later than the view, so unlockView_ is null until then and the
    // methods that use it check for that.
    RunLoop::main().postDelayed(step, [weak] {
        if (auto self = weak.lock()) self->loadUnlockView();
    });
}

void KestoTopicLockVCL::loadItemsInBlock()
{
    // The test is for presence, not content: with a topic id the banner has to be fetched first,
    // because its value supplies the ids for loadItems. Otherwise the opening banner is used as it
    // is.
    if (topicId_)
        getTopics();
    else
        loadItems();
}

// Replaces the opening banner with the fetched one, then loads its deals. bannerKey_, pushid_ and
// lockFlag_ keep what setParameters read. The popup is taken down on success and on failure alike,
// even when the reply carries no banner.
void KestoTopicLockVCL::getTopics()
{
    showPopupLoadingView(*this, std::string("加载中.."), false);
    auto weak = weakAs<KestoTopicLockVCL>();
    fetcher_->fetch(
        *topicId_,
        [weak](std::shared_ptr<KestoBannerVo> banner) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            if (!banner) return;
            // The fetched banner has no id: the unlock stays under the key of the opening one.
            self->setBannerVo(banner);
            RunLoop::main().postDelayed(step, [weak] {
                if (auto again = weak.lock()) again->loadItems();
            });
        },
        [weak](const DictionaryPtr& info) {
            auto self = weak.lock();
            if (!self) return;
            hidePopupLoadingView(*self);
            ::didNetworkError(*self, info);
        });
}

// Without a lock model or a banner this returns before it touches the loading view or sends a
// request.
void KestoTopicLockVCL::loadItems()
{
    auto lock = lockModel();
    const auto& banner = bannerVo();
    if (!lock || !banner) return;
    hidePageTip(*this);
    showPageLoading(*this, false);
    // The loading view is cleared first and raised again when there is nothing to show yet, so a
    // repeated load leaves the deals on screen uncovered.
    if (lock->items().empty()) showPageLoading(*this, true);
    // The banner's parameters are copied, so adding "ids" does not change the banner itself. A
    // banner value replaces an "ids" entry already among them.
    Dictionary params = banner->dealParams ? Dictionary(*banner->dealParams) : Dictionary();
    if (banner->value) params.setObject("ids", Value(*banner->value));
    auto weak = weakAs<KestoTopicLockVCL>();
    lock->loadItems(
        params,
        [weak](std::shared_ptr<Object>) {
            if (auto self = weak.lock()) self->reloadsTableData();
        },
        [weak](std::shared_ptr<QKErrorDescription> error) {
            if (auto self = weak.lock()) self->dealError(error);
        });
}

// Serves both a finished load and a finished share. The empty-page tip comes last, because
// hidePageTip would otherwise remove it again.
void KestoTopicLockVCL::reloadsTableData()
{
    if (waterfallView_) waterfallView_->reloadData();
    hidePageTip(*this);
    showPageLoading(*this, false);
    resetLoadStateInlock();
    if (auto lock = lockModel(); lock && lock->items().empty())
        showPageTip(*this, std::nullopt, std::nullopt, 5);
}

void KestoTopicLockVCL::resetLoadStateInlock()
{
    KestoDealListVCL::resetLoadState();
    auto lock = lockModel();
    if (!lock || !waterfallView_) return;
    // The closing footer needs both a finished list and at least one deal. An empty topic gets the
    // tip from reloadsTableData instead, and a list with more pages has its footer removed.
    if (!lock->hasNext() && !lock->items().empty()) {
        waterfallView_->setFooterView(
            KestoLoadMoreFinishTipView::make(Rect::make(0, 0, view()->bounds().size.width, 60)));
        // The caller's own reload ran before the footer was set, so the waterfall is reloaded once
        // more with it in place.
        waterfallView_->reloadData();
    } else {
        waterfallView_->setFooterView(nullptr);
    }
}

// Builds the overlay once; a second call returns at the first line, so handlers are not added
// twice. It starts hidden and unlockAction reveals it.
void KestoTopicLockVCL::loadUnlockView()
{
    if (unlockView_) return;
    unlockView_ = KestoTopicUnlockView::make(view()->frame());
    auto weak = weakAs<KestoTopicLockVCL>();
    unlockView_->closeButton()->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->closeAction();
        },
        ControlEventTouchUpInside, this);
    // Both buttons share one handler, and shareAction tells them apart by tag.
    for (const auto& button : {unlockView_->weixinButton(), unlockView_->friendButton()})
        button->addTarget(
            [weak](Control& sender) {
                if (auto self = weak.lock()) self->shareAction(static_cast<Button&>(sender));
            },
            ControlEventTouchUpInside, this);
    unlockView_->addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->closeAction();
    }));
    // A tap on the picture leaves the overlay up.
    unlockView_->imageView()->addGestureRecognizer(TapGestureRecognizer::make([](GestureRecognizer&) {}));
    unlockView_->setTopicLockVCL(weakAs<KestoTopicUnlockViewOwner>());
    unlockView_->setHidden(true);
    view()->addSubview(unlockView_);
}

// A missing configuration or method list gives both methods, while a list that is present but
// empty stays empty and makes shareAction return without sharing. Empty entries are dropped, so
// "1" and "" leave one method, which then counts as a single choice.
std::vector<std::string> KestoTopicLockVCL::shareMethods() const
{
    auto social = KestoShareContentManage::sharedInstance().getShareContent(shareType);
    auto methods = social ? social->shareMethodArray() : std::nullopt;
    if (!methods) return {"1", "2"};
    std::vector<std::string> known;
    for (const auto& method : *methods)
        if (!method.empty()) known.push_back(method);
    return known;
}

// Gives 1 when "2" is the sole method and 0 in every other case, including both methods or none.
int KestoTopicLockVCL::whichToShare() const
{
    const auto methods = shareMethods();
    return methods.size() == 1 && methods.front() == "2" ? 1 : 0;
}

void KestoTopicLockVCL::goAction(KestoTabButton& button)
{
    auto lock = lockModel();
    const int i = button.tag();
    // The tag was set when the cell was filled, so it is checked against the current items before
    // it is used as an index.
    if (!lock || i < 0 || size_t(i) >= lock->items().size()) return;
    auto deal = std::dynamic_pointer_cast<KestoDealVo>(lock->items()[size_t(i)]);
    if (!deal) return;
    // The position sent along comes from dealPlaceOnPage: the cell with tag 2 opens its deal with
    // sortId "3".
    auto params = makeDictionary({{"_standard_identifier", Value("KestoDealDetail@KestoDealDetailWebVCL")},
        {"deal", Value(deal)}, {"pageFrom", Value(dealDetailFrom())},
        {"sortId", Value(std::to_string(dealPlaceOnPage(i)))}});
    std::string cId;
    const int from = dealDetailFrom();
    const auto& banner = bannerVo();
    // These four sources send the current banner's id, while source 4 sends the push id saved from
    // the opening banner, which survives a fetched replacement. When the text is empty, cId is
    // left out of the parameters altogether.
    if (from == 17 || from == 16 || from == 3 || from == 25)
        cId = banner && !banner->bannerId.isNilOrNull() ? std::to_string(banner->bannerId.intValue())
                                                        : std::string();
    else if (from == 4)
        cId = pushid_.value_or("");
    if (!cId.empty()) params->setObject("cId", Value(cId));
    KestoForwardSingleton::sharedInstance().forward().openDealDetailPage(Value(params));
}

// Does nothing once the topic is unlocked, before the overlay exists, or when the tag no longer
// matches an item.
void KestoTopicLockVCL::unlockAction(Button& button)
{
    auto lock = lockModel();
    const int i = button.tag();
    if (!lockFlag_ || !unlockView_ || !lock || i < 0 || size_t(i) >= lock->items().size()) return;
    unlockView_->setHidden(false);
    const auto methods = shareMethods();
    // The overlay keeps this deal, and shareAction reads it back through dealVo(). The flag is
    // true unless exactly one share method is configured.
    unlockView_->resetProperty(
        std::dynamic_pointer_cast<KestoDealVo>(lock->items()[size_t(i)]), methods.size() != 1);
    // Layout is forced now, so the new deal's views are in place before the animation starts.
    unlockView_->setNeedsLayout();
    unlockView_->layoutIfNeeded();
    view()->bringSubviewToFront(unlockView_.get());
    showOrHidden(true);
}

void KestoTopicLockVCL::showOrHidden(bool show)
{
    if (!unlockView_) return;
    // A fully opaque overlay drops to 0 first, otherwise the fade to 1 would have nothing to
    // animate. After a close, alpha is already 0 and the scale 0.3, so the overlay grows back from
    // there.
    if (show && unlockView_->alpha() == 1) unlockView_->setAlpha(0);
    // The animation block holds its own reference, so the overlay outlives the page if the page
    // goes first.
    auto overlay = unlockView_;
    View::animate(0.2, [overlay, show] {
        const double scale = show ? 1 : 0.3;
        overlay->setTransform(AffineTransform::makeScale(scale, scale));
        overlay->setAlpha(show ? 1 : 0);
    });
}

void KestoTopicLockVCL::closeAction()
{
    showOrHidden(false);
}

// Shares the overlay's deal through the chosen target, and unlocks the topic in the success
// callback, not on the tap.
void KestoTopicLockVCL::shareAction(Button& button)
{
    auto& manager = KestoShareContentManage::sharedInstance();
    auto social = manager.getShareContent(shareType);
    const auto methods = shareMethods();
    if (!social || methods.empty() || !unlockView_) return;
    if (social->socialType < 1) social->socialType = shareType;
    int target = button.tag() == 1 ? 1 : 0;
    // A single configured method overrides the tapped button: "2" forces target 1 and "1" forces
    // target 0. Another text leaves the button's choice.
    if (methods.size() == 1) {
        if (methods.front() == "2")
            target = 1;
        else if (methods.front() == "1")
            target = 0;
    }
    auto deal = unlockView_->dealVo();
    detailShareModel_->deal = deal;
    // The model is reused from share to share, so its content is rebuilt after the deal is set and
    // before shareVo is read. That content is also the fallback when the configuration yields none
    // for this deal.
    detailShareModel_->resetShareVoContent(target);
    auto item = std::make_shared<KestoShareDealItem>();
    item->dealVo = deal;
    auto content = social->shareVoWithDeal(item, detailShareModel_->shareVo);
    social->shareVo = content ? content : detailShareModel_->shareVo;
    auto weak = weakAs<KestoTopicLockVCL>();
    manager.share(
        social, target,
        [weak](const Value&) {
            auto self = weak.lock();
            if (!self) return;
            // lockFlag_ must be false before the reload, so the refilled cells see the open state.
            self->unlockMatherd();
            self->lockFlag_ = false;
            self->showOrHidden(false);
            self->reloadsTableData();
        },
        [weak](const Value& info) {
            // A failed share changes neither the flag nor the store, and the overlay stays up. A
            // message appears when the reply brings a non-empty text.
            auto self = weak.lock();
            if (!self) return;
            if (const Value message = info["message"]; message.isString() && !message.stringValue().empty())
                showTextTip(*self, message.stringValue());
        });
}

void KestoTopicLockVCL::unlockMatherd()
{
    // The key the page read from its parameters: a banner fetched by topic id has none.
    if (bannerKey_.empty()) return;
    auto& defaults = UserDefaults::standard();
    const Value stored = defaults.objectForKey(KestoTopicBannerLockKey);
    // The stored dictionary is copied and extended, so other topics stay unlocked: {"6001":
    // "unlock"} plus key 6002 leaves both. A stored value of another type is replaced by a new
    // dictionary.
    auto store
        = stored.isDictionary() ? std::make_shared<Dictionary>(*stored.dictionaryPtr()) : makeDictionary();
    store->setObject(bannerKey_, Value("unlock"));
    defaults.setObject(Value(store), KestoTopicBannerLockKey);
    defaults.synchronize();
}

// Until viewDidLoad has built the waterfall, the whole view serves as the loading area.
Rect KestoTopicLockVCL::getLoadingRect()
{
    return waterfallView_ ? waterfallView_->frame() : view()->bounds();
}

int KestoTopicLockVCL::numberOfViewsInWaterfallView(QKWaterfallView&)
{
    auto lock = lockModel();
    return lock ? int(lock->items().size()) : 0;
}

std::shared_ptr<QKWaterfallViewCell> KestoTopicLockVCL::waterfallView(QKWaterfallView& waterfall, int index)
{
    auto lock = lockModel();
    auto cell = waterfall.dequeueReusableCell<KestoTopicLockListCell>();
    // An index outside the items returns the dequeued cell as it is, without tags, handlers or
    // content for this place.
    if (!cell || !lock || index < 0 || size_t(index) >= lock->items().size()) return cell;
    cell->setTag(index);
    cell->maskButton()->setTag(index);
    cell->lockButton()->setTag(index);
    auto weak = weakAs<KestoTopicLockVCL>();
    // Cells are reused, so this page's earlier handler is removed before a new one is added.
    // Otherwise one tap would run the action once for each time the cell had been filled.
    cell->maskButton()->removeTarget(this);
    cell->maskButton()->addTarget(
        [weak](Control& sender) {
            if (auto self = weak.lock()) self->goAction(static_cast<KestoTabButton&>(sender));
        },
        ControlEventTouchUpInside, this);
    cell->lockButton()->removeTarget(this);
    cell->lockButton()->addTarget(
        [weak](Control& sender) {
            if (auto self = weak.lock()) self->unlockAction(static_cast<Button&>(sender));
        },
        ControlEventTouchUpInside, this);
    cell->fill(waterfall, lock->items()[size_t(index)], index);
    return cell;
}

double KestoTopicLockVCL::waterfallView(QKWaterfallView&, int index, double columnWidth)
{
    auto lock = lockModel();
    // An index with no item takes no height. The same range check guards the cell method above.
    if (!lock || index < 0 || size_t(index) >= lock->items().size()) return 0;
    return KestoTopicLockListCell::heightForObject(lock->items()[size_t(index)], columnWidth);
}
