/*
 * Tracks a user's daily check-in: asks the server, keeps the answer as one stored record,
 * schedules a reminder and logs check-in days in a local database. The record lives in
 * KestoDataModelSingleton and carries day strings, so whether something was done today is decided
 * by comparing them with the current day. A server reply replaces the record, is announced by a
 * notification and then archived. Reminders are cancelled before a new one is scheduled, which
 * keeps them from piling up. Database methods open the file for one operation and close it again.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/store/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/LocalNotificationMatch.h"

using namespace platform;

namespace {

// The device's local calendar day.
std::string today()
{
    return KestoWirelessService::getShortDateString();
}

} // namespace

KestoCheckInManager::KestoCheckInManager()
{
    createCheckInHistoryDatabase();
    useCheckInDatabaseOrNot_ = true;
}

KestoCheckInManager::~KestoCheckInManager() = default;

KestoCheckInManager& KestoCheckInManager::sharedInstance()
{
    return Singleton<KestoCheckInManager>::shared();
}

std::string KestoCheckInManager::todayDateString()
{
    return today();
}

// Null means that no record is held, for instance after logout; callers test for it before they
// read a day string.
std::shared_ptr<KestoScoreVo> KestoCheckInManager::storedRecord()
{
    return KestoDataModelSingleton::sharedInstance().userScoreInfoVo().objectAs<KestoScoreVo>();
}

void KestoCheckInManager::requestAndRecordCheckInInformation()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) return;
    businessService_ = std::make_shared<KestoBusinessDataService>();
    // The callback holds a weak pointer, so a late reply neither keeps the manager alive nor
    // touches a destroyed one. shared_from_this needs the manager to be owned by a shared_ptr
    // already.
    std::weak_ptr<KestoCheckInManager> weakSelf
        = std::static_pointer_cast<KestoCheckInManager>(shared_from_this());
    businessService_->checkIn(
        makeDictionary({{"checkin", Value("0")}}),
        [weakSelf](const Value& reply) {
            if (auto self = weakSelf.lock()) self->recordReply(reply);
        },
        [](const QKErrorDescriptionPtr&) {});
}

void KestoCheckInManager::recordReply(const Value& reply)
{
    // A body that is no JSON decodes to an empty dictionary: it says nothing of today,
    // so it must not close the day's query.
    if (reply["status"].isNilOrNull()) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserScoreInfoVo(Value());
    model.archive();
    auto record = std::make_shared<KestoScoreVo>();
    // Set here but not cleared by later replies; clearCheckInDateAfterUserLogout is what resets
    // it.
    if (reply["signin"].intValue() == 0) userNeverDidCheckIn_ = true;
    // Taken once, so both day strings of a record agree even if midnight passes while it is being
    // filled.
    const std::string day = today();
    // Status 3 is the one that stamps today as checked in. Status 4 brings today's score instead,
    // and any other value sets neither, so checkIfUserFinishCheckInToday then answers false.
    switch (reply["status"].intValue()) {
    case 4:
        record->todayScore = reply["current_score"].intValue();
        break;
    case 3:
        record->checkInDateString = day;
        record->checkInFinishToday = true;
        break;
    default:
        break;
    }
    record->tomorrowScore = reply["tomorrow_score"].intValue();
    record->totalScore = reply["score"].intValue();
    record->continuousCheckInDays = reply["day"].intValue();
    // Written for each status, because it records that the question was answered today, not that
    // the user checked in.
    record->queryCheckInInforDateString = day;
    // The model gets the record before the notification goes out, so an observer that reads the
    // model sees the new values.
    model.setUserScoreInfoVo(Value(record));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoQueryCheckInInformationFinishNotification, record);
    model.archive();
}

// True means today's answer is already stored. False covers both a logged-out user and a request
// that has just been sent, whose result arrives later through the notification.
bool KestoCheckInManager::appAutoQueryCheckInInformationFinishToday()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) return false;
    auto record = storedRecord();
    if (record && record->queryCheckInInforDateString == today()) return true;
    requestAndRecordCheckInInformation();
    return false;
}

// A record from yesterday fails the comparison by itself, so nothing has to be reset at midnight.
bool KestoCheckInManager::checkIfUserFinishCheckInToday()
{
    auto record = storedRecord();
    return record && record->checkInDateString == today();
}

void KestoCheckInManager::clearCheckInDateAfterUserLogout()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserScoreInfoVo(platform::Value());
    model.archive();
    // Cleared with the record so that the flag does not carry over to the next account.
    userNeverDidCheckIn_ = false;
}

// Passing null clears the stored record. Unlike recordReply, this posts no notification.
void KestoCheckInManager::userFinishCheckIn(const std::shared_ptr<KestoScoreVo>& record)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setUserScoreInfoVo(Value());
    model.setUserScoreInfoVo(record ? Value(record) : Value());
    model.archive();
}

// Returns true when a visit was already noted today. The first call of a day notes it and returns
// false, and the next one returns true.
bool KestoCheckInManager::userVisitCheckInPageFristTimeToday()
{
    const auto user = KestoDataModelSingleton::sharedInstance().user();
    // The user id in front keeps accounts on one device apart: for user "42" the key starts with
    // "42*", and with no user it starts with "*".
    const std::string key
        = (user && user->userId ? *user->userId : std::string()) + "*" + KestoUserDidVisitCheckInPageKey;
    auto& defaults = UserDefaults::standard();
    const std::string day = today();
    // A value of another kind counts as no visit.
    if (defaults.objectForKey(key).optionalString() == day) return true;
    defaults.setObject(Value(day), key);
    (void)defaults.synchronize();
    return false;
}

// The same constant serves as key and value, matching the userInfo set in
// makeCheckInReminderNotification; the two must change together or old reminders would no longer
// be found.
void KestoCheckInManager::deleteLocalCheckInRemindNotification()
{
    platform::cancelLocalNotificationsWithUserInfo(platform::Application::sharedApplication(),
        KestoPersonalCheckInReminderNotificationUserInfoKey,
        KestoPersonalCheckInReminderNotificationUserInfoKey);
}

// Returns a reference, so the source can be replaced, for example by one with a fixed number. The
// default engine is seeded once, on first use.
std::function<std::uint32_t()>& KestoCheckInManager::randomSource()
{
    static std::function<std::uint32_t()> source = [] {
        static std::mt19937 engine {std::random_device {}()};
        return static_cast<std::uint32_t>(engine());
    };
    return source;
}

std::string KestoCheckInManager::checkInNotificationRemindingTimeString()
{
    // An empty source counts as 0. The remainder keeps the minute within 0 to 59: 125 gives 5 and
    // "20:05", 47 gives "20:47".
    const std::uint32_t minute = (randomSource() ? randomSource()() : 0) % 60;
    return platform::stringWithFormat(minute > 9 ? "20:%d" : "20:0%d", static_cast<int>(minute));
}

// fromNow only picks the calendar day; the time of day comes from the text. With 86400 and "20:05"
// the result is 20:05 on the following day, whatever the time is now.
platform::Date KestoCheckInManager::reminderFireDate(const std::string& timeText, double fromNow)
{
    const auto day = platform::dateComponents(platform::Date::now().addingTimeInterval(fromNow));
    int hour = 20, minute = 0;
    // sscanf may have stored an hour before it failed: "7" sets hour to 7 and returns 1. Both
    // values are therefore put back to 20:00.
    if (std::sscanf(timeText.c_str(), "%d:%d", &hour, &minute) != 2) hour = 20, minute = 0;
    return platform::dateFromComponents(day.year, day.month, day.day, hour, minute, 0);
}

std::shared_ptr<platform::LocalNotification> KestoCheckInManager::makeCheckInReminderNotification()
{
    auto reminder = platform::LocalNotification::make();
    reminder->timeZone = platform::deviceTimeZone();
    reminder->repeatInterval = platform::CalendarUnit::Day;
    reminder->soundName = platform::LocalNotificationDefaultSoundName;
    reminder->alertBody = "亲，今天还没有签到呦。";
    reminder->applicationIconBadgeNumber = 1;
    reminder->userInfo = platform::Value::dictionary({{KestoPersonalCheckInReminderNotificationUserInfoKey,
        KestoPersonalCheckInReminderNotificationUserInfoKey}});
    return reminder;
}

void KestoCheckInManager::scheduleReminder(double fromNow)
{
    // One notification object is reused, while the fire time is drawn anew on each call.
    if (!checkInReminderNotification_) checkInReminderNotification_ = makeCheckInReminderNotification();
    checkInReminderNotification_->fireDate
        = reminderFireDate(checkInNotificationRemindingTimeString(), fromNow);
    // Set again because the device may have changed zone since the object was made.
    checkInReminderNotification_->timeZone = platform::deviceTimeZone();
    platform::Application::sharedApplication().scheduleLocalNotification(checkInReminderNotification_);
}

void KestoCheckInManager::justAddACheckInNotification()
{
    deleteLocalCheckInRemindNotification();
    scheduleReminder(0);
}

// Starts from tomorrow, so a user who has just responded to today's reminder does not get another
// one the same day.
void KestoCheckInManager::addOneCheckInNotificationAfterUserClickCheckInLocalNotification()
{
    deleteLocalCheckInRemindNotification();
    scheduleReminder(86400);
}

// A value that is missing or not a string compares unequal, so other notifications are not taken
// for the reminder.
bool KestoCheckInManager::isCheckInReminder(const platform::LocalNotification& notification)
{
    return notification.userInfo[KestoPersonalCheckInReminderNotificationUserInfoKey].optionalString()
        == std::string(KestoPersonalCheckInReminderNotificationUserInfoKey);
}

bool KestoCheckInManager::hasScheduledCheckInReminder()
{
    for (const auto& scheduled : platform::Application::sharedApplication().scheduledLocalNotifications())
        if (scheduled && isCheckInReminder(*scheduled)) return true;
    return false;
}

void KestoCheckInManager::addCheckInNotificationAfterLoginSuccessfully(bool fromTomorrow)
{
    // Must be read before the cancel below, which removes what it looks for. A user without a
    // reminder gets none here; an existing one is replaced with a new time.
    const bool found = hasScheduledCheckInReminder();
    deleteLocalCheckInRemindNotification();
    if (found) scheduleReminder(fromTomorrow ? 86400 : 0);
}

void KestoCheckInManager::createCheckInHistoryDatabase()
{
    if (checkInHistoryDatabase_) return;
    checkInHistoryDatabase_ = std::make_unique<Database>();
    // The folder has to exist before a database file can be created in it.
    Sandbox::createDirectory(Sandbox::cachesPath());
    checkInHistoryDatabasePath_ = Sandbox::cachesPath() + "/" + KestoCheckInHistoryDatabaseName;
    // A file that is not a database is moved aside once and a fresh one made; the calendar
    // then relies on the server's history.
    if (!checkInHistoryDatabase_->openOrRecreate(checkInHistoryDatabasePath_).ok()) return;
    auto& db = *checkInHistoryDatabase_;
    // Tables are created only when missing, which keeps the rows of earlier runs.
    if (!db.tableExists("UserIdTable"))
        (void)db.execute("CREATE TABLE UserIdTable (id INTEGER PRIMARY KEY, userIdString TEXT)");
    if (!db.tableExists("DateTable"))
        (void)db.execute("CREATE TABLE DateTable (id INTEGER PRIMARY KEY, dateString TEXT)");
    if (!db.tableExists("CheckInLogTable"))
        (void)db.execute("CREATE TABLE CheckInLogTable (id INTEGER PRIMARY KEY, checkInUserString TEXT, "
                         "checkInDateString TEXT)");
    db.close();
}

// An open connection is reused. False means there is no database object or the file cannot be
// opened, and callers then skip their work.
bool KestoCheckInManager::openDatabase()
{
    if (!checkInHistoryDatabase_) return false;
    if (checkInHistoryDatabase_->isOpen()) return true;
    return checkInHistoryDatabase_->open(checkInHistoryDatabasePath_).ok();
}

// Each of the three inserts is made only when its value is absent, so logging the same user and
// day twice leaves one row per table.
void KestoCheckInManager::addToCheckInHistoryDatabaseContent(
    const std::string& userId, const std::string& dateString)
{
    if (!openDatabase()) return;
    auto& db = *checkInHistoryDatabase_;
    tempArray_.clear();
    bool knownUser = false;
    for (const auto& row : db.query("select * from UserIdTable").rows)
        if (row.string("userIdString") == userId) {
            knownUser = true;
            break;
        }
    if (!knownUser) (void)db.execute("INSERT INTO UserIdTable (userIdString) VALUES (?)", {Value(userId)});

    // tempArray_ is scratch space shared by the steps. Without clearing it, values from one table
    // would be compared with those of the next.
    tempArray_.clear();
    for (const auto& row : db.query("select * from DateTable").rows)
        tempArray_.push_back(row.string("dateString").value_or(""));
    if (std::find(tempArray_.begin(), tempArray_.end(), dateString) == tempArray_.end())
        (void)db.execute("INSERT INTO DateTable (dateString) VALUES (?)", {Value(dateString)});

    tempArray_.clear();
    // User and day are joined into one key, such as "42*" followed by the day, so a row counts as
    // a duplicate only when both match.
    for (const auto& row : db.query("select * from CheckInLogTable").rows)
        tempArray_.push_back(row.string("checkInUserString").value_or("") + "*"
            + row.string("checkInDateString").value_or(""));
    if (std::find(tempArray_.begin(), tempArray_.end(), userId + "*" + dateString) == tempArray_.end())
        (void)db.execute("INSERT INTO CheckInLogTable (checkInUserString, checkInDateString) VALUES (?, ?)",
            {Value(userId), Value(dateString)});
    db.close();
}

// nullopt means nobody is logged in; an empty list means that the user has no logged days or the
// database could not be opened.
std::optional<std::vector<KestoCheckInHistoryItem>>
KestoCheckInManager::requestCheckInHistoryFromLocalDatabase()
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    if (!model.isLoggedIn()) return std::nullopt;
    const std::string userId = *model.user()->userId;
    std::vector<KestoCheckInHistoryItem> items;
    if (!openDatabase()) return items;
    for (const auto& row : checkInHistoryDatabase_->query("select * from CheckInLogTable").rows) {
        if (row.string("checkInUserString") != userId) continue;
        // The index is the item's position among this user's rows, not the row id: if the log
        // holds rows for A, B and A, user A gets 0 and 1.
        items.push_back(
            {static_cast<std::int32_t>(items.size()), row.string("checkInDateString").value_or("")});
    }
    checkInHistoryDatabase_->close();
    return items;
}
