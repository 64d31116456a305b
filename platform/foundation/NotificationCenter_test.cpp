/*
 * Exercises NotificationCenter through its public calls: matching by name and sender, delivery
 * order, expiry of observers and senders, changes made from inside a callback, and use from
 * several threads. Callbacks mostly append to a local vector, so one comparison checks both which
 * registrations were called and in what order. Listeners are held by shared_ptr in the test,
 * because the center holds them weakly and would drop them otherwise.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

class Sender : public Object { };

// An observer needs no base class or interface; the center uses it just for its lifetime and
// address.
struct Listener {
    std::vector<std::string> heard;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // A new center for each test, so registrations cannot leak from one into the next as they
    // could through defaultCenter().
    NotificationCenter center;
};

TEST_F(NotificationCenterTest, DeliversByNameInRegistrationOrderWithUserInfo)
{
    auto listener = std::make_shared<Listener>();
    std::vector<std::string> order;
    center.addObserver(listener, "changed", nullptr, [&](const Notification& n) {
        order.push_back("first:" + n.name);
        EXPECT_EQ(n.userInfo, Value(7));
    });
    center.addObserver(listener, "other", nullptr, [&](const Notification&) { order.push_back("other"); });
    center.addObserver(listener, "changed", nullptr, [&](const Notification&) { order.push_back("second"); });
    // The empty name matches "changed" as well, and this registration is called last because it
    // was added last.
    center.addObserver(
        listener, "", nullptr, [&](const Notification& n) { order.push_back("any:" + n.name); });

    center.postNotificationName("changed", nullptr, Value(7));
    EXPECT_EQ(order, (std::vector<std::string> {"first:changed", "second", "any:changed"}));
}

TEST_F(NotificationCenterTest, ObserverThatIsGoneIsSkippedAndDropped)
{
    int calls = 0;
    auto kept = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    // Captures a raw pointer on purpose: a captured shared_ptr would be owned by the registration
    // itself, and the observer would never expire.
    center.addObserver(gone, "tick", nullptr, [&, raw = gone.get()](const Notification&) {
        ++calls;
        raw->heard.push_back("tick"); // would touch freed memory if called
    });
    center.addObserver(kept, "tick", nullptr, [&](const Notification&) { kept->heard.push_back("tick"); });
    EXPECT_EQ(center.observerCount(), 2u);

    // The last strong reference goes here. The post then skips the registration and drops it, so
    // the count falls from 2 to 1.
    gone.reset();
    center.postNotificationName("tick");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(kept->heard.size(), 1u);
    EXPECT_EQ(center.observerCount(), 1u);
}

// One combination of filter and poster. Both indexes refer to the two senders made in the test
// body, so 0 and 1 are the valid ones besides -1.
struct SenderCase {
    const char* title;
    int filter; // index of the sender the observer listens to; -1: any
    int poster; // index of the sender posting; -1: none
    bool delivered;
};

class SenderFilter : public ::testing::TestWithParam<SenderCase> { };

TEST_P(SenderFilter, MatchesOnlyTheChosenSender)
{
    NotificationCenter center;
    std::vector<ObjectPtr> senders {std::make_shared<Sender>(), std::make_shared<Sender>()};
    auto listener = std::make_shared<Listener>();
    const auto& c = GetParam();
    ObjectPtr filter = c.filter < 0 ? nullptr : senders[c.filter];
    ObjectPtr poster = c.poster < 0 ? nullptr : senders[c.poster];
    ObjectPtr seen;
    bool delivered = false;
    center.addObserver(listener, "done", filter, [&](const Notification& n) {
        delivered = true;
        seen = n.object;
    });
    // With filter 0 and poster -1 the notification carries a null object, which differs from the
    // sender asked for, so nothing is delivered. With filter -1 the sender is not looked at.
    center.postNotificationName("done", poster);
    EXPECT_EQ(delivered, c.delivered);
    if (delivered) {
        EXPECT_EQ(seen, poster);
    }
}

INSTANTIATE_TEST_SUITE_P(Senders, SenderFilter,
    ::testing::Values(SenderCase {"sameSender", 0, 0, true}, SenderCase {"otherSender", 0, 1, false},
        SenderCase {"noSenderPosted", 0, -1, false}, SenderCase {"anySenderFromOne", -1, 1, true},
        SenderCase {"anySenderFromNone", -1, -1, true}),
    [](const auto& info) { return std::string(info.param.title); });

// An expired sender must not turn the filter into "any sender". The registration keeps the old
// address, so neither a post from another sender nor one without a sender gets through.
TEST_F(NotificationCenterTest, FilterOnASenderThatIsGoneNeverMatches)
{
    auto listener = std::make_shared<Listener>();
    int calls = 0;
    auto sender = std::make_shared<Sender>();
    center.addObserver(listener, "n", sender, [&](const Notification&) { ++calls; });
    sender.reset();
    center.postNotificationName("n", std::make_shared<Sender>());
    center.postNotificationName("n");
    EXPECT_EQ(calls, 0);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalledAfterwards)
{
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    std::vector<std::string> order;
    // Both registrations are already in the delivery's copy when this runs. The second is skipped
    // through its removed flag, and the running callback stays alive because the copy still shares
    // its registration.
    center.addObserver(first, "n", nullptr, [&](const Notification&) {
        order.push_back("first");
        center.removeObserver(second.get());
        center.removeObserver(first.get()); // itself, while running
    });
    center.addObserver(second, "n", nullptr, [&](const Notification&) { order.push_back("second"); });
    center.postNotificationName("n");
    // Finds an empty list, so "first" is recorded once over both posts.
    center.postNotificationName("n");
    EXPECT_EQ(order, std::vector<std::string> {"first"});
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryHearsTheNextPost)
{
    auto listener = std::make_shared<Listener>();
    std::vector<std::string> order;
    bool added = false;
    // The first post copies its matches before calling this, so the registration added here waits
    // for the second post. The flag stops that post from adding another one, which gives outer,
    // then outer and inner.
    center.addObserver(listener, "n", nullptr, [&](const Notification&) {
        order.push_back("outer");
        if (added) return;
        added = true;
        center.addObserver(listener, "n", nullptr, [&](const Notification&) { order.push_back("inner"); });
    });
    center.postNotificationName("n");
    EXPECT_EQ(order, std::vector<std::string> {"outer"});
    center.postNotificationName("n");
    EXPECT_EQ(order, (std::vector<std::string> {"outer", "outer", "inner"}));
}

TEST_F(NotificationCenterTest, RemovingByObserverNameAndToken)
{
    auto a = std::make_shared<Listener>();
    auto b = std::make_shared<Listener>();
    std::vector<std::string> heard;
    // The tag is captured by value because the parameter is gone once record returns; heard is
    // captured by reference and outlives the callbacks' use.
    auto record = [&](std::string tag) {
        return [&heard, tag](const Notification& n) { heard.push_back(tag + n.name); };
    };
    center.addObserver(a, "x", nullptr, record("a"));
    center.addObserver(a, "y", nullptr, record("a"));
    center.addObserver(b, "x", nullptr, record("b"));
    // Has no observer, so removal by observer cannot reach it and its token is needed.
    auto token = center.addObserver(nullptr, "x", nullptr, record("block"));

    // Takes away a's registration for "x" and leaves the one for "y", hence "ay" below but no
    // "ax".
    center.removeObserver(a.get(), "x");
    center.postNotificationName("x");
    center.postNotificationName("y");
    EXPECT_EQ(heard, (std::vector<std::string> {"bx", "blockx", "ay"}));

    heard.clear();
    center.removeObserver(a.get());
    center.removeObserver(token);
    center.removeObserver(token); // twice: no-op
    center.postNotificationName("x");
    center.postNotificationName("y");
    EXPECT_EQ(heard, std::vector<std::string> {"bx"});
}

// Four threads post 200 times each, and the lasting listener must hear every post: 4 * 200 = 800
// calls.
TEST_F(NotificationCenterTest, RegistrationAndPostingFromManyThreads)
{
    auto listener = std::make_shared<Listener>();
    std::atomic<int> calls {0};
    center.addObserver(listener, "n", nullptr, [&](const Notification&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto temporary = std::make_shared<Listener>();
                center.addObserver(temporary, "n", nullptr, [](const Notification&) {});
                center.postNotificationName("n");
                // Odd rounds remove the temporary observer explicitly; even rounds let it expire
                // at the end of the loop body. Both ways must leave just the lasting registration
                // in the count.
                if (i % 2) center.removeObserver(temporary.get());
            }
        });
    }
    // Joined before the checks, so no post is still running when the totals are read.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(calls.load(), 800);
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(DefaultNotificationCenterTest, IsOneProcessWideCentre)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

} // namespace
} // namespace platform
