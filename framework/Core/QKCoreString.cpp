#include "framework/Core/QKCoreString.h"

#include <climits>
#include <cstdlib>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Markup.h"
#include "platform/foundation/Text.h"

using platform::Value;

namespace {

// The characters encoded() escapes beyond those urlEncoded() escapes.
constexpr std::string_view URLSyntaxCharacters = ":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`";

bool isQueryDelimiter(char c)
{
    return c == '&' || c == ';';
}

// The non-empty pieces between "&" and ";".
std::vector<std::string_view> queryPieces(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isQueryDelimiter(text[i])) {
            if (i > start) pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

} // namespace

std::int32_t hexValue(std::string_view text)
{
    const std::string terminated(text);
    const long value = std::strtol(terminated.c_str(), nullptr, 16);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::string md5(std::string_view text)
{
    return platform::md5Hex(text);
}

std::string md5Hash(std::string_view text)
{
    return platform::md5Hex(platform::dataFromString(text));
}

std::string sha1Hash(std::string_view text)
{
    return platform::sha1Hex(platform::dataFromString(text));
}

std::string digest(std::string_view text)
{
    return platform::sha1Hex(text);
}

std::optional<std::string> sha512(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
    }
    return platform::sha512Hex(text);
}

std::string trim(std::string_view text)
{
    return platform::trimWhitespaceAndNewlines(text);
}

std::optional<std::string> urlDecoded(std::string_view text)
{
    return platform::percentDecode(text);
}

std::string urlEncoded(std::string_view text)
{
    const auto decoded = platform::percentDecode(text);
    return platform::percentEncode(decoded ? std::string_view(*decoded) : text);
}

std::string encoded(std::string_view text)
{
    const auto decoded = platform::percentDecode(text);
    return platform::percentEncode(decoded ? std::string_view(*decoded) : text, URLSyntaxCharacters);
}

std::string stringByRemovingHTMLTags(std::string_view text)
{
    std::string wrapped;
    wrapped.reserve(text.size() + 7);
    wrapped.append("<x>").append(text).append("</x>");
    return platform::markupCharacterData(wrapped);
}

Value JSONValue(std::string_view text)
{
    // The reader runs without fragments allowed: only an array or an object is JSON here.
    Value value = platform::jsonDecode(text);
    if (!value.isArray() && !value.isDictionary()) return Value();
    return value;
}

platform::DictionaryPtr queryDictionaryUsingEncoding(std::string_view text, QKStringEncoding)
{
    auto pairs = platform::makeDictionary();
    for (std::string_view piece : queryPieces(text)) {
        const auto parts = platform::split(piece, "=");
        if (parts.size() != 2) continue;
        auto key = platform::percentDecode(parts[0]);
        auto value = platform::percentDecode(parts[1]);
        if (!key || !value) continue;
        pairs->setObject(std::move(*key), Value(std::move(*value)));
    }
    return pairs;
}

platform::DictionaryPtr queryContentsUsingEncoding(std::string_view text, QKStringEncoding)
{
    auto pairs = platform::makeDictionary();
    for (std::string_view piece : queryPieces(text)) {
        const auto parts = platform::split(piece, "=");
        if (parts.size() > 2) continue;
        auto key = platform::percentDecode(parts[0]);
        if (!key) continue;
        Value value = Value::null();
        if (parts.size() == 2) {
            auto decoded = platform::percentDecode(parts[1]);
            if (!decoded) continue;
            value = Value(std::move(*decoded));
        }
        Value values = pairs->objectForKey(*key);
        if (!values.isArray()) {
            values = Value::array({});
            pairs->setObject(*key, values);
        }
        values.array()->addObject(std::move(value));
    }
    return pairs;
}

std::string stringByAddingQueryDictionary(std::string_view text, const platform::Dictionary& query)
{
    std::string params;
    bool first = true;
    for (const auto& [key, value] : query) {
        std::string escaped = value.stringValue();
        escaped = platform::replaceAll(escaped, "?", "%3F");
        escaped = platform::replaceAll(escaped, "=", "%3D");
        if (!first) params += '&';
        first = false;
        params.append(key).append("=").append(escaped);
    }
    std::string result(text);
    result += text.find('?') == std::string_view::npos ? '?' : '&';
    result += params;
    return result;
}

std::string stringByAddingURLEncodedQueryDictionary(std::string_view text, const platform::Dictionary& query)
{
    platform::Dictionary escaped;
    for (const auto& [key, value] : query) {
        const std::string raw = value.stringValue();
        escaped.setObject(encoded(key), Value(encoded(raw)));
    }
    return stringByAddingQueryDictionary(text, escaped);
}

bool containsString(std::string_view text, std::string_view part)
{
    return platform::contains(text, part);
}

bool containsString(std::string_view text, std::string_view part, QKStringCompareOptions options)
{
    if (static_cast<unsigned>(options) & static_cast<unsigned>(QKStringCompareOptions::CaseInsensitive)) {
        return platform::containsCaseInsensitive(text, part);
    }
    return platform::contains(text, part);
}
