#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x00000fff,
    ControlEventAllEditingEvents = 0x000f0000,
    ControlEventAllEvents = 0xffffffff,
};

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

enum class ControlContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center, Top, Bottom, Fill };

// The base of buttons, switches, sliders and text fields: target-action for control
// events and the enabled, selected and highlighted states. A touch is tracked from touch
// down; it counts as inside within 70 points of the bounds, as fingers are imprecise.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    using ActionId = std::uint64_t;

    static std::shared_ptr<Control> make(const Rect& frame = {});
    explicit Control(MakeKey key)
        : View(key)
    {
    }
    explicit Control(MakeKey key, const Rect& frame)
        : View(key, frame)
    {
    }

    // owner names who added the action, to remove all of its actions at once.
    ActionId addTarget(Action action, unsigned events, const void* owner = nullptr);
    void removeAction(ActionId id);
    // The owner's actions for any of the events (null owner: everyone's).
    void removeTarget(const void* owner, unsigned events = ControlEventAllEvents);
    unsigned allControlEvents() const;
    // Calls the actions of the events in the order they were added.
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    // Called after enabled, selected or highlighted changes (buttons restyle here).
    virtual void stateDidChange() { }

    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) { horizontalAlignment_ = a; }
    ControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a) { verticalAlignment_ = a; }

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    // Hooks of the tracking; the defaults keep tracking.
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch* touch);
    virtual void cancelTracking();

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;

    static constexpr double touchSlop = 70;

private:
    struct Target {
        ActionId id;
        Action action;
        unsigned events;
        const void* owner;
    };
    bool isInsideWithSlop(const Touch& touch) const;

    std::vector<Target> targets_;
    ActionId nextId_ = 0;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ControlContentHorizontalAlignment horizontalAlignment_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment verticalAlignment_ = ControlContentVerticalAlignment::Center;
};

} // namespace platform
