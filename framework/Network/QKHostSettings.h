#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// Names of the host settings: base addresses with scheme and without a trailing slash.
namespace QKHostKey {
inline constexpr const char* UrlBase = "UrlBase"; // app API host
inline constexpr const char* UrlBaseNeedLogin = "UrlBaseNeedLogin"; // user API host
inline constexpr const char* UrlBaseTodo = "UrlBaseTodo"; // UrlBase unless set
inline constexpr const char* UrlSSO = "UrlSSO"; // single-sign-on jump address
inline constexpr const char* WirelessBaseUrl = "WirelessBaseUrl"; // framework mobile API host
inline constexpr const char* MobileApiHost = "MobileApiHost"; // activation and error logs
inline constexpr const char* CheckInApiHost = "CheckInApiHost"; // check-in and user data
inline constexpr const char* MobileSiteHost = "MobileSiteHost"; // the service's web pages
inline constexpr const char* MainSiteHost = "MainSiteHost"; // main site: start-of-sale subscriptions
inline constexpr const char* OrderServiceHost = "OrderServiceHost"; // order service: top-up records
inline constexpr const char* LogApiHost = "LogApiHost"; // usage-log upload
inline constexpr const char* AnalysisHost = "AnalysisHost"; // exposure beacon
inline constexpr const char* AddressEchoUrl = "AddressEchoUrl"; // address-echo endpoint
inline constexpr const char* OutLinkHost = "OutLinkHost"; // host name of out-links
inline constexpr const char* PassportHost = "PassportHost"; // the maker site's passport
inline constexpr const char* PassportSessionHost
    = "PassportSessionHost"; // the product site's session passport
inline constexpr const char* CampusHost = "CampusHost"; // campus promotion-code check
inline constexpr const char* H5Host = "H5Host"; // the service's H5 pages (orders, coupons)
inline constexpr const char* StaticH5Host = "StaticH5Host"; // static H5 pages (the guarantee page)
inline constexpr const char* GeocodingHost = "GeocodingHost"; // the geocoding web service
inline constexpr const char* ImServiceHost = "ImServiceHost"; // the customer-service chat's HTTP service
inline constexpr const char* AddressApiHost = "AddressApiHost"; // the user's delivery addresses
inline constexpr const char* ObjectStorageUploadHost
    = "ObjectStorageUploadHost"; // fitting-room picture uploads
inline constexpr const char* CustomizedApiHost = "CustomizedApiHost"; // lists tuned to the baby's age and sex
// Outside sites whose cookies the cookie clean-up deletes.
inline constexpr const char* MarketplaceShopUrl = "MarketplaceShopUrl";
inline constexpr const char* MarketplaceMallUrl = "MarketplaceMallUrl";
inline constexpr const char* MarketplaceStatsUrl = "MarketplaceStatsUrl";
// Settings of the same table that are site domains, not addresses (left alone by
// pointAllHostsAt).
inline constexpr const char* ProductSiteDomain
    = "ProductSiteDomain"; // the passport's "domain" of this product
inline constexpr const char* SisterSiteDomain = "SisterSiteDomain"; // when a caller names no domain
inline constexpr const char* AppStoreWebHost = "AppStoreWebHost"; // the application store's web pages
inline constexpr const char* AppStoreAppId = "AppStoreAppId"; // this application in that store
inline constexpr const char* CustomerServicePhone = "CustomerServicePhone"; // in the locked-account tip
// The follow-us tasks: the service's chat-app public account, and its social-zone home page
// (an address; unset: the mobile web site's "/qzone/home").
inline constexpr const char* WeixinPublicAccountId = "WeixinPublicAccountId";
inline constexpr const char* SocialZoneHomePage = "SocialZoneHomePage";
// The wallet's and the second wallet's web payment gateways.
inline constexpr const char* WalletWebGatewayHost = "WalletWebGatewayHost";
inline constexpr const char* TenpayWebGatewayHost = "TenpayWebGatewayHost";
} // namespace QKHostKey

// The one table of host settings. Read from the "hosts" dictionary of the bundle's
// ApplicationConfig property list, then overridden entry by entry by the property list
// that the environment variable KESTO_HOSTS names (a dictionary of the same keys, or one
// with a "hosts" dictionary). Reset with the other singletons.
class QKHostSettings : public platform::Object {
public:
    static constexpr const char* overrideVariable = "KESTO_HOSTS";

    QKHostSettings();
    static QKHostSettings& sharedInstance();

    // Every key the client knows, in table order.
    static const std::vector<std::string>& allKeys();

    // The setting; empty when it has none.
    std::string hostForKey(std::string_view key) const;
    // The address lies on one of the service's own hosts: same scheme, host and port as
    // a host setting, and under its path. The outside sites of the table (marketplace,
    // geocoding) do not count.
    bool isServiceAddress(std::string_view url) const;
    void setHostForKey(std::string key, std::string value);
    // Takes the string entries of a dictionary (or of its "hosts" dictionary).
    void setHosts(const platform::Value& dictionary);
    // Every host becomes base + "/" + key, so one server tells the hosts apart by path;
    // UrlBaseTodo follows UrlBase.
    void pointAllHostsAt(std::string_view base);
    // Back to the bundle's table and the override file.
    void reload();

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> hosts_;
};

// Shortcuts for the base addresses the services join paths to.
std::string UrlBase();
std::string UrlBaseNeedLogin();
std::string UrlBaseTodo();
std::string UrlSSO();
std::string QKHost(std::string_view key);
