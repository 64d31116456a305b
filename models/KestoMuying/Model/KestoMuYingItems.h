#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

class KestoDealVo;
class KestoMuYingBrandVo;

// One brand row.
class KestoMuYingBrandItem : public platform::Object {
public:
    std::string brandID;
    std::shared_ptr<KestoMuYingBrandVo> brandVo;
    // Whether the row came from the age-matched results.
    bool isAccurateBrand = true;
};

// Two single deals side by side; sortId is the first deal's position over the whole list,
// from 0.
class KestoMuYingDealListItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoDealVo>> items;
    std::int32_t sortId = 0;
};

// Two deals of one brand side by side; sortId counts within the reply page that brought
// the row, whose number is kept beside it.
class KestoMuYingBrandDealListItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoDealVo>> items;
    std::int32_t sortId = 0;
    std::int32_t pageNumber = 1;
};

// The row at the end of a complete age-matched list that offers goods of other ages.
class KestoMYCheckRecommendItem : public platform::Object {
public:
    std::string checkMoreStr;
    std::int32_t posX = 0;
    std::int32_t posY = 0;
};
