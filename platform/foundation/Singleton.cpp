#include "platform/foundation/Singleton.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Entry {
    std::shared_ptr<void> instance;
    void (*clear)() = nullptr;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries; // creation order
};

void destroyAll();

Registry& registry()
{
    // Never destroyed: destructors running at exit may still reach for a singleton.
    static Registry* made = [] {
        auto* r = new Registry;
        std::atexit(destroyAll);
        return r;
    }();
    return *made;
}

void destroyAll()
{
    // A destructor may make singletons again; repeat until none is left (a few rounds
    // at most, so two destructors that keep making each other cannot hang the exit).
    for (int round = 0; round < 8; ++round) {
        std::vector<Entry> entries;
        {
            auto& r = registry();
            std::lock_guard lock(r.mutex);
            entries.swap(r.entries);
        }
        if (entries.empty()) return;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            it->clear();
            it->instance.reset();
        }
    }
}

} // namespace

namespace detail {

void registerSingleton(std::shared_ptr<void> instance, void (*clear)())
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.push_back(Entry {std::move(instance), clear});
}

void ensureSingletonRegistry()
{
    registry();
}

} // namespace detail

void resetSingletons()
{
    destroyAll();
}

} // namespace platform
