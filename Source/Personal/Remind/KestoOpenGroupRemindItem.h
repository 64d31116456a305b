#pragma once

#include <memory>

#include "platform/foundation/Object.h"

class KestoDealVo;

// One row of a deal with an open-group reminder.
class KestoOpenGroupRemindItem : public platform::Object {
public:
    std::shared_ptr<KestoDealVo> dealVo;
};
