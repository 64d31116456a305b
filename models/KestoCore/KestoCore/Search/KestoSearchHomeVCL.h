#pragma once

#include <cstdint>

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

// The search page. Only what the list screens ask of it so far: what it is loading, 3
// while it loads recommended deals.
class KestoSearchHomeVCL : public KestoTableVCL {
public:
    using KestoTableVCL::KestoTableVCL;

    std::int32_t requestType() const { return requestType_; }
    void setRequestType(std::int32_t type) { requestType_ = type; }

private:
    std::int32_t requestType_ = 0;
};
