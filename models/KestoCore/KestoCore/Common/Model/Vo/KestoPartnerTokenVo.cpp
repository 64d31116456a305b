/*
 * Gives the partner token records one shared archive form. The template's initWithCoder makes the
 * record of the right class and hands it to decode, which reads back what encodeWithCoder wrote.
 */
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoPartnerTokenVo.h"

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoSinaWeiboVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTaobaoVo.h"
#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoTencentVo.h"

namespace {

// The concrete records are registered and not the base class, which has no coding name of its own.
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<KestoTaobaoVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoSinaWeiboVo>();
    platform::KeyedUnarchiver::registerCodingClass<KestoTencentVo>();
    return true;
}();

} // namespace

void KestoPartnerTokenVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    (void)registered;
    coder.encodeObject(platform::Value(nickName), "nickName");
    // A token without an expiry date is written as an empty value, so that no made-up date comes
    // back.
    coder.encodeObject(expiresAt ? platform::Value(*expiresAt) : platform::Value(), "expiresAt");
    coder.encodeObject(platform::Value(accessToken), "accessToken");
    coder.encodeInt32(partnerType, "partnerType");
}

void KestoPartnerTokenVo::decode(platform::KeyedUnarchiver& coder)
{
    nickName = coder.decodeObjectForKey("nickName").optionalString();
    expiresAt = coder.decodeObjectForKey("expiresAt").date();
    accessToken = coder.decodeObjectForKey("accessToken").optionalString();
    partnerType = coder.decodeInt32ForKey("partnerType");
}
