#pragma once

#include <memory>

#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"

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
class KestoSmashEggRewardView : public KestoSmashEggPrizeView {
public:
    static std::shared_ptr<KestoSmashEggRewardView> make();
    explicit KestoSmashEggRewardView(MakeKey key);

    std::shared_ptr<KestoSmashEggRewardViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggRewardViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::Label> rewardDes() const { return rewardDes_.lock(); }

    void refreshView() override;
    void getRewardButtonClicked();

private:
    std::weak_ptr<KestoSmashEggRewardViewDelegate> delegate_;
    std::weak_ptr<platform::Label> rewardDes_;
};
