#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"

class KestoOrderBVO;

// The exchange-order states and what both order screens show for each: one table for
// the list row and the detail screen, and the pay count-down an unpaid order runs until
// its cancel time.

inline constexpr int KestoOrderStateAwaitingPayment = 1;
inline constexpr int KestoOrderStateAwaitingShipment = 2;
inline constexpr int KestoOrderStateShipped = 3;
inline constexpr int KestoOrderStateCompleted = 5;
inline constexpr int KestoOrderStateClosed = 7;

// The integer value of orderState; missing or not numeric gives 0.
int KestoOrderStateNumber(const KestoOrderBVO& order);

// What a list row shows: its heading (nullopt: the record's stateDesc) and buttons.
struct KestoOrderListRowLook {
    std::optional<std::string> heading;
    std::optional<std::string> actionTitle; // the pay/confirm button, shown when set
    bool deleteButton = false;
    bool countsDown = false;
};
KestoOrderListRowLook KestoOrderListRowLookForState(int state);

// The detail's own state: 1, 2, 3, 5 and 7 as they are, any other 0.
int KestoOrderDetailStatus(int state);

// What the detail shows for its status (KestoOrderDetailStatus): the status line (nullopt:
// stateDesc; for 1 the count-down text while it is not empty), the navigation button, and
// where the cancel and delete buttons show.
struct KestoOrderDetailLook {
    std::optional<std::string> heading;
    std::optional<std::string> actionTitle;
    bool cancelOnGoods = false;
    bool deleteOnStatus = false;
    bool countsDown = false;
};
KestoOrderDetailLook KestoOrderDetailLookForStatus(int status);

// The pay count-down of a state-1 order: the remaining seconds to startTime and the text
// shown for them, ticking each second on the main run loop. The owner hands start() its
// tick, which calls tick() and runs its own end-of-time action when tick() answers false.
// Main thread.
class KestoOrderPayCountdown {
public:
    // 978307200: the seconds from 1970 to 2001, which a missing date used to give; it
    // counts as no count-down.
    static constexpr double referenceDateOffset = 978307200;

    KestoOrderPayCountdown() = default;
    KestoOrderPayCountdown(const KestoOrderPayCountdown&) = delete;
    KestoOrderPayCountdown& operator=(const KestoOrderPayCountdown&) = delete;
    ~KestoOrderPayCountdown() { stop(); }

    // The end of the count-down, "yyyy-MM-dd HH:mm:ss" in the device's zone.
    std::optional<std::string> startTime;
    // The remaining seconds.
    double totalSeconds = 0;
    // The text to show; nullopt before the first display, empty once it ended.
    std::optional<std::string> displayTime;

    // The remaining seconds of startTime from now: -1 without one, 0 when it does not read.
    static double remainingSeconds(const std::optional<std::string>& cancelTime);
    // The text for a positive remaining time ("等待买家付款（1小时2分5秒）", the days
    // dropped); empty for no count-down.
    static std::string displayText(double remaining);

    void timeCalculate() { totalSeconds = remainingSeconds(startTime); }
    // Builds displayTime from totalSeconds; no count-down sets both to 0 and empty.
    void timeDisplay();
    bool counting() const { return totalSeconds > 0 && totalSeconds != referenceDateOffset; }

    bool isRunning() const { return timer_.isValid(); }
    // A repeating 1 s timer calling the tick, unless one runs; the tick runs once at once.
    void start(std::function<void()> tick);
    void stop();
    // One tick: true while it runs (show displayTime when not empty); false once time is
    // up, with the timer stopped.
    bool tick();

private:
    platform::TimerId timer_;
};
