/*
 * Maps an order's state number to what the list row and the detail screen show, and runs the
 * countdown for orders awaiting payment. The list look takes the raw state, while the detail look
 * takes the result of KestoOrderDetailStatus. A countdown is driven from outside: the callback
 * given to start() calls tick(), which refreshes the remaining time and its text until none is
 * left.
 */
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderStates.h"

#include <cmath>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoOrderBVO.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Format.h"

int KestoOrderStateNumber(const KestoOrderBVO& order)
{
    return order.orderState.intValue();
}

KestoOrderListRowLook KestoOrderListRowLookForState(int state)
{
    switch (state) {
    case KestoOrderStateAwaitingPayment:
        return {std::string("等待买家付款"), std::string("付款"), false, true};
    case KestoOrderStateShipped:
        return {std::nullopt, std::string("确认收货"), false, false};
    // A state that is missing or unreadable reads as 0 and can be deleted from the list, unlike an
    // unlisted number such as 4.
    case 0:
    case KestoOrderStateCompleted:
    case KestoOrderStateClosed:
        return {std::nullopt, std::nullopt, true, false};
    default:
        return {};
    }
}

// Folds states without a detail look into 0, so 4 becomes 0 while 5 stays 5.
int KestoOrderDetailStatus(int state)
{
    switch (state) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 7:
        return state;
    default:
        return 0;
    }
}

KestoOrderDetailLook KestoOrderDetailLookForStatus(int status)
{
    switch (status) {
    case KestoOrderStateAwaitingPayment:
        return {std::string("等待买家付款"), std::string("付款"), true, false, true};
    case KestoOrderStateAwaitingShipment:
        return {std::string("等待卖家发货"), std::nullopt, false, false, false};
    case KestoOrderStateShipped:
        return {std::string("已发货"), std::string("确认收货"), false, false, false};
    case KestoOrderStateCompleted:
        return {std::string("交易成功"), std::nullopt, false, true, false};
    case KestoOrderStateClosed:
        return {std::string("交易关闭"), std::nullopt, false, true, false};
    default:
        return {};
    }
}

double KestoOrderPayCountdown::remainingSeconds(const std::optional<std::string>& cancelTime)
{
    // -1 marks a missing time and 0 an unreadable one; a past time is negative too.
    if (!cancelTime) return -1;
    const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    const auto end = format.dateFromString(*cancelTime);
    return end ? end->timeIntervalSinceNow() : 0;
}

std::string KestoOrderPayCountdown::displayText(double remaining)
{
    // Written as a negation so that NaN also gives an empty text.
    if (!(remaining > 0) || remaining == referenceDateOffset) return {};
    // For 90061.5 this drops 1 day, leaving 3661.5 seconds: 1 hour, 1 minute and 1 second.
    const double days = std::trunc(remaining / 86400);
    const int h = static_cast<int>((remaining - days * 86400) / 3600);
    const int m = static_cast<int>((remaining - days * 86400 - h * 3600.0) / 60);
    const int s = static_cast<int>(remaining - days * 86400 - h * 3600.0 - m * 60.0);
    if (h >= 1) return platform::stringWithFormat("等待买家付款（%d小时%d分%d秒）", h, m, s);
    return platform::stringWithFormat("等待买家付款（%d分%d秒）", m, s);
}

void KestoOrderPayCountdown::timeDisplay()
{
    if (!counting()) {
        totalSeconds = 0;
        displayTime = std::string();
        return;
    }
    displayTime = displayText(totalSeconds);
}

void KestoOrderPayCountdown::start(std::function<void()> tick)
{
    // A second start while running is ignored, so the first callback stays in use.
    if (isRunning() || !tick) return;
    // Scheduled before the immediate call, so a countdown that is already over can cancel its
    // timer from within that call.
    timer_ = platform::RunLoop::main().scheduleTimer(1, true, tick);
    tick();
}

void KestoOrderPayCountdown::stop()
{
    if (timer_.isValid()) platform::RunLoop::main().cancel(timer_);
    timer_ = platform::TimerId();
}

bool KestoOrderPayCountdown::tick()
{
    // The old remaining time is tested before the new one is read. The tick that reaches zero
    // therefore clears the text but still returns true, and the next one stops the timer and
    // reports the end.
    timeDisplay();
    if (!counting()) {
        stop();
        return false;
    }
    timeCalculate();
    timeDisplay();
    return true;
}
