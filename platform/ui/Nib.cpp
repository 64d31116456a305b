/*
 * Keeps one process-wide table from nib names to factories, with every access made under its
 * mutex. Loading runs the factory anew each time and stores nothing of what it made.
 */
#include "platform/ui/Nib.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, Nib::Factory, std::less<>> nibs;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void Nib::registerNib(std::string name, Factory factory)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // A later registration under the same name replaces the earlier one.
    r.nibs[std::move(name)] = std::move(factory);
}

bool Nib::hasNib(const std::string& name)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.nibs.count(name) != 0;
}

std::vector<ObjectPtr> Nib::loadNibNamed(const std::string& name)
{
    Factory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.nibs.find(name);
        if (it == r.nibs.end()) return {};
        // Copied out, so the call below stays valid even if the entry is replaced or cleared once
        // the lock is released.
        factory = it->second;
    }
    // Called unlocked: a nib's objects may load nibs of their own.
    return factory ? factory() : std::vector<ObjectPtr> {};
}

void Nib::unregisterAll()
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.nibs.clear();
}

} // namespace platform
