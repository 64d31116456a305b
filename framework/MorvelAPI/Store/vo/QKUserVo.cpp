#include "framework/MorvelAPI/Store/vo/QKUserVo.h"

using platform::Value;

namespace {

const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKUserVo>();
    return true;
}();

// A text as it was stored or sent: numbers become their decimal text.
std::optional<std::string> textOf(const Value& value)
{
    if (value.isString()) return std::string(*value.string());
    if (value.isNumber()) return value.stringValue();
    return std::nullopt;
}

} // namespace

std::shared_ptr<QKUserVo> QKUserVo::copy() const
{
    auto other = std::make_shared<QKUserVo>();
    other->userId = userId;
    other->name = name;
    other->password = password;
    other->userStatus = userStatus;
    other->phone = phone;
    other->token = token;
    other->email = email;
    other->inviteCode = inviteCode;
    other->lastLoginTime = lastLoginTime;
    other->nameForLogin = nameForLogin;
    return other;
}

std::shared_ptr<QKUserVo> QKUserVo::convertJSONToUser(const Value& json)
{
    auto user = std::make_shared<QKUserVo>();
    user->userId = textOf(json["id"]);
    user->phone = json["phone_number"].optionalString();
    user->token = json["access_token"].optionalString();
    user->name = json["user_name"].optionalString();
    user->inviteCode = json["invite_code"].optionalString();
    user->userStatus = json["active_status"].intValue() != 0 ? 2 : 1;
    user->lastLoginTime = platform::Date::now();
    return user;
}

void QKUserVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(Value(userId), "userId");
    coder.encodeObject(Value(name), "name");
    coder.encodeObject(Value(email), "email");
    coder.encodeInt32(userStatus, "userStatus");
    coder.encodeObject(lastLoginTime ? Value(*lastLoginTime) : Value(), "lastLoginTime");
    coder.encodeObject(Value(phone), "phone");
    coder.encodeObject(Value(token), "token");
    coder.encodeObject(Value(inviteCode), "inviteCode");
    coder.encodeObject(Value(nameForLogin), "stringUsedForLogin");
    coder.encodeBool(hasCampusInformation, "hasCampusInformation");
    coder.encodeObject(Value(campusCode), "campusCode");
}

std::shared_ptr<QKUserVo> QKUserVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    (void)registered;
    auto user = std::make_shared<QKUserVo>();
    user->userId = textOf(coder.decodeObjectForKey("userId"));
    user->name = coder.decodeObjectForKey("name").optionalString();
    user->email = coder.decodeObjectForKey("email").optionalString();
    // Written by earlier builds only; kept in memory, never written again.
    user->password = coder.decodeObjectForKey("password").optionalString();
    user->userStatus = coder.decodeInt32ForKey("userStatus");
    user->lastLoginTime = coder.decodeObjectForKey("lastLoginTime").date();
    user->phone = coder.decodeObjectForKey("phone").optionalString();
    user->token = coder.decodeObjectForKey("token").optionalString();
    user->inviteCode = coder.decodeObjectForKey("inviteCode").optionalString();
    user->nameForLogin = coder.decodeObjectForKey("stringUsedForLogin").optionalString();
    user->hasCampusInformation = coder.decodeBoolForKey("hasCampusInformation");
    user->campusCode = coder.decodeObjectForKey("campusCode").optionalString();
    return user;
}
