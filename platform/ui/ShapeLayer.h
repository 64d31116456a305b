#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Layer.h"

namespace platform {

class Canvas;

enum RectCorner : unsigned {
    RectCornerTopLeft = 1 << 0,
    RectCornerTopRight = 1 << 1,
    RectCornerBottomLeft = 1 << 2,
    RectCornerBottomRight = 1 << 3,
    RectCornerAllCorners = 0xF,
};

// A rectangle with the chosen corners rounded: circular corners of the radii's width,
// clamped to half the shorter side, as the platform's rounded-rectangle path.
struct RoundedRectPath {
    Rect rect;
    unsigned corners = RectCornerAllCorners;
    Size radii;
};
void addRoundedRectPath(Canvas& canvas, const RoundedRectPath& path);

// A layer that is a shape: its path in its own coordinates. As another layer's mask
// (Layer::setMask) only what the path covers of that layer stays.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> make();
    using Layer::Layer;

    const std::optional<RoundedRectPath>& path() const { return path_; }
    void setPath(std::optional<RoundedRectPath> path) { path_ = std::move(path); }

private:
    std::optional<RoundedRectPath> path_;
};

// A layer masked by a shape, for a view's own layer class through makeWithLayerClass:
// its mask is the layer's mask (Layer::mask), seen as a shape layer.
class MaskedLayer : public Layer {
public:
    static std::shared_ptr<MaskedLayer> make();
    using Layer::Layer;

    std::shared_ptr<ShapeLayer> mask() const { return std::dynamic_pointer_cast<ShapeLayer>(Layer::mask()); }
    void setMask(std::shared_ptr<ShapeLayer> mask) { Layer::setMask(std::move(mask)); }
};

} // namespace platform
