#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManager.h"

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsFix.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

void post(const char* name, platform::Value userInfo = {})
{
    platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, std::move(userInfo));
}

// What the address reads while its lookup runs.
constexpr const char* fetchingPlaceholder = "...";

} // namespace

std::shared_ptr<QKGpsManager> QKGpsManager::make()
{
    auto manager = std::shared_ptr<QKGpsManager>(new QKGpsManager());
    manager->lbsApi_ = std::make_shared<QKLbsV2Api>();
    manager->lbsApi_->setDelegate(manager);
    manager->locationManager_ = platform::LocationManager::make();
    manager->locationManager_->setDelegate(manager);
    manager->gpsAddress_ = std::make_shared<QKGpsAddressVo>();
    manager->gpsAddress_->addressState = QKGpsAddressVo::Fetching;
    return manager;
}

QKGpsManager::~QKGpsManager()
{
    stopTimer();
}

void QKGpsManager::startGps()
{
    stopTimer();
    isManual_ = true;
    isManualAddress_ = true;
    post(QKGpsManagerDidStartNotification);
    intervalStartGps();
}

void QKGpsManager::startGpsWithoutNotification()
{
    stopTimer();
    intervalStartGps();
}

void QKGpsManager::autoUpdateGps()
{
    restartTimer();
}

void QKGpsManager::restartTimer()
{
    stopTimer();
    isManual_ = false;
    std::weak_ptr<QKGpsManager> weak = std::static_pointer_cast<QKGpsManager>(shared_from_this());
    nsTimer_ = platform::RunLoop::main().scheduleTimer(autoGpsTimeInterval_, true, [weak] {
        if (auto manager = weak.lock()) manager->fireTimer();
    });
}

void QKGpsManager::fireTimer()
{
    intervalStartGps();
}

void QKGpsManager::intervalStartGps()
{
    lbsApi_->removeAllRequestFromArray();
    gpsAddress_->addressState = QKGpsAddressVo::Fetching;
    gpsManagerState_ = QKGpsManagerV2::Locating;
    locationManager_->stopUpdatingLocation();
    if (platform::LocationManager::locationServicesEnabled()) {
        locationManagerStartDate_ = platform::Date::now();
        locationManager_->startUpdatingLocation();
    } else {
        gpsManagerState_ = QKGpsManagerV2::Failed;
        gpsAddress_->addressState = QKGpsAddressVo::Failed;
        post(QKGpsManagerDidErrorNotification);
    }
}

void QKGpsManager::stopTimer()
{
    if (nsTimer_) platform::RunLoop::main().cancel(*nsTimer_);
    nsTimer_.reset();
}

void QKGpsManager::cancelRequest()
{
    lbsApi_->removeAllRequestFromArray();
}

platform::LocationCoordinate2D QKGpsManager::getOffsetGpsCoordinate() const
{
    return QKGpsOffsetCoordinate(coordinate2D_);
}

bool QKGpsManager::isValidLocation(
    const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation) const
{
    return QKIsValidGpsFix(locationManagerStartDate_, newLocation, oldLocation);
}

void QKGpsManager::locationManagerDidUpdateToLocation(platform::LocationManager& manager,
    const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation)
{
    if (!isValidLocation(newLocation, oldLocation)) return;
    manager.stopUpdatingLocation();
    gpsManagerState_ = QKGpsManagerV2::Located;
    const bool moved = QKGpsHasMoved(coordinate2D_, newLocation.coordinate);
    coordinate2D_ = newLocation.coordinate;
    // A run the user asked for is told of its fix, and of a kept address, once.
    const bool manual = isManual_;
    isManual_ = false;
    if (manual) post(QKGpsManagerDidSuccessNotification);
    // The placeholder of an unanswered lookup counts as an address here.
    const bool keep = gpsAddress_->addressState != QKGpsAddressVo::Failed && gpsAddress_->address && !moved;
    if (keep) {
        gpsAddress_->addressState = QKGpsAddressVo::Known;
        if (manual) post(QKGpsManagerDidGetAddressNotification);
        return;
    }
    gpsAddress_->addressState = QKGpsAddressVo::Fetching;
    gpsAddress_->address = std::string(fetchingPlaceholder);
    gpsAddress_->cityName.reset();
    lbsApi_->getAddressByCoordinateFromGoogle(getOffsetGpsCoordinate());
}

void QKGpsManager::locationManagerDidFailWithError(platform::LocationManager& manager, int code)
{
    manager.stopUpdatingHeading();
    gpsManagerState_ = QKGpsManagerV2::Failed;
    gpsAddress_->addressState = QKGpsAddressVo::Failed;
    if (!isManual_) return;
    isManual_ = false;
    post(QKGpsManagerDidErrorNotification, platform::Value::dictionary({{"errorCode", code}}));
}

void QKGpsManager::getAddressByCoordinateFromGoogleFinish(const platform::DictionaryPtr& info)
{
    gpsAddress_ = QKGpsAddressFromReply(info);
    if (!isManualAddress_) return;
    isManualAddress_ = false;
    post(QKGpsManagerDidGetAddressNotification);
}

void QKGpsManager::didNetworkError(const platform::DictionaryPtr&)
{
    gpsAddress_->addressState = QKGpsAddressVo::Failed;
    if (!isManualAddress_) return;
    isManualAddress_ = false;
    post(QKGpsManagerDidGetAddressNotification);
}
