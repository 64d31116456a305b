#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class KestoMuYingBrandItem;
class QKImageView;

// A brand tile, drawn for the 375-point width: a top bar with the logo, name, age, discount
// tag, sale time and starting price over one large and two small deal pictures. Main thread.
class KestoMuYingBrandView : public platform::View {
public:
    static constexpr const char* nibName = "KestoMuYingBrandView";
    static constexpr double designWidth = 375;
    static constexpr double topBarHeight = 38;
    static constexpr double dealsHeight = 224;
    static void registerNib();
    static std::shared_ptr<KestoMuYingBrandView> make(const platform::Rect& frame = {});
    using platform::View::View;

    std::shared_ptr<QKImageView> topBarView;
    std::shared_ptr<QKImageView> iconImageView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> ageLabel;
    std::shared_ptr<platform::Label> deduceInfo;
    std::shared_ptr<platform::Label> discountLabel;
    std::shared_ptr<platform::ImageView> timeImageView;
    std::shared_ptr<platform::Label> timeLabel;
    std::shared_ptr<platform::Label> brandDesc;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::View> leftDealView;
    std::shared_ptr<platform::View> rightDealView1;
    std::shared_ptr<platform::View> rightDealView2;
    std::shared_ptr<QKImageView> leftDealImg;
    std::shared_ptr<QKImageView> rightDealImg1;
    std::shared_ptr<QKImageView> rightDealImg2;
    std::shared_ptr<KestoMuYingBrandItem> brandItem;

    void setItem(const std::shared_ptr<KestoMuYingBrandItem>& item,
        const platform::Rect& leftDealImageViewRect, const platform::Rect& rightDealImageViewRect,
        const platform::Rect& iconImageViewRect);
    void prepareForReuse();
    void setStyle();
    // The sale-time text; may change the clock picture.
    static std::string expairDateString(const std::optional<std::string>& deadline,
        const std::optional<std::string>& beginTime, platform::ImageView* clock);

private:
    platform::Rect leftRect_, rightRect_, iconRect_;
};
