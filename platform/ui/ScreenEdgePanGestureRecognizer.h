#pragma once

#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

// A pan that only starts from the left edge of its view (within edgeWidth points).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    static std::shared_ptr<ScreenEdgePanGestureRecognizer> make(Action action = {});
    using PanGestureRecognizer::PanGestureRecognizer;
    double edgeWidth() const { return edgeWidth_; }
    void setEdgeWidth(double width) { edgeWidth_ = width; }

protected:
    void touchesBegan(const TouchSet& touches) override;

private:
    double edgeWidth_ = 20;
};

} // namespace platform
