/*
 * Builds a page holding a single image view and keeps that view inset from the page's sides. The
 * placeholder is set as the image view's default image at construction, so clearing the picture
 * brings it back.
 */
#include "models/KestoCore/KestoCore/Common/Components/Banner/KestoBannerItemView.h"

#include "framework/Core/QKURLCache.h"
#include "framework/QKUI/ImageView/QKImageView.h"

using platform::Rect;

std::shared_ptr<KestoBannerItemView> KestoBannerItemView::make(const Rect& frame, double pageSpacing)
{
    return platform::makeShared<KestoBannerItemView>(frame, pageSpacing);
}

KestoBannerItemView::KestoBannerItemView(MakeKey key, const Rect& frame, double pageSpacing)
    : QKUICycleScrollSubView(key, frame, KestoBannerPageIdentifier)
    , pageSpacing_(pageSpacing)
{
    imageView_ = QKImageView::make();
    imageView_->setBackgroundColor(platform::Color::make(0.5, 0.5, 0.5));
    imageView_->setDefaultImage(QKURLCache::sharedCache()->imageForURL(KestoBannerPlaceholderImage));
    addSubview(imageView_);
    setNeedsLayout();
}

void KestoBannerItemView::setPageSpacing(double spacing)
{
    pageSpacing_ = spacing;
    // The inset is applied in layoutSubviews, so a new spacing needs a layout pass to show.
    setNeedsLayout();
}

void KestoBannerItemView::layoutSubviews()
{
    const Rect b = bounds();
    // The spacing comes off both sides: a page 320 wide with spacing 10 gets a picture at x 10,
    // 300 wide.
    imageView_->setFrame(Rect::make(pageSpacing_, 0, b.size.width - 2 * pageSpacing_, b.size.height));
}
