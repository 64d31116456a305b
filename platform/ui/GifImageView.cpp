#include "platform/ui/GifImageView.h"

#include "platform/graphics/ImageCodec.h"

namespace platform {

std::shared_ptr<GifImageView> GifImageView::make(const Rect& frame)
{
    return makeShared<GifImageView>(frame);
}

GifImageView::GifImageView(MakeKey key, const Rect& frame)
    : ImageView(key, frame)
{
}

void GifImageView::setData(const Data& data)
{
    picture_ = data.empty() ? nullptr : decodeImage(data);
    startGif();
}

void GifImageView::startGif()
{
    // The image view plays an animated picture from the moment it is set.
    setImage(nullptr);
    setImage(picture_);
    playing_ = picture_ && picture_->images().size() > 1;
}

void GifImageView::stopGif()
{
    playing_ = false;
    if (picture_ && !picture_->images().empty()) setImage(picture_->images().front());
}

} // namespace platform
