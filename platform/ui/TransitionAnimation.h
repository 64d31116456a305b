#pragma once

#include <string>

#include "platform/ui/Animation.h"

namespace platform {

// Transition kinds and directions (any other text is kept as given).
inline constexpr const char* TransitionFade = "fade";
inline constexpr const char* TransitionPush = "push";
inline constexpr const char* TransitionReveal = "reveal";
inline constexpr const char* TransitionMoveIn = "moveIn";
inline constexpr const char* TransitionFromLeft = "fromLeft";
inline constexpr const char* TransitionFromRight = "fromRight";
inline constexpr const char* TransitionFromTop = "fromTop";
inline constexpr const char* TransitionFromBottom = "fromBottom";

// A transition of a layer's whole content from what it showed to what it shows now. The
// headless renderer draws the final content at once; the animation is kept for its time
// and its completion, and so a test can read which transition ran.
class TransitionAnimation : public Animation {
public:
    static std::shared_ptr<TransitionAnimation> make(
        std::string type = TransitionFade, std::string subtype = {});
    TransitionAnimation(MakeKey, std::string type, std::string subtype)
        : type_(std::move(type))
        , subtype_(std::move(subtype))
    {
    }

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::string& subtype() const { return subtype_; }
    void setSubtype(std::string subtype) { subtype_ = std::move(subtype); }

    void apply(LayerState&, double) const override { }

private:
    std::string type_;
    std::string subtype_;
};

} // namespace platform
