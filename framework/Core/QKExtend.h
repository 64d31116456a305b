#pragma once

#include <concepts>

#include "platform/foundation/Value.h"

// JSON null reads as absent: a record parser fills its fields kept "as JSON gives them"
// (platform::Value) and then calls resetNullProperty with those fields of its own class,
// which turns each null into nil and leaves every other value, and every field it is not
// given (those of a base record included), as it was.
//
//   void KestoShopVo::wrapper(const Value& json) { ...; resetNullProperty(link, pic); }
template <typename... Fields>
requires(std::same_as<Fields, platform::Value>&&...) void resetNullProperty(Fields&... fields)
{
    ((fields.isNull() ? void(fields = platform::Value()) : void()), ...);
}
