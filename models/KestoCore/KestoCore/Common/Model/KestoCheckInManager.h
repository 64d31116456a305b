#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoBusinessDataService;
class KestoScoreVo;

// Posted with the newly stored KestoScoreVo as object after a query reply.
inline constexpr const char* KestoQueryCheckInInformationFinishNotification
    = "KestoQueryCheckInInformationFinishNotification";

// The user-info key (and value) that marks the daily check-in reminder among the scheduled
// local notifications.
inline constexpr const char* KestoPersonalCheckInReminderNotificationUserInfoKey
    = "KestoPersonalCheckInReminderNotificationUserInfoKey";

// The keeper of the user's daily check-in state: queries today's state once a local day
// and keeps it in the data model as userScoreInfoVo. Main thread.
class KestoCheckInManager : public platform::Object {
public:
    static KestoCheckInManager& sharedInstance();

    // Set by a reply whose "signin" is 0; never cleared while the process lives.
    bool userNeverDidCheckIn() const { return userNeverDidCheckIn_; }
    const std::shared_ptr<KestoBusinessDataService>& businessService() const { return businessService_; }

    // Asks the service for today's state and stores it; nothing while logged out. A
    // failure, or a reply without a "status", changes nothing and posts nothing.
    void requestAndRecordCheckInInformation();
    // True when today's state was fetched today; else starts the query (logged in) and
    // answers false.
    bool appAutoQueryCheckInInformationFinishToday();
    // The stored record's check-in day is today.
    bool checkIfUserFinishCheckInToday();
    // The stored record, or null.
    static std::shared_ptr<KestoScoreVo> storedRecord();
    // After a logout: the user's record leaves the data model, which is archived.
    void clearCheckInDateAfterUserLogout();
    // Cancels every scheduled daily check-in reminder.
    static void deleteLocalCheckInRemindNotification();
    // The reminder's time: 20 hours and a drawn minute, "20:05".
    static std::string checkInNotificationRemindingTimeString();
    // Where the reminder's minute is drawn from (a 32-bit value, taken modulo 60); tests seed it.
    static std::function<std::uint32_t()>& randomSource();
    // The reminder again, from today at 20 hours and a new minute.
    void justAddACheckInNotification();
    // Moves an existing reminder to today or tomorrow; schedules nothing when there is none.
    void addCheckInNotificationAfterLoginSuccessfully(bool fromTomorrow);

private:
    void scheduleReminder(double fromNow);
    void recordReply(const platform::Value& reply);

    bool userNeverDidCheckIn_ = false;
    std::shared_ptr<KestoBusinessDataService> businessService_;
};
