// The count-down label on the virtual clock: its texts, an ended or unparsable span, a
// begin from now, and the timer's end.
#include "Source/Lottery/Detail/KestoTimeLabel.h"

#include <gtest/gtest.h>

#include "platform/foundation/DateFormatter.h"
#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

using namespace platform;

namespace {

std::string at(double secondsFromNow)
{
    return DateFormatter("yyyy-MM-dd HH:mm:ss")
        .stringFromDate(Date::now().addingTimeInterval(secondsFromNow));
}

class TimeLabelTest : public KestoTest {
protected:
    VirtualClockScope clock {1425168000};
};

TEST_F(TimeLabelTest, TheTextDropsTheZeroParts)
{
    const std::vector<std::pair<std::int64_t, std::string>> cases {{90061, "剩1天1时1分1秒"},
        {3601, "剩1时1秒"}, {86405, "剩1天5秒"}, {59, "剩59秒"}, {120, "剩2分0秒"}, {86400, "剩1天0秒"},
        {36000, "剩10时0秒"}, {864000, "剩10天0秒"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(KestoTimeLabel::textForSeconds(seconds), text) << seconds;
    EXPECT_EQ(KestoTimeLabel::zeroString(7), "07");
    EXPECT_EQ(KestoTimeLabel::zeroString(12), "12");
}

TEST_F(TimeLabelTest, ShowsTheTimeLeftAtOnceAndCountsDownOnceASecond)
{
    auto label = KestoTimeLabel::make();
    label->startTimerBeginTime(std::string("2015-03-01 10:00:00"), std::string("2015-03-01 10:00:03"));
    EXPECT_EQ(label->totalSeconds(), 3);
    EXPECT_EQ(label->text(), "剩3秒");
    EXPECT_FALSE(label->isHidden());
    clock.advance(0.9);
    EXPECT_EQ(label->text(), "剩3秒");
    clock.advance(0.1);
    EXPECT_EQ(label->text(), "剩2秒");
    clock.advance(1);
    EXPECT_EQ(label->text(), "剩1秒");
    EXPECT_TRUE(label->counting());
    clock.advance(1);
    EXPECT_EQ(label->text(), "剩1秒");
    EXPECT_FALSE(label->counting());
    clock.advance(3);
    EXPECT_EQ(label->text(), "剩1秒");

    // Given a new end while counting, the new span shows at once on the same timer.
    auto other = KestoTimeLabel::make();
    other->startTimer(at(90061));
    EXPECT_EQ(other->text(), "剩1天1时1分1秒");
    other->startTimerBeginTime(std::nullopt, at(3601));
    EXPECT_EQ(other->text(), "剩1时1秒");
    clock.advance(1);
    EXPECT_EQ(other->text(), "剩1时0秒");
}

// The lottery's cell is set again each time its table reloads (its page's height comes in):
// the same server time and end go on counting; another end, or a begin from now, starts anew.
TEST_F(TimeLabelTest, TheSameSpanGivenAgainGoesOnCounting)
{
    const std::string server("2015-03-01 10:00:00");
    auto label = KestoTimeLabel::make();
    label->startTimerBeginTime(server, std::string("2015-03-01 10:01:00"));
    clock.advance(3);
    label->setHidden(false);
    label->startTimerBeginTime(server, std::string("2015-03-01 10:01:00"));
    EXPECT_EQ(label->text(), "剩57秒");
    clock.advance(1);
    EXPECT_EQ(label->text(), "剩56秒");
    label->startTimerBeginTime(server, std::string("2015-03-01 10:02:00"));
    EXPECT_EQ(label->text(), "剩2分0秒");
    label->startTimerBeginTime(std::string("2015-03-01 10:00:30"), std::string("2015-03-01 10:02:00"));
    EXPECT_EQ(label->text(), "剩1分30秒");
    // Nothing left is nothing left, however often it is given.
    label->startTimerBeginTime(server, server);
    label->setHidden(false);
    label->startTimerBeginTime(server, server);
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(label->text(), "");
}

TEST_F(TimeLabelTest, NoTimeLeftHidesTheLabelWithEmptyText)
{
    for (const auto& [begin, end] : std::vector<std::pair<std::string, std::string>> {
             {"2015-03-01 10:00:00", "2015-03-01 10:00:00"}, {"2015-03-01 10:00:00", "2015-03-01 09:00:00"},
             {"2015-03-01 10:00:00", "soon"}, {"", ""}, {"1970-01-01 08:00:00", "2001-01-01 08:00:00"}}) {
        auto label = KestoTimeLabel::make();
        label->setText(std::string("old"));
        label->startTimerBeginTime(begin, end);
        EXPECT_EQ(label->totalSeconds(), 0) << end;
        EXPECT_EQ(label->text(), "") << end;
        EXPECT_TRUE(label->isHidden()) << end;
    }
}

TEST_F(TimeLabelTest, AnEmptyBeginCountsFromNowAndAnEndedLabelStartsAgain)
{
    auto label = KestoTimeLabel::make();
    label->startTimerBeginTime(std::string(), at(120));
    EXPECT_EQ(label->totalSeconds(), 120);
    label->startTimerBeginTime(std::nullopt, at(1));
    clock.advance(3);
    EXPECT_FALSE(label->counting());
    label->startTimerBeginTime(std::nullopt, at(61));
    EXPECT_TRUE(label->counting());
    EXPECT_EQ(label->text(), "剩1分1秒");
    clock.advance(1);
    EXPECT_EQ(label->text(), "剩1分0秒");
}

} // namespace
