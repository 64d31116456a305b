#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform
class KestoFindMoreTipView;

class KestoFindMoreTipViewDelegate {
public:
    virtual ~KestoFindMoreTipViewDelegate() = default;
    virtual void findMore(KestoFindMoreTipView& view) = 0;
};

// The footer of a list whose last page is in: an ending line and a button that asks for
// more (the owner moves on to its next tab). Laid out by the "KestoFindMoreTipView" nib.
class KestoFindMoreTipView : public platform::View {
public:
    static std::shared_ptr<KestoFindMoreTipView> make(const platform::Rect& frame);
    explicit KestoFindMoreTipView(MakeKey key);

    const std::shared_ptr<platform::View>& customView() const { return customView_; }
    std::shared_ptr<platform::ImageView> endingLine() const { return endingLine_.lock(); }
    std::shared_ptr<platform::Button> moreButton() const { return moreButton_.lock(); }
    std::shared_ptr<KestoFindMoreTipViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoFindMoreTipViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::optional<std::string>& keyWord() const { return keyWord_; }
    void setKeyWord(std::optional<std::string> word) { keyWord_ = std::move(word); }
    const platform::Rect& endinglineRect() const { return endinglineRect_; }
    const platform::Rect& moreButtonRect() const { return moreButtonRect_; }

    void findMoreBtnClicked();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> customView_;
    std::weak_ptr<platform::ImageView> endingLine_;
    std::weak_ptr<platform::Button> moreButton_;
    std::weak_ptr<KestoFindMoreTipViewDelegate> delegate_;
    std::optional<std::string> keyWord_;
    platform::Rect endinglineRect_;
    platform::Rect moreButtonRect_;
};
