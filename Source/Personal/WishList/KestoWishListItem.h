#pragma once

#include <memory>

#include "Source/Personal/WishList/KestoWishVo.h"
#include "platform/foundation/Object.h"

// One row of the local wish list.
class KestoWishListItem : public platform::Object {
public:
    std::shared_ptr<KestoWishVo> wishVo;
};
