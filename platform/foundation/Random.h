#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The process's random source for draws the user sees (a share template, a reminder
// minute). Seeded from the system at first use; a test seeds it so its draws repeat.
// Thread-safe.
class Random {
public:
    static Random& shared();

    void seed(std::uint64_t seed);
    // A whole number in [0, count), every value equally likely; 0 when count is 0.
    std::size_t uniform(std::size_t count);

    Random();
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

private:
    struct State;
    State* state_;
};

} // namespace platform
