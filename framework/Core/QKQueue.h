#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

// A first-in first-out list of values; archived under "_array". Not thread-safe.
class QKQueue : public platform::Object, public platform::Coding {
public:
    QKQueue();

    void addObject(platform::Value object);
    // The oldest value, removed; nil when empty.
    platform::Value takeObject();
    // The values from the newest to the oldest.
    std::vector<platform::Value> objectEnumerator() const;
    std::size_t count() const { return array_->count(); }

    // Its own array with the same elements in the same order.
    std::shared_ptr<QKQueue> copy() const;

    static std::shared_ptr<QKQueue> initWithCoder(platform::KeyedUnarchiver& coder);
    std::string className() const override { return "QKQueue"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    // Registers the decoder (done when the program starts; repeating is harmless).
    static void registerCodingClass();

private:
    platform::ArrayPtr array_;
};
