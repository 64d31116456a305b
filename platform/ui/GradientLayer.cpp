#include "platform/ui/GradientLayer.h"

#include "platform/ui/BasicAnimation.h"

namespace platform {

namespace {
thread_local std::function<std::shared_ptr<Layer>()> nextBackingLayer;
}

std::shared_ptr<GradientLayer> GradientLayer::make()
{
    return makeShared<GradientLayer>();
}

std::shared_ptr<BasicAnimation> GradientLayer::actionForKey(std::string_view keyPath)
{
    // View animations move a view's own properties, not the gradient its layer paints.
    const bool gradientKey
        = keyPath == "colors" || keyPath == "locations" || keyPath == "startPoint" || keyPath == "endPoint";
    if (gradientKey && owningView()) return nullptr;
    return Layer::actionForKey(keyPath);
}

namespace detail {

void setNextBackingLayer(std::function<std::shared_ptr<Layer>()> make)
{
    nextBackingLayer = std::move(make);
}

std::shared_ptr<Layer> takeNextBackingLayer()
{
    // One view only: the subviews its constructor makes get plain layers.
    if (!nextBackingLayer) return Layer::make();
    auto make = std::move(nextBackingLayer);
    nextBackingLayer = nullptr;
    return make();
}

} // namespace detail

} // namespace platform
