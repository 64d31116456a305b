/*
 * Pins down how Value reads, compares, copies, moves and prints, and how Array and Dictionary
 * treat repeated keys, removals and out-of-range edits. A table of rows feeds one parameterised
 * test for the scalar readings, while the other tests build their own values and share no state,
 * so their order doesn't matter. Constructor rules that must fail to compile are checked by static
 * assertions, since no running test could show them.
 */
#include "platform/foundation/Value.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <thread>
#include <type_traits>

namespace platform {
namespace {

// One row of the readings table. The name becomes the suffix of the generated test, so it must be
// unique and hold only letters, digits and underscores.
struct Reading {
    const char* name;
    Value value;
    bool boolValue;
    int intValue;
    double doubleValue;
    std::string description;
};

class ValueReadings : public testing::TestWithParam<Reading> { };

TEST_P(ValueReadings, ReadLikeThePlatform)
{
    const Reading& r = GetParam();
    EXPECT_EQ(r.value.boolValue(), r.boolValue);
    EXPECT_EQ(r.value.intValue(), r.intValue);
    EXPECT_DOUBLE_EQ(r.value.doubleValue(), r.doubleValue);
    EXPECT_EQ(r.value.description(), r.description);
}

// Each reading parses a text by its own rule, so a row can look inconsistent and still be right.
// For "1e999" boolValue sees the digit 1, intValue stops at the e and gives 1, and doubleValue
// overflows to infinity. The text "0.5" is NO because a point follows its zeros, while the number
// 0.5 is YES because it is non-zero.
INSTANTIATE_TEST_SUITE_P(Table, ValueReadings,
    testing::Values(
        // Texts.
        Reading {"signed_zeros", " +0012", true, 12, 12, " +0012"}, Reading {"yes", "YES", true, 0, 0, "YES"},
        Reading {"no", "no", false, 0, 0, "no"}, Reading {"t", "t", true, 0, 0, "t"},
        Reading {"true_word", "true", true, 0, 0, "true"},
        Reading {"exponent_then_garbage", "-3.5e2x", true, -3, -350, "-3.5e2x"},
        Reading {"empty", "", false, 0, 0, ""}, Reading {"zero_point_five", "0.5", false, 0, 0.5, "0.5"},
        Reading {"leading_point", " .25", false, 0, 0.25, " .25"},
        Reading {"minus_zeros_seven", "\t\n-007", true, -7, -7, "\t\n-007"},
        Reading {"saturates_high", "99999999999", true, INT_MAX, 99999999999.0, "99999999999"},
        Reading {"saturates_low", "-99999999999", true, INT_MIN, -99999999999.0, "-99999999999"},
        Reading {"words_are_not_numbers", "inf", false, 0, 0, "inf"},
        Reading {"hex_is_zero", "0x1A", false, 0, 0, "0x1A"},
        Reading {"huge_exponent", "1e999", true, 1, HUGE_VAL, "1e999"},
        // Numbers.
        Reading {"integer", 42, true, 42, 42, "42"}, Reading {"negative", -7LL, true, -7, -7, "-7"},
        Reading {"true", true, true, 1, 1, "1"}, Reading {"false", false, false, 0, 0, "0"},
        Reading {"half", 0.5, true, 0, 0.5, "0.5"}, Reading {"whole_double", 3.0, true, 3, 3, "3"},
        Reading {"negative_double_truncates", -2.9, true, -2, -2.9, "-2.9"},
        Reading {"big_double", 1e20, true, INT_MAX, 1e20, "1e+20"},
        Reading {"small_double", -1e20, true, INT_MIN, -1e20, "-1e+20"},
        Reading {"tenth", 0.1, true, 0, 0.1, "0.1"},
        Reading {"third", 1.0 / 3, true, 0, 1.0 / 3, "0.3333333333333333"},
        // Absent and the rest.
        Reading {"null", Value::null(), false, 0, 0, "<null>"},
        Reading {"nil", Value(), false, 0, 0, "(null)"},
        Reading {"array", Value::array({1}), false, 0, 0, "(\n    1\n)"},
        Reading {"dictionary", Value::dictionary({{"a", 1}}), false, 0, 0, "{\n    a = 1;\n}"},
        Reading {"data", Value(dataFromString("hello")), false, 0, 0, "<68656c6c 6f>"},
        Reading {"date", Value(Date {0}), false, 0, 0, "1970-01-01 00:00:00 +0000"}),
    [](const testing::TestParamInfo<Reading>& info) { return info.param.name; });

TEST(Value, LongLongReadingsSaturateAndTruncate)
{
    // This text is exactly the smallest 64-bit integer and must parse without clamping. The next
    // one is a single step above the largest, so it has to saturate instead of wrapping to a
    // negative number.
    EXPECT_EQ(Value("-9223372036854775808").longLongValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value("9223372036854775808").longLongValue(), std::numeric_limits<std::int64_t>::max());
    // A plain cast of an out-of-range double or a NaN to an integer is undefined in C++, so these
    // readings need defined results: the nearest limit for 1e30 and 0 for NaN.
    EXPECT_EQ(Value(1e30).longLongValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(std::nan("")).intValue(), 0);
    EXPECT_EQ(Value(-5.99).longLongValue(), -5);
    EXPECT_EQ(Value(" 123456789012").longLongValue(), 123456789012LL);
}

TEST(Value, StringValueAndTypedAccess)
{
    EXPECT_EQ(Value(true).stringValue(), "1");
    EXPECT_EQ(Value(2.5).stringValue(), "2.5");
    EXPECT_EQ(Value("text").stringValue(), "text");
    // The cast selects the const char* constructor; a bare nullptr would go to the nullptr_t one
    // and leave this path untested.
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).type(), Value::Type::Nil);
    EXPECT_TRUE(Value(std::optional<std::string>()).isNil());
    // An empty pointer must become nil, not a value of type Array with no array behind it.
    EXPECT_EQ(Value(ArrayPtr()).type(), Value::Type::Nil);
    EXPECT_FALSE(Value(5).string());
    EXPECT_EQ(Value(5).array(), nullptr);
    EXPECT_EQ(Value("x").optionalString(), "x");
    EXPECT_EQ(Value(5).optionalString(), std::nullopt);
    EXPECT_FALSE(Value::null().isNil());
    EXPECT_TRUE(Value::null().isNilOrNull());
    EXPECT_TRUE(Value(true).isNumber());
}

// A pointer that is not a text must not turn into a boolean.
static_assert(!std::is_constructible_v<Value, int*>);
static_assert(!std::is_constructible_v<Value, const Object*>);
// T deduces to void here, so the deleted template is the exact match and wins over the
// pointer-to-bool conversion.
static_assert(!std::is_convertible_v<void*, Value>);

TEST(Value, TextsFromCharacterPointers)
{
    char buffer[] = "优惠";
    // A char* matches the deleted pointer template better than const char* does, so this line
    // compiles only because Value has its own char* constructor.
    char* mutableText = buffer;
    EXPECT_EQ(Value(mutableText), Value("优惠"));
    EXPECT_EQ(Value(static_cast<char*>(nullptr)).type(), Value::Type::Nil);
    EXPECT_EQ(Value(nullptr).type(), Value::Type::Nil);
}

TEST(Value, MovedFromValueIsNil)
{
    Value a("some longer text that lives on the heap");
    Value b = std::move(a);
    EXPECT_TRUE(a.isNil()); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(*b.string(), "some longer text that lives on the heap");
    // Assigning a value its own element must not free it first.
    Value outer = Value::array({Value::array({1, 2})});
    // The subscript returns a temporary with its own share of the inner array. The assignment
    // drops the outer array, and the inner one with its two elements must survive that.
    outer = outer[0];
    EXPECT_EQ(outer.count(), 2u);
}

TEST(Value, TextsKeepEveryByteAndOutliveTheirFirstOwner)
{
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL.
    const std::string withNul("a\0b", 3);
    for (const std::string& text : {std::string(), withNul, std::string("中文 😀"), std::string(5000, 'x')}) {
        auto first = std::make_unique<Value>(text);
        Value copy = *first;
        Value assigned;
        assigned = copy;
        // Drops the value that created the storage, leaving copy and assigned as its holders. A
        // missed retain in either would make the reads below touch freed memory.
        first.reset();
        ASSERT_TRUE(copy.string());
        EXPECT_EQ(*copy.string(), text);
        EXPECT_EQ(assigned.string()->size(), text.size());
        EXPECT_EQ(assigned, Value(std::string_view(text)));
    }
    // Equality has to use the stored length: a comparison that stopped at the NUL would find these
    // two equal.
    EXPECT_NE(Value(withNul), Value("a"));
}

// One text shared by values on several threads: its count must not lose a step.
TEST(Value, ATextSharedAcrossThreadsIsReleasedOnce)
{
    Value shared(std::string(100, 't'));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Capturing by value gives each thread its own Value over the same storage. Every pass
        // adds one share by copying, hands it over by moving without touching the count, and drops
        // it at the end of the scope.
        threads.emplace_back([shared] {
            for (int i = 0; i < 2000; ++i) {
                Value copy = shared;
                Value moved = std::move(copy);
                ASSERT_EQ(moved.string()->size(), 100u);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(*shared.string(), std::string(100, 't'));
}

TEST(Dictionary, KeepsInsertionOrderAndPlaceOnReplace)
{
    Dictionary d;
    for (std::string key : {"z", "a", "m", "b"})
        d.setObject(key, Value(key));
    d.setObject("a", 99);
    EXPECT_EQ(d.allKeys(), (std::vector<std::string> {"z", "a", "m", "b"}));
    EXPECT_EQ(d.objectForKey("a"), Value(99));
    d.removeObjectForKey("z");
    d.setObject("m", Value()); // nil removes
    EXPECT_EQ(d.allKeys(), (std::vector<std::string> {"a", "b"}));
    EXPECT_TRUE(d.objectForKey("z").isNil());
}

TEST(Dictionary, LargeDictionariesFindEveryKeyAfterRemovals)
{
    Dictionary d;
    for (int i = 0; i < 200; ++i)
        d.setObject("key" + std::to_string(i), i);
    // Removes 0, 3, ... 198, which is 67 keys and leaves 133. Each removal shifts the entries
    // behind it, so a lookup table that stores positions must follow or the later lookups fail.
    for (int i = 0; i < 200; i += 3)
        d.removeObjectForKey("key" + std::to_string(i));
    d.setObject("key5", -5);
    for (int i = 0; i < 200; ++i) {
        Value v = d.objectForKey("key" + std::to_string(i));
        if (i % 3 == 0) {
            EXPECT_TRUE(v.isNil()) << i;
        } else {
            EXPECT_EQ(v.intValue(), i == 5 ? -5 : i) << i;
        }
    }
    EXPECT_EQ(d.count(), 133u);
    EXPECT_EQ(d.allKeys().front(), "key1");
    // The survivors start key1, key2, key4, key5: replacing the value of key5 after the removals
    // must not move it to the end.
    EXPECT_EQ(d.allKeys()[3], "key5");
}

TEST(Dictionary, FromEntriesMergesRepeatedKeysAtEverySize)
{
    for (int size : {3, 4, 20, 40}) {
        std::vector<Dictionary::Entry> entries;
        for (int i = 0; i < size; ++i)
            entries.emplace_back("k" + std::to_string(i), i);
        entries.emplace_back("k1", "last"); // repeats the second key
        entries.emplace_back("", 0);
        entries.emplace_back("", 1);
        Dictionary d(std::move(entries));
        // With size 3 the input has six entries, k0 k1 k2 k1 and two empty keys, and merges to
        // four: the three numbered keys plus the empty one, which is an ordinary key.
        EXPECT_EQ(d.count(), static_cast<std::size_t>(size + 1)) << size;
        EXPECT_EQ(d.allKeys()[1], "k1");
        EXPECT_EQ(d.objectForKey("k1"), Value("last"));
        EXPECT_EQ(d.objectForKey(""), Value(1));
        EXPECT_EQ(d.objectForKey("k" + std::to_string(size - 1)), Value(size - 1));
    }
}

TEST(Value, CopiesShareContainersCopyDoesNot)
{
    Value original = Value::dictionary({{"list", Value::array({1})}});
    Value alias = original;
    alias.dictionary()->setObject("added", true);
    EXPECT_EQ(original.count(), 2u);

    Value shallow = original.copy();
    shallow.dictionary()->setObject("only_in_copy", 1);
    EXPECT_EQ(original.count(), 2u);
    // The subscript yields a temporary Value, but its array() points at the shared array, so the
    // edit lasts beyond this statement and shows in original.
    shallow["list"].array()->addObject(2); // shallow: the inner array is shared
    EXPECT_EQ(original["list"].count(), 2u);

    Value deep = original.deepCopy();
    deep["list"].array()->addObject(3);
    EXPECT_EQ(original["list"].count(), 2u);
    // The deep copy holds list before added, the reverse of the expected value, so this also
    // relies on equality ignoring key order.
    EXPECT_EQ(deep, Value::dictionary({{"added", true}, {"list", Value::array({1, 2, 3})}}));
}

TEST(Value, EqualityAcrossKinds)
{
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(true), Value(1));
    EXPECT_EQ(Value(false), Value(0.0));
    EXPECT_NE(Value(1), Value(1.5));
    // The integer is 2^53 + 1, which a double can't represent. Converting it to double before
    // comparing would round it to 2^53 and make the two equal.
    EXPECT_NE(Value(9007199254740993LL), Value(9007199254740992.0)); // not rounded together
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(), Value::null());
    EXPECT_EQ(Value::null(), Value::null());
    EXPECT_EQ(Value("abc"), Value(std::string("abc")));
    EXPECT_EQ(Value::dictionary({{"a", 1}, {"b", 2}}), Value::dictionary({{"b", 2.0}, {"a", 1}}));
    EXPECT_NE(Value::array({1, 2}), Value::array({2, 1}));
    EXPECT_EQ(Value(dataFromString("ab")), Value(dataFromString("ab")));
}

TEST(Array, OutOfRangeEditsAreIgnored)
{
    Array a {1, 2, 3};
    a.removeObjectAtIndex(10);
    a.replaceObjectAtIndex(3, 9);
    // The list goes from 1 2 3 to 1 2 3 4 here, and the next insert puts 0 in front. The removal
    // and replacement above must leave it unchanged, index 3 being one past the last element.
    a.insertObject(4, 99); // past the end appends
    a.insertObject(0, 0);
    EXPECT_EQ(Value(std::make_shared<Array>(a)), Value::array({0, 1, 2, 3, 4}));
    a.addObject(2);
    // Both 2s go, at index 2 and at the end, since 2.0 equals the integer 2. That leaves 3 at
    // index 2.
    a.removeObject(Value(2.0));
    EXPECT_EQ(a.items(), (std::vector<Value> {0, 1, 3, 4}));
    EXPECT_EQ(a.indexOfObject(3), 2u);
    EXPECT_FALSE(a.containsObject(2));
    a.removeAllObjects();
    a.removeLastObject();
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(Value::array({})[0].isNil());
    EXPECT_TRUE(Value::array({1})[-1].isNil());
}

TEST(Value, NestedDescriptionQuotesTextsThatNeedIt)
{
    Value v = Value::dictionary(
        {{"name", "two words"}, {"list", Value::array({1, Value::array({})})}, {"e", ""}});
    // A nested container prints its own indentation even after "list = ", hence the gap before the
    // parenthesis. The empty inner array is indented 8 spaces as an element and 8 more for its own
    // level, 16 in all.
    EXPECT_EQ(v.description(),
        "{\n"
        "    name = \"two words\";\n"
        "    list =     (\n"
        "        1,\n"
        "                (\n"
        "        )\n"
        "    );\n"
        "    e = \"\";\n"
        "}");
    EXPECT_EQ(Value::dictionary({}).description(), "{\n}");
}

class Thing : public Object { };

TEST(Object, DescriptionNamesTheClass)
{
    auto thing = std::make_shared<Thing>();
    std::string text = Value(thing).description();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The address differs between runs, so only the text around it is checked.
    EXPECT_EQ(text.rfind("<Thing: 0x", 0), 0u) << text;
    EXPECT_EQ(text.back(), '>');
    EXPECT_EQ(Value(thing), Value(thing));
    EXPECT_NE(Value(thing), Value(std::make_shared<Thing>()));
}

} // namespace
} // namespace platform
