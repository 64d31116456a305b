#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Common/QKBaseViewCTL.h"
#include "models/KestoCore/KestoCore/Common/Forward/KestoStartWindowScreen.h"
#include "platform/ui/View.h"

class KestoBlurVCL;
class QKImageView;

// The tip over the whole window after an update: a large picture and a marker pointing
// at the tab bar on a dark cover. Shown while the launch found an older version and the
// tip was never dismissed; a tap removes it for good.
class KestoBlurHome : public platform::View {
public:
    static constexpr double fadeDuration = 0.4;

    static std::shared_ptr<KestoBlurHome> make(const platform::Rect& frame);
    KestoBlurHome(MakeKey key, const platform::Rect& frame);

    const std::shared_ptr<QKImageView>& upImage() const { return upImage_; }
    const std::shared_ptr<QKImageView>& downImage() const { return downImage_; }
    std::shared_ptr<KestoBlurVCL> blurVCL() const { return blurVCL_.lock(); }
    void setBlurVCL(const std::shared_ptr<KestoBlurVCL>& screen) { blurVCL_ = screen; }

    void setupBlur();
    // Shows the tip over the application's last window when it is due, else ends at once.
    void show2();
    void disSelf(bool show, double duration, std::function<void()> completion);
    void closeTip();
    void layoutSubviews() override;

private:
    std::shared_ptr<QKImageView> upImage_;
    std::shared_ptr<QKImageView> downImage_;
    std::weak_ptr<KestoBlurVCL> blurVCL_;
};

// Start window 10: the thin screen that holds the update tip and ends through its finish
// callback. Main thread.
class KestoBlurVCL : public QKBaseViewCTL, public KestoStartWindowScreen {
public:
    static constexpr const char* className = "KestoBlurVCL";
    static constexpr double showDelay = 0.2;

    static std::shared_ptr<KestoBlurVCL> make();
    using QKBaseViewCTL::QKBaseViewCTL;
    // The router's page class.
    static void registerClass();

    const std::shared_ptr<KestoBlurHome>& blurHome() const { return blurHome_; }
    const std::function<void()>& finishCallback() const { return finishCallback_; }
    void setFinishCallback(std::function<void()> callback) override { finishCallback_ = std::move(callback); }

    void show();
    // Tells the start queue it is done, and leaves its parent.
    std::shared_ptr<platform::ViewController> goBack(bool animated) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<KestoBlurHome> blurHome_;
    std::function<void()> finishCallback_;
};
