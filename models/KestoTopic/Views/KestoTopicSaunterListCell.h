#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/QKUI/CollectionView/QKWaterfallView.h"

namespace platform {
class Label;
}
class KestoDeleteLineLabel;
class KestoTabButton;
class QKImageView;

// A cell of the strolling waterfalls: a deal as its picture at the picture's own
// proportions, a price bar and the recommendation text under it and a heart over the
// picture's corner; or, as the first cell of a strolling page, a hot banner as a square
// picture with its title. The transparent mask button over the cell takes the taps for
// the owner. A deal whose picture has no width is shown as a square. Main thread.
class KestoTopicSaunterListCell : public QKWaterfallViewCell {
public:
    static constexpr const char* defaultPicture = "bundle://common_saunter_default@2x.png";

    explicit KestoTopicSaunterListCell(MakeKey key, const platform::Rect& frame = {});
    ~KestoTopicSaunterListCell() override;

    // 152 on a 320-point screen, 180.125 and 198.65 on the wider phones.
    static double layoutWidth();
    // 2 points narrower than the layout width on the wider phones.
    static double heightWidth();
    // The cell height for a deal or a banner; the column width does not enter it.
    static double heightForObject(const std::shared_ptr<platform::Object>& object, double columnWidth);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<QKImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<QKImageView>& defaultImageView() const { return defaultImageView_; }
    const std::shared_ptr<KestoTabButton>& favoritesBtn() const { return favoritesBtn_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<platform::Label>& discountLabel() const { return discountLabel_; }
    const std::shared_ptr<KestoDeleteLineLabel>& marketPriceLabel() const { return marketPriceLabel_; }
    const std::shared_ptr<KestoTabButton>& maskButton() const { return maskButton_; }
    const std::optional<std::string>& cid() const { return cid_; }
    void setCid(std::optional<std::string> cid) { cid_ = std::move(cid); }
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    void setDealDetailFrom(std::int32_t from) { dealDetailFrom_ = from; }
    // The exposure text the picture was asked for with.
    const std::string& exposureText() const { return exposureText_; }

    // The owner's actions on the mask button and the heart, replacing its earlier ones.
    using ButtonAction = std::function<void(KestoTabButton&)>;
    void setActions(const void* owner, ButtonAction mask, ButtonAction favorite);
    // The owner's clickMaskButton and clickFavoritesBtn, the owner held weakly.
    template <class Owner> void setActionsOf(const std::shared_ptr<Owner>& owner)
    {
        std::weak_ptr<Owner> weak = owner;
        setActions(
            owner.get(),
            [weak](KestoTabButton& button) {
                if (auto self = weak.lock()) self->clickMaskButton(button);
            },
            [weak](KestoTabButton& button) {
                if (auto self = weak.lock()) self->clickFavoritesBtn(button);
            });
    }
    // A strolling waterfall for an owner: two columns, 5 points apart, on 0xF0F0F0.
    static std::shared_ptr<QKWaterfallView> makeWaterfall(const platform::Rect& frame,
        const std::shared_ptr<platform::Object>& owner, std::weak_ptr<QKWaterfallViewDataSource> source,
        std::shared_ptr<platform::CollectionViewDelegate> events);

    void fill(QKWaterfallView& waterfall, std::shared_ptr<platform::Object> object, int index) override;
    void resetFavoritesBtn();
    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    void observeFavorites();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<QKImageView> imageView_;
    std::shared_ptr<QKImageView> defaultImageView_;
    std::shared_ptr<KestoTabButton> favoritesBtn_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Label> priceLabel_;
    std::shared_ptr<platform::Label> discountLabel_;
    std::shared_ptr<KestoDeleteLineLabel> marketPriceLabel_;
    std::shared_ptr<KestoTabButton> maskButton_;
    std::optional<std::string> cid_;
    std::int32_t dealDetailFrom_ = 0;
    std::string exposureText_;
    bool observing_ = false;
};
