/*
 * Draws a small on/off control from a track image, a knob image and a text label, and keeps them
 * in step with isOn_. A state reaches the picture through applyLook, whether it comes from
 * initSwitchState, a tap or a layout pass. A layout pass has the last word: it replaces whatever
 * was set before with what the reminder manager reports.
 */
#include "Source/Personal/ToCheckIn/KestoCheckInReminderSwitch.h"

#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

namespace {

std::shared_ptr<Image> picture(const char* name)
{
    return QKURLCache::sharedCache()->imageForURL(name);
}

} // namespace

KestoCheckInReminderSwitch::KestoCheckInReminderSwitch(MakeKey key)
    : View(key)
{
}

std::shared_ptr<KestoCheckInReminderSwitch> KestoCheckInReminderSwitch::make(const Rect& frame)
{
    auto control = makeShared<KestoCheckInReminderSwitch>();
    control->setFrame(frame);
    control->setBackgroundColor(Color::clear());
    control->settingSubviewsAndApperance();
    return control;
}

void KestoCheckInReminderSwitch::settingSubviewsAndApperance()
{
    backgroundImageView_ = ImageView::make(Rect {0, 0, trackWidth, trackHeight});
    addSubview(backgroundImageView_);
    const double knob = trackHeight * 0.9;
    clockImageView_ = ImageView::make(Rect {2, trackHeight * 0.05, knob, knob});
    addSubview(clockImageView_);
    indicatorLabel_ = Label::make(Rect {4, trackHeight * 0.2, trackWidth - 8, trackHeight * 0.6});
    indicatorLabel_->setFont(Font::boldSystemFont(16));
    indicatorLabel_->setTextColor(Color::fromRGB(0x808080));
    indicatorLabel_->setBackgroundColor(Color::clear());
    addSubview(indicatorLabel_);
    // The recognizer belongs to this view, so its closure holds a weak pointer; a strong one would
    // keep the view alive through itself.
    std::weak_ptr<KestoCheckInReminderSwitch> weak = sharedAs<KestoCheckInReminderSwitch>();
    addGestureRecognizer(TapGestureRecognizer::make([weak](GestureRecognizer&) {
        if (auto self = weak.lock()) self->changeCheckInReminderState();
    }));
}

void KestoCheckInReminderSwitch::applyLook(bool on, double offKnobX)
{
    const double knob = trackHeight * 0.9;
    backgroundImageView_->setImage(picture(on ? "bundle://check_in_clock_turn_on_background@2x.png"
                                              : "bundle://check_in_clock_turn_off_background@2x.png"));
    clockImageView_->setImage(picture(on ? "bundle://check_in_reminder_turn_on_icon@2x.png"
                                         : "bundle://check_in_reminder_turn_off_icon@2x.png"));
    // When on, the knob keeps 2 points free at the right: 39 - 2 - 18 = 19. When off, its left
    // edge is the x given by the caller.
    clockImageView_->setFrame(Rect {on ? trackWidth - 2 - knob : offKnobX, trackHeight * 0.05, knob, knob});
    indicatorLabel_->setTextAlignment(on ? TextAlignment::Left : TextAlignment::Right);
}

void KestoCheckInReminderSwitch::initSwitchState(bool on)
{
    isOn_ = on;
    applyLook(on, 1);
}

void KestoCheckInReminderSwitch::changeCheckInReminderState()
{
    isOn_ = !isOn_;
    indicatorLabel_->setText(std::string());
    applyLook(isOn_, 2);
    // Runs after isOn_ and the picture have changed, so an owner that calls isOn() here reads the
    // new state. The owner has to schedule or cancel the reminder itself, or the next layout turns
    // the control back.
    if (userClickCheckInReminderAction) userClickCheckInReminderAction(isOn_);
}

void KestoCheckInReminderSwitch::layoutSubviews()
{
    View::layoutSubviews();
    const bool on = KestoCheckInManager::hasScheduledCheckInReminder();
    applyLook(on, 3);
    isOn_ = on;
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setAcceptCheckInNotification(on);
    model.archive();
}
