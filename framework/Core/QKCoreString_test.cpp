/*
 * Pins down the string helpers through tables of inputs and expected results: digests, hexadecimal
 * parsing, trimming, URL escaping and decoding, HTML stripping, JSON parsing, query strings and
 * substring search. The tests share no state, so they can run in any order. In the table tests one
 * loop feeds the rows to the helper, and a trace or a streamed text names the row that fails in
 * most of them. The Chinese and accented literals must reach the compiler as UTF-8, because the
 * expected digests and escapes are those of the UTF-8 bytes.
 */
#include "framework/Core/QKCoreString.h"

#include <climits>

#include <gtest/gtest.h>

using platform::Value;

namespace {

// One text with its digests in lower-case hexadecimal. The comparison is by string, so a helper
// answering upper-case digits would fail.
struct DigestCase {
    std::string text;
    std::string md5;
    std::string sha1;
};

TEST(QKCoreStringTest, DigestsMatchKnownVectors)
{
    const std::vector<DigestCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
            "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07", "7be2d2d20c106eee0836c9bc2b939890a78e8fb3"},
        {"Kesto 折扣", "13b41e5eb9dd921bf5deb325ef63ba0a", "f87e7cb26c94cc90c2b8d768f976889fd0f1fb24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Two names exist for each digest: md5 and md5Hash share one expected column, sha1Hash and
        // digest the other. Changing one of a pair alone fails here.
        EXPECT_EQ(md5(c.text), c.md5);
        EXPECT_EQ(md5Hash(c.text), c.md5);
        EXPECT_EQ(sha1Hash(c.text), c.sha1);
        EXPECT_EQ(digest(c.text), c.sha1);
    }
}

TEST(QKCoreStringTest, Sha512IsForAsciiTextOnly)
{
    EXPECT_EQ(sha512("abc"),
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
        "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(sha512(""),
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
        "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");
    // A byte outside ASCII gives nullopt instead of a digest. The second text starts with plain
    // ASCII and ends in the two UTF-8 bytes of one accented letter, so looking at the first
    // character only would not be enough.
    EXPECT_EQ(sha512("价格"), std::nullopt);
    EXPECT_EQ(sha512("abc\xC3\xA9"), std::nullopt);
}

TEST(QKCoreStringTest, HexValueReadsLikeStrtol)
{
    // Leading blanks, a sign and a 0x prefix are accepted, and reading stops at the first
    // character that is no hex digit: "1g" gives 1 and "zz" gives 0. Values beyond 32 bits stop at
    // the limit instead of wrapping: "ffffffff" is 4294967295 and answers INT32_MAX, not -1.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"ff", 255},
        {"FF", 255},
        {"0x1A", 26},
        {"  -10", -16},
        {"+7f", 127},
        {"1g", 1},
        {"zz", 0},
        {"", 0},
        {"7fffffff", INT32_MAX},
        {"ffffffff", INT32_MAX},
        {"-ffffffff", INT32_MIN},
        {"E63955", 0xE63955},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(hexValue(text), expected) << text;
}

TEST(QKCoreStringTest, TrimRemovesWhiteSpaceAndLineBreaksAtBothEnds)
{
    // The blank between a and b stays; text made of line breaks alone becomes empty.
    EXPECT_EQ(trim("  a b \n\t"), "a b");
    EXPECT_EQ(trim("\r\n"), "");
    EXPECT_EQ(trim("x"), "x");
}

struct EscapeCase {
    std::string text;
    std::string expected;
};

TEST(QKCoreStringTest, UrlEncodedEscapesOnlyWhatMayNotStandInAUrl)
{
    // Escapes already in the text are kept, so encoding twice changes nothing: "a%20b" stays,
    // while the percent sign of "100%" has no two hex digits after it and becomes %25. URL syntax
    // such as & = ? / stays as well, but # is escaped, so a fragment mark does not survive.
    const std::vector<EscapeCase> cases = {
        {"a b", "a%20b"},
        {"a&b=c", "a&b=c"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"%E4%B8%AD%E6%96%87", "%E4%B8%AD%E6%96%87"},
        {"a%20b", "a%20b"},
        {"100%", "100%25"},
        {"http://h.com/p?q=1&r=a;b", "http://h.com/p?q=1&r=a;b"},
        {"a#b", "a%23b"},
        {"<a>\"{}|\\^[]`", "%3Ca%3E%22%7B%7D%7C%5C%5E%5B%5D%60"},
        {"!$'()*+,-./:;=?@_~", "!$'()*+,-./:;=?@_~"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(urlEncoded(c.text), c.expected) << c.text;
}

TEST(QKCoreStringTest, EncodedEscapesUrlSyntaxToo)
{
    // For a single key or value, where & = / ? would otherwise be read as URL syntax. Of the
    // punctuation tested here '-', '.' and '_' stay as they are, while '~' is escaped, unlike in
    // urlEncoded. An escape already present, as in "a%2Fb", is not escaped again.
    const std::vector<EscapeCase> cases = {
        {"a&b=c", "a%26b%3Dc"},
        {"a b", "a%20b"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"http://h.com/?a=1", "http%3A%2F%2Fh.com%2F%3Fa%3D1"},
        {"a%2Fb", "a%2Fb"},
        {"!$'()*+,;@#[]~", "%21%24%27%28%29%2A%2B%2C%3B%40%23%5B%5D%7E"},
        {"\"<>%{}|\\^`", "%22%3C%3E%25%7B%7D%7C%5C%5E%60"},
        {"-._AZaz09", "-._AZaz09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.text), c.expected) << c.text;
}

TEST(QKCoreStringTest, UrlDecodedFailsOnBadEscapes)
{
    EXPECT_EQ(urlDecoded("a%20b"), "a b");
    EXPECT_EQ(urlDecoded("%E4%B8%AD%e6%96%87"), "中文");
    // A plus sign stays a plus sign; it is not read as a blank, as form decoding would do.
    EXPECT_EQ(urlDecoded("a+b"), "a+b");
    EXPECT_EQ(urlDecoded("plain"), "plain");
    // Three ways to fail: digits that are not hexadecimal, an escape cut off by the end of the
    // text, and a well-formed escape whose byte 0xFF can't occur in UTF-8.
    EXPECT_EQ(urlDecoded("%zz"), std::nullopt);
    EXPECT_EQ(urlDecoded("50%"), std::nullopt);
    EXPECT_EQ(urlDecoded("%FF"), std::nullopt);
}

TEST(QKCoreStringTest, StringByRemovingHTMLTagsKeepsCharacterData)
{
    // Entities are resolved as well as tags removed, including HTML names such as eacute that
    // plain XML does not define. A non-breaking space becomes U+00A0, not an ordinary blank.
    const std::vector<EscapeCase> cases = {
        {"<b>Hi</b> &amp; <i>there</i>", "Hi & there"},
        {"plain", "plain"},
        {"a&nbsp;b", "a\u00A0b"},
        {"<p>caf&eacute;</p>", "café"},
        {"<br/>包邮<br/>", "包邮"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringByRemovingHTMLTags(c.text), c.expected) << c.text;
    // Malformed markup keeps what was read before the error.
    EXPECT_EQ(stringByRemovingHTMLTags("ok<b>bad"), "okbad");
}

TEST(QKCoreStringTest, JSONValueAcceptsOnlyArraysAndObjects)
{
    Value object = JSONValue(R"({"a":1,"b":[true,null]})");
    ASSERT_TRUE(object.isDictionary());
    EXPECT_EQ(object["a"].intValue(), 1);
    EXPECT_TRUE(object["b"][1].isNull());
    object.dictionary()->setObject("c", Value("added")); // containers are mutable
    EXPECT_EQ(object["c"], Value("added"));

    EXPECT_TRUE(JSONValue("[1,2]").isArray());
    // Single values are valid JSON but still answer nil, the same as broken or empty text, so a
    // caller can't tell "null" from a parse failure.
    for (const char* text : {"", "1", "\"s\"", "null", "true", "{bad", "[1,"}) {
        EXPECT_TRUE(JSONValue(text).isNil()) << text;
    }
}

TEST(QKCoreStringTest, QueryDictionaryKeepsPiecesWithOneEqualsSign)
{
    struct Case {
        std::string query;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Both & and ; separate pieces. A piece counts only when splitting it at '=' gives exactly two
    // parts: "x=1=2" gives three and "flag" one, so both are dropped, while "e=" keeps an empty
    // value. A bad escape in key or value drops that piece alone. For a repeated key the last
    // value wins but the first position stays: "a=1&b=2;a=3" lists a=3 before b=2.
    const std::vector<Case> cases = {
        {"a=1&b=2;a=3", {{"a", "3"}, {"b", "2"}}},
        {"x=1=2", {}},
        {"x=1=2&y=2", {{"y", "2"}}},
        {"k=%E4%B8%AD&e=", {{"k", "中"}, {"e", ""}}},
        {"a=%zz&b=2", {{"b", "2"}}},
        {"%zz=1&c=3", {{"c", "3"}}},
        {"flag&c=a+b", {{"c", "a+b"}}},
        {"&&a=1;;", {{"a", "1"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        auto result = queryDictionaryUsingEncoding(c.query);
        // Asserted, not expected: the loop below indexes the expected pairs by position and would
        // run past their end if the result held more entries.
        ASSERT_EQ(result->count(), c.expected.size());
        std::size_t i = 0;
        for (const auto& [key, value] : *result) {
            EXPECT_EQ(key, c.expected[i].first);
            EXPECT_EQ(value, Value(c.expected[i].second));
            ++i;
        }
    }
}

TEST(QKCoreStringTest, QueryContentsCollectsEveryValueOfAKey)
{
    // Unlike in the query dictionary, a key without '=' is kept, with null as its value, and a
    // repeated key gathers its values in the order of the text.
    auto contents = queryContentsUsingEncoding("a&a=1");
    ASSERT_EQ(contents->count(), 1u);
    EXPECT_EQ(contents->objectForKey("a"), Value::array({Value::null(), Value("1")}));

    // The undecodable second value of b is left out without losing the first, and "x=1=2" creates
    // no key at all.
    contents = queryContentsUsingEncoding("a=1&b=2;a=%E4%B8%AD&x=1=2&b=%zz");
    EXPECT_EQ(contents->allKeys(), (std::vector<std::string> {"a", "b"}));
    EXPECT_EQ(contents->objectForKey("a"), Value::array({"1", "中"}));
    EXPECT_EQ(contents->objectForKey("b"), Value::array({"2"}));
    EXPECT_TRUE(contents->objectForKey("x").isNil());

    EXPECT_EQ(queryContentsUsingEncoding("")->count(), 0u);
}

TEST(QKCoreStringTest, StringByAddingQueryDictionaryChoosesTheSeparator)
{
    struct Case {
        std::string base;
        platform::Dictionary query;
        std::string expected;
    };
    // A base without '?' gets one and a base that has it gets '&', even when there is nothing to
    // add: "/p?x=1" becomes "/p?x=1&". In these rows '=' and '?' inside a value are escaped, while
    // blanks in key and value stay.
    const std::vector<Case> cases = {
        {"/p?x=1", {{"k", "a=b"}}, "/p?x=1&k=a%3Db"},
        {"/p", {}, "/p?"},
        {"/p?x=1", {}, "/p?x=1&"},
        {"/p", {{"a", "1"}, {"b", "why?"}}, "/p?a=1&b=why%3F"},
        {"/p", {{"a b", "c d"}}, "/p?a b=c d"},
        {"/p", {{"n", 5}}, "/p?n=5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stringByAddingQueryDictionary(c.base, c.query), c.expected);
}

TEST(QKCoreStringTest, StringByAddingURLEncodedQueryDictionaryEncodesKeysAndValues)
{
    // Here keys are escaped like values, so the '&' in "a b&c" can't start a new pair.
    platform::Dictionary query {{"q", "a b&c"}, {"名", "中文"}, {"u", "http://h/?a=1"}};
    EXPECT_EQ(stringByAddingURLEncodedQueryDictionary("/s?t=1", query),
        "/s?t=1&q=a%20b%26c&%E5%90%8D=%E4%B8%AD%E6%96%87&u=http%3A%2F%2Fh%2F%3Fa%3D1");
}

TEST(QKCoreStringTest, ContainsString)
{
    struct Case {
        std::string text, part;
        QKStringCompareOptions options;
        bool expected;
    };
    // An empty part counts as not contained, unlike with std::string::find, which finds it at
    // position 0.
    const std::vector<Case> cases = {
        {"Hello", "ell", QKStringCompareOptions::None, true},
        {"Hello", "ELL", QKStringCompareOptions::None, false},
        {"Hello", "ELL", QKStringCompareOptions::CaseInsensitive, true},
        {"Hello", "", QKStringCompareOptions::None, false},
        {"", "a", QKStringCompareOptions::CaseInsensitive, false},
        {"天天特价", "特价", QKStringCompareOptions::None, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(containsString(c.text, c.part, c.options), c.expected) << c.text << " / " << c.part;
        // Leaving the options out must mean the same as None, that is, a case-sensitive search.
        if (c.options == QKStringCompareOptions::None) {
            EXPECT_EQ(containsString(c.text, c.part), c.expected);
        }
    }
}

} // namespace
