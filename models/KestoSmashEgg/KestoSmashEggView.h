#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

class KestoSmashEggView;

class KestoSmashEggViewDelegate {
public:
    virtual ~KestoSmashEggViewDelegate() = default;
    // A tap: canSmash true once the smash frames have run, false on an egg not yet full.
    virtual void eggClicked(KestoSmashEggView& view, bool canSmash) = 0;
    // A full egg tapped while logged out.
    virtual void loginRequired(KestoSmashEggView& view) = 0;
};

// The egg over the home list: an empty shell that fills from the bottom as deals are
// opened, the smash frames once it is full, the smashed shell when every smash of the
// activity is used. Main thread.
class KestoSmashEggView : public platform::View {
public:
    static constexpr double width = 80;
    static constexpr double height = 120;
    // The fill grows up from this bottom edge to a height of 81.
    static constexpr double fillBottom = 110;
    static constexpr double frameInterval = 0.3;

    static std::shared_ptr<KestoSmashEggView> make();
    explicit KestoSmashEggView(MakeKey key);
    ~KestoSmashEggView() override;

    std::shared_ptr<KestoSmashEggViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoSmashEggViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::ImageView> eggImage() const { return eggImage_.lock(); }
    std::shared_ptr<platform::ImageView> eggBgImage() const { return eggBgImage_.lock(); }
    std::shared_ptr<platform::ImageView> startSmashImage() const { return startSmashImage_.lock(); }
    std::shared_ptr<platform::Button> eggButton() const { return eggButton_.lock(); }
    bool canSmash() const { return canSmash_; }
    int smashEggCurrentStep() const { return smashEggCurrentStep_; }

    // Counting, full or used up, from the game's state; nothing while the activity is off.
    void updateEggStatus();
    // Fills the egg to the share p (0...1) over 0.5 s.
    void doGrowAnimation(float p);
    // One frame of the smash, 0.3 s apart; after the fourth the delegate hears of it.
    void doSmashAnimation();
    void eggClicked();
    void callDelegateHandler();

private:
    std::weak_ptr<KestoSmashEggViewDelegate> delegate_;
    std::weak_ptr<platform::ImageView> eggImage_;
    std::weak_ptr<platform::ImageView> eggBgImage_;
    std::weak_ptr<platform::ImageView> startSmashImage_;
    std::weak_ptr<platform::Button> eggButton_;
    bool canSmash_ = false;
    int smashEggCurrentStep_ = 0;
    platform::TimerId smashEggAnimTimer_;
};
