#pragma once

#include <cstdint>

#include "platform/foundation/Object.h"

// A grey spacer row between sections; blankItemType is a free tag for the models.
class KestoBlankItem : public platform::Object {
public:
    bool enableDisplayTopLine = true;
    bool enableDisplayBottomLine = true;
    std::uint32_t blankItemType = 0;
};
