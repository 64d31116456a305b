#pragma once

#include <functional>
#include <memory>

#include "framework/QKUI/Table/QKModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

// The strolling screen's requests: the tags and the hot banners, which it stores in the
// data model for the pages. Its own items stay empty. A second load of either kind while
// one runs is dropped. Main thread.
class KestoSaunterCategoryModel : public QKModel {
public:
    using ResultBlock = std::function<void(const platform::Value& reply)>;

    KestoSaunterCategoryModel();

    const std::shared_ptr<KestoWirelessService>& wirelessService() const { return wirelessService_; }
    bool bannersLoading() const { return bannersLoading_; }

    // "user_type" and "user_role" (empty without a stored identity).
    static platform::DictionaryPtr tagParameters();
    // "cityid" ("0" without a city), "channelid", "pagetype" "2", "userType", "userRole"
    // and "platform" "iphone".
    static platform::DictionaryPtr bannerParameters();

    void loadWorthVisitingCategoryLisItems(
        const platform::Dictionary& params, ResultBlock completion, Failure failure);
    void loadBannerItems(const platform::Dictionary& params, ResultBlock completion, Failure failure);
    // The reply's "items" become the data model's strolling banners.
    void resetBannerData(const platform::Value& reply);

private:
    std::shared_ptr<KestoWirelessService> wirelessService_;
    bool bannersLoading_ = false;
};
