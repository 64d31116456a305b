#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

class KestoAddToWishTipViewDelegate {
public:
    virtual ~KestoAddToWishTipViewDelegate() = default;
    virtual void addToWishList() { }
};

// The strip under the last row of a list without a further page, inviting the user to
// add a wish. It only reports the tap. Lists make it full width and 154 high.
class KestoAddToWishTipView : public platform::View {
public:
    static std::shared_ptr<KestoAddToWishTipView> make(const platform::Rect& frame);
    KestoAddToWishTipView(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<platform::View>& customView() const { return customView_; }
    std::shared_ptr<platform::ImageView> endingLine() const { return endingLine_.lock(); }
    std::shared_ptr<platform::Button> wishButton() const { return wishButton_.lock(); }
    std::shared_ptr<KestoAddToWishTipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoAddToWishTipViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const platform::Rect& endinglineRect() const { return endinglineRect_; }
    const platform::Rect& wishButtonRect() const { return wishButtonRect_; }

    void addToWishListBtnClicked();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> customView_;
    std::weak_ptr<platform::ImageView> endingLine_;
    std::weak_ptr<platform::Button> wishButton_;
    std::weak_ptr<KestoAddToWishTipViewDelegate> delegate_;
    platform::Rect endinglineRect_;
    platform::Rect wishButtonRect_;
};

inline constexpr double KestoAddToWishTipViewHeight = 154;
