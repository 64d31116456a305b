#pragma once

#include <cstdint>
#include <memory>

#include "framework/QKUI/Button/QKButton.h"
#include "models/KestoHome/Home/KestoHomeOperationButtons.h"
#include "models/KestoHome/Home/KestoHomeTabButton.h"

class KestoPromotionHomePromotionVo;
class QKBadgeView;

// A tile of the sale; its record rides along for the router.
class KestoPromotionHomeOperationBaseButton : public QKButton {
public:
    using QKButton::QKButton;

    const std::shared_ptr<KestoPromotionHomePromotionVo>& promotionVo() const { return promotionVo_; }
    void setPromotionVo(std::shared_ptr<KestoPromotionHomePromotionVo> record) { promotionVo_ = std::move(record); }

private:
    std::shared_ptr<KestoPromotionHomePromotionVo> promotionVo_;
};

// Every tile of both tile rows: the tile picture fills it.
class KestoPromotionHomeOperation1Button : public KestoPromotionHomeOperationBaseButton {
public:
    static std::shared_ptr<KestoPromotionHomeOperation1Button> make(const platform::Rect& frame = {});
    using KestoPromotionHomeOperationBaseButton::KestoPromotionHomeOperationBaseButton;

    void layoutSubviews() override;
};

// A tile kind for layouts that want one; no row places it.
class KestoPromotionHomeOperation2Button : public KestoPromotionHomeOperationBaseButton {
public:
    using KestoPromotionHomeOperationBaseButton::KestoPromotionHomeOperationBaseButton;
};

// An entry of the sale's category row: the home row's picture over its title, with a
// badge at the top right for the check-in award.
class KestoPromotionHomeTabButton : public KestoHomeTabButton {
public:
    static constexpr double badgeSide = 22;

    static std::shared_ptr<KestoPromotionHomeTabButton> make(const platform::Rect& frame = {});
    using KestoHomeTabButton::KestoHomeTabButton;

    std::shared_ptr<QKBadgeView> customBadge() const { return customBadge_.lock(); }
    std::int32_t categoryType() const { return categoryType_; }
    void setCategoryType(std::int32_t type) { categoryType_ = type; }

    void layoutSubviews() override;

private:
    std::weak_ptr<QKBadgeView> customBadge_;
    std::int32_t categoryType_ = 0;
};

// The top bar's sale button; nothing shows it.
class KestoPromotionHomeButton : public QKButton {
public:
    using QKButton::QKButton;
};

// A titled tile: the title and subtitle at the top left, the picture on the bottom margin,
// centred or against the right margin. No row places it.
class KestoPromotionHomeOperationButton : public KestoHomeOperationBaseButton {
public:
    static std::shared_ptr<KestoPromotionHomeOperationButton> make(const platform::Rect& frame = {});
    KestoPromotionHomeOperationButton(MakeKey key, const platform::Rect& frame);

    bool imageCenter = false;
    double imageBottomMargin = 5;
    double imageRightMargin = 5;
    double titleTopMargin = 5;

    void layoutSubviews() override;
};
