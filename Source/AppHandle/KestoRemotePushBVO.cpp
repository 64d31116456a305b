/*
 * Writes a push record to a keyed archive and rebuilds it from one, field by field under the same
 * key strings. Those strings are the stored format: a key changed on one side alone no longer
 * finds its value.
 */
#include "Source/AppHandle/KestoRemotePushBVO.h"

using platform::Value;

namespace {
// Initialising this constant is what runs the registration; the bool itself carries no
// information.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoRemotePushBVO>();
    return true;
}();
} // namespace

void KestoRemotePushBVO::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(Value(pushId), "pushId");
    coder.encodeObject(Value(pushTime), "pushTime");
    coder.encodeObject(Value(pushAlert), "pushAlert");
    coder.encodeObject(Value(pushDetailMessage), "pushDetailMessage");
    coder.encodeObject(Value(pushSound), "pushSound");
    coder.encodeInt32(pushBadge, "pushBadge");
    // A null dictionary is written as an empty Value. initWithCoder takes the entry only when it
    // is a dictionary, so null comes back as null.
    coder.encodeObject(pushDic ? Value(pushDic) : Value(), "pushDic");
    coder.encodeBool(pushDidFinishLuanch, "pushDidFinishLuanch");
}

std::shared_ptr<KestoRemotePushBVO> KestoRemotePushBVO::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto record = std::make_shared<KestoRemotePushBVO>();
    record->pushId = coder.decodeObjectForKey("pushId").optionalString();
    record->pushTime = coder.decodeObjectForKey("pushTime").optionalString();
    record->pushAlert = coder.decodeObjectForKey("pushAlert").optionalString();
    record->pushDetailMessage = coder.decodeObjectForKey("pushDetailMessage").optionalString();
    record->pushSound = coder.decodeObjectForKey("pushSound").optionalString();
    record->pushBadge = coder.decodeInt32ForKey("pushBadge");
    const Value dic = coder.decodeObjectForKey("pushDic");
    if (dic.isDictionary()) record->pushDic = dic.dictionaryPtr();
    record->pushDidFinishLuanch = coder.decodeBoolForKey("pushDidFinishLuanch");
    return record;
}
