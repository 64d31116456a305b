#pragma once

#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Deal/List/KestoDealListModel.h"

class KestoBannerVo;
class KestoWirelessService;

// The campus channel: student deals page by page (as list or grid rows, a deal an earlier
// page brought shown once) and the campus banners. Main thread.
class KestoCampusModel : public KestoDealListModel {
public:
    using ResultBlock = std::function<void(const platform::Value& result)>;

    KestoCampusModel();
    ~KestoCampusModel() override;

    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoWirelessService>& bannerService() const { return bannerService_; }
    // The last banner list the service sent; one empty banner before the first.
    const std::vector<std::shared_ptr<KestoBannerVo>>& bannerItems() const { return bannerItems_; }

    // The banner request: the user's banner keys and "url_name" "kescampus" (a student
    // sends "student" "1"; without a stored identity no "userRole").
    static platform::DictionaryPtr bannerParameters();

    // One page of campus deals; the parameters are not used. The completion gets nil.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // Drops what is pending and asks again; a reply without banners reaches the failure,
    // with no error record.
    void loadBannerItems(const platform::DictionaryPtr& params, ResultBlock completion, Failure failure);

private:
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoWirelessService> bannerService_;
    std::vector<std::shared_ptr<KestoBannerVo>> bannerItems_;
};
