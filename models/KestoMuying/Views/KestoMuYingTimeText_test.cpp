// The sale-time texts of the brand tiles, the brand deal list and the deal tiles, at
// 2026-01-01 08:00:00 in Shanghai.
#include "models/KestoMuying/Views/KestoMuYingTimeText.h"

#include <gtest/gtest.h>

#include "tests/support/KestoTest.h"
#include "tests/support/VirtualClock.h"

namespace {

// GoogleTest builds a new fixture for each test, so the clock scope begins and ends with every one
// of them.
class KestoMuYingTimeTextTest : public KestoTest {
protected:
    VirtualClockScope clock;
};

TEST_F(KestoMuYingTimeTextTest, BrandTimes)
{
    // `tile` is the text expected with endedText on, `list` with it off; they differ just in the
    // row whose sale is over. `clock` is a part of the picture's name.
    struct Case {
        const char* begin;
        const char* end;
        const char* tile;
        const char* list;
        // Rows come in pairs around the limits: 08:00:00 and 08:00:01 the next day separate hours
        // from days, 09:00:00 and 09:00:01 separate minutes from hours.
        const char* clock;
    } cases[] = {
        {"2026-01-01 10:00:00", "2026-01-05 10:00:00", "今日10时开卖", "今日10时开卖", "willsold"},
        {"2026-01-02 09:00:00", "2026-01-05 10:00:00", "明日9时开卖", "明日9时开卖", "willsold"},
        {"2026-01-01 23:30:00", "", "今日23时开卖", "今日23时开卖", "willsold"},
        {"2026-01-04 10:00:00", "", "3天后开卖", "3天后开卖", "willsold"},
        {"", "2026-01-02 08:00:00", "剩24小时", "剩24小时", "hour"},
        {"", "2026-01-02 08:00:01", "剩1天", "剩1天", "day"},
        {"", "2026-01-01 09:00:00", "剩60分钟", "剩60分钟", "hour"},
        {"", "2026-01-01 09:00:01", "剩1小时", "剩1小时", "hour"},
        {"", "2026-01-01 08:00:59", "即将下架", "即将下架", "hour"},
        {"", "2026-01-01 08:01:00", "剩1分钟", "剩1分钟", "hour"},
        {"2025-12-01 10:00:00", "2025-12-31 08:00:00", "已下架", "", "willsold"},
        {"soon", "later", "", "", ""},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a picture reported for one row can't satisfy the next.
        std::string picture;
        auto note = [&](const char* name) { picture = name; };
        EXPECT_EQ(KestoMuYingBrandTimeText(std::string(c.end), std::string(c.begin), true, note), c.tile)
            << c.begin << " / " << c.end;
        EXPECT_NE(picture.find(c.clock), std::string::npos) << c.begin << " / " << c.end << " " << picture;
        // The empty callback also checks that the text doesn't depend on anyone receiving the
        // picture.
        EXPECT_EQ(KestoMuYingBrandTimeText(std::string(c.end), std::string(c.begin), false, {}), c.list)
            << c.begin << " / " << c.end;
    }
}

TEST_F(KestoMuYingTimeTextTest, DealTimes)
{
    // The first row ends before it begins, which pins the order of the checks: the begin time
    // wins. The row at 08:00:59 has 59 seconds left, and 59 / 60 gives 0 minutes.
    struct Case {
        const char* begin;
        const char* end;
        const char* text;
    } cases[] = {
        {"2026-01-01 10:00:00", "2025-12-31 08:00:00", "      未开始"},
        {"", "2026-01-02 08:00:01", "      剩1天"},
        {"", "2026-01-02 08:00:00", "      剩24小时"},
        {"", "2026-01-01 09:00:01", "      剩1小时"},
        {"", "2026-01-01 09:00:00", "      剩60分钟"},
        {"", "2026-01-01 08:00:59", "      剩0分钟"},
        {"", "2025-12-31 08:00:00", ""},
        {"", "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KestoMuYingDealTimeText(std::string(c.end), std::string(c.begin), {}), c.text)
            << c.begin << " / " << c.end;
}

} // namespace
