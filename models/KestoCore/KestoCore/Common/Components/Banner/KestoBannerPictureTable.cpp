/*
 * Tracks which banner addresses are pending or loaded and puts the pictures on the pages. fillPage
 * registers an address and uses what is already there; pictureLoaded, pictureArrived and
 * pictureStored later turn the pending entry into a picture and spread it over the scroller's
 * pages. Pages are matched by the address of the banner they hold, so fillPage records the banner
 * before anything else.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerPictureTable.h"

#include <vector>

#include "framework/Core/QKCoreString.h"
#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBannerVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBackgroundServiceManage.h"

std::string KestoBannerPictureTable::getUrlKey(const std::string& address)
{
    return md5(address);
}

platform::ImagePtr KestoBannerPictureTable::pictureFor(const std::string& address) const
{
    auto it = entries_.find(getUrlKey(address));
    if (it == entries_.end()) return nullptr;
    // A pending entry holds the address text instead of a picture, so get_if yields null and the
    // caller gets nullptr.
    const auto* picture = std::get_if<platform::ImagePtr>(&it->second);
    return picture ? *picture : nullptr;
}

void KestoBannerPictureTable::fillPage(KestoBannerItemView& page,
    const std::shared_ptr<KestoBannerVo>& banner, Handover handover, bool loadRemote)
{
    page.setBannerVo(banner);
    QKImageView& imageView = *page.imageView();
    // Without an address the page falls back to the placeholder and nothing is entered in the
    // table.
    if (!banner || !banner->imageBigUrl || banner->imageBigUrl->empty()) {
        imageView.unsetImage();
        return;
    }
    const std::string& address = *banner->imageBigUrl;
    const std::string key = getUrlKey(address);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* picture = std::get_if<platform::ImagePtr>(&it->second)) {
            // With GiveAddress the image view gets the address even if the table has the picture,
            // and fetches it itself.
            if (handover == Handover::GiveAddress) {
                imageView.setUrlPath(address);
            } else {
                imageView.unsetImage();
                imageView.setImage(*picture, false);
            }
            return;
        }
    } else {
        // Entered before the cache is asked, so that a download finishing later passes the
        // contains check in pictureArrived.
        entries_.emplace(key, address);
    }
    imageView.unsetImage();
    // Reached for new and for still pending addresses, so each refill of a pending page looks in
    // the cache again.
    if (auto cached = QKURLCache::sharedCache()->imageForURL(address)) {
        if (handover == Handover::GiveAddress) {
            imageView.setUrlPath(address);
        } else {
            imageView.setImage(cached, false);
            // Only ShowPicture stores the picture here; with GiveAddress the entry stays pending
            // until pictureLoaded is called.
            entries_[key] = cached;
        }
    } else if (loadRemote) {
        KestoBackgroundServiceManage::sharedInstance().downloadImage(address);
    }
}

namespace {

// Collects the banner pages from the scroller's page cache, under whatever identifier; views of
// another type are skipped.
std::vector<KestoBannerItemView*> pagesOf(QKUICycleScrollView& scroller)
{
    std::vector<KestoBannerItemView*> pages;
    for (const auto& [identifier, views] : scroller.cacheDict())
        for (const auto& view : views)
            if (auto* page = dynamic_cast<KestoBannerItemView*>(view.get())) pages.push_back(page);
    return pages;
}

void giveToPages(const std::vector<KestoBannerItemView*>& pages, const KestoBannerItemView* except,
    const std::string& address, const platform::ImagePtr& picture)
{
    for (auto* page : pages) {
        if (page == except || !page->bannerVo() || page->bannerVo()->imageBigUrl != address) continue;
        // Pages that already show this very picture object are left alone.
        if (page->imageView()->image() != picture) page->imageView()->setImage(picture, false);
    }
}

} // namespace

void KestoBannerPictureTable::pictureLoaded(
    QKUICycleScrollView& scroller, const QKImageView& imageView, const platform::ImagePtr& picture)
{
    if (!picture) return;
    const auto pages = pagesOf(scroller);
    const KestoBannerItemView* loaded = nullptr;
    // The delegate call names just the image view, so its page is found by comparing pointers; an
    // image view outside these pages is ignored.
    for (auto* page : pages)
        if (page->imageView().get() == &imageView) loaded = page;
    if (!loaded || !loaded->bannerVo() || !loaded->bannerVo()->imageBigUrl) return;
    const std::string address = *loaded->bannerVo()->imageBigUrl;
    entries_[getUrlKey(address)] = picture;
    // The page that loaded the picture is left out, as it already has it.
    giveToPages(pages, loaded, address, picture);
}

void KestoBannerPictureTable::pictureArrived(
    QKUICycleScrollView& scroller, const std::string& address, const platform::ImagePtr& picture)
{
    // An address that is not in the table is dropped, such as a download for an old list that ends
    // after clear().
    if (!picture || address.empty() || !contains(address)) return;
    entries_[getUrlKey(address)] = picture;
    giveToPages(pagesOf(scroller), nullptr, address, picture);
}

void KestoBannerPictureTable::pictureStored(
    QKUICycleScrollView& scroller, const std::string& address, std::size_t bannerCount)
{
    // A single banner is redrawn by the carousel's reloadBanner instead, which finds the picture
    // through fillPage.
    if (bannerCount < 2) return;
    pictureArrived(scroller, address, QKURLCache::sharedCache()->imageForURL(address));
}
