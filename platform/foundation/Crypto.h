#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace platform {

// Digests in lower-case hex.
std::string md5Hex(std::string_view text);
std::string md5Hex(const Data& data);
std::string sha1Hex(std::string_view text);
std::string sha1Hex(const Data& data);
std::string sha256Hex(std::string_view text);
std::string sha256Hex(const Data& data);
std::string sha512Hex(std::string_view text);
std::string sha512Hex(const Data& data);

// Raw digests.
Data md5(const Data& data);
Data sha1(const Data& data);
Data sha256(const Data& data);

Data hmacSha1(std::string_view key, std::string_view message);
Data hmacSha1(const Data& key, const Data& message);
Data hmacSha256(std::string_view key, std::string_view message);
Data hmacSha256(const Data& key, const Data& message);

// Lower-case hex of the bytes.
std::string hexString(const Data& data);

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encode(const Data& data);
std::string base64Encode(std::string_view text);
// The URL-safe alphabet ("-" and "_" for "+" and "/"), "=" padding kept.
std::string base64UrlEncode(const Data& data);
// Strict: nullopt on any character outside the alphabet (white space included), a length
// that is not a multiple of four, or misplaced padding.
// Lenient: white space and "=" are skipped wherever they stand, so missing padding is
// fine; nullopt for any other character outside the alphabet (the URL-safe "-" and "_"
// too) or a last group of one character.
// Both: empty text gives empty data.
enum class Base64Decoding { Strict, Lenient };
std::optional<Data> base64Decode(std::string_view text, Base64Decoding mode = Base64Decoding::Strict);

// A random (version 4) UUID in upper case, "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX"; from
// the system's cryptographic random source.
std::string makeUUIDString();

} // namespace platform
