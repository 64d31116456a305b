#pragma once

#include <string_view>

// Posted after the marketplace cookies have been deleted; no object, no user info.
inline constexpr const char* KestoCookieManagerDidRemoveCookieNotifyCation
    = "KestoCookieManagerDidRemoveCookieNotifyCation";

// Deletes an outside marketplace's cookies from the shared cookie storage, as the remote
// configuration's switch record says. Main thread.
class KestoCookieManager {
public:
    // Once a day (or on a new version) while the configuration holds a switch record;
    // then remembers the day in lastEnterAppDate.
    static void autoRemoveCookie();
    static void didAutoRemoveCookie();
    // Deletes and posts KestoCookieManagerDidRemoveCookieNotifyCation.
    static void manualRemoveCookie();
    static void removeAllCookie();
    // The switch record's cookie list, or every cookie of the three default sites.
    static void removeTaobaoCookie();
    static void removeCookieByDomain(std::string_view url);
    // Cookies of that name on the marketplace's two shopping sites.
    static void removeTaobaoCookieByCookieName(std::string_view name);
};
