#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// Reading the payment replies: JSON null is absent everywhere, and a container that is
// not an object reads as one without keys.
namespace QKPaymentJson {

inline platform::Value member(const platform::Value& object, std::string_view key)
{
    if (!object.isDictionary()) return platform::Value();
    platform::Value value = object[key];
    return value.isNull() ? platform::Value() : value;
}

// A text or a number as text; "" when absent or of another kind.
inline std::string text(const platform::Value& object, std::string_view key)
{
    const platform::Value value = member(object, key);
    if (value.isString() || value.isNumber()) return value.stringValue();
    return {};
}

inline bool has(const platform::Value& object, std::string_view key) { return !member(object, key).isNil(); }

} // namespace QKPaymentJson
