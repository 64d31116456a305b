#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// The address service; here the province and city of the device's position, looked up
// in the shipped region file. Made for each call.
class KestoAddressManageService : public platform::Object {
public:
    using Completion = std::function<void(const platform::Value&)>;

    static std::shared_ptr<KestoAddressManageService> make()
    {
        return std::make_shared<KestoAddressManageService>();
    }
    KestoAddressManageService() = default;

    // {"locationProvince", "locationCity"}, both KestoAddressCityVo. Without a position city
    // both are {"110000", "北京"}, answered before the call returns; with one, on the main
    // thread after the region file was searched off it.
    void getLocationProvince(Completion completion);

    // The regions of the region file, in file order; empty when it is missing or does not
    // parse. Any thread.
    static std::vector<std::shared_ptr<KestoAddressCityVo>> readRegions();
    // The lookup of a position city among the regions: {province, city}.
    static std::pair<std::shared_ptr<KestoAddressCityVo>, std::shared_ptr<KestoAddressCityVo>> locate(
        const std::vector<std::shared_ptr<KestoAddressCityVo>>& regions, const std::string& gpsCity);
};
