#pragma once

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The deal request service: deals, tags, brands, channels, search and the user's own deal
// data. Each model or background job keeps its own instance while its requests run; a
// plain instance also builds error records for screens that have no request of their own.
class KestoDealService : public KestoBaseService {
public:
    KestoDealService() = default;
};
