/*
 * Checks that a view over parsed JSON reads the same as the value decoded from the same text, and
 * that views hold good as long as their document does. A recursive helper walks both trees side by
 * side, and one test feeds it from a table of texts. The other tests cover failed parses, whose
 * nil root must still answer readings, and lifetimes, where a view is read again after other
 * parses and after its document is moved.
 */
#include "platform/foundation/JsonView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/foundation/Json.h"

namespace platform {
namespace {

// A view reads as the value jsonDecode makes of the same element: kinds, readings, counts,
// fields, all the way down.
void expectReadsAs(const JsonView& view, const Value& value)
{
    EXPECT_EQ(view.isNil(), value.isNil());
    EXPECT_EQ(view.isNull(), value.isNull());
    EXPECT_EQ(view.isNilOrNull(), value.isNilOrNull());
    EXPECT_EQ(view.isBool(), value.isBool());
    EXPECT_EQ(view.isInteger(), value.isInteger());
    EXPECT_EQ(view.isDouble(), value.isDouble());
    EXPECT_EQ(view.isNumber(), value.isNumber());
    EXPECT_EQ(view.isString(), value.isString());
    EXPECT_EQ(view.isArray(), value.isArray());
    EXPECT_EQ(view.isDictionary(), value.isDictionary());
    EXPECT_EQ(static_cast<bool>(view), static_cast<bool>(value));
    EXPECT_EQ(view.string(), value.string());
    EXPECT_EQ(view.boolValue(), value.boolValue());
    EXPECT_EQ(view.intValue(), value.intValue());
    EXPECT_EQ(view.longLongValue(), value.longLongValue());
    const double d = view.doubleValue();
    // NaN never equals itself, so two NaN readings need a branch of their own to count as a match.
    EXPECT_TRUE(d == value.doubleValue() || (std::isnan(d) && std::isnan(value.doubleValue())));
    EXPECT_EQ(view.stringValue(), value.stringValue());
    if (!view.isDictionary()) {
        EXPECT_EQ(view.count(), value.count());
    }
    EXPECT_EQ(view.value(), value);
    EXPECT_EQ(view.value().type(), value.type());
    EXPECT_EQ(view.value().description(), value.description());
    std::size_t i = 0;
    // For kinds other than an array the range is empty, so i stays 0, which the check after the
    // loop expects even of a dictionary with entries.
    for (const JsonView item : view.items())
        expectReadsAs(item, value[i++]);
    EXPECT_EQ(i, value.isArray() ? value.count() : 0u);
    std::size_t fields = 0;
    std::set<std::string_view> keys;
    for (const JsonView::Field& field : view.fields()) {
        SCOPED_TRACE(field.key);
        // The lookup goes by key instead of using field.value. With "alpha" given as 2 and later
        // as "last", the first field holds 2, while both lookups give "last".
        expectReadsAs(view[field.key], value.dictionary()->objectForKey(field.key));
        keys.insert(field.key);
        ++fields;
    }
    // A repeated key is one entry of the dictionary and a field each time on the view.
    if (view.isDictionary()) {
        EXPECT_EQ(view.count(), fields);
        // For the text with "alpha" twice the view counts 4 fields, while the key set and the
        // dictionary both hold 3.
        EXPECT_EQ(keys.size(), value.count());
    }
    EXPECT_TRUE(view["no such key"].isNil());
}

TEST(JsonView, ReadsEveryElementAsItsDecodedValue)
{
    // The integers sit on both sides of the signed 64-bit limits, where the kind changes from
    // integer to double. The quoted numbers exercise the numeric readings of texts.
    const char* texts[] = {
        R"({"i": 12, "neg": -3, "d": 2.5, "t": true, "f": false, "n": null, "s": "text",
            "a": [1, "x", [], {}, [[null]]], "o": {"k": "v", "deep": {"deeper": [1.5e300, -0.0]}}})",
        R"({"zeta": 1, "alpha": 2, "mid": 3, "alpha": "last"})",
        R"(["12", " +007", "-9x", "0.5e1", "YES", "no", "", "\u51ac\u5b63", "a\/b\n\"q\"", "1e400"])",
        R"([9223372036854775807, -9223372036854775808, 9223372036854775808, 18446744073709551615,
            123456789012345678901234567890, -99999999999999999999, 1e2, 1.5e-3])",
        "[]",
        "{}",
        "7",
        "-2.25",
        R"("top")",
        "true",
        "false",
        "null",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Starting from a non-empty text shows that a successful parse clears the error.
        std::string error = "stale";
        const JsonDocument document(text, &error);
        EXPECT_EQ(error, "");
        const Value decoded = jsonDecode(text);
        // Without this stop, two nil results would agree with each other and the comparison would
        // prove nothing. The text "null" passes, since null is not nil.
        ASSERT_FALSE(decoded.isNil());
        expectReadsAs(document.root(), decoded);
    }
}

TEST(JsonView, TextThatIsNotJsonGivesANilRoot)
{
    for (const char* text : {"", "{", R"({"a": })", "[1,]", "nul", "\xff"}) {
        SCOPED_TRACE(text);
        std::string error;
        const JsonDocument document(text, &error);
        EXPECT_TRUE(document.root().isNil());
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(document.root()["a"].isNil());
        EXPECT_EQ(document.root().count(), 0u);
        EXPECT_TRUE(document.root().value().isNil());
        EXPECT_EQ(document.root().intValue(), 0);
        // Iterators compare by index alone and offer only !=, so "not different" is how an empty
        // range is tested, even across two separate items() calls.
        EXPECT_FALSE(document.root().items().begin() != document.root().items().end());
    }
    // Fields and elements of other kinds are empty.
    const JsonDocument scalar("5");
    EXPECT_TRUE(scalar.root()["a"].isNil());
    EXPECT_FALSE(scalar.root().fields().begin() != scalar.root().fields().end());
}

TEST(JsonView, ViewsLiveAsLongAsTheirDocument)
{
    JsonDocument first(R"({"deals": [{"title": "one"}], "n": 1})");
    // The ranges and views in this chain are temporaries. The result outlives them because a view
    // holds only a tape pointer and an index.
    const JsonView title = (*first.root()["deals"].items().begin())["title"];
    // Other documents and decodes on the same thread leave the first one's views alone.
    JsonDocument second(R"({"deals": [{"title": "two, a longer text"}]})");
    const Value decoded = jsonDecode(R"(["three", {"title": "four"}])");
    EXPECT_EQ(title.string(), std::optional<std::string_view>("one"));
    EXPECT_EQ(second.root()["deals"].value(), jsonDecode(R"([{"title": "two, a longer text"}])"));
    // Moving the document keeps its views valid.
    JsonDocument moved = std::move(first);
    // The view points at the tape, not at the JsonDocument object, so the move must leave that
    // tape at its address.
    EXPECT_EQ(title.string(), std::optional<std::string_view>("one"));
    EXPECT_EQ(moved.root()["n"].intValue(), 1);
    // Documents after these reuse parsers; their texts are their own.
    for (int i = 0; i < 8; ++i) {
        // The string passed in is a temporary that is gone by the next statement, so the document
        // cannot rely on the caller's text for later readings.
        const JsonDocument again("[\"" + std::to_string(i) + "\"]");
        EXPECT_EQ((*again.root().items().begin()).stringValue(), std::to_string(i));
    }
    EXPECT_EQ(title.string(), std::optional<std::string_view>("one"));
}

} // namespace
} // namespace platform
