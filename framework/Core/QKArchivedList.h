#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

// What the queue and the stack share: their array of values, its copy and its archive
// under "_array". `List` names its archived class in a static codingClassName(). Not
// thread-safe.
template <typename List> class QKArchivedList : public platform::Object, public platform::Coding {
public:
    std::size_t count() const { return array_->count(); }

    // Its own array with the same elements in the same order.
    std::shared_ptr<List> copy() const
    {
        auto list = std::make_shared<List>();
        list->appendAll(*array_);
        return list;
    }

    static std::shared_ptr<List> initWithCoder(platform::KeyedUnarchiver& coder)
    {
        auto list = std::make_shared<List>();
        const platform::Value items = coder.decodeObjectForKey(ArrayKey);
        if (const platform::Array* array = items.array()) list->appendAll(*array);
        return list;
    }
    std::string className() const override { return std::string(List::codingClassName()); }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override
    {
        coder.encodeObject(platform::Value(array_), ArrayKey);
    }
    // Registers the decoder (done when the program starts; repeating is harmless).
    static void registerCodingClass()
    {
        platform::KeyedUnarchiver::registerCodingClass<List>(std::string(List::codingClassName()));
    }

protected:
    QKArchivedList()
        : array_(std::make_shared<platform::Array>())
    {
        array_->reserve(InitialCapacity);
    }

    platform::ArrayPtr array_;

private:
    static constexpr std::size_t InitialCapacity = 300;
    static constexpr std::string_view ArrayKey = "_array";

    void appendAll(const platform::Array& items)
    {
        for (const auto& item : items)
            array_->addObject(item);
    }
};
