#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace platform {

// Degrees on the WGS-84 datum.
struct LocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const LocationCoordinate2D&) const = default;
};

// One position fix.
struct Location {
    LocationCoordinate2D coordinate;
    double horizontalAccuracy = 10; // metres; negative: the fix is not valid
    Date timestamp;

    // Metres along the great circle between the two positions (haversine on a sphere of
    // the mean earth radius).
    double distanceFromLocation(const Location& other) const;
};

double distanceBetween(LocationCoordinate2D a, LocationCoordinate2D b);

enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

// The platform's location error codes.
inline constexpr int LocationErrorLocationUnknown = 0;
inline constexpr int LocationErrorDenied = 1;

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateToLocation(
        LocationManager&, const Location& /*newLocation*/, const std::optional<Location>& /*oldLocation*/)
    {
    }
    virtual void locationManagerDidFailWithError(LocationManager&, int /*code*/) { }
};

// The location service stand-in. What it reports is a setting: whether the services are
// on, the permission state and what a request for permission turns it into, and the
// fix handed to every manager that starts updating (from KESTO_LOCATION "lat,lon" when
// set, else none). Tests hand fixes and errors in with deliverLocation and
// deliverLocationError. Main thread.
struct LocationSettings {
    static constexpr const char* locationVariable = "KESTO_LOCATION";

    bool servicesEnabled = true;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    // What a permission request answers while the state is not determined.
    AuthorizationStatus granted = AuthorizationStatus::AuthorizedWhenInUse;
    std::optional<LocationCoordinate2D> fix;
};

LocationSettings& locationSettings();
// Back to the defaults and the environment's fix (tests).
void resetLocationSettings();
// Parses "lat,lon"; nullopt unless both are numbers within their ranges.
std::optional<LocationCoordinate2D> parseLocationSetting(const std::string& text);

class LocationManager : public Object {
public:
    static std::shared_ptr<LocationManager> make() { return std::make_shared<LocationManager>(); }
    ~LocationManager() override;

    static bool locationServicesEnabled();
    static AuthorizationStatus authorizationStatus();

    std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LocationManagerDelegate>& delegate) { delegate_ = delegate; }

    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    // While updating, the setting's fix (when there is one and permission allows) comes
    // on the main run loop; a denied permission comes as LocationErrorDenied.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    void stopUpdatingHeading() { }
    bool isUpdatingLocation() const { return updating_; }
    const std::optional<Location>& location() const { return location_; }

    // To every manager that is updating, as the service would.
    static void deliverLocation(const Location& location);
    static void deliverLocationError(int code);

private:
    void receive(const Location& location);
    void fail(int code);

    std::weak_ptr<LocationManagerDelegate> delegate_;
    bool updating_ = false;
    std::optional<Location> location_;
};

} // namespace platform
