#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"

// Counts a lottery's time left down once a second as "剩%d天%d时%d分%d秒", the zero days,
// hours and minutes dropped. A count that has nothing left at start hides the label with
// empty text; otherwise the time left shows from the start on. The one-second timer on the
// main run loop stops once the count ends. Main thread.
class KestoTimeLabel : public platform::Label {
public:
    // 978307200 s (1970 to 2001) stands for a time that was not set.
    static constexpr std::int64_t notSetSpan = 978307200;

    static std::shared_ptr<KestoTimeLabel> make(const platform::Rect& frame = {});
    KestoTimeLabel(MakeKey key, const platform::Rect& frame);
    ~KestoTimeLabel() override;

    std::int32_t totalSeconds() const { return totalSeconds_; }
    void setTotalSeconds(std::int32_t seconds) { totalSeconds_ = seconds; }
    bool counting() const;

    // The span from the begin time (now when absent or empty) to the end time. Given the same
    // begin and end again while it counts them, it goes on counting.
    void startTimerBeginTime(
        const std::optional<std::string>& beginTime, const std::optional<std::string>& endTime);
    // From now to the end time.
    void startTimer(const std::optional<std::string>& endTime);
    void countDown();
    void timeDisplay();
    // Told after each new text, so a view that places things by the text's width can redo it.
    void setTextChanged(std::function<void()> changed) { textChanged_ = std::move(changed); }

    // "剩%d天%d时%d分%d秒" of the seconds with the zero parts dropped.
    static std::string textForSeconds(std::int64_t seconds);
    // At least two digits.
    static std::string zeroString(int number);
    // Whole seconds from the begin (now when absent or empty) to the end; 0 when the end does
    // not parse, when nothing is left, or for the not-set span.
    static std::int32_t secondsBetween(
        const std::optional<std::string>& beginTime, const std::optional<std::string>& endTime);

private:
    void schedule();
    void invalidate();
    std::optional<platform::TimerId> timer_;
    std::int32_t totalSeconds_ = 0;
    // The begin and end being counted down, when the begin was given.
    std::optional<std::pair<std::string, std::optional<std::string>>> counted_;
    std::function<void()> textChanged_;
};
