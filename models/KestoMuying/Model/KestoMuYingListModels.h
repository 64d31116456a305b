#pragma once

#include <memory>
#include <vector>

#include "models/KestoMuying/Model/KestoMuYingBaseModel.h"

class KestoBannerVo;
class KestoCategoryVo;
class KestoWirelessService;

// The brands of one brand tab ({"categoryVo": the tab}) and, on the "today" tab, the
// channel's banners. Completion {"model": the model}.
class KestoMuYingBrandModel : public KestoMuYingBaseModel {
public:
    KestoMuYingBrandModel();
    ~KestoMuYingBrandModel() override;

    const std::vector<std::shared_ptr<KestoBannerVo>>& banners() const { return banners_; }
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The wireless service's reply as it came; banners are filled before.
    void loadBannerItems(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    // Brands without any picture are left out.
    void wrapperReply(const platform::Value& reply) override;

private:
    std::shared_ptr<KestoWirelessService> wirelessService_;
    std::vector<std::shared_ptr<KestoBannerVo>> banners_;
};

// The single deals of one tab ({"url_name"}), two to a row. Completion {"model"}. An
// absent or empty url name sends nothing and runs neither block.
class KestoMuYingSingleDeaListModel : public KestoMuYingBaseModel {
public:
    KestoMuYingSingleDeaListModel();
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperReply(const platform::Value& reply) override;
};

// The deals of one brand ({"brand_id", "order", optional "url_name"}), two to a row, with
// "today" cleared. Completion with nil.
class KestoMuYingBrandDeaListModel : public KestoMuYingBaseModel {
public:
    KestoMuYingBrandDeaListModel();
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    void wrapperReply(const platform::Value& reply) override;
};

// The channel's tabs: "上新", "最后疯抢", the server's tags, "全部"; and the daily counts.
class KestoMuYingMainModel : public QKModel {
public:
    KestoMuYingMainModel();
    ~KestoMuYingMainModel() override;

    const std::shared_ptr<KestoMuYingService>& service() const { return service_; }
    // Adds the baby's sex, year and month; completion with nil once the tabs are items.
    void loadItems(const platform::Dictionary& params, Completion completion, Failure failure) override;
    // The count request's {"items"} as it came.
    void getUpdateInfo(const platform::DictionaryPtr& params, KestoServiceCompletion completion,
        KestoServiceFailure failure);
    void wrapperItems(const platform::Value& reply);

private:
    std::shared_ptr<KestoMuYingService> service_;
    std::shared_ptr<KestoConfigManage> configManage_;
};
