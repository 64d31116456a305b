#include "framework/Core/QKQueue.h"

namespace {

constexpr std::size_t InitialCapacity = 300;
constexpr std::string_view ArrayKey = "_array";

const bool registered = (QKQueue::registerCodingClass(), true);

} // namespace

QKQueue::QKQueue()
    : array_(std::make_shared<platform::Array>())
{
    array_->reserve(InitialCapacity);
}

void QKQueue::addObject(platform::Value object)
{
    array_->addObject(std::move(object));
}

platform::Value QKQueue::takeObject()
{
    platform::Value first = array_->firstObject();
    if (!array_->empty()) array_->removeObjectAtIndex(0);
    return first;
}

std::vector<platform::Value> QKQueue::objectEnumerator() const
{
    return std::vector<platform::Value>(array_->items().rbegin(), array_->items().rend());
}

std::shared_ptr<QKQueue> QKQueue::copy() const
{
    auto queue = std::make_shared<QKQueue>();
    for (const auto& item : *array_)
        queue->array_->addObject(item);
    return queue;
}

std::shared_ptr<QKQueue> QKQueue::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto queue = std::make_shared<QKQueue>();
    const platform::Value items = coder.decodeObjectForKey(ArrayKey);
    if (const platform::Array* array = items.array()) {
        for (const auto& item : *array)
            queue->array_->addObject(item);
    }
    return queue;
}

void QKQueue::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(platform::Value(array_), ArrayKey);
}

void QKQueue::registerCodingClass()
{
    (void)registered;
    platform::KeyedUnarchiver::registerCodingClass<QKQueue>("QKQueue");
}
