#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoDealVo;

// One row of a deal with a start-sell reminder; kept only while shown, never archived.
class KestoStartSellItem : public platform::Object {
public:
    std::shared_ptr<KestoDealVo> dealVo;
};
