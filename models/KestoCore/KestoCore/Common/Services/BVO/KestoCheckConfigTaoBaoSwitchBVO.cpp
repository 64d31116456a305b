#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoCheckConfigTaoBaoSwitchBVO.h"

#include "framework/Core/QKAdditions.h"

std::shared_ptr<KestoCheckConfigTaoBaoSwitchBVO>
KestoCheckConfigTaoBaoSwitchBVO::convertKestoCheckConfigTaoBaoSwitchBVO(const platform::Value& dictionary)
{
    auto record = std::make_shared<KestoCheckConfigTaoBaoSwitchBVO>();
    if (!dictionary.isDictionary()) return record;
    record->cookieCet = objectForKey(dictionary, "cookie_cet").boolValue();
    record->quillaH5Pj = objectForKey(dictionary, "quilla_h5_pj").intValue();
    const platform::Value cookies = objectForKey(dictionary, "cookie_blacklist");
    if (cookies.isArray()) {
        for (const auto& entry : *cookies.arrayPtr()) {
            auto cookie = std::make_shared<KestoCheckConfigTaoBaoSwitchCookieBVO>();
            if (entry.isDictionary()) {
                cookie->cookieName = objectForKey(entry, "cookie_name").optionalString();
                cookie->domainUrl = objectForKey(entry, "domain").optionalString();
            }
            record->cookieBlacklist.push_back(std::move(cookie));
        }
    }
    record->urlBlacklist = objectForKey(dictionary, "url_blacklist");
    return record;
}
