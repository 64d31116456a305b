/*
 * Keeps the recorded pixel size in step with loads and reloads, and turns a finished download's
 * cache file into PNG in the background. The start of a download sets a flag and the load callback
 * clears it, so a picture shown without a download skips the rewrite. The price view adds two
 * labels over its picture and places them at layout.
 */
#include "models/KestoTopic/Views/KestoImageView.h"

#include "framework/Core/QKURLCache.h"
#include "platform/foundation/Queues.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <utility>

using namespace platform;

std::shared_ptr<KestoImageView> KestoImageView::make(const Rect& frame)
{
    return makeShared<KestoImageView>(frame);
}

void KestoImageView::imageViewDidLoadImage(const ImagePtr& image)
{
    if (!image) return;
    imageRealWidth_ = image->width();
    imageRealHeight_ = image->height();
    // The download keeps a JPEG or GIF file as it came; this view's pictures are read back
    // as PNG, so the file is rewritten once, off the main thread.
    if (!std::exchange(downloading_, false)) return;
    if (!urlPath() || urlPath()->rfind("http", 0) != 0) return;
    // The task holds copies of the address and the picture pointer and does not capture the view,
    // which may be gone by the time it runs.
    DispatchQueue::global().async([address = *urlPath(), image] {
        auto cache = QKURLCache::sharedCache();
        if (!cache) return;
        const auto stored = cache->dataForURL(address);
        // Nothing stored means nothing to rewrite, and a PNG file is left as it is.
        if (!stored || imageFormatOfData(*stored) == ImageFormat::PNG) return;
        if (auto png = encodePNG(*image)) cache->storeData(*png, address);
    });
}

void KestoImageView::reload()
{
    stopLoading();
    ImagePtr cached = urlPath() ? QKURLCache::sharedCache()->imageForURL(*urlPath()) : nullptr;
    imageRealWidth_ = cached ? cached->width() : 0;
    imageRealHeight_ = cached ? cached->height() : 0;
    QKImageView::reload();
}

std::shared_ptr<KestoPriceImageView> KestoPriceImageView::make(const Rect& frame)
{
    return makeShared<KestoPriceImageView>(frame);
}

KestoPriceImageView::KestoPriceImageView(MakeKey key, const Rect& frame)
    : QKImageView(key, frame)
{
    auto label = [](double size, Color color) {
        auto made = Label::make();
        made->setNumberOfLines(1);
        made->setTextAlignment(TextAlignment::Right);
        made->setFont(Font::systemFont(size));
        made->setTextColor(color);
        made->setBackgroundColor(Color::clear());
        return made;
    };
    priceLabel_ = label(14, Color::fromRGB(0xE63B53));
    baoyouLabel_ = label(11, Color::fromRGB(0x444444));
    addSubview(priceLabel_);
    addSubview(baoyouLabel_);
}

void KestoPriceImageView::layoutSubviews()
{
    QKImageView::layoutSubviews();
    const double width = bounds().size.width;
    // Both lines are inset by 5 points at each side. Their boxes overlap: the first covers 0 to 18
    // and the second 13 to 31.
    priceLabel_->setFrame(Rect::make(5, 0, width - 10, 18));
    baoyouLabel_->setFrame(Rect::make(5, 13, width - 10, 18));
}
