#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// Data and dictionary operations of the framework core (global free functions).

// Lower-case hex digests of the bytes.
std::string md5Hash(const platform::Data& data);
std::string sha1Hash(const platform::Data& data);

// Standard Base64 with "=" padding and no line breaks; empty data gives "".
std::string base64Encoding(const platform::Data& data);
// Lenient decoding: white space and "=" are skipped wherever they stand. nullopt for a
// character outside the alphabet, text that is not ASCII, or a final group of one
// character; empty text gives empty data.
std::optional<platform::Data> dataWithBase64EncodedString(std::string_view text);

// The bytes as text through JSONValue(std::string_view) of QKCoreString.h.
platform::Value JSONValue(const platform::Data& data);

// The value for the key with JSON null read as nil (the flag does not change that);
// nil as well when `dictionary` is not a dictionary.
platform::Value objectForKey(
    const platform::Dictionary& dictionary, std::string_view key, bool convertNSNullToNil = true);
platform::Value objectForKey(
    const platform::Value& dictionary, std::string_view key, bool convertNSNullToNil = true);

// The dictionary as JSON text, pretty-printed or compact; "{}" when it cannot be written
// (or is not a dictionary).
std::string JSONString(const platform::Value& dictionary, bool pretty = false);
