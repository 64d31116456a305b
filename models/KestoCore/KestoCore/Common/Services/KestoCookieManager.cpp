#include "models/KestoCore/KestoCore/Common/Services/KestoCookieManager.h"

#include "framework/Core/QKCoreString.h"
#include "framework/Network/QKHostSettings.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoConfigBVO.h"
#include "models/KestoCore/KestoCore/Common/Utils/KestoFunctionCommon.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/CookieStorage.h"

namespace {

std::shared_ptr<KestoCheckConfigTaoBaoSwitchBVO> switchRecord()
{
    const auto& config = KestoDataModelSingleton::sharedInstance().configBVO();
    return config ? config->taoBaoSwitchBVO : nullptr;
}

// Deletes the cookies a request to url would carry, the named ones only when name is set.
void removeCookies(std::string_view url, const std::string* name)
{
    auto& storage = platform::CookieStorage::shared();
    for (const auto& cookie : storage.cookiesForURL(url)) {
        if (name && cookie.name != *name) continue;
        platform::HttpCookie expired = cookie;
        expired.expires = 1; // long past: setCookie removes it
        storage.setCookie(expired);
    }
}

} // namespace

void KestoCookieManager::autoRemoveCookie()
{
    if (!switchRecord()) return;
    auto& model = KestoDataModelSingleton::sharedInstance();
    const platform::Date now = platform::Date::now();
    const auto& old = model.oldCurrVersion();
    if (!old || old->empty()) {
        didAutoRemoveCookie();
    } else if (model.currentVersion() != old) {
        didAutoRemoveCookie();
    } else if ((!model.lastEnterAppDate() || !IsSameDay(*model.lastEnterAppDate(), now))
        && model.isClearTaobaoCookie()) {
        didAutoRemoveCookie();
    }
    model.setLastEnterAppDate(now);
    model.archive();
}

void KestoCookieManager::didAutoRemoveCookie()
{
    manualRemoveCookie();
}

void KestoCookieManager::manualRemoveCookie()
{
    removeAllCookie();
    platform::NotificationCenter::defaultCenter().postNotificationName(
        KestoCookieManagerDidRemoveCookieNotifyCation);
}

void KestoCookieManager::removeAllCookie()
{
    removeTaobaoCookie();
}

void KestoCookieManager::removeTaobaoCookie()
{
    if (auto record = switchRecord()) {
        for (const auto& entry : record->cookieBlacklist) {
            if (!entry || !entry->domainUrl) continue;
            const std::string name = trim(entry->cookieName.value_or(""));
            removeCookies(*entry->domainUrl, name == "*" ? nullptr : &name);
        }
        return;
    }
    for (const char* key :
        {QKHostKey::MarketplaceShopUrl, QKHostKey::MarketplaceMallUrl, QKHostKey::MarketplaceStatsUrl}) {
        const std::string url = QKHost(key);
        if (!url.empty()) removeCookies(url, nullptr);
    }
}

void KestoCookieManager::removeCookieByDomain(std::string_view url)
{
    removeCookies(url, nullptr);
}

void KestoCookieManager::removeTaobaoCookieByCookieName(std::string_view name)
{
    const std::string cookieName(name);
    for (const char* key : {QKHostKey::MarketplaceShopUrl, QKHostKey::MarketplaceMallUrl}) {
        const std::string url = QKHost(key);
        if (!url.empty()) removeCookies(url, &cookieName);
    }
}
