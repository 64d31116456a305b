#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform
class KestoBrandItem;
class KestoTabButton;
class QKImageView;

// A brand card: a top bar with the logo, the title, the lowest discount and price; the wide
// sale picture with the time box in its corner and a strip of the discount rules along its
// bottom. One transparent button over the whole card carries the item. Made by the
// "KestoBrandView" nib at the 320-point design; the cell scales it to the screen.
class KestoBrandView : public platform::View {
public:
    static constexpr const char* nibName = "KestoBrandView";
    static constexpr double ruleHeight = 24;

    static std::shared_ptr<KestoBrandView> make(const platform::Rect& frame = {});
    using platform::View::View;
    // The nib: the card at 306 x 193 points with its views.
    static void registerNib();

    // Placed by the nib.
    std::weak_ptr<platform::View> leftMainView;
    std::weak_ptr<platform::ImageView> topBarView;
    std::weak_ptr<platform::Label> titleLabel;
    std::weak_ptr<platform::Label> price1;
    std::weak_ptr<platform::Label> discount1;
    std::weak_ptr<platform::ImageView> timeImageView;
    std::weak_ptr<platform::Label> timeLabel;
    std::weak_ptr<platform::View> timeBackView;
    // Made at every fill.
    std::shared_ptr<QKImageView> dealImageView1;
    std::shared_ptr<QKImageView> bottomView1;
    std::shared_ptr<QKImageView> iconImageView;
    std::shared_ptr<platform::Label> limitLabel;

    std::shared_ptr<KestoTabButton> maskButton() const { return maskButton_; }
    const std::shared_ptr<KestoBrandItem>& brandItem() const { return brandItem_; }
    const platform::Rect& dealImageRect() const { return dealImageRect_; }

    void setItem(const std::shared_ptr<KestoBrandItem>& item, const platform::Rect& dealImageViewRect,
        const platform::Rect& iconImageViewRect, const platform::Rect& bottomViewRect,
        const platform::Rect& redButtonRect);
    void prepareForReuse();
    void setStyle();
    void layoutSubviews() override;

    // The time left as the card tells it ("未开始", "剩%i天", "剩%i小时", "剩%i分",
    // "即将下架"), with the clock picture to match; empty once ended or when a time does not
    // parse (the clock is then left as it was).
    static std::string expairDateString(const std::optional<std::string>& endTime,
        const std::optional<std::string>& beginTime, platform::ImageView* clock);
    // The margin at the price's right: 8 on the 375-point screen, 8.832 on the 414-point
    // one, 6.826667 on the others.
    static double margin();

private:
    bool endAhead() const;

    std::shared_ptr<KestoTabButton> maskButton_;
    std::shared_ptr<KestoBrandItem> brandItem_;
    platform::Rect dealImageRect_;
    platform::Rect clockFrame_;
    platform::Rect boxFrame_;
};
