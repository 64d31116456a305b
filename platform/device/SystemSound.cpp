/*
 * Looks a sound up in the main bundle and, if it is there, appends its name, type and path to one
 * process-wide list guarded by its own mutex. The lookup runs before the lock is taken. plays()
 * returns a copy made under the lock, so a caller can go through it while other threads play.
 */
#include "platform/device/SystemSound.h"

#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Singleton.h"

namespace platform {

namespace {

struct PlayRecord {
    std::mutex mutex;
    std::vector<SystemSoundPlay> plays;
};

} // namespace

bool SystemSound::play(const std::string& name, const std::string& type)
{
    const auto path = Bundle::main().pathForResource(name, type);
    if (!path) return false;
    auto& record = Singleton<PlayRecord>::shared();
    std::lock_guard lock(record.mutex);
    record.plays.push_back({name, type, *path});
    return true;
}

std::vector<SystemSoundPlay> SystemSound::plays()
{
    auto& record = Singleton<PlayRecord>::shared();
    std::lock_guard lock(record.mutex);
    return record.plays;
}

void SystemSound::clearPlays()
{
    auto& record = Singleton<PlayRecord>::shared();
    std::lock_guard lock(record.mutex);
    record.plays.clear();
}

} // namespace platform
