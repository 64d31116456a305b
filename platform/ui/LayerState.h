#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"

namespace platform {

// The animatable properties of a layer: its model values, or what is on screen at one
// moment (the presentation), when the running animations are applied to them.
struct LayerState {
    Rect bounds;
    Point position;
    Point anchorPoint {0.5, 0.5};
    AffineTransform transform;
    double zPosition = 0;
    double opacity = 1;
    std::optional<Color> backgroundColor;
    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    Size shadowOffset {0, -3};
    double shadowRadius = 3;
    double shadowOpacity = 0;
    // A gradient layer's colours, their locations and its axis (a plain layer has none).
    std::vector<Color> colors;
    std::vector<double> locations;
    Point startPoint {0.5, 0};
    Point endPoint {0.5, 1};

    // The rectangle the layer covers in its superlayer: the bounds turned by the
    // transform about the anchor point, moved to the position (a bounding box).
    Rect frame() const;
    // Sets position and bounds size so that frame() is the given rectangle; with a
    // transform that turns by a quarter, width and height are exchanged.
    void setFrame(const Rect& frame);

    // Maps a point of the layer's own space into its superlayer's space, and back.
    Point convertToSuperlayer(Point p) const;
    Point convertFromSuperlayer(Point p) const;
    // The whole map from the layer's space into the superlayer's.
    AffineTransform transformToSuperlayer() const;
};

// A value an animation moves between.
using AnimatedValue
    = std::variant<double, Point, Size, Rect, AffineTransform, Color, std::vector<double>, std::vector<Color>>;

// Linear interpolation; transforms go through translation, rotation (shortest way) and
// scale, so a quarter turn stays a rotation. Lists move item by item when both are of one
// length. Values of different kinds, or lists of different lengths, give `to`.
AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double t);

// Key paths that animations address: "position", "position.x", "position.y", "bounds",
// "bounds.size", "bounds.origin", "anchorPoint", "transform", "transform.rotation"
// (also ".z"), "transform.scale" (also ".x", ".y"), "transform.translation.x" / ".y",
// "zPosition", "opacity", "backgroundColor", "cornerRadius", "borderWidth", "borderColor",
// "shadowColor", "shadowOffset", "shadowRadius", "shadowOpacity", and a gradient's
// "colors", "locations", "startPoint", "endPoint". nullopt for others.
std::optional<AnimatedValue> valueForKeyPath(const LayerState& state, std::string_view keyPath);
// Writes a value of the right kind; false for an unknown key path or a wrong kind.
bool setValueForKeyPath(LayerState& state, std::string_view keyPath, const AnimatedValue& value);

} // namespace platform
