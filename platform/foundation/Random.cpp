/*
 * Draws whole numbers from one process-wide Mersenne Twister engine; seeding and drawing take the
 * same mutex, so threads can share it.
 */
#include "platform/foundation/Random.h"

#include <mutex>
#include <random>

#include "platform/foundation/Singleton.h"

namespace platform {

struct Random::State {
    std::mutex mutex;
    std::mt19937_64 engine {std::random_device {}()};
};

Random& Random::shared()
{
    return Singleton<Random>::shared();
}

Random::Random()
    : state_(new State)
{
}

Random::~Random()
{
    delete state_;
}

void Random::seed(std::uint64_t seed)
{
    std::lock_guard lock(state_->mutex);
    state_->engine.seed(seed);
}

std::size_t Random::uniform(std::size_t count)
{
    // Answered before the distribution is built, as count - 1 would wrap to the largest size_t.
    if (count == 0) return 0;
    std::lock_guard lock(state_->mutex);
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(state_->engine);
}

} // namespace platform
