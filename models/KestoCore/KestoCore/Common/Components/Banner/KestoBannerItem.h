#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Object.h"

class KestoBannerVo;

// The row item of a list's banner row.
class KestoBannerItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoBannerVo>> bannerArray;
};
