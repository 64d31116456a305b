#pragma once

#include "models/KestoCore/KestoCore/Common/Controllers/KestoTableVCL.h"

// A shop list screen; it adds nothing to the table screen.
class KestoShopListVCL : public KestoTableVCL {
public:
    using KestoTableVCL::KestoTableVCL;
};
