#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListVCL.h"

class QKNavigatorView;

// The mobile-only channel: a deal list whose navigator bar lies at the bottom and slides
// away while the reader scrolls down, the table growing into its place. Opened as
// "KestoMobile@KestoMobileVCL". Main thread.
class KestoMobileVCL : public KestoDealListVCL {
public:
    static constexpr const char* storyboardName = "KestoMobile";
    static constexpr const char* identifier = "KestoMobileVCL";
    static constexpr double barAnimationDuration = 0.3;

    static std::shared_ptr<KestoMobileVCL> make();
    explicit KestoMobileVCL(MakeKey key);
    // The storyboard factory.
    static void registerClass();

    // The frames of the first layout after the parameters were set.
    const platform::Rect& initTableRect() const { return initTableRect_; }
    const platform::Rect& initNavRect() const { return initNavRect_; }
    // The title fixed at the top.
    std::shared_ptr<QKNavigatorView> titleBar() const { return titleBar_.lock(); }
    // Shared by every screen of the channel: an animation of the bar runs; the bar shows.
    static bool hidAnimation();
    static bool tabBarAppeared();
    // Back to the first use (tests).
    static void resetBarFlags();

    void viewDidLoad() override;
    void setParameters(const platform::Value& params) override;
    void loadItems() override;
    void reloadTableData() override;
    platform::Rect getLoadingRect() override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;
    // Slides the bar away (false) or back (true); a request during the slide is dropped.
    void displayNavBar(bool show) override;

private:
    platform::Rect initTableRect_;
    platform::Rect initNavRect_;
    std::weak_ptr<QKNavigatorView> titleBar_;
    platform::Size capturedSize_;
};
