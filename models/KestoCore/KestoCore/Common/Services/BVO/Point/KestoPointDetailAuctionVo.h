#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailAuctionLastBiderVo.h"
#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailCommonDealVo.h"

// An auction offer, from either the wrapped ({"deal": ..., "last_bider", "sku", "status"})
// or the flat form.
class KestoPointDetailAuctionVo : public KestoPointDetailCommonDealVo {
public:
    std::int32_t exchangeStatus = 0; // outer "status": 2 running, 3 over
    std::int32_t status = 0; // the same value
    std::int32_t minAddedScore = 0;
    std::int32_t maxConsumeScore = 0;
    platform::DictionaryPtr dealProperty; // outer "sku"
    std::shared_ptr<KestoPointDetailAuctionLastBiderVo> lastBider; // wrapped form only
};
