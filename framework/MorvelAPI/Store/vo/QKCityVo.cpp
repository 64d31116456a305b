#include "framework/MorvelAPI/Store/vo/QKCityVo.h"

#include "platform/foundation/Format.h"

using platform::Value;

namespace {
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKCityVo>();
    return true;
}();
} // namespace

std::shared_ptr<QKCityVo> QKCityVo::copy() const
{
    auto city = std::make_shared<QKCityVo>();
    city->name = name;
    city->pinyin = pinyin;
    city->latitude = latitude;
    city->longitude = longitude;
    city->flag = flag;
    city->cityId = cityId;
    return city;
}

std::string QKCityVo::description() const
{
    return platform::stringWithFormat("<%@: ", Value(className()))
        + platform::stringWithFormat("self.cityId=%@", Value(cityId))
        + platform::stringWithFormat(", self.name=%@", Value(name)) + ">";
}

void QKCityVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(Value(pinyin), "pinyin");
    coder.encodeObject(Value(name), "name");
    coder.encodeObject(Value(shopNextUpdateTime), "shopNextUpdateTime");
    coder.encodeObject(Value(cityId), "cityId");
    coder.encodeDouble(longitude, "longitude");
    coder.encodeDouble(latitude, "latitude");
    coder.encodeInt32(flag, "flag");
}

std::shared_ptr<QKCityVo> QKCityVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto city = std::make_shared<QKCityVo>();
    city->pinyin = coder.decodeObjectForKey("pinyin").optionalString();
    city->name = coder.decodeObjectForKey("name").optionalString();
    city->shopNextUpdateTime = coder.decodeObjectForKey("shopNextUpdateTime").optionalString();
    city->cityId = coder.decodeObjectForKey("cityId").optionalString();
    city->longitude = coder.decodeDoubleForKey("longitude");
    city->latitude = coder.decodeDoubleForKey("latitude");
    city->flag = coder.decodeInt32ForKey("flag");
    return city;
}
