/*
 * Adds at the end of the inherited array and takes from its front, which gives first-in first-out
 * order.
 */
#include "framework/Core/QKQueue.h"

namespace {

[[maybe_unused]] const bool registered = (QKQueue::registerCodingClass(), true);

} // namespace

void QKQueue::addObject(platform::Value object)
{
    array_->addObject(std::move(object));
}

platform::Value QKQueue::takeObject()
{
    // Fetched before the removal, which would otherwise lose it.
    platform::Value first = array_->firstObject();
    if (!array_->empty()) array_->removeObjectAtIndex(0);
    return first;
}

std::vector<platform::Value> QKQueue::objectEnumerator() const
{
    return std::vector<platform::Value>(array_->items().rbegin(), array_->items().rend());
}
