#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

// Property lists (XML or binary) read into and written from Values.
//
// Kinds: dictionary (insertion order kept), array, text, boolean, integer, real, date,
// data. A keyed-archive UID reads as the one-entry dictionary {"CF$UID": n}, the way
// the XML form spells it, and such a dictionary is written back as a UID.

// XML or binary, told by content; nil when the bytes are not a property list.
Value propertyListFromData(const Data& data);
// nullopt when the value holds something a property list cannot (null, objects).
std::optional<Data> propertyListData(const Value& value, bool binary = true);

// nil when the file is missing or is not a property list.
Value propertyListFromFile(const std::string& path);
// Written atomically: a temporary file in the same folder renamed over the target.
bool writePropertyListToFile(const Value& value, const std::string& path, bool binary = true);

// UID marker values, as keyed archives use them.
Value propertyListUID(std::uint64_t uid);
std::optional<std::uint64_t> propertyListUIDValue(const Value& value);

// Writes bytes to path atomically (temporary file in the same folder, then rename).
bool writeDataAtomicallyToFile(const Data& data, const std::string& path);

} // namespace platform
