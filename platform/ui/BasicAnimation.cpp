/*
 * Blends one key path of a layer state between two ends and writes the result back.
 */
#include "platform/ui/BasicAnimation.h"

namespace platform {

std::shared_ptr<BasicAnimation> BasicAnimation::make(std::string keyPath)
{
    return makeShared<BasicAnimation>(std::move(keyPath));
}

void BasicAnimation::apply(LayerState& state, double progress) const
{
    auto current = valueForKeyPath(state, keyPath_);
    // A key path with no value in this state is left alone.
    if (!current) return;
    AnimatedValue from = from_.value_or(*current);
    AnimatedValue to = to_.value_or(*current);
    setValueForKeyPath(state, keyPath_, interpolate(from, to, progress));
}

} // namespace platform
