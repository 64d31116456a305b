/*
 * Delivers remote and local notifications to the application's delegate. Scheduling a local
 * notification works out its due instant, starts a main run loop timer and records both in
 * localNotifications_; when the timer fires, the entry is removed, a repeating one is scheduled
 * again and the delegate is called. A change of the device's time zone cancels and re-arms the
 * entries that carry a zone. Remote registration answers through the main run loop with a token
 * taken from a process-wide setting or the sandbox's file.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"

namespace platform {

// The timers and the observer hold only weak pointers to this, so they do nothing once it is gone.
// Each entry keeps its notification alive until it fires or is cancelled.
struct LocalNotificationSchedule {
    struct Entry {
        std::shared_ptr<LocalNotification> notification;
        // The instant the timer was set for, which differs from fireDate after skipped turns or a
        // zone shift.
        Date due;
        TimerId timer;
    };
    std::vector<Entry> entries;
};

namespace {
constexpr std::size_t deviceTokenLength = 32;
constexpr const char* deviceTokenFile = "remote-notification-token";

// Belongs to the process, not to the Application object, so a new Application still sees it.
std::optional<Data>& deviceTokenSetting()
{
    static std::optional<Data> token;
    return token;
}

bool& remoteNotificationsAvailable()
{
    static bool available = true;
    return available;
}

// The sandbox's own token: read from its file, or made and written there the first time.
// A file that cannot be written still gives a token for this run.
Data sandboxDeviceToken()
{
    const std::string path = Sandbox::libraryPath() + "/" + deviceTokenFile;
    {
        // A missing file reads as empty, and so fails the length check like a truncated one. The
        // block closes the stream before the path is written below.
        std::ifstream in(path, std::ios::binary);
        Data stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (stored.size() == deviceTokenLength) return stored;
    }
    std::random_device random;
    Data token(deviceTokenLength);
    for (auto& byte : token)
        byte = static_cast<std::uint8_t>(random());
    Sandbox::createDirectory(Sandbox::libraryPath());
    // Kept only when written whole; a full disk leaves nothing behind beside it.
    writeDataAtomicallyToFile(token, path);
    return token;
}

// When a notification is due. With a zone its fire date names a wall-clock time (the fire
// date's time of day in that zone), found again in the device's present zone.
Date dueDate(const LocalNotification& notification)
{
    if (!notification.fireDate) return Date::now();
    const Date fire = *notification.fireDate;
    if (!notification.timeZone) return fire;
    // With a fire date of 10:00 GMT in a GMT+8 zone the wall time is 18:00; a device at GMT+9
    // reaches 18:00 at 09:00 GMT, so it is due an hour earlier.
    const double wall = fire.timeIntervalSince1970 + secondsFromGMT(*notification.timeZone, fire);
    const std::string zone = deviceTimeZone();
    // The offset at the wall time itself, looked up again near a change of offset.
    double due = wall - secondsFromGMT(zone, Date {wall});
    due = wall - secondsFromGMT(zone, Date {due});
    return Date {due};
}

// The next firing of a repeating notification after due.
std::optional<Date> nextFiring(Date due, CalendarUnit unit)
{
    switch (unit) {
    // No next date is what ends the repeat loops in both callers.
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
        // Counted past 12 and then carried into the year: December plus one is 13, giving the next
        // year and month 1; May plus twelve is 17, giving the next year and month 5.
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

void Application::setRemoteNotificationsAvailable(bool available)
{
    remoteNotificationsAvailable() = available;
}

void Application::registerForRemoteNotifications()
{
    // Set at once, while the delegate's answer comes later from the run loop. The delegate and the
    // settings are read then, so changes made in between count.
    registeredForRemoteNotifications_ = true;
    RunLoop::main().post([this] {
        auto d = delegate();
        if (!d) return;
        if (!remoteNotificationsAvailable()) {
            d->applicationDidFailToRegisterForRemoteNotificationsWithError(
                *this, "remote notifications are not available");
            return;
        }
        // A token that was set wins as it is, with no length check, and is not written to the
        // sandbox.
        const Data token = deviceTokenSetting() ? *deviceTokenSetting() : sandboxDeviceToken();
        d->applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, token);
    });
}

void Application::receiveRemoteNotification(const Value& payload)
{
    if (auto d = delegate()) d->applicationDidReceiveRemoteNotification(*this, payload);
}

Value Application::launchOptionsForRemoteNotification(const Value& payload)
{
    return Value(makeDictionary({{"UIApplicationLaunchOptionsRemoteNotificationKey", payload}}));
}

Value Application::launchOptionsForLocalNotification(const std::shared_ptr<LocalNotification>& notification)
{
    return Value(makeDictionary({{"UIApplicationLaunchOptionsLocalNotificationKey", Value(notification)}}));
}

void ApplicationDelegate::applicationDidReceiveLocalNotificationObject(
    Application& application, const std::shared_ptr<LocalNotification>& notification)
{
    // The default passes on only userInfo; a delegate that overrides this method receives the
    // object itself.
    applicationDidReceiveLocalNotification(application, notification ? notification->userInfo : Value());
}

void Application::scheduleLocalNotification(const std::shared_ptr<LocalNotification>& notification)
{
    if (!notification) return;
    // The schedule and its zone observer are made once, at the first scheduling. The schedule is
    // also the observer's identity.
    if (!localNotifications_) {
        localNotifications_ = std::make_shared<LocalNotificationSchedule>();
        std::weak_ptr<LocalNotificationSchedule> weak = localNotifications_;
        NotificationCenter::defaultCenter().addObserver(localNotifications_, SystemTimeZoneDidChangeNotification,
            nullptr, [this, weak](const Notification&) {
                if (weak.lock()) retimeZonedLocalNotifications();
            });
    }
    // Scheduling the same object again replaces its entry instead of adding a second timer.
    cancelLocalNotification(notification.get());
    armLocalNotification(notification);
}

// Needs localNotifications_ to exist and the notification to have no entry yet; both callers see
// to that first.
void Application::armLocalNotification(const std::shared_ptr<LocalNotification>& notification)
{
    Date due = dueDate(*notification);
    // A repeating notification whose first time has passed waits for its next turn, as
    // the phone's scheduler does; a single one is delivered at once.
    if (notification->repeatInterval != CalendarUnit::None) {
        const double now = clock::now();
        while (due.timeIntervalSince1970 < now) {
            auto next = nextFiring(due, notification->repeatInterval);
            // A next date that does not move forward would loop forever.
            if (!next || next->timeIntervalSince1970 <= due.timeIntervalSince1970) break;
            due = *next;
        }
    }
    const double delay = std::max(0.0, due.timeIntervalSince1970 - clock::now());
    std::weak_ptr<LocalNotificationSchedule> weak = localNotifications_;
    // The address serves only to find the entry again; it is not dereferenced.
    const LocalNotification* key = notification.get();
    TimerId timer = RunLoop::main().postDelayed(delay, [this, weak, key] {
        if (weak.lock()) fireLocalNotification(key);
    });
    localNotifications_->entries.push_back({notification, due, timer});
}

void Application::fireLocalNotification(const LocalNotification* key)
{
    auto& entries = localNotifications_->entries;
    auto it = std::find_if(
        entries.begin(), entries.end(), [&](const auto& e) { return e.notification.get() == key; });
    if (it == entries.end()) return;
    // Taken before the erase, since the entry may hold the last reference.
    auto fired = it->notification;
    const Date due = it->due;
    entries.erase(it);
    if (fired->applicationIconBadgeNumber != 0) badgeNumber_ = fired->applicationIconBadgeNumber;
    // Counted from fireDate rather than due, because due may already be shifted to the device's
    // zone and scheduling applies that shift again.
    auto next = nextFiring(fired->fireDate ? *fired->fireDate : due, fired->repeatInterval);
    // A first time that had passed when it was scheduled: the turn after the one just rung.
    while (next && next->timeIntervalSince1970 <= due.timeIntervalSince1970)
        next = nextFiring(*next, fired->repeatInterval);
    if (next) {
        // The same object stays scheduled, at its next date.
        fired->fireDate = next;
        // Done before the delegate is called, so a delegate that cancels the notification in its
        // callback stops the next turn too.
        scheduleLocalNotification(fired);
    }
    if (auto d = delegate()) d->applicationDidReceiveLocalNotificationObject(*this, fired);
}

void Application::retimeZonedLocalNotifications()
{
    // Collected first, because cancelling erases from the entries being walked. Those without a
    // zone keep their instant.
    std::vector<std::shared_ptr<LocalNotification>> zoned;
    for (auto& e : localNotifications_->entries)
        if (e.notification->timeZone) zoned.push_back(e.notification);
    for (auto& notification : zoned) {
        cancelLocalNotification(notification.get());
        armLocalNotification(notification);
    }
}

void Application::presentLocalNotificationNow(const std::shared_ptr<LocalNotification>& notification)
{
    if (!notification) return;
    // Zero leaves the badge as it is. The schedule is not touched, so a pending entry for the same
    // object still fires.
    if (notification->applicationIconBadgeNumber != 0)
        badgeNumber_ = notification->applicationIconBadgeNumber;
    if (auto d = delegate()) d->applicationDidReceiveLocalNotificationObject(*this, notification);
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
    // Matched by address, so an equal but separate notification stays. The timer is cancelled
    // before its id is lost with the entry.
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
