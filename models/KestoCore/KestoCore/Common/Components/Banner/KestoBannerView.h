#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/QKUI/HScroll/QKUICycleScrollView.h"
#include "framework/QKUI/ImageView/QKImageView.h"
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerPictureTable.h"
#include "platform/foundation/RunLoop.h"

class KestoBannerItemView;
class KestoBannerVo;

// The banner carousel of the home lists: full-width banner pictures that turn by
// themselves, loop, show dots and open the tapped banner through the router. Its own
// data source and delegate. Main thread only.
//
// States: no list (one placeholder page), one banner (no timer, no scrolling), two or
// more (a repeating timer turns the pages; a drag stops it until the drag ends).
class KestoBannerView : public QKUICycleScrollView,
                        public QKUICycleScrollViewDataSource,
                        public QKUICycleScrollViewDelegate,
                        public QKImageViewDelegate {
public:
    using ClickBlock = std::function<void(int index, int bannerId)>;

    static std::shared_ptr<KestoBannerView> make(const platform::Rect& frame);
    KestoBannerView(MakeKey key, const platform::Rect& frame);
    ~KestoBannerView() override;

    const std::vector<std::shared_ptr<KestoBannerVo>>& bannerArray() const { return bannerArray_; }
    // Shows a new list. Ignored while dragged or animating; an absent or empty list
    // leaves the carousel exactly as it was.
    void setBannerArray(const std::vector<std::shared_ptr<KestoBannerVo>>& banners);
    // Redraws the pages when exactly one banner is shown (a picture download finished).
    void reloadBanner();
    // A background download of the address finished: one banner is redrawn, several get the
    // picture on every page that shows it, so the page on screen never waits for a turn.
    virtual void imageDownloaded(const std::string& address);

    void startTimer();
    void stopTimer();
    void fireTimer();
    platform::TimerId nsTimer() const { return nsTimer_; }

    std::int32_t bannerTimeInterval() const { return bannerTimeInterval_; }
    void setBannerTimeInterval(std::int32_t seconds) { bannerTimeInterval_ = seconds; }
    double pageSpacing() const { return pageSpacing_; }
    void setPageSpacing(double spacing) { pageSpacing_ = spacing; }
    const ClickBlock& userDidClickOneItem() const { return userDidClickOneItem_; }
    void setUserDidClickOneItem(ClickBlock block) { userDidClickOneItem_ = std::move(block); }
    bool loadRemoteImageEnabled() const { return loadRemoteImageEnabled_; }
    void setLoadRemoteImageEnabled(bool enabled) { loadRemoteImageEnabled_ = enabled; }
    bool dragging() const { return dragging_; }
    const KestoBannerPictureTable& pictureTable() const { return pictures_; }
    static std::string getUrlKey(const std::string& address)
    {
        return KestoBannerPictureTable::getUrlKey(address);
    }

    int numberOfPagesInScrollView(QKUICycleScrollView&) override;
    std::shared_ptr<QKUICycleScrollSubView> scrollView(QKUICycleScrollView&, int index) override;
    using QKUICycleScrollView::scrollView;
    void cycleScrollView(QKUICycleScrollView&, int index) override;
    void cycleScrollViewWillBeginDragging(QKUICycleScrollView&) override;
    void cycleScrollViewDidEndDragging(QKUICycleScrollView&, bool decelerate) override;
    void imageViewDidLoadImage(QKImageView& imageView, const platform::ImagePtr& image) override;

    void layoutSubviews() override;

protected:
    // Makes the set-up; subclasses made through their own make call it too.
    void initData();
    KestoBannerPictureTable& pictures() { return pictures_; }
    virtual std::shared_ptr<KestoBannerItemView> makePage(const platform::Rect& frame);

private:
    std::vector<std::shared_ptr<KestoBannerVo>> bannerArray_;
    platform::TimerId nsTimer_;
    std::int32_t bannerTimeInterval_ = 4;
    double pageSpacing_ = 0;
    ClickBlock userDidClickOneItem_;
    bool loadRemoteImageEnabled_ = false;
    bool dragging_ = false;
    KestoBannerPictureTable pictures_;
};

// Opens a tapped banner the way every banner list does: the tap block first, then the
// router; a banner without an id does nothing. Shared with the banner screen.
void KestoOpenTappedBanner(const std::vector<std::shared_ptr<KestoBannerVo>>& banners, int index,
    const std::function<void(int, int)>& userDidClickOneItem);
