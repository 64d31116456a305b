/*
 * Shows the seconds left until a wave starts and lets the user set a local notification ahead of
 * it. reloadAndRestart() is the way in for a start time: it reads the clock once, then a repeating
 * timer calls countDown(), which shows the count and takes one off until the wave has started.
 * Whether a reminder is set is kept in the application's scheduled notifications, found by a key
 * of the start time; remindOpen_ mirrors that for the header on screen. layoutSubviews() turns the
 * two remind flags into what is seen.
 */
#include "Source/Promotion/KestoPromotionListTimerView.h"

#include "Source/AppHandle/KestoLocalPushManager.h"
#include "framework/Core/QKURLCache.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUGCSingleton.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalNotification.h"

using platform::Color;
using platform::Rect;
using platform::Value;

namespace {

// More than a label: reloadAndRestart() compares the label with this text to learn that the wave
// has started, so both uses must share the constant.
constexpr const char* startedText = "开抢中！";

// Empty for text of another form. Callers then treat the wave as started, hide the remind control
// or schedule nothing.
std::optional<platform::Date> startDate(const std::string& text)
{
    return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString(text);
}

} // namespace

std::shared_ptr<KestoPromotionListTimerView> KestoPromotionListTimerView::make(const Rect& frame)
{
    // build() takes weak pointers to the view, so it runs after the shared pointer exists and not
    // in the constructor.
    auto header = platform::makeShared<KestoPromotionListTimerView>(frame);
    header->build();
    return header;
}

KestoPromotionListTimerView::~KestoPromotionListTimerView()
{
    // The timer repeats and belongs to the main run loop, so it would go on firing after the view
    // is gone.
    platform::RunLoop::main().cancel(countdownTimer_);
}

void KestoPromotionListTimerView::build()
{
    setBackgroundColor(Color::fromRGB(0xF0F0F0));
    contentView_ = platform::View::make();
    contentView_->layer()->setCornerRadius(3);
    contentView_->layer()->setBorderWidth(SuitOnePixelHeight());
    contentView_->layer()->setBorderColor(Color::fromRGB(0xEAEAEA));
    contentView_->setBackgroundColor(Color::fromRGB(0xFFFEFE));
    addSubview(contentView_);
    lblTime_ = platform::Label::make();
    lblTime_->setTextAlignment(platform::TextAlignment::Left);
    lblTime_->setTextColor(Color::fromRGB(0xE63955));
    lblTime_->setFont(platform::Font::systemFont(13));
    lblTime_->setBackgroundColor(Color::clear());
    contentView_->addSubview(lblTime_);
    remindMeLabel_ = platform::Label::make();
    remindMeLabel_->setFont(platform::Font::systemFont(12));
    remindMeLabel_->setBackgroundColor(Color::clear());
    contentView_->addSubview(remindMeLabel_);
    remindMeBtn_ = platform::Button::make();
    // The view owns the button and the button owns this handler; a strong pointer here would close
    // a cycle and keep the view alive.
    auto weakSelf = weakAs<KestoPromotionListTimerView>();
    remindMeBtn_->addTarget(
        [weakSelf](platform::Control&) {
            if (auto self = weakSelf.lock()) self->remindBtnClicked();
        },
        platform::ControlEventTouchUpInside);
    contentView_->addSubview(remindMeBtn_);
    // No start time is set yet, so these first ticks return at once; reloadAndRestart() replaces
    // this timer with its own.
    if (!countdownTimer_) {
        startTimer();
        remindOpen_ = false;
    }
}

void KestoPromotionListTimerView::startTimer()
{
    auto weakSelf = weakAs<KestoPromotionListTimerView>();
    // Stop a running timer before coming here: its id is overwritten and could no longer be
    // cancelled.
    countdownTimer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [weakSelf] {
        if (auto self = weakSelf.lock()) self->countDown();
    });
    // The first tick comes a second later, so the count is shown now. The id must already be
    // stored, because countDown() may stop the timer straight away.
    countDown();
}

void KestoPromotionListTimerView::stopTimer()
{
    platform::RunLoop::main().cancel(countdownTimer_);
    countdownTimer_ = {};
}

bool KestoPromotionListTimerView::timerRunning() const
{
    return countdownTimer_ && platform::RunLoop::main().isScheduled(countdownTimer_);
}

void KestoPromotionListTimerView::layoutSubviews()
{
    View::layoutSubviews();
    // At 375 points wide this is 365: the button starts at 287, and the label runs from 315 to
    // 360, 5 short of the edge.
    const double width = bounds().size.width - 10;
    contentView_->setFrame(Rect::make(5, 3.5, width, 37));
    lblTime_->setFrame(Rect::make(5, 0, width, 37));
    remindMeBtn_->setFrame(Rect::make(width - 78, 6, 25, 25));
    remindMeLabel_->setFrame(Rect::make(width - 50, 0, 45, 37));
    // The remind control gets its look from the flags here, so code that changes showRemind_ has
    // to ask for a layout.
    if (showRemind_) {
        showRemindUI();
        if (remindOpen_)
            openRemindUI();
        else
            closeRemindUI();
    } else {
        hideRemindUI();
    }
}

double KestoPromotionListTimerView::timeCalculate()
{
    // Without a start time totalSeconds_ stays as it was, and -1 is just the answer to the caller.
    if (!startTime_) return -1;
    const auto start = startDate(*startTime_);
    // A start time that does not read counts as started.
    totalSeconds_ = start ? start->timeIntervalSinceNow() : 0;
    return totalSeconds_;
}

void KestoPromotionListTimerView::timeDisplay()
{
    // A wave already begun gives a negative count; it and the not-set mark are both brought to 0
    // and read as started.
    if (totalSeconds_ <= 0 || totalSeconds_ == notSet) {
        totalSeconds_ = 0;
        lblTime_->setText(std::string(startedText));
        return;
    }
    // Fractions are cut off, then days, hours and minutes are taken out in turn: 93784 gives 1
    // day, 2 hours, 3 minutes and 4 seconds. With no full day the day part is left out.
    const long long t = static_cast<long long>(totalSeconds_);
    const long long d = t / 86400;
    const long long h = (t - 86400 * d) / 3600;
    const long long m = (t - 86400 * d - 3600 * h) / 60;
    const long long s = t - 86400 * d - 3600 * h - 60 * m;
    lblTime_->setText(d <= 0
            ? platform::stringWithFormat("距离开始:%d小时%d分%d秒", int(h), int(m), int(s))
            : platform::stringWithFormat("距离开始:%d天%d小时%d分%d秒", int(d), int(h), int(m), int(s)));
    // Hides the control from 5:00 down; 5:01 still shows it. This is remindAhead in minutes,
    // written out, so the two must change together.
    if (d == 0 && h == 0 && (m < 5 || (m == 5 && s == 0))) hideRemindUI();
}

void KestoPromotionListTimerView::countDown()
{
    if (!startTime_) return;
    // Shows before subtracting: at 1 the label reads one second and the count drops to 0, and the
    // next tick shows the started text and stops the timer. The clock isn't read here, so after a
    // pause reloadAndRestart() brings the count back in step.
    timeDisplay();
    if (totalSeconds_ > 0 && totalSeconds_ != notSet)
        totalSeconds_ -= 1;
    else
        stopTimer();
}

bool KestoPromotionListTimerView::reloadAndRestart(const std::string& startTime)
{
    stopTimer();
    startTime_ = startTime;
    // The key differs by start time alone, so headers of the same wave find the same reminder.
    notificationKey_
        = platform::stringWithFormat("%@_%@", KestoPromotionRemindNotificationUserInfoKey, startTime);
    // Must come before timeDisplay(), which works from totalSeconds_ and not from the start time.
    timeCalculate();
    timeDisplay();
    if (lblTime_->text() == std::optional<std::string>(startedText)) {
        // A reminder for a wave that has begun has no use left; the timer stays stopped.
        closeRemindNotification();
        return false;
    }
    startTimer();
    // Read anew from the scheduled notifications, since the header may have shown another start
    // time before.
    remindOpen_ = checkRemindOpen();
    showRemind_ = checkShowRemind();
    setNeedsLayout();
    return true;
}

bool KestoPromotionListTimerView::checkRemindOpen() const
{
    for (const auto& notification : platform::Application::sharedApplication().scheduledLocalNotifications())
        if (notification->userInfo[notificationKey_].optionalString() == notificationKey_) return true;
    return false;
}

bool KestoPromotionListTimerView::checkShowRemind() const
{
    const auto start = startTime_ ? startDate(*startTime_) : std::nullopt;
    // For a 10:00:00 start the control shows up to and including 09:55:00; later the reminder's
    // moment would already be past.
    return start && platform::Date::now() <= start->addingTimeInterval(-remindAhead);
}

void KestoPromotionListTimerView::remindBtnClicked()
{
    // The flag flips first, and openRemind() and closeRemind() come through here as well, so the
    // delegate hears of a change whichever way it was made.
    remindOpen_ = !remindOpen_;
    if (remindOpen_) {
        openRemindUI();
        openRemindNotification();
        if (auto d = delegate()) d->remindOpened(*this);
        KestoUGCSingleton::sharedInstance().paramsLog("cuclock", Value());
    } else {
        closeRemindUI();
        closeRemindNotification();
        if (auto d = delegate()) d->remindClosed(*this);
    }
}

void KestoPromotionListTimerView::openRemind()
{
    // Does nothing when the reminder is already open; a plain click would switch it off.
    if (!remindOpen_) remindBtnClicked();
}

void KestoPromotionListTimerView::closeRemind()
{
    if (remindOpen_) remindBtnClicked();
}

void KestoPromotionListTimerView::openRemindUI()
{
    // Changes the look alone; remindOpen_ and the notification are the caller's business.
    remindMeLabel_->setText(std::string("已设定"));
    remindMeLabel_->setTextColor(Color::make(220 / 255.0, 38 / 255.0, 68 / 255.0));
    remindMeBtn_->setImage(QKURLCache::sharedCache()->imageForURL(alarmOn), platform::ControlStateNormal);
}

void KestoPromotionListTimerView::closeRemindUI()
{
    remindMeLabel_->setText(std::string("提醒我"));
    remindMeLabel_->setTextColor(Color::make(113 / 255.0, 113 / 255.0, 113 / 255.0));
    remindMeBtn_->setImage(QKURLCache::sharedCache()->imageForURL(alarmOff), platform::ControlStateNormal);
}

void KestoPromotionListTimerView::showRemindUI()
{
    remindMeBtn_->setHidden(false);
    remindMeLabel_->setHidden(false);
}

void KestoPromotionListTimerView::hideRemindUI()
{
    remindMeBtn_->setHidden(true);
    remindMeLabel_->setHidden(true);
}

void KestoPromotionListTimerView::openRemindNotification()
{
    if (!startTime_) return;
    // Clears an earlier reminder of this start time, so opening twice leaves one notification.
    closeRemindNotification();
    const auto start = startDate(*startTime_);
    if (!start) return;
    const std::size_t space = startTime_->find(' ');
    std::string hour;
    // In "2026-01-01 09:00:00" the space is at 10 and the colon at 13, so two characters from 11
    // give "09", leading zero included.
    if (space != std::string::npos)
        hour = startTime_->substr(space + 1, startTime_->find(':', space) - space - 1);
    auto notification = platform::LocalNotification::make();
    notification->timeZone = platform::deviceTimeZone();
    // A 10:00 start fires at 09:55. The 5 in the message below is written out and has to follow
    // remindAhead.
    notification->fireDate = start->addingTimeInterval(-remindAhead);
    notification->soundName = platform::LocalNotificationDefaultSoundName;
    notification->alertBody
        = platform::stringWithFormat("你关注的%@点大促还有%d分钟就要开始了,赶快来看看", hour, 5);
    // The key is stored under itself, which lets checkRemindOpen() look it up and compare it.
    // timeString_ is taken as it stands now, so set it before the reminder is opened.
    notification->userInfo = Value::dictionary(
        {{notificationKey_, Value(notificationKey_)}, {"timeString", Value(timeString_)}});
    remindNotification_ = notification;
    platform::Application::sharedApplication().scheduleLocalNotification(notification);
}

void KestoPromotionListTimerView::closeRemindNotification()
{
    auto& application = platform::Application::sharedApplication();
    // Matches on the key of the current start time, so reminders for other waves stay scheduled.
    for (const auto& notification : application.scheduledLocalNotifications())
        if (notification->userInfo[notificationKey_]) application.cancelLocalNotification(notification.get());
}
