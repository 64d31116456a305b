#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoScoreVo.h"

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoScoreVo>();
    return true;
}();

} // namespace

void KestoScoreVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeBool(checkInFinishToday, "checkInFinishToday");
    coder.encodeString(checkInDateString, "checkInDateString");
    coder.encodeInt32(totalScore, "totalScore");
    coder.encodeInt32(todayScore, "todayScore");
    coder.encodeInt32(tomorrowScore, "tomorrowScore");
    coder.encodeInt32(continuousCheckInDays, "continuousCheckInDays");
    coder.encodeString(queryCheckInInforDateString, "queryCheckInInforDateString");
}

std::shared_ptr<KestoScoreVo> KestoScoreVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto record = std::make_shared<KestoScoreVo>();
    record->checkInFinishToday = coder.decodeBoolForKey("checkInFinishToday");
    record->checkInDateString = coder.decodeStringForKey("checkInDateString");
    record->totalScore = coder.decodeInt32ForKey("totalScore");
    record->todayScore = coder.decodeInt32ForKey("todayScore");
    record->tomorrowScore = coder.decodeInt32ForKey("tomorrowScore");
    record->continuousCheckInDays = coder.decodeInt32ForKey("continuousCheckInDays");
    record->queryCheckInInforDateString = coder.decodeStringForKey("queryCheckInInforDateString");
    return record;
}
