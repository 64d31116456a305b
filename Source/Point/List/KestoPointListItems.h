#pragma once

#include <memory>

#include "models/KestoCore/KestoCore/Common/Services/BVO/Point/KestoPointDetailCommonDealVo.h"

// A row of the points-mall lists: one offer. The class tells the row kind.
class KestoPointListBaseItem : public platform::Object {
public:
    std::shared_ptr<KestoPointDetailCommonDealVo> dealVo;
};
// Zero-yuan exchange and points plus cash.
class KestoPointListZeroItem : public KestoPointListBaseItem { };
class KestoPointListDrawItem : public KestoPointListBaseItem { };
class KestoPointListAuctionItem : public KestoPointListBaseItem { };
