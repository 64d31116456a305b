#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/QKUI/Table/QKModel.h"
#include "platform/foundation/Value.h"

class KestoBannerVo;
class KestoWirelessService;

// Loads a screen's banner list and keeps the last one received; a failure keeps it.
class KestoBannerModel : public QKModel {
public:
    using ResultBlock = std::function<void(const platform::Value& result)>;

    KestoBannerModel();
    ~KestoBannerModel() override;

    // Cancels what is pending, then asks for the banners; on success bannerItems becomes
    // the reply's "items" and the whole result goes to the completion.
    void loadItems(const platform::DictionaryPtr& params, ResultBlock completion, Failure failure);

    std::int32_t bannerType() const { return bannerType_; }
    void setBannerType(std::int32_t type) { bannerType_ = type; }
    // The list a screen is showing.
    const std::vector<std::shared_ptr<KestoBannerVo>>& bannerArray() const { return bannerArray_; }
    void setBannerArray(std::vector<std::shared_ptr<KestoBannerVo>> banners)
    {
        bannerArray_ = std::move(banners);
    }
    // The last list the service sent.
    const std::vector<std::shared_ptr<KestoBannerVo>>& bannerItems() const { return bannerItems_; }
    const std::shared_ptr<KestoWirelessService>& bannerService() const { return bannerService_; }

    // The banner request of the user's own lists: the fixed city, channel, user type and
    // role, product, student and unlock entries.
    static platform::DictionaryPtr userBannerParameters();
    // The banner records of a reply's "items" (other elements skipped).
    static std::vector<std::shared_ptr<KestoBannerVo>> bannersOf(const platform::Value& items);

private:
    using QKModel::loadItems;
    std::int32_t bannerType_ = 0;
    std::vector<std::shared_ptr<KestoBannerVo>> bannerArray_;
    std::vector<std::shared_ptr<KestoBannerVo>> bannerItems_;
    std::shared_ptr<KestoWirelessService> bannerService_;
};
