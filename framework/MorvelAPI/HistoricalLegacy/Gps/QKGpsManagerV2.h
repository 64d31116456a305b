#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKGpsFix.h"
#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKLbsV2Api.h"
#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"
#include "platform/device/LocationManager.h"
#include "platform/foundation/Object.h"

inline constexpr const char* QKGpsManagerDidStartNotification = "QKGpsManagerDidStartNotification";
inline constexpr const char* QKGpsManagerDidErrorNotification = "QKGpsManagerDidErrorNotification";
inline constexpr const char* QKGpsManagerDidSuccessNotification = "QKGpsManagerDidSuccessNotification";
inline constexpr const char* QKGpsManagerGettingAddressNotification
    = "QKGpsManagerGettingAddressNotification";
inline constexpr const char* QKGpsManagerDidGetAddressNotification = "QKGpsManagerDidGetAddressNotification";

// The process-wide location manager: one valid fix per run, the device's own coordinate
// kept, and the street address and city looked up (at the shifted coordinate) when the
// device moved more than 200 metres or no usable address is known. Each step is posted
// on the default centre. Main thread.
class QKGpsManagerV2 : public platform::Object,
                       public platform::LocationManagerDelegate,
                       public QKLbsV2ApiDelegate {
public:
    // gpsManagerState values.
    static constexpr std::int32_t Idle = -1;
    static constexpr std::int32_t Locating = 0;
    static constexpr std::int32_t Failed = 1;
    static constexpr std::int32_t Located = 2;
    static constexpr double movedDistance = QKGpsMovedDistance;

    static QKGpsManagerV2& sharedInstance();
    static std::shared_ptr<QKGpsManagerV2> makeSingleton();
    ~QKGpsManagerV2() override;

    void startGps();
    void stopGps();
    // Leaving the foreground: pending geocoding is cancelled.
    void appUnavailable();
    void threadUpdateGps();

    // coordinate2D shifted into the map datum; the coordinate itself where the shift does
    // not apply (outside China).
    platform::LocationCoordinate2D getOffsetGpsCoordinate() const;
    bool isValidLocation(
        const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation) const;

    void locationManagerDidUpdateToLocation(platform::LocationManager& manager,
        const platform::Location& newLocation, const std::optional<platform::Location>& oldLocation) override;
    void locationManagerDidFailWithError(platform::LocationManager& manager, int code) override;
    void getAddressByCoordinateFromGoogleFinish(const platform::DictionaryPtr& info) override;
    void didNetworkError(const platform::DictionaryPtr& info) override;

    platform::LocationCoordinate2D coordinate2D() const { return coordinate2D_; }
    void setCoordinate2D(platform::LocationCoordinate2D coordinate) { coordinate2D_ = coordinate; }
    const std::shared_ptr<QKGpsAddressVo>& gpsAddress() const { return gpsAddress_; }
    void setGpsAddress(std::shared_ptr<QKGpsAddressVo> address) { gpsAddress_ = std::move(address); }
    std::int32_t gpsManagerState() const { return gpsManagerState_; }
    void setGpsManagerState(std::int32_t state) { gpsManagerState_ = state; }
    const std::optional<platform::Date>& locationManagerStartDate() const
    {
        return locationManagerStartDate_;
    }
    const std::shared_ptr<QKLbsV2Api>& lbsApi() const { return lbsApi_; }
    const std::shared_ptr<platform::LocationManager>& locationManager() const { return locationManager_; }

protected:
    QKGpsManagerV2() = default;

private:
    void init();

    platform::LocationCoordinate2D coordinate2D_;
    std::shared_ptr<QKLbsV2Api> lbsApi_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    std::shared_ptr<QKGpsAddressVo> gpsAddress_;
    std::int32_t gpsManagerState_ = Idle;
    std::optional<platform::Date> locationManagerStartDate_;
    std::shared_ptr<int> observerKey_ = std::make_shared<int>(0);
};
