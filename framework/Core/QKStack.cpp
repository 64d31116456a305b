/*
 * Pushes and pops at the end of the inherited array, which gives last-in first-out order.
 */
#include "framework/Core/QKStack.h"

namespace {

[[maybe_unused]] const bool registered = (QKStack::registerCodingClass(), true);

} // namespace

void QKStack::push(platform::Value object)
{
    array_->addObject(std::move(object));
}

platform::Value QKStack::pop()
{
    // Read before the removal drops it.
    platform::Value last = array_->lastObject();
    if (!array_->empty()) array_->removeLastObject();
    return last;
}
