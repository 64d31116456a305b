#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

// Text operations of the framework core. Free functions in the global namespace, named
// after the operation, like the other QK functions of this folder.
//
// Digests are lower-case hex, two digits per byte, over the text's UTF-8 bytes.

// The only text encoding query strings are read in.
enum class QKStringEncoding { UTF8 };

// Comparison options of containsString.
enum class QKStringCompareOptions : unsigned { None = 0, CaseInsensitive = 1 };

// strtol base 16 (white space, sign and "0x" accepted), clamped to 32 bits; 0 without digits.
std::int32_t hexValue(std::string_view text);

std::string md5(std::string_view text);
std::string md5Hash(std::string_view text);
std::string sha1Hash(std::string_view text);
// Same value as sha1Hash.
std::string digest(std::string_view text);
// nullopt when the text holds a character outside ASCII.
std::optional<std::string> sha512(std::string_view text);

// Without leading and trailing white space and line breaks.
std::string trim(std::string_view text);

// Every percent escape decoded as UTF-8; nullopt on a malformed escape. "+" stays.
std::optional<std::string> urlDecoded(std::string_view text);
// Decoded first (so encoded text comes out unchanged), then every character that may not
// stand in a URL escaped; reserved characters stay.
std::string urlEncoded(std::string_view text);
// As urlEncoded, with URL syntax escaped as well: :/?#[]@!$ &'()*+,;="<>%{}|\^~`
std::string encoded(std::string_view text);

// The character data of the text read as markup, entities resolved.
std::string stringByRemovingHTMLTags(std::string_view text);

// A JSON array or object with mutable containers; nil for anything else.
platform::Value JSONValue(std::string_view text);

// "a=1&b=2;c=3": pieces with exactly one "=", keys and values percent-decoded; the last
// of a repeated key wins. Pieces that do not decode are skipped.
platform::DictionaryPtr queryDictionaryUsingEncoding(
    std::string_view text, QKStringEncoding encoding = QKStringEncoding::UTF8);
// Key to the array of its values in order; a piece without "=" adds null to its key.
platform::DictionaryPtr queryContentsUsingEncoding(
    std::string_view text, QKStringEncoding encoding = QKStringEncoding::UTF8);

// Appends "key=value" pairs joined by "&" after "?" (or "&" when the text holds a "?").
// In values "?" and "=" are escaped; keys go as they are.
std::string stringByAddingQueryDictionary(std::string_view text, const platform::Dictionary& query);
// Keys and values passed through encoded() first.
std::string stringByAddingURLEncodedQueryDictionary(std::string_view text, const platform::Dictionary& query);

// An empty part is never found.
bool containsString(std::string_view text, std::string_view part);
bool containsString(std::string_view text, std::string_view part, QKStringCompareOptions options);
