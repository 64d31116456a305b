#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoBannerVo;

// The fitting-room entrance row of the home list: its banner's title and picture.
class KestoVirtualFittingEntranceItem : public platform::Object {
public:
    std::shared_ptr<KestoBannerVo> dealVo;
};
