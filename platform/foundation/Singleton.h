#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {

namespace detail {
// Hands an instance to the registry, which owns it from now on; clear empties the
// instance's slot when the registry destroys it.
void registerSingleton(std::shared_ptr<void> instance, void (*clear)());
// Makes the registry now, so that it is torn down at exit after whatever calls this.
void ensureSingletonRegistry();
} // namespace detail

// The one mechanism behind every process-wide instance (+sharedInstance):
//
//     Foo& foo = Singleton<Foo>::shared();
//     std::shared_ptr<Foo> foo = Singleton<Foo>::sharedPtr();  // same instance
//
// The instance is made on first use, thread-safely, with std::make_shared<T>(), or with
// T::makeSingleton() when T declares one (for a class whose constructor is not public).
// A constructor may use other singletons (not its own). Every instance lives until
// resetSingletons() or the process ends, and is destroyed in reverse creation order, so
// a singleton outlives the ones whose constructors first used it.
template <typename T> class Singleton {
public:
    static T& shared()
    {
        if (T* instance = raw_.load(std::memory_order_acquire)) return *instance;
        return *make();
    }

    static std::shared_ptr<T> sharedPtr()
    {
        if (raw_.load(std::memory_order_acquire)) return weak_.lock();
        return make();
    }

    // Whether the instance has been made (and not reset since).
    static bool exists() { return raw_.load(std::memory_order_acquire) != nullptr; }

private:
    static std::shared_ptr<T> make()
    {
        std::lock_guard lock(mutex_);
        if (raw_.load(std::memory_order_acquire)) return weak_.lock();
        std::shared_ptr<T> instance;
        if constexpr (requires { T::makeSingleton(); }) {
            instance = T::makeSingleton();
        } else {
            instance = std::make_shared<T>();
        }
        weak_ = instance;
        raw_.store(instance.get(), std::memory_order_release);
        detail::registerSingleton(instance, &clear);
        return instance;
    }

    static void clear()
    {
        std::lock_guard lock(mutex_);
        raw_.store(nullptr, std::memory_order_release);
        weak_.reset();
    }

    static inline std::mutex mutex_;
    static inline std::atomic<T*> raw_ {nullptr};
    static inline std::weak_ptr<T> weak_;
};

// Destroys every singleton in reverse creation order; the next shared() makes a fresh
// one. For tests: nothing may still use the old instances.
void resetSingletons();

} // namespace platform
