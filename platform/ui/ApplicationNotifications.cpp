#include <algorithm>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"

namespace platform {

struct LocalNotificationSchedule {
    struct Entry {
        std::shared_ptr<LocalNotification> notification;
        Date due;
        TimerId timer;
    };
    std::vector<Entry> entries;
};

namespace {
std::optional<Data>& deviceTokenSetting()
{
    static std::optional<Data> token;
    return token;
}

// The next firing of a repeating notification after due.
std::optional<Date> nextFiring(Date due, CalendarUnit unit)
{
    switch (unit) {
    case CalendarUnit::None:
        return std::nullopt;
    case CalendarUnit::Minute:
        return due.addingTimeInterval(60);
    case CalendarUnit::Hour:
        return due.addingTimeInterval(3600);
    case CalendarUnit::Day:
        return due.addingTimeInterval(86400);
    case CalendarUnit::Week:
        return due.addingTimeInterval(7 * 86400);
    case CalendarUnit::Month:
    case CalendarUnit::Year: {
        DateComponents c = dateComponents(due);
        int month = c.month + (unit == CalendarUnit::Month ? 1 : 12);
        int year = c.year + (month - 1) / 12;
        month = (month - 1) % 12 + 1;
        return dateFromComponents(year, month, c.day, c.hour, c.minute, c.second);
    }
    }
    return std::nullopt;
}
} // namespace

void Application::setRemoteNotificationDeviceToken(std::optional<Data> token)
{
    deviceTokenSetting() = std::move(token);
}

std::optional<Data> Application::remoteNotificationDeviceToken()
{
    return deviceTokenSetting();
}

void Application::registerForRemoteNotifications()
{
    registeredForRemoteNotifications_ = true;
    RunLoop::main().post([this] {
        auto d = delegate();
        if (!d) return;
        if (auto token = deviceTokenSetting())
            d->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, *token);
        else
            d->applicationDidFailToRegisterForRemoteNotificationsWithError(
                *this, "remote notifications are not supported");
    });
}

void Application::scheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification)
{
    if (!notification) return;
    if (!localNotifications_) localNotifications_ = std::make_shared<LocalNotificationSchedule>();
    cancelLocalNotification(notification.get());
    Date due = notification->fireDate ? *notification->fireDate : Date::now();
    double delay = std::max(0.0, due.timeIntervalSince1970 - clock::now());
    std::weak_ptr<LocalNotificationSchedule> weak = localNotifications_;
    LocalNotification* key = notification.get();
    TimerId timer = RunLoop::main().postDelayed(delay, [this, weak, key] {
        auto schedule = weak.lock();
        if (!schedule) return;
        auto it = std::find_if(schedule->entries.begin(), schedule->entries.end(),
            [&](const auto& e) { return e.notification.get() == key; });
        if (it == schedule->entries.end()) return;
        auto fired = it->notification;
        Date due = it->due;
        schedule->entries.erase(it);
        if (fired->applicationIconBadgeNumber != 0) badgeNumber_ = fired->applicationIconBadgeNumber;
        if (auto next = nextFiring(due, fired->repeatInterval)) {
            // The same object stays scheduled, at its next date.
            fired->fireDate = next;
            scheduleLocalNotification(fired);
        }
        if (auto d = delegate()) d->applicationDidReceiveLocalNotification(*this, fired->userInfo);
    });
    localNotifications_->entries.push_back({notification, due, timer});
}

void Application::presentLocalNotificationNow(const std::shared_ptr<LocalNotification>& notification)
{
    if (!notification) return;
    if (notification->applicationIconBadgeNumber != 0)
        badgeNumber_ = notification->applicationIconBadgeNumber;
    if (auto d = delegate()) d->applicationDidReceiveLocalNotification(*this, notification->userInfo);
}

std::vector<std::shared_ptr<LocalNotification>> Application::scheduledLocalNotifications() const
{
    std::vector<std::shared_ptr<LocalNotification>> list;
    if (!localNotifications_) return list;
    for (auto& e : localNotifications_->entries)
        list.push_back(e.notification);
    return list;
}

void Application::cancelLocalNotification(const LocalNotification* notification)
{
    if (!localNotifications_) return;
    std::erase_if(localNotifications_->entries, [&](const auto& e) {
        if (e.notification.get() != notification) return false;
        RunLoop::main().cancel(e.timer);
        return true;
    });
}

void Application::cancelAllLocalNotifications()
{
    if (!localNotifications_) return;
    for (auto& e : localNotifications_->entries)
        RunLoop::main().cancel(e.timer);
    localNotifications_->entries.clear();
}

} // namespace platform
