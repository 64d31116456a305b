/*
 * Wraps OpenSSL for digests, HMACs and random bytes, and does hex and Base64 text on top. The
 * public digest and HMAC functions are thin fronts: text and byte overloads pass pointer and
 * length to the same two helpers, so equal bytes give equal results. A failure inside a helper
 * shows as empty data, and hence as an empty hex string, not as an exception.
 */
#include "platform/foundation/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <random>

namespace platform {

namespace {

Data digest(const EVP_MD* md, const void* bytes, std::size_t size)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> out {};
    unsigned int length = 0;
    if (EVP_Digest(bytes, size, out.data(), &length, md, nullptr) != 1) return {};
    // The buffer fits the largest digest, so it is cut to the length reported: 16 bytes for MD5,
    // 64 for SHA-512.
    return Data(out.begin(), out.begin() + length);
}

Data hmac(const char* digestName, const void* key, std::size_t keySize, const void* message, std::size_t size)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> out {};
    std::size_t length = 0;
    // A null pointer is refused even with length 0.
    static const unsigned char empty = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, keySize ? key : &empty, keySize,
            static_cast<const unsigned char*>(size ? message : &empty), size, out.data(), out.size(),
            &length))
        return {};
    return Data(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length));
}

std::string hexDigest(const EVP_MD* md, const void* bytes, std::size_t size)
{
    return hexString(digest(md, bytes, size));
}

// Gives the six-bit value of a character, or -1 outside the standard alphabet, which covers "=",
// white space and the URL-safe "-" and "_".
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Spelled out because std::isspace depends on the locale and must not be given a negative char.
bool isBase64WhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string md5Hex(std::string_view text)
{
    return hexDigest(EVP_md5(), text.data(), text.size());
}
std::string md5Hex(const Data& data)
{
    return hexDigest(EVP_md5(), data.data(), data.size());
}
std::string sha1Hex(std::string_view text)
{
    return hexDigest(EVP_sha1(), text.data(), text.size());
}
std::string sha1Hex(const Data& data)
{
    return hexDigest(EVP_sha1(), data.data(), data.size());
}
std::string sha256Hex(std::string_view text)
{
    return hexDigest(EVP_sha256(), text.data(), text.size());
}
std::string sha256Hex(const Data& data)
{
    return hexDigest(EVP_sha256(), data.data(), data.size());
}
std::string sha512Hex(std::string_view text)
{
    return hexDigest(EVP_sha512(), text.data(), text.size());
}
std::string sha512Hex(const Data& data)
{
    return hexDigest(EVP_sha512(), data.data(), data.size());
}

Data md5(const Data& data)
{
    return digest(EVP_md5(), data.data(), data.size());
}
Data sha1(const Data& data)
{
    return digest(EVP_sha1(), data.data(), data.size());
}
Data sha256(const Data& data)
{
    return digest(EVP_sha256(), data.data(), data.size());
}

Data hmacSha1(std::string_view key, std::string_view message)
{
    return hmac("SHA1", key.data(), key.size(), message.data(), message.size());
}

Data hmacSha1(const Data& key, const Data& message)
{
    return hmac("SHA1", key.data(), key.size(), message.data(), message.size());
}

Data hmacSha256(std::string_view key, std::string_view message)
{
    return hmac("SHA256", key.data(), key.size(), message.data(), message.size());
}

Data hmacSha256(const Data& key, const Data& message)
{
    return hmac("SHA256", key.data(), key.size(), message.data(), message.size());
}

std::string hexString(const Data& data)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const std::uint8_t b : data) {
        // High half first: 0xAF becomes "af".
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
    }
    return out;
}

std::string base64Encode(const Data& data)
{
    if (data.empty()) return {};
    // Each started group of three bytes takes four characters: 4 bytes need 4 * ((4 + 2) / 3) = 8.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    // EVP_EncodeBlock also writes a closing zero byte, which falls on the string's own terminator.
    const int written = EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::string base64Encode(std::string_view text)
{
    return base64Encode(dataFromString(text));
}

std::string base64UrlEncode(const Data& data)
{
    std::string out = base64Encode(data);
    // Swaps characters one for one, so the length stays the same: the bytes 0xfb 0xff give "-_8="
    // instead of "+/8=".
    for (char& c : out) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return out;
}

// Decoded by hand: EVP_DecodeBlock accepts white space and does not report padding.
std::optional<Data> base64Decode(std::string_view text, Base64Decoding mode)
{
    const bool strict = mode == Base64Decoding::Strict;
    if (strict && text.size() % 4 != 0) return std::nullopt;
    Data out;
    // Room for three bytes per full group and for a partial last one, so the vector need not grow
    // while decoding.
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t group = 0;
    int filled = 0;
    bool padded = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // In "Zg==" the first "=" stands at 2 with 2 characters left, and 4 - 2 allows 2. In
        // "Zg==Zg==" it has 6 left, so strict decoding refuses it.
        if (c == '=') {
            // Strict: padding only in the last two places of the last quantum.
            if (strict && (i % 4 < 2 || text.size() - i > 4 - i % 4)) return std::nullopt;
            padded = true;
            continue;
        }
        if (!strict && isBase64WhiteSpace(c)) continue;
        // After a "=" strict decoding accepts nothing but another "=", which rules out "Zg=a".
        if (strict && padded) return std::nullopt;
        const int value = base64Value(c);
        if (value < 0) return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++filled == 4) {
            // Four characters make 24 bits, taken out from the top: "Zm9v" collects 0x666F6F and
            // yields "foo".
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            filled = 0;
        }
    }
    // A last group of two or three characters holds one or two bytes; of one, none.
    if (filled == 1) return std::nullopt;
    // Two characters hold 12 bits, of which the low 4 are dropped: "Zg" is 25 and 32, together
    // 1632, and 1632 >> 4 is 102, the letter f.
    if (filled == 2) out.push_back(static_cast<std::uint8_t>(group >> 4));
    if (filled == 3) {
        // Three characters hold 18 bits: two bytes, with the low 2 bits dropped.
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

std::string makeUUIDString()
{
    std::array<unsigned char, 16> bytes {};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        // OpenSSL's generator could not seed: the system's random device instead.
        std::random_device device;
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    // Puts the version, 4, in the high half of byte 6 and the bits 10 at the top of byte 8, so the
    // fourth group begins with 8, 9, A or B. The other 122 bits stay random.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 split the 32 digits into groups of 8, 4, 4, 4 and
        // 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace platform
