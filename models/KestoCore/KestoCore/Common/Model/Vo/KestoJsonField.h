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

// A text: the text, or a number's text ("12", "0.5"); absent for anything else.
inline std::optional<std::string> kestoText(const platform::Value& value)
{
    if (value.isString()) return std::string(*value.string());
    if (value.isInteger() || value.isDouble()) return value.stringValue();
    return std::nullopt;
}
inline std::optional<std::string> kestoTextField(const platform::Value& json, std::string_view key)
{
    return kestoText(objectForKey(json, key));
}

// A number or text kept as the reply gives it (ids and types); containers read as absent.
inline platform::Value kestoScalar(const platform::Value& value)
{
    return value.isString() || value.isNumber() ? value : platform::Value();
}
inline platform::Value kestoScalarField(const platform::Value& json, std::string_view key)
{
    return kestoScalar(objectForKey(json, key));
}

// A dictionary; absent when the reply holds anything else.
inline platform::DictionaryPtr kestoDictionary(const platform::Value& value)
{
    return value.isDictionary() ? value.dictionaryPtr() : nullptr;
}
inline platform::DictionaryPtr kestoDictionaryField(const platform::Value& json, std::string_view key)
{
    return kestoDictionary(objectForKey(json, key));
}

// The platform's boolean reading of a switch (missing, null and containers read NO).
inline bool kestoBoolField(const platform::Value& json, std::string_view key)
{
    return objectForKey(json, key).boolValue();
}
