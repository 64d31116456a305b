#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoDeleteLineLabel;
class KestoDealVo;
class QKButton;
class QKImageView;

// One deal of a two-deal row: picture, title, prices, discount, free shipping, shop badge,
// baby age, time left, and the badges and overlays of new, mobile-only, sold-out and ended
// deals; the mask button over it opens the deal. Drawn for the 320-point width. Main thread.
class KestoMuYingDealListView : public platform::View {
public:
    static constexpr const char* nibName = "KestoMuYingDealListView";
    static constexpr double designWidth = 153;
    static constexpr double designHeight = 234;
    static void registerNib();
    static std::shared_ptr<KestoMuYingDealListView> make(const platform::Rect& frame);
    using platform::View::View;

    std::shared_ptr<QKImageView> imageView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<KestoDeleteLineLabel> marketPriceLabel;
    std::shared_ptr<platform::Label> discountLabel;
    std::shared_ptr<platform::Label> postLabel;
    std::shared_ptr<platform::Label> ageLabel;
    std::shared_ptr<platform::Label> clockLabel;
    std::shared_ptr<QKImageView> clockImageView;
    std::shared_ptr<QKImageView> tianMaoImageView;
    std::shared_ptr<QKImageView> todayImageView;
    std::shared_ptr<QKImageView> privilegeImageView;
    std::shared_ptr<platform::Label> tipPrivilegeLabel;
    std::shared_ptr<QKImageView> soldOutImageView;
    std::shared_ptr<platform::Label> tipLabel;
    std::shared_ptr<platform::Label> soldCountLabel;
    std::shared_ptr<platform::Label> pointLabel;
    std::shared_ptr<QKButton> favoriteButton;
    std::shared_ptr<QKButton> maskButton;
    platform::Rect imageViewRect;
    std::shared_ptr<KestoDealVo> userData;

    // The content of the layout file, scaled for the larger phones, and the styles.
    void setUp();
    void layoutSubviews() override;
    void prepareForReuse();

private:
    std::shared_ptr<platform::View> content_;
};
