/*
 * Checks the data, JSON and dictionary helpers, and the null-resetting helper from QKExtend.h,
 * against fixed inputs and expected results. The Base64 tests pair exact encodings with a lenient
 * decoder and then a round trip over all byte values. The JSON tests dwell on input that has no
 * valid result, where the helpers answer nil or "{}" and do not fail.
 */
#include "framework/Core/QKAdditions.h"

#include <cmath>

#include <gtest/gtest.h>

#include "framework/Core/QKExtend.h"

using platform::Data;
using platform::Value;

namespace {

Data bytes(std::string_view text)
{
    return platform::dataFromString(text);
}

TEST(QKAdditionsTest, DataDigestsMatchKnownVectors)
{
    EXPECT_EQ(md5Hash(Data {}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hash(bytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(sha1Hash(Data {}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hash(bytes("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A zero byte at the front shows that the digest covers the full length and does not stop
    // there.
    EXPECT_EQ(md5Hash(Data {0x00, 0xFF}), "d07d34efac6328007ad67c7e0a985e00");
}

TEST(QKAdditionsTest, Base64EncodingPadsTheLastGroup)
{
    // Inputs of one, two and three bytes cover each padding length. The bytes FF FE split into 63,
    // 63 and 56, which are "/", "/" and "4".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"A", "QQ=="},
        {"AB", "QUI="},
        {"ABC", "QUJD"},
        {"ABCD", "QUJDRA=="},
        {"\xFF\xFE", "//4="},
    };
    for (const auto& [plain, text] : cases)
        EXPECT_EQ(base64Encoding(bytes(plain)), text) << text;
}

TEST(QKAdditionsTest, DataWithBase64EncodedStringIsLenientAboutSpacingAndPadding)
{
    struct Case {
        std::string text;
        std::optional<Data> expected;
    };
    // With "=" skipped, "QQ==QQ==" is four times the value 16, and those 24 bits are 41 04 10.
    // "=Q=U=" leaves "QU", 12 bits, of which the last four are dropped. "QUJDR" ends in a lone
    // character, whose six bits cannot make a byte. "QU-D" shows that the URL-safe alphabet is not
    // accepted.
    const std::vector<Case> cases = {
        {"QQ==", Data {0x41}},
        {"Q", std::nullopt},
        {"QU JD", bytes("ABC")},
        {"Q*", std::nullopt},
        {"", Data {}},
        {"QUI", bytes("AB")},
        {"QUJD\r\nQUJD", bytes("ABCABC")},
        {"=Q=U=", Data {0x41}},
        {"QQ==QQ==", Data {0x41, 0x04, 0x10}}, // "=" is skipped wherever it stands
        {"QUJDR", std::nullopt},
        {"   ", Data {}},
        {"QUJD\xC3\xA9", std::nullopt},
        {"//4=", Data {0xFF, 0xFE}},
        {"QU-D", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dataWithBase64EncodedString(c.text), c.expected) << c.text;
}

TEST(QKAdditionsTest, Base64RoundTripsEveryByte)
{
    Data all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<std::uint8_t>(i));
    // Lengths 0 to 3 meet each remainder of a division by three, and 256 takes in every byte
    // value.
    for (std::size_t length : {0u, 1u, 2u, 3u, 100u, 256u}) {
        const Data part(all.begin(), all.begin() + static_cast<long>(length));
        EXPECT_EQ(dataWithBase64EncodedString(base64Encoding(part)), part) << length;
    }
}

TEST(QKAdditionsTest, DataJSONValue)
{
    Value value = JSONValue(bytes(R"([{"k":"v"}])"));
    ASSERT_TRUE(value.isArray());
    EXPECT_EQ(value[0]["k"], Value("v"));
    EXPECT_TRUE(JSONValue(Data {}).isNil());
    // A bare number is refused: only an object or an array counts as a document here.
    EXPECT_TRUE(JSONValue(bytes("42")).isNil());
    EXPECT_TRUE(JSONValue(Data {0xFF, 0x00, 0x7B}).isNil());
}

TEST(QKAdditionsTest, ObjectForKeyReadsNullAsNil)
{
    // "gone" is present and holds JSON null, while "missing" is absent; both must read as nil,
    // whichever way the flag is set.
    Value dictionary = Value::dictionary({{"gone", Value::null()}, {"n", 1}, {"s", "x"}});
    for (bool flag : {true, false}) {
        EXPECT_TRUE(objectForKey(dictionary, "gone", flag).isNil());
        EXPECT_TRUE(objectForKey(*dictionary.dictionary(), "gone", flag).isNil());
        EXPECT_EQ(objectForKey(dictionary, "n", flag), Value(1));
        EXPECT_EQ(objectForKey(dictionary, "s", flag), Value("x"));
        EXPECT_TRUE(objectForKey(dictionary, "missing", flag).isNil());
    }
    EXPECT_TRUE(objectForKey(Value("not a dictionary"), "n").isNil());
    EXPECT_TRUE(objectForKey(Value(), "n").isNil());
}

TEST(QKAdditionsTest, JSONStringFallsBackToEmptyObject)
{
    EXPECT_EQ(JSONString(Value::dictionary({{"a", 1}, {"b", "x"}}), false), R"({"a":1,"b":"x"})");
    EXPECT_EQ(JSONString(Value::dictionary({{"a", 1}}), true), "{\n  \"a\" : 1\n}");
    // An empty dictionary is written as "{}" too, so that text alone does not tell a failure from
    // an empty input.
    EXPECT_EQ(JSONString(Value::dictionary({}), false), "{}");
    // Raw data, a date and NaN have no JSON form, and one such entry turns the whole result into
    // "{}", not just its own field.
    EXPECT_EQ(JSONString(Value::dictionary({{"d", Value(Data {1, 2})}}), false), "{}");
    EXPECT_EQ(JSONString(Value::dictionary({{"t", Value(platform::Date {5})}}), true), "{}");
    EXPECT_EQ(JSONString(Value::dictionary({{"x", Value(std::nan(""))}}), false), "{}");
    // This array could be encoded; it is the check for a dictionary that turns it away.
    EXPECT_EQ(JSONString(Value::array({1}), false), "{}");
}

struct BaseVo {
    Value identifier;
};

struct ShopVo : BaseVo {
    Value link, pic, rate;
};

TEST(QKExtendTest, ResetNullPropertyTurnsOnlyGivenNullFieldsIntoNil)
{
    ShopVo shop;
    // Set to null in the base record but not passed below, so it must still be null at the end.
    shop.identifier = Value::null();
    shop.link = Value::null();
    shop.pic = Value("p.jpg");
    shop.rate = Value(0);
    resetNullProperty(shop.link, shop.pic, shop.rate);
    EXPECT_TRUE(shop.link.isNil());
    EXPECT_EQ(shop.pic, Value("p.jpg"));
    // Zero is a real value, not null, and must survive the reset.
    EXPECT_EQ(shop.rate, Value(0));
    EXPECT_TRUE(shop.identifier.isNull()); // a base record's field is the base's business
}

} // namespace
