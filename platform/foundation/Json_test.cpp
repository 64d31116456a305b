/*
 * Tests jsonDecode and jsonEncode with literal texts and hand-built values. The decoding tests
 * look at the kind chosen for each element, key order, repeated keys and texts, number limits and
 * escapes, and a parameterized table holds inputs that must be refused. The encoding tests compare
 * exact output in both layouts and list values that must give nullopt. The last test joins the two
 * directions by decoding, encoding and decoding again.
 */
#include "platform/foundation/Json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace platform {
namespace {

TEST(Json, DecodesEveryKindIntoMutableContainers)
{
    std::string error = "stale";
    Value v = jsonDecode(R"({"i": 12, "neg": -3, "d": 2.5, "t": true, "f": false, "n": null,
        "s": "text", "a": [1, "x", [], {}], "o": {"k": "v"}})",
        &error);
    ASSERT_TRUE(v.isDictionary()) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(v["i"].type(), Value::Type::Integer);
    EXPECT_EQ(v["i"].longLongValue(), 12);
    EXPECT_EQ(v["neg"].longLongValue(), -3);
    EXPECT_EQ(v["d"].type(), Value::Type::Double);
    EXPECT_EQ(v["t"].type(), Value::Type::Bool);
    EXPECT_TRUE(v["t"].boolValue());
    // A boolean keeps its own type, yet its description is that of the number 1.
    EXPECT_EQ(v["t"].description(), "1");
    EXPECT_FALSE(v["f"].boolValue());
    // A key that holds null and a key that is absent must stay distinguishable: the first reads as
    // null, the second as nil.
    EXPECT_TRUE(v["n"].isNull());
    EXPECT_TRUE(v["missing"].isNil());
    EXPECT_EQ(*v["s"].string(), "text");
    EXPECT_EQ(v["a"], Value::array({1, "x", Value::array({}), Value::dictionary({})}));

    // The changes go through the containers returned by array() and dictionary(), and the later
    // counts are read through v again. The growth from 4 to 5 and from 1 to 2 shows that both
    // reach the same container.
    v["a"].array()->addObject(5);
    v["o"].dictionary()->setObject("k2", 1);
    EXPECT_EQ(v["a"].count(), 5u);
    EXPECT_EQ(v["o"].count(), 2u);
}

TEST(Json, KeepsKeyOrderAndLastDuplicateWinsInPlace)
{
    Value v = jsonDecode(R"({"zeta": 1, "alpha": 2, "mid": 3, "alpha": 4})");
    ASSERT_TRUE(v.isDictionary());
    // The second "alpha" replaces the value 2 with 4 but keeps the first one's place between
    // "zeta" and "mid".
    EXPECT_EQ(v.dictionary()->allKeys(), (std::vector<std::string> {"zeta", "alpha", "mid"}));
    EXPECT_EQ(v["alpha"].intValue(), 4);
}

TEST(Json, LargeObjectsAndRepeatedTexts)
{
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"key" + std::to_string(i) + "\":\"2026-12-15 10:00:00\",";
    // The loop leaves a comma after its last field, so this repeated key also completes the
    // syntax. The text has 41 fields but only 40 distinct keys, and "key7" must remain at index 7
    // with its new value.
    text += "\"key7\":\"x\"}";
    Value v = jsonDecode(text);
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.count(), 40u);
    EXPECT_EQ(v["key7"], Value("x"));
    EXPECT_EQ(v.dictionary()->allKeys()[7], "key7");
    EXPECT_EQ(v["key39"], Value("2026-12-15 10:00:00"));
    // Texts shared inside one document stay whole after it is gone.
    Value first = jsonDecode(R"(["same", "same", {"a": "same"}])");
    Value second = jsonDecode(R"(["other", "same"])");
    EXPECT_EQ(first, Value::array({"same", "same", Value::dictionary({{"a", "same"}})}));
    // The same text from two separate decodes must compare equal.
    EXPECT_EQ(second[1], first[0]);
}

TEST(Json, TextsSharedAcrossAMergedRepeatedKeyKeepTheirOwnValues)
{
    // Merging the repeated key moves the values after it; texts met later that repeat
    // the moved ones must still read as themselves.
    Value v = jsonDecode(R"([{"a":"one","a":"two","b":"three","c":"four"},"two","three","four","one"])");
    // The object shrinks from four fields to three when "two" replaces "one". The final "one"
    // repeats the text that was overwritten, so it must not read as "two".
    EXPECT_EQ(v, Value::array({Value::dictionary({{"a", "two"}, {"b", "three"}, {"c", "four"}}), "two", "three",
                     "four", "one"}));
}

TEST(Json, NumbersBeyondSixtyFourBitsBecomeDoubles)
{
    Value v = jsonDecode(R"([9223372036854775807, -9223372036854775808, 9223372036854775808,
        18446744073709551615, 123456789012345678901234567890, -99999999999999999999, 1e2, 1.5e-3,
        "123456789012345678901234567890"])");
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(v[0].type(), Value::Type::Integer);
    EXPECT_EQ(v[0].longLongValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(v[1].longLongValue(), std::numeric_limits<std::int64_t>::min());
    // This is one more than the largest signed 64-bit integer, so it becomes a double although it
    // would still fit an unsigned one.
    EXPECT_EQ(v[2].type(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(v[2].doubleValue(), 9223372036854775808.0);
    EXPECT_DOUBLE_EQ(v[3].doubleValue(), 18446744073709551615.0);
    EXPECT_EQ(v[4].type(), Value::Type::Double);
    EXPECT_DOUBLE_EQ(v[4].doubleValue(), 1.2345678901234568e29);
    EXPECT_DOUBLE_EQ(v[5].doubleValue(), -1e20);
    EXPECT_EQ(v[6].type(), Value::Type::Double);
    // The exponent makes 1e2 a double even though its value is whole, and equality still matches
    // it with 100 across the two types.
    EXPECT_EQ(v[6], Value(100));
    EXPECT_DOUBLE_EQ(v[7].doubleValue(), 0.0015);
    EXPECT_EQ(*v[8].string(), "123456789012345678901234567890"); // texts are left alone
}

TEST(Json, UnicodeEscapes)
{
    Value v = jsonDecode(R"(["\u4e2d\u6587", "\ud83d\ude00", "a\/b\"\\\n\t", "\u00e9", "直接"])");
    ASSERT_TRUE(v.isArray());
    EXPECT_EQ(*v[0].string(), "中文");
    // The two escapes form a surrogate pair for the single code point U+1F600, which takes four
    // bytes in UTF-8.
    EXPECT_EQ(*v[1].string(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(*v[2].string(), "a/b\"\\\n\t");
    EXPECT_EQ(*v[3].string(), "é");
    EXPECT_EQ(*v[4].string(), "直接");
}

// One refused input. The name becomes part of the test's name, so it must be unique in the table
// and use only letters, digits and underscores. The text is a std::string so that it can carry a
// NUL byte.
struct Malformed {
    const char* name;
    std::string text;
};

class JsonMalformed : public testing::TestWithParam<Malformed> { };

TEST_P(JsonMalformed, GivesNilAndAnError)
{
    std::string error;
    Value v = jsonDecode(GetParam().text, &error);
    EXPECT_TRUE(v.isNil());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(jsonDecode(GetParam().text).isNil()); // without an error text too
}

// Several rows isolate one cause. The 5000 closed brackets are balanced, so only their depth can
// be refused, while another test requires 1000 levels to decode. The embedded NUL needs the
// explicit length 4, or the literal would end after "[1]". In the invalid UTF-8 row, 0xC3
// announces a second byte that 0x28 cannot be. The big integer row puts a syntax error after a
// number too large for 64 bits, so accepting the number must not hide the error.
INSTANTIATE_TEST_SUITE_P(Table, JsonMalformed,
    testing::Values(Malformed {"empty", ""}, Malformed {"spaces", "   \n"}, Malformed {"open_brace", "{"},
        Malformed {"short_null", "nul"}, Malformed {"trailing_comma", "[1,]"},
        Malformed {"trailing_garbage", "{\"a\":1} x"}, Malformed {"two_values", "1 2"},
        Malformed {"invalid_utf8", "[\"\xC3\x28\"]"}, Malformed {"lone_surrogate", R"(["\ud83d"])"},
        Malformed {"unquoted_key", "{a:1}"}, Malformed {"single_quotes", "['a']"},
        Malformed {"leading_zero", "[01]"}, Malformed {"huge_exponent", "[1e400]"},
        Malformed {"big_integer_then_error", "[123456789012345678901234567890,]"},
        Malformed {"deep_nesting", std::string(100000, '[')},
        Malformed {"deep_closed", std::string(5000, '[') + std::string(5000, ']')},
        Malformed {"embedded_nul", std::string("[1]\0", 4)}, Malformed {"bom", "\xEF\xBB\xBF[1]"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

// Empty bytes (a vector never filled) reach the decoder as a view without a pointer.
TEST(Json, AViewWithoutAPointerIsEmptyInput)
{
    std::string error;
    // A default string_view has a null data pointer and size 0, and must be reported like an empty
    // text.
    EXPECT_TRUE(jsonDecode(std::string_view {}, &error).isNil());
    EXPECT_FALSE(error.empty());
}

TEST(Json, ScalarsAndSurroundingWhiteSpaceDecode)
{
    EXPECT_EQ(jsonDecode(" \n[1]\t "), Value::array({1}));
    EXPECT_EQ(jsonDecode("7"), Value(7));
    EXPECT_EQ(jsonDecode("\"s\""), Value("s"));
    EXPECT_TRUE(jsonDecode("null").isNull());
    Value deep = jsonDecode(std::string(1000, '[') + std::string(1000, ']'));
    EXPECT_TRUE(deep.isArray());
}

TEST(Json, EncodesCompactAndPretty)
{
    // The key "b" is placed before "a" so that sorted output would fail the comparison. The empty
    // array and object show that pretty output keeps them on one line.
    Value v = Value::dictionary({{"b", 1}, {"a", Value::array({true, Value::null(), 0.5, "x/y"})},
        {"e", Value::array({})}, {"o", Value::dictionary({})}});
    EXPECT_EQ(jsonEncode(v), R"({"b":1,"a":[true,null,0.5,"x\/y"],"e":[],"o":{}})");
    EXPECT_EQ(jsonEncode(v, true),
        "{\n"
        "  \"b\" : 1,\n"
        "  \"a\" : [\n"
        "    true,\n"
        "    null,\n"
        "    0.5,\n"
        "    \"x\\/y\"\n"
        "  ],\n"
        "  \"e\" : [],\n"
        "  \"o\" : {}\n"
        "}");
}

TEST(Json, EncodesNumbersAndEscapesAsThePlatformPrints)
{
    // A whole double is written without a fraction, so 3.0 comes out as 3 and would decode as an
    // integer.
    EXPECT_EQ(jsonEncode(Value::array({3.0, 1e20, -0.25, 1.0 / 3, -7, false})),
        "[3,1e+20,-0.25,0.3333333333333333,-7,false]");
    EXPECT_EQ(
        jsonEncode(Value("q\"\\\n\r\t\b\f\x01\x1f 中")), "\"q\\\"\\\\\\n\\r\\t\\b\\f\\u0001\\u001f 中\"");
}

TEST(Json, UnrepresentableValuesGiveNullopt)
{
    // The last value is a string, but its bytes are not valid UTF-8, so it cannot be encoded
    // either.
    for (Value bad : {Value(), Value(std::nan("")), Value(std::numeric_limits<double>::infinity()),
             Value(dataFromString("x")), Value(Date {1}), Value(std::string("\xC3\x28"))}) {
        EXPECT_EQ(jsonEncode(bad), std::nullopt) << bad.description();
        if (!bad.isNil()) { // nil removes the key instead
            EXPECT_EQ(jsonEncode(Value::dictionary({{"k", bad}})), std::nullopt);
        }
        // Unlike a dictionary, an array does not drop nil, so here nil must also make the whole
        // encoding fail.
        EXPECT_EQ(jsonEncode(Value::array({1, bad})), std::nullopt);
    }
    // A container that holds itself.
    Value loop = Value::array({});
    // The array now contains itself, so the encoder has to give up instead of descending forever.
    loop.array()->addObject(loop);
    EXPECT_EQ(jsonEncode(loop), std::nullopt);
    // Emptying the array breaks the cycle it forms with itself before the variable goes out of
    // scope.
    loop.array()->removeAllObjects();
}

TEST(Json, RoundTrips)
{
    const std::string texts[] = {
        R"({"id":123,"title":"\u65b0 a\/b","price":1990,"rate":0.85,"tags":["x",{"k":null}],"ok":true})",
        R"([[],{},"",-1,1.5e-7,9223372036854775807])",
    };
    for (const std::string& text : texts) {
        Value once = jsonDecode(text);
        ASSERT_FALSE(once.isNil()) << text;
        auto compact = jsonEncode(once);
        auto pretty = jsonEncode(once, true);
        ASSERT_TRUE(compact && pretty);
        EXPECT_EQ(jsonDecode(*compact), once);
        EXPECT_EQ(jsonDecode(*pretty), once);
        EXPECT_EQ(jsonEncode(jsonDecode(*compact)), compact); // stable once written
    }
}

} // namespace
} // namespace platform
