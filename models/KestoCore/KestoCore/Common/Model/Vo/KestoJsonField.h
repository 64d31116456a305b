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

// The keys one record parser reads, matched by length and then bytes: a parser walks an
// object's fields once and looks each key up here instead of asking the object for every
// key it knows.
class KestoKeys {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    explicit KestoKeys(std::span<const std::string_view> names)
    {
        // Counting sort by length; positions keep the caller's numbering.
        std::array<std::uint8_t, kLongest + 2> counts {};
        for (std::string_view name : names)
            ++counts[name.size() + 1];
        for (std::size_t length = 1; length < counts.size(); ++length)
            counts[length] += counts[length - 1];
        first_ = counts;
        sorted_.resize(names.size());
        positions_.resize(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::size_t at = counts[names[i].size()]++;
            sorted_[at] = names[i];
            positions_[at] = static_cast<std::uint8_t>(i);
        }
    }

    // The key's position in the parser's list; npos for any other key.
    std::size_t find(std::string_view key) const
    {
        if (key.size() > kLongest) return npos;
        for (std::size_t i = first_[key.size()]; i < first_[key.size() + 1]; ++i)
            if (sorted_[i][0] == key[0] && std::memcmp(sorted_[i].data(), key.data(), key.size()) == 0)
                return positions_[i];
        return npos;
    }

private:
    // Longer keys than any parser reads never match.
    static constexpr std::size_t kLongest = 31;
    std::array<std::uint8_t, kLongest + 2> first_ {};
    std::vector<std::string_view> sorted_;
    std::vector<std::uint8_t> positions_;
};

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
