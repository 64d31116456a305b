/*
 * Keeps start-sell reminders in step in three places: the list in memory, the archive file and the
 * application's scheduled local notifications. A change alters the list first, then archives the
 * whole store, and then, where needed, remakes the notification of the deal's begin time. That
 * order matters, because the alert text is built from the number of records sharing the begin
 * time. Records are found by deal id, notifications by the begin-time string in their user info.
 * New notifications all go through schedule, which checks the user's alert setting.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"

#include <filesystem>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoUtil.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Singleton.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/LocalNotificationMatch.h"

using platform::Value;

namespace {

// Registers the class for unarchiving during static initialisation, before makeSingleton reads the
// file.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoStartSellSingleton>();
    return true;
}();

// False for an absent, empty or spaces-only text, so a title such as "   " falls back to the
// generic word in alertBody.
bool hasText(const std::optional<std::string>& text)
{
    return text && text->find_first_not_of(' ') != std::string::npos;
}

// Above one deal the text gives the number and ignores the title; for a single deal it names the
// short title, or "商品" when that is blank.
std::string alertBody(int count, const std::optional<std::string>& shortTitle)
{
    if (count > 1) return platform::stringWithFormat("亲！你关注的%d件商品5分钟后开抢哦！", count);
    return "亲！你关注的" + (hasText(shortTitle) ? *shortTitle : std::string("商品")) + "5分钟后开抢哦！";
}

// Checks the type as well as the time, so another kind of notification that carries the same
// remindTime is not matched.
bool isStartSell(
    const platform::LocalNotification& notification, const std::optional<std::string>& remindTime)
{
    return notification.userInfo["type"].optionalString() == KestoStartSellSingleton::notificationType
        && notification.userInfo["remindTime"].optionalString() == remindTime;
}

} // namespace

KestoStartSellSingleton::KestoStartSellSingleton()
    : startSellArray_(platform::makeArray())
{
}

std::string KestoStartSellSingleton::archivePath()
{
    return QKFileUtil::getDocumentBaseDir() + "/" + fileName;
}

KestoStartSellSingleton& KestoStartSellSingleton::sharedInstance()
{
    return platform::Singleton<KestoStartSellSingleton>::shared();
}

std::shared_ptr<KestoStartSellSingleton> KestoStartSellSingleton::makeSingleton()
{
    (void)registered;
    // The path is fixed by archivePath, so archive() later writes to the same file that is read
    // here.
    const std::string target = archivePath();
    const std::string old = QKFileUtil::getCacheDirWithCreate(false) + "/" + fileName;
    // With an error code, exists reports a failed lookup as false instead of throwing, and the
    // documents copy is then read.
    std::error_code ec;
    std::shared_ptr<KestoStartSellSingleton> store;
    // A copy that cannot be moved over is left where it is; the store then starts empty.
    if (!std::filesystem::exists(old, ec) || QKFileUtil::moveFile(old, target, true))
        store
            = platform::KeyedUnarchiver::unarchiveObjectWithFile(target).objectAs<KestoStartSellSingleton>();
    // Covers a failed move as well as a file that holds no store of this class.
    return store ? store : std::make_shared<KestoStartSellSingleton>();
}

const platform::ArrayPtr& KestoStartSellSingleton::getStartSellArray()
{
    if (!startSellArray_) startSellArray_ = platform::makeArray();
    return startSellArray_;
}

// Gives nil when no record has the id; saveStartSell relies on that to recognise a new deal.
Value KestoStartSellSingleton::getStartSellByDealId(std::int32_t dealId) const
{
    if (!startSellArray_) return Value();
    for (const Value& record : *startSellArray_)
        if (record.isDictionary() && record["dealId"].intValue() == dealId) return record;
    return Value();
}

platform::ArrayPtr KestoStartSellSingleton::getStartSellByRemindTime(const std::string& remindTime) const
{
    auto due = platform::makeArray();
    if (!startSellArray_) return due;
    for (const Value& record : *startSellArray_)
        if (record["remindTime"].optionalString() == remindTime) due->addObject(record);
    return due;
}

int KestoStartSellSingleton::getSameTimeRemindCount(const std::optional<std::string>& remindTime) const
{
    // A missing time counts as 0 instead of being compared, so deals without a begin time never
    // form a group of their own.
    if (!remindTime || !startSellArray_) return 0;
    int count = 0;
    for (const Value& record : *startSellArray_)
        if (record["remindTime"].optionalString() == remindTime) ++count;
    return count;
}

// A begin time of "2026-01-02 10:00:00" gives a fire date of 09:55:00 on the same day, 300 seconds
// earlier.
std::optional<platform::Date> KestoStartSellSingleton::calRemindDate(
    const std::optional<std::string>& remindTime)
{
    if (!remindTime || remindTime->empty()) return std::nullopt;
    const auto begin = KestoUtil::dateFromString(*remindTime, "yyyy-MM-dd HH:mm:ss");
    if (!begin) return std::nullopt;
    return begin->addingTimeInterval(-remindAhead);
}

void KestoStartSellSingleton::saveStartSell(const std::shared_ptr<KestoDealVo>& deal)
{
    // A deal id already stored is left as it is: neither its record nor its notification is
    // refreshed.
    if (!deal || !getStartSellByDealId(deal->dealId).isNil()) return;
    // A new list is built with the deal in front and takes the place of the old one, so the order
    // stays newest first.
    auto list = platform::makeArray();
    list->addObject(Value(platform::makeDictionary({{"dealId", Value(deal->dealId)},
        {"remindTime", deal->beginTime ? Value(*deal->beginTime) : Value()}, {"dealVo", Value(deal)}})));
    for (const Value& record : *getStartSellArray())
        list->addObject(record);
    startSellArray_ = list;
    archive();
    // Only a deal whose sale state is "未开始" is announced; one already started or sold out is
    // stored without a notification. The list must already hold the deal here, since the
    // notification counts it.
    if (KestoUtil::soldOutCal(*deal) == std::optional<std::string>("未开始"))
        createStartSellRemindNotification(*deal);
}

// The record is found by deal id, but the notification by the begin time of the deal passed in, so
// that should be the time the reminder was saved with.
void KestoStartSellSingleton::deleteStartSell(const std::shared_ptr<KestoDealVo>& deal)
{
    if (!deal) return;
    auto& list = getStartSellArray();
    for (std::size_t i = 0; i < list->count(); ++i) {
        if (list->objectAtIndex(i)["dealId"].intValue() == deal->dealId) {
            list->removeObjectAtIndex(i);
            // Ids are unique in the list, so the search can end here, before the shifted indexes
            // matter.
            break;
        }
    }
    archive();
    // Comes after the removal, so that the count it takes covers only the deals that remain.
    deleteStartSellRemindNotification(*deal);
}

bool KestoStartSellSingleton::whetherRemoveFromMessageCenter(
    const std::optional<std::string>& remindTime) const
{
    return getSameTimeRemindCount(remindTime) == 0;
}

void KestoStartSellSingleton::schedule(
    const std::string& remindTime, platform::Date fireDate, std::string body)
{
    // With the user's start-sell alerts off nothing rings; the records stay, and
    // createAllNotification schedules them when the alerts come on again.
    if (!KestoDataModelSingleton::sharedInstance().isAcceptAlertWhenSaleBeginNotification()) return;
    auto notification = platform::LocalNotification::make();
    notification->fireDate = fireDate;
    notification->soundName = platform::LocalNotificationDefaultSoundName;
    notification->applicationIconBadgeNumber = 0;
    notification->alertBody = std::move(body);
    // These two keys are how the notification is found again: remindTime for one begin time, type
    // for clearing all start-sell notifications.
    notification->userInfo
        = Value::dictionary({{"remindTime", Value(remindTime)}, {"type", Value(notificationType)}});
    platform::Application::sharedApplication().scheduleLocalNotification(notification);
}

void KestoStartSellSingleton::createStartSellRemindNotification(const KestoDealVo& deal)
{
    auto& app = platform::Application::sharedApplication();
    const int count = getSameTimeRemindCount(deal.beginTime);
    // The earlier notification of this time goes first, which keeps one per begin time. It goes
    // even with alerts off, as the setting is checked only later, in schedule.
    if (deal.beginTime) platform::cancelLocalNotificationsWithUserInfo(app, "remindTime", *deal.beginTime);
    if (count == 0) return;
    const auto fireDate = calRemindDate(deal.beginTime);
    if (!fireDate) return;
    schedule(*deal.beginTime, *fireDate, alertBody(count, deal.shortTitle));
}

void KestoStartSellSingleton::deleteStartSellRemindNotification(const KestoDealVo& deal)
{
    if (!deal.beginTime) return;
    auto& app = platform::Application::sharedApplication();
    // No other deal starts at this time, so its notification is cancelled without a replacement.
    if (whetherRemoveFromMessageCenter(deal.beginTime)) {
        for (const auto& scheduled : app.scheduledLocalNotifications()) {
            if (scheduled->userInfo["remindTime"].optionalString() == deal.beginTime) {
                app.cancelLocalNotification(scheduled.get());
                break;
            }
        }
        return;
    }
    const int count = getSameTimeRemindCount(deal.beginTime);
    std::optional<std::string> title;
    // Takes the short title of the first remaining record of this time. alertBody uses it only
    // when one deal is left: going from two deals to one turns "2件商品" into that deal's name.
    for (const Value& record : *getStartSellArray()) {
        if (record["remindTime"].optionalString() != deal.beginTime) continue;
        if (auto remaining = record["dealVo"].objectAs<KestoDealVo>()) title = remaining->shortTitle;
        break;
    }
    for (const auto& scheduled : app.scheduledLocalNotifications()) {
        if (!isStartSell(*scheduled, deal.beginTime)) continue;
        app.cancelLocalNotification(scheduled.get());
        const auto fireDate = calRemindDate(deal.beginTime);
        // A replacement is made only while the fire date is still ahead.
        if (fireDate && fireDate->timeIntervalSinceNow() > 0)
            schedule(*deal.beginTime, *fireDate, alertBody(count, title));
    }
}

void KestoStartSellSingleton::createAllNotification()
{
    // Works on a copy of the records while notifications are cancelled and made.
    const std::vector<Value> records = getStartSellArray()->items();
    for (const Value& record : records) {
        // Despite its name this is the fire date: for a begin time of 08:04 it is 07:59, so at
        // 08:00 the record is skipped.
        const auto begin = calRemindDate(record["remindTime"].optionalString());
        auto deal = record["dealVo"].objectAs<KestoDealVo>();
        // The fire date lies ahead exactly when the begin time is more than 5 minutes away.
        if (!deal || !begin || begin->timeIntervalSinceNow() <= 0) continue;
        // Records sharing a begin time each come here, and each call cancels the one before, so a
        // single notification remains.
        createStartSellRemindNotification(*deal);
    }
}

void KestoStartSellSingleton::clearAllNotification()
{
    platform::cancelLocalNotificationsWithUserInfo(platform::Application::sharedApplication(), "type", notificationType);
}

bool KestoStartSellSingleton::archive()
{
    return platform::KeyedArchiver::archiveRootObject(
        Value(sharedAs<KestoStartSellSingleton>()), archivePath());
}

void KestoStartSellSingleton::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    // The key must match the one initWithCoder reads. A null list is written as an empty one.
    coder.encodeObject(Value(startSellArray_ ? startSellArray_ : platform::makeArray()), "startSellArray");
}

std::shared_ptr<KestoStartSellSingleton> KestoStartSellSingleton::initWithCoder(
    platform::KeyedUnarchiver& coder)
{
    auto store = std::make_shared<KestoStartSellSingleton>();
    const Value list = coder.decodeObjectForKey("startSellArray");
    // Anything but an array leaves the empty list made by the constructor.
    if (list.isArray()) store->startSellArray_ = list.arrayPtr();
    return store;
}
