/*
 * Answers location requests from one process-wide settings object and a list of the managers now
 * updating. Starting a manager lists it and posts a task to the main run loop; the task reads the
 * settings when it runs, then hands over the configured fix, reports a denial or stays silent.
 * Fixes and errors handed in from outside go through the same list and end in the same two
 * delegate calls. Both the list and the posted tasks hold managers weakly, so neither keeps one
 * alive.
 */
#include "platform/device/LocationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"

namespace platform {

namespace {

constexpr double earthRadius = 6371009; // metres, the mean radius
constexpr double degree = 3.14159265358979323846 / 180;

LocationSettings settingsFromEnvironment()
{
    LocationSettings settings;
    if (const char* text = std::getenv(LocationSettings::locationVariable)) {
        // Text that does not parse gives no fix, and the status then stays NotDetermined, as if
        // the variable were not set.
        settings.fix = parseLocationSetting(text);
        // A position given on start stands for a device whose user has allowed it.
        if (settings.fix) settings.status = AuthorizationStatus::AuthorizedWhenInUse;
    }
    return settings;
}

// Managers that are updating, in the order they started.
std::vector<std::weak_ptr<LocationManager>>& updatingManagers()
{
    static std::vector<std::weak_ptr<LocationManager>> managers;
    return managers;
}

bool allowed(AuthorizationStatus status)
{
    return status == AuthorizationStatus::AuthorizedAlways
        || status == AuthorizationStatus::AuthorizedWhenInUse;
}

} // namespace

double distanceBetween(LocationCoordinate2D a, LocationCoordinate2D b)
{
    const double dLat = (b.latitude - a.latitude) * degree;
    const double dLon = (b.longitude - a.longitude) * degree;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.latitude * degree) * std::cos(b.latitude * degree) * std::sin(dLon / 2)
            * std::sin(dLon / 2);
    // Rounding can lift the root just above 1 for opposite points, where asin would give NaN,
    // hence the cap. From (0, 0) to (0, 180) h is 1, asin gives pi / 2, and the result is pi *
    // earthRadius, about 20015115 m.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

double Location::distanceFromLocation(const Location& other) const
{
    return distanceBetween(coordinate, other.coordinate);
}

LocationSettings& locationSettings()
{
    static LocationSettings settings = settingsFromEnvironment();
    return settings;
}

void resetLocationSettings()
{
    // Assigns into the existing object, so references taken earlier stay valid and see the new
    // values.
    locationSettings() = settingsFromEnvironment();
}

std::optional<LocationCoordinate2D> parseLocationSetting(const std::string& text)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto number = [](std::string part) -> std::optional<double> {
        part = trimWhitespaceAndNewlines(part);
        if (part.empty()) return std::nullopt;
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        // strtod stops at the first character it cannot use, so "2x" leaves end short of the
        // string's end and is refused. It also reads "nan", which would slip through the range
        // check below because comparisons with NaN are false.
        if (end != part.c_str() + part.size() || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    const auto lat = number(text.substr(0, comma));
    const auto lon = number(text.substr(comma + 1));
    // The limits themselves are accepted: 90 and 180 pass, 91 and 181 do not.
    if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
    return LocationCoordinate2D {*lat, *lon};
}

LocationManager::~LocationManager() = default;

bool LocationManager::locationServicesEnabled()
{
    return locationSettings().servicesEnabled;
}

AuthorizationStatus LocationManager::authorizationStatus()
{
    return locationSettings().status;
}

void LocationManager::requestWhenInUseAuthorization()
{
    auto& s = locationSettings();
    if (s.status == AuthorizationStatus::NotDetermined) s.status = s.granted;
}

void LocationManager::requestAlwaysAuthorization()
{
    requestWhenInUseAuthorization();
}

void LocationManager::startUpdatingLocation()
{
    // Keeps a manager from being listed twice, which would bring it each delivered fix twice.
    if (updating_) return;
    updating_ = true;
    auto& managers = updatingManagers();
    std::erase_if(managers, [](const auto& weak) { return weak.expired(); });
    // shared_from_this needs a manager owned by a shared_ptr, as make() provides.
    managers.push_back(std::static_pointer_cast<LocationManager>(shared_from_this()));
    std::weak_ptr<LocationManager> weak = std::static_pointer_cast<LocationManager>(shared_from_this());
    RunLoop::main().post([weak] {
        auto self = weak.lock();
        // The manager may have been stopped or destroyed since the task was posted. The locked
        // pointer also keeps it alive through the delegate's call.
        if (!self || !self->updating_) return;
        const auto& s = locationSettings();
        if (!s.servicesEnabled) return;
        if (s.status == AuthorizationStatus::Denied || s.status == AuthorizationStatus::Restricted) {
            self->fail(LocationErrorDenied);
            return;
        }
        // While permission is undecided, or without a fix, nothing is sent, yet the manager stays
        // listed and still gets fixes from deliverLocation.
        if (allowed(s.status) && s.fix) self->receive(Location {*s.fix, 10, Date::now()});
    });
}

void LocationManager::stopUpdatingLocation()
{
    updating_ = false;
    std::erase_if(updatingManagers(), [this](const auto& weak) {
        auto manager = weak.lock();
        return !manager || manager.get() == this;
    });
}

void LocationManager::receive(const Location& location)
{
    // The old fix is copied before it is replaced, and the new one is stored before the delegate
    // hears, so location() already agrees with what it is told. On the first fix the old one is
    // empty.
    std::optional<Location> old = location_;
    location_ = location;
    if (auto d = delegate()) d->locationManagerDidUpdateToLocation(*this, location, old);
}

void LocationManager::fail(int code)
{
    if (auto d = delegate()) d->locationManagerDidFailWithError(*this, code);
}

void LocationManager::deliverLocation(const Location& location)
{
    // A delegate may stop or start managers while it hears of the fix.
    const auto managers = updatingManagers();
    // Walks a copy because a start or stop inside a delegate changes the list and would invalidate
    // the iteration. The flag is read afresh for each manager, so one stopped by an earlier
    // delegate is skipped, while one started meanwhile misses this fix.
    for (const auto& weak : managers)
        if (auto manager = weak.lock(); manager && manager->updating_) manager->receive(location);
}

void LocationManager::deliverLocationError(int code)
{
    const auto managers = updatingManagers();
    for (const auto& weak : managers)
        if (auto manager = weak.lock(); manager && manager->updating_) manager->fail(code);
}

} // namespace platform
