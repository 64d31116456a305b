#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoShopVo;

// One row of a shop list.
class KestoShopListItem : public platform::Object {
public:
    std::shared_ptr<KestoShopVo> shopVo;
};
