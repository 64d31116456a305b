/*
 * Finds the two neighbouring values around a progress, blends them at the pace of their segment,
 * and writes the result into the layer state under the key path.
 */
#include "platform/ui/KeyframeAnimation.h"

#include <algorithm>

namespace platform {

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::make(std::string keyPath)
{
    return makeShared<KeyframeAnimation>(std::move(keyPath));
}

std::optional<AnimatedValue> KeyframeAnimation::valueAt(double progress) const
{
    if (values_.empty()) return std::nullopt;
    size_t n = values_.size();
    if (n == 1) return values_[0];
    auto timeOf = [&](size_t i) {
        // Key times of another count than the values are ignored: five values then fall at 0,
        // 0.25, 0.5, 0.75 and 1.
        if (keyTimes_.size() == n) return keyTimes_[i];
        return static_cast<double>(i) / static_cast<double>(n - 1);
    };
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress <= timeOf(0)) return values_[0];
    for (size_t i = 1; i < n; ++i) {
        double t1 = timeOf(i);
        if (progress > t1) continue;
        // A discrete segment holds its earlier value and takes the later one only when progress
        // lands exactly on its time.
        if (mode_ == CalculationMode::Discrete) return progress == t1 ? values_[i] : values_[i - 1];
        double t0 = timeOf(i - 1);
        double local = t1 > t0 ? (progress - t0) / (t1 - t0) : 1;
        if (timingFunctions_.size() + 1 == n) local = timingFunctions_[i - 1].evaluate(local);
        return interpolate(values_[i - 1], values_[i], local);
    }
    return values_.back();
}

void KeyframeAnimation::apply(LayerState& state, double progress) const
{
    if (auto value = valueAt(progress)) setValueForKeyPath(state, keyPath_, *value);
}

} // namespace platform
