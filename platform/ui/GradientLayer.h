#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Layer.h"

namespace platform {

// A layer that paints a linear gradient over its background, under its contents and
// sublayers: colours at locations (0...1; evenly spaced where none is given) from
// startPoint to endPoint, both in the unit square of the bounds. Without colours it
// draws as a plain layer. Colours, locations and the two points are animatable ("colors",
// "locations", "startPoint", "endPoint"); a free layer in a tree animates their changes
// implicitly, a view's backing layer never does.
class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> make();
    using Layer::Layer;

    const std::vector<Color>& colors() const { return model().colors; }
    void setColors(std::vector<Color> colors) { changeValue("colors", std::move(colors)); }
    const std::vector<double>& locations() const { return model().locations; }
    void setLocations(std::vector<double> locations) { changeValue("locations", std::move(locations)); }
    Point startPoint() const { return model().startPoint; }
    void setStartPoint(Point point) { changeValue("startPoint", point); }
    Point endPoint() const { return model().endPoint; }
    void setEndPoint(Point point) { changeValue("endPoint", point); }

protected:
    std::shared_ptr<BasicAnimation> actionForKey(std::string_view keyPath) override;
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
