#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoHeartWishBVO.h"
#include "platform/foundation/Object.h"

class KestoHeartWishListVCL;

// One table row of wish bubbles: consecutive wishes of the list with their bubble widths
// and select states (1 not selected, 2 selected).
class KestoHeartWishListItem : public platform::Object {
public:
    static constexpr int notSelected = 1;
    static constexpr int selected = 2;

    std::vector<std::shared_ptr<KestoHeartWishBVO>> heartWishVoArray;
    std::vector<double> heartWishWidthArray;
    std::vector<int> heartWishSelectStatusArray;
    // The screen whose edit state the bubbles follow.
    std::weak_ptr<KestoHeartWishListVCL> vcl;
};
