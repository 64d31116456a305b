#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoBusinessDataService;
class KestoScoreVo;
namespace platform {
class Database;
class LocalNotification;
} // namespace platform

// One check-in of the history list.
struct KestoCheckInHistoryItem {
    std::int32_t checkInIndex = 0; // position in its list, from 0
    std::string checkInTime; // as the server's history gave it
};

// The user-defaults key of the last day a user opened the check-in page joins the user id,
// "*" and this text.
inline constexpr const char* KestoUserDidVisitCheckInPageKey = "userDidVisitCheckInPageKey";
// The per-user mark (user id, "*", this text) that the server's history was copied into
// the history file.
inline constexpr const char* KestoUserOnceRequestCheckInHistorySuccessfullyKey
    = "KestoUserOnceRequestCheckInHistorySuccessfullyKey";
// The history file in the caches folder.
inline constexpr const char* KestoCheckInHistoryDatabaseName = "CheckinHistoryDatabase.sqlite";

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
    KestoCheckInManager();
    ~KestoCheckInManager() override;
    static KestoCheckInManager& sharedInstance();

    // Set by a reply whose "signin" is 0; cleared at logout, so each user starts fresh.
    bool userNeverDidCheckIn() const { return userNeverDidCheckIn_; }
    // The calendar keeps its local history only while this is on (from creation).
    bool useCheckInDatabaseOrNot() const { return useCheckInDatabaseOrNot_; }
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
    // After a logout: the user's record leaves the data model, which is archived, and the
    // never-checked-in mark goes with it.
    void clearCheckInDateAfterUserLogout();
    // Replaces the stored record with one the check-in page built, and archives it.
    void userFinishCheckIn(const std::shared_ptr<KestoScoreVo>& record);
    // True when the current user already opened the check-in page today; otherwise records
    // today and answers false.
    bool userVisitCheckInPageFristTimeToday();
    // The day's date text, "yyyy-MM-dd" of the device's local calendar.
    static std::string todayDateString();
    // Cancels every scheduled daily check-in reminder.
    static void deleteLocalCheckInRemindNotification();
    // The reminder's time: 20 hours and a drawn minute, "20:05".
    static std::string checkInNotificationRemindingTimeString();
    // Where the reminder's minute is drawn from (a 32-bit value, taken modulo 60); tests seed it.
    static std::function<std::uint32_t()>& randomSource();
    // The reminder again, from today at 20 hours and a new minute.
    void justAddACheckInNotification();
    // The reminder again, from tomorrow (after the reminder was delivered or a check-in).
    void addOneCheckInNotificationAfterUserClickCheckInLocalNotification();
    // Moves an existing reminder to today or tomorrow; schedules nothing when there is none.
    void addCheckInNotificationAfterLoginSuccessfully(bool fromTomorrow);
    // A new reminder object: the body, daily repeat, default sound, badge 1 and the marker,
    // in the system zone; its fire date is the scheduler's to set.
    static std::shared_ptr<platform::LocalNotification> makeCheckInReminderNotification();
    // Whether a daily check-in reminder is scheduled.
    static bool hasScheduledCheckInReminder();
    // Whether a scheduled notification is the check-in reminder.
    static bool isCheckInReminder(const platform::LocalNotification& notification);
    // The reminder's fire date: the day of now + fromNow at the time text "20:mm".
    static platform::Date reminderFireDate(const std::string& timeText, double fromNow);

    // The history file.
    void createCheckInHistoryDatabase();
    void addToCheckInHistoryDatabaseContent(const std::string& userId, const std::string& dateString);
    // The current user's stored check-ins in insertion order; nullopt while logged out.
    std::optional<std::vector<KestoCheckInHistoryItem>> requestCheckInHistoryFromLocalDatabase();

private:
    void scheduleReminder(double fromNow);
    void recordReply(const platform::Value& reply);
    bool openDatabase();

    bool userNeverDidCheckIn_ = false;
    bool useCheckInDatabaseOrNot_ = false;
    std::shared_ptr<KestoBusinessDataService> businessService_;
    std::unique_ptr<platform::Database> checkInHistoryDatabase_;
    std::string checkInHistoryDatabasePath_;
    std::vector<std::string> tempArray_;
    std::shared_ptr<platform::LocalNotification> checkInReminderNotification_;
};
