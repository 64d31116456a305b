// The fitting room's state in user defaults across days: the day's one topic red dot, the
// content pages' tapped topics and the unlocks that stay for good.
#include "models/KestoVirtualFittingRoom/source/Utility/KestoVFittingRoomDataManager.h"

#include <gtest/gtest.h>

#include "models/KestoVirtualFittingRoom/source/model/KestoVFittingRoomTopicListVo.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

// Length of one day in seconds, the unit in which the clock is advanced.
constexpr double kDay = 24 * 3600;
// 2026-01-01 23:00:00 in Asia/Shanghai.
constexpr double kLateEvening = 1767279600;

std::shared_ptr<KestoVFittingRoomTopicListVo> topic(int id, bool today)
{
    auto record = std::make_shared<KestoVFittingRoomTopicListVo>();
    record->topicId = id;
    record->is_today = today;
    return record;
}

class KestoVFittingRoomDataManagerTest : public KestoTest {
protected:
    // Asked for on every use, so that no test keeps a reference across restart().
    KestoVFittingRoomDataManager& store() { return KestoVFittingRoomDataManager::shareInstance(); }
    // The dots of a list filled in order.
    std::vector<bool> fill(const std::vector<std::shared_ptr<KestoVFittingRoomTopicListVo>>& topics)
    {
        std::vector<bool> dots;
        // Asking is not a plain read: the first today's topic asked about takes the day's dot and
        // is stored as its owner, so the order of the list decides the result.
        for (const auto& t : topics)
            dots.push_back(store().topicListShouldShowRedDot(*t));
        return dots;
    }
    // Starting an hour before midnight lets a two-hour step reach 01:00 on 2026-01-02, while steps
    // of whole days stay at 23:00.
    VirtualClockScope clock {kLateEvening};
};

// Walks one dot through its day: claimed, seen again, tapped, then kept off past midnight until
// the reset of the next load.
TEST_F(KestoVFittingRoomDataManagerTest, TheFirstTodayTopicKeepsTheDayDotUntilTapped)
{
    store().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    EXPECT_EQ(store().topic_recordDate(), std::optional<std::string>("2026-01-01"));
    EXPECT_EQ(store().topic_had_owned(), "NO");
    const std::vector topics {topic(1, false), topic(2, true), topic(3, true)};
    // Topic 1 is not one of today's, topic 2 claims the dot, and topic 3 comes too late although
    // it is today's as well.
    EXPECT_EQ(fill(topics), (std::vector {false, true, false}));
    EXPECT_EQ(store().topic_RedDot_Id(), std::optional<std::string>("2"));
    // Reads the store by the literal key rather than the constant, so a change to the key's
    // spelling fails here instead of losing stored state.
    EXPECT_EQ(UserDefaults::standard().stringForKey("KestoVFittingRoom_ttopic_RedDot_Id"), "2");
    // A later visit the same day: the same topic.
    store().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    EXPECT_EQ(fill(topics), (std::vector {false, true, false}));
    store().recordTopicListRedDotClicked();
    // The tap ends the dot for the whole day, not just for topic 2: even topic 4, not seen before,
    // gets none.
    EXPECT_EQ(fill({topic(1, false), topic(2, true), topic(3, true), topic(4, true)}),
        (std::vector {false, false, false, false}));
    // The day changes while the list stays open: nothing resets until it loads again.
    clock.advance(2 * 3600);
    EXPECT_EQ(fill(topics), (std::vector {false, false, false}));
    store().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    // After the reset the id holds the marker "-99" instead of being absent, so code that tests
    // only for presence would take it for an owner.
    EXPECT_EQ(store().topic_RedDot_Id(), std::optional<std::string>("-99"));
    EXPECT_EQ(store().topic_had_clicked(), "NO");
    EXPECT_EQ(store().topic_recordDate(), std::optional<std::string>("2026-01-02"));
    // With the order turned round topic 3 wins, which shows that the claim follows the filling
    // order and not the id, and that yesterday's owner has no priority.
    EXPECT_EQ(fill({topic(3, true), topic(2, true)}), (std::vector {true, false}));
}

TEST_F(KestoVFittingRoomDataManagerTest, AContentTopicRecordedTwiceShowsNoDotUntilTheNextDay)
{
    store().clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay();
    EXPECT_EQ(store().recordDateString(), std::optional<std::string>("2026-01-01"));
    EXPECT_TRUE(store().topicContentPageShouldShowRedDot("7"));
    store().recordTodaysTopicIdIfUserClickRedDotInContentPage("7");
    store().recordTodaysTopicIdIfUserClickRedDotInContentPage("7");
    // Recording appends without looking for duplicates; the dot rule only needs the id to be
    // present once.
    EXPECT_EQ(store().userClickContentsTopicIdsArray(), (std::vector<std::string> {"7", "7"}));
    EXPECT_FALSE(store().topicContentPageShouldShowRedDot("7"));
    EXPECT_TRUE(store().topicContentPageShouldShowRedDot("8"));
    clock.advance(kDay);
    store().clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay();
    EXPECT_TRUE(store().topicContentPageShouldShowRedDot("7"));
    // The new day leaves an empty array stored, which differs from an absent key: the getter
    // returns a value with no elements.
    EXPECT_EQ(store().userClickContentsTopicIdsArray(), std::vector<std::string> {});
}

TEST_F(KestoVFittingRoomDataManagerTest, UnlocksStayForGoodAndSurviveARestart)
{
    store().setUserFinishUnlockDealsArray({"345"});
    clock.advance(3 * kDay);
    // Both daily resets run three days later, since neither may touch the unlocked deals.
    store().clearAllRedDotsRecordsOnTopicContentPageIfItsANewDay();
    store().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    restart();
    EXPECT_TRUE(store().dealUnlocked(std::string("345")));
    // Ids are compared whole: "34" is the beginning of the stored "345" and still counts as
    // locked.
    EXPECT_FALSE(store().dealUnlocked(std::string("34")));
    EXPECT_FALSE(store().dealUnlocked(std::nullopt));
}

TEST_F(KestoVFittingRoomDataManagerTest, KeysOfTheWrongTypeReadAsAbsent)
{
    auto& defaults = UserDefaults::standard();
    // Each key gets a value of a type its getter does not expect, here a plain string where an
    // array of strings belongs.
    defaults.setObject(Value("345"), "KestoVFittingRoom_userFinishUnlockDealsArray");
    defaults.setObject(Value(12), "KestoVFittingRoom_ttopic_RedDot_Id");
    defaults.setObject(Value(true), "KestoVFittingRoom_topic_had_owned");
    defaults.setObject(Value::array({Value("x")}), "KestoVFittingRoom_topic_recordDate");
    EXPECT_FALSE(store().userFinishUnlockDealsArray());
    EXPECT_FALSE(store().dealUnlocked(std::string("345")));
    EXPECT_FALSE(store().topic_RedDot_Id());
    EXPECT_EQ(store().topic_had_owned(), "NO");
    // The unreadable date counts as no date, so the reset treats this as a new day and overwrites
    // it with a proper string.
    store().clearAllRedDotsRecordsOnTopicListPageIfItsANewDay();
    EXPECT_EQ(store().topic_recordDate(), std::optional<std::string>("2026-01-01"));
    EXPECT_EQ(fill({topic(5, true)}), std::vector {true});
}

} // namespace
