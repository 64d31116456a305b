#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Layer.h"

namespace platform {

// A layer that paints a linear gradient over its background, under its contents and
// sublayers: colours at locations (0...1; evenly spaced when empty) from startPoint to
// endPoint, both in the unit square of the bounds. Without colours it draws as a plain layer.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make();
    using Layer::Layer;

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); }
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point point) { startPoint_ = point; }
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point point) { endPoint_ = point; }

private:
    std::vector<Color> colors_;
    std::vector<double> locations_;
    Point startPoint_ {0.5, 0};
    Point endPoint_ {0.5, 1};
};

namespace detail {
// The backing layer of the next view made on this thread (taken by its constructor).
void setNextBackingLayer(std::function<std::shared_ptr<Layer>()> make);
std::shared_ptr<Layer> takeNextBackingLayer();
} // namespace detail

// Makes a view of class V whose backing layer is of class L, as a view class that names
// its layer class: makeWithLayerClass<GradientLayer, MyButton>(frame).
template <typename L, typename V, typename... Args> std::shared_ptr<V> makeWithLayerClass(Args&&... args)
{
    detail::setNextBackingLayer([] { return makeShared<L>(); });
    auto view = makeShared<V>(std::forward<Args>(args)...);
    detail::setNextBackingLayer(nullptr);
    return view;
}

} // namespace platform
