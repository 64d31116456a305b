/*
 * Exercises the reminder store together with the application's notification schedule on a virtual
 * clock that starts at 08:00. Each test changes the store through its public methods and compares
 * the list and the scheduled texts. Expected texts depend on how many deals share a begin time, so
 * the order of saves and deletions within a test matters. The last test also goes through restarts
 * and the archive file.
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/Core/QKFileUtil.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// The clock starts at 2026-01-01 08:00:00 on the device (UTC+8).
constexpr const char* tomorrowTen = "2026-01-02 10:00:00";
constexpr const char* tomorrowEleven = "2026-01-02 11:00:00";

// The long title is the same for each deal and appears in no expected text, which shows that
// alerts use the short one. An unreadable begin time can be passed too, as it is stored unparsed.
std::shared_ptr<KestoDealVo> deal(std::int32_t id, const char* begin, std::optional<std::string> shortTitle)
{
    auto d = std::make_shared<KestoDealVo>();
    d->dealId = id;
    d->title = "长标题";
    d->shortTitle = std::move(shortTitle);
    d->beginTime = begin;
    d->expireTime = "2026-02-01 00:00:00";
    return d;
}

// The store is fetched anew on each call, so no reference to it is carried across a restart.
class StartSellStoreTest : public KestoTest {
protected:
    KestoStartSellSingleton& store() { return KestoStartSellSingleton::sharedInstance(); }
    // The scheduled start-sell notifications as "remindTime|body".
    static std::vector<std::string> scheduled()
    {
        std::vector<std::string> found;
        for (const auto& n : platform::Application::sharedApplication().scheduledLocalNotifications()) {
            // Leaves out notifications of other types, which a test may schedule beside these.
            if (n->userInfo["type"] != Value("startSell")) continue;
            found.push_back(n->userInfo["remindTime"].stringValue() + "|" + n->alertBody.value_or(""));
        }
        // Sorted so that the comparisons do not depend on the order in which the application lists
        // them. As the time leads each string, the earlier begin time comes first.
        std::sort(found.begin(), found.end());
        return found;
    }

    VirtualClockScope clock;
};

} // namespace

TEST_F(StartSellStoreTest, OneNotificationPerBeginTimeFollowsTheRecords)
{
    store().saveStartSell(deal(1, tomorrowTen, "笔袋"));
    // The same deal id again must add neither a record nor a second notification.
    store().saveStartSell(deal(1, tomorrowTen, "笔袋"));
    EXPECT_EQ(store().getStartSellArray()->count(), 1u);
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowTen) + "|亲！你关注的笔袋5分钟后开抢哦！"}));
    const auto first = platform::Application::sharedApplication().scheduledLocalNotifications().front();
    ASSERT_TRUE(first->fireDate);
    // From 08:00 to 10:00 the next day is 26 hours; less 300 seconds, the alert falls at 09:55.
    EXPECT_DOUBLE_EQ(first->fireDate->timeIntervalSince1970, virtualClockDefaultStart + 26 * 3600 - 300);

    store().saveStartSell(deal(2, tomorrowTen, "收纳箱"));
    // A short title of spaces only, so the text must use the generic "商品".
    store().saveStartSell(deal(3, tomorrowEleven, "   "));
    // Newest first.
    EXPECT_EQ(store().getStartSellArray()->objectAtIndex(0)["dealId"].intValue(), 3);
    EXPECT_EQ(store().getStartSellByRemindTime(tomorrowTen)->count(), 2u);
    // The second deal at ten replaced the first one's notification with a count of 2, while eleven
    // has its own.
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowTen) + "|亲！你关注的2件商品5分钟后开抢哦！",
            std::string(tomorrowEleven) + "|亲！你关注的商品5分钟后开抢哦！"}));

    // Removing one of two rewrites the text for the other; removing the last cancels it.
    store().deleteStartSell(deal(2, tomorrowTen, "收纳箱"));
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowTen) + "|亲！你关注的笔袋5分钟后开抢哦！",
            std::string(tomorrowEleven) + "|亲！你关注的商品5分钟后开抢哦！"}));
    store().deleteStartSell(deal(1, tomorrowTen, "笔袋"));
    // The deal at eleven is untouched by the removals at ten.
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowEleven) + "|亲！你关注的商品5分钟后开抢哦！"}));
    EXPECT_TRUE(store().getStartSellByDealId(1).isNil());
    EXPECT_EQ(store().getStartSellByDealId(3)["remindTime"], Value(tomorrowEleven));
}

TEST_F(StartSellStoreTest, StartedSoldOutAndUnreadableDealsAreStoredWithoutNotification)
{
    auto started = deal(4, "2026-01-01 07:00:00", "已开始");
    auto soldOut = deal(5, tomorrowTen, "已抢光");
    // Its begin time lies ahead, so being sold out is the only reason it gets no notification.
    soldOut->oos = 1;
    // The text does not fit the date format, so no fire date can be worked out from it.
    auto unreadable = deal(6, "明天上午", "无日期");
    for (const auto& d : {started, soldOut, unreadable})
        store().saveStartSell(d);
    EXPECT_EQ(store().getStartSellArray()->count(), 3u);
    EXPECT_TRUE(scheduled().empty());
    // A null deal is ignored by both calls, and the count stays at 3.
    store().saveStartSell(nullptr);
    store().deleteStartSell(nullptr);
    EXPECT_EQ(store().getStartSellArray()->count(), 3u);
}

TEST_F(StartSellStoreTest, WithTheAlertsOffRemindersAreKeptButNothingRingsUntilTheyComeOn)
{
    auto& model = KestoDataModelSingleton::sharedInstance();
    model.setAcceptAlertWhenSaleBeginNotification(false);
    store().saveStartSell(deal(1, tomorrowTen, "笔袋"));
    store().saveStartSell(deal(2, tomorrowTen, "收纳箱"));
    // A removal rewrites nothing either.
    store().deleteStartSell(deal(2, tomorrowTen, "收纳箱"));
    // The records follow the save and the removal even though nothing was scheduled.
    EXPECT_EQ(store().getStartSellArray()->count(), 1u);
    EXPECT_TRUE(scheduled().empty());

    model.setAcceptAlertWhenSaleBeginNotification(true);
    // Turning the setting on is followed by this call, which builds the notifications from the
    // records kept meanwhile.
    store().createAllNotification();
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowTen) + "|亲！你关注的笔袋5分钟后开抢哦！"}));
}

TEST_F(StartSellStoreTest, TheSwitchClearsOnlyStartSellAndRestoresTimesStillAhead)
{
    // A notification of another type, an hour ahead, which clearing the start-sell ones must leave
    // alone.
    auto other = platform::LocalNotification::make();
    other->fireDate = platform::Date::now().addingTimeInterval(3600);
    other->userInfo = Value::dictionary({{"type", Value("checkin")}});
    platform::Application::sharedApplication().scheduleLocalNotification(other);
    store().saveStartSell(deal(1, tomorrowTen, "笔袋"));
    // Four minutes ahead: less than the five before it.
    store().saveStartSell(deal(2, "2026-01-01 08:04:00", "马上"));
    store().clearAllNotification();
    EXPECT_TRUE(scheduled().empty());
    // The one left is the "checkin" notification.
    EXPECT_EQ(platform::Application::sharedApplication().scheduledLocalNotifications().size(), 1u);
    // Only the deal of tomorrow returns: the other's fire date, 07:59, is already past at 08:00.
    store().createAllNotification();
    EXPECT_EQ(scheduled(),
        (std::vector<std::string> {std::string(tomorrowTen) + "|亲！你关注的笔袋5分钟后开抢哦！"}));

    // At its time the notification fires and leaves the schedule.
    clock.advance(26 * 3600 - 300 + 1);
    // The clock now stands at 09:55:01, one second after the fire date.
    EXPECT_TRUE(scheduled().empty());
}

TEST_F(StartSellStoreTest, TheStoreIsKeptAcrossStartsAndAnOlderCacheCopyMovesOver)
{
    store().saveStartSell(deal(7, tomorrowTen, "笔袋"));
    restart();
    // The record, with the deal inside it, must now come from the archive file.
    ASSERT_EQ(store().getStartSellArray()->count(), 1u);
    auto kept = store().getStartSellArray()->objectAtIndex(0)["dealVo"].objectAs<KestoDealVo>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->shortTitle, "笔袋");

    // A copy left in the cache folder wins and is moved.
    const auto cached = QKFileUtil::getCacheDirWithCreate(true) + "/" + KestoStartSellSingleton::fileName;
    // This copy holds deal 7 alone. The save that follows writes deals 8 and 7 to the documents
    // file, so a count of 1 after the restart shows that the cache copy replaced it.
    fs::copy_file(KestoStartSellSingleton::archivePath(), cached);
    store().saveStartSell(deal(8, tomorrowEleven, "收纳箱"));
    restart();
    EXPECT_EQ(store().getStartSellArray()->count(), 1u);
    EXPECT_FALSE(fs::exists(cached));

    // An unreadable file gives an empty store.
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the restart reads it.
        std::ofstream(KestoStartSellSingleton::archivePath(), std::ios::trunc) << "damaged";
    }
    restart();
    EXPECT_EQ(store().getStartSellArray()->count(), 0u);
}
