#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

class KestoDealVo;

// One coming-soon row: one or two deals of the same start minute, left tile first.
class KestoForenoticeItem : public platform::Object {
public:
    std::vector<std::shared_ptr<KestoDealVo>> items;
    // The header of the row's section.
    std::string startTimeString;
    // The row's number across all sections, from 0.
    std::int32_t sortId = 0;
};
