#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/JsonView.h"
#include "platform/foundation/Value.h"

// Readers of one field of a reply dictionary, shared by the record parsers. A JSON null
// reads as absent everywhere, and so does a value of a kind the field cannot hold: the
// service sends nulls, numbers as texts and texts as numbers, and arrays where objects
// belong, and a record then simply lacks that field.

// Every reader takes a decoded value or a view into the parsed reply (the lists read their
// records straight from the parser), and reads the same from both.

// A field of a reply object; a JSON null reads as absent.
inline platform::Value kestoField(const platform::Value& json, std::string_view key)
{
    return objectForKey(json, key);
}
inline platform::JsonView kestoField(const platform::JsonView& json, std::string_view key)
{
    const platform::JsonView value = json[key];
    return value.isNull() ? platform::JsonView() : value;
}

// The value as the reply gives it (containers as new mutable ones).
inline const platform::Value& kestoValue(const platform::Value& value)
{
    return value;
}
inline platform::Value kestoValue(const platform::JsonView& value)
{
    return value.value();
}

// The elements of an array and the fields of an object, for range loops; empty for any
// other kind.
inline const std::vector<platform::Value>& kestoItems(const platform::Value& json)
{
    static const std::vector<platform::Value> none;
    const platform::Array* items = json.array();
    return items ? items->items() : none;
}
inline platform::JsonView::Items kestoItems(const platform::JsonView& json)
{
    return json.items();
}
inline const std::vector<platform::Dictionary::Entry>& kestoFields(const platform::Value& json)
{
    static const std::vector<platform::Dictionary::Entry> none;
    const platform::Dictionary* fields = json.dictionary();
    return fields ? fields->entries() : none;
}
inline platform::JsonView::Fields kestoFields(const platform::JsonView& json)
{
    return json.fields();
}

// The keys one record parser reads, found by a small hash of their length and three of
// their characters: a parser walks an object's fields once and looks each key up here
// instead of asking the object for every key it knows.
class KestoKeys {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit KestoKeys(std::span<const std::string_view> names)
        : names_(names.begin(), names.end())
    {
        for (std::size_t i = 0; i < names_.size() && i < kMostNames; ++i) {
            std::size_t slot = hash(names_[i]) & kMask;
            while (slots_[slot] != 0)
                slot = (slot + 1) & kMask;
            slots_[slot] = static_cast<std::uint8_t>(i + 1);
        }
    }

    // The key's position in the parser's list; npos for any other key.
    std::size_t find(std::string_view key) const
    {
        for (std::size_t slot = hash(key) & kMask;; slot = (slot + 1) & kMask) {
            const std::size_t position = slots_[slot];
            if (position == 0) return npos;
            const std::string_view name = names_[position - 1];
            if (name.size() == key.size() && sameBytes(name.data(), key.data(), key.size()))
                return position - 1;
        }
    }

private:
    // At most half the slots are taken, so a search ends after a probe or two.
    static constexpr std::size_t kSlots = 128;
    static constexpr std::size_t kMask = kSlots - 1;
    static constexpr std::size_t kMostNames = kSlots / 2;

    static std::size_t hash(std::string_view key)
    {
        if (key.empty()) return 0;
        const auto at = [&key](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(key[i]));
        };
        const std::uint32_t mixed = static_cast<std::uint32_t>(key.size()) | at(0) << 8
            | at(key.size() - 1) << 16 | at(key.size() / 2) << 24;
        return (mixed * 0x9E3779B1u) >> 25;
    }

    // Keys are short: word compares that stay inside both texts.
    static bool sameBytes(const char* a, const char* b, std::size_t n)
    {
        const auto word = [](const char* p) {
            std::uint64_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        const auto half = [](const char* p) {
            std::uint32_t w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (word(a + i) != word(b + i)) return false;
            return word(a + n - 8) == word(b + n - 8);
        }
        if (n >= 4) return half(a) == half(b) && half(a + n - 4) == half(b + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    std::vector<std::string_view> names_;
    std::array<std::uint8_t, kSlots> slots_ {};
};

// The key table of one parser's name list, made on first use.
template <const auto& Names> const KestoKeys& kestoKeys()
{
    static const KestoKeys keys(Names);
    return keys;
}

// The fields of one object a parser reads, gathered in one walk over the object. A key
// that repeats keeps its last value, as decoded dictionaries keep it.
template <class Json, std::size_t N> class KestoFieldTable {
public:
    KestoFieldTable(const KestoKeys& keys, const Json& object)
    {
        for (const auto& [key, value] : kestoFields(object))
            if (const std::size_t k = keys.find(key); k < N) slots_[k] = value;
    }
    // The field; a JSON null reads as absent.
    Json operator[](std::size_t k) const { return slots_[k].isNull() ? Json() : slots_[k]; }
    // The field as the reply gives it, null kept.
    const Json& raw(std::size_t k) const { return slots_[k]; }

private:
    std::array<Json, N> slots_ {};
};

// A text: the text, or a number's text ("12", "0.5"); absent for anything else.
inline std::optional<std::string> kestoText(const platform::Value& value)
{
    if (value.isString()) return std::string(*value.string());
    if (value.isInteger() || value.isDouble()) return value.stringValue();
    return std::nullopt;
}
inline std::optional<std::string> kestoText(const platform::JsonView& value)
{
    if (const auto text = value.string()) return std::string(*text);
    if (value.isInteger() || value.isDouble()) return value.stringValue();
    return std::nullopt;
}
inline std::optional<std::string> kestoTextField(const platform::Value& json, std::string_view key)
{
    return kestoText(objectForKey(json, key));
}
inline std::optional<std::string> kestoTextField(const platform::JsonView& json, std::string_view key)
{
    return kestoText(kestoField(json, key));
}

// A number or text kept as the reply gives it (ids and types); containers read as absent.
inline platform::Value kestoScalar(const platform::Value& value)
{
    return value.isString() || value.isNumber() ? value : platform::Value();
}
inline platform::Value kestoScalar(const platform::JsonView& value)
{
    return value.isString() || value.isNumber() ? value.value() : platform::Value();
}
inline platform::Value kestoScalarField(const platform::Value& json, std::string_view key)
{
    return kestoScalar(objectForKey(json, key));
}
inline platform::Value kestoScalarField(const platform::JsonView& json, std::string_view key)
{
    return kestoScalar(kestoField(json, key));
}

// A dictionary; absent when the reply holds anything else.
inline platform::DictionaryPtr kestoDictionary(const platform::Value& value)
{
    return value.isDictionary() ? value.dictionaryPtr() : nullptr;
}
inline platform::DictionaryPtr kestoDictionary(const platform::JsonView& value)
{
    return value.isDictionary() ? value.value().dictionaryPtr() : nullptr;
}
inline platform::DictionaryPtr kestoDictionaryField(const platform::Value& json, std::string_view key)
{
    return kestoDictionary(objectForKey(json, key));
}
inline platform::DictionaryPtr kestoDictionaryField(const platform::JsonView& json, std::string_view key)
{
    return kestoDictionary(kestoField(json, key));
}

// The platform's boolean reading of a switch (missing, null and containers read NO).
inline bool kestoBoolField(const platform::Value& json, std::string_view key)
{
    return objectForKey(json, key).boolValue();
}
inline bool kestoBoolField(const platform::JsonView& json, std::string_view key)
{
    return kestoField(json, key).boolValue();
}
