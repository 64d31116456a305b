/*
 * Turns clock times into eased progress for an animation and reports its end to a completion
 * callback and to the groups it joined. didStart fixes the start that progressAt measures from and
 * counts the animation into its groups; didStop hands the outcome back to them. A group reports
 * once, when it is sealed and its count is back at zero.
 */
#include "platform/ui/Animation.h"

#include <cmath>
#include <limits>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

double Animation::currentMediaTime()
{
    return clock::now();
}

double Animation::activeDuration() const
{
    // Returned directly, because a zero duration times infinity would give NaN.
    if (std::isinf(repeatCount_)) return std::numeric_limits<double>::infinity();
    double cycles = repeatCount_ > 0 ? repeatCount_ : 1;
    return duration_ * cycles * (autoreverses_ ? 2 : 1);
}

std::optional<double> Animation::progressAt(double time) const
{
    double elapsed = time - startTime_;
    bool fillsBackwards = fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both;
    bool fillsForwards = fillMode_ == FillMode::Forwards || fillMode_ == FillMode::Both;
    if (elapsed < 0) {
        if (!fillsBackwards) return std::nullopt;
        return timing_.evaluate(0);
    }
    double active = activeDuration();
    if (elapsed >= active && !(fillsForwards || !removedOnCompletion_)) return std::nullopt;
    if (duration_ <= 0) return timing_.evaluate(1);
    double local = std::min(elapsed, active);
    double cycle = duration_ * (autoreverses_ ? 2 : 1);
    double inCycle = std::fmod(local, cycle);
    if (inCycle == 0 && local > 0) inCycle = cycle; // the end of a cycle, not its start
    double t = inCycle / duration_;
    // Folds the way back: with duration 2 and autoreverse, 3 seconds in gives t = 1.5, which
    // becomes 0.5.
    if (t > 1) t = 2 - t;
    return timing_.evaluate(t);
}

void Animation::didStart(double startTime)
{
    startTime_ = startTime;
    stopped_ = false;
    for (auto& group : groups_)
        group->add();
}

void Animation::didStop(bool finished)
{
    if (stopped_) return;
    stopped_ = true;
    // Keep ourselves and the callbacks alive while they run.
    auto self = shared_from_this();
    auto groups = std::move(groups_);
    if (completion_) {
        auto completion = completion_;
        completion(finished);
    }
    for (auto& group : groups)
        group->stopped(finished);
}

void Animation::addToGroup(const std::shared_ptr<AnimationCompletionGroup>& group)
{
    if (group) groups_.push_back(group);
}

void AnimationCompletionGroup::stopped(bool finished)
{
    if (!finished) allFinished_ = false;
    --pending_;
    // A count that reaches zero before seal() reports nothing here; seal() then posts the result.
    if (sealed_ && pending_ == 0 && !reported_) {
        reported_ = true;
        if (completion_) completion_(allFinished_);
    }
}

void AnimationCompletionGroup::seal()
{
    sealed_ = true;
    if (pending_ > 0 || reported_) return;
    reported_ = true;
    if (!completion_) return;
    // Captures copies, so the callback can still run if the group is gone by then.
    RunLoop::main().post([completion = completion_, finished = allFinished_] { completion(finished); });
}

} // namespace platform
