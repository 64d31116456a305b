#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartBannerModel.h"
#include "models/KestoCore/KestoCore/Common/Components/StartBanner/KestoStartNewsView.h"
#include "models/KestoCore/KestoCore/Common/Controllers/KestoVCL.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {
class PanGestureRecognizer;
class TapGestureRecognizer;
} // namespace platform

// The start banner: the first saved start picture laid over the home screen. It closes
// by itself after 3 s, on skip, when swiped away to the left, or at once when it comes on
// screen again after its target was opened; every close ends with the go-back
// notification of its parameters, by which the start queue goes on. Main thread.
class KestoStartBannerVCL : public KestoVCL,
                            public platform::GestureRecognizerDelegate,
                            public KestoStartNewsViewDelegate {
public:
    static constexpr const char* storyboardName = "KestoStartBanner";
    static constexpr const char* identifier = "KestoStartBannerVCL";
    static constexpr double closeDelay = 3.0;
    // Makes the screen known to the storyboard registry.
    static void registerClass();

    // The first saved banner and its picture from the URL cache (the big one on screens
    // taller than 480 points); no picture when it is not cached or the banner expired.
    struct SavedBanner {
        std::shared_ptr<KestoStartInfoVo> record;
        platform::ImagePtr picture;
    };
    static SavedBanner savedBanner();

    explicit KestoStartBannerVCL(MakeKey key);
    ~KestoStartBannerVCL() override;

    std::shared_ptr<KestoStartNewsView> startNewsView() const { return startNewsView_.lock(); }
    const std::shared_ptr<KestoStartBannerModel>& startBannerModel() const { return startBannerModel_; }
    const platform::ImagePtr& centerImage() const { return centerImage_; }
    int appearedCount() const { return appearedCount_; }
    bool closeTimerRunning() const { return bool(closeTimer_); }
    // The screen draws no status strip of its own.
    bool needRedrawStatusBar() const { return false; }

    // The base behaviour, then the first saved banner, its picture from the URL cache
    // (the big one on screens taller than 480 points) unless it has expired.
    void setParameters(const platform::Value& params) override;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void closeTimerNote();
    // Slides the picture out to the left over the duration, then closes.
    void gobackCallback(double duration);
    void handlerDetailAction();
    void handlerSkipAction();
    void startNewsViewTapEvent(platform::GestureRecognizer& tap);
    void startNewsViewClosed() override;
    bool shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;
    void moveViewWithGesture(platform::PanGestureRecognizer& pan);
    void finishCurrentAnimationAndGoBack();

private:
    void armCloseTimer(double seconds);
    void stopCloseTimer();
    void logBannerClick() const;

    std::weak_ptr<KestoStartNewsView> startNewsView_;
    double currentTranslateX_ = 0;
    std::shared_ptr<KestoStartBannerModel> startBannerModel_ = std::make_shared<KestoStartBannerModel>();
    platform::ImagePtr centerImage_;
    std::shared_ptr<platform::PanGestureRecognizer> centerPanGesture_;
    std::shared_ptr<platform::TapGestureRecognizer> tapGesture_;
    int appearedCount_ = 0;
    platform::TimerId closeTimer_;
    // Once closing or swiping out has begun, later requests to close are ignored.
    bool leaving_ = false;
    bool closed_ = false;
    bool targetOpened_ = false;
};
