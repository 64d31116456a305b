#include "framework/MorvelAPI/Store/vo/QKGpsAddressVo.h"

using platform::Value;

namespace {
const bool registered = [] {
    platform::KeyedUnarchiver::registerCodingClass<QKGpsAddressVo>();
    return true;
}();
} // namespace

std::shared_ptr<QKGpsAddressVo> QKGpsAddressVo::copy() const
{
    auto record = std::make_shared<QKGpsAddressVo>(*this);
    if (quotations) record->quotations = Value(quotations).copy().arrayPtr();
    return record;
}

void QKGpsAddressVo::encodeWithCoder(platform::KeyedArchiver& coder) const
{
    coder.encodeObject(Value(cityName), "cityName");
    coder.encodeObject(Value(name), "name");
    coder.encodeObject(Value(address), "address");
    coder.encodeObject(Value(description), "description");
    coder.encodeObject(created ? Value(*created) : Value(), "created");
    coder.encodeBool(gpsLocation, "gpsLocation");
    coder.encodeDouble(longitude, "longitude");
    coder.encodeDouble(latitude, "latitude");
    coder.encodeObject(quotations ? Value(quotations) : Value(), "quotations");
}

std::shared_ptr<QKGpsAddressVo> QKGpsAddressVo::initWithCoder(platform::KeyedUnarchiver& coder)
{
    auto record = std::make_shared<QKGpsAddressVo>();
    record->cityName = coder.decodeObjectForKey("cityName").optionalString();
    record->name = coder.decodeObjectForKey("name").optionalString();
    record->address = coder.decodeObjectForKey("address").optionalString();
    record->description = coder.decodeObjectForKey("description").optionalString();
    record->created = coder.decodeObjectForKey("created").date();
    record->gpsLocation = coder.decodeBoolForKey("gpsLocation");
    record->longitude = coder.decodeDoubleForKey("longitude");
    record->latitude = coder.decodeDoubleForKey("latitude");
    const Value quotations = coder.decodeObjectForKey("quotations");
    if (quotations.isArray()) record->quotations = quotations.arrayPtr();
    return record;
}
