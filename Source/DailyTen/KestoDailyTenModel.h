#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Model/KestoServicePageModel.h"
#include "models/KestoCore/KestoCore/Common/Services/KestoWirelessService.h"

namespace platform {
class Image;
}
class KestoDailyTenVCL;
class KestoDealService;
class KestoDealVo;

// The day's picks: one page of daily-ten rows, with the deal records of the same objects
// in items2 (element i of both is the same deal), and the banner of the list.
class KestoDailyTenModel : public KestoServicePageModel {
public:
    KestoDailyTenModel();

    // Parallel to items; shorter when the reply gave fewer deal records.
    std::vector<std::shared_ptr<KestoDealVo>>& items2() { return items2_; }
    std::shared_ptr<KestoDailyTenVCL> vcl() const { return vcl_.lock(); }
    void setVcl(std::weak_ptr<KestoDailyTenVCL> vcl) { vcl_ = std::move(vcl); }
    // 4 when opened with "pageFrom" 4, else 14: the list type of every row.
    std::int32_t dealDetailFrom() const { return dealDetailFrom_; }
    void setDealDetailFrom(std::int32_t from) { dealDetailFrom_ = from; }
    const std::string& cId() const { return cId_; }
    void setCId(std::string cId) { cId_ = std::move(cId); }
    const std::shared_ptr<KestoDealService>& dealService() const { return dealService_; }
    const std::shared_ptr<KestoWirelessService>& bannerService() const { return bannerService_; }
    const std::shared_ptr<platform::Image>& priceImage() const { return priceImage_; }
    const std::shared_ptr<platform::Image>& recommandImage() const { return recommandImage_; }

    // The parameters are not read: "user_type", "user_role", "page", "per_page".
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperItems(const platform::Value& reply) override;
    // Cancels the banner request still waiting, then asks for the banners.
    void loadBannerItems(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);

private:
    std::vector<std::shared_ptr<KestoDealVo>> items2_;
    std::weak_ptr<KestoDailyTenVCL> vcl_;
    std::int32_t dealDetailFrom_ = 14;
    std::string cId_;
    std::shared_ptr<KestoDealService> dealService_;
    std::shared_ptr<KestoWirelessService> bannerService_;
    std::shared_ptr<platform::Image> priceImage_;
    std::shared_ptr<platform::Image> recommandImage_;
};
