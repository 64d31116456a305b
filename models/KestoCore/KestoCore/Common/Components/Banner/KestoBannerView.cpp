/*
 * Runs the carousel as its own data source and delegate. setBannerArray swaps the list, reloads
 * the pages and starts the timer; each tick moves one page on, and a drag suspends the ticks.
 * Pages are filled through the picture table, which also receives pictures from image views and
 * from the download notification. The timer and notification callbacks hold the view weakly, so
 * neither keeps it alive.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/HScroll/QKPageControlExt.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"
#include "platform/foundation/Assert.h"
#include "platform/foundation/NotificationCenter.h"

using platform::Rect;

void KestoOpenTappedBanner(const std::vector<std::shared_ptr<KestoBannerVo>>& banners, int index,
    const std::function<void(int, int)>& userDidClickOneItem)
{
    // An index outside the list is ignored, which covers a tap on the placeholder page of an empty
    // list.
    if (index < 0 || std::size_t(index) >= banners.size()) return;
    // A copy of the pointer, so the banner stays alive even if the tap block replaces the list.
    const auto banner = banners[std::size_t(index)];
    if (!banner || !banner->bannerId || banner->bannerId.isNull()) return;
    if (userDidClickOneItem) userDidClickOneItem(index, banner->bannerId.intValue());
    KestoForwardSingleton::sharedInstance().forward().bannerForward(banner, true, index);
}

std::shared_ptr<KestoBannerView> KestoBannerView::make(const Rect& frame)
{
    auto view = platform::makeShared<KestoBannerView>(frame);
    // Kept out of the constructor because weakAs and shared_from_this need an object already owned
    // by a shared_ptr.
    view->initData();
    return view;
}

KestoBannerView::KestoBannerView(MakeKey key, const Rect& frame)
    : QKUICycleScrollView(key, frame)
{
}

KestoBannerView::~KestoBannerView()
{
    // The timer repeats and would stay scheduled in the run loop after the view is gone.
    platform::RunLoop::main().cancel(nsTimer_);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void KestoBannerView::initData()
{
    pictures_.clear();
    bannerTimeInterval_ = 4;
    QKUICycleScrollView::scrollView()->setDelegate(weakAs<QKUICycleScrollView>());
    setDelegate(weakAs<KestoBannerView>());
    setDataSource(weakAs<KestoBannerView>());
    auto cache = QKURLCache::sharedCache();
    pageControl()->setActiveImage(cache->imageForURL(KestoBannerActiveDotImage));
    pageControl()->setInactiveImage(cache->imageForURL(KestoBannerInactiveDotImage));
    QKUICycleScrollView::scrollView()->setScrollsToTop(false);
    pageControl()->setHidden(true);
    std::weak_ptr<KestoBannerView> weak = weakAs<KestoBannerView>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
        KestoBackgroundServiceDownImageFinish, nullptr, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->imageDownloaded(note.userInfo["imageUrl"].stringValue());
        });
}

void KestoBannerView::setBannerArray(const std::vector<std::shared_ptr<KestoBannerVo>>& banners)
{
    platform::assertMainThread();
    // The new list is dropped, not queued: bannerArray() still returns the old one and the caller
    // has to set it again.
    if (dragging_ || animating()) return;
    // Checked before anything is stopped: an empty list must not leave the old pages on
    // screen with their timer and touches off.
    if (banners.empty()) return;
    stopTimer();
    QKUICycleScrollView::scrollView()->setUserInteractionEnabled(false);
    // Cleared before reloadData, whose fillPage calls enter the new addresses.
    pictures_.clear();
    bannerArray_ = banners;
    // Overrides the initial 4 seconds and any value from setBannerTimeInterval, so a custom
    // interval must be set after the list, followed by startTimer.
    bannerTimeInterval_ = 5;
    pageControl()->setHidden(bannerArray_.size() < 2);
    // Done before the reload, as the old page may lie past the end of a shorter list.
    setCurrentPage(0);
    reloadData();
    setNeedsLayout();
    QKUICycleScrollView::scrollView()->setUserInteractionEnabled(true);
    startTimer();
}

void KestoBannerView::reloadBanner()
{
    if (bannerArray_.size() == 1) reloadData();
}

void KestoBannerView::imageDownloaded(const std::string& address)
{
    // The two calls complement each other: reloadBanner acts on exactly one banner, pictureStored
    // on two or more.
    reloadBanner();
    pictures_.pictureStored(*this, address, bannerArray_.size());
}

void KestoBannerView::startTimer()
{
    auto& loop = platform::RunLoop::main();
    // Cancelling first means repeated calls never leave two timers running.
    loop.cancel(nsTimer_);
    nsTimer_ = {};
    if (bannerArray_.size() < 2) {
        // With fewer than two banners there is nothing to turn to, so dragging is switched off as
        // well.
        QKUICycleScrollView::scrollView()->setScrollEnabled(false);
        return;
    }
    QKUICycleScrollView::scrollView()->setScrollEnabled(true);
    std::weak_ptr<KestoBannerView> weak = weakAs<KestoBannerView>();
    // The interval is read here, so a changed value takes effect at the next startTimer.
    nsTimer_ = loop.scheduleTimer(bannerTimeInterval_, true, [weak] {
        if (auto self = weak.lock()) self->fireTimer();
    });
}

void KestoBannerView::stopTimer()
{
    platform::RunLoop::main().cancel(nsTimer_);
    nsTimer_ = {};
}

void KestoBannerView::fireTimer()
{
    const int count = int(bannerArray_.size());
    if (count == 0) return;
    // Brings a page past the end of the list back to the first one before the next page is worked
    // out.
    if (currentPage() > count - 1) setCurrentPage(0);
    const int page = currentPage();
    // After the last page comes the first: with 3 banners the target goes from 0 to 1, 1 to 2 and
    // 2 to 0.
    setCenterPageIndex(unsigned(page == count - 1 ? 0 : page + 1), unsigned(page), true);
}

int KestoBannerView::numberOfPagesInScrollView(QKUICycleScrollView&)
{
    return bannerArray_.empty() ? 1 : int(bannerArray_.size());
}

// Subclasses can override this to supply their own page type; scrollView calls it when no page can
// be reused.
std::shared_ptr<KestoBannerItemView> KestoBannerView::makePage(const Rect& frame)
{
    return KestoBannerItemView::make(frame, pageSpacing_);
}

std::shared_ptr<QKUICycleScrollSubView> KestoBannerView::scrollView(QKUICycleScrollView& scroller, int index)
{
    auto page = std::dynamic_pointer_cast<KestoBannerItemView>(
        scroller.dequeueReusablePage(KestoBannerPageIdentifier));
    if (!page) {
        page = makePage(Rect::make(0, 0, bounds().size.width, bounds().size.height));
        page->imageView()->setDelegate(weakAs<KestoBannerView>());
    }
    // Also applied to reused pages, since the carousel's setPageSpacing stores the value without
    // touching existing pages.
    page->setPageSpacing(pageSpacing_);
    if (bannerArray_.empty() || index < 0 || std::size_t(index) >= bannerArray_.size()) {
        // The null banner clears what a reused page showed before and starts no download.
        pictures_.fillPage(*page, nullptr, KestoBannerPictureTable::Handover::ShowPicture, false);
        return page;
    }
    pictures_.fillPage(*page, bannerArray_[std::size_t(index)],
        KestoBannerPictureTable::Handover::ShowPicture, loadRemoteImageEnabled_);
    return page;
}

void KestoBannerView::imageViewDidLoadImage(QKImageView& imageView, const platform::ImagePtr& image)
{
    pictures_.pictureLoaded(*this, imageView, image);
}

void KestoBannerView::cycleScrollView(QKUICycleScrollView&, int index)
{
    KestoOpenTappedBanner(bannerArray_, index, userDidClickOneItem_);
}

void KestoBannerView::cycleScrollViewWillBeginDragging(QKUICycleScrollView&)
{
    // The flag also makes setBannerArray ignore new lists until the drag ends.
    dragging_ = true;
    stopTimer();
}

void KestoBannerView::cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool)
{
    dragging_ = false;
    // Starts a fresh timer, so the page is shown for a full interval after the drag.
    startTimer();
}

void KestoBannerView::layoutSubviews()
{
    QKUICycleScrollView::layoutSubviews();
    const Rect b = bounds();
    // Allows 16 points per page plus 16: with 3 pages the dots are 64 wide, and in a view 320 wide
    // they start at x 128, in the bottom 20 points.
    const double width = 16.0 * totalPages() + 16;
    pageControl()->setFrame(Rect::make((b.size.width - width) / 2, b.size.height - 20, width, 20));
}
