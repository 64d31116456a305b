#pragma once

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoRewardOrderVo.h"

// One auction order of the user; its price is the deal's "price".
class KestoAuctionOrderVo : public KestoRewardOrderVo { };
