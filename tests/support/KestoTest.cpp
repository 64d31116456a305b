#include "tests/support/KestoTest.h"

#include "platform/device/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queues.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"
#include "tests/support/Await.h"

namespace {

// Work handed to the global queue (a screen reading its button pictures through the URL
// cache, a file written) reaches for singletons: it ends, and what it posted back runs,
// before they go. Reset under a running task, a singleton is freed while still in use.
void finishWork()
{
    EXPECT_TRUE(waitUntil([] { return platform::DispatchQueue::global().workCount() == 0; }))
        << "work of the global queue still running";
    platform::RunLoop::main().runPending();
}

} // namespace

void KestoTest::SetUp()
{
    platform::resetSingletons();
    platform::resetDeviceSettings();
    platform::setStoreErrorHandler([this](const platform::StoreErrorRecord& record) {
        std::lock_guard lock(errorsMutex_);
        storeErrors_.push_back(record);
    });
}

void KestoTest::TearDown()
{
    finishWork();
    platform::NotificationCenter::defaultCenter().removeAllObservers();
    platform::resetSingletons();
    platform::resetDeviceSettings();
    platform::Bundle::setMainBundlePath(std::nullopt);
    platform::setStoreErrorHandler(nullptr);
}

void KestoTest::restart()
{
    finishWork();
    platform::resetSingletons();
}

std::vector<platform::StoreErrorRecord> KestoTest::storeErrors() const
{
    std::lock_guard lock(errorsMutex_);
    return storeErrors_;
}

void KestoTest::clearStoreErrors()
{
    std::lock_guard lock(errorsMutex_);
    storeErrors_.clear();
}
