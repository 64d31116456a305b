#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

class KestoAddressListVo;

// Posted by the address edit screen after a save or delete, with a number as object:
// 2268 a new address was created, 2270 and 2271 done, 2272 an address was updated.
inline constexpr const char* KestoPersonalAddressViewCTLWillListTipNotification
    = "KestoPersonalAddressViewCTLWillListTipNotification";
inline constexpr int KestoAddressTipCreated = 2268;

// The number that notification carries as its object.
class KestoAddressTipNumber : public platform::Object {
public:
    explicit KestoAddressTipNumber(int number)
        : value(number)
    {
    }
    int value = 0;
};

// What the router hands the personal centre's address screens when it opens them: the
// address list reports the chosen address (nullptr: none), the edit screen hands its
// add-address callback on.
class KestoAddressListCallBackTaker {
public:
    using AddressListCallBack = std::function<void(const std::shared_ptr<KestoAddressListVo>&)>;
    virtual ~KestoAddressListCallBackTaker() = default;
    virtual void setAddressListCallBack(AddressListCallBack callback) = 0;
};

class KestoAddressDetailCallBackTaker {
public:
    using AddAddressCallBack = std::function<void(const platform::Value&)>;
    virtual ~KestoAddressDetailCallBackTaker() = default;
    virtual void setAddAddressallBack(AddAddressCallBack callback) = 0;
};
