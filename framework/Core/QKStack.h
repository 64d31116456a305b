#pragma once

#include <cstddef>
#include <memory>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

// A last-in first-out list of values; archived under "_array". Not thread-safe.
class QKStack : public platform::Object, public platform::Coding {
public:
    QKStack();

    void push(platform::Value object);
    // The last pushed value, removed; nil when empty.
    platform::Value pop();
    std::size_t count() const { return array_->count(); }

    // Its own array with the same elements in the same order.
    std::shared_ptr<QKStack> copy() const;

    static std::shared_ptr<QKStack> initWithCoder(platform::KeyedUnarchiver& coder);
    std::string className() const override { return "QKStack"; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    // Registers the decoder (done when the program starts; repeating is harmless).
    static void registerCodingClass();

private:
    platform::ArrayPtr array_;
};
