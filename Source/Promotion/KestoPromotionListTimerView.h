#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
class LocalNotification;
} // namespace platform
class KestoPromotionListTimerView;

// The page that shows the header hears of the remind control being switched.
class KestoPromotionListTimerViewDelegate {
public:
    virtual ~KestoPromotionListTimerViewDelegate() = default;
    virtual void remindOpened(KestoPromotionListTimerView&) { }
    virtual void remindClosed(KestoPromotionListTimerView&) { }
};

// The header of a wave page: a count-down to the wave's start, once a second, with a
// remind control that schedules a local notification 300 s before the start (found
// again by a key of the start time, so every page of that start time shows it); once
// the wave has started it reads "开抢中！". Main thread.
class KestoPromotionListTimerView : public platform::View {
public:
    static constexpr const char* alarmOn = "bundle://promotion_alarm_on@2x.png";
    static constexpr const char* alarmOff = "bundle://promotion_alarm_off@2x.png";
    // The seconds between 1970 and 2001: the count-down has no start time yet.
    static constexpr double notSet = 978307200;
    static constexpr double remindAhead = 300;

    static std::shared_ptr<KestoPromotionListTimerView> make(const platform::Rect& frame = {});
    using View::View;
    ~KestoPromotionListTimerView() override;

    bool remindOpen() const { return remindOpen_; }
    bool showRemind() const { return showRemind_; }
    std::shared_ptr<KestoPromotionListTimerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<KestoPromotionListTimerViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& lblTime() const { return lblTime_; }
    const std::shared_ptr<platform::Label>& remindMeLabel() const { return remindMeLabel_; }
    const std::shared_ptr<platform::Button>& remindMeBtn() const { return remindMeBtn_; }
    const std::optional<std::string>& startTime() const { return startTime_; }
    // The comma-separated start times of the whole scroll page, kept in the reminder.
    const std::string& timeString() const { return timeString_; }
    void setTimeString(std::string text) { timeString_ = std::move(text); }
    const std::string& notificationKey() const { return notificationKey_; }
    double totalSeconds() const { return totalSeconds_; }
    bool timerRunning() const;

    // True while the wave has not started.
    bool reloadAndRestart(const std::string& startTime);
    void countDown();
    double timeCalculate();
    void timeDisplay();
    bool checkRemindOpen() const;
    bool checkShowRemind() const;
    void remindBtnClicked();
    void openRemind();
    void closeRemind();
    void openRemindUI();
    void closeRemindUI();
    void showRemindUI();
    void hideRemindUI();
    void openRemindNotification();
    void closeRemindNotification();
    // The page stops the count-down when it goes out of view.
    void stopTimer();

    void layoutSubviews() override;

private:
    void build();
    void startTimer();

    bool remindOpen_ = false;
    bool showRemind_ = false;
    std::weak_ptr<KestoPromotionListTimerViewDelegate> delegate_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> lblTime_;
    std::shared_ptr<platform::Label> remindMeLabel_;
    std::shared_ptr<platform::Button> remindMeBtn_;
    std::optional<std::string> startTime_;
    platform::TimerId countdownTimer_;
    std::string timeString_;
    std::shared_ptr<platform::LocalNotification> remindNotification_;
    std::string notificationKey_;
    double totalSeconds_ = notSet;
};
