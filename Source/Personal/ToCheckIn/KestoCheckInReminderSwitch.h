#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The check-in page's two-state reminder control: a track and a clock knob, left when off
// and right when on. A tap flips it at once and tells the owner; each layout reads the
// state back from the scheduled reminders and stores it as the user's preference.
class KestoCheckInReminderSwitch : public platform::View {
public:
    static constexpr double trackWidth = 39;
    static constexpr double trackHeight = 20;

    explicit KestoCheckInReminderSwitch(MakeKey key);
    static std::shared_ptr<KestoCheckInReminderSwitch> make(const platform::Rect& frame);

    bool isOn() const { return isOn_; }
    std::function<void(bool on)> userClickCheckInReminderAction;

    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const std::shared_ptr<platform::ImageView>& clockImageView() const { return clockImageView_; }
    const std::shared_ptr<platform::Label>& indicatorLabel() const { return indicatorLabel_; }

    // Shows the state without telling the owner or storing anything.
    void initSwitchState(bool on);
    void changeCheckInReminderState();
    void layoutSubviews() override;

private:
    void settingSubviewsAndApperance();
    void applyLook(bool on, double offKnobX);

    bool isOn_ = false;
    std::shared_ptr<platform::ImageView> backgroundImageView_;
    std::shared_ptr<platform::ImageView> clockImageView_;
    std::shared_ptr<platform::Label> indicatorLabel_;
};
