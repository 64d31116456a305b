#pragma once

#include <memory>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"

namespace platform {
class Button;
class Label;
class ShapeLayer;
} // namespace platform
class KestoDealVo;
class KestoPriceImageView;
class KestoTabButton;
class QKImageView;

// The sale-state badge of a locked topic's deal: not begun, sold out over it, else expired.
const char* KestoTopicSaleStatePicture(const KestoDealVo& deal);

// What a locked topic cell reads from the page that owns its waterfall.
class KestoTopicLockOwner {
public:
    virtual ~KestoTopicLockOwner() = default;
    virtual bool lockFlag() const = 0;
    virtual platform::ImagePtr priceImage() const = 0;
};

// A deal of a locked topic: its picture at 3.5 : 3, a price badge with rounded left
// corners at the picture's lower right, the sale-state badge and the recommendation text;
// from the fourth cell on, while the page is locked, a lock covers the cell. Main thread.
class KestoTopicLockListCell : public QKWaterfallViewCell {
public:
    static constexpr double lockedFrom = 3;

    explicit KestoTopicLockListCell(MakeKey key, const platform::Rect& frame = {});

    static double pictureWidth();
    static double heightForObject(const std::shared_ptr<platform::Object>& object, double columnWidth);

    const std::shared_ptr<KestoTabButton>& maskButton() const { return maskButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<QKImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<QKImageView>& saleStatus() const { return saleStatus_; }
    const std::shared_ptr<KestoPriceImageView>& priceImageView() const { return priceImageView_; }
    // The badge's frame, its layer masked to the rounded left corners (the picture view's
    // own layer is its picture layer, so the mask sits on this holder).
    const std::shared_ptr<platform::View>& priceMaskView() const { return priceMaskView_; }
    const std::shared_ptr<platform::Button>& lockButton() const { return lockButton_; }

    void fill(QKWaterfallView& waterfall, std::shared_ptr<platform::Object> object, int index) override;
    void soldOutCal(const KestoDealVo& deal);
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    std::shared_ptr<KestoTopicLockOwner> owner() const;

    std::shared_ptr<KestoTabButton> maskButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<QKImageView> defaultImageView_;
    std::shared_ptr<QKImageView> imageView_;
    std::shared_ptr<QKImageView> saleStatus_;
    std::shared_ptr<KestoPriceImageView> priceImageView_;
    std::shared_ptr<platform::View> priceMaskView_;
    std::shared_ptr<platform::Button> lockButton_;
    std::shared_ptr<platform::ShapeLayer> maskLayer_;
};
