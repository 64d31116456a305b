#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBusinessDataService.h"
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
