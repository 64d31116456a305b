#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glib.h>
#include <poll.h>
#include <time.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoopGlib.h"
#include "platform/foundation/RunLoopSleeps.h"
#include "platform/foundation/RunLoopWatch.h"
#include "platform/foundation/WakeSignal.h"

namespace platform {

namespace {

// Shortest period of a repeating timer, so a zero interval cannot spin the loop.
constexpr double minimumRepeatInterval = 0.0001;
// Longest single wait in runUntil, so a done() flipped by another thread without a post
// is still seen soon.
constexpr auto longestWait = std::chrono::milliseconds(10);
// runPending stops after this many rounds in a row in which only GLib had work: the web
// engine keeps sources of its own ready while a page is busy.
constexpr int longestGlibOnlyStretch = 64;
// Steps that do not add up exactly in binary (ten advances of 0.1 s) still reach a due
// time they should land on.
constexpr double dueTolerance = 1e-6;

struct Timer {
    std::uint64_t id = 0;
    double due = 0;
    std::uint64_t sequence = 0; // ties on due time fire in scheduling order
    double interval = 0;
    bool repeats = false;
    bool cancelled = false; // guarded by the loop's mutex
    bool posted = false; // posted work: due at once whatever the clock says
    std::function<void()> callback;
};

using TimerKey = std::pair<double, std::uint64_t>;

// Only the main loop drives GLib's default context.
std::atomic<bool> glibDriven {false};
const void* mainLoopImpl = nullptr;
bool mainLoopWakes = false; // the main loop has its eventfd

struct SleepStats {
    std::atomic<std::uint64_t> sleeps {0};
    std::atomic<std::uint64_t> wakeUps {0};
};

// The watches added to a loop's sleeps (RunLoopWatch.h).
struct SleepWatches {
    std::mutex mutex;
    std::vector<std::weak_ptr<RunLoopSleepWatch>> added;
    std::atomic<bool> any {false};
};

struct LoopRecord {
    SleepStats stats;
    SleepWatches watches;
};

// Each live loop's counts and watches, for sleepCounts() and watchWhileAsleep(); made on
// first use, as loops may be made during static initialisation.
struct SleepRegistry {
    std::mutex mutex;
    std::unordered_map<const RunLoop*, LoopRecord*> loops;
};

SleepRegistry& sleepRegistry()
{
    static auto* registry = new SleepRegistry; // never destroyed: the main loop outlives statics
    return *registry;
}

timespec timespecOf(std::chrono::steady_clock::duration wait)
{
    using namespace std::chrono;
    const auto ns = std::max<nanoseconds::rep>(duration_cast<nanoseconds>(wait).count(), 0);
    return timespec {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

} // namespace

struct RunLoop::Impl {
    mutable std::mutex mutex;
    std::atomic<std::uint64_t> wakeCount = 0; // moved on under the mutex by every schedule
    // The loop sleeps on this signal (its futex, or its eventfd in GLib's poll); it is woken
    // after the mutex is let go, so the woken loop never finds it still held.
    WakeSignal signal;
    LoopRecord record;
    SleepStats& stats = record.stats;
    // The loop's thread only: the watches of this sleep, those that gave a descriptor, and
    // what the sleep polls (the eventfd first, then the watches' descriptors).
    std::vector<std::shared_ptr<RunLoopSleepWatch>> watching;
    struct Watched {
        RunLoopSleepWatch* watch;
        std::size_t first; // its descriptors in sleepFds
        std::size_t count;
    };
    std::vector<Watched> watched;
    std::vector<pollfd> sleepFds;
    // Posted work waits here too, due before any timer, in posting order.
    std::map<TimerKey, std::shared_ptr<Timer>> queue; // waiting to fire, by due time
    std::unordered_map<std::uint64_t, std::shared_ptr<Timer>> live; // queued or firing
    std::uint64_t nextId = 1;
    std::uint64_t nextSequence = 1;
    std::atomic<std::thread::id> owner {std::this_thread::get_id()};
    std::vector<GPollFD> pollFds;

    // GLib's default main context, once driveGlibMainContext was called, on the main loop.
    bool drivesGlib() const { return this == mainLoopImpl && glibDriven.load(std::memory_order_acquire); }

    // After new work was queued (and the mutex let go).
    void notify()
    {
        if (signal.wake()) stats.wakeUps.fetch_add(1, std::memory_order_relaxed);
    }

    // Says the loop is about to sleep in poll; false (and awake) when work came since seen.
    bool goToSleep(std::uint64_t seen)
    {
        if (!signal.beginSleep(wakeCount, seen)) return false;
        stats.sleeps.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    // Sleeps until posted work wakes the loop or wait is over, unless work came since seen
    // (whether it slept). On the signal's futex: no descriptor to read after the wake-up,
    // and nanosecond time-outs.
    bool sleepAlone(std::uint64_t seen, std::chrono::steady_clock::duration wait)
    {
        if (!signal.sleepFor(wakeCount, seen, wait)) return false;
        stats.sleeps.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    // After goToSleep: polls the eventfd (and the watches' descriptors, sleepFds[1...])
    // until woken or wait is over.
    void pollFor(std::chrono::steady_clock::duration wait)
    {
        if (sleepFds.empty()) sleepFds.push_back({});
        // Without an eventfd the loop wakes at each time-out to look (longestWait bounds it).
        sleepFds[0] = pollfd {signal.isValid() ? signal.fd() : -1, POLLIN, 0};
        const timespec timeout = timespecOf(wait);
        const int ready = ::ppoll(sleepFds.data(), sleepFds.size(), &timeout, nullptr);
        signal.endSleep(ready > 0 && (sleepFds[0].revents & POLLIN));
    }

    // The live watches, for the sleep about to begin.
    void takeWatches()
    {
        SleepWatches& watches = record.watches;
        if (!watches.any.load(std::memory_order_acquire) || !ownsThread()) return;
        std::lock_guard lock(watches.mutex);
        auto& added = watches.added;
        for (auto it = added.begin(); it != added.end();) {
            if (auto watch = it->lock()) {
                watching.push_back(std::move(watch));
                ++it;
            } else {
                it = added.erase(it);
            }
        }
        watches.any.store(!added.empty(), std::memory_order_release);
    }

    // Asks each watch for its descriptors: sleepFds[1...] hold those given.
    void beginWatches()
    {
        sleepFds.resize(1);
        watched.clear();
        for (const auto& watch : watching) {
            const std::size_t first = sleepFds.size();
            watch->beginWatch(sleepFds);
            if (sleepFds.size() > first) watched.push_back({watch.get(), first, sleepFds.size() - first});
        }
        for (std::size_t i = 1; i < sleepFds.size(); ++i)
            sleepFds[i].revents = 0;
    }

    // After the sleep (awake again): each watch that gave descriptors hears what became of them.
    void endWatches()
    {
        for (const auto& entry : watched)
            entry.watch->endWatch(sleepFds.data() + entry.first, entry.count);
        watched.clear();
        sleepFds.resize(1);
        // Let go outside any lock: the last reference may end the watch's owner.
        watching.clear();
    }

    // The loop stops running without a sleep: the watches hear it.
    void loopGoesOn()
    {
        takeWatches();
        for (const auto& watch : watching)
            watch->loopGoesOn();
        watching.clear();
    }

    bool ownsThread() const { return owner.load() == std::this_thread::get_id(); }

    // Dispatches what GLib has ready, without waiting; whether anything ran.
    bool runGlibReady()
    {
        if (!drivesGlib() || !ownsThread()) return false;
        return g_main_context_iteration(g_main_context_default(), FALSE) != FALSE;
    }

    // One turn of GLib's loop waiting at most `wait` for its sources or posted work; the
    // loop has gone to sleep (goToSleep) before.
    void glibWait(std::chrono::steady_clock::duration wait)
    {
        GMainContext* context = g_main_context_default();
        if (!g_main_context_acquire(context)) {
            // Another thread iterates GLib: wait on our own wake-ups only.
            pollFor(wait);
            return;
        }
        gint maxPriority = 0;
        g_main_context_prepare(context, &maxPriority);
        gint timeout = -1;
        if (pollFds.size() < 8) pollFds.resize(8);
        int count;
        for (;;) {
            count = g_main_context_query(
                context, maxPriority, &timeout, pollFds.data(), static_cast<gint>(pollFds.size() - 1));
            if (count < static_cast<int>(pollFds.size())) break;
            pollFds.resize(static_cast<std::size_t>(count) + 1);
        }
        using namespace std::chrono;
        if (timeout >= 0) wait = std::min<steady_clock::duration>(wait, milliseconds(timeout));
        // GPollFD is laid out as pollfd on Unix (GLib's own g_poll is poll there).
        static_assert(sizeof(GPollFD) == sizeof(pollfd));
        const std::size_t polled = static_cast<std::size_t>(count) + sleepFds.size();
        if (pollFds.size() < polled) pollFds.resize(polled);
        pollFds[count] = GPollFD {signal.fd(), G_IO_IN, 0};
        // GLib's G_IO_IN and G_IO_OUT are poll's POLLIN and POLLOUT.
        for (std::size_t i = 1; i < sleepFds.size(); ++i)
            pollFds[count + i] = GPollFD {sleepFds[i].fd, static_cast<gushort>(sleepFds[i].events), 0};
        const timespec until = timespecOf(wait);
        ::ppoll(reinterpret_cast<pollfd*>(pollFds.data()), static_cast<nfds_t>(polled), &until, nullptr);
        for (std::size_t i = 1; i < sleepFds.size(); ++i)
            sleepFds[i].revents = static_cast<short>(pollFds[count + i].revents);
        signal.endSleep((pollFds[count].revents & G_IO_IN) != 0);
        if (g_main_context_check(context, maxPriority, pollFds.data(), count))
            g_main_context_dispatch(context);
        g_main_context_release(context);
    }

    void enqueueLocked(const std::shared_ptr<Timer>& timer)
    {
        timer->sequence = nextSequence++;
        queue.emplace(TimerKey {timer->due, timer->sequence}, timer);
    }

    TimerId schedule(
        double delay, double interval, bool repeats, std::function<void()> callback, bool posted = false)
    {
        if (!callback) return {};
        auto timer = std::make_shared<Timer>();
        timer->posted = posted;
        timer->interval = repeats ? std::max(interval, minimumRepeatInterval) : interval;
        timer->repeats = repeats;
        timer->callback = std::move(callback);
        timer->due = posted ? -std::numeric_limits<double>::infinity() : clock::now() + std::max(delay, 0.0);
        std::uint64_t id;
        {
            std::lock_guard lock(mutex);
            id = timer->id = nextId++;
            live.emplace(id, timer);
            enqueueLocked(timer);
            wakeCount.fetch_add(1);
        }
        notify();
        return TimerId(id);
    }

    // Fires the earliest timer if it is due by limit and was scheduled before
    // sequenceLimit; false when there is none such.
    bool fireOne(double limit, std::uint64_t sequenceLimit)
    {
        std::shared_ptr<Timer> timer;
        {
            std::lock_guard lock(mutex);
            if (queue.empty()) return false;
            const auto& [due, sequence] = queue.begin()->first;
            if (due > limit || sequence >= sequenceLimit) return false;
            timer = queue.begin()->second;
            queue.erase(queue.begin());
        }
        timer->callback();
        std::lock_guard lock(mutex);
        if (timer->cancelled) return true;
        if (!timer->repeats) {
            live.erase(timer->id);
            return true;
        }
        // Periods counted from the first due time; missed ones are skipped.
        double next = timer->due + timer->interval;
        double current = clock::now();
        if (next <= current) next += std::ceil((current - next) / timer->interval + 1e-9) * timer->interval;
        if (next <= current) next = current + timer->interval;
        timer->due = next;
        enqueueLocked(timer);
        return true;
    }

    // Runs what is due now and was scheduled before the round began (so work that keeps
    // posting itself cannot hold the loop); whether anything ran.
    bool runRound()
    {
        std::uint64_t sequenceLimit;
        {
            std::lock_guard lock(mutex);
            sequenceLimit = nextSequence;
        }
        double limit = clock::now();
        bool ran = false;
        while (fireOne(limit, sequenceLimit))
            ran = true;
        return ran;
    }
};

RunLoop::RunLoop()
    : impl_(std::make_unique<Impl>())
{
    auto& registry = sleepRegistry();
    std::lock_guard lock(registry.mutex);
    registry.loops[this] = &impl_->record;
}

RunLoop::~RunLoop()
{
    auto& registry = sleepRegistry();
    std::lock_guard lock(registry.mutex);
    registry.loops.erase(this);
}

RunLoopSleepCounts sleepCounts(const RunLoop& loop)
{
    auto& registry = sleepRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.loops.find(&loop);
    if (found == registry.loops.end()) return {};
    return {found->second->stats.sleeps.load(), found->second->stats.wakeUps.load()};
}

void watchWhileAsleep(RunLoop& loop, std::weak_ptr<RunLoopSleepWatch> watch)
{
    auto& registry = sleepRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.loops.find(&loop);
    if (found == registry.loops.end()) return;
    SleepWatches& watches = found->second->watches;
    std::lock_guard added(watches.mutex);
    watches.added.push_back(std::move(watch));
    watches.any.store(true, std::memory_order_release);
}

RunLoop& RunLoop::main()
{
    static RunLoop* loop = [] {
        auto* made = new RunLoop; // never destroyed: callbacks may post during exit
        mainLoopImpl = made->impl_.get();
        mainLoopWakes = made->impl_->signal.isValid();
        return made;
    }();
    return *loop;
}

namespace {
// Made during static initialisation, so the main loop belongs to the initial thread.
[[maybe_unused]] const bool mainLoopMade = (RunLoop::main(), true);
} // namespace

void RunLoop::setMainThread()
{
    main().impl_->owner.store(std::this_thread::get_id());
}

void RunLoop::post(std::function<void()> work)
{
    impl_->schedule(0, 0, false, std::move(work), true);
}

TimerId RunLoop::postDelayed(double seconds, std::function<void()> work)
{
    return impl_->schedule(seconds, 0, false, std::move(work));
}

TimerId RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> callback)
{
    return impl_->schedule(interval, interval, repeats, std::move(callback));
}

void RunLoop::cancel(TimerId id)
{
    std::shared_ptr<Timer> timer; // released outside the lock: its callback may own anything
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->live.find(id.value());
    if (found == impl_->live.end()) return;
    timer = found->second;
    timer->cancelled = true;
    impl_->queue.erase(TimerKey {timer->due, timer->sequence});
    impl_->live.erase(found);
}

bool RunLoop::isScheduled(TimerId id) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->live.count(id.value()) != 0;
}

void RunLoop::cancelAllTimers()
{
    std::unordered_map<std::uint64_t, std::shared_ptr<Timer>> dropped;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto it = impl_->live.begin(); it != impl_->live.end();) {
            auto timer = it->second;
            if (timer->posted) {
                ++it;
                continue;
            }
            timer->cancelled = true;
            impl_->queue.erase(TimerKey {timer->due, timer->sequence});
            dropped.emplace(it->first, std::move(timer));
            it = impl_->live.erase(it);
        }
    }
}

void RunLoop::runPending()
{
    int glibOnly = 0;
    for (;;) {
        bool ran = impl_->runRound();
        bool glibRan = impl_->runGlibReady();
        if (ran) {
            glibOnly = 0;
            continue;
        }
        if (!glibRan || ++glibOnly >= longestGlibOnlyStretch) break;
    }
    impl_->loopGoesOn();
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeoutSeconds)
{
    using namespace std::chrono;
    auto deadline = steady_clock::now()
        + duration_cast<steady_clock::duration>(duration<double>(std::max(realTimeoutSeconds, 0.0)));
    // The watches hear when the loop returns, and when it stays busy past the round after
    // a sleep (work that starts a transfer and then sleeps is the common case).
    bool ranBefore = false;
    auto stop = [&](bool result) {
        impl_->loopGoesOn();
        return result;
    };
    for (;;) {
        if (done()) return stop(true);
        bool ran = impl_->runRound();
        ran = impl_->runGlibReady() || ran;
        if (done()) return stop(true);
        auto current = steady_clock::now();
        if (current >= deadline) return stop(false);
        if (ran) {
            if (ranBefore) impl_->loopGoesOn();
            ranBefore = true;
            continue;
        }
        ranBefore = false;

        auto wait = std::min<steady_clock::duration>(deadline - current, longestWait);
        std::uint64_t seen;
        {
            std::lock_guard lock(impl_->mutex);
            if (!impl_->queue.empty()) {
                double untilDue = impl_->queue.begin()->first.first - clock::now();
                if (untilDue <= 0) continue;
                // The virtual clock only moves when advanced: wait for new work alone.
                if (!clock::isVirtual()) {
                    wait = std::min(wait, duration_cast<steady_clock::duration>(duration<double>(untilDue)));
                }
            }
            seen = impl_->wakeCount.load();
        }
        impl_->takeWatches();
        impl_->beginWatches();
        if (impl_->drivesGlib()) {
            if (impl_->goToSleep(seen)) impl_->glibWait(wait);
        } else if (!impl_->watched.empty()) {
            if (impl_->goToSleep(seen)) impl_->pollFor(wait);
        } else {
            impl_->sleepAlone(seen, wait);
        }
        impl_->endWatches();
    }
}

void driveGlibMainContext()
{
    static std::mutex once;
    std::lock_guard lock(once);
    RunLoop::main();
    if (glibDriven.load()) return;
    // Without its eventfd the loop could not wake from GLib's poll: GLib is not run.
    if (!mainLoopWakes) return;
    glibDriven.store(true, std::memory_order_release);
}

bool drivesGlibMainContext()
{
    return glibDriven.load(std::memory_order_relaxed);
}

bool RunLoop::isMainThread() const
{
    return impl_->ownsThread();
}

double RunLoop::nextDueTime() const
{
    std::lock_guard lock(impl_->mutex);
    if (impl_->queue.empty()) return -1;
    double due = impl_->queue.begin()->first.first;
    return std::isinf(due) ? clock::now() : due;
}

void RunLoop::advanceVirtualClock(double seconds)
{
    if (!clock::isVirtual()) return;
    double target = clock::now() + std::max(seconds, 0.0);
    for (;;) {
        runPending();
        double due = nextDueTime();
        if (due < 0 || due > target + dueTolerance) break;
        clock::setVirtualNow(due);
    }
    clock::setVirtualNow(target);
    runPending();
}

} // namespace platform
