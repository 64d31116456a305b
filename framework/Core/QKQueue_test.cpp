/*
 * Exercises the queue's order, its copies and its archiving, both alone and beside a stack in one
 * archive.
 */
#include <gtest/gtest.h>

#include "framework/Core/QKQueue.h"
#include "framework/Core/QKStack.h"

using platform::KeyedArchiver;
using platform::KeyedUnarchiver;
using platform::Value;

namespace {

// Archives the container and reads it back; a failed archiving yields a default Value, so *data is
// not read without data.
template <typename Container> Value roundTrip(const std::shared_ptr<Container>& container)
{
    auto data = KeyedArchiver::archivedDataWithRootObject(Value(container));
    if (!data) return Value();
    return KeyedUnarchiver::unarchiveObjectWithData(*data);
}

TEST(QKQueueTest, TakesOldestFirstAndEnumeratesNewestFirst)
{
    auto queue = std::make_shared<QKQueue>();
    EXPECT_TRUE(queue->takeObject().isNil());
    for (int i : {1, 2, 3})
        queue->addObject(i);
    // Enumerating removes nothing: the first take below still returns 1 and leaves two values.
    EXPECT_EQ(queue->objectEnumerator(), (std::vector<Value> {3, 2, 1}));
    EXPECT_EQ(queue->takeObject(), Value(1));
    EXPECT_EQ(queue->count(), 2u);
    EXPECT_EQ(queue->takeObject(), Value(2));
    EXPECT_EQ(queue->takeObject(), Value(3));
    EXPECT_TRUE(queue->takeObject().isNil());
    EXPECT_TRUE(queue->objectEnumerator().empty());
}

TEST(QKQueueTest, CopyIsIndependent)
{
    auto queue = std::make_shared<QKQueue>();
    queue->addObject("a");
    queue->addObject("b");
    // The copy starts as a, b; taking "a" and adding "c" leaves it with b, c, while the original
    // must still hold a, b.
    auto copy = queue->copy();
    EXPECT_EQ(copy->takeObject(), Value("a"));
    copy->addObject("c");
    EXPECT_EQ(queue->objectEnumerator(), (std::vector<Value> {"b", "a"}));
    EXPECT_EQ(copy->objectEnumerator(), (std::vector<Value> {"c", "b"}));
}

TEST(QKQueueTest, ArchiveRoundTripKeepsOrder)
{
    auto queue = std::make_shared<QKQueue>();
    for (int i : {1, 2, 3})
        queue->addObject(i);
    auto restored = roundTrip(queue).objectAs<QKQueue>();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->takeObject(), Value(1));
    // After 1 is taken, 2 and 3 remain, listed from the newest.
    EXPECT_EQ(restored->objectEnumerator(), (std::vector<Value> {3, 2}));
    // Archiving and emptying the restored queue must not touch the source.
    EXPECT_EQ(queue->count(), 3u);
}

TEST(QKQueueTest, UnarchivedInsideAnotherContainer)
{
    auto queue = std::make_shared<QKQueue>();
    queue->addObject("q");
    auto stack = std::make_shared<QKStack>();
    stack->push(7);
    // Two container classes share one archive, so each must come back as its own class under its
    // own key.
    auto data
        = KeyedArchiver::archivedDataWithRootObject(Value::dictionary({{"queue", queue}, {"stack", stack}}));
    ASSERT_TRUE(data);
    Value root = KeyedUnarchiver::unarchiveObjectWithData(*data);
    auto restoredQueue = root["queue"].objectAs<QKQueue>();
    auto restoredStack = root["stack"].objectAs<QKStack>();
    // Stops the test here, before a null pointer is dereferenced below.
    ASSERT_TRUE(restoredQueue && restoredStack);
    EXPECT_EQ(restoredQueue->takeObject(), Value("q"));
    EXPECT_EQ(restoredStack->pop(), Value(7));
}

} // namespace
