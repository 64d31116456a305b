#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/Vo/KestoAddressCityVo.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

// The one client of the address API and the one reader of the region file. Keeps no
// state; each user holds its own instance. Every block runs on the main thread, once per
// request; a reply whose "ret" is not 0 is a failure with that code and the reply's "msg".
class KestoAddressManageService : public KestoBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    static std::shared_ptr<KestoAddressManageService> make()
    {
        return std::make_shared<KestoAddressManageService>();
    }
    KestoAddressManageService() = default;

    // The caller's parameters as they are. {"items": KestoAddressListVo in reply order,
    // "ret" when the reply has one}.
    void getAddressList(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // {"id"}. {"items": one KestoAddressListVo}, or {} when "data" is no object.
    void getAddressDetail(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // Form posts; the completion gets the whole reply.
    void addAddress(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void editAddress(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    // {"id"}: makes it the default / deletes it. The whole reply.
    void getDefaultAddress(const platform::DictionaryPtr& params, Completion completion, Failure failure);
    void getDeleteAddress(const platform::DictionaryPtr& params, Completion completion, Failure failure);

    // {"items": every region of the file in file order}, read off the main thread on each call.
    void getCitiesList(Completion completion);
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

private:
    enum class Answer { list, detail, whole };
    void request(const std::string& path, bool post, bool withUser, const platform::DictionaryPtr& params,
        Answer answer, Completion completion, Failure failure);
};
