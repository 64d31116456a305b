#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}
class KestoDealListItemMaskView;
class KestoDealVo;
class KestoDeleteLineLabel;
class QKImageView;

// The base of every deal tile: the picture, texts, badges and state overlay that the
// tile rules fill (KestoDealListBaseCell::resetItemView). Tiles lay the parts out.
class KestoDealListItemBaseView : public platform::View {
public:
    static std::shared_ptr<KestoDealListItemBaseView> make(const platform::Rect& frame = {});
    KestoDealListItemBaseView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<QKImageView> tianMaoImageView;
    std::shared_ptr<QKImageView> soldOutImageView;
    std::shared_ptr<QKImageView> todayImageView;
    std::shared_ptr<QKImageView> privilegeImageView;
    std::shared_ptr<QKImageView> imageView;
    std::shared_ptr<platform::Label> titleLabel;
    std::shared_ptr<platform::Label> postLabel;
    std::shared_ptr<platform::Label> pointLabel;
    std::shared_ptr<platform::Label> discountLabel;
    std::shared_ptr<platform::Label> soldCountLabel;
    std::shared_ptr<KestoDeleteLineLabel> marketPriceLabel;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Label> tipLabel;
    std::shared_ptr<platform::Label> tipPrivilegeLabel;
    std::shared_ptr<KestoDealVo> userData;
    std::shared_ptr<KestoDealListItemMaskView> maskView2;
    bool htmlFlag = false;
    std::optional<std::string> htmlString;

    // Price keeps its origin and fits its text; the list price follows 5 points to its
    // right, its bottom 1 point above the price's.
    void layoutSubviews() override;
    // Clears every text and the picture.
    virtual void prepareForReuse();
    // What the title leaves free on the right: the first shown of the state picture (and
    // 5), the today badge or the mobile-only badge (and 12); plain when none shows.
    double badgeMargin(double plain) const;
};
