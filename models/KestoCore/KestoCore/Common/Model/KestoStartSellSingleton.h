#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoDealVo;

// Posted when the coming-soon screen goes (no object, no user info): reminders may have
// been added there, so the reminders screen reloads.
inline constexpr const char* KestoForenoticeVCLDidExitNotification = "KestoForenoticeVCLDidExitNotification";

// Start-sell reminders, newest first: one record {"dealId": number, "remindTime": the
// deal's begin time "yyyy-MM-dd HH:mm:ss", "dealVo": deal} per deal id, written after
// every change to "startsell.dat" in the documents base folder. One local notification
// per begin time, 5 minutes before it, tells of every deal starting then. Main thread;
// made on first use.
class KestoStartSellSingleton : public platform::Object, public platform::Coding {
public:
    static constexpr const char* fileName = "startsell.dat";
    static constexpr const char* notificationType = "startSell";
    // How long before its begin time a deal is announced.
    static constexpr double remindAhead = 300;

    KestoStartSellSingleton();
    // A file left in the cache base folder is moved over the documents copy first; an
    // absent or unreadable file gives an empty store.
    static KestoStartSellSingleton& sharedInstance();
    static std::shared_ptr<KestoStartSellSingleton> makeSingleton();
    static std::string archivePath();

    const platform::ArrayPtr& getStartSellArray();
    // Puts a deal not yet stored first and, when it has not begun, announces its begin time.
    void saveStartSell(const std::shared_ptr<KestoDealVo>& deal);
    // Removes the deal's record and cancels or rewrites the notification of its begin time.
    void deleteStartSell(const std::shared_ptr<KestoDealVo>& deal);
    platform::Value getStartSellByDealId(std::int32_t dealId) const;
    // A new list of the records of the begin time, in list order.
    platform::ArrayPtr getStartSellByRemindTime(const std::string& remindTime) const;
    // Announces every begin time more than 5 minutes ahead.
    void createAllNotification();
    // Cancels every scheduled start-sell notification; the records stay.
    void clearAllNotification();
    bool archive();

    // The fire date of a begin time; none when it does not parse.
    static std::optional<platform::Date> calRemindDate(const std::optional<std::string>& remindTime);
    int getSameTimeRemindCount(const std::optional<std::string>& remindTime) const;

    static constexpr const char* codingClassName() { return "KestoStartSellSingleton"; }
    std::string className() const override { return codingClassName(); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<KestoStartSellSingleton> initWithCoder(platform::KeyedUnarchiver& coder);

private:
    void createStartSellRemindNotification(const KestoDealVo& deal);
    void deleteStartSellRemindNotification(const KestoDealVo& deal);
    bool whetherRemoveFromMessageCenter(const std::optional<std::string>& remindTime) const;
    static void schedule(const std::string& remindTime, platform::Date fireDate, std::string body);

    platform::ArrayPtr startSellArray_;
};
