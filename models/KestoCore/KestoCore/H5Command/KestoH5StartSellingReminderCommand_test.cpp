/*
 * Checks the reminder answers directly, then the notifications the store schedules, then the round
 * trip through a page. Begin times are computed from the current time, so the 300-second limit can
 * be tested on both sides. The table test relies on the order of its steps, because they share one
 * store.
 */
#include "models/KestoCore/KestoCore/H5Command/KestoH5StartSellingReminderCommand.h"

#include "models/KestoCore/KestoCore/Common/Model/KestoStartSellSingleton.h"
#include "models/KestoCore/KestoCore/H5Command/KestoH5CommandPageTest.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Application.h"
#include "platform/ui/LocalNotification.h"

using namespace platform;

namespace {

class KestoH5StartSellingReminderCommandTest : public KestoH5CommandPageTest {
protected:
    // The local begin time the given seconds from now.
    static std::string beginIn(double seconds)
    {
        // The text has no fractions of a second, so it can name a moment up to one second earlier:
        // 301 s still lies beyond the 300 s limit, and 300 s does not.
        return DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(Date::now().addingTimeInterval(seconds));
    }
    static Value request(const std::string& cmd, const std::string& id, const std::string& beginTime)
    {
        return Value::dictionary({{"cmd", Value(cmd)}, {"id", Value(id)}, {"begin_time", Value(beginTime)}});
    }
};

TEST_F(KestoH5StartSellingReminderCommandTest, SetsAndCancelsRemindersByTheTable)
{
    using Command = KestoH5StartSellingReminderCommand;
    struct Step {
        const char* name;
        Value argument;
        int answer;
    };
    // Deal 7 carries state from row to row: nothing to cancel, set, already set, cancelled,
    // nothing left. Rows for deals 8 and 9 are all refused. The successful cancel names 99999 s
    // instead of the stored 301 s, so the match is by deal and not by time.
    const Step steps[] = {
        {"cancel without a reminder", request("cancel_alarm", "7", beginIn(3600)), 0},
        {"301 s ahead", request("set_alarm", "7", beginIn(301)), 1},
        {"the same again", request("set_alarm", "7", beginIn(301)), 2},
        {"exactly 300 s ahead", request("set_alarm", "8", beginIn(300)), 0},
        {"in the past", request("set_alarm", "8", beginIn(-60)), 0},
        {"not a date", request("set_alarm", "8", "tomorrow"), 0},
        {"empty begin time", request("set_alarm", "9", ""), 0},
        {"empty begin time on cancel", request("cancel_alarm", "7", ""), 0},
        {"another cmd", request("ring", "7", beginIn(3600)), 0},
        {"an id that is a number",
            Value::dictionary({{"cmd", Value("set_alarm")}, {"id", Value(9)}, {"begin_time", Value(beginIn(3600))}}),
            0},
        {"a begin time that is a number",
            Value::dictionary({{"cmd", Value("set_alarm")}, {"id", Value("9")}, {"begin_time", Value(5)}}), 0},
        {"no members", Value::dictionary({}), 0},
        {"cancel after a set", request("cancel_alarm", "7", beginIn(99999)), 1},
        {"cancel again", request("cancel_alarm", "7", beginIn(99999)), 0},
    };
    for (const auto& step : steps)
        EXPECT_EQ(Command::handleReminderUserMessage(step.argument), step.answer) << step.name;
    // An answer of 0 alone would not show that nothing was written, so the store is asked about
    // both refused deals.
    EXPECT_TRUE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(8).isNil());
    EXPECT_TRUE(KestoStartSellSingleton::sharedInstance().getStartSellByDealId(9).isNil());
}

TEST_F(KestoH5StartSellingReminderCommandTest, TheStoreAnnouncesTheDeal300SecondsAheadAndCancelsItsOwnTime)
{
    auto& app = Application::sharedApplication();
    // Clears announcements left from earlier, so that the counts of one and of none below are
    // exact.
    app.cancelAllLocalNotifications();
    const std::string begin = beginIn(3600);
    ASSERT_EQ(KestoH5StartSellingReminderCommand::settingStartSellingReminder("31", begin), 1);
    auto scheduled = app.scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    ASSERT_TRUE(scheduled[0]->fireDate);
    // Whole seconds: the begin time is written to the second.
    EXPECT_NEAR(scheduled[0]->fireDate->timeIntervalSinceNow(), 3600 - 300, 1.0);

    // A cancel that names another begin time still cancels the stored one's announcement.
    EXPECT_EQ(KestoH5StartSellingReminderCommand::cancelStartSellingReminder("31", beginIn(7200)), 1);
    EXPECT_TRUE(app.scheduledLocalNotifications().empty());
}

// The same request sent as JSON text by a page; the answer comes back as the text "1", hence the
// quotes in the entry.
TEST_F(KestoH5StartSellingReminderCommandTest, APageGetsTheAnswerAtOnce)
{
    if (IsSkipped() || HasFatalFailure()) return;
    auto page = pushPage();
    call(*page, "set_alarm", jsonEncode(request("set_alarm", "12", beginIn(3600))).value_or(""));
    EXPECT_EQ(replies(*page, 1), "set_alarm=\"1\"");
    // Empties the page's list, so that the next check again sees a single entry.
    evaluate(*page, "window.replies = []");
    // Text that is not JSON yields no usable members, so it is answered "0" and the page is not
    // left waiting.
    call(*page, "set_alarm", "not json");
    EXPECT_EQ(replies(*page, 1), "set_alarm=\"0\"");
}

} // namespace
