#pragma once

#include "framework/QKUI/ImageView/QKImageView.h"

namespace platform {
class Label;
}

// A picture view that records the pixel size of the picture it shows: the loaded one, or
// on reload the URL cache's (0 and 0 without one). A corrupt download keeps the sizes.
// Only the picture of the current address is shown; downloads are kept on disk as PNG.
// Main thread.
class KestoImageView : public QKImageView {
public:
    static std::shared_ptr<KestoImageView> make(const platform::Rect& frame = {});
    using QKImageView::QKImageView;

    double imageRealWidth() const { return imageRealWidth_; }
    double imageRealHeight() const { return imageRealHeight_; }

    void reload();

protected:
    void imageViewDidStartLoad() override { downloading_ = true; }
    void imageViewDidLoadImage(const platform::ImagePtr& image) override;

private:
    double imageRealWidth_ = 0;
    double imageRealHeight_ = 0;
    // A download is out: the picture it brings is the one whose file may need rewriting
    // (a picture shown from the cache has been through that already).
    bool downloading_ = false;
};

// A picture with a price line and a free-shipping line over it, right-aligned.
class KestoPriceImageView : public QKImageView {
public:
    static std::shared_ptr<KestoPriceImageView> make(const platform::Rect& frame = {});
    KestoPriceImageView(MakeKey key, const platform::Rect& frame = {});

    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::Label>& baoyouLabel() const { return baoyouLabel_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> baoyouLabel_;
};
