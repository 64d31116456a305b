// The month calendar: the positions of a month, the bands of checked-in days, the
// promotion tags and the requests that mark them.
#include "Source/Personal/ToCheckIn/KestoCheckInCalendarVCL.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoCheckInManager.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceItem.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPromotionEntranceVo.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/support/LoopbackScreenTest.h"
#include "tests/support/ReplyGate.h"
#include "tests/support/RenderArtifacts.h"
#include "tests/support/Touch.h"

using namespace platform;

namespace {

// The grid covers whole weeks from Sunday to Saturday. The 1st sits at its weekday minus one, and
// the total is that offset plus the month's days, rounded up to a multiple of seven. August 2015
// starts on a Saturday, so 6 + 31 = 37 positions become 42.
TEST(KestoCheckInCalendarMonths, PositionsOfAMonthWithItsNeighbours)
{
    // Weekdays and month lengths are worked out in the device's calendar, so the zone is fixed to
    // keep the expected dates independent of the machine running the test.
    setDeviceTimeZone("Asia/Shanghai");
    struct Case {
        int year, month;
        int count;
        // Equals firstWeekday minus one, because weekdays count from 1 for Sunday while positions
        // count from 0.
        int firstIndex; // of the 1st
        // A few positions: index, day, month flag, date text.
        std::vector<std::tuple<int, int, int, const char*>> spots;
    };
    // The months cover the edge shapes: February fits four rows exactly with no neighbours, March
    // has only following days, January only preceding ones, and August and December have both.
    // January and December also cross a year, so the neighbour's date text must change its year as
    // well as its month.
    const Case cases[] = {
        {2015, 2, 28, 0, {{0, 1, 557, "2015-2-1"}, {27, 28, 557, "2015-2-28"}}},
        {2015, 3, 35, 0,
            {{0, 1, 557, "2015-3-1"}, {30, 31, 557, "2015-3-31"}, {31, 1, 558, "2015-4-1"},
                {34, 4, 558, "2015-4-4"}}},
        {2015, 8, 42, 6,
            {{0, 26, 556, "2015-7-26"}, {5, 31, 556, "2015-7-31"}, {6, 1, 557, "2015-8-1"},
                {36, 31, 557, "2015-8-31"}, {41, 5, 558, "2015-9-5"}}},
        {2015, 1, 35, 4, {{0, 28, 556, "2014-12-28"}, {3, 31, 556, "2014-12-31"}, {4, 1, 557, "2015-1-1"}}},
        {2015, 12, 35, 2,
            {{1, 30, 556, "2015-11-30"}, {32, 31, 557, "2015-12-31"}, {33, 1, 558, "2016-1-1"},
                {34, 2, 558, "2016-1-2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const int count
            = KestoCheckInCalendarVCL::getTotalCell(KestoCheckInCalendarVCL::firstWeekday(c.year, c.month),
                KestoCheckInCalendarVCL::numberOfDays(c.year, c.month));
        EXPECT_EQ(count, c.count);
        const auto items = KestoCheckInCalendarVCL::numberedItems(c.year, c.month, count);
        ASSERT_EQ(static_cast<int>(items.size()), count);
        // Positions borrowed from the previous and next month carry a date too; no position of the
        // grid is left blank.
        for (const auto& item : items)
            EXPECT_TRUE(item->hasADate) << item->index;
        // The flag is expected on the 1st of the numbered month, whatever the current date is.
        EXPECT_TRUE(items[c.firstIndex]->isToday);
        for (const auto& [index, day, flag, text] : c.spots) {
            EXPECT_EQ(items[index]->dateNumber, day) << index;
            EXPECT_EQ(items[index]->monthFlag, flag) << index;
            EXPECT_EQ(items[index]->dateString, text) << index;
        }
    }
}

// A band joins neighbours only inside one row of seven. Indices 6 and 7 are consecutive days, but
// they lie at the end of one row and the start of the next, so neither may extend its band towards
// the other.
TEST(KestoCheckInCalendarMonths, BandsJoinCheckedInDaysWithinAWeekRow)
{
    struct Case {
        const char* name;
        std::set<int> checked;
        std::vector<std::pair<int, int>> shapes; // index, round type
    };
    // With 8, 9 and 10 checked, 8 has a neighbour on the right only and opens the band (223), 9
    // has both (225), and 10 has one on the left only and closes it (222). An unchecked day stays
    // 0 even beside a checked one.
    const Case cases[] = {
        {"a lone day", {2}, {{2, 224}, {1, 0}, {3, 0}}},
        {"three days", {8, 9, 10}, {{8, 223}, {9, 225}, {10, 222}}},
        {"Saturday and Sunday split across rows", {5, 6, 7, 8}, {{5, 223}, {6, 222}, {7, 223}, {8, 222}}},
        {"a lone Saturday and a lone Sunday", {6, 7}, {{6, 224}, {7, 224}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // February 2015 begins on a Sunday, so index 0 is the first column and 14 positions make
        // exactly two rows. The items are built anew for each case, so no mark carries over from
        // the one before.
        auto items = KestoCheckInCalendarVCL::numberedItems(2015, 2, 14);
        for (int i : c.checked)
            items[i]->checkInFinish = true;
        for (const auto& [index, shape] : c.shapes)
            EXPECT_EQ(KestoCheckInCalendarVCL::roundTypeAt(items, index), shape) << index;
    }
}

// The font size follows the cell width up to a limit of 8 points. At 300 / 7 the formula gives
// about 10.29 * 0.9 - 2 = 7.26, which is used; at 355 / 7 it would give about 8.95, so 8 applies
// instead.
TEST(KestoCheckInCalendarMonths, ThePromotionTagsTextStaysInsideTheTagOnANarrowScreen)
{
    // The cells of a 320-point screen (300 / 7 wide) and of a 375-point one.
    struct Case {
        double width;
        double size;
    };
    for (const Case c : {Case {300.0 / 7, 300.0 / 7 * 0.24 * 0.9 - 2}, Case {355.0 / 7, 8}}) {
        SCOPED_TRACE(c.width);
        auto cell = CalendarBackgroundCell::make(Rect {0, 0, c.width, 26});
        // The flag has to be set before the layout, since the label is expected to exist once a
        // promotion cell has been laid out.
        cell->hasPromotionInfo = true;
        cell->layoutSubviews();
        ASSERT_TRUE(cell->promotionLabel());
        EXPECT_NEAR(cell->promotionLabel()->font().pointSize, c.size, 1e-9);
        // A point stays free between the character and the tag's right edge.
        const Rect tag = cell->promotionTag()->frame();
        const Rect label = cell->promotionLabel()->frame();
        // The point size stands for the width of one full-width character, so the check needs no
        // text measurement.
        EXPECT_LE(label.origin.x + cell->promotionLabel()->font().pointSize, tag.origin.x + tag.size.width - 1);
    }
}

// The colour of a point of a rendered image, as 0xRRGGBB.
std::uint32_t rgbAt(const Image& image, double x, double y, double scale)
{
    // Coordinates are in points and are truncated to a pixel after scaling. A pixel takes four
    // bytes, of which the first three are red, green and blue. Nothing checks the bounds, so the
    // point must lie inside the image.
    const auto* p = image.row(static_cast<int>(y * scale)) + 4 * static_cast<int>(x * scale);
    return (p[0] << 16) | (p[1] << 8) | p[2];
}

// Each case samples the drawn cell at a few points well inside a shape or well outside it, because
// the colours are compared exactly and a smoothed edge would give a mixed value.
TEST(KestoCheckInCalendarMonths, ACheckedInPromotionDayStretchesItsBandAroundTheTag)
{
    struct Case {
        const char* name;
        int roundType;
        bool promotion, checked;
        // Points (fractions of the cell) and their colours.
        std::vector<std::tuple<double, double, std::uint32_t>> points;
    };
    const Case cases[] = {
        {"a lone day", 224, false, true, {{0.5, 0.5, 0xFD8092}, {0.8, 0.5, 0xFFFFFF}, {0.5, 0.05, 0xFFFFFF}}},
        {"a lone promotion day", 224, true, true, {{0.5, 0.5, 0xFD8092}, {0.7, 0.5, 0xFD8092}}},
        {"a band's right cap", 222, false, true,
            {{0.05, 0.5, 0xFD8092}, {0.7, 0.5, 0xFD8092}, {0.95, 0.5, 0xFFFFFF}}},
        {"a band's left cap", 223, false, true,
            {{0.95, 0.5, 0xFD8092}, {0.3, 0.5, 0xFD8092}, {0.05, 0.5, 0xFFFFFF}}},
        {"a promotion day not checked in", 0, true, false, {{0.77, 0.15, 0xE63955}, {0.3, 0.5, 0xFFFFFF}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = CalendarBackgroundCell::make(Rect {0, 0, 60, 40});
        cell->roundType = c.roundType;
        cell->hasPromotionInfo = c.promotion;
        cell->checkedIn = c.checked;
        cell->layoutSubviews();
        // The day number would be drawn over the band near the sampled centre, so it is emptied
        // before rendering to leave the plain band colour there.
        cell->dayLabel()->setText(std::string());
        if (c.promotion) {
            ASSERT_TRUE(cell->promotionTag());
            // The tag starts at 65% of the cell width, 39 of 60 points, so the sample at 0.7 of
            // the promotion day shows that the band reaches in beneath the tag's columns.
            EXPECT_NEAR(cell->promotionTag()->frame().origin.x, 0.65 * 60, 0.01);
        }
        // The scale of 2 must match the one passed to rgbAt below, or the sampled points would
        // land on other pixels.
        auto image = renderView(*cell, 2);
        ASSERT_TRUE(image);
        for (const auto& [x, y, rgb] : c.points)
            EXPECT_EQ(rgbAt(*image, x * 60, y * 40, 2), rgb) << x << "," << y;
    }
}

// Runs the calendar against a loopback server whose two endpoints answer with the bill and banners
// members. The expected days assume that the test clock stands at the start of January 2026.
class KestoCheckInCalendarTest : public LoopbackScreenTest {
protected:
    void SetUp() override
    {
        LoopbackScreenTest::SetUp();
        // The reply is read from the member when a request arrives, so a test can assign bill
        // between two calendars and the next request gets the new answer.
        server.handle("/UrlBase/integral/bill", [this](const LoopbackRequest& request) {
            billQueries.push_back(request.query);
            return bill;
        });
        server.handle("/UrlBase/kesto/salebanner.json", [this](const LoopbackRequest& request) {
            EXPECT_EQ(request.queryValue("url_name"), "calendar");
            bannerCities.push_back(request.queryValue("cityid"));
            return banners;
        });
    }
    // Call it before open(), because the calendar asks for its history while it is being added to
    // the view. Logging in again under another id switches the user for calendars opened
    // afterwards.
    void logIn(const char* id = "u7")
    {
        auto user = std::make_shared<QKUserVo>();
        user->userId = id;
        KestoDataModelSingleton::sharedInstance().setUser(user);
    }
    // 35 positions fit both months the tests meet: January 2026 has 4 leading days + 31, and
    // December 2025 has 1 + 31 rounded up. Each call replaces panel, so keep the returned calendar
    // if the earlier one is still needed.
    std::shared_ptr<KestoCheckInCalendarVCL> open()
    {
        panel = View::make(Rect {0, 0, 355, 200});
        auto calendar = KestoCheckInCalendarVCL::make();
        calendar->addCalendarViewTo(Rect {0, 0, 355, 200}, 35, panel);
        return calendar;
    }
    // The month flag is needed because a day number can occur twice in a grid: 28 to 31 appear for
    // both December and January. Days come back in grid order.
    static std::vector<int> checkedDays(
        const KestoCheckInCalendarVCL& calendar, int flag = CalendarCurrentMonthFlag)
    {
        std::vector<int> days;
        for (const auto& item : calendar.dateItemsArray())
            if (item->checkInFinish && item->monthFlag == flag) days.push_back(item->dateNumber);
        return days;
    }
    static std::vector<int> promotionDays(const KestoCheckInCalendarVCL& calendar)
    {
        std::vector<int> days;
        for (const auto& item : calendar.dateItemsArray())
            if (item->hasPromotionInformation && item->monthFlag == CalendarCurrentMonthFlag)
                days.push_back(item->dateNumber);
        return days;
    }

    std::shared_ptr<View> panel;
    std::vector<LoopbackRequest::Pairs> billQueries;
    std::vector<std::optional<std::string>> bannerCities;
    LoopbackReply bill = LoopbackReply::json(R"({"score_histories":[]})");
    LoopbackReply banners = LoopbackReply::json("[]");
};

// That no history was asked can be judged only after the calendar has sent something, so the
// promotion request serves as the signal.
TEST_F(KestoCheckInCalendarTest, LoggedOutAsksNoHistory)
{
    auto calendar = open();
    ASSERT_TRUE(waitFor([&] { return server.requestCount("/UrlBase/kesto/salebanner.json") == 1; }));
    EXPECT_TRUE(billQueries.empty());
    EXPECT_TRUE(checkedDays(*calendar).empty());
}

TEST_F(KestoCheckInCalendarTest, TheServersHistoryMarksDaysAndIsKeptForTheNextCalendar)
{
    logIn();
    // January 2026: the grid runs from December 28 to January 31 (35 positions).
    bill = LoopbackReply::json(R"({"score_histories":[
        {"create_at":"2026-01-01 09:00:00"},{"create_at":"2026-01-01 21:00:00"},
        {"create_at":"2025-12-29 08:00:00"},{"create_at":"2026-01-05"},{"create_at":"垃圾"},
        {"create_at":7},{}]})");
    // Both entries of January 1 become "2026-1-1" and mark one position, and December 29 marks a
    // position of the previous month. The date without a time, the unreadable text, the number and
    // the empty entry mark nothing and do not stop the others.
    auto calendar = open();
    ASSERT_TRUE(waitFor([&] { return !checkedDays(*calendar).empty(); }));
    ASSERT_EQ(billQueries.size(), 1u);
    // This refers into billQueries, which may reallocate when another request is recorded, so it
    // must be read before the next calendar is opened.
    const auto& query = billQueries[0];
    auto value = [&](const char* key) {
        for (const auto& [k, v] : query)
            if (k == key) return v;
        return std::string("?");
    };
    EXPECT_EQ(value("user_id"), "u7");
    // The range asked for is that of the whole grid, from its first position to its last, not just
    // the current month. The end date shows the unpadded form that dateString uses.
    EXPECT_EQ(value("start_time"), "2025-12-28");
    EXPECT_EQ(value("end_time"), "2026-1-31");
    EXPECT_EQ(value("rule_type"), "sign");
    EXPECT_EQ(checkedDays(*calendar), std::vector<int>({1}));
    EXPECT_EQ(checkedDays(*calendar, CalendarPreviousMonthFlag), std::vector<int>({29}));

    // A new calendar shows the kept days before its own request is answered.
    bill = LoopbackReply::text("busy", 503);
    auto next = open();
    // There is no wait here on purpose: the marks must be in place as soon as open() returns, so
    // they can only come from the kept history.
    EXPECT_EQ(checkedDays(*next), std::vector<int>({1}));
    EXPECT_EQ(checkedDays(*next, CalendarPreviousMonthFlag), std::vector<int>({29}));
    ASSERT_TRUE(waitFor([&] { return billQueries.size() == 2; }));
    // Another user on the same phone sees none of them.
    logIn("u8");
    auto other = open();
    // The kept history belongs to a user id. The server still answers 503, so the new user's own
    // request cannot supply marks either.
    EXPECT_TRUE(checkedDays(*other).empty());
}

// The page asks again after a check-in while the first history is still out: both answers
// mark their days.
TEST_F(KestoCheckInCalendarTest, AHistoryAskedAgainWhileTheFirstIsOutKeepsBothAnswers)
{
    logIn();
    auto gate = std::make_shared<ReplyGate>();
    // The first answer is held back by the gate until release(), which makes the answers arrive in
    // the reverse order of the requests.
    auto first = gate->hold([] { return LoopbackReply::json(R"({"score_histories":[{"create_at":"2026-01-01 09:00:00"}]})"); });
    std::atomic<int> asked {0};
    // This takes the place of the fixture's handler for the path. It captures locals by reference,
    // so both requests have to be answered before the test ends, which the last wait ensures.
    server.handle("/UrlBase/integral/bill", [&](const LoopbackRequest& request) {
        if (asked++ == 0) return first(request);
        return LoopbackReply::json(R"({"score_histories":[{"create_at":"2026-01-02 09:00:00"}]})");
    });
    auto calendar = open();
    // Without this wait the second call could reach the server first and be the one held back.
    ASSERT_TRUE(gate->waitForArrivals(1));
    calendar->requestCheckInHistory();
    ASSERT_TRUE(waitFor([&] { return checkedDays(*calendar) == std::vector<int>({2}); }));
    gate->release();
    // The late answer adds day 1 and must leave day 2 marked: answers accumulate instead of
    // replacing each other.
    ASSERT_TRUE(waitFor([&] { return checkedDays(*calendar) == std::vector<int>({1, 2}); }));
}

TEST_F(KestoCheckInCalendarTest, AReplyWithoutHistoriesMarksNothingAndStillReloads)
{
    logIn();
    bill = LoopbackReply::json(R"({"status":1})");
    auto calendar = open();
    ASSERT_TRUE(waitFor([&] { return !billQueries.empty(); }));
    // A reload shows as a different cell object at the front of the grid. Holding the old cell
    // keeps its address from being reused, so the comparison below is reliable.
    auto before = calendar->gridView()->cells().front();
    ASSERT_TRUE(waitFor([&] { return calendar->gridView()->cells().front() != before; }));
    EXPECT_TRUE(checkedDays(*calendar).empty());
}

TEST_F(KestoCheckInCalendarTest, PromotionEntriesWithoutATimeAreSkippedAndTheRestMarked)
{
    // Only the text before the first comma is read as the time. "下午三点" does not parse, so the 11th
    // stays unmarked although a good time follows it, and the entry with two times marks the 12th
    // but not the 13th. The 9th lacks a time of day and is skipped.
    banners = LoopbackReply::json(R"([
        {"banner_type":1,"value":"2026-01-08 10:00:00","wap_url":"http://x.invalid/a"},
        {"banner_type":15,"value":""},
        {"banner_type":15},
        {"banner_type":15,"value":"2026-01-09"},
        {"banner_type":15,"value":"下午三点,2026-01-11 10:00:00"},
        {"banner_type":15,"value":"2026-01-12 10:00:00,2026-01-13 10:00:00"},
        {"banner_type":1,"value":"2026-01-08 20:00:00","wap_url":"http://x.invalid/b"}])");
    showWindow();
    auto calendar = open();
    window->addSubview(panel);
    ASSERT_TRUE(waitFor([&] { return !promotionDays(*calendar).empty(); }));
    // The tags are tapped where they are drawn, so the reloaded cells need their frames before any
    // touch is sent.
    window->layoutIfNeeded();
    EXPECT_EQ(promotionDays(*calendar), std::vector<int>({8, 12}));
    // The later entry of a day is the one kept.
    for (const auto& item : calendar->dateItemsArray())
        if (item->hasPromotionInformation && item->dateNumber == 8)
            EXPECT_EQ(item->promotionItem->dealVo->wapUrl, Value("http://x.invalid/b"));

    // A tap on each tag, where it is drawn, hands its entry over.
    std::vector<std::shared_ptr<KestoPromotionEntranceItem>> tapped;
    calendar->userDidTapCalendarPromotionInfo
        = [&](const std::shared_ptr<KestoPromotionEntranceItem>& entry) { tapped.push_back(entry); };
    for (std::size_t i = 0; i < calendar->dateItemsArray().size(); ++i) {
        // Cells and date items share one index, so the cell at i shows the item at i.
        auto cell = std::dynamic_pointer_cast<CalendarBackgroundCell>(calendar->gridView()->cells()[i]);
        ASSERT_TRUE(cell);
        if (cell->hasPromotionInfo) {
            ASSERT_TRUE(cell->promotionTag());
            EXPECT_TRUE(touch::tap(cell->promotionTag()));
            clock.advance(0.4); // not a double tap
        }
    }
    EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(KestoCheckInCalendarTest, ThePromotionRequestNamesTheChosenCity)
{
    // The city has to be chosen before the calendar is opened, because the request goes out at
    // that moment. It carries the city's id, not its name.
    auto city = std::make_shared<QKCityVo>();
    city->cityId = "5";
    city->name = "杭州";
    KestoDataModelSingleton::sharedInstance().setCity(Value(city));
    auto calendar = open();
    ASSERT_TRUE(waitFor([&] { return !bannerCities.empty(); }));
    EXPECT_EQ(bannerCities.front(), std::optional<std::string>("5"));
}

TEST_F(KestoCheckInCalendarTest, ATapOnAPromotionDayReachesTheHandlerThroughTheGrid)
{
    banners = LoopbackReply::json(R"([{"banner_type":15,"value":"2026-01-14 10:00:00"}])");
    showWindow();
    auto calendar = open();
    window->addSubview(panel);
    ASSERT_TRUE(waitFor([&] { return !promotionDays(*calendar).empty(); }));
    window->layoutIfNeeded();
    std::vector<std::shared_ptr<KestoPromotionEntranceItem>> tapped;
    calendar->userDidTapCalendarPromotionInfo
        = [&](const std::shared_ptr<KestoPromotionEntranceItem>& entry) { tapped.push_back(entry); };
    auto grid = calendar->gridView();
    // Gives the point at a fraction of the cell's width and half its height, converted from the
    // grid's coordinates to those in which the window takes taps.
    auto at = [&](int index, double across) {
        const Rect f = grid->frameOfCellAtIndex(index);
        return grid->convertPointToView(
            Point {f.origin.x + f.size.width * across, f.origin.y + f.size.height / 2}, nullptr);
    };
    // January 14, 2026 sits at index 17 (the 1st is a Thursday, at 4).
    ASSERT_TRUE(calendar->dateItemsArray()[17]->hasPromotionInformation);
    // 0.3 lies left of the tag, which begins at 0.65 of the width, so this tap has to be reported
    // through the grid's cell tap.
    window->sendTap(at(17, 0.3)); // on the day number
    clock.advance(0.4);
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(tapped[0], calendar->dateItemsArray()[17]->promotionItem);
    window->sendTap(at(17, 0.77)); // on the tag
    clock.advance(0.4);
    // Exactly one more entry: a tap on the tag must not be reported by both the tag and the grid.
    EXPECT_EQ(tapped.size(), 2u);
    // Another day, and a double tap on the promotion day, do nothing.
    window->sendTap(at(16, 0.5));
    clock.advance(0.4);
    // Two taps 0.1 seconds apart count as a double tap, whereas the 0.4 used elsewhere separates
    // single ones. The last advance gives a wrongly pending single tap time to show up before the
    // count.
    window->sendTap(at(17, 0.3));
    clock.advance(0.1);
    window->sendTap(at(17, 0.3));
    clock.advance(0.4);
    EXPECT_EQ(tapped.size(), 2u);
}

// Today's date is drawn in the title row above its red line, not across it.
TEST_F(KestoCheckInCalendarTest, TheTitleDateStaysAboveTheLine)
{
    // The returned calendar is not kept; the views remain in panel, which is all the rendering
    // needs.
    open();
    auto image = renderView(*panel, 2);
    ASSERT_TRUE(image);
    // Steps of half a point visit each pixel of the strip at scale 2. The end is exclusive, so the
    // second check stops at 32, just short of the line sampled at 32.5.
    const auto inked = [&](double from, double to) {
        for (double y = from; y < to; y += 0.5)
            for (double x = 0; x < 200; x += 0.5)
                if (rgbAt(*image, x, y, 2) != 0xFFFFFF) return true;
        return false;
    };
    EXPECT_TRUE(inked(6, 28)) << "the date is drawn";
    EXPECT_FALSE(inked(28, 32)) << "nothing of the date reaches down to the line";
    EXPECT_EQ(rgbAt(*image, 100, 32.5, 2), 0xE63955u);
}

// 221 and 229 lie just outside the range at either end. The values 222 to 225 also serve as band
// shapes elsewhere, so a code has meaning only together with the function it is passed to.
TEST(KestoCheckInCalendarWeekDays, TheCodesNameTheDaysFromMondayAndNothingElse)
{
    const std::vector<std::pair<int, std::optional<std::string>>> cases {{221, std::nullopt}, {222, "星期一"},
        {223, "星期二"}, {224, "星期三"}, {225, "星期四"}, {226, "星期五"}, {227, "星期六"}, {228, "星期日"},
        {229, std::nullopt}, {0, std::nullopt}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(KestoCheckInCalendarVCL::weekDayString(code), name) << code;
}

TEST_F(KestoCheckInCalendarTest, TheTitleIsTodayInChinaWhateverTheDevicesZone)
{
    // 2026-01-01 00:00 UTC: still December 31 in New York.
    setDeviceTimeZone("America/New_York");
    auto calendar = open();
    EXPECT_EQ(KestoCheckInCalendarVCL::theDateStringOfToday(), "2026年1月1日");
    // In New York it is 19:00 on December 31, so the grid shows December 2025 while the title,
    // fixed to GMT+8, already reads January 1, 2026.
    EXPECT_EQ(calendar->month(), 12);
    EXPECT_EQ(calendar->year(), 2025);
    // The month's 1st is the device's: December 1, 2025 was a Monday, January 1, 2026 a Thursday.
    EXPECT_EQ(KestoCheckInCalendarVCL::theFirstDaysWeekDayOfThisMonth(), 2);
    EXPECT_EQ(KestoCheckInCalendarVCL::theWeekDayStringOfFirstDayOfThisMonth(), "星期一");
    setDeviceTimeZone("Asia/Shanghai");
    // The first-day functions work out the month anew on each call, so they follow the zone change
    // without a new calendar: the device is now in January, whose 1st is a Thursday, 5 when Sunday
    // is 1.
    EXPECT_EQ(KestoCheckInCalendarVCL::theFirstDaysWeekDayOfThisMonth(), 5);
    EXPECT_EQ(KestoCheckInCalendarVCL::theWeekDayStringOfFirstDayOfThisMonth(), "星期四");
}

} // namespace
