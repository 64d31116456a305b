#pragma once

#include <string>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

// A deal of the mother-and-baby channel: the app's deal record and the baby age it suits.
// It archives as the plain deal record, so a restored one has no age.
class KestoMuYingDealVo : public KestoDealVo {
public:
    std::string age;

    // Null when the object is not a deal the deal parser reads.
    static std::shared_ptr<KestoMuYingDealVo> fromJson(const platform::Value& json);
};
