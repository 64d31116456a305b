#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// One cookie the marketplace switch asks to delete.
class KestoCheckConfigTaoBaoSwitchCookieBVO : public platform::Object {
public:
    KestoCheckConfigTaoBaoSwitchCookieBVO() = default;

    // "cookie_name"; "*" means every cookie of the address.
    std::optional<std::string> cookieName;
    // "domain": the address whose cookies are meant.
    std::optional<std::string> domainUrl;
};

// The marketplace switch entry of the remote configuration.
class KestoCheckConfigTaoBaoSwitchBVO : public platform::Object {
public:
    KestoCheckConfigTaoBaoSwitchBVO() = default;

    // "cookie_cet"
    bool cookieCet = false;
    // "url_blacklist", the JSON array as it came.
    platform::Value urlBlacklist;
    // "cookie_blacklist", in order.
    std::vector<std::shared_ptr<KestoCheckConfigTaoBaoSwitchCookieBVO>> cookieBlacklist;
    // "quilla_h5_pj"
    std::int32_t quillaH5Pj = 0;

    // JSON null reads as absent; anything that is not a dictionary gives an empty record.
    static std::shared_ptr<KestoCheckConfigTaoBaoSwitchBVO> convertKestoCheckConfigTaoBaoSwitchBVO(
        const platform::Value& dictionary);
};
