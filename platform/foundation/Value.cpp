/*
 * Implements a tagged value together with the array and dictionary it can hold. The tag type_
 * decides which payload is alive, and every reading switches on it, giving zero, nil or an empty
 * result for a kind that does not fit. Containers are held through shared pointers, so a Value
 * built from one shares it with the caller until copy() or deepCopy() makes a new one. The
 * dictionary keeps its entries in order in a vector and adds a hash index of positions once it
 * grows; whatever moves entries must rebuild that index before the next lookup.
 */
#include "platform/foundation/Value.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <locale.h>

namespace platform {

namespace {

// Written out instead of calling std::isspace, which depends on the locale and is undefined for
// negative char values such as UTF-8 bytes may have.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading white space, then an optional sign: what every text reading skips first.
std::size_t skipSpace(std::string_view s, std::size_t i = 0)
{
    // Stops at s.size() when the rest is blank, so callers test the index before they read a
    // character.
    while (i < s.size() && isSpace(s[i]))
        ++i;
    return i;
}

// Reads the leading decimal digits and ignores what follows: " -42x" gives -42, and text with no
// digits gives 0. Values out of range stop at the nearest limit.
std::int64_t textLongLong(std::string_view s)
{
    std::size_t i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Accumulate as a negative number so INT64_MIN is reachable.
    std::int64_t v = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (; i < s.size() && isDigit(s[i]); ++i) {
        int d = s[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. With v at
        // -922337203685477580, a digit 8 passes and lands exactly on the lowest value; for a 9 the
        // bound is -922337203685477579, so the limit is returned.
        if (v < (lowest + d) / 10) {
            return negative ? lowest : std::numeric_limits<std::int64_t>::max();
        }
        v = v * 10 - d;
    }
    if (negative) return v;
    // The lowest value has no positive counterpart, so 9223372036854775808 without a minus sign
    // becomes the maximum instead of overflowing on negation.
    return v == lowest ? std::numeric_limits<std::int64_t>::max() : -v;
}

locale_t cLocale()
{
    // Created on the first call and kept for the life of the process, so callers must not free it.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

double textDouble(std::string_view s)
{
    std::size_t i = skipSpace(s);
    bool negative = false;
    // The sign is taken by hand because from_chars does not accept a leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // Only a decimal number counts: no "inf", "nan" or hexadecimal.
    if (i >= s.size() || !(isDigit(s[i]) || (s[i] == '.' && i + 1 < s.size() && isDigit(s[i + 1])))) return 0;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    // from_chars leaves v untouched when the number is too large or too small, so strtod_l
    // decides: "1e400" becomes infinity and "1e-400" becomes 0. It needs a terminated string,
    // hence the copy of just the matched characters, and the C locale keeps '.' as the decimal
    // point whatever locale the process uses.
    if (ec == std::errc::result_out_of_range) {
        std::string copy(s.substr(i, static_cast<std::size_t>(end - (s.data() + i))));
        v = strtod_l(copy.c_str(), nullptr, cLocale());
    } else if (ec != std::errc()) {
        v = 0;
    }
    return negative ? -v : v;
}

// Judges by the first character after blanks, one sign and any zeros: "YES", "true" and "007" are
// true, while "no", "000" and "0.5" are false, the last because a point follows the zero.
bool textBool(std::string_view s)
{
    std::size_t i = skipSpace(s);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    while (i < s.size() && s[i] == '0')
        ++i;
    if (i >= s.size()) return false;
    char c = s[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Turns a double into an integer without the undefined behaviour of casting a value out of range.
// For int, 3e9 gives 2147483647, -2.7 gives -2, and NaN gives 0.
template <typename Int> Int saturate(double d)
{
    if (std::isnan(d)) return 0;
    // Bounds as doubles: max() + 1 is a power of two and exact.
    constexpr double upper = -static_cast<double>(std::numeric_limits<Int>::min());
    if (d >= upper) return std::numeric_limits<Int>::max();
    if (d <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(d); // truncates toward zero
}

std::string numberText(double d)
{
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d < 0 ? "-inf" : "inf";
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // 0.1 stays "0.1" and 3.0 becomes "3". That is at most 24 characters, so the buffer suffices.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, result.ptr);
}

std::string integerText(std::int64_t i)
{
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, i);
    return std::string(buffer, result.ptr);
}

std::string dateText(double seconds)
{
    // Rounds down, not toward zero, so that times before 1970 fall in the right second: -0.5
    // becomes -1, shown as 23:59:59 on 31 December 1969.
    double whole = std::floor(seconds);
    // Written as a negated "less than" so that NaN is caught too. Such values are shown as plain
    // numbers, because the cast to time_t and the year in tm have limited range.
    if (!(std::fabs(whole) < 1e15)) return numberText(seconds);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm {};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return buffer;
}

// Writes hexadecimal in groups of four bytes: 1, 2, 3, 4, 5 gives <01020304 05>.
std::string dataText(const Data& data)
{
    static const char hex[] = "0123456789abcdef";
    std::string out = "<";
    out.reserve(data.size() * 2 + data.size() / 4 + 2);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        out += hex[data[i] >> 4];
        out += hex[data[i] & 15];
    }
    out += '>';
    return out;
}

// Texts inside a container description are quoted unless they are plain words.
std::string quotedIfNeeded(std::string_view s)
{
    // Empty text is not plain, so it shows as a pair of quotes instead of vanishing. Bytes of
    // non-ASCII letters also force quotes but are passed through unchanged.
    bool plain = !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_' || c == '.'
            || c == '$';
    });
    if (plain) return std::string(s);
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    out += '"';
    return out;
}

// Compares without rounding the integer to a double. 9007199254740993 and 9007199254740992.0 would
// be equal after such a conversion; here the double is cast back and the two differ.
bool equalNumbers(const Value& a, const Value& b)
{
    if (!a.isDouble() && !b.isDouble()) return a.longLongValue() == b.longLongValue();
    if (a.isDouble() && b.isDouble()) return a.doubleValue() == b.doubleValue();
    double d = a.isDouble() ? a.doubleValue() : b.doubleValue();
    std::int64_t i = a.isDouble() ? b.longLongValue() : a.longLongValue();
    // Exact comparison: a double equals an integer only when it is that whole number.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
    if (d != std::trunc(d)) return false;
    return static_cast<std::int64_t>(d) == i;
}

} // namespace

// Construction and lifetime.

detail::TextStorage* detail::TextStorage::make(std::string_view text)
{
    // Header and characters share one block, so a text costs a single allocation. No terminator is
    // stored; the length kept in the header marks the end.
    void* memory = ::operator new(sizeof(TextStorage) + text.size());
    auto* storage = new (memory) TextStorage {{1}, text.size()};
    // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(storage->chars(), text.data(), text.size());
    return storage;
}

// A null pointer gives the same as a default Value, not an empty string.
Value::Value(const char* s)
{
    if (s) {
        type_ = Type::String;
        text_ = detail::TextStorage::make(s);
    }
}

Value::Value(std::string s)
    : Value(std::string_view(s))
{
}

Value::Value(std::string_view s)
    : type_(Type::String)
    , text_(detail::TextStorage::make(s))
{
}

Value::Value(const std::optional<std::string>& s)
{
    if (s) {
        type_ = Type::String;
        text_ = detail::TextStorage::make(*s);
    }
}

Value::Value(Data d)
    : type_(Type::Data)
{
    // Placement new begins the life of the shared pointer inside the Value's own storage;
    // assigning would treat memory that holds no such object as if it did.
    new (&data_) std::shared_ptr<const Data>(std::make_shared<const Data>(std::move(d)));
}

// Takes over the pointer without copying the array, so later changes through another pointer to it
// are seen here as well. A null pointer leaves a default Value. The dictionary and object
// constructors follow the same pattern.
Value::Value(ArrayPtr a)
{
    if (a) {
        type_ = Type::Array;
        new (&array_) ArrayPtr(std::move(a));
    }
}

Value::Value(DictionaryPtr d)
{
    if (d) {
        type_ = Type::Dictionary;
        new (&dictionary_) DictionaryPtr(std::move(d));
    }
}

Value::Value(ObjectPtr o)
{
    if (o) {
        type_ = Type::Object;
        new (&object_) ObjectPtr(std::move(o));
    }
}

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        Value copy(other); // keeps `other` alive if it lives inside what this releases
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Release after taking over: destroying the old payload may destroy `other`'s owner.
        Value old;
        old.type_ = type_;
        if (isRef()) {
            old.moveRef(std::move(*this));
        } else {
            old.int_ = int_;
        }
        type_ = other.type_;
        if (other.isRef()) {
            moveRef(std::move(other));
        } else {
            int_ = other.int_;
        }
    }
    return *this;
}

// Null is a value of its own, distinct from nil: Dictionary::setObject stores it, whereas nil
// removes the key.
Value Value::null()
{
    Value v;
    v.type_ = Type::Null;
    return v;
}

Value Value::array(std::initializer_list<Value> items)
{
    return Value(std::make_shared<Array>(items));
}

Value Value::dictionary(std::initializer_list<std::pair<std::string, Value>> entries)
{
    return Value(std::make_shared<Dictionary>(entries));
}

// Typed access.

std::optional<std::string> Value::optionalString() const
{
    if (type_ == Type::String) return std::string(text_->view());
    return std::nullopt;
}

// The pointer is borrowed: it stays good only while something still holds the same data.
const Data* Value::data() const
{
    return type_ == Type::Data ? data_.get() : nullptr;
}

std::optional<Date> Value::date() const
{
    if (type_ == Type::Date) return Date {double_};
    return std::nullopt;
}

Array* Value::array() const
{
    return type_ == Type::Array ? array_.get() : nullptr;
}

Dictionary* Value::dictionary() const
{
    return type_ == Type::Dictionary ? dictionary_.get() : nullptr;
}

const ArrayPtr& Value::arrayPtr() const
{
    // Returning a reference needs an object that outlives the call, so a mismatch yields this
    // shared empty pointer.
    static const ArrayPtr none;
    return type_ == Type::Array ? array_ : none;
}

const DictionaryPtr& Value::dictionaryPtr() const
{
    static const DictionaryPtr none;
    return type_ == Type::Dictionary ? dictionary_ : none;
}

const ObjectPtr& Value::object() const
{
    static const ObjectPtr none;
    return type_ == Type::Object ? object_ : none;
}

// Readings.

bool Value::boolValue() const
{
    switch (type_) {
    case Type::Bool:
    case Type::Integer:
        return int_ != 0;
    case Type::Double:
        return double_ != 0;
    case Type::String:
        return textBool(text_->view());
    default:
        return false;
    }
}

int Value::intValue() const
{
    switch (type_) {
    case Type::Bool:
    case Type::Integer:
        // An integer too wide for int keeps its low 32 bits, so 4294967297 reads as 1, while
        // doubles and texts below stop at the limits instead.
        return static_cast<int>(int_); // the platform narrows by conversion
    case Type::Double:
        return saturate<int>(double_);
    case Type::String: {
        std::int64_t v = textLongLong(text_->view());
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    default:
        return 0;
    }
}

std::int64_t Value::longLongValue() const
{
    switch (type_) {
    case Type::Bool:
    case Type::Integer:
        return int_;
    case Type::Double:
        return saturate<std::int64_t>(double_);
    case Type::String:
        return textLongLong(text_->view());
    default:
        return 0;
    }
}

double Value::doubleValue() const
{
    switch (type_) {
    case Type::Bool:
    case Type::Integer:
        return static_cast<double>(int_);
    case Type::Double:
        return double_;
    case Type::String:
        return textDouble(text_->view());
    default:
        return 0;
    }
}

// Text comes back as it is; every other kind gives its description, so nil reads as "(null)" and
// not as an empty string.
std::string Value::stringValue() const
{
    if (type_ == Type::String) return std::string(text_->view());
    return description();
}

std::string Value::description() const
{
    return descriptionAt(0);
}

// Builds the text recursively, with level as the nesting depth. Scalars return from the switch;
// only the two containers go on to the layout code below.
std::string Value::descriptionAt(int level) const
{
    switch (type_) {
    case Type::Nil:
        return "(null)";
    case Type::Null:
        return "<null>";
    case Type::Bool:
    case Type::Integer:
        return integerText(int_);
    case Type::Double:
        return numberText(double_);
    case Type::String:
        return std::string(text_->view());
    case Type::Data:
        return dataText(*data_);
    case Type::Date:
        return dateText(double_);
    case Type::Object:
        return object_->description();
    case Type::Array:
    case Type::Dictionary:
        break;
    }
    // Each level recurses, so without this limit a container reachable from itself would exhaust
    // the stack.
    if (level > 512) return "..."; // a container that holds itself
    // The old-style property-list form: a nested container starts with its own
    // indentation, right after the key or the outer indentation.
    std::string pad(static_cast<std::size_t>(level) * 4, ' ');
    std::string inner = pad + "    ";
    // Quotes are added only to scalars inside a container: top-level text is returned bare, and a
    // nested container must keep its own layout. The minus sign is not a plain character, so -42
    // in a list appears with quotes.
    auto item = [&](const Value& v) {
        if (v.isArray() || v.isDictionary()) return v.descriptionAt(level + 1);
        return quotedIfNeeded(v.descriptionAt(level + 1));
    };
    std::string out;
    if (type_ == Type::Array) {
        // At level 1 this writes four spaces before the bracket, so an array under the key ids
        // begins as "ids =     (" with its items indented by eight.
        out = pad + "(\n";
        bool first = true;
        for (const Value& v : *array_) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            out += item(v);
        }
        // Commas go between items, so the last one still lacks its line break. An empty array
        // skips this and closes on the line after the opening bracket.
        if (!first) out += '\n';
        out += pad + ")";
    } else {
        out = pad + "{\n";
        for (const auto& [key, v] : *dictionary_) {
            out += inner;
            out += quotedIfNeeded(key);
            out += " = ";
            out += item(v);
            out += ";\n";
        }
        out += pad + "}";
    }
    return out;
}

// Container access.

Value Value::operator[](std::string_view key) const
{
    // A wrong kind answers with a default Value, so lookups can be chained, as in
    // value["history"]["ids"], without checking each step.
    if (type_ != Type::Dictionary) return Value();
    return dictionary_->objectForKey(key);
}

Value Value::operator[](std::size_t index) const
{
    if (type_ != Type::Array) return Value();
    return array_->objectAtIndex(index);
}

std::size_t Value::count() const
{
    if (type_ == Type::Array) return array_->count();
    if (type_ == Type::Dictionary) return dictionary_->count();
    return 0;
}

// Makes a new outer container only: nested arrays and dictionaries are still shared with the
// original. Other kinds are returned as they are.
Value Value::copy() const
{
    if (type_ == Type::Array) return Value(std::make_shared<Array>(*array_));
    if (type_ == Type::Dictionary) return Value(std::make_shared<Dictionary>(*dictionary_));
    return *this;
}

// Rebuilds nested containers at every depth, so changing one inside the result leaves the source
// alone. Data is shared, being held as const, and objects are shared too.
Value Value::deepCopy() const
{
    if (type_ == Type::Array) {
        auto a = std::make_shared<Array>();
        a->reserve(array_->count());
        for (const Value& v : *array_)
            a->addObject(v.deepCopy());
        return Value(std::move(a));
    }
    if (type_ == Type::Dictionary) {
        auto d = std::make_shared<Dictionary>();
        d->reserve(dictionary_->count());
        for (const auto& [key, v] : *dictionary_)
            d->setObject(key, v.deepCopy());
        return Value(std::move(d));
    }
    return *this;
}

bool Value::operator==(const Value& other) const
{
    // Numbers are compared by value before the types are, so an integer 2 can equal a double 2.0.
    // For the rest, a different type means unequal, which keeps nil and null apart.
    if (isNumber() && other.isNumber()) return equalNumbers(*this, other);
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::Nil:
    case Type::Null:
        return true;
    case Type::String:
        return text_ == other.text_ || text_->view() == other.text_->view();
    case Type::Data:
        return data_ == other.data_ || *data_ == *other.data_;
    case Type::Date:
        return double_ == other.double_;
    case Type::Object:
        // Objects are equal only when they are the same instance; their content is not asked.
        return object_ == other.object_;
    case Type::Array: {
        // Besides saving time, the pointer test makes a container equal to itself even when it
        // holds a NaN, which is unequal to itself.
        if (array_ == other.array_) return true;
        return array_->items() == other.array_->items();
    }
    case Type::Dictionary: {
        if (dictionary_ == other.dictionary_) return true;
        // With equal counts and distinct keys, finding each key of one side in the other is
        // enough; no second pass the other way is needed.
        if (dictionary_->count() != other.dictionary_->count()) return false;
        // Key order does not matter for equality.
        for (const auto& [key, v] : *dictionary_) {
            if (!other.dictionary_->contains(key) || other.dictionary_->objectForKey(key) != v) return false;
        }
        return true;
    }
    default:
        return false;
    }
}

// Array.

void Array::insertObject(Value v, std::size_t index)
{
    // An index past the end is brought back to the end, so the call appends instead of failing.
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(v));
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Array::removeLastObject()
{
    if (!items_.empty()) items_.pop_back();
}

void Array::removeObject(const Value& v)
{
    // Compare against a copy: `v` may be one of the elements being removed.
    Value target = v;
    // Removes each element equal to the target, not just the first one.
    std::erase_if(items_, [&](const Value& item) { return item == target; });
}

bool Array::containsObject(const Value& v) const
{
    return indexOfObject(v).has_value();
}

std::optional<std::size_t> Array::indexOfObject(const Value& v) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == v) return i;
    }
    return std::nullopt;
}

void Array::replaceObjectAtIndex(std::size_t index, Value v)
{
    // An index out of range is ignored; the array does not grow to reach it.
    if (index < items_.size()) items_[index] = std::move(v);
}

// Dictionary.

namespace {

// Up to this many entries a dictionary is searched in order: as fast as hashing for
// the short keys of decoded replies, and no index to build or keep.
constexpr std::size_t kLinearLimit = 32;
// The answer of position() when a key is absent.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Keys are short: a word-at-a-time mix beats a general byte hash here.
std::size_t hashKey(std::string_view key)
{
    // Starting from the length keeps keys such as "a" and "aa" apart, whose picked bytes in the
    // shortest case below are the same.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
    const char* p = key.data();
    std::size_t n = key.size();
    auto mix = [&h](std::uint64_t w) {
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    };
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        // memcpy reads eight bytes from any alignment. The word follows the machine's byte order,
        // so hashes suit only an index in memory and must not be stored.
        std::memcpy(&w, p, 8);
        mix(w);
    }
    if (n >= 4) {
        std::uint32_t a, b; // two overlapping loads cover 4..7 bytes
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        mix(a | static_cast<std::uint64_t>(b) << 32);
    } else if (n > 0) {
        auto byte
            = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        // First, middle and last byte cover one to three characters: for three they are positions
        // 0, 1 and 2, for one the same byte three times.
        mix(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
    }
    // Folds high bits down, because the callers keep only the low bits as the slot number.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

} // namespace

// Goes through setObject, so a repeated key keeps its first place with the last value, and an
// entry with nil removes what came before it.
Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    entries_.reserve(entries.size());
    for (const auto& [key, v] : entries)
        setObject(key, v);
}

Dictionary::Dictionary(std::vector<Entry> entries)
    : entries_(std::move(entries))
{
    // Takes the whole vector at once and rebuilds it entry by entry only when a key occurs twice.
    if (!indexUnique()) mergeRepeatedKeys();
}

// Reports whether all keys differ and, above the linear limit, builds the index in the same pass.
// On false the index may be half filled, so the caller must discard it, as mergeRepeatedKeys does.
bool Dictionary::indexUnique()
{
    slots_.clear();
    std::size_t n = entries_.size();
    if (n > kLinearLimit) {
        std::size_t size = 16;
        // The size is a power of two, so that a mask can replace division, and at least twice the
        // entry count: 33 entries get 128 slots. With half the slots free, a search is sure to
        // reach an empty one and stop.
        while (size < n * 2)
            size *= 2;
        slots_.assign(size, 0);
        std::size_t mask = size - 1;
        for (std::size_t i = 0; i < n; ++i) {
            std::string_view key = entries_[i].first;
            std::size_t slot = hashKey(key) & mask;
            while (slots_[slot] != 0) {
                if (entries_[slots_[slot] - 1].first == key) return false;
                slot = (slot + 1) & mask;
            }
            // Slots hold the position plus one, leaving 0 to mean empty.
            slots_[slot] = static_cast<std::uint32_t>(i + 1);
        }
        return true;
    }
    // A few keys: comparing every pair is cheaper than any signature.
    if (n <= 6) {
        for (std::size_t i = 1; i < n; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (entries_[j].first == entries_[i].first) return false;
            }
        }
        return true;
    }
    // Keys almost never repeat: a 256-bit signature of length and end characters
    // clears most keys at once, and only a key whose signature was seen is compared.
    std::uint64_t seen[4] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& key = entries_[i].first;
        std::size_t sig = key.size() * 37;
        if (!key.empty())
            sig += static_cast<unsigned char>(key.front()) * 5 + static_cast<unsigned char>(key.back());
        // The upper two of these eight bits pick the word and the lower six the bit. For "id", 74
        // + 525 + 100 = 699 leaves 187, which is bit 59 of word 2. A clash only causes a real
        // comparison, so it costs time but does not change the answer.
        sig &= 255;
        std::uint64_t bit = std::uint64_t {1} << (sig & 63);
        if (seen[sig >> 6] & bit) {
            for (std::size_t j = 0; j < i; ++j) {
                if (entries_[j].first == key) return false;
            }
        }
        seen[sig >> 6] |= bit;
    }
    return true;
}

// Adds the entries again one by one: a=1, b=2, a=3 becomes a=3, b=2. The index is cleared first
// because its positions would point into a vector that is now empty.
void Dictionary::mergeRepeatedKeys()
{
    std::vector<Entry> entries;
    entries.swap(entries_);
    slots_.clear();
    for (auto& [key, v] : entries)
        setObject(std::move(key), std::move(v));
}

// Finds where a key stands in entries_. An empty slots_ means the dictionary is small and is
// searched in order; otherwise the hash gives the starting slot and the search moves on one slot
// at a time, wrapping at the end.
std::size_t Dictionary::position(std::string_view key) const
{
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::string& k = entries_[i].first;
            if (k.size() == key.size() && (key.empty() || std::memcmp(k.data(), key.data(), key.size()) == 0))
                return i;
        }
        return npos;
    }
    std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
        std::uint32_t p = slots_[slot];
        // An empty slot proves absence, because keys are placed in the first free slot of this
        // same path and single slots are not cleared later.
        if (p == 0) return npos;
        if (entries_[p - 1].first == key) return p - 1;
    }
}

// The pointer leads into the entry vector, so adding or removing keys can invalidate it.
const Value* Dictionary::find(std::string_view key) const
{
    std::size_t p = position(key);
    return p == npos ? nullptr : &entries_[p].second;
}

// Expects a table with a free slot and a key not yet in it; it does not look for duplicates.
void Dictionary::indexEntry(std::size_t position)
{
    std::size_t mask = slots_.size() - 1;
    std::size_t slot = hashKey(entries_[position].first) & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
}

void Dictionary::rebuildIndex()
{
    slots_.clear();
    // Leaves slots_ empty for small dictionaries, which is what sends position() to the linear
    // search.
    if (entries_.size() <= kLinearLimit) return;
    std::size_t size = 16;
    while (size < entries_.size() * 2)
        size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        indexEntry(i);
}

Value Dictionary::objectForKey(std::string_view key) const
{
    const Value* v = find(key);
    return v ? *v : Value();
}

// Replacing a value keeps the key's place in the order; a new key goes to the end. Storing nil is
// the same as removing.
void Dictionary::setObject(std::string key, Value v)
{
    if (v.isNil()) {
        removeObjectForKey(key);
        return;
    }
    std::size_t p = position(key);
    if (p != npos) {
        entries_[p].second = std::move(v);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(v));
    // The index is created with the 33rd entry. After that a new entry is just added to it until
    // more than half the slots would be used: with 128 slots, the 65th entry causes a rebuild with
    // 256.
    if (slots_.empty()) {
        if (entries_.size() > kLinearLimit) rebuildIndex();
    } else if (entries_.size() * 2 > slots_.size()) {
        rebuildIndex();
    } else {
        indexEntry(entries_.size() - 1);
    }
}

void Dictionary::removeObjectForKey(std::string_view key)
{
    std::size_t p = position(key);
    if (p == npos) return;
    // Move the entry out first: its value may own the key being looked at.
    Entry removed = std::move(entries_[p]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(p));
    // Erasing shifts all later entries down by one, so every stored position behind the gap would
    // be wrong. The order is kept, at the price of a cost that grows with the dictionary on each
    // removal.
    rebuildIndex();
}

void Dictionary::removeAllObjects()
{
    std::vector<Entry> old;
    // Swapping first means the values are destroyed when this dictionary is already empty, so a
    // destructor that reaches back to it finds a consistent state.
    old.swap(entries_);
    slots_.clear();
}

void Dictionary::addEntriesFromDictionary(const Dictionary& other)
{
    // Adding a dictionary to itself would change nothing, and the loop would walk the very entries
    // setObject works on. Otherwise values from other win over those under the same key here.
    if (&other == this) return;
    for (const auto& [key, v] : other.entries_)
        setObject(key, v);
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(entry.first);
    return keys;
}

// Follows the same entry order as allKeys(), so equal indexes in the two results belong together
// as long as the dictionary is unchanged between the calls.
std::vector<Value> Dictionary::allValues() const
{
    std::vector<Value> values;
    values.reserve(entries_.size());
    for (const auto& entry : entries_)
        values.push_back(entry.second);
    return values;
}

} // namespace platform
