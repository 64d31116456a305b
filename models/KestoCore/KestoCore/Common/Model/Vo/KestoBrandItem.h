#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoBrandVo.h"
#include "platform/foundation/Object.h"

// The row of one brand sale in the brand lists, known by the brand's id.
class KestoBrandItem : public platform::Object {
public:
    // The object's "id" as text ("%@"), absent without one.
    std::optional<std::string> brandID;
    std::shared_ptr<KestoBrandVo> brandVo = std::make_shared<KestoBrandVo>();

    static std::shared_ptr<KestoBrandItem> fromJson(const platform::Value& object);
    // The same brand: both ids present and equal as text. Items without an id are never
    // equal, so each is listed.
    bool isEqual(const KestoBrandItem& other) const
    {
        return brandID && other.brandID && *brandID == *other.brandID;
    }
};
