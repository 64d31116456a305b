#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"

#include <random>

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"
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

KestoCheckInManager& KestoCheckInManager::sharedInstance()
{
    return Singleton<KestoCheckInManager>::shared();
}

std::shared_ptr<KestoScoreVo> KestoCheckInManager::storedRecord()
{
    return KestoDataModelSingleton::sharedInstance().userScoreInfoVo().objectAs<KestoScoreVo>();
}

void KestoCheckInManager::requestAndRecordCheckInInformation()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) return;
    businessService_ = std::make_shared<KestoBusinessDataService>();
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
    if (reply["signin"].intValue() == 0) userNeverDidCheckIn_ = true;
    const std::string day = today();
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
    record->queryCheckInInforDateString = day;
    model.setUserScoreInfoVo(Value(record));
    NotificationCenter::defaultCenter().postNotificationName(
        KestoQueryCheckInInformationFinishNotification, record);
    model.archive();
}

bool KestoCheckInManager::appAutoQueryCheckInInformationFinishToday()
{
    if (!KestoDataModelSingleton::sharedInstance().isLoggedIn()) return false;
    auto record = storedRecord();
    if (record && record->queryCheckInInforDateString == today()) return true;
    requestAndRecordCheckInInformation();
    return false;
}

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
}

void KestoCheckInManager::deleteLocalCheckInRemindNotification()
{
    platform::cancelLocalNotificationsWithUserInfo(platform::Application::sharedApplication(),
        KestoPersonalCheckInReminderNotificationUserInfoKey, KestoPersonalCheckInReminderNotificationUserInfoKey);
}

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
    const std::uint32_t minute = (randomSource() ? randomSource()() : 0) % 60;
    return platform::stringWithFormat(minute > 9 ? "20:%d" : "20:0%d", static_cast<int>(minute));
}

void KestoCheckInManager::scheduleReminder(double fromNow)
{
    const std::string time = checkInNotificationRemindingTimeString();
    const int minute = std::stoi(time.substr(3));
    const auto day = platform::dateComponents(platform::Date::now().addingTimeInterval(fromNow));
    auto reminder = platform::LocalNotification::make();
    reminder->fireDate = platform::dateFromComponents(day.year, day.month, day.day, 20, minute, 0);
    reminder->repeatInterval = platform::CalendarUnit::Day;
    reminder->alertBody = "亲，今天还没有签到呦。";
    reminder->soundName = "default";
    reminder->applicationIconBadgeNumber = 1;
    reminder->userInfo = platform::Value::dictionary(
        {{KestoPersonalCheckInReminderNotificationUserInfoKey, KestoPersonalCheckInReminderNotificationUserInfoKey}});
    platform::Application::sharedApplication().scheduleLocalNotification(reminder);
}

void KestoCheckInManager::justAddACheckInNotification()
{
    deleteLocalCheckInRemindNotification();
    scheduleReminder(0);
}

void KestoCheckInManager::addCheckInNotificationAfterLoginSuccessfully(bool fromTomorrow)
{
    bool found = false;
    for (const auto& scheduled : platform::Application::sharedApplication().scheduledLocalNotifications()) {
        if (scheduled && scheduled->userInfo[KestoPersonalCheckInReminderNotificationUserInfoKey].optionalString()
                == std::string(KestoPersonalCheckInReminderNotificationUserInfoKey))
            found = true;
    }
    deleteLocalCheckInRemindNotification();
    if (found) scheduleReminder(fromTomorrow ? 86400 : 0);
}
