/*
 * Passes touches along a chain of responders and tracks which one is first responder. Each default
 * touch handler forwards to the next responder, and the touches are dropped where the chain ends.
 * The first responder sits in one static weak slot, so being it doesn't keep an object alive.
 */
#include "platform/ui/Responder.h"

namespace platform {

namespace {
std::weak_ptr<Responder>& firstResponderSlot()
{
    static std::weak_ptr<Responder> slot;
    return slot;
}
} // namespace

void Responder::touchesBegan(const TouchSet& touches)
{
    if (auto next = nextResponder()) next->touchesBegan(touches);
}

void Responder::touchesMoved(const TouchSet& touches)
{
    if (auto next = nextResponder()) next->touchesMoved(touches);
}

void Responder::touchesEnded(const TouchSet& touches)
{
    if (auto next = nextResponder()) next->touchesEnded(touches);
}

void Responder::touchesCancelled(const TouchSet& touches)
{
    if (auto next = nextResponder()) next->touchesCancelled(touches);
}

bool Responder::becomeFirstResponder()
{
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // The current holder must agree to resign before the slot is overwritten; if it refuses, it
    // stays first responder.
    if (auto current = currentFirstResponder()) {
        if (!current->resignFirstResponder()) return false;
    }
    firstResponderSlot() = weakAs<Responder>();
    return true;
}

bool Responder::resignFirstResponder()
{
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    firstResponderSlot().reset();
    return true;
}

bool Responder::isFirstResponder() const
{
    return firstResponderSlot().lock().get() == this;
}

std::shared_ptr<Responder> Responder::currentFirstResponder()
{
    return firstResponderSlot().lock();
}

} // namespace platform
