/*
 * Looks for a city record first and then for a dictionary, whose id may be text or a number: a
 * numeric 12 comes back as the string "12".
 */
#include "models/KestoCore/KestoCore/Common/Model/KestoCurrentCity.h"

#include "framework/MorvelAPI/Store/vo/QKCityVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

std::optional<std::string> KestoCurrentCityId()
{
    const platform::Value& city = KestoDataModelSingleton::sharedInstance().city();
    if (const auto record = city.objectAs<QKCityVo>()) return record->cityId;
    if (!city.isDictionary()) return std::nullopt;
    const platform::Value id = city["cityId"];
    if (id.isString() || id.isNumber()) return id.stringValue();
    return std::nullopt;
}
