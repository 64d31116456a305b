#pragma once

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailCommonDealVo.h"

// A raffle offer.
class KestoPointDetailRewardDealVo : public KestoPointDetailCommonDealVo {
public:
    std::int32_t rewardStatus = 0; // "status": 1 not started, 2 drawing, else over
    platform::ArrayPtr winners; // "users": objects with "user_name"
};
