/*
 * Exercises the stack's order, its copies and its archived form, including the key its elements
 * are stored under.
 */
#include <gtest/gtest.h>

#include "framework/Core/QKStack.h"

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::Value;

namespace {

// Sends a container through the archiver and back; when archiving fails the result is a default
// Value.
template <typename Container> Value roundTrip(const std::shared_ptr<Container>& container)
{
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(container));
    if (!data) return Value();
    return KeyedUnarchiver::unarchiveObjectWithData(*data);
}

TEST(QKStackTest, PopsInReverseOrderAndNilWhenEmpty)
{
    auto stack = std::make_shared<QKStack>();
    EXPECT_TRUE(stack->pop().isNil());
    stack->push(1);
    stack->push("two");
    // A pushed null is an element like the others: it is counted and comes back as null, which
    // differs from the nil an empty stack gives.
    stack->push(Value::null());
    EXPECT_EQ(stack->count(), 3u);
    EXPECT_TRUE(stack->pop().isNull());
    EXPECT_EQ(stack->pop(), Value("two"));
    EXPECT_EQ(stack->pop(), Value(1));
    EXPECT_TRUE(stack->pop().isNil());
    EXPECT_EQ(stack->count(), 0u);
}

TEST(QKStackTest, CopyIsIndependent)
{
    auto stack = std::make_shared<QKStack>();
    stack->push(1);
    stack->push(2);
    auto copy = stack->copy();
    // The copy grows to 1, 2, 3 and is popped twice; the original must keep both its values with 2
    // on top.
    copy->push(3);
    EXPECT_EQ(copy->pop(), Value(3));
    EXPECT_EQ(copy->pop(), Value(2));
    EXPECT_EQ(stack->count(), 2u);
    EXPECT_EQ(stack->pop(), Value(2));
}

TEST(QKStackTest, ArchiveRoundTripKeepsOrder)
{
    auto stack = std::make_shared<QKStack>();
    stack->push("a");
    stack->push(Value::dictionary({{"k", 2}}));
    stack->push(3.5);
    auto restored = roundTrip(stack).objectAs<QKStack>();
    ASSERT_TRUE(restored);
    // Compares pointers: the restored stack must be a new object, not the archived one.
    EXPECT_NE(restored, stack);
    EXPECT_EQ(restored->count(), 3u);
    EXPECT_EQ(restored->pop(), Value(3.5));
    EXPECT_EQ(restored->pop(), Value::dictionary({{"k", 2}}));
    EXPECT_EQ(restored->pop(), Value("a"));

    // An empty stack must come back as a stack with no elements, not as nil.
    auto empty = roundTrip(std::make_shared<QKStack>()).objectAs<QKStack>();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0u);
}

TEST(QKStackTest, ArchivesItsElementsUnderTheArrayKey)
{
    auto stack = std::make_shared<QKStack>();
    stack->push("x");
    KeyedArchiver archiver;
    // Encoded straight into the archiver instead of as a root object, so "_array" can be read at
    // the top level of the archive.
    stack->encodeWithCoder(archiver);
    auto data = archiver.encodedData();
    ASSERT_TRUE(data);
    KeyedUnarchiver unarchiver(*data);
    EXPECT_EQ(unarchiver.decodeObjectForKey("_array"), Value::array({"x"}));
}

} // namespace
