#pragma once

#include "platform/ui/Animation.h"

namespace platform {

// Moves one key path (LayerState.h) from a value to a value. A missing end takes the
// layer's value at that moment, so an animation added after setting the model value
// runs from `fromValue` to the new value.
class BasicAnimation : public Animation {
public:
    static std::shared_ptr<BasicAnimation> make(std::string keyPath);
    explicit BasicAnimation(MakeKey, std::string keyPath)
        : keyPath_(std::move(keyPath))
    {
    }

    const std::string& keyPath() const { return keyPath_; }
    const std::optional<AnimatedValue>& fromValue() const { return from_; }
    void setFromValue(std::optional<AnimatedValue> value) { from_ = std::move(value); }
    const std::optional<AnimatedValue>& toValue() const { return to_; }
    void setToValue(std::optional<AnimatedValue> value) { to_ = std::move(value); }

    void apply(LayerState& state, double progress) const override;

private:
    std::string keyPath_;
    std::optional<AnimatedValue> from_;
    std::optional<AnimatedValue> to_;
};

} // namespace platform
