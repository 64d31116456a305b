#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "models/KestoCore/KestoCore/Common/Services/KestoBaseService.h"
#include "platform/foundation/Value.h"

class KestoDealVo;
class KestoBannerVo;
class KestoActivityVo;
class KestoCategoryVo;
class KestoAdvertVo;
class KestoSoftVo;

// Request flags of the older app service.
namespace KestoServiceFlag {
inline constexpr std::int32_t todayDeals = 100;
inline constexpr std::int32_t previewDeals = 101;
inline constexpr std::int32_t sellingDeals = 102;
inline constexpr std::int32_t willSellDeals = 103;
inline constexpr std::int32_t topicDetailForPush = 104;
inline constexpr std::int32_t topicActivityDeals = 105;
inline constexpr std::int32_t tomorrowDeals = 106;
inline constexpr std::int32_t dealDetail = 107;
inline constexpr std::int32_t advertisement = 108;
inline constexpr std::int32_t category = 109;
inline constexpr std::int32_t tomorrowAdvert = 110;
inline constexpr std::int32_t checkConfig = 111;
inline constexpr std::int32_t todayListBanner = 112;
inline constexpr std::int32_t showCheapClassifyBanner = 113;
inline constexpr std::int32_t startInfo = 114;
inline constexpr std::int32_t startSellRemind = 115;
inline constexpr std::int32_t checkins = 116;
inline constexpr std::int32_t checkinsHistory = 117;
inline constexpr std::int32_t searchDeals = 149;
inline constexpr std::int32_t addOpenGroupRemind = 150;
inline constexpr std::int32_t deleteOpenGroupRemind = 151;
inline constexpr std::int32_t dealSubscibe = 152;
inline constexpr std::int32_t recommendCid = 153;
inline constexpr std::int32_t weixinFollowCheck = 154;
inline constexpr std::int32_t qqZoneFollowCheck = 155;
} // namespace KestoServiceFlag

// What the older app service tells its delegate; each takes one result dictionary.
class KestoServiceDelegate : public QKBaseNetworkDelegate {
public:
    virtual void getDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getTodayDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getTomorrowDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getDealDetailFinish(const platform::DictionaryPtr&) { }
    virtual void getAdvertisementFinish(const platform::DictionaryPtr&) { }
    virtual void getCategoryFinish(const platform::DictionaryPtr&) { }
    virtual void getTomorrowAdvertFinish(const platform::DictionaryPtr&) { }
    virtual void getCheckConfigFinish(const platform::DictionaryPtr&) { }
    virtual void getTodayListBannerFinish(const platform::DictionaryPtr&) { }
    virtual void getShowCheapClassifyBannerFinish(const platform::DictionaryPtr&) { }
    virtual void getStartInfoFinish(const platform::DictionaryPtr&) { }
    virtual void getPreviewDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getSellingDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getWillSellDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getTopicDetailForPushFinish(const platform::DictionaryPtr&) { }
    virtual void getTopicActivityDealsFinish(const platform::DictionaryPtr&) { }
    virtual void getStartSellRemindFinish(const platform::DictionaryPtr&) { }
    virtual void checkinsFinish(const platform::DictionaryPtr&) { }
    virtual void checkinsHistoryFinish(const platform::DictionaryPtr&) { }
    virtual void addOpenGroupRemindFinish(const platform::DictionaryPtr&) { }
    virtual void deleteOpenGroupRemindFinish(const platform::DictionaryPtr&) { }
    virtual void dealSubscibeFinish(const platform::DictionaryPtr&) { }
    virtual void getRecommendCidFinish(const platform::DictionaryPtr&) { }
    virtual void weixinFollowCheckFinish(const platform::DictionaryPtr&) { }
    virtual void qqZoneFollowCheckFinish(const platform::DictionaryPtr&) { }
    virtual void searchDealsFinish(const platform::DictionaryPtr&) { }
};

// The older, delegate-style app service: each request carries a flag, and one handler
// turns the reply into records and calls the delegate method of that flag. Transport
// failures and statuses outside 2xx reach the delegate's didNetworkError only. One
// block-style request, for pulled pushes. Main thread only; made with std::make_shared.
class KestoService : public KestoBaseService {
public:
    using Completion = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const QKErrorDescriptionPtr&)>;

    KestoService() = default;

    void getDeals(const platform::DictionaryPtr& params, bool tomorrow);
    void getTodayDeals(const platform::DictionaryPtr& params) { getDeals(params, false); }
    void getTomorrowDeals(const platform::DictionaryPtr& params) { getDeals(params, true); }
    void getPreviewDeals(const platform::DictionaryPtr& params);
    // sellStatus 0: on sale now; 1: about to go on sale.
    void getDealsSellStatus(const platform::DictionaryPtr& params, int sellStatus);
    void getSellingDeals(const platform::DictionaryPtr& params) { getDealsSellStatus(params, 0); }
    void getWillSellDeals(const platform::DictionaryPtr& params) { getDealsSellStatus(params, 1); }
    void getTopicDetailForPush(const platform::DictionaryPtr& params);
    void getTopicActivityDeals(const platform::DictionaryPtr& params);
    void getDealDetail(const platform::DictionaryPtr& params);
    void getAdvertisement();
    void getCategory();
    void getTomorrowAdvert();
    void getCheckConfig();
    void getTodayListBanner(const platform::DictionaryPtr& params);
    void getShowCheapClassifyBanner(const platform::DictionaryPtr& params);
    void getStartInfo();
    void getStartSellRemind(const platform::DictionaryPtr& params);
    void checkins(const platform::DictionaryPtr& params);
    void getCheckinsHistory(const platform::DictionaryPtr& params);
    void addOpenGroupRemind(const platform::DictionaryPtr& params);
    void deleteOpenGroupRemind(const platform::DictionaryPtr& params);
    void dealSubscibe(const platform::DictionaryPtr& params);
    void getRecommendCid(const platform::DictionaryPtr& params);
    void weixinFollowCheck();

    // Pulled pushes: the decoded reply to completion; a transport failure or a status
    // outside 2xx to failure. Exactly one of them runs, unless the service is gone.
    void getRemotePushes(const platform::DictionaryPtr& params, Completion completion, Failure failue);

    // The sale-list query of getDealsSellStatus (limit, offset, oos, beginTime, image type,
    // model and device id).
    static std::string sellListQuery(const platform::DictionaryPtr& params);

    // Converters.
    std::vector<std::shared_ptr<KestoDealVo>> convertJsonToDeals(
        const platform::Value& array, std::int32_t flag) const;
    platform::DictionaryPtr convertJsonToSellDeals(const platform::Value& json, std::int32_t flag) const;
    void convertJsonToAdvertSingle(const platform::Value& json, KestoAdvertVo& advert) const;
    std::vector<std::shared_ptr<KestoCategoryVo>> convertJsonToCategory(const platform::Value& array) const;
    std::vector<std::shared_ptr<KestoBannerVo>> convertJsonToTodayListBannerVo(
        const platform::Value& array) const;
    std::vector<std::shared_ptr<KestoActivityVo>> convertJsonToActivity(const platform::Value& array) const;
    // The "soft" record; the "tips" switches go to the data model.
    std::shared_ptr<KestoSoftVo> convertJsonToSoftVo(const platform::Value& json) const;

    void requestFinished(const QKASIFormDataRequestPtr& request) override;

private:
    void get(const std::string& url, std::int32_t flag, bool compressed = false, bool cached = false,
        const platform::DictionaryPtr& serviceData = nullptr);
    void post(const std::string& url, std::int32_t flag, const platform::DictionaryPtr& form);
    void dispatch(std::int32_t flag, const platform::Value& json);
};
