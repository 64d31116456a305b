/*
 * Keeps a stack of open animation blocks and builds each animation from the innermost one's
 * settings. Contexts and repeat counts sit in two parallel stacks, pushed and popped together so
 * that both tops belong to the same block. A separate flag hides the stack without emptying it, so
 * open blocks take effect again once it is back on. None of this state is locked.
 */
#include "platform/ui/ViewAnimation.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/ViewAnimationRepeat.h"

namespace platform::detail {

namespace {
std::vector<ViewAnimationContext>& contexts()
{
    static std::vector<ViewAnimationContext> stack;
    return stack;
}
// The repeat count each open block asked for (0: as its options say), beside contexts().
std::vector<double>& repeatCounts()
{
    static std::vector<double> stack;
    return stack;
}
bool& enabledFlag()
{
    static bool enabled = true;
    return enabled;
}

TimingFunction curveOf(ViewAnimationOptions options)
{
    // The mask drops the transition bits from 20 up: CrossDissolve with EaseOut is 0x520000,
    // shifted 0x52, masked 2.
    switch ((options >> 16) & 0xf) {
    case 1:
        return TimingFunction::easeIn();
    case 2:
        return TimingFunction::easeOut();
    case 3:
        return TimingFunction::linear();
    default:
        return TimingFunction::easeInEaseOut();
    }
}
} // namespace

ViewAnimationContext* currentViewAnimation()
{
    if (!enabledFlag() || contexts().empty()) return nullptr;
    // Points into the vector, so a later push or pop can leave it dangling; use it at once.
    return &contexts().back();
}

void pushViewAnimation(ViewAnimationContext context)
{
    contexts().push_back(std::move(context));
    repeatCounts().push_back(0);
}

void popViewAnimation()
{
    if (!contexts().empty()) contexts().pop_back();
    if (!repeatCounts().empty()) repeatCounts().pop_back();
}

std::shared_ptr<BasicAnimation> viewAnimationAction(std::string_view keyPath)
{
    ViewAnimationContext* context = currentViewAnimation();
    if (!context) return nullptr;
    auto animation = BasicAnimation::make(std::string(keyPath));
    animation->setDuration(context->duration);
    animation->setTimingFunction(curveOf(context->options));
    if (context->delay > 0) {
        animation->setBeginTime(Animation::currentMediaTime() + context->delay);
        // The model value is already the final one, so the start value has to fill the delay.
        animation->setFillMode(FillMode::Backwards);
    }
    // An explicit count wins over the repeat option, which would run without end.
    const double count = repeatCounts().empty() ? 0 : repeatCounts().back();
    if (count > 0)
        animation->setRepeatCount(count);
    else if (context->options & ViewAnimationOptionRepeat)
        animation->setRepeatCount(std::numeric_limits<double>::infinity());
    if (context->options & ViewAnimationOptionAutoreverse) animation->setAutoreverses(true);
    if (context->group) animation->addToGroup(context->group);
    return animation;
}

bool viewAnimationsEnabled()
{
    return enabledFlag();
}

void setViewAnimationsEnabled(bool enabled)
{
    enabledFlag() = enabled;
}

} // namespace platform::detail

namespace platform {

void setViewAnimationRepeatCount(double count)
{
    auto& counts = detail::repeatCounts();
    // Reaches only the innermost block, and only animations made after this call, since each reads
    // the count when built.
    if (!counts.empty() && count > 0 && std::isfinite(count)) counts.back() = count;
}

} // namespace platform
