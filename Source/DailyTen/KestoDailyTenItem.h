#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {
class Image;
}
class KestoDailyTenVo;
class KestoDailyTenVCL;

// One row of the daily-ten list.
class KestoDailyTenItem : public platform::Object {
public:
    std::shared_ptr<KestoDailyTenVo> dealVo;
    std::optional<std::string> urlPath;
    std::string price;
    std::optional<std::string> primaryText;
    std::optional<std::string> minorText;
    std::optional<std::vector<std::string>> recommandTextArray;
    std::weak_ptr<platform::Image> priceImage;
    std::weak_ptr<platform::Image> recommandImage;
    std::weak_ptr<KestoDailyTenVCL> vcl;
    std::int32_t sortId = 0;
    std::optional<std::string> cId;
    std::int32_t dealDetailFrom = 14;
};

// The reason's and the banner text's width: 394 on the 414-point phone, 355 on the
// 375-point phone, 300 on the others.
double KestoDailyTenTextWidth();
