#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "framework/MorvelAPI/HistoricalLegacy/Gps/QKLbsV2Api.h"
#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"
#include "platform/device/LocationManager.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/RunLoop.h"

// The older, timer-driven location manager. It posts the names of QKGpsManagerV2, but
// only for a run the user asked for (startGps): a run of its own timer or
// startGpsWithoutNotification updates the state quietly. A fetched address reads "..."
// until the geocoding answers. Main thread; made by make().
class QKGpsManager : public platform::Object,
                     public platform::LocationManagerDelegate,
                     public QKLbsV2ApiDelegate {
public:
    static std::shared_ptr<QKGpsManager> make();
    ~QKGpsManager() override;

    // A run the user asked for: stops the timer, announces the run and its outcome.
    void startGps();
    void startGpsWithoutNotification();
    // Locates every autoGpsTimeInterval seconds, quietly.
    void autoUpdateGps();
    void restartTimer();
    void fireTimer();
    void intervalStartGps();
    void stopTimer();
    void cancelRequest();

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
    std::int32_t autoGpsTimeInterval() const { return autoGpsTimeInterval_; }
    void setAutoGpsTimeInterval(std::int32_t seconds) { autoGpsTimeInterval_ = seconds; }
    bool isManual() const { return isManual_; }
    void setIsManual(bool manual) { isManual_ = manual; }
    bool isManualAddress() const { return isManualAddress_; }
    void setIsManualAddress(bool manual) { isManualAddress_ = manual; }
    const std::optional<platform::Date>& locationManagerStartDate() const
    {
        return locationManagerStartDate_;
    }
    void setLocationManagerStartDate(std::optional<platform::Date> date) { locationManagerStartDate_ = date; }
    bool hasTimer() const { return nsTimer_.has_value(); }
    const std::shared_ptr<QKLbsV2Api>& lbsApi() const { return lbsApi_; }
    const std::shared_ptr<platform::LocationManager>& locationManager() const { return locationManager_; }

protected:
    QKGpsManager() = default;

private:
    platform::LocationCoordinate2D coordinate2D_;
    std::shared_ptr<QKLbsV2Api> lbsApi_;
    std::shared_ptr<platform::LocationManager> locationManager_;
    std::shared_ptr<QKGpsAddressVo> gpsAddress_;
    std::int32_t autoGpsTimeInterval_ = 30;
    bool isManual_ = false;
    bool isManualAddress_ = false;
    std::int32_t gpsManagerState_ = 0;
    std::optional<platform::TimerId> nsTimer_;
    std::optional<platform::Date> locationManagerStartDate_;
};
