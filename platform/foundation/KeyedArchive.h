#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

class KeyedArchiver;
class KeyedUnarchiver;

// A record that archives itself by key. Such records are Objects too and travel in
// Values as Value::Object; their decoders are registered by class name with
// KeyedUnarchiver::registerClass (or registerCodingClass).
class Coding {
public:
    virtual ~Coding() = default;
    virtual std::string className() const = 0;
    // Superclasses from the nearest up; "NSObject" is added at the end.
    virtual std::vector<std::string> superclassNames() const { return {}; }
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
};

// Writes the platform's keyed-archive layout: a binary property list with "$archiver",
// "$version", "$top" and "$objects". Texts, numbers, data, dates, arrays, dictionaries,
// null and Coding objects can be archived; the same instance is stored once.
class KeyedArchiver {
public:
    KeyedArchiver();
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    // nil is stored as the "$null" reference.
    void encodeObject(const Value& object, std::string_view key);
    void encodeBool(bool value, std::string_view key);
    void encodeInt(int value, std::string_view key);
    void encodeInt32(std::int32_t value, std::string_view key);
    void encodeInt64(std::int64_t value, std::string_view key);
    void encodeInteger(std::int64_t value, std::string_view key);
    void encodeDouble(double value, std::string_view key);
    void encodeFloat(float value, std::string_view key);
    void encodeString(const std::optional<std::string>& value, std::string_view key);

    // The archive of everything encoded at the top level so far; nullopt when some
    // object could not be archived (an Object that is not Coding, for one).
    std::optional<Data> encodedData() const;
    Value archiveValue() const; // the same as a property-list value

    static std::optional<Data> archivedDataWithRootObject(const Value& root);
    static bool archiveRootObject(const Value& root, const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads keyed archives. Anything that does not unarchive (not an archive, a class with
// no decoder, a reference out of range or in a cycle, a wrong kind for a key) reads as
// nil, 0 or NO.
class KeyedUnarchiver {
public:
    using Decoder = std::function<ObjectPtr(KeyedUnarchiver&)>;

    explicit KeyedUnarchiver(const Data& archive);
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    // Whether the bytes had the keyed-archive layout.
    bool isValid() const;

    // Inside a decoder these read the object being decoded; at the top they read "$top".
    bool containsValueForKey(std::string_view key) const;
    Value decodeObjectForKey(std::string_view key);
    template <typename T> std::shared_ptr<T> decodeObjectOfClass(std::string_view key)
    {
        return decodeObjectForKey(key).objectAs<T>();
    }
    std::optional<std::string> decodeStringForKey(std::string_view key);
    bool decodeBoolForKey(std::string_view key);
    int decodeIntForKey(std::string_view key);
    std::int32_t decodeInt32ForKey(std::string_view key);
    std::int64_t decodeInt64ForKey(std::string_view key);
    std::int64_t decodeIntegerForKey(std::string_view key);
    double decodeDoubleForKey(std::string_view key);
    float decodeFloatForKey(std::string_view key);

    static Value unarchiveObjectWithData(const Data& archive);
    static Value unarchiveObjectWithFile(const std::string& path);

    // Decoders by class name; a later registration replaces an earlier one.
    static void registerClass(std::string className, Decoder decoder);
    static bool isClassRegistered(std::string_view className);
    template <typename T> static void registerCodingClass(std::string className)
    {
        registerClass(std::move(className),
            [](KeyedUnarchiver& coder) -> ObjectPtr { return T::initWithCoder(coder); });
    }
    // For records that name their archived class in a static codingClassName().
    template <typename T>
    requires requires
    {
        {
            T::codingClassName()
            } -> std::convertible_to<std::string>;
    }
    static void registerCodingClass() { registerCodingClass<T>(std::string(T::codingClassName())); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
