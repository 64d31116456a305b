#pragma once

#include <memory>

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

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
class KestoSmashEggRewardView1 : public platform::View {
public:
    static std::shared_ptr<KestoSmashEggRewardView1> make();
    explicit KestoSmashEggRewardView1(MakeKey key);

    std::shared_ptr<KestoSmashEggRewardView1Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggRewardView1Delegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<QKImageView> rewardImage() const { return rewardImage_.lock(); }
    std::shared_ptr<platform::Label> rewardTitle() const { return rewardTitle_.lock(); }
    std::shared_ptr<platform::Label> rewardMessage() const { return rewardMessage_.lock(); }
    std::shared_ptr<platform::Button> rewardButton() const { return rewardButton_.lock(); }
    std::shared_ptr<platform::Label> continueHint() const { return continueHint_.lock(); }
    const platform::Value& resultDict() const { return resultDict_; }

    void setResultDict(platform::Value prize);
    void refreshView();
    void okButtonClicked();

private:
    std::weak_ptr<KestoSmashEggRewardView1Delegate> delegate_;
    std::weak_ptr<QKImageView> rewardImage_;
    std::weak_ptr<platform::Label> rewardTitle_;
    std::weak_ptr<platform::Label> rewardMessage_;
    std::weak_ptr<platform::Button> rewardButton_;
    std::weak_ptr<platform::Label> continueHint_;
    platform::Value resultDict_;
};
