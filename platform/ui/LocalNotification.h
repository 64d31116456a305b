#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

enum class CalendarUnit { None, Minute, Hour, Day, Week, Month, Year };

inline constexpr const char* LocalNotificationDefaultSoundName = "UILocalNotificationDefaultSoundName";

// A notification the application schedules for itself (Application::scheduleLocalNotification).
class LocalNotification : public Object {
public:
    static std::shared_ptr<LocalNotification> make() { return std::make_shared<LocalNotification>(); }

    // Null: delivered at once.
    std::optional<Date> fireDate;
    // The zone (IANA name) the fire date was set in; null: the fire date alone counts.
    std::optional<std::string> timeZone;
    CalendarUnit repeatInterval = CalendarUnit::None;
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    std::optional<std::string> soundName;
    int applicationIconBadgeNumber = 0;
    Value userInfo;
};

using LocalNotificationPtr = std::shared_ptr<LocalNotification>;

} // namespace platform
