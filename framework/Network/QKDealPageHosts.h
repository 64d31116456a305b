#pragma once

#include <string>

// Settings of the host table that the deal pages read.
namespace QKDealPageHostKey {
// The deal out-link host prefix: "http://", the first label of the out-link host and a dot.
inline constexpr const char* DealOutLinkPrefix = "DealOutLinkPrefix";
// Scheme and host of the marketplace's mobile login site.
inline constexpr const char* MarketplaceLoginPrefix = "MarketplaceLoginPrefix";
// Pages with a default on a host of the table: the marketplace's auto-login page (login
// prefix + "/autoLogin.htm") and the application's download page (main site + "/download").
inline constexpr const char* MarketplaceAutoLoginUrl = "MarketplaceAutoLoginUrl";
inline constexpr const char* AppDownloadUrl = "AppDownloadUrl";
} // namespace QKDealPageHostKey

// The setting, else its default.
std::string MarketplaceAutoLoginUrl();
std::string AppDownloadUrl();
// "http://" and the application store's web host; empty without that host.
std::string AppStoreWebPrefix();
