#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class QKImageView;
class KestoSmashEggRewardView;

class KestoSmashEggRewardViewDelegate {
public:
    virtual ~KestoSmashEggRewardViewDelegate() = default;
    virtual void physicalRewardBtnClicked(KestoSmashEggRewardView& view) = 0;
};

// The dialog of a physical prize: its picture and text, and the button that goes on to
// the phone number.
class KestoSmashEggRewardView : public platform::View {
public:
    static std::shared_ptr<KestoSmashEggRewardView> make();
    explicit KestoSmashEggRewardView(MakeKey key);

    std::shared_ptr<KestoSmashEggRewardViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggRewardViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<QKImageView> rewardImage() const { return rewardImage_.lock(); }
    std::shared_ptr<platform::Label> rewardDes() const { return rewardDes_.lock(); }
    std::shared_ptr<platform::Button> rewardButton() const { return rewardButton_.lock(); }
    std::shared_ptr<platform::Label> continueHint() const { return continueHint_.lock(); }
    const platform::Value& resultDict() const { return resultDict_; }

    void setResultDict(platform::Value prize);
    void refreshView();
    void getRewardButtonClicked();

private:
    std::weak_ptr<KestoSmashEggRewardViewDelegate> delegate_;
    std::weak_ptr<QKImageView> rewardImage_;
    std::weak_ptr<platform::Label> rewardDes_;
    std::weak_ptr<platform::Button> rewardButton_;
    std::weak_ptr<platform::Label> continueHint_;
    platform::Value resultDict_;
};
