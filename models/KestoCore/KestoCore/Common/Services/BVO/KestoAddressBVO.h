#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressListVo.h"
#include "platform/foundation/Value.h"

// Turns the address API's objects into records and adds the user's credentials to a
// request's parameters.
class KestoAddressBVO {
public:
    KestoAddressBVO() = delete;

    // Texts as the reply gives them (a number as its decimal text); null, absent or a
    // container leaves the field empty. "isDefault" and "isFar" read as booleans.
    static std::shared_ptr<KestoAddressListVo> wrapperAddressVo(const platform::Value& json);
    // One record per element, in order; nothing for what is not an array.
    static std::vector<std::shared_ptr<KestoAddressListVo>> wrapperAddressList(const platform::Value& json);
    // "user_id" and "access_token" of the logged-in user, empty without one; replaces
    // values of those keys.
    static void addUserInfo(platform::Dictionary& params);
};
