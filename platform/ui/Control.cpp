/*
 * Turns the touches a view receives into control events and calls the actions registered for them.
 * Each touch handler updates the flags and the highlight before it sends events, so an action that
 * reads the control sees its new state. The state setters return early when nothing changes, so
 * stateDidChange runs once for each real change.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Touch.h"

namespace platform {

std::shared_ptr<Control> Control::make(const Rect& frame)
{
    return makeShared<Control>(frame);
}

Control::ActionId Control::addTarget(Action action, unsigned events, const void* owner)
{
    // Ids start at 1, so 0 is not handed out, and a removed id does not come back.
    ActionId id = ++nextId_;
    targets_.push_back({id, std::move(action), events, owner});
    return id;
}

void Control::removeAction(ActionId id)
{
    std::erase_if(targets_, [&](const Target& t) { return t.id == id; });
}

void Control::removeTarget(const void* owner, unsigned events)
{
    for (auto& target : targets_) {
        if (!owner || target.owner == owner) target.events &= ~events;
    }
    // An entry goes once it has no event left: one added for down and up-inside that loses down
    // stays for up-inside.
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

unsigned Control::allControlEvents() const
{
    unsigned all = 0;
    for (const auto& target : targets_)
        all |= target.events;
    return all;
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // An action may drop the last outside reference to this control; keep holds it until the loop
    // ends.
    auto keep = weak_from_this().lock();
    // Actions may add or remove targets, which would break a loop over targets_ itself. One
    // removed midway still runs in this round.
    auto targets = targets_;
    for (auto& target : targets) {
        if ((target.events & events) && target.action) target.action(*this);
    }
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Set directly, not through setHighlighted, so stateDidChange runs once for both changes.
    if (!enabled) highlighted_ = false;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const
{
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

bool Control::beginTracking(const Touch&)
{
    return true;
}

bool Control::continueTracking(const Touch&)
{
    return true;
}

void Control::endTracking(const Touch*) { }

void Control::cancelTracking() { }

bool Control::isInsideWithSlop(const Touch& touch) const
{
    // Negative insets grow the area: a control 50 wide takes x from -70 to 120.
    Rect area = bounds().inset(-touchSlop, -touchSlop);
    return area.contains(touch.locationInView(this));
}

void Control::touchesBegan(const TouchSet& touches)
{
    if (!enabled_ || touches.empty()) return; // a disabled control swallows touches
    const Touch& touch = *touches.front();
    touchInside_ = true;
    tracking_ = beginTracking(touch);
    setHighlighted(true);
    sendActionsForControlEvents(
        touch.tapCount() > 1 ? ControlEventTouchDown | ControlEventTouchDownRepeat : ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& touches)
{
    if (!enabled_ || touches.empty()) return;
    const Touch& touch = *touches.front();
    bool wasInside = touchInside_;
    touchInside_ = isInsideWithSlop(touch);
    setHighlighted(touchInside_);
    if (tracking_) tracking_ = continueTracking(touch);
    unsigned events = touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the edge adds to the drag event in the same send, so a target listening for both
    // runs once.
    if (wasInside != touchInside_)
        events |= touchInside_ ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches)
{
    if (!enabled_ || touches.empty()) return;
    const Touch& touch = *touches.front();
    touchInside_ = isInsideWithSlop(touch);
    tracking_ = false;
    endTracking(&touch);
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
    // Cleared after the send, so an action can still ask isTouchInside().
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&)
{
    // A touch that a disabled control ignored from its start has nothing to cancel.
    if (!tracking_ && !highlighted_) return;
    tracking_ = false;
    touchInside_ = false;
    cancelTracking();
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

} // namespace platform
