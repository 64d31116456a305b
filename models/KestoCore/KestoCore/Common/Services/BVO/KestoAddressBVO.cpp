#include "models/KestoCore/KestoCore/Common/Services/BVO/KestoAddressBVO.h"

#include "framework/MorvelAPI/Store/vo/QKUserVo.h"
#include "models/KestoCore/KestoCore/Common/Model/KestoDataModelSingleton.h"

using namespace platform;

namespace {

std::optional<std::string> textOf(const Value& json, std::string_view key)
{
    const Value value = json[key];
    if (value.isString() || value.isNumber()) return value.stringValue();
    return std::nullopt;
}

} // namespace

std::shared_ptr<KestoAddressListVo> KestoAddressBVO::wrapperAddressVo(const Value& json)
{
    auto vo = std::make_shared<KestoAddressListVo>();
    vo->idStr = textOf(json, "id");
    vo->userId = textOf(json, "userId");
    vo->receiverName = textOf(json, "receiverName");
    vo->mobile = textOf(json, "mobile");
    vo->telCode = textOf(json, "telCode");
    vo->tel = textOf(json, "tel");
    vo->telExtNumber = textOf(json, "telExtNumber");
    vo->postCode = textOf(json, "postCode");
    vo->provinceName = textOf(json, "provinceName");
    vo->provinceId = textOf(json, "provinceId");
    vo->cityName = textOf(json, "cityName");
    vo->cityId = textOf(json, "cityId");
    vo->countyName = textOf(json, "countyName");
    vo->countyId = textOf(json, "countyId");
    vo->address = textOf(json, "address");
    vo->isDefault = json["isDefault"].boolValue() ? 1 : 0;
    vo->isRemote = json["isFar"].boolValue();
    return vo;
}

std::vector<std::shared_ptr<KestoAddressListVo>> KestoAddressBVO::wrapperAddressList(const Value& json)
{
    std::vector<std::shared_ptr<KestoAddressListVo>> list;
    if (const Array* items = json.array()) {
        list.reserve(items->count());
        for (const Value& item : *items) list.push_back(wrapperAddressVo(item));
    }
    return list;
}

void KestoAddressBVO::addUserInfo(Dictionary& params)
{
    const auto& user = KestoDataModelSingleton::sharedInstance().user();
    params.setObject("user_id", Value(user && user->userId ? *user->userId : std::string()));
    params.setObject("access_token", Value(user && user->token ? *user->token : std::string()));
}
