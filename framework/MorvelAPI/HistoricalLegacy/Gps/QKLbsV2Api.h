#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/MorvelAPI/Base/QKBaseNetworkApi.h"
#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"
#include "platform/device/LocationManager.h"
#include "platform/foundation/Value.h"

// What the geocoding API tells its delegate besides didNetworkError.
class QKLbsV2ApiDelegate : public QKBaseNetworkDelegate {
public:
    // {"addressVo": QKGpsAddressVo}
    virtual void getAddressByCoordinateFromGoogleFinish(const platform::DictionaryPtr& /*info*/) { }
    // {"latitude": ..., "longitude": ...}
    virtual void getCoordinateByAddressFinish(const platform::DictionaryPtr& /*info*/) { }
};

// Client of the geocoding web service (its base address is the GeocodingHost setting):
// a shifted coordinate to a street address and city, an address text to a coordinate.
// Main thread; made with std::make_shared.
class QKLbsV2Api : public QKBaseNetworkApi {
public:
    static constexpr std::int32_t reverseGeocodingFlag = 10038;
    static constexpr std::int32_t forwardGeocodingFlag = 10039;

    void getAddressByCoordinateFromGoogle(platform::LocationCoordinate2D coordinate);
    void getCoordinateByAddressFromGoogle(const std::string& address);

    void requestFinished(const QKASIFormDataRequestPtr& request) override;
    void doGetGetAddressByCoordinate(const platform::Value& reply);
    void doGetCoordinateByAddress(const platform::Value& reply);

    // The components by rank (city with "市", district, road, number) joined; the empty
    // text when none is of those kinds; nullopt when the list cannot be read.
    static std::optional<std::string> convertJsonToAddress(const platform::Value& components);
    static platform::Value reversedArray(const platform::Value& list);

    void callAddressByCoordinate(const std::shared_ptr<QKGpsAddressVo>& address);
    void coordinateByAddressCallback(const platform::DictionaryPtr& info);

    platform::LocationCoordinate2D currentCoordinate2D() const { return currentCoordinate2D_; }
    void setCurrentCoordinate2D(platform::LocationCoordinate2D c) { currentCoordinate2D_ = c; }

private:
    void sendGeocoding(const std::string& url, std::int32_t flag);
    std::shared_ptr<QKLbsV2ApiDelegate> lbsDelegate() const;

    platform::LocationCoordinate2D currentCoordinate2D_;
};
