/*
 * Keeps the game's counters and thresholds, and saves the count of deal openings. Creating the
 * state also subscribes to the router, whose openings then raise the count and rewrite the
 * archive. The list of thresholds is guarded by a mutex, the plain counters by being atomic.
 */
#include "models/KestoSmashEgg/KestoSmashEggMgr.h"

#include "models/KestoCore/KestoCore/Common/Forward/KestoForwardController.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Singleton.h"

using namespace platform;

namespace {

// Runs during static initialisation, so the class is registered before the archive is read.
const bool registered = [] {
    KeyedUnarchiver::registerCodingClass<KestoSmashEggMgr>();
    return true;
}();

} // namespace

KestoSmashEggMgr& KestoSmashEggMgr::sharedInstance()
{
    return Singleton<KestoSmashEggMgr>::shared();
}

std::string KestoSmashEggMgr::archivePath()
{
    return Sandbox::documentsPath() + "/" + archiveFileName;
}

std::shared_ptr<KestoSmashEggMgr> KestoSmashEggMgr::makeSingleton()
{
    (void)registered;
    // The router's deal openings count while the game's state lives.
    KestoForwardController::setDealOpeningListener(
        [] { KestoSmashEggMgr::sharedInstance().countDealOpening(); });
    // An archive that yields no object of this class leads to a fresh state with zero counts.
    if (auto restored = KeyedUnarchiver::unarchiveObjectWithFile(archivePath()).objectAs<KestoSmashEggMgr>())
        return restored;
    return std::make_shared<KestoSmashEggMgr>();
}

Value KestoSmashEggMgr::configList() const
{
    std::lock_guard lock(listMutex_);
    return configList_;
}

void KestoSmashEggMgr::setConfigList(Value list)
{
    std::lock_guard lock(listMutex_);
    configList_ = std::move(list);
}

// Each call locks for itself, so a count read earlier may belong to a list that has since been
// replaced.
std::size_t KestoSmashEggMgr::thresholdCount() const
{
    std::lock_guard lock(listMutex_);
    return configList_.isArray() ? configList_.count() : 0;
}

std::int32_t KestoSmashEggMgr::thresholdAt(std::size_t index) const
{
    std::lock_guard lock(listMutex_);
    return configList_.isArray() ? configList_[index].intValue() : 0;
}

bool KestoSmashEggMgr::archive()
{
    return KeyedArchiver::archiveRootObject(Value(sharedAs<KestoSmashEggMgr>()), archivePath());
}

void KestoSmashEggMgr::countDealOpening()
{
    if (!showActivity_) return;
    ++outClicks_;
    // Saved at each counted opening; the count in memory stands even if the write fails.
    archive();
}

void KestoSmashEggMgr::encodeWithCoder(KeyedArchiver& coder) const
{
    coder.encodeInt32(outClicks_, "outClicks");
}

std::shared_ptr<KestoSmashEggMgr> KestoSmashEggMgr::initWithCoder(KeyedUnarchiver& coder)
{
    // The other fields keep their defaults, so showActivity is false and openings go uncounted
    // until it is set.
    auto state = std::make_shared<KestoSmashEggMgr>();
    state->outClicks_ = coder.decodeInt32ForKey("outClicks");
    return state;
}
