#include "tests/support/KestoTest.h"

#include "platform/device/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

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
    platform::RunLoop::main().runPending();
    platform::NotificationCenter::defaultCenter().removeAllObservers();
    platform::resetSingletons();
    platform::resetDeviceSettings();
    platform::Bundle::setMainBundlePath(std::nullopt);
    platform::setStoreErrorHandler(nullptr);
}

void KestoTest::restart()
{
    platform::RunLoop::main().runPending();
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
