/*
 * Supplies a looping scroller with banner pages and owns the table of their pictures. Its owner
 * sets the page size, the list and the scroller, after which the scroller pulls pages by index.
 * Loaded pictures come back through the image view delegate and reach the table while the scroller
 * is alive.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/QKUI/HScroll/QKUICycleScrollView.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerPictureTable.h"

class KestoBannerVo;

// The banner pages of a looping scroller that is not a carousel itself (the banner
// screen): pages bannerSize large, without spacing, whose pictures load by address
// through their image views. Main thread only.
class KestoBannerDataSource : public platform::Object,
                              public QKUICycleScrollViewDataSource,
                              public QKImageViewDelegate {
public:
    static std::shared_ptr<KestoBannerDataSource> make() { return std::make_shared<KestoBannerDataSource>(); }
    KestoBannerDataSource() = default;

    platform::Size bannerSize() const { return bannerSize_; }
    void setBannerSize(platform::Size size) { bannerSize_ = size; }
    const std::vector<std::shared_ptr<KestoBannerVo>>& bannerArray() const { return bannerArray_; }
    // Swaps the list and nothing else: the entries in urlDict stay and the scroller is not told to
    // reload.
    void setBannerArray(std::vector<std::shared_ptr<KestoBannerVo>> banners)
    {
        bannerArray_ = std::move(banners);
    }
    bool loadRemoteImageEnabled() const { return loadRemoteImageEnabled_; }
    void setLoadRemoteImageEnabled(bool enabled) { loadRemoteImageEnabled_ = enabled; }
    // Handed out as a mutable reference, so the owner can clear the table or feed it downloaded
    // pictures.
    KestoBannerPictureTable& urlDict() { return urlDict_; }
    std::shared_ptr<QKUICycleScrollView> cycleScrollView() const { return cycleScrollView_.lock(); }
    void setCycleScrollView(std::weak_ptr<QKUICycleScrollView> scroller)
    {
        cycleScrollView_ = std::move(scroller);
    }

    int numberOfPagesInScrollView(QKUICycleScrollView&) override;
    std::shared_ptr<QKUICycleScrollSubView> scrollView(QKUICycleScrollView&, int index) override;
    void imageViewDidLoadImage(QKImageView& imageView, const platform::ImagePtr& image) override;

private:
    // Used until setBannerSize is called; a later change reaches a page when it is next requested.
    platform::Size bannerSize_ {50, 40};
    std::vector<std::shared_ptr<KestoBannerVo>> bannerArray_;
    bool loadRemoteImageEnabled_ = false;
    KestoBannerPictureTable urlDict_;
    // Weak, so this object does not keep the scroller alive; once it is gone, loaded pictures are
    // ignored.
    std::weak_ptr<QKUICycleScrollView> cycleScrollView_;
};
