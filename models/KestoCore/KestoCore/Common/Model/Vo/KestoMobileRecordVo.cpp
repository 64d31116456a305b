#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoMobileRecordVo.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoMobileRecordVo>();
    return true;
}();

} // namespace

void KestoMobileRecordVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeString(status, "status");
    coder.encodeString(number, "number");
    coder.encodeString(time, "time");
    coder.encodeString(price, "price");
}

std::shared_ptr<KestoMobileRecordVo> KestoMobileRecordVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<KestoMobileRecordVo>();
    record->status = coder.decodeStringForKey("status");
    record->number = coder.decodeStringForKey("number");
    record->time = coder.decodeStringForKey("time");
    record->price = coder.decodeStringForKey("price");
    return record;
}
