#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsManagerV2.h"

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsFix.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Singleton.h"

namespace {

void post(const char* name, platform::Value userInfo = {})
{
    platform::NotificationCenter::defaultCenter().postNotificationName(name, nullptr, std::move(userInfo));
}

// The names the platform posts when the app leaves the foreground.
constexpr const char* willResignActive = "UIApplicationWillResignActiveNotification";

} // namespace

QKGpsManagerV2& QKGpsManagerV2::sharedInstance()
{
    return platform::Singleton<QKGpsManagerV2>::shared();
}

std::shared_ptr<QKGpsManagerV2> QKGpsManagerV2::makeSingleton()
{
    auto manager = std::shared_ptr<QKGpsManagerV2>(new QKGpsManagerV2());
    manager->init();
    return manager;
}

void QKGpsManagerV2::init()
{
    auto self = std::static_pointer_cast<QKGpsManagerV2>(shared_from_this());
    lbsApi_ = std::make_shared<QKLbsV2Api>();
    lbsApi_->setDelegate(self);
    locationManager_ = platform::LocationManager::make();
    locationManager_->setDelegate(self);
    gpsManagerState_ = Idle;
    gpsAddress_ = std::make_shared<QKGpsAddressVo>();
    gpsAddress_->addressState = QKGpsAddressVo::NotAsked;
    std::weak_ptr<QKGpsManagerV2> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(
        observerKey_, willResignActive, nullptr, [weak](const platform::Notification&) {
            if (auto manager = weak.lock()) manager->appUnavailable();
        });
}

QKGpsManagerV2::~QKGpsManagerV2()
{
    platform::NotificationCenter::defaultCenter().removeObserver(observerKey_.get());
}

void QKGpsManagerV2::startGps()
{
    post(QKGpsManagerDidStartNotification);
    gpsAddress_->addressState = QKGpsAddressVo::NotAsked;
    gpsManagerState_ = Locating;
    locationManager_->requestWhenInUseAuthorization();
    locationManager_->requestAlwaysAuthorization();
    locationManager_->stopUpdatingLocation();
    if (platform::LocationManager::locationServicesEnabled()) {
        locationManagerStartDate_ = platform::Date::now();
        threadUpdateGps();
    } else {
        gpsManagerState_ = Failed;
        gpsAddress_->addressState = QKGpsAddressVo::Failed;
        post(QKGpsManagerDidErrorNotification);
    }
}

void QKGpsManagerV2::threadUpdateGps()
{
    // The location service answers on the main run loop, so starting it from here
    // blocks nothing.
    locationManager_->startUpdatingLocation();
}

void QKGpsManagerV2::stopGps()
{
    lbsApi_->removeAllRequestFromArray();
    gpsManagerState_ = Idle;
    locationManager_->stopUpdatingLocation();
}

void QKGpsManagerV2::appUnavailable()
{
    lbsApi_->removeAllRequestFromArray();
}

platform::LocationCoordinate2D QKGpsManagerV2::getOffsetGpsCoordinate() const
{
    return QKGpsOffsetCoordinate(coordinate2D_);
}

bool QKGpsManagerV2::isValidLocation(
    const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation) const
{
    return QKIsValidGpsFix(locationManagerStartDate_, newLocation, oldLocation);
}

void QKGpsManagerV2::locationManagerDidUpdateToLocation(platform::LocationManager& manager,
    const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation)
{
    if (!isValidLocation(newLocation, oldLocation)) return;
    manager.stopUpdatingLocation();
    gpsManagerState_ = Located;
    const bool moved = QKGpsHasMoved(coordinate2D_, newLocation.coordinate);
    coordinate2D_ = newLocation.coordinate;
    post(QKGpsManagerDidSuccessNotification);
    // A request under way will bring the address of a place this close.
    if (gpsAddress_->addressState == QKGpsAddressVo::Fetching && !moved) return;
    lbsApi_->removeAllRequestFromArray();
    const bool needAddress = gpsAddress_->addressState == QKGpsAddressVo::Failed || !gpsAddress_->address
        || !gpsAddress_->cityName;
    if (moved || needAddress) {
        gpsAddress_->addressState = QKGpsAddressVo::Fetching;
        gpsAddress_->address.reset();
        gpsAddress_->cityName.reset();
        post(QKGpsManagerGettingAddressNotification);
        lbsApi_->getAddressByCoordinateFromGoogle(getOffsetGpsCoordinate());
    } else {
        gpsAddress_->addressState = QKGpsAddressVo::Known;
        post(QKGpsManagerDidGetAddressNotification);
    }
}

void QKGpsManagerV2::locationManagerDidFailWithError(platform::LocationManager& manager, int code)
{
    manager.stopUpdatingHeading();
    gpsManagerState_ = Failed;
    gpsAddress_->addressState = QKGpsAddressVo::Failed;
    post(QKGpsManagerDidErrorNotification, platform::Value::dictionary({{"errorCode", code}}));
}

void QKGpsManagerV2::getAddressByCoordinateFromGoogleFinish(const platform::DictionaryPtr& info)
{
    gpsAddress_ = QKGpsAddressFromReply(info);
    post(QKGpsManagerDidGetAddressNotification);
}

void QKGpsManagerV2::didNetworkError(const platform::DictionaryPtr&)
{
    gpsAddress_->addressState = QKGpsAddressVo::Failed;
    post(QKGpsManagerDidGetAddressNotification);
}
