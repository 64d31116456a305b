#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoDealVo.h"

void KestoDealVo::resetNullProperty()
{
    if (vip.isNull()) vip = platform::Value();
}
