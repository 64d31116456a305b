#include "framework/Core/QKAdditions.h"

#include <array>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"

using platform::Value;

namespace {

constexpr std::uint8_t Invalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeDecodingTable()
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<std::uint8_t, 256> table {};
    table.fill(Invalid);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

// Built at compile time: no lazy state to guard.
constexpr std::array<std::uint8_t, 256> DecodingTable = makeDecodingTable();

bool isBase64WhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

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
    if (text.empty()) return platform::Data();
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
    }

    platform::Data bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    std::uint8_t group[4];
    std::size_t filled = 0;
    for (char c : text) {
        if (isBase64WhiteSpace(c) || c == '=') continue;
        const std::uint8_t sextet = DecodingTable[static_cast<unsigned char>(c)];
        if (sextet == Invalid) return std::nullopt;
        group[filled++] = sextet;
        if (filled == 4) {
            bytes.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
            bytes.push_back(static_cast<std::uint8_t>((group[1] << 4) | (group[2] >> 2)));
            bytes.push_back(static_cast<std::uint8_t>((group[2] << 6) | group[3]));
            filled = 0;
        }
    }
    switch (filled) {
    case 1:
        return std::nullopt;
    case 2:
        bytes.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
        break;
    case 3:
        bytes.push_back(static_cast<std::uint8_t>((group[0] << 2) | (group[1] >> 4)));
        bytes.push_back(static_cast<std::uint8_t>((group[1] << 4) | (group[2] >> 2)));
        break;
    default:
        break;
    }
    return bytes;
}

Value JSONValue(const platform::Data& data)
{
    if (data.empty()) return Value();
    Value value
        = platform::jsonDecode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!value.isArray() && !value.isDictionary()) return Value();
    return value;
}

Value objectForKey(const platform::Dictionary& dictionary, std::string_view key, bool)
{
    Value value = dictionary.objectForKey(key);
    return value.isNull() ? Value() : value;
}

Value objectForKey(const Value& dictionary, std::string_view key, bool convertNSNullToNil)
{
    const platform::Dictionary* entries = dictionary.dictionary();
    return entries ? objectForKey(*entries, key, convertNSNullToNil) : Value();
}

std::string JSONString(const Value& dictionary, bool pretty)
{
    if (!dictionary.isDictionary()) return "{}";
    return platform::jsonEncode(dictionary, pretty).value_or("{}");
}
