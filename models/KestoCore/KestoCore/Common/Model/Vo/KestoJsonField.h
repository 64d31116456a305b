#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/Core/QKAdditions.h"
#include "platform/foundation/Value.h"

// Readers of one field of a reply dictionary, shared by the record parsers. A JSON null
// reads as absent everywhere, and so does a value of a kind the field cannot hold: the
// service sends nulls, numbers as texts and texts as numbers, and arrays where objects
// belong, and a record then simply lacks that field.

// A text field: the text, or a number's text ("12", "0.5"); absent for anything else.
inline std::optional<std::string> kestoTextField(const platform::Value& json, std::string_view key)
{
    const platform::Value value = objectForKey(json, key);
    if (value.isString()) return *value.string();
    if (value.isInteger() || value.isDouble()) return value.stringValue();
    return std::nullopt;
}

// A number or text kept as the reply gives it (ids and types); containers read as absent.
inline platform::Value kestoScalarField(const platform::Value& json, std::string_view key)
{
    platform::Value value = objectForKey(json, key);
    if (value.isString() || value.isNumber()) return value;
    return {};
}

// A dictionary field; absent when the reply holds anything else.
inline platform::DictionaryPtr kestoDictionaryField(const platform::Value& json, std::string_view key)
{
    const platform::Value value = objectForKey(json, key);
    return value.isDictionary() ? value.dictionaryPtr() : nullptr;
}

// The platform's boolean reading of a switch (missing, null and containers read NO).
inline bool kestoBoolField(const platform::Value& json, std::string_view key)
{
    return objectForKey(json, key).boolValue();
}
