#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

// Bytes, as the platform's data objects hold them.
using Data = std::vector<std::uint8_t>;

// Through byte pointers of the target's own type: a copy between char and uint8_t
// iterators is a loop a byte at a time, where these are one memcpy.
inline Data dataFromString(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return Data(bytes, bytes + text.size());
}
inline std::string stringFromData(const Data& data)
{
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

// A moment: seconds since 1970-01-01 00:00:00 UTC.
struct Date {
    double timeIntervalSince1970 = 0;

    static Date now(); // read from the process clock (Clock.h)
    Date addingTimeInterval(double seconds) const { return Date {timeIntervalSince1970 + seconds}; }
    double timeIntervalSinceDate(const Date& other) const
    {
        return timeIntervalSince1970 - other.timeIntervalSince1970;
    }
    double timeIntervalSinceNow() const;
    auto operator<=>(const Date&) const = default;
};

class Value;
class Array;

namespace detail {
// A text's shared storage: the count and the characters in one allocation, the
// characters right after this header.
struct TextStorage {
    std::atomic<std::size_t> refs;
    std::size_t size;

    const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
    char* chars() { return reinterpret_cast<char*>(this + 1); }
    std::string_view view() const { return {chars(), size}; }

    static TextStorage* make(std::string_view text);
    void retain() { refs.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept
    {
        // The only owner frees without a locked decrement: nobody else can add a share.
        if (refs.load(std::memory_order_acquire) == 1 || refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            ::operator delete(this);
    }
};
} // namespace detail

class Dictionary;
using ArrayPtr = std::shared_ptr<Array>;
using DictionaryPtr = std::shared_ptr<Dictionary>;

// One value as the platform's property-list and JSON objects hold it.
//
// nil (absent) and null (the JSON null object) are distinct. Arrays and dictionaries
// are shared and mutable: copying a Value copies the reference, copy() makes a shallow
// copy of the container. Every reading (boolValue, intValue, ...) is defined for every
// kind, as the platform's messages to a number or a text are; a kind that does not
// answer the message reads as 0, NO or nil.
class Value {
public:
    enum class Type { Nil, Null, Bool, Integer, Double, String, Data, Date, Array, Dictionary, Object };

    Value()
        : int_(0)
    {
    } // nil
    Value(std::nullptr_t)
        : int_(0)
    {
    }
    Value(bool b)
        : type_(Type::Bool)
        , int_(b)
    {
    }
    Value(int i)
        : type_(Type::Integer)
        , int_(i)
    {
    }
    Value(unsigned i)
        : type_(Type::Integer)
        , int_(i)
    {
    }
    Value(long i)
        : type_(Type::Integer)
        , int_(i)
    {
    }
    Value(long long i)
        : type_(Type::Integer)
        , int_(i)
    {
    }
    Value(unsigned long i)
        : type_(Type::Integer)
        , int_(static_cast<std::int64_t>(i))
    {
    }
    Value(unsigned long long i)
        : type_(Type::Integer)
        , int_(static_cast<std::int64_t>(i))
    {
    }
    Value(double d)
        : type_(Type::Double)
        , double_(d)
    {
    }
    Value(float f)
        : type_(Type::Double)
        , double_(f)
    {
    }
    Value(const char* s); // nullptr gives nil
    Value(char* s)
        : Value(static_cast<const char*>(s))
    {
    }
    // Any other pointer would otherwise become a boolean through Value(bool).
    template <typename T>
    Value(T*) = delete;
    Value(std::string s);
    Value(std::string_view s);
    Value(const std::optional<std::string>& s); // nullopt gives nil
    Value(Data d);
    Value(Date d)
        : type_(Type::Date)
        , double_(d.timeIntervalSince1970)
    {
    }
    Value(ArrayPtr a);
    Value(DictionaryPtr d);
    Value(ObjectPtr o);
    template <typename T>
    requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> o)
        : Value(std::static_pointer_cast<Object>(std::move(o)))
    {
    }

    static Value null();
    // New mutable containers: Value::array({}) or Value::array({1, 2}). No default
    // argument: a call without one must reach the accessors array() / dictionary().
    static Value array(std::initializer_list<Value> items);
    static Value dictionary(std::initializer_list<std::pair<std::string, Value>> entries);

    Type type() const { return type_; }
    bool isNil() const { return type_ == Type::Nil; }
    bool isNull() const { return type_ == Type::Null; }
    // nil or null: what the null-safe readers treat as absent.
    bool isNilOrNull() const { return type_ == Type::Nil || type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    // A number: boolean, integer or double (booleans are numbers on the platform).
    bool isNumber() const { return type_ == Type::Bool || type_ == Type::Integer || type_ == Type::Double; }
    bool isInteger() const { return type_ == Type::Integer; }
    bool isDouble() const { return type_ == Type::Double; }
    bool isString() const { return type_ == Type::String; }
    bool isData() const { return type_ == Type::Data; }
    bool isDate() const { return type_ == Type::Date; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }
    bool isObject() const { return type_ == Type::Object; }
    explicit operator bool() const { return type_ != Type::Nil; }

    // Typed access: nullptr (or nullopt) when the value is of another kind. The text's
    // view lives as long as this value (or another holding the same text).
    std::optional<std::string_view> string() const
    {
        if (type_ == Type::String) return text_->view();
        return std::nullopt;
    }
    std::optional<std::string> optionalString() const; // the text, nullopt for any other kind
    const Data* data() const;
    std::optional<Date> date() const;
    Array* array() const;
    Dictionary* dictionary() const;
    const ArrayPtr& arrayPtr() const;
    const DictionaryPtr& dictionaryPtr() const;
    const ObjectPtr& object() const;
    template <typename T> std::shared_ptr<T> objectAs() const
    {
        return std::dynamic_pointer_cast<T>(object());
    }

    // The platform's readings of numbers and texts.
    // boolValue: a number is YES when non-zero; a text is YES when, after leading white
    // space, an optional sign and zeros, it begins with Y, y, T, t or a digit 1-9.
    bool boolValue() const;
    int intValue() const; // texts: leading white space, sign, digits; saturates
    std::int64_t longLongValue() const;
    std::int64_t integerValue() const { return longLongValue(); }
    unsigned unsignedIntValue() const { return static_cast<unsigned>(longLongValue()); }
    double doubleValue() const; // texts: strtod of the leading number, 0 when none
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // stringValue of a number ("1", "0.5", booleans "1"/"0"); the text itself for a text;
    // description otherwise.
    std::string stringValue() const;
    // What "%@" prints: "(null)" for nil, "<null>" for null, numbers as the platform
    // prints them, the text itself, the property-list style for containers.
    std::string description() const;

    // Dictionary access; nil when this is not a dictionary or the key is missing.
    Value operator[](std::string_view key) const;
    Value objectForKey(std::string_view key) const { return (*this)[key]; }
    // Array access; nil when this is not an array or the index is out of range.
    Value operator[](std::size_t index) const;
    Value operator[](int index) const
    {
        return index < 0 ? Value() : (*this)[static_cast<std::size_t>(index)];
    }
    // Elements of an array or entries of a dictionary; 0 otherwise.
    std::size_t count() const;

    // Shallow copy of a container (a new container with the same elements); the value
    // itself for every other kind.
    Value copy() const;
    // Copy of a container tree: every nested array and dictionary is new.
    Value deepCopy() const;

    // The platform's isEqual: numbers compare by value (booleans as 0/1), texts by
    // content, containers element by element, objects by identity.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    Value(const Value& other)
        : type_(other.type_)
    {
        other.isRef() ? copyRef(other) : void(int_ = other.int_);
    }
    Value(Value&& other) noexcept
        : type_(other.type_)
    {
        other.isRef() ? moveRef(std::move(other)) : void(int_ = other.int_);
    }
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value()
    {
        if (isRef()) destroyRef();
    }

private:
    bool isRef() const { return type_ >= Type::String && type_ != Type::Date; }
    void copyRef(const Value& other);
    void moveRef(Value&& other) noexcept;
    void destroyRef() noexcept;
    std::string descriptionAt(int level) const;

    // One word of payload: the number, or the reference that owns a text, data,
    // container or object. type_ says which member is alive.
    Type type_ = Type::Nil;
    union {
        std::int64_t int_;
        double double_;
        detail::TextStorage* text_;
        std::shared_ptr<const Data> data_;
        ArrayPtr array_;
        DictionaryPtr dictionary_;
        ObjectPtr object_;
    };
};

// Copies, moves and releases are on every path through containers: kept inline.
inline void Value::copyRef(const Value& other)
{
    switch (type_) {
    case Type::String:
        text_ = other.text_;
        text_->retain();
        break;
    case Type::Data:
        new (&data_) std::shared_ptr<const Data>(other.data_);
        break;
    case Type::Array:
        new (&array_) ArrayPtr(other.array_);
        break;
    case Type::Dictionary:
        new (&dictionary_) DictionaryPtr(other.dictionary_);
        break;
    case Type::Object:
        new (&object_) ObjectPtr(other.object_);
        break;
    default:
        int_ = other.int_;
    }
}

inline void Value::moveRef(Value&& other) noexcept
{
    switch (type_) {
    case Type::String:
        // The storage changes hands: no count to touch.
        text_ = other.text_;
        other.type_ = Type::Nil;
        other.int_ = 0;
        return;
    case Type::Data:
        new (&data_) std::shared_ptr<const Data>(std::move(other.data_));
        break;
    case Type::Array:
        new (&array_) ArrayPtr(std::move(other.array_));
        break;
    case Type::Dictionary:
        new (&dictionary_) DictionaryPtr(std::move(other.dictionary_));
        break;
    case Type::Object:
        new (&object_) ObjectPtr(std::move(other.object_));
        break;
    default:
        int_ = other.int_;
        return;
    }
    // The moved-from value is nil, not a text without storage.
    other.destroyRef();
    other.type_ = Type::Nil;
    other.int_ = 0;
}

inline void Value::destroyRef() noexcept
{
    switch (type_) {
    case Type::String:
        text_->release();
        break;
    case Type::Data:
        data_.~shared_ptr();
        break;
    case Type::Array:
        array_.~shared_ptr();
        break;
    case Type::Dictionary:
        dictionary_.~shared_ptr();
        break;
    case Type::Object:
        object_.~shared_ptr();
        break;
    default:
        break;
    }
}

using Values = std::vector<Value>;

// A mutable array of values.
class Array {
public:
    Array() = default;
    Array(std::initializer_list<Value> items)
        : items_(items)
    {
    }
    explicit Array(std::vector<Value> items)
        : items_(std::move(items))
    {
    }

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Value objectAtIndex(std::size_t index) const { return index < items_.size() ? items_[index] : Value(); }
    Value firstObject() const { return items_.empty() ? Value() : items_.front(); }
    Value lastObject() const { return items_.empty() ? Value() : items_.back(); }
    void addObject(Value v) { items_.push_back(std::move(v)); }
    void insertObject(Value v, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects() { items_.clear(); }
    void removeObject(const Value& v); // every equal element
    bool containsObject(const Value& v) const;
    std::optional<std::size_t> indexOfObject(const Value& v) const;
    void replaceObjectAtIndex(std::size_t index, Value v);
    void reserve(std::size_t n) { items_.reserve(n); }

    std::vector<Value>& items() { return items_; }
    const std::vector<Value>& items() const { return items_; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Value> items_;
};

// A mutable dictionary with text keys, enumerated in insertion order. Setting an
// existing key keeps its place; removing a key closes the gap.
class Dictionary {
public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);
    // Takes the entries in their order; a repeated key keeps its first place and its
    // last value. Without a copy: what decoders build.
    explicit Dictionary(std::vector<Entry> entries);

    std::size_t count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    Value objectForKey(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Setting nil removes the key, like the platform's setValue:forKey:.
    void setObject(std::string key, Value v);
    void removeObjectForKey(std::string_view key);
    void removeAllObjects();
    void addEntriesFromDictionary(const Dictionary& other);
    void reserve(std::size_t n) { entries_.reserve(n); }
    std::vector<std::string> allKeys() const;
    std::vector<Value> allValues() const;

    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    const Value* find(std::string_view key) const;
    std::size_t position(std::string_view key) const; // npos when missing
    void indexEntry(std::size_t position);
    void rebuildIndex();
    bool indexUnique(); // false when a key repeats
    void mergeRepeatedKeys();

    std::vector<Entry> entries_;
    // Open-addressing table of positions + 1 (0 = empty slot); kept only for larger
    // dictionaries, small ones are searched in order.
    std::vector<std::uint32_t> slots_;
};

// Shortcuts for building containers.
inline ArrayPtr makeArray(std::initializer_list<Value> items = {})
{
    return std::make_shared<Array>(items);
}
inline DictionaryPtr makeDictionary(std::initializer_list<Dictionary::Entry> entries = {})
{
    return std::make_shared<Dictionary>(entries);
}

} // namespace platform
