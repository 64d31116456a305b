#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

class Touch;
using TouchSet = std::vector<std::shared_ptr<Touch>>;

// An object that takes part in event handling. Touch events a responder does not handle
// go to its next responder (a view's superview or its controller).
class Responder : public Object {
public:
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // The defaults pass the touches on to the next responder.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);

    // One first responder in the process (the text field being edited, say).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<Responder> currentFirstResponder();
};

} // namespace platform
