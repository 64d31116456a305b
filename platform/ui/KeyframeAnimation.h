#pragma once

#include <vector>

#include "platform/ui/Animation.h"

namespace platform {

// Moves one key path through a list of values. keyTimes (0...1, one per value, rising)
// place them in the cycle; without them the values are spread evenly.
class KeyframeAnimation : public Animation {
public:
    enum class CalculationMode { Linear, Discrete };

    static std::shared_ptr<KeyframeAnimation> make(std::string keyPath);
    explicit KeyframeAnimation(MakeKey, std::string keyPath)
        : keyPath_(std::move(keyPath))
    {
    }

    const std::string& keyPath() const { return keyPath_; }
    const std::vector<AnimatedValue>& values() const { return values_; }
    void setValues(std::vector<AnimatedValue> values) { values_ = std::move(values); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> keyTimes) { keyTimes_ = std::move(keyTimes); }
    // The pace of each segment between two values (one fewer than the values); a list of
    // another length leaves every segment linear.
    const std::vector<TimingFunction>& timingFunctions() const { return timingFunctions_; }
    void setTimingFunctions(std::vector<TimingFunction> functions) { timingFunctions_ = std::move(functions); }
    CalculationMode calculationMode() const { return mode_; }
    void setCalculationMode(CalculationMode mode) { mode_ = mode; }

    // The value at progress 0...1 (nullopt without values).
    std::optional<AnimatedValue> valueAt(double progress) const;
    void apply(LayerState& state, double progress) const override;

private:
    std::string keyPath_;
    std::vector<AnimatedValue> values_;
    std::vector<double> keyTimes_;
    std::vector<TimingFunction> timingFunctions_;
    CalculationMode mode_ = CalculationMode::Linear;
};

} // namespace platform
