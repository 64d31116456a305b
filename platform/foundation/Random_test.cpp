/*
 * Checks the shared random source through its seed: the same seed must give the same 200 draws, a
 * different one must not.
 */
#include "platform/foundation/Random.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

using platform::Random;

TEST(RandomTest, ASeedRepeatsItsDrawsAndEveryValueComesUp)
{
    auto draws = [](std::uint64_t seed) {
        Random::shared().seed(seed);
        std::vector<std::size_t> out;
        for (int i = 0; i < 200; ++i) out.push_back(Random::shared().uniform(5));
        return out;
    };
    const auto first = draws(7);
    EXPECT_EQ(draws(7), first);
    EXPECT_NE(draws(8), first);
    const std::set<std::size_t> seen(first.begin(), first.end());
    // Draws come from [0, 5), so 5 itself must not appear.
    EXPECT_EQ(seen, (std::set<std::size_t> {0, 1, 2, 3, 4}));
    EXPECT_EQ(Random::shared().uniform(0), 0u);
    EXPECT_EQ(Random::shared().uniform(1), 0u);
}
