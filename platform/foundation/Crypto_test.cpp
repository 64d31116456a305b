/*
 * Holds the digests, HMACs and Base64 functions against published test vectors, and then checks
 * what those vectors leave open: that text and byte overloads agree, what each Base64 mode
 * refuses, and the shape of a random UUID. Most tests are tables run by a loop, so a new case is
 * one more row. Nothing is shared between the tests, so their order does not matter.
 */
#include "platform/foundation/Crypto.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CryptoDigest, KnownVectors)
{
    struct Case {
        // The pointer's type picks the text overload of each digest function, so the table can
        // name the functions without a cast.
        std::string (*function)(std::string_view);
        std::string input, expected;
    };
    const std::vector<Case> cases = {
        // RFC 1321
        {md5Hex, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {md5Hex, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {md5Hex, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        // FIPS 180
        {sha1Hex, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {sha1Hex, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {sha256Hex, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {sha256Hex, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {sha512Hex, "abc",
            "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
            "454d4423643ce80e2a9ac94fa54ca49f"},
        {sha512Hex, "",
            "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f"
            "63b931bd47417a81a538327af927da3e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.function(c.input), c.expected) << c.input;
}

TEST(CryptoDigest, DataAndTextAgree)
{
    // Multi-byte characters and a line break show that the bytes are hashed as they are, with no
    // conversion on either path.
    const std::string text = "优惠 deals\n";
    const Data data = dataFromString(text);
    EXPECT_EQ(md5Hex(data), md5Hex(text));
    EXPECT_EQ(sha1Hex(data), sha1Hex(text));
    EXPECT_EQ(sha256Hex(data), sha256Hex(text));
    EXPECT_EQ(sha512Hex(data), sha512Hex(text));
    EXPECT_EQ(hexString(md5(data)), md5Hex(text));
    EXPECT_EQ(hexString(sha1(data)), sha1Hex(text));
    EXPECT_EQ(hexString(sha256(data)), sha256Hex(text));
    // The raw digest has 16 bytes, half the length of its hex form.
    EXPECT_EQ(md5(data).size(), 16u);
}

TEST(CryptoHmac, Rfc2202AndRfc4231Vectors)
{
    struct Case {
        // Picks the byte overloads here; the text overloads are called by name after the loop.
        Data (*function)(const Data&, const Data&);
        Data key, message;
        std::string expected;
    };
    // The keys of 80 and 131 bytes are longer than the 64-byte block of SHA-1 and SHA-256, which
    // makes HMAC hash the key first.
    const std::vector<Case> cases = {
        // RFC 2202 cases 1, 2, 3, 6
        {hmacSha1, Data(20, 0x0b), dataFromString("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
        {hmacSha1, dataFromString("Jefe"), dataFromString("what do ya want for nothing?"),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {hmacSha1, Data(20, 0xaa), Data(50, 0xdd), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {hmacSha1, Data(80, 0xaa), dataFromString("Test Using Larger Than Block-Size Key - Hash Key First"),
            "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        // RFC 4231 cases 1, 2, 3, 6
        {hmacSha256, Data(20, 0x0b), dataFromString("Hi There"),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {hmacSha256, dataFromString("Jefe"), dataFromString("what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {hmacSha256, Data(20, 0xaa), Data(50, 0xdd),
            "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {hmacSha256, Data(131, 0xaa),
            dataFromString("Test Using Larger Than Block-Size Key - Hash Key First"),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hexString(c.function(c.key, c.message)), c.expected);

    EXPECT_EQ(hexString(hmacSha1("Jefe", "what do ya want for nothing?")),
        "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(hexString(hmacSha256("Jefe", "what do ya want for nothing?")),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // An empty key and message are valid input.
    EXPECT_EQ(
        hexString(hmacSha256("", "")), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(CryptoBase64, EncodesRfc4648Vectors)
{
    // Lengths from 0 to 6 bytes reach each ending: no padding, two "=" and one "=".
    const std::vector<std::pair<std::string, std::string>> cases = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), dataFromString(plain)) << encoded;
    }
}

TEST(CryptoBase64, RoundTripsEveryByteWithoutLineBreaks)
{
    Data bytes;
    // 7 shares no factor with 256, so the first 256 steps already produce each byte value once.
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    const std::string encoded = base64Encode(bytes);
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    // 300 bytes are 100 full groups of four characters, with no padding.
    EXPECT_EQ(encoded.size(), 400u);
    EXPECT_EQ(base64Decode(encoded), bytes);
    // These two bytes give the values 62, 63 and 60, so both symbols of the alphabet, "+" and "/",
    // appear.
    EXPECT_EQ(base64Encode(Data {0xfb, 0xff}), "+/8=");
}

TEST(CryptoBase64, RejectsInvalidInput)
{
    // The rows fail for different reasons: a length that is no multiple of four, padding too early
    // or in the middle, a space inside a text of the right length, URL-safe characters, and a
    // letter after padding. The Chinese text is 12 bytes long, so it passes the length check and
    // fails on the alphabet.
    for (const std::string text : {"Zg", "Zm9", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9-",
             "Zm_v", "Zg=a", "中文中文"})
        EXPECT_EQ(base64Decode(text), std::nullopt) << text;
}

TEST(CryptoBase64, LenientSkipsSpacingAndPaddingButNotOtherAlphabets)
{
    // A leading "=" is skipped like any other, and a lone space counts as empty input, giving
    // empty data and not nullopt. "Z" fails because six bits do not fill a byte.
    const std::vector<std::pair<std::string, std::optional<Data>>> cases = {{"Zg", dataFromString("f")},
        {"Zm9\r\n", dataFromString("fo")}, {"Zm 9v\t", dataFromString("foo")}, {"=Zg=", dataFromString("f")},
        {"Z", std::nullopt}, {"Zm9-", std::nullopt},
        {"Zm_v", std::nullopt}, {"Zm9v\xC3\xA9", std::nullopt}, {" ", Data {}}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(base64Decode(text, Base64Decoding::Lenient), expected) << text;
        // Each accepted case is one the strict form refuses.
        if (expected) {
            EXPECT_EQ(base64Decode(text), std::nullopt) << text;
        }
    }
}

TEST(CryptoUUID, RandomVersionFourInUpperCase)
{
    const std::string first = makeUUIDString();
    // Ends the test on a wrong length, because fixed positions are read below.
    ASSERT_EQ(first.size(), 36u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(first[i], '-') << first;
        else
            EXPECT_NE(std::string_view("0123456789ABCDEF").find(first[i]), std::string_view::npos) << first;
    }
    // Position 14 opens the third group and shows the version; position 19 opens the fourth, whose
    // top two bits are fixed at 10.
    EXPECT_EQ(first[14], '4');
    EXPECT_NE(std::string_view("89AB").find(first[19]), std::string_view::npos);
    // With 122 random bits, two equal results in a row are not a chance worth allowing for.
    EXPECT_NE(makeUUIDString(), first);
}

} // namespace
} // namespace platform
