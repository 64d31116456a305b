#include "platform/ui/GradientLayer.h"

namespace platform {

namespace {
thread_local std::function<std::shared_ptr<Layer>()> nextBackingLayer;
}

std::shared_ptr<GradientLayer> GradientLayer::make()
{
    return makeShared<GradientLayer>();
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
