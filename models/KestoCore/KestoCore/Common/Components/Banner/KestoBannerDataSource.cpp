/*
 * Answers the scroller's requests for a page count and for single pages, reusing pages where it
 * can and leaving their pictures to the picture table. A picture an image view has loaded is
 * passed back to that table, which shares it with the other pages.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerDataSource.h"

#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"

int KestoBannerDataSource::numberOfPagesInScrollView(QKUICycleScrollView&)
{
    // An empty list still reports one page, which is then filled without a banner and shows the
    // placeholder.
    return bannerArray_.empty() ? 1 : int(bannerArray_.size());
}

std::shared_ptr<QKUICycleScrollSubView> KestoBannerDataSource::scrollView(
    QKUICycleScrollView& scroller, int index)
{
    auto page = std::dynamic_pointer_cast<KestoBannerItemView>(
        scroller.dequeueReusablePage(KestoBannerPageIdentifier));
    if (!page) {
        page
            = KestoBannerItemView::make(platform::Rect::make(0, 0, bannerSize_.width, bannerSize_.height), 0);
        // Set once at creation; a reused page keeps its delegate.
        page->imageView()->setDelegate(weakAs<KestoBannerDataSource>());
    }
    // A page made before the screen knew its size is given that size when used again.
    page->setFrame(platform::Rect::make(0, 0, bannerSize_.width, bannerSize_.height));
    const bool known = !bannerArray_.empty() && index >= 0 && std::size_t(index) < bannerArray_.size();
    urlDict_.fillPage(*page, known ? bannerArray_[std::size_t(index)] : nullptr,
        KestoBannerPictureTable::Handover::GiveAddress, loadRemoteImageEnabled_);
    return page;
}

void KestoBannerDataSource::imageViewDidLoadImage(QKImageView& imageView, const platform::ImagePtr& image)
{
    if (auto scroller = cycleScrollView()) urlDict_.pictureLoaded(*scroller, imageView, image);
}
