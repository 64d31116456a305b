#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/LayerState.h"
#include "platform/ui/TimingFunction.h"

namespace platform {

class AnimationCompletionGroup;

// What an animation shows outside its active time.
enum class FillMode { Removed, Forwards, Backwards, Both };

// An animation of a layer, added under a key (Layer::addAnimation). Times are seconds on
// the process clock (clock::now()); it ends on the main run loop's timers, so on the
// virtual clock it ends when a test advances past it. A running animation changes only
// the presentation (Layer::presentation()), never the model values.
//
// One animation object runs on one layer: add a fresh one to each layer.
class Animation : public Object {
public:
    using Completion = std::function<void(bool finished)>;

    // Now on the clock animations run on (beginTime is measured on it).
    static double currentMediaTime();

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    // The absolute clock time the animation starts at; 0 starts it when added.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double time) { beginTime_ = time; }
    const TimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(TimingFunction timing) { timing_ = timing; }
    // 0 plays once; infinity repeats until removed. Fractions play part of a cycle.
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count > 0 ? count : 0; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool autoreverses) { autoreverses_ = autoreverses; }
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool removed) { removedOnCompletion_ = removed; }
    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }

    // Called once when the animation stops: finished is true when it ran to its end,
    // false when it was removed or replaced before.
    void setCompletion(Completion completion) { completion_ = std::move(completion); }

    // The resolved start (valid once added to a layer).
    double startTime() const { return startTime_; }
    // Duration of all repetitions (infinity for an endless one).
    double activeDuration() const;
    // The eased progress of the current cycle at the time (0...1), or nullopt when the
    // animation has no effect then.
    std::optional<double> progressAt(double time) const;
    // Writes the animated value at the eased progress into the state.
    virtual void apply(LayerState& state, double progress) const = 0;

    // Layer's bookkeeping.
    void didStart(double startTime);
    void didStop(bool finished);
    bool hasStopped() const { return stopped_; }
    // Joins a group; counted from when the animation is added to a layer.
    void addToGroup(const std::shared_ptr<AnimationCompletionGroup>& group);

protected:
    Animation() = default;

private:
    double duration_ = 0.25;
    double beginTime_ = 0;
    TimingFunction timing_ = TimingFunction::defaultTiming();
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    bool removedOnCompletion_ = true;
    FillMode fillMode_ = FillMode::Removed;
    Completion completion_;
    double startTime_ = 0;
    bool stopped_ = false;
    std::vector<std::shared_ptr<AnimationCompletionGroup>> groups_;
};

using AnimationPtr = std::shared_ptr<Animation>;

// Counts the animations started together (one View::animate call, one transaction)
// and reports once, when the last of them stops, whether all finished.
class AnimationCompletionGroup {
public:
    explicit AnimationCompletionGroup(std::function<void(bool)> completion)
        : completion_(std::move(completion))
    {
    }
    void add() { ++pending_; }
    void stopped(bool finished);
    // No more animations join; reports at once (on the next run of the loop) when none did.
    void seal();

private:
    std::function<void(bool)> completion_;
    int pending_ = 0;
    bool allFinished_ = true;
    bool sealed_ = false;
    bool reported_ = false;
};

} // namespace platform
