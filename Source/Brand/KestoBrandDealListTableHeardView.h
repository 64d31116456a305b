#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class DispatchTimer;
class ImageView;
class Label;
} // namespace platform
class KestoBrandItem;

// The head of a brand's deal list: the discount rules, scrolling from right to left when
// they are wider than their strip, and the time left to the sale's end, ticking every
// second ("剩%d天%@时%@分%@秒"). stop() ends both (the list calls it when it closes): the
// timer is cancelled and the rules' scrolling does not start again. Made by the
// "KestoBrandDealListTableHeardView" nib. Main thread; the timer's ticks run on a global
// queue and hand their texts to the main run loop.
class KestoBrandDealListTableHeardView : public platform::View {
public:
    static constexpr const char* nibName = "KestoBrandDealListTableHeardView";
    static constexpr double height = 36;
    static constexpr double marqueeDuration = 8;

    static std::shared_ptr<KestoBrandDealListTableHeardView> make(const platform::Rect& frame = {});
    using platform::View::View;
    ~KestoBrandDealListTableHeardView() override;
    static void registerNib();

    std::weak_ptr<platform::View> discountBGView;
    std::weak_ptr<platform::ImageView> discountImage;
    std::weak_ptr<platform::Label> discountLabel;
    std::weak_ptr<platform::ImageView> timeImage;
    std::weak_ptr<platform::Label> timeLabel;

    void setHeardView(const std::shared_ptr<KestoBrandItem>& item);
    void getLeftTimeString(const std::optional<std::string>& deadline);
    void bottomPromotionLabelGoAnimation();
    // "%d" above 9, else "0%d".
    static std::string turnToDouble(int value);
    // Seconds from now to the deadline; negative once passed, 0 when it does not parse.
    static double gettingLeftTimeInterValWithDeadLine(const std::optional<std::string>& deadline);
    // The count-down's text for whole seconds left.
    static std::string leftTimeText(long long seconds);

    bool timerRunning() const;
    bool marqueeRunning() const { return marqueeRunning_; }
    void stop();

    void layoutSubviews() override { }

private:
    void marqueeStep();

    std::shared_ptr<platform::DispatchTimer> timer_;
    bool marqueeRunning_ = false;
};
