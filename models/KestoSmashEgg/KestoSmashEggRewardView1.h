/*
 * Declares a prize dialog and the interface through which it reports its button. The screen
 * creates the view with make(), sets itself as delegate and hands over the result; the view holds
 * the delegate and its labels weakly, so each use has to lock and test them.
 */
#pragma once

#include <memory>

#include "models/KestoSmashEgg/KestoSmashEggDialogs.h"

namespace platform {
class Button;
class Label;
} // namespace platform

class QKImageView;
class KestoSmashEggRewardView1;

class KestoSmashEggRewardView1Delegate {
public:
    virtual ~KestoSmashEggRewardView1Delegate() = default;
    virtual void virtualRewardBtnClicked(KestoSmashEggRewardView1& view) = 0;
};

// The dialog of points or a coupon: the prize, where to find it, and an OK button.
class KestoSmashEggRewardView1 : public KestoSmashEggPrizeView {
public:
    // Use this rather than makeShared: the button's tap is bound here, and a view built otherwise
    // would not report it.
    static std::shared_ptr<KestoSmashEggRewardView1> make();
    explicit KestoSmashEggRewardView1(MakeKey key);

    std::shared_ptr<KestoSmashEggRewardView1Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggRewardView1Delegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<platform::Label> rewardTitle() const { return rewardTitle_.lock(); }
    std::shared_ptr<platform::Label> rewardMessage() const { return rewardMessage_.lock(); }

    void refreshView() override;
    void okButtonClicked();

private:
    std::weak_ptr<KestoSmashEggRewardView1Delegate> delegate_;
    std::weak_ptr<platform::Label> rewardTitle_;
    std::weak_ptr<platform::Label> rewardMessage_;
};
