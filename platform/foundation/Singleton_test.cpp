/*
 * Checks that a singleton is made once, on first use, and destroyed by resetSingletons in reverse
 * creation order. The helper classes log their destruction in a shared list, which the tests
 * compare with the expected order.
 */
#include "platform/foundation/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {
namespace {

// Destructors append to this, so the logging singletons must be gone before it is; TearDown sees
// to that.
std::vector<std::string> events;

struct Counter {
    static inline std::atomic<int> made {0};
    Counter() { ++made; }
    ~Counter() { events.push_back("~Counter"); }
    int value = 0;
};

struct Config {
    Config() { Singleton<Counter>::shared().value += 1; } // uses another singleton first
    ~Config() { events.push_back("~Config"); }
};

class Manager : public Object {
public:
    std::weak_ptr<Manager> weakSelf() { return weakAs<Manager>(); }
};

class Hidden {
public:
    // The constructor is private, so std::make_shared could not call it; Singleton picks this
    // factory because it exists.
    static std::shared_ptr<Hidden> makeSingleton() { return std::shared_ptr<Hidden>(new Hidden(5)); }
    int value() const { return value_; }

private:
    explicit Hidden(int value)
        : value_(value)
    {
    }
    int value_;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since destroying leftovers can add to the events cleared next.
        resetSingletons();
        events.clear();
        Counter::made = 0;
    }
    void TearDown() override { resetSingletons(); }
};

TEST_F(SingletonTest, SameInstanceUntilResetThenAFreshOne)
{
    EXPECT_FALSE(Singleton<Counter>::exists());
    Counter& first = Singleton<Counter>::shared();
    first.value = 42;
    EXPECT_EQ(&Singleton<Counter>::shared(), &first);
    EXPECT_EQ(Singleton<Counter>::sharedPtr().get(), &first);
    EXPECT_EQ(Counter::made.load(), 1);

    resetSingletons();
    EXPECT_EQ(events, std::vector<std::string> {"~Counter"});
    EXPECT_FALSE(Singleton<Counter>::exists());
    // The 42 is gone, which proves a new object; an address would not, as memory can be reused.
    EXPECT_EQ(Singleton<Counter>::shared().value, 0);
    EXPECT_EQ(Counter::made.load(), 2);
}

TEST_F(SingletonTest, DestroyedInReverseCreationOrder)
{
    Singleton<Config>::shared(); // makes Counter from its constructor
    EXPECT_EQ(Singleton<Counter>::shared().value, 1);
    resetSingletons();
    // Counter was finished and registered while Config's constructor was still running, so it is
    // the older one and goes last.
    EXPECT_EQ(events, (std::vector<std::string> {"~Config", "~Counter"}));
}

TEST_F(SingletonTest, FirstUseFromManyThreadsMakesOneInstance)
{
    std::vector<std::thread> threads;
    // Sized up front, so each thread writes its own element and no lock is needed.
    std::vector<Counter*> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = &Singleton<Counter>::shared(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(Counter::made.load(), 1);
    for (auto* p : seen)
        EXPECT_EQ(p, seen[0]);
}

TEST_F(SingletonTest, ObjectSingletonHandsOutWeakReferencesToItself)
{
    auto manager = Singleton<Manager>::sharedPtr();
    auto weak = manager->weakSelf();
    EXPECT_EQ(weak.lock(), manager);
    // This reference would keep the object alive past the reset, and the weak one would not
    // expire.
    manager.reset();
    resetSingletons();
    EXPECT_TRUE(weak.expired());
}

TEST_F(SingletonTest, ClassWithPrivateConstructorUsesItsFactory)
{
    EXPECT_EQ(Singleton<Hidden>::shared().value(), 5);
}

} // namespace
} // namespace platform
