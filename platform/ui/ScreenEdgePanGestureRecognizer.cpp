#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<ScreenEdgePanGestureRecognizer> ScreenEdgePanGestureRecognizer::make(Action action)
{
    return makeWithAction<ScreenEdgePanGestureRecognizer>(std::move(action));
}

void ScreenEdgePanGestureRecognizer::touchesBegan(const TouchSet& touches)
{
    PanGestureRecognizer::touchesBegan(touches);
    if (state() != State::Possible || touches.empty()) return;
    Point p = touches.front()->locationInView(viewPointer());
    if (p.x > edgeWidth_) setState(State::Failed);
}

} // namespace platform
