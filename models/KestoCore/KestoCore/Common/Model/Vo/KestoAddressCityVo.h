#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// The region file shipped with the app.
inline constexpr const char* AddressCityFileName = "addressCity.txt";

// One region of the region file: a province (parent "1"), a city or a county. cityId is
// the id of any level.
class KestoAddressCityVo : public platform::Object {
public:
    KestoAddressCityVo() = default;
    KestoAddressCityVo(std::string id, std::string regionName)
        : cityId(std::move(id))
        , name(std::move(regionName))
    {
    }

    std::optional<std::string> cityId; // "id"
    std::optional<std::string> name; // "name"
    std::optional<std::string> parentId; // "parentid"
    std::optional<std::string> pinyin; // "pinyin"
};
