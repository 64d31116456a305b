#include "framework/Core/QKStack.h"

namespace {

constexpr std::size_t InitialCapacity = 300;
constexpr std::string_view ArrayKey = "_array";

const bool registered = (QKStack::registerCodingClass(), true);

} // namespace

QKStack::QKStack()
    : array_(std::make_shared<platform::Array>())
{
    array_->reserve(InitialCapacity);
}

void QKStack::push(platform::Value object)
{
    array_->addObject(std::move(object));
}

platform::Value QKStack::pop()
{
    platform::Value last = array_->lastObject();
    if (!array_->empty()) array_->removeLastObject();
    return last;
}

std::shared_ptr<QKStack> QKStack::copy() const
{
    auto stack = std::make_shared<QKStack>();
    for (const auto& item : *array_)
        stack->array_->addObject(item);
    return stack;
}

std::shared_ptr<QKStack> QKStack::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto stack = std::make_shared<QKStack>();
    const platform::Value items = coder.decodeObjectForKey(ArrayKey);
    if (const platform::Array* array = items.array()) {
        for (const auto& item : *array)
            stack->array_->addObject(item);
    }
    return stack;
}

void QKStack::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(platform::Value(array_), ArrayKey);
}

void QKStack::registerCodingClass()
{
    (void)registered;
    platform::KeyedUnarchiver::registerCodingClass<QKStack>("QKStack");
}
