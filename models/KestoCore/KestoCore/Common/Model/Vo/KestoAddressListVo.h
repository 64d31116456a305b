#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"

// A delivery address of the user. idStr "-1" stands for no address chosen yet.
class KestoAddressListVo : public platform::Object {
public:
    KestoAddressListVo() = default;
    // The record that stands for no address: idStr "-1", every other field empty.
    static std::shared_ptr<KestoAddressListVo> emptyRecord()
    {
        auto none = std::make_shared<KestoAddressListVo>();
        none->idStr = "-1";
        return none;
    }
    // A record without a real address id (the placeholder, or one never stored) is no address.
    static bool isAddress(const std::shared_ptr<KestoAddressListVo>& vo)
    {
        return vo && vo->idStr && !vo->idStr->empty() && *vo->idStr != "-1";
    }

    std::optional<std::string> idStr; // "id"
    std::optional<std::string> userId;
    std::optional<std::string> receiverName;
    std::optional<std::string> mobile;
    std::optional<std::string> telCode;
    std::optional<std::string> tel;
    std::optional<std::string> telExtNumber;
    std::optional<std::string> postCode;
    std::optional<std::string> status;
    std::optional<std::string> provinceName;
    std::optional<std::string> provinceId;
    std::optional<std::string> cityName;
    std::optional<std::string> cityId;
    std::optional<std::string> countyName;
    std::optional<std::string> countyId;
    std::optional<std::string> address;
    int isDefault = 0;
    bool isSelected = false;
    bool isRemote = false; // "isFar"
};
