/*
 * Gives digests, Base64, JSON and dictionary lookups over raw data and values, mostly by handing
 * the work to the platform library and settling here what null, a wrong type or a failed encoding
 * turns into.
 */
#include "framework/Core/QKAdditions.h"

#include "framework/Core/QKCoreString.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"

using platform::Value;

std::string md5Hash(const platform::Data& data)
{
    return platform::md5Hex(data);
}

std::string sha1Hash(const platform::Data& data)
{
    return platform::sha1Hex(data);
}

std::string base64Encoding(const platform::Data& data)
{
    return platform::base64Encode(data);
}

std::optional<platform::Data> dataWithBase64EncodedString(std::string_view text)
{
    return platform::base64Decode(text, platform::Base64Decoding::Lenient);
}

Value JSONValue(const platform::Data& data)
{
    // The view borrows the data's bytes without copying them, and its length is explicit, so zero
    // bytes do not end the text early.
    return JSONValue(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Value objectForKey(const platform::Dictionary& dictionary, std::string_view key, bool)
{
    Value value = dictionary.objectForKey(key);
    return value.isNull() ? Value() : value;
}

Value objectForKey(const Value& dictionary, std::string_view key, bool convertNSNullToNil)
{
    const platform::Dictionary* entries = dictionary.dictionary();
    // A value of another type has no entries to search, so it gives nil just like a missing key.
    return entries ? objectForKey(*entries, key, convertNSNullToNil) : Value();
}

std::string JSONString(const Value& dictionary, bool pretty)
{
    // An array could be written as JSON too, but callers are promised an object, so whatever is
    // not a dictionary gives "{}".
    if (!dictionary.isDictionary()) return "{}";
    return platform::jsonEncode(dictionary, pretty).value_or("{}");
}
