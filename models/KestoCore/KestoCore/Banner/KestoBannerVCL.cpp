/*
 * Shows the user's banners in a looping scroller and turns them with one repeating timer. A reply
 * goes through the model to reloadBanners, which copies the list received (bannerItems) to the
 * list shown (bannerArray), fills the data source and starts the timer. Appearing, the app
 * becoming active and the end of a drag start the timer too; their opposites stop it. Taps and
 * turns use the list shown, so a newer list that was held back cannot shift their indexes.
 */
#include "models/KestoCore/KestoCore/Banner/KestoBannerVCL.h"

#include <algorithm>

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "models/KestoCore/KestoCore/Banner/KestoBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerDataSource.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoConfigManage.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"

using platform::Rect;
using platform::Value;

std::shared_ptr<KestoBannerVCL> KestoBannerVCL::make()
{
    return platform::makeShared<KestoBannerVCL>();
}

KestoBannerVCL::KestoBannerVCL(MakeKey key)
    : KestoVCL(key)
    , dataSource_(KestoBannerDataSource::make())
    , bannerModel_(std::make_shared<KestoBannerModel>())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The key lives as long as the screen, so the screen is there when these run.
    const auto observe = [&](const char* name, std::function<void()> handler) {
        center.addObserver(
            observerKey_, name, nullptr, [handler](const platform::Notification&) { handler(); });
    };
    // Registered directly because it needs the notification's userInfo, which the handlers passed
    // through observe do not receive.
    center.addObserver(observerKey_, KestoBackgroundServiceDownImageFinish, nullptr,
        [this](const platform::Notification& note) {
            imageDownloaded(note.userInfo["imageUrl"].stringValue());
        });
    observe(platform::ApplicationDidBecomeActiveNotification, [this] { appActivate(); });
    observe(platform::ApplicationWillResignActiveNotification, [this] { appWillResignActivate(); });
}

KestoBannerVCL::~KestoBannerVCL()
{
    platform::RunLoop::main().cancel(nsTimer_);
    // All three observers were added under the same key, so one call removes them.
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void KestoBannerVCL::registerClass()
{
    platform::Storyboard::registerFactory(storyboardName, identifier, [] { return make(); });
}

bool KestoBannerVCL::userIsStudent()
{
    // Just the exact text "YES" counts; "NO" and no stored value both mean not a student.
    return KestoConfigManage().getUserStudentIdentity() == std::optional<std::string>("YES");
}

platform::DictionaryPtr KestoBannerVCL::bannerParameters()
{
    return KestoBannerModel::userBannerParameters();
}

void KestoBannerVCL::loadItems()
{
    // A reply that comes after the screen is gone finds no screen and is dropped. On failure
    // nothing is done, so the banners shown and their timer carry on.
    auto weakSelf = weakAs<KestoBannerVCL>();
    bannerModel_->loadItems(
        bannerParameters(),
        [weakSelf](const Value&) {
            if (auto self = weakSelf.lock()) self->reloadBanners();
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoBannerVCL::reloadBanners()
{
    auto scroller = cycleScrollView();
    // Changing the list now would replace pages in the middle of a movement. The new list stays in
    // bannerItems and is not shown by this call.
    if (!scroller || dragging_ || scroller->animating()) return;
    const auto& banners = bannerModel_->bannerItems();
    // A list already shown stays as it was, timer and touches too: an empty reply must not
    // leave old banners on screen that neither turn nor open.
    if (banners.empty() && !bannerModel_->bannerArray().empty()) return;
    stopTimer();
    // Touches are off while the list is exchanged. When the first list is empty the return below
    // leaves them off and the timer stopped, as there is nothing to turn or open.
    scroller->scrollView()->setUserInteractionEnabled(false);
    if (banners.empty()) return;
    bannerModel_->setBannerArray(banners);
    bannerTimeInterval_ = 5;
    scroller->pageControl()->setHidden(banners.size() < 2);
    // The old list's entries go before reloadData makes the new pages; imageDownloaded later looks
    // addresses up in this same table.
    dataSource_->urlDict().clear();
    dataSource_->setBannerArray(banners);
    scroller->setDataSource(dataSource_);
    // The new list may be shorter: page 3 of four banners would not exist in a list of two.
    scroller->setCurrentPage(0);
    scroller->reloadData();
    scroller->scrollView()->setUserInteractionEnabled(true);
    startTimer();
}

void KestoBannerVCL::reloadBannerData()
{
    auto scroller = cycleScrollView();
    if (scroller && bannerModel_->bannerArray().size() == 1) scroller->reloadData();
}

void KestoBannerVCL::imageDownloaded(const std::string& address)
{
    reloadBannerData();
    // With several banners reloadBannerData does nothing, and the picture reaches its pages
    // through this table without a reload.
    if (auto scroller = cycleScrollView())
        dataSource_->urlDict().pictureStored(*scroller, address, bannerModel_->bannerArray().size());
}

void KestoBannerVCL::loadRemoteImageEnabled(bool enabled)
{
    dataSource_->setLoadRemoteImageEnabled(enabled);
}

void KestoBannerVCL::startTimer()
{
    auto scroller = cycleScrollView();
    auto& loop = platform::RunLoop::main();
    // Cancelling first means that repeated calls never leave two timers running; each call starts
    // a full interval again.
    loop.cancel(nsTimer_);
    nsTimer_ = {};
    if (!scroller) return;
    // A single banner has nowhere to turn, so it gets neither a timer nor scrolling by hand.
    if (bannerModel_->bannerArray().size() < 2) {
        scroller->scrollView()->setScrollEnabled(false);
        return;
    }
    scroller->scrollView()->setScrollEnabled(true);
    auto weakSelf = weakAs<KestoBannerVCL>();
    // The timer repeats until cancelled, so it holds the screen weakly and does not keep it alive.
    nsTimer_ = loop.scheduleTimer(bannerTimeInterval_, true, [weakSelf] {
        if (auto self = weakSelf.lock()) self->fireTimer();
    });
}

void KestoBannerVCL::stopTimer()
{
    platform::RunLoop::main().cancel(nsTimer_);
    nsTimer_ = {};
}

void KestoBannerVCL::fireTimer()
{
    auto scroller = cycleScrollView();
    const int count = static_cast<int>(bannerModel_->bannerArray().size());
    if (!scroller || count == 0) return;
    if (scroller->currentPage() > count - 1) scroller->setCurrentPage(0);
    const int page = scroller->currentPage();
    // With three banners page 1 turns to page 2, and page 2 wraps to page 0.
    scroller->setCenterPageIndex(unsigned(page == count - 1 ? 0 : page + 1), unsigned(page), true);
}

void KestoBannerVCL::appActivate()
{
    if (auto scroller = cycleScrollView()) scroller->reloadData();
    startTimer();
}

void KestoBannerVCL::appWillResignActivate()
{
    stopTimer();
    if (auto scroller = cycleScrollView()) scroller->reloadData();
}

void KestoBannerVCL::cycleScrollView(QKUICycleScrollView&, int index)
{
    // The index belongs to the list shown. bannerItems may already hold a newer list that arrived
    // during a drag.
    KestoOpenTappedBanner(bannerModel_->bannerArray(), index, userDidClickOneItem_);
}

void KestoBannerVCL::cycleScrollViewWillBeginDragging(QKUICycleScrollView&)
{
    // Until the finger lets go this flag makes reloadBanners ignore replies.
    dragging_ = true;
    stopTimer();
}

void KestoBannerVCL::cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool)
{
    dragging_ = false;
    startTimer();
}

void KestoBannerVCL::loadView()
{
    // The scene's view is the looping scroller itself.
    auto scroller = QKUICycleScrollView::make(Rect::make(0, 0, 320, 122));
    scroller->setAutoresizingMask(platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
    setView(scroller);
}

void KestoBannerVCL::viewDidLoad()
{
    // Not the plain screens' set-up: an embedded strip paints no status strip of its own.
    QKBaseViewCTL::viewDidLoad();
    auto scroller = std::dynamic_pointer_cast<QKUICycleScrollView>(view());
    // The set-up below, the request included, is done just for a looping scroller as the view.
    if (!scroller) return;
    cycleScrollView_ = scroller;
    scroller->setDelegate(weakAs<QKUICycleScrollViewDelegate>());
    dataSource_->setCycleScrollView(scroller);
    bannerTimeInterval_ = 4;
    auto cache = QKURLCache::sharedCache();
    scroller->pageControl()->setActiveImage(cache->imageForURL(KestoBannerActiveDotImage));
    scroller->pageControl()->setInactiveImage(cache->imageForURL(KestoBannerInactiveDotImage));
    scroller->scrollView()->setScrollsToTop(false);
    // The dots stay hidden until a list of at least two banners is shown.
    scroller->pageControl()->setHidden(true);
    // The request comes last because reloadBanners needs the scroller and its data source in
    // place.
    loadItems();
}

void KestoBannerVCL::viewWillAppear(bool animated)
{
    // Not the plain screens' either: the strip leaves its host's bars as they are.
    QKBaseViewCTL::viewWillAppear(animated);
    reloadBannerData();
    startTimer();
}

void KestoBannerVCL::viewWillDisappear(bool animated)
{
    KestoVCL::viewWillDisappear(animated);
    stopTimer();
    reloadBannerData();
}

void KestoBannerVCL::viewWillLayoutSubviews()
{
    KestoVCL::viewWillLayoutSubviews();
    auto scroller = cycleScrollView();
    if (!scroller) return;
    const Rect b = scroller->bounds();
    // The data source learns the size on each layout pass, before viewDidLayoutSubviews may have
    // the pages made again.
    dataSource_->setBannerSize(b.size);
    // Each page gets 16 points and the row 16 more: two pages take 48, so in a 320 by 122 strip
    // the dots start at x 136 and y 102.
    const double width = 16.0 * scroller->totalPages() + 16;
    scroller->pageControl()->setFrame(Rect::make((b.size.width - width) / 2, b.size.height - 20, width, 20));
    scroller->setBackgroundColor(platform::Color::fromRGB(0xF0F0F0));
}

void KestoBannerVCL::viewDidLayoutSubviews()
{
    KestoVCL::viewDidLayoutSubviews();
    auto scroller = cycleScrollView();
    if (!scroller || bannerModel_->bannerArray().empty()) return;
    // A list answered before the first layout made its pages at the size known then, and
    // they lay beside the screen where none shows: they are made again at the screen's.
    const auto& pages = scroller->curViews();
    // One page of the wrong size is enough, and empty slots are skipped. Reloading only then
    // spares the pages on ordinary layout passes.
    const bool outOfSize = std::any_of(pages.begin(), pages.end(),
        [&](const auto& page) { return page && page->frame().size != scroller->bounds().size; });
    if (outOfSize) scroller->reloadData();
}
