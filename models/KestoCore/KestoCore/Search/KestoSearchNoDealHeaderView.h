#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
class Layer;
} // namespace platform
class QKImageView;

class KestoSearchNoDealHeaderViewDelegate {
public:
    virtual ~KestoSearchNoDealHeaderViewDelegate() = default;
    virtual void addToWishList() = 0;
};

// The head of the recommendations after a search that found nothing: a picture, the
// no-result text, the make-a-wish button and the recommendations' title over a hairline.
// It only reports the button.
class KestoSearchNoDealHeaderView : public platform::View {
public:
    static constexpr double height = 192;

    static std::shared_ptr<KestoSearchNoDealHeaderView> make(const platform::Rect& frame);
    KestoSearchNoDealHeaderView(MakeKey key, const platform::Rect& frame);

    std::shared_ptr<platform::View> customView() const { return customView_.lock(); }
    std::shared_ptr<platform::Button> makeWishBtn() const { return makeWishBtn_.lock(); }
    const std::shared_ptr<QKImageView>& imageView() const { return imageView_; }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::Layer> lineLayer() const { return lineLayer_.lock(); }
    std::shared_ptr<KestoSearchNoDealHeaderViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSearchNoDealHeaderViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    void addToWishListBtnClicked();
    void layoutSubviews() override;

private:
    std::weak_ptr<platform::View> customView_;
    std::weak_ptr<platform::Button> makeWishBtn_;
    std::shared_ptr<QKImageView> imageView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::Layer> lineLayer_;
    std::weak_ptr<KestoSearchNoDealHeaderViewDelegate> delegate_;
};
