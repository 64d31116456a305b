#include "framework/Network/QKHostSettings.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Network/QKDealPageHosts.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Singleton.h"
#include "platform/net/UrlParts.h"

namespace {

platform::Value hostsDictionaryOf(const platform::Value& list)
{
    if (!list.isDictionary()) return {};
    const platform::Value nested = list["hosts"];
    return nested.isDictionary() ? nested : list;
}

} // namespace

QKHostSettings::QKHostSettings()
{
    reload();
}

QKHostSettings& QKHostSettings::sharedInstance()
{
    return platform::Singleton<QKHostSettings>::shared();
}

const std::vector<std::string>& QKHostSettings::allKeys()
{
    static const std::vector<std::string> keys = {
        QKHostKey::UrlBase,
        QKHostKey::UrlBaseNeedLogin,
        QKHostKey::UrlBaseTodo,
        QKHostKey::UrlSSO,
        QKHostKey::WirelessBaseUrl,
        QKHostKey::MobileApiHost,
        QKHostKey::CheckInApiHost,
        QKHostKey::MobileSiteHost,
        QKHostKey::MainSiteHost,
        QKHostKey::OrderServiceHost,
        QKHostKey::LogApiHost,
        QKHostKey::AnalysisHost,
        QKHostKey::AddressEchoUrl,
        QKHostKey::OutLinkHost,
        QKHostKey::PassportHost,
        QKHostKey::PassportSessionHost,
        QKHostKey::CampusHost,
        QKHostKey::MarketplaceShopUrl,
        QKHostKey::MarketplaceMallUrl,
        QKHostKey::MarketplaceStatsUrl,
        QKDealPageHostKey::DealOutLinkPrefix,
        QKDealPageHostKey::MarketplaceLoginPrefix,
        QKHostKey::H5Host,
        QKHostKey::StaticH5Host,
        QKHostKey::GeocodingHost,
        QKHostKey::ImServiceHost,
        QKHostKey::AddressApiHost,
        QKHostKey::ObjectStorageUploadHost,
        QKHostKey::CustomizedApiHost,
        QKHostKey::WalletWebGatewayHost,
        QKHostKey::TenpayWebGatewayHost,
    };
    return keys;
}

std::string QKHostSettings::hostForKey(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    if (auto it = hosts_.find(key); it != hosts_.end()) return it->second;
    if (key == QKHostKey::UrlBaseTodo) {
        if (auto it = hosts_.find(std::string_view(QKHostKey::UrlBase)); it != hosts_.end())
            return it->second;
    }
    return {};
}

void QKHostSettings::setHostForKey(std::string key, std::string value)
{
    std::lock_guard lock(mutex_);
    hosts_[std::move(key)] = std::move(value);
}

void QKHostSettings::setHosts(const platform::Value& dictionary)
{
    const platform::Value hosts = hostsDictionaryOf(dictionary);
    if (!hosts.isDictionary()) return;
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : *hosts.dictionaryPtr()) {
        if (value.isString()) hosts_[key] = *value.string();
    }
}

void QKHostSettings::pointAllHostsAt(std::string_view base)
{
    std::string prefix(base);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    std::lock_guard lock(mutex_);
    for (const auto& key : allKeys())
        hosts_[key] = prefix + "/" + key;
    hosts_[QKHostKey::UrlBaseTodo] = hosts_[QKHostKey::UrlBase];
}

void QKHostSettings::reload()
{
    {
        std::lock_guard lock(mutex_);
        hosts_.clear();
    }
    if (auto path = platform::Bundle::main().pathForResource("ApplicationConfig", "plist")) {
        setHosts(hostsDictionaryOf(platform::propertyListFromFile(*path)));
    }
    if (const char* file = std::getenv(overrideVariable); file && *file) {
        setHosts(hostsDictionaryOf(platform::propertyListFromFile(file)));
    }
}

std::string UrlBase()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::UrlBase);
}

std::string UrlBaseNeedLogin()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::UrlBaseNeedLogin);
}

std::string UrlBaseTodo()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::UrlBaseTodo);
}

std::string UrlSSO()
{
    return QKHostSettings::sharedInstance().hostForKey(QKHostKey::UrlSSO);
}

std::string QKHost(std::string_view key)
{
    return QKHostSettings::sharedInstance().hostForKey(key);
}

namespace {

std::string settingOr(std::string_view key, std::string_view baseKey, std::string_view path)
{
    std::string value = QKHost(key);
    if (!value.empty()) return value;
    std::string base = QKHost(baseKey);
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base.empty() ? std::string() : base + std::string(path);
}

} // namespace

std::string MarketplaceAutoLoginUrl()
{
    return settingOr(QKDealPageHostKey::MarketplaceAutoLoginUrl, QKDealPageHostKey::MarketplaceLoginPrefix,
        "/autoLogin.htm");
}

std::string AppDownloadUrl()
{
    return settingOr(QKDealPageHostKey::AppDownloadUrl, QKHostKey::MainSiteHost, "/download");
}

std::string AppStoreWebPrefix()
{
    const std::string host = QKHost(QKHostKey::AppStoreWebHost);
    return host.empty() ? std::string() : "http://" + host;
}

bool QKHostSettings::isServiceAddress(std::string_view url) const
{
    const auto address = platform::net::parseHttpUrl(url);
    if (!address) return false;
    static constexpr std::string_view outside[] = {QKHostKey::MarketplaceShopUrl,
        QKHostKey::MarketplaceMallUrl, QKHostKey::MarketplaceStatsUrl, QKHostKey::GeocodingHost,
        QKDealPageHostKey::DealOutLinkPrefix, QKDealPageHostKey::MarketplaceLoginPrefix};
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : hosts_) {
        if (std::find(std::begin(outside), std::end(outside), key) != std::end(outside)) continue;
        const auto host = platform::net::parseHttpUrl(value);
        if (!host || host->scheme != address->scheme || host->host != address->host
            || host->port != address->port)
            continue;
        // "/UrlBase" holds "/UrlBase" and "/UrlBase/x" but not "/UrlBaseX".
        const std::string& prefix = host->path;
        const std::string& path = address->path;
        if (path.starts_with(prefix)
            && (path.size() == prefix.size() || prefix.ends_with('/') || path[prefix.size()] == '/'))
            return true;
    }
    return false;
}
